// Another program that replaces a file the moment this one opens it: a thread waits for the
// file's open (inotify IN_OPEN) and renames a prepared other version over it.
#pragma once
#include <atomic>
#include <cstdio>
#include <poll.h>
#include <string>
#include <sys/inotify.h>
#include <thread>
#include <unistd.h>

namespace testutil {

class RenameOnOpen {
public:
    // Watches path; at its first open renames replacement over it. Gives up after timeout_ms.
    RenameOnOpen(const std::string& path, const std::string& replacement, int timeout_ms = 5000)
    {
        fd_ = ::inotify_init1(IN_CLOEXEC);
        if (fd_ < 0 || ::inotify_add_watch(fd_, path.c_str(), IN_OPEN) < 0) return;
        watching_ = true;
        thread_ = std::thread([this, path, replacement, timeout_ms] {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, timeout_ms) == 1 && (p.revents & POLLIN))
                renamed_ = std::rename(replacement.c_str(), path.c_str()) == 0;
        });
    }
    ~RenameOnOpen() { wait(); }
    RenameOnOpen(const RenameOnOpen&) = delete;
    RenameOnOpen& operator=(const RenameOnOpen&) = delete;

    bool watching() const { return watching_; }
    // Waits for the thread; true when the other version was renamed over the file.
    bool wait()
    {
        if (thread_.joinable()) thread_.join();
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        return renamed_;
    }

private:
    int fd_ = -1;
    bool watching_ = false;
    std::atomic<bool> renamed_{false};
    std::thread thread_;
};

} // namespace testutil
