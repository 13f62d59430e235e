// The save itself: a temporary file beside the file, written whole, renamed over it and checked.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/error_reason.h"
#include "platform/os/folder_at.h"
#include "platform/os/killed_markings.h"
#include "platform/os/paths.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace save_detail;

namespace {

// The permission bits (and owner) the saved file takes: those of the file it replaces, or the user's default
// for a new one. Read before the rename, given on the open file after it.
struct FinalMode {
    bool replaces = false;
    struct stat old{};
    mode_t mode = 0;
};

FinalMode final_mode_of(const std::string& target)
{
    FinalMode m;
    m.replaces = ::stat(target.c_str(), &m.old) == 0;
    if (m.replaces) {
        m.mode = m.old.st_mode & 07777;
        return m;
    }
    // The temporary is made 0600; a new file is as readable as any other file the user saves.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    m.mode = 0666 & ~mask;
    return m;
}

void give_final_mode(int fd, const FinalMode& m)
{
    if (m.replaces && ::fchown(fd, m.old.st_uid, m.old.st_gid) != 0) {
        // Only the owner's own files can be given away; the group and mode still follow.
    }
    volume_fchmod(fd, m.mode);
}

void sync_folder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);   // some file systems cannot sync a folder; the rename itself has happened
    ::close(fd);
}

// Puts the finished temporary file (written: what it is) in place: over the old file, or, for a file that
// must be new, only where none is (also when another program creates one meanwhile).
bool put_in_place(const std::string& temp, const std::string& target, bool must_be_new, const struct stat& written)
{
    if (!must_be_new) return std::rename(temp.c_str(), target.c_str()) == 0;
    if (volume_rename_noreplace(temp.c_str(), target.c_str()) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a second link fails where a file already is.
    if (volume_link(temp.c_str(), target.c_str()) == 0) {
        remove_own_file(temp, written, target);
        return true;
    }
    if (!volume_refused(errno)) return false;
    // Nor links (FAT): the name is claimed by an empty file made O_EXCL, which the rename then replaces. Killed
    // between, the empty file cannot be told from one of hers: noted, the next start names it.
    char* folder = ::realpath(folder_of(target).c_str(), nullptr);
    const std::string note =
        folder ? note_possible_leftover(LeftoverKind::empty_claim, path_join(folder, name_of(target))) : std::string();
    std::free(folder);
    const int claim = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (claim < 0) return drop_leftover_note(note), false;
    struct stat claimed;
    const bool known = ::fstat(claim, &claimed) == 0;
    ::close(claim);
    const bool placed = std::rename(temp.c_str(), target.c_str()) == 0;
    const int error = errno;
    if (!placed && known) remove_own_file(target, claimed);
    drop_leftover_note(note);
    errno = error;
    return placed;
}

// Whether a save must not write at the end of its chain of links (the error in errno): another
// user's link, something that is no regular file, a write-protected file, a folder no path reaches.
bool target_refused(const LinkChain& chain, bool must_be_new)
{
    const std::string& target = chain.end;
    struct stat st;
    // Another user's link is never written through; a file that must be new is not new there.
    if (chain.foreign) {
        errno = must_be_new ? EEXIST : kForeignLink;
        return true;
    }
    if (::stat(target.c_str(), &st) == 0) {
        if (must_be_new) {
            errno = EEXIST;
            return true;
        }
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return true;
        }
        // A rename would put the file in the place of a pipe or device another program relies on.
        if (!S_ISREG(st.st_mode)) {
            errno = kNotRegular;
            return true;
        }
        if (write_protected(st, target)) {
            // A read-only volume wants another fix than a read-only file: say which it is.
            const bool bits_allow = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
            errno = bits_allow && ::access(target.c_str(), W_OK) != 0 && errno == EROFS ? EROFS : kWriteProtected;
            return true;
        }
    }
    // A chain of links that does not end (a link to itself) has no file to replace.
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        errno = ELOOP;
        return true;
    }
    // A folder no path reaches any more (unmounted lazily, removed) would lose what is saved in it.
    if (!unreachable_folder_reason(folder_of(target)).empty()) {
        errno = kUnreachableFolder;
        return true;
    }
    return false;
}

// Writes the temporary file f through write, synced and checked whole, and closes it. *written is what
// was opened (*known where it could be looked at): the rename goes by name, and another user who may
// write in the folder can put anything at the temporary name meanwhile.
bool write_temporary(FILE* f, const std::function<bool(FILE*)>& write, struct stat* written, bool* known)
{
    bool ok = write(f);
    ok = std::fflush(f) == 0 && ok && !std::ferror(f);
    ok = ::fsync(::fileno(f)) == 0 && ok;
    if (ok) {
        // What the file holds on disk must be all that was written.
        const long length = std::ftell(f);
        struct stat done;
        if (length < 0 || ::fstat(::fileno(f), &done) != 0 || done.st_size != off_t(length)) {
            ok = false;
            errno = kIncomplete;
        }
    }
    const int write_error = errno;
    *known = ::fstat(::fileno(f), written) == 0;
    ok = std::fclose(f) == 0 && ok;
    if (!ok && errno == 0) errno = write_error;
    return ok;
}

