// Running a piece of a test in a forked child (a start of the program of its own, or another user's) and
// reading back through a pipe what it said.
#pragma once
#include <functional>
#include <grp.h>
#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testutil {

// Runs f in a child process; what it returned, or "no pipe" where none could be made.
inline std::string said_in_child(const std::function<std::string()>& f)
{
    int out[2];
    if (::pipe(out) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(out[0]);
        const std::string said = f();
        (void)!::write(out[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(out[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
    ::close(out[0]);
    ::waitpid(child, nullptr, 0);
    return said;
}

// Who the child becomes, and what it says where it cannot or where f found nothing wrong.
struct OtherUser {
    uid_t id;                      // its user and group id
    const char* cannot;            // said where the child cannot become it
    const char* nothing_wrong;     // said where f found nothing wrong ("ok" tells it from a child that said nothing)
    bool sets_groups = false;      // the child takes groups as its only groups; else it keeps the test's
    std::vector<gid_t> groups = {};
};

// Runs f as the user in a child process; what it found wrong, or why it did not run.
inline std::string as_user(const OtherUser& user, const std::function<std::string()>& f)
{
    return said_in_child([&]() -> std::string {
        if ((user.sets_groups && ::setgroups(user.groups.size(), user.groups.data()) != 0) ||
            ::setresgid(user.id, user.id, user.id) != 0 || ::setresuid(user.id, user.id, user.id) != 0)
            return user.cannot;
        const std::string wrong = f();
        return wrong.empty() ? user.nothing_wrong : wrong;
    });
}

// The names, each followed by a space.
inline std::string joined(const std::vector<std::string>& names)
{
    std::string all;
    for (const std::string& n : names) all += n + " ";
    return all;
}

} // namespace testutil
