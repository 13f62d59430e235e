// The save lock: one advisory lock per folder, the check and the rename of every program of this kind
// one step.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/atomic_file_lock.h"
#include "platform/os/error_reason.h"
#include "platform/os/folder_at.h"
#include "platform/os/paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

using namespace save_detail;

namespace {

// The locks this program holds: folder's key -> descriptor of its lock file and how many SaveLocks
// share it. A second open of the same lock file would wait for the first, in one program as in two.
struct HeldLock {
    int fd = -1;
    int count = 0;
    pid_t owner = 0;   // a child made by fork inherits the table, not the lock
};
std::mutex g_locks_mutex;
std::map<std::string, HeldLock> g_locks;

// Another program's save holds the lock for the milliseconds of its check and rename; one that
// holds it this long is named.
int g_lock_wait_ms = kSaveLockWaitMs;
const int kLockPollMs = 5;
// Retries after the lock file was made or a leftover removed are no wait for a holder: a press whose
// wait is spent still gets these few.
const int kLockRetriesPastTheWait = 3;
// How often a lock file that reads as not the program's own is read again before it counts as such.
const int kForeignRereads = 40;
const int kLockHookEveryMs = 50;
void (*g_lock_wait_hook)() = nullptr;

// Sets the mode of a file this program made. A volume whose modes come from how it is mounted (FAT)
// refuses the change: no failure, the file is as writable as the volume lets any file be.
bool set_own_mode(int fd, mode_t mode) { return volume_fchmod(fd, mode) == 0 || volume_refused(errno); }

// Writes the lock file's content into fd, which holds none or a beginning of it, made writable for
// every user. 0, or the error.
int fill_lock_file(int fd)
{
    if (::pwrite(fd, kLockContent, kLockContentSize, 0) != ssize_t(kLockContentSize)) return errno ? errno : EIO;
    if (!set_own_mode(fd, kLockMode) || ::fsync(fd) != 0) return errno ? errno : EIO;
    return 0;
}

void (*g_made_in_place_hook)() = nullptr;

// On a volume without links the lock file is made at its name, O_EXCL, mode kHalfMadeMode, and held
// (flock) from the moment it is there until it is whole: a half-made one that nobody holds is the
// leftover of a program killed while making it. 0 (also where another program made it meanwhile), or
// the error.
int make_lock_file_in_place(const std::string& lock_path)
{
    const int fd = ::open(lock_path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, kHalfMadeMode);
    if (fd < 0) return errno == EEXIST ? 0 : errno;
    // Another program took it for a leftover in the instant before: it finishes it.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return 0;
    }
    if (g_made_in_place_hook) g_made_in_place_hook();
    const int error = fill_lock_file(fd);
    ::close(fd);
    return error;
}

void (*g_lock_temporary_hook)(const char*, const char*) = nullptr;

void lock_temporary_step(const std::string& temp, const char* step)
{
    if (g_lock_temporary_hook) g_lock_temporary_hook(temp.c_str(), step);
}

// Makes the program's own lock file at lock_path: written whole and made writable for every user
// beside it, then linked to its name, so that nobody ever opens it half made; made at its name where
// the volume takes no links. A file another program made there meanwhile is as good. 0, or the error.
int make_lock_file(const std::string& lock_path)
{
    remove_stale_temporaries(lock_path);
    std::string temp;
    // Made without a name where the volume can, and linked to its name whole: nothing of it is left at a kill.
    // Elsewhere it is made under a temporary's name, whose form with a run that ended is the program's.
    int fd = volume_open_unnamed(folder_of(lock_path).c_str());
    const bool unnamed = fd >= 0;
    if (!unnamed && no_unnamed_files(errno)) {
        temp = folder_of(lock_path) + "/" + temp_prefix(lock_path) + std::to_string(::getpid()) + "-XXXXXX";
        fd = ::mkstemp(temp.data());
    }
    if (fd < 0) return errno;
    // Marked while private: a killed run's half-made lock file is known as the program's.
    (void)mark_own_file(fd);
    int error = 0;
    // What was made, known before anyone can rename it: only that is removed, wherever it was renamed to.
    struct stat made{};
    (void)::fstat(fd, &made);
    // The mode is set, not left to the umask: another user's program must open it for writing.
    if (::write(fd, kLockContent, kLockContentSize) != ssize_t(kLockContentSize) || ::fsync(fd) != 0) error = errno ? errno : EIO;
    lock_temporary_step(temp, "written");
    if (!error && !set_own_mode(fd, kLockMode)) error = errno ? errno : EIO;
    lock_temporary_step(temp, "open to all");
    // Linked while still held open: another user may have renamed it aside, or something else to its name.
    if (!error && unnamed && volume_name_unnamed(fd, lock_path.c_str()) != 0 && errno != EEXIST) error = errno;
    if (!error && !unnamed && volume_link_open(fd, temp.c_str(), lock_path.c_str()) != 0 && errno != EEXIST) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!unnamed) remove_own_file(temp, made, lock_path);
    return volume_refused(error) ? make_lock_file_in_place(lock_path) : error;
}