// Says that the temporary name holds another's entry (there: lstat of it succeeded), or nothing, and removes
// the file written wherever it was renamed to in the folder; what took its name stays.
bool temp_taken(const std::string& temp, const struct stat& written, bool there, struct stat at_temp)
{
    // Renamed aside by someone who may write in the folder, who may be putting something at its name in
    // this instant: looked at again for a moment, so that the words say what stands there.
    const int kLooksAgain = 100, kLookAgainUs = 5000;
    for (int look = 0; !there && look < kLooksAgain; ++look) {
        ::usleep(kLookAgainUs);
        there = ::lstat(temp.c_str(), &at_temp) == 0;
    }
    std::string nothing = "nichts mehr";
    if (!there) {
        const int dir = ::open(folder_of(temp).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const std::string now = dir >= 0 ? own_entry_name_at(dir, name_of(temp), written) : "";
        if (dir >= 0) ::close(dir);
        if (!now.empty()) nothing += "; sie wurde in " + folder_of(absolute_path(temp)) + "/" + now + " umbenannt";
    }
    t_swapped_by = "sie wurde nicht ersetzt: unter " + absolute_path(temp) +
                   ", wo dieses Programm sie geschrieben hat, steht jetzt " + (there ? what_stands(at_temp, temp) : nothing);
    remove_own_file(temp, written);
    errno = kTempTaken;
    return false;
}

void (*g_before_placing_hook)(const char*) = nullptr;
void (*g_temporary_named_hook)(const char*) = nullptr;

// Puts the written temporary file in place and checks that it is what stands at the name; where that
// fails, says what stands at the temporary name instead of this program's file, or removes it.
bool place_written(const std::string& temp, const std::string& target, bool must_be_new, const struct stat& written,
                   bool known, int held)
{
    if (g_temporary_named_hook) g_temporary_named_hook(temp.c_str());
    struct stat at_temp;
    // Renamed aside already: the rename would put whatever took its name in the file's place.
    if (known) {
        const bool there = ::lstat(temp.c_str(), &at_temp) == 0;
        if (!there || at_temp.st_dev != written.st_dev || at_temp.st_ino != written.st_ino) {
            ::close(held);
            return temp_taken(temp, written, there, at_temp);
        }
    }
    if (g_before_placing_hook) g_before_placing_hook(temp.c_str());
    // Private and marked until it bears the file's name: the final mode (which may let the group write, and so
    // takes the mark's worth) is given on the open file after the rename. A killed run leaves its temporary
    // private and marked, or the file saved at its name.
    const FinalMode final_mode = final_mode_of(target);
    if (put_in_place(temp, target, must_be_new, written)) {
        sync_folder(folder_of(target));
        give_final_mode(held, final_mode);
        ::close(held);
        struct stat there;
        if (!known || ::lstat(target.c_str(), &there) != 0 || there.st_dev != written.st_dev ||
            there.st_ino != written.st_ino) {
            // What was saved and then renamed aside by another stays where it is: it may be all there is of it.
            // Still under its temporary name's beginning ("<temp>.mv1"), it was renamed aside before the rename,
            // which then moved whatever took its name: never in place, it goes.
            t_swapped_by = !known ? "" : ::lstat(target.c_str(), &there) == 0 ? what_stands(there, target) : "nichts mehr";
            if (known) {
                const int dir = ::open(folder_of(temp).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
                const std::string now = dir >= 0 ? own_entry_name_at(dir, name_of(temp), written, name_of(target)) : "";
                if (!now.empty() && now.compare(0, name_of(temp).size(), name_of(temp)) == 0)
                    remove_own_entry_at(dir, now, written, name_of(target));
                if (dir >= 0) ::close(dir);
            }
            errno = kSwapped;
            return false;
        }
        note_file_seen(target);
        return true;
    }
    const int error = errno;
    // Closed first: a FUSE volume keeps a file removed while open as ".fuse_hidden…".
    ::close(held);
    // The temporary name holds another's entry now: that is what failed, whatever the rename said.
    if (known) {
        const bool there = ::lstat(temp.c_str(), &at_temp) == 0;
        if (there ? at_temp.st_dev != written.st_dev || at_temp.st_ino != written.st_ino : errno == ENOENT)
            return temp_taken(temp, written, there, at_temp);
        remove_own_file(temp, written);
    }
    errno = error;
    return false;
}

bool save_once(const std::string& path, const std::function<bool(FILE*)>& write, bool must_be_new)
{
    const LinkChain chain = follow_links(path);
    const std::string& target = chain.end;
    if (target_refused(chain, must_be_new)) return false;
    remove_stale_temporaries(target);
    const std::string prefix = folder_of(target) + "/" + temp_prefix(target) + std::to_string(::getpid()) + "-";
    std::string temp;
    // Made without a name where the volume can: whole, private and marked before it bears one of the
    // program's forms. Elsewhere (FAT, exFAT) the name's form with a run that ended is the program's mark.
    int fd = volume_open_unnamed(folder_of(target).c_str());
    const bool unnamed = fd >= 0;
    if (!unnamed && no_unnamed_files(errno)) {
        temp = prefix + "XXXXXX";
        fd = ::mkstemp(temp.data());
    }
    if (fd < 0) {
        // Not the working folder is missing but the folder the link points into.
        if (errno == ENOENT && target != path) errno = kDanglingLink;
        return false;
    }
    // Marked while only this user may write it, so that a killed save's leftover is known as the program's.
    (void)mark_own_file(fd);
    // What was made, known before anyone can rename it: only that is ever removed.
    struct stat made;
    const bool made_known = !unnamed && ::fstat(fd, &made) == 0;
    FILE* f = ::fdopen(fd, "w");
    if (!f) {
        const int error = errno;
        if (made_known) remove_own_file(temp, made);
        ::close(fd);
        errno = error;
        return false;
    }
    struct stat written{};
    bool known = false;
    // Held past the stream's end: the final mode is given only after the rename.
    const int held = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (!write_temporary(f, write, &written, &known) || held < 0) {
        const int error = errno;
        // Closed before it is removed: a FUSE volume keeps a file removed while open as ".fuse_hidden…".
        if (held >= 0) ::close(held);
        if (made_known) remove_own_file(temp, made);
        errno = error;
        return false;
    }
    // Whole: now it is given a temporary's name, which no other file has.
    const int kNamings = 100;
    for (int naming = 0; unnamed && naming < kNamings; ++naming) {
        temp = prefix + random_letters();
        if (volume_name_unnamed(held, temp.c_str()) == 0) break;
        const int error = errno;
        if (error != EEXIST || naming + 1 == kNamings) {
            ::close(held);
            errno = error;
            return false;
        }
    }
    return place_written(temp, target, must_be_new, written, known, held);
}

bool save_checked(const std::string& path, const std::function<bool(FILE*)>& write, bool must_be_new)
{
    errno = 0;
    const bool saved = save_once(path, write, must_be_new);
    // A failure the system did not explain is a write the caller's data refused.
    t_last_error = saved ? 0 : (errno != 0 ? errno : EIO);
    t_last_reason.clear();
    if (t_last_error == kDanglingLink) t_last_reason = reason_of(kDanglingLink) + ": " + absolute_path(save_target(path));
    if (t_last_error == kForeignLink) t_last_reason = foreign_link_reason(path);
    if (t_last_error == kSwapped && !t_swapped_by.empty()) t_last_reason = reason_of(kSwapped) + ", sondern " + t_swapped_by;
    if (t_last_error == kTempTaken) t_last_reason = t_swapped_by;
    if (t_last_error == kUnreachableFolder) t_last_reason = unreachable_folder_reason(folder_of(save_target(path)));
    if (t_last_error == ENOENT) t_last_reason = missing_folder_reason(path);
    if (t_last_error == ENOSPC) t_last_reason = no_space_reason(folder_of(save_target(path)));
    // Refused at the file or at its rename: the cause, as the question's path names it.
    if (t_last_error == kWriteProtected || t_last_error == EACCES || t_last_error == EPERM) {
        std::string why = replace_refusal_reason(path);
        // No file there: the folder, where the volume fixes who may write in it.
        if (why.empty()) why = volume_mounted_for_others(folder_of(save_target(path)));
        if (why.empty() && t_last_error != kWriteProtected) why = denied_reason(path, t_last_error);
        if (!why.empty()) t_last_reason = why;
    }
    return saved;
}

} // namespace

bool save_file_atomically(const std::string& path, const std::function<bool(FILE*)>& write)
{
    return save_checked(path, write, false);
}

bool save_new_file_atomically(const std::string& path, const std::function<bool(FILE*)>& write)
{
    return save_checked(path, write, true);
}

std::string temporary_folder()
{
    for (const char* name : {"TEMP", "TMPDIR"}) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string folder = value;
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    return "/tmp";
}

void ignore_file_size_signal() { ::signal(SIGXFSZ, SIG_IGN); }

namespace save_detail {

// How often the removal of a file this run made is tried where another user foils it.
const int kRemovalAttempts = 5;

void remove_own_file(const std::string& path, const struct stat& made, const std::string& keep)
{
    const int errno_before = errno;
    const int dir = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        const std::string kept = keep.empty() ? std::string() : name_of(keep);
        // A removal another user foiled (a folder renamed onto the one it moves the file into) is tried again
        // in this run, with a new such folder: what this run made does not wait for the next start.
        for (int attempt = 0; attempt < kRemovalAttempts; ++attempt)
            if (remove_own_entry_at(dir, name_of(path), made, kept) || own_entry_name_at(dir, name_of(path), made, kept).empty())
                break;
        ::close(dir);
    }
    errno = errno_before;
}

void remove_own_file(const std::string& path, int fd)
{
    struct stat made;
    if (::fstat(fd, &made) == 0) remove_own_file(path, made);
}

} // namespace save_detail

void set_before_placing_hook(void (*hook)(const char* temp)) { g_before_placing_hook = hook; }
void set_temporary_named_hook(void (*hook)(const char* temp)) { g_temporary_named_hook = hook; }
