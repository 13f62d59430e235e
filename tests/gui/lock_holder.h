// Another program that holds the save lock of a file's folder until the test lets it go: no hold
// that runs out by the clock, so a slow machine cannot end it early.
#pragma once
#include "platform/os/atomic_file.h"
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

class OtherProgramHoldsTheLock {
public:
    // Returns once the other program holds the lock (held() false when it could not take it).
    explicit OtherProgramHoldsTheLock(const std::string& path)
    {
        int to_child[2], from_child[2];
        if (::pipe(to_child) != 0) return;
        if (::pipe(from_child) != 0) {
            ::close(to_child[0]);
            ::close(to_child[1]);
            return;
        }
        std::fflush(nullptr);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(to_child[1]);
            ::close(from_child[0]);
            const SaveLock lock(path);
            const char state = lock.held() ? 'h' : 'n';
            if (::write(from_child[1], &state, 1) != 1 || !lock.held()) ::_exit(2);
            char c;
            // Held until the test closes its end (or ends).
            while (::read(to_child[0], &c, 1) > 0) {
            }
            ::_exit(0);
        }
        ::close(to_child[0]);
        ::close(from_child[1]);
        release_ = to_child[1];
        char state = 0;
        held_ = child_ > 0 && ::read(from_child[0], &state, 1) == 1 && state == 'h';
        ::close(from_child[0]);
    }
    ~OtherProgramHoldsTheLock() { let_go(); }
    OtherProgramHoldsTheLock(const OtherProgramHoldsTheLock&) = delete;
    OtherProgramHoldsTheLock& operator=(const OtherProgramHoldsTheLock&) = delete;

    bool held() const { return held_; }
    // Lets go and waits for the other program's end: true when it ended as it should.
    bool let_go()
    {
        if (release_ >= 0) ::close(release_);
        release_ = -1;
        if (child_ <= 0) return false;
        int status = 0;
        const bool ok = ::waitpid(child_, &status, 0) == child_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        child_ = -1;
        return ok;
    }

private:
    pid_t child_ = -1;
    int release_ = -1;
    bool held_ = false;
};
