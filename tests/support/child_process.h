#pragma once

#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace karvento::testing {

// Runs `work` in a child process once `prepare` (run in the child first) has made it what the test needs,
// and answers what `work` answered. Nothing when `prepare` failed: the test then skips. A child that ends
// any other way than by answering gives its end after what it said, so that the test fails.
inline std::optional<std::string> inChildProcess(const std::function<bool()>& prepare,
                                                 const std::function<std::string()>& work) {
    int answer[2];
    if (::pipe(answer) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        ::close(answer[0]);
        if (!prepare()) ::_exit(2);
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
