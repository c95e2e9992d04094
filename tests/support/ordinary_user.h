#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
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
    int answer[2];
    if (::pipe(answer) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(answer[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)
            ::_exit(2);
        const std::string said = work();
        for (std::size_t done = 0; done < said.size();) {
            const ssize_t written = ::write(answer[1], said.data() + done, said.size() - done);
            if (written <= 0) ::_exit(3);
            done += std::size_t(written);
        }
        ::_exit(0);
    }
    ::close(answer[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t got; (got = ::read(answer[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, std::size_t(got));
    ::close(answer[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return said + "<the child ended abnormally: status " + std::to_string(status) + ">";
    return said;
}

} // namespace karvento::testing