// True when the volume of folder keeps the modes it is given: a mode change is tried on a file of the
// program's own there (a temporary one, never a file it finds) and read back. A volume may refuse the
// change (FAT) or take it and keep its own mode (exfat-fuse).
bool volume_keeps_modes(const std::string& lock_path)
{
    // Unnamed where the volume makes such files: a killed run leaves nothing of it.
    std::string probe;
    int fd = volume_open_unnamed(folder_of(lock_path).c_str());
    const bool unnamed = fd >= 0;
    if (!unnamed && no_unnamed_files(errno)) {
        probe = folder_of(lock_path) + "/" + temp_prefix(lock_path) + std::to_string(::getpid()) + "-XXXXXX";
        fd = ::mkstemp(probe.data());
    }
    if (fd < 0) return true;
    if (!unnamed) (void)mark_own_file(fd);
    struct stat st;
    const bool kept = volume_fchmod(fd, kLockMode) == 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 07777) == kLockMode;
    struct stat made;
    const bool made_known = !unnamed && ::fstat(fd, &made) == 0;
    // Closed before it is removed: a FUSE volume keeps a file removed while open as ".fuse_hidden…", and the
    // folder it is removed through with it.
    ::close(fd);
    if (made_known) remove_own_file(probe, made);
    return kept;
}

// An unfinished lock file this program holds (flock) is its own leftover when it was made as the
// program makes one in place: mode kHalfMadeMode where the volume keeps modes; where it does not, its
// content (a beginning of the lock's text) and size alone tell, which the caller has checked.
bool is_half_made_leftover(int fd, const std::string& lock_path)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    return (st.st_mode & 07777) == kHalfMadeMode || !volume_keeps_modes(lock_path);

}

long long (*g_lock_clock)() = nullptr;

long long lock_clock_ms()
{
    if (g_lock_clock) return g_lock_clock();
    struct timespec now;
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1000000LL;
}

// One taking of the lock of lock_path: its wait, measured from its start, ends every retry and every
// wait for a holder alike.
class LockTaking {
public:
    // wait_left_ms, where given, is what the caller has left to wait (-1: the whole wait), lowered by
    // what this taking waits; while_waiting, where given, is called in place of the wait hook.
    LockTaking(const std::string& lock_path, std::string* why, int* made_error, int* wait_left_ms,
               const std::function<void()>& while_waiting)
        : lock_path_(lock_path), why_(why), made_error_(made_error), start_(lock_clock_ms()), wait_left_(wait_left_ms),
          while_waiting_(while_waiting)
    {
        limit_ms_ = g_lock_wait_ms;
        if (wait_left_ && *wait_left_ >= 0 && *wait_left_ < limit_ms_) limit_ms_ = *wait_left_;
    }
    ~LockTaking()
    {
        if (!wait_left_) return;
        const long long waited = lock_clock_ms() - start_;
        *wait_left_ = waited >= limit_ms_ ? 0 : int(limit_ms_ - waited);
    }

