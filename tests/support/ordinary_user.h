#pragma once

#include "support/child_process.h"

#include <QFile>
#include <QString>
#include <grp.h>
#include <pwd.h>
#include <vector>

namespace karvento::testing {

// Runs `work` as a user the file permissions hold for, and answers what it answered. A process that is
// not root's runs it in place. Root runs it in a child process that becomes "nobody", after giving that
// user the `owned` files and folders (so that it may write where the test needs). Nothing when the child
// cannot become that user; the test then skips.
inline std::optional<std::string> asOrdinaryUser(const std::vector<QString>& owned,
                                                 const std::function<std::string()>& work) {
    if (::geteuid() != 0) return work();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return std::nullopt;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    for (const QString& path : owned)
        if (::chown(QFile::encodeName(path).constData(), uid, gid) != 0) return std::nullopt;
    return inChildProcess(
        [uid, gid] {
            return ::setgroups(0, nullptr) == 0 && ::setgid(gid) == 0 && ::setuid(uid) == 0 &&
                   ::geteuid() != 0;
        },
        work);
}

} // namespace karvento::testing
