#pragma once

#include <QString>
#include <QStringList>
#include <mutex>
#include <optional>
#include <vector>

namespace karvento {

// One change of an INI file: a value written, or (value empty) the key removed.
struct IniChange {
    QString section;
    QString key;
    std::optional<QString> value;
};

// The INI manager (`INIMgr`): sections of "key=value" lines, names compared without case as the system's
// profile functions do. Every access reads the file afresh and every change rewrites it atomically under a
// lock file, so windows of all threads, and a second copy of the program, can store at the same time. A
// change that cannot be written leaves the file as it was and is told once a run.
class IniManager {
public:
    static constexpr const char* FileName = "Tolmarine.INI";

    // Uses the file at path (default: "Tolmarine.INI" in the user's configuration folder) and reads the
    // bookkeeping entries of "__Dont_Touch_Me__".
    void init(const QString& path = QString());
    // Writes the bookkeeping entries back: "Sectors" and one "Sectors_<n>" per entry kept.
    void kill();
    bool active() const { return !path_.isEmpty(); }
    QString path() const { return path_; }

    std::optional<QString> fetch(const QString& section, const QString& key) const;
    void update(const QString& section, const QString& key, const QString& value);
    void remove(const QString& section, const QString& key);
    // Several changes in one rewrite of the file.
    void apply(const std::vector<IniChange>& changes);
    QStringList sectors() const { return sectors_; }

    static QString defaultPath();

private:
    mutable std::mutex lock_;
    QString path_;
    QStringList sectors_;
    bool told_ = false;
};

IniManager& INIMgr();

} // namespace karvento