    // The descriptor of the lock file, held; or -1 with *why set (and *made_error where the lock file
    // could not be made, or the volume is read-only).
    int take()
    {
        // Every round after the first is a retry: the file was made, removed or replaced meanwhile.
        for (int round = 0;; ++round) {
            if (round > 0 && !wait_a_little(false) && round > kLockRetriesPastTheWait)
                return refuse(-1, "kann nicht genommen werden: sie wird fortwährend entfernt oder ersetzt");
            int fd = open_lock_file();
            if (fd == kRetry) continue;
            if (fd < 0) return -1;
            const LockFile kind = look_again_if_foreign(fd);
            if (kind == LockFile::Foreign) return refuse(fd, left_alone(lock_path_, fd));
            if (!hold(fd)) return -1;
            if (!still_at_its_name(fd)) {
                ::close(fd);
                continue;
            }
            // Unread: being made by another program, whose hold was waited for; read again now.
            if (kind == LockFile::Unfinished || kind == LockFile::Unread) {
                const int finished = finish(fd);
                if (finished == kRetry) continue;
                if (finished < 0) return -1;
            }
            struct stat st;
            // Ours, but made by a user whose umask or copy took the others' rights: given back by its owner.
            if (::fstat(fd, &st) == 0 && (st.st_mode & kLockMode) != kLockMode && st.st_uid == ::geteuid())
                set_own_mode(fd, kLockMode);
            // What a program killed while it made the lock file left beside it.
            remove_stale_temporaries(lock_path_);
            return fd;
        }
    }

private:
    static const int kRetry = -2;

    // A pause before the next try. The hook (which tells the user of a wait) runs only while another
    // program holds the lock: a retry after this program made the lock file is no wait, however long
    // a slow machine took to make it.
    bool wait_a_little(bool for_holder)
    {
        ::usleep(kLockPollMs * 1000);
        const long long waited = lock_clock_ms() - start_;
        if (for_holder && (while_waiting_ || g_lock_wait_hook) && waited - hooked_ >= kLockHookEveryMs) {
            hooked_ = waited;
            if (while_waiting_)
                while_waiting_();
            else
                g_lock_wait_hook();
        }
        return waited < limit_ms_;
    }

    int refuse(int fd, const std::string& what)
    {
        if (fd >= 0) ::close(fd);
        *why_ = lock_refusal(lock_path_, what);
        return -1;
    }
    // The same where a step answers held or not: false.
    bool refused(int fd, const std::string& what)
    {
        refuse(fd, what);
        return false;
    }

