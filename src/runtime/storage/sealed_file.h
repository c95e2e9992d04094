#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace karvento::storage {

// The file of a sealed table, read and replaced whole. Writers take its lock and start from the bytes on
// disk, so that no writer replaces the file from an older copy than the last writer's.
class SealedFile {
public:
    SealedFile() = default;
    ~SealedFile() { unlock(); }
    SealedFile(const SealedFile&) = delete;
    SealedFile& operator=(const SealedFile&) = delete;

    void setPath(const std::string& path);
    const std::string& errorText() const { return error_; }

    // The file's bytes; false when it can't be read (not a regular file, no permission...).
    bool read(std::vector<std::uint8_t>& bytes);

    // Takes the writers' lock, waiting 2 seconds at most for another writer, and reads the bytes that
    // writer left. False when it is still held (busy() tells) or the file can't be read.
    bool lock(std::vector<std::uint8_t>& current);
    bool busy() const { return busy_; }
    bool locked() const { return lockFd_ >= 0; }
    void unlock();

    // Puts `bytes` in the file's place at once (a temporary file renamed over it). A failure, a full
    // disk say, leaves the file as it was and no temporary file behind.
    bool replace(const std::vector<std::uint8_t>& bytes);
    // The same for a file that is missing; when another program has made it meanwhile, its file stays.
    bool create(const std::vector<std::uint8_t>& bytes);
    // Removes the temporaries that writers killed while replacing the file left beside it, named as the
    // writers name theirs, and nothing else; under the writers' lock, so that none still in use goes. A
    // missing file, or a lock another writer holds for 2 seconds, leaves them for the next time. Answers
    // how many went.
    int removeLeftovers();

private:
    bool place(const std::vector<std::uint8_t>& bytes, bool onlyIfMissing);
    bool fail(int error); // false, with the system's text for `error`

    std::string path_, error_;
    int lockFd_ = -1;
    bool busy_ = false;
};

} // namespace karvento::storage
