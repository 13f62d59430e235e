// What the save tests of the window share: the log's lines, a position's b as saved, and a user of
// another name acting in a process of its own.
#pragma once
#include "window_fixture.h"
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace save_tests {

inline int lines_starting(const std::string& start)
{
    int n = 0;
    for (const std::string& e : calllog::entries()) n += e.rfind(start, 0) == 0;
    return n;
}

inline int b_in(const std::string& path)
{
    TAVO52_DATA d;
    if (!std::filesystem::exists(path)) return -1;
    parse_position_data(d, testutil::read_file(path));
    return int(d.b);
}

// Runs act() in a process of its own as user nobody (after before_switch() as this user); its log
// comes back to be looked at here. False when the process did not end as it should.
inline bool as_another_user(const testutil::ScratchDir& dir, const std::function<void()>& before_switch,
                            const std::function<void()>& act)
{
    const std::string log = dir.file("TEMP/log-of-the-other-user");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        before_switch();
        const gid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(3);
        act();
        std::string all;
        for (const std::string& e : calllog::entries()) all += e + '\x1e';
        ::_exit(testutil::write_file(log, all) ? 0 : 4);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    calllog::clear();
    const std::string all = testutil::read_file(log);
    for (size_t at = 0, end; (end = all.find('\x1e', at)) != std::string::npos; at = end + 1)
        calllog::add(all.substr(at, end - at));
    return true;
}

} // namespace save_tests