    // The regular file at the lock's name opened for writing, made where there is none: its
    // descriptor, kRetry, or -1 refused.
    int open_lock_file()
    {
        // Never a folder, a link, a pipe, a socket or a device: none of them can be the program's lock
        // file, and nothing of them is opened.
        struct stat st;
        if (::lstat(lock_path_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return refuse(-1, link_left_alone(lock_path_, st));
        if (::lstat(lock_path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return refuse(-1, left_alone(lock_path_, st));
        const int fd = ::open(lock_path_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
        if (fd < 0) {
            const int error = errno;
            if (error == ENOENT) {
                const int made = make_lock_file(lock_path_);
                if (made == 0) return kRetry;
                *made_error_ = made;
                return refuse(-1, "kann nicht angelegt werden: " + reason_of(made));
            }
            // A read-only volume takes no save either: its own reason.
            if (error == EROFS) *made_error_ = EROFS;
            *why_ = open_refusal(lock_path_, error);
            return -1;
        }
        if (::fstat(fd, &st) != 0) return refuse(fd, "kann nicht genommen werden: " + reason_of(errno));
        if (!S_ISREG(st.st_mode)) return refuse(fd, left_alone(lock_path_, st));
        return fd;
    }

    // What the file at fd is; one that is not the program's own is opened anew and read again a few
    // times: a volume may show a lock file that another program is making with its length but not yet
    // its bytes (a FAT driver shows zeros), and what was read once is no reason to refuse.
    LockFile look_again_if_foreign(int& fd) const
    {
        LockFile kind = what_lock_file(fd);
        for (int again = 0; kind == LockFile::Foreign && again < kForeignRereads; ++again) {
            ::usleep(kLockPollMs * 1000);
            struct stat st;
            if (::lstat(lock_path_.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) break;
            const int anew = ::open(lock_path_.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            if (anew < 0) break;
            // What was opened, not what the name showed a moment before, must be a file.
            if (::fstat(anew, &st) != 0 || !S_ISREG(st.st_mode)) {
                ::close(anew);
                break;
            }
            ::close(fd);
            fd = anew;
            kind = what_lock_file(fd);
        }
        return kind;
    }

    // Takes the flock of fd, held by a program that saves or by one that is making the file; either
    // way it is waited for. False refused (fd closed).
    bool hold(int fd)
    {
        while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            if (error != EWOULDBLOCK && error != EINTR) return refused(fd, "kann nicht genommen werden: " + reason_of(error));
            if (!wait_a_little(true)) {
                const std::string waited = std::to_string((g_lock_wait_ms + 999) / 1000) + " Sekunden";
                // This save waited for another lock before: the wait it had is spent.
                if (limit_ms_ < g_lock_wait_ms)
                    return refused(fd, "hält ein anderes Programm; dieses Speichern hat schon " + waited +
                                          " auf Speichersperren gewartet, das andere Programm speichert noch oder reagiert nicht");
                return refused(fd, "hält ein anderes Programm seit mehr als " + waited +
                                      "; es speichert noch oder reagiert nicht");
            }
        }
        return true;
    }

    // Someone may have removed the file while this program waited: the lock is on the one at the name.
    bool still_at_its_name(int fd) const
    {
        struct stat held, named;
        return ::fstat(fd, &held) == 0 && ::stat(lock_path_.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
               named.st_ino == held.st_ino;
    }

    // What the held file at fd is. A descriptor opened while another program made the file may refuse every
    // read after that program is done, or show its length with zeros for a while (fusefat): read through one
    // opened anew, of the same file, until it shows the lock or a beginning of it, a few times for what looks
    // like another file's content, and until the system lets it read or the wait is spent; errno says why
    // where it never did.
    LockFile read_held(int fd)
    {
        LockFile kind = what_lock_file(fd);
        struct stat held;
        if ((kind != LockFile::Unread && kind != LockFile::Foreign) || ::fstat(fd, &held) != 0) return kind;
        for (int round = 0;; ++round) {
            const int anew = ::open(lock_path_.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
            struct stat st;
            if (anew < 0) return kind;
            int error = 0;
            if (::fstat(anew, &st) == 0 && st.st_dev == held.st_dev && st.st_ino == held.st_ino) {
                kind = what_lock_file(anew);
                error = errno;
            }
            ::close(anew);
            if (kind == LockFile::Ours || kind == LockFile::Unfinished || (kind == LockFile::Foreign && round >= kForeignRereads))
                return kind;
            if (!wait_a_little(false) && round > kLockRetriesPastTheWait) {
                errno = error;
                return kind;
            }
        }
    }

    // An unfinished lock file, held now: its maker finished it meanwhile (0), or nobody holds it and it
    // is not whole, and a program was killed while it made it. The leftover is removed, never written
    // over (a FAT driver may put new bytes behind the old ones), and made again as a new file: kRetry.
    // -1 refused (fd closed).
    int finish(int fd)
    {
        const LockFile kind = read_held(fd);
        if (kind == LockFile::Ours) return 0;
        if (kind == LockFile::Unread) return refuse(fd, "kann nicht genommen werden: sie kann nicht gelesen werden (" + reason_of(errno) + ")");
        if (kind == LockFile::Foreign || !is_half_made_leftover(fd, lock_path_)) return refuse(fd, left_alone(lock_path_, fd));
        // Held and still at its name: no other program of this kind touches it meanwhile.
        const int error = ::unlink(lock_path_.c_str()) == 0 ? 0 : errno;
        ::close(fd);
        if (error == 0 || error == ENOENT) return kRetry;
        *made_error_ = error;
        return refuse(-1, "kann nicht angelegt werden: " + reason_of(error));
    }

    const std::string& lock_path_;
    std::string* why_;
    int* made_error_;
    const long long start_;
    int* wait_left_;
    const std::function<void()>& while_waiting_;
    long long limit_ms_ = 0;
    long long hooked_ = 0;
};

// The key under which this program holds a folder's lock: the folder's identity, however it is named.
std::string lock_key(const std::string& lock_path)
{
    const std::string folder = folder_identity(folder_of(lock_path));
    return folder.empty() ? absolute_path(lock_path) : folder;
}

} // namespace

namespace save_detail {

LockFile what_lock_file(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return LockFile::Unread;
    if (st.st_size > off_t(kLockContentSize)) return LockFile::Foreign;
    char bytes[sizeof kLockContent + 1];
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    if (n < 0) return LockFile::Unread;
    if (size_t(n) == kLockContentSize && std::memcmp(bytes, kLockContent, kLockContentSize) == 0) return LockFile::Ours;
    return size_t(n) < kLockContentSize && std::memcmp(bytes, kLockContent, size_t(n)) == 0 ? LockFile::Unfinished
                                                                                           : LockFile::Foreign;
}

} // namespace save_detail

std::string save_lock_path(const std::string& path) { return folder_of(save_target(path)) + "/" + kLockName; }

void set_save_lock_wait_ms(int ms) { g_lock_wait_ms = ms < 0 ? 0 : ms; }

void set_save_lock_wait_hook(void (*hook)()) { g_lock_wait_hook = hook; }

void set_save_lock_clock(long long (*now_ms)()) { g_lock_clock = now_ms; }

void set_lock_made_in_place_hook(void (*hook)()) { g_made_in_place_hook = hook; }

void set_lock_temporary_hook(void (*hook)(const char* temp, const char* step)) { g_lock_temporary_hook = hook; }

std::string save_lock_folder_key(const std::string& path) { return lock_key(save_lock_path(path)); }

SaveLock::SaveLock(const std::string& path, int* wait_left_ms, const std::function<void()>& while_waiting)
{
    const std::string lock_path = save_lock_path(path);
    key_ = lock_key(lock_path);
    {
        std::lock_guard<std::mutex> guard(g_locks_mutex);
        auto it = g_locks.find(key_);
        if (it != g_locks.end() && it->second.owner == ::getpid()) {
            ++it->second.count;
            held_ = true;
            return;
        }
        // The parent's lock, inherited: its descriptor is the parent's to let go.
        if (it != g_locks.end()) {
            ::close(it->second.fd);
            g_locks.erase(it);
        }
    }
    // A folder no path reaches any more takes no save: what lands there would be lost.
    const std::string unreachable = unreachable_folder_reason(folder_of(lock_path));
    if (!unreachable.empty()) {
        refusal_ = unreachable;
        key_.clear();
        set_save_failure_reason(refusal_);
        return;
    }
    int made_error = 0;
    const int fd = LockTaking(lock_path, &refusal_, &made_error, wait_left_ms, while_waiting).take();
    // A folder that takes no lock file takes no save either: the save's own reason is the true one.
    if (made_error == ENOENT && save_target(path) != path)
        refusal_ = reason_of(kDanglingLink) + ": " + absolute_path(save_target(path));
    else if (made_error == ENOENT)
        refusal_ = missing_folder_reason(path);
    else if ((made_error == EACCES || made_error == EPERM) && !volume_mounted_for_others(folder_of(lock_path)).empty())
        refusal_ = volume_mounted_for_others(folder_of(lock_path));
    else if (made_error == ENOSPC)
        refusal_ = no_space_reason(folder_of(lock_path));
    else if (made_error == EACCES || made_error == EPERM || made_error == EROFS || made_error == EDQUOT)
        refusal_ = reason_of(made_error);
    if (fd < 0) {
        key_.clear();
        set_save_failure_reason(refusal_);
        return;
    }
    std::lock_guard<std::mutex> guard(g_locks_mutex);
    g_locks[key_] = HeldLock{fd, 1, ::getpid()};
    held_ = true;
}

void SaveLock::release()
{
    if (!held_ || key_.empty()) return;
    held_ = false;
    std::lock_guard<std::mutex> guard(g_locks_mutex);
    auto it = g_locks.find(key_);
    key_.clear();
    if (it == g_locks.end() || it->second.owner != ::getpid() || --it->second.count > 0) return;
    // The lock file stays: it is the same file for every program and every save.
    ::close(it->second.fd);
    g_locks.erase(it);
}

SaveLock::~SaveLock() { release(); }
