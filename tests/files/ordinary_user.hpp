#pragma once
// Tests of permissions: root may write any file, so they run as "nobody".
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace lrp::test_support {

// Runs `check` as a user the permission bits apply to (root may write any
// file): in a child process as "nobody" when the tests run as root. Returns
// what `check` reports, or nothing when no such user can be taken on.
inline std::optional<std::string> asOrdinaryUser(const std::function<std::string()>& check) {
    if (::geteuid() != 0) return check();
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return std::nullopt;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        const std::string report = dropped ? check() : "";
        if (::write(pipeEnds[1], report.data(), report.size()) < 0) ::_exit(1);
        ::_exit(dropped ? 0 : 1);
    }
    ::close(pipeEnds[1]);
    std::string report;
    char buffer[256];
    for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return report;
}

} // namespace lrp::test_support
