// Copies beside a file: this program's version under a free ".neu" name, and the kept ".bak" copy of
// the file a save replaces.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace save_detail;

std::string free_copy_path(const std::string& path, int* number)
{
    // ".neu", ".neu2", ...: far more copies than this would be no help to anyone.
    const int kMaxCopies = 999;
    int n = number && *number > 1 ? *number : 1;
    for (; n < kMaxCopies; ++n) {
        const std::string candidate = path + ".neu" + (n > 1 ? std::to_string(n) : std::string());
        struct stat st;
        if (::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) break;
    }
    if (number) *number = n;
    return path + ".neu" + (n > 1 ? std::to_string(n) : std::string());
}

bool save_under_free_copy_name(std::string* name, const std::string& original, int number,
                               const std::function<bool(const std::string&)>& write)
{
    // Another program taking every free name in turn, this many times, is no race but a fault.
    const int kMaxTries = 20;
    const std::string first = *name;
    // What killed saves of any copy of the file left: a save of the next free name clears no other name's.
    remove_save_leftovers_of({original}, {}, false);
    for (int tries = 1;; ++tries) {
        if (write(*name)) return true;
        struct stat st;
        if (::lstat(name->c_str(), &st) != 0) return false;   // a failure of its own, not a name taken
        // The name tried last is the one named, with its own reason: the next one was never tried.
        if (tries == kMaxTries) break;
        ++number;
        *name = free_copy_path(original, &number);
    }
    set_save_failure_reason(last_save_failure_reason() + "; ebenso war jeder der " + std::to_string(kMaxTries - 1) +
                            " Namen davor (von " + absolute_path(first) +
                            " an) frei, als dieses Programm ihn wählte, und belegt, als es dort speichern wollte: die "
                            "Namen wurden einer nach dem anderen belegt, darum wird kein weiterer versucht");
    return false;
}

namespace {

// True when the kept copy b is the file a, or a regular file of a's bytes. A link at b is no copy:
// it would show what the save writes.
bool same_content(const std::string& a, const std::string& b)
{
    struct stat la, lb;
    if (::lstat(b.c_str(), &lb) != 0 || !S_ISREG(lb.st_mode)) return false;
    // One file needs no read permission to be known as itself.
    if (::stat(a.c_str(), &la) == 0 && la.st_dev == lb.st_dev && la.st_ino == lb.st_ino) return S_ISREG(la.st_mode);
    const int fa = ::open(a.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fa < 0) return false;
    const int fb = ::open(b.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
    if (fb < 0) {
        ::close(fa);
        return false;
    }
    struct stat sa, sb;
    bool same = ::fstat(fa, &sa) == 0 && ::fstat(fb, &sb) == 0 && S_ISREG(sa.st_mode) && S_ISREG(sb.st_mode);
    if (same) {
        same = sa.st_size == sb.st_size;
        char ba[65536], bb[65536];
        while (same) {
            const ssize_t na = ::read(fa, ba, sizeof ba);
            if (na <= 0) {
                same = na == 0 && ::read(fb, bb, 1) == 0;
                break;
            }
            ssize_t nb = 0;
            while (nb < na) {
                const ssize_t n = ::read(fb, bb + nb, size_t(na - nb));
                if (n <= 0) break;
                nb += n;
            }
            same = nb == na && std::memcmp(ba, bb, size_t(na)) == 0;
        }
    }
    ::close(fa);
    ::close(fb);
    return same;
}

std::string kept_copy_name(const std::string& path, int n)
{
    return path + ".bak" + (n > 1 ? std::to_string(n) : std::string());
}

// As many kept copies as conflict copies: far more would be no help to anyone.
const int kMaxKeptCopies = 999;

} // namespace

std::string kept_copy_path(const std::string& path, int* number)
{
    const std::string source = save_target(path);
    for (int n = number && *number > 1 ? *number : 1; n < kMaxKeptCopies; ++n) {
        const std::string candidate = kept_copy_name(path, n);
        struct stat st;
        if ((::lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) || same_content(source, candidate)) {
            if (number) *number = n;
            return candidate;
        }
    }
    return std::string();
}

bool keep_copy_before_save(const std::string& path, std::string* kept)
{
    kept->clear();
    const std::string source = save_target(path);
    struct stat st;
    // Behind another user's link is no file of this save's: nothing is kept, the save refuses it.
    if (::lstat(source.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return true;
    // Another program taking every free name in turn, this many times, is no race but a fault.
    const int kMaxTries = 20;
    int number = 1;
    for (int tries = 0; tries < kMaxTries; ++tries) {
        *kept = kept_copy_path(path, &number);
        if (kept->empty()) {
            set_save_failure_reason("es gibt schon " + std::to_string(kMaxKeptCopies - 1) + " Kopien");
            *kept = kept_copy_name(path, 1);
            return false;
        }
        if (::lstat(kept->c_str(), &st) == 0) return true;   // it holds these bytes already
        const FileIdentity before = file_identity_at(source);
        if (volume_link(source.c_str(), kept->c_str()) == 0) {
            renote_after_own_link(source, before);
            return true;
        }
        if (errno == EEXIST) continue;
        std::string bytes;
        FileRefusal why;
        if (!read_regular_file(source, file_bounds::kBackup, bytes, &why)) {
            set_save_failure_reason(why.reason);
            return false;
        }
        if (save_new_file_atomically(*kept, [&bytes](FILE* f) {
                return std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
            }))
            return true;
        if (t_last_error != EEXIST) return false;
    }
    return false;
}

