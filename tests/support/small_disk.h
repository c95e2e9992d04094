#pragma once

#include "support/child_process.h"

#include <QFile>
#include <QString>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>

namespace karvento::testing {

namespace detail {

inline bool writeProcFile(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

// Mounts of its own for this process: root's right, or that of a user namespace in which this user
// stands for root.
inline bool ownMounts() {
    if (::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0) return true;
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") &&
           writeProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1");
}

} // namespace detail

// Runs `work` in a child process that sees a file system of `bytes` bytes of its own mounted on `folder`
// (an empty folder), and answers what it answered: a disk that really fills up, with the system's own
// "No space left on device". Nothing when this machine lets no process mount one (neither root's mount
// rights nor user namespaces); the test then skips.
inline std::optional<std::string> onSmallDisk(const QString& folder, std::size_t bytes,
                                              const std::function<std::string()>& work) {
    const QByteArray mountPoint = QFile::encodeName(folder);
    const std::string size = "size=" + std::to_string(bytes);
    return inChildProcess(
        [&] {
            // Nothing mounted here reaches the test's own view of the files.
            return detail::ownMounts() && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                   ::mount("tmpfs", mountPoint.constData(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
        },
        work);
}

} // namespace karvento::testing
