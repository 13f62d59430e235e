// Another member of a team beside the team's folder: it watches the folder (inotify) and, the moment an entry
// whose name begins with a prefix appears, renames a folder of the user's that stands in the same folder
// either onto that entry's name (a rename replaces an empty folder) or to a fixed name. One move per entry;
// the folder is moved back by the test. Killed when it dies.
#pragma once
#include <csignal>
#include <cstdio>
#include <cstring>
#include <grp.h>
#include <string>
#include <sys/inotify.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class MemberFolderMover {
public:
    // to empty: onto the new entry; else to the name `to` in folder.
    MemberFolderMover(uid_t uid, gid_t team, const std::string& folder, const std::string& prefix,
                      const std::string& users_folder, const std::string& to)
    {
        char dir[4096], from[4096], start[256], fixed[256];
        std::snprintf(dir, sizeof dir, "%s/", folder.c_str());
        std::snprintf(from, sizeof from, "%s", users_folder.c_str());
        std::snprintf(start, sizeof start, "%s", prefix.c_str());
        std::snprintf(fixed, sizeof fixed, "%s", to.c_str());
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(moves_) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::setgroups(1, &team) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0) ::_exit(2);
            const int fd = ::inotify_init1(IN_CLOEXEC);
            if (fd < 0 || ::inotify_add_watch(fd, dir, IN_CREATE | IN_MOVED_TO) < 0) ::_exit(3);
            (void)!::write(ready[1], "x", 1);
            alignas(inotify_event) char buffer[8192];
            char onto[4096 + 256];
            for (;;) {
                const ssize_t n = ::read(fd, buffer, sizeof buffer);
                for (ssize_t at = 0; n > 0 && at < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                    at += ssize_t(sizeof(inotify_event) + e->len);
                    if (e->len == 0 || std::strncmp(e->name, start, std::strlen(start)) != 0) continue;
                    std::snprintf(onto, sizeof onto, "%s%s", dir, fixed[0] ? fixed : e->name);
                    if (::rename(from, onto) == 0) (void)!::write(moves_[1], "m", 1);
                }
            }
        }
        ::close(moves_[1]);
        char byte;
        watching_ = pid_ > 0 && ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~MemberFolderMover() { moves(); }
    MemberFolderMover(const MemberFolderMover&) = delete;
    MemberFolderMover& operator=(const MemberFolderMover&) = delete;
    bool watching() const { return watching_; }
    // How many times it moved the folder (ends the watch: call once, at the end).
    int moves()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        int n = 0;
        char byte;
        while (moves_[0] >= 0 && ::read(moves_[0], &byte, 1) == 1) ++n;
        if (moves_[0] >= 0) ::close(moves_[0]);
        moves_[0] = -1;
        return n;
    }

private:
    pid_t pid_ = -1;
    int moves_[2] = {-1, -1};
    bool watching_ = false;
};
