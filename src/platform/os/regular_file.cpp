#include "platform/os/regular_file.h"
#include "platform/os/atomic_file.h"
#include "platform/os/calllog.h"
#include "platform/os/error_reason.h"
#include "platform/os/paths.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Refusals made before a reporter was set, handed to the first one set.
std::vector<std::pair<std::string, std::string>> g_pending;
const std::size_t kMaxPending = 16;

void default_reporter(const std::string& path, const std::string& reason)
{
    // The program names its files relative to the working folder; the user reads where they are.
    const std::string message = file_refusal_message(absolute_path(path), reason);
    calllog::add("file refused: " + message);
    std::fprintf(stderr, "%s\n", message.c_str());
    if (g_pending.size() < kMaxPending) g_pending.emplace_back(path, reason);
}

FileRefusalReporter g_reporter = default_reporter;

std::string kind_of(mode_t mode)
{
    if (S_ISDIR(mode)) return "ein Ordner";
    if (S_ISFIFO(mode)) return "eine Pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "ein Gerät";
    if (S_ISSOCK(mode)) return "ein Socket";
    return "keine gewöhnliche Datei";
}

std::string system_reason(int error)
{
    if (error == EACCES || error == EPERM) return "kann nicht gelesen werden (keine Leseberechtigung)";
    return "kann nicht gelesen werden (" + system_error_reason(error) + ")";
}

FileIdentity identity_from(const struct stat& st)
{
    FileIdentity id;
    id.known = id.exists = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    id.mtime_sec = st.st_mtim.tv_sec;
    id.mtime_nsec = st.st_mtim.tv_nsec;
    id.ctime_sec = st.st_ctim.tv_sec;
    id.ctime_nsec = st.st_ctim.tv_nsec;
    return id;
}

// "ist ein Verweis, dessen Ziel fehlt: <target>" when path is a link whose chain ends nowhere; else empty.
std::string dangling_link_reason(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::string();
    return "ist ein Verweis, dessen Ziel fehlt: " + link_chain_end(path);
}

// Opens path without blocking and keeps the descriptor only for a regular file within the bound.
int open_checked(const std::string& path, std::size_t max_bytes, FileRefusal& why, FileIdentity* opened)
{
    why = FileRefusal();
    FileIdentity unknown;
    FileIdentity& id = opened ? *opened : unknown;
    id = FileIdentity();
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            why.missing = true;
            id.known = true;
            // Missing all the same, but a link to nothing says so for a caller that names the cause.
            why.reason = dangling_link_reason(path);
            return -1;
        }
        struct stat st;
        why.reason = ::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) ? "ist keine Datei (" + kind_of(st.st_mode) + ")"
                                                                          : system_reason(error);
        return -1;
    }
    struct stat st;
    const bool looked_at = ::fstat(fd, &st) == 0;
    if (looked_at) id = identity_from(st);
    if (!looked_at) {
        why.reason = system_reason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        why.reason = "ist keine Datei (" + kind_of(st.st_mode) + ")";
    } else if (st.st_size < 0 || std::uintmax_t(st.st_size) > max_bytes) {
        why.reason = "ist größer als " + std::to_string(max_bytes) + " Bytes und wird nicht gelesen";
    } else {
        const int flags = ::fcntl(fd, F_GETFL);
        if (flags != -1) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
        return fd;
    }
    ::close(fd);
    return -1;
}

// Only a caller that did not ask for the reason leaves the message to the reporter.
void report(const std::string& path, const FileRefusal& why, bool asked)
{
    if (!asked && !why.missing && g_reporter) g_reporter(path, why.reason);
}

} // namespace

std::string file_refusal_message(const std::string& path, const std::string& reason)
{
    return "Die Datei\n" + path + "\n" + reason + ".";
}

void set_file_refusal_reporter(FileRefusalReporter reporter)
{
    g_reporter = reporter ? reporter : default_reporter;
    const auto pending = std::move(g_pending);
    g_pending.clear();
    if (reporter)
        for (const auto& refusal : pending) reporter(refusal.first, refusal.second);
}

void report_file_refusal(const std::string& path, const std::string& reason)
{
    if (g_reporter) g_reporter(path, reason);
}

bool FileIdentity::operator==(const FileIdentity& o) const
{
    return known == o.known && exists == o.exists &&
           (!exists || (dev == o.dev && ino == o.ino && size == o.size && mtime_sec == o.mtime_sec &&
                        mtime_nsec == o.mtime_nsec && ctime_sec == o.ctime_sec && ctime_nsec == o.ctime_nsec));
}

FileIdentity file_identity_at(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) return identity_from(st);
    FileIdentity id;
    id.known = errno == ENOENT || errno == ENOTDIR;
    return id;
}

FILE* open_regular_file(const std::string& path, std::size_t max_bytes, const char* mode, FileRefusal* why,
                        FileIdentity* opened)
{
    FileRefusal local;
    FileRefusal& w = why ? *why : local;
    const int fd = open_checked(path, max_bytes, w, opened);
    if (fd < 0) {
        report(path, w, why != nullptr);
        return nullptr;
    }
    FILE* f = ::fdopen(fd, mode && mode[0] == 'r' ? mode : "rb");
    if (!f) {
        w.reason = system_reason(errno);
        ::close(fd);
        report(path, w, why != nullptr);
    }
    return f;
}

std::string regular_file_text(const std::string& path, std::size_t max_bytes)
{
    std::string bytes;
    read_regular_file(path, max_bytes, bytes);
    return bytes;
}

bool read_regular_file(const std::string& path, std::size_t max_bytes, std::string& bytes, FileRefusal* why,
                       FileIdentity* opened)
{
    FileRefusal local;
    FileRefusal& w = why ? *why : local;
    bytes.clear();
    const int fd = open_checked(path, max_bytes, w, opened);
    if (fd < 0) {
        report(path, w, why != nullptr);
        return false;
    }
    // Never more than the bound, even when the file grows while it is read.
    char buffer[65536];
    for (;;) {
        const std::size_t room = max_bytes - bytes.size();
        const ssize_t n = ::read(fd, buffer, room < sizeof buffer ? room + 1 : sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            w.reason = system_reason(errno);
            break;
        }
        if (n == 0) {
            ::close(fd);
            return true;
        }
        if (std::size_t(n) > room) {
            w.reason = "ist größer als " + std::to_string(max_bytes) + " Bytes und wird nicht gelesen";
            break;
        }
        bytes.append(buffer, std::size_t(n));
    }
    ::close(fd);
    bytes.clear();
    report(path, w, why != nullptr);
    return false;
}
