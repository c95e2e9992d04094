#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace karvento {

// The one-instance registry: at most one running copy of each registered list or query. Names compare in
// upper case, cut to 64 characters.
class VSThreadClass {
public:
    struct Entry {
        std::string PROC;
        int THREADNO = 0;
    };

    VSThreadClass();
    ~VSThreadClass();
    VSThreadClass(const VSThreadClass&) = delete;
    VSThreadClass& operator=(const VSThreadClass&) = delete;

    void Init() {} // start-up calls these; entries come and go with the windows
    void Kill() {}
    // Registers the calling thread's procedure: its thread number; 0 for a select request (neither
    // registered nor refused); -1 when a copy runs already, which then gets the gain-focus event.
    long Init(const std::string& procedure, long request, bool gainFocus);
    // Unregisters, only for a procedure that registered (isActive above 0).
    void Kill(const std::string& procedure, long isActive);
    // Brings the calling thread's current window forward, restored when minimised.
    void OnGainFocus(long isOpen);

    std::vector<Entry> entries() const;
    bool Active = false;

private:
    static std::string key(const std::string& procedure);
    mutable std::mutex ICS;
    std::vector<Entry> Q; // sorted by PROC
};

extern VSThreadClass VSThreadMgr;

} // namespace karvento
