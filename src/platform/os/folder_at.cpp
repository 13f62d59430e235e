#include "platform/os/folder_at.h"

#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/error_reason.h"
#include "platform/os/killed_markings.h"
#include "platform/os/paths.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <sys/vfs.h>
#include <unistd.h>
#include <vector>

std::string note_made_folder_at(LeftoverKind kind, int parent, const std::string& name);

namespace {

const char* thing_name(mode_t mode)
{
    if (S_ISREG(mode)) return "eine Datei";
    if (S_ISDIR(mode)) return "ein Ordner";
    if (S_ISLNK(mode)) return "ein Verweis";
    if (S_ISFIFO(mode)) return "eine Pipe";
    if (S_ISSOCK(mode)) return "ein Socket";
    return "ein Gerät";
}

// True where path names a folder above one it names before (".."): the text then does not say where it leads.
bool climbs(const std::string& path)
{
    size_t begin = 0;
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        if (path.compare(begin, end - begin, "..") == 0 && end - begin == 2) return true;
        begin = end + 1;
    }
    return false;
}

// The folder held open as fd named from the root as the system reached it; otherwise where that is not known.
std::string reached_name(int fd, const std::string& otherwise)
{
    std::string name(PATH_MAX, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name.data(), name.size());
    if (n <= 0 || size_t(n) >= name.size() || name[0] != '/') return otherwise;
    name.resize(size_t(n));
    return name;
}

// Where the link name in the folder fd points, from the root where the link says it relatively.
std::string link_target(int fd, const std::string& name, const std::string& folder_path)
{
    std::string to(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(fd, name.c_str(), to.data(), to.size());
    if (n <= 0 || size_t(n) >= to.size()) return "?";
    to.resize(size_t(n));
    if (to[0] == '/') return to;
    // A ".." climbs from where the folder lies, whatever link its name came through.
    return absolute_path((climbs(to) ? reached_name(fd, folder_path) : folder_path) + "/" + to);
}

// A descriptor of the folder fd with a reading position of its own: a copy (dup) would share fd's, and a
// listing would begin where the last one ended.
int own_listing(int fd) { return ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC); }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

std::string octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}


// True where a folder born at born was there before since (the coarse clock the file system stamps with).
bool born_before(const struct statx_timestamp& born, const struct timespec& since)
{
    return born.tv_sec < since.tv_sec || (born.tv_sec == since.tv_sec && long(born.tv_nsec) < since.tv_nsec);
}

// True where the volume of the folder fd gives its folders a mode of its own, whatever they are made with:
// FAT and exFAT, or a share mounted with a fixed folder mode (every folder there has its parent's mode).
bool volume_gives_folder_modes(int fd, int parent, mode_t actual)
{
    if (save_detail::volume_fixes_modes_of(fd)) return true;
    const long kCifs = 0xFF534D42, kSmb2 = 0xFE534D42;
    struct statfs volume;
    struct stat above;
    return ::fstatfs(fd, &volume) == 0 && (long(volume.f_type) == kCifs || long(volume.f_type) == kSmb2) &&
           ::fstat(parent, &above) == 0 && (above.st_mode & 0777) == actual;
}

// True where someone else may put or rename a folder in the folder fd and the volume keeps the modes a folder is
// made with: there a private folder before its mark cannot be told from one of hers renamed to its name.
bool others_may_rename_in(int fd) { return !nobody_else_writes_in(fd) && !save_detail::volume_fixes_modes_of(fd); }

// True for a folder of this user's that nobody else may write in: nobody else can rename anything in it.
bool private_folder(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Why no folder made in the folder fd can be this user's, in German; empty where one can.
std::string folders_made_are_anothers(int fd)
{
    struct stat st;
    if (!volume_gives_folders_another_owner(fd) || ::fstat(fd, &st) != 0) return std::string();
    return "auf diesem Datenträger gehört jeder Ordner, wie er eingehängt ist, dem Benutzer " + user_name(st.st_uid) +
           ", nicht diesem Benutzer";
}

// The mark's time: whole seconds, even, as FAT keeps them, so that every volume keeps it exactly.
const time_t kMarkClockStep = 2;

// The text of a mark stamped at when (its modification time, which a new mount of the volume keeps, as it
// keeps the text; a device or inode number it does not).
std::string own_mark_text(time_t when)
{
    return "tavo52: von diesem Programm angelegt, " + std::to_string(static_cast<long long>(when)) + "\n";
}

// True where the folder at name in dir lies on a FUSE volume and holds nothing but files the volume keeps under
// a hidden name because they were removed while still open (they go as soon as their close reaches it), or
// nothing any more.
bool holds_only_closing_files(int dir, const std::string& name)
{
    const char kHidden[] = ".fuse_hidden";
    const long kFuseVolume = 0x65735546;   // FUSE_SUPER_MAGIC
    struct statfs volume;
    if (::fstatfs(dir, &volume) != 0 || long(volume.f_type) != kFuseVolume) return false;
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    const std::vector<std::string> names = names_in_folder(fd);
    ::close(fd);
    return std::all_of(names.begin(), names.end(), [&](const std::string& n) { return n.rfind(kHidden, 0) == 0; });
}

void (*g_entry_found_hook)(int, const char*) = nullptr;

// Removes the empty folder made at name in dir, where it still is that folder; its mark goes with it.
bool remove_made_folder(int dir, const std::string& name, const struct stat& made)
{
    struct stat there;
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, &there) == 0 && same_file(there, made) && marked_own_folder(fd))
        ::unlinkat(fd, kOwnMark, 0);
    if (fd >= 0) ::close(fd);
    // A FUSE volume's daemon may take the mark's removal before the close just made: its hidden copy is waited
    // for, half a second at most.
    const int kWaits = 50;
    const useconds_t kWait = 10000;
    for (int wait = 0;; ++wait) {
        // rmdir removes no folder with anything in it: the moment between the look and the removal loses nothing.
        if (::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0 || !same_file(there, made)) return false;
        if (g_entry_found_hook) g_entry_found_hook(dir, name.c_str());
        if (::unlinkat(dir, name.c_str(), AT_REMOVEDIR) == 0) return true;
        const bool busy = errno == ENOTEMPTY || errno == EEXIST || errno == EBUSY || errno == EPERM;
        if (wait == kWaits || !busy || !holds_only_closing_files(dir, name)) return false;
        ::usleep(kWait);
    }
}

// Why the folder made at name in parent at since is not used, where it was renamed away before it was opened
// or replaced after (a rename onto an empty folder replaces it): what stands at its name now, and what makes
// that another.
std::string replaced_refusal(int parent, const std::string& name, const std::string& parent_path, const struct timespec& since,
                             mode_t mode = 0700)
{
    const std::string there = what_stands_at(parent, name, parent_path);
    const int now = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const std::string other = now >= 0 ? not_as_made(now, parent, mode, true, &since) : std::string();
    if (now >= 0) ::close(now);
    return "den Ordner " + parent_path + "/" + name + " hatte dieses Programm eben angelegt; gleich danach stand an seinem Namen " +
           (there.empty() ? std::string("nichts mehr") : there) + (other.empty() ? std::string() : ", der " + other) +
           ", darum wird dort nichts geschrieben";
}

void (*g_folder_made_hook)(int, const char*) = nullptr;
void (*g_folder_opened_hook)(int, const char*) = nullptr;

// A new folder ".tavo-weg-<pid>-XXXXXX" of this program's own in dir, held open as made; *stage_name its
// name, *note the note of its step (note_made_folder_at), to drop once it is gone. -1 where none can be made
// (an error, or a volume that gives every folder made there another owner: none is then made); -2 where none
// can be had as made: another folder put at its name each time. A folder made and renamed aside before it was
// opened is removed where it went.
int own_stage_folder(int dir, std::string* stage_name, struct stat* stage_st, std::string* note)
{
    // A folder made there would be another user's: none is made, none left behind.
    if (volume_gives_folders_another_owner(dir)) return -1;
    for (int attempt = 0, taken = 0; attempt < 100 && taken < 3; ++attempt) {
        const std::string candidate = kRemovalStageStem + std::to_string(::getpid()) + "-" + random_letters();
        // Killed before it is gone, it is a folder of hers where others may have renamed one of hers: the next run
        // leaves it, and names it from this note.
        *note = note_made_folder_at(LeftoverKind::removal_stage, dir, candidate);
        const struct timespec since = moment_before_making();
        if (::mkdirat(dir, candidate.c_str(), 0700) != 0) {
            drop_leftover_note(*note);
            note->clear();
            if (errno != EEXIST) return -1;
            continue;
        }
        if (g_folder_made_hook) g_folder_made_hook(dir, candidate.c_str());
        const int stage = ::openat(dir, candidate.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const std::string other = stage >= 0 && ::fstat(stage, stage_st) == 0 ? not_as_made(stage, dir, 0700, true, &since)
                                                                              : std::string("fehlt");
        if (other.empty()) {
            *stage_name = candidate;
            return stage;
        }
        if (stage >= 0) ::close(stage);
        // Something else took its name at once: nothing is moved into it, and the folder made goes.
        remove_folder_renamed_before_opened(dir, candidate, 0700, since);
        drop_leftover_note(*note);
        note->clear();
        ++taken;
    }
    return -2;
}

// Removes the file made at name in dir, where it still is that file: moved into a new folder of this
// program's own first, where nobody else can put anything, and looked at there; anything else moved with
// it goes back to its name. False where that folder cannot be had (the caller then looks and removes).
bool remove_made_file_through_own_folder(int dir, const std::string& name, const struct stat& made, const std::string& keep,
                                         bool* removed)
{
    *removed = false;
    std::string stage_name, note;
    struct stat stage_st;
    const int stage = own_stage_folder(dir, &stage_name, &stage_st, &note);
    if (stage == -2) return true;
    if (stage < 0) return false;
    const char kTaken[] = "x";
    std::string at = name;
    // Renamed again between the look and the move: looked for anew, a few times.
    for (int attempt = 0; attempt < 10 && !at.empty() && !*removed; ++attempt) {
        if (g_entry_found_hook) g_entry_found_hook(dir, at.c_str());
        if (::renameat(dir, at.c_str(), stage, kTaken) != 0) {
            if (errno != ENOENT) break;
            at = own_entry_name_at(dir, at, made, keep);
            continue;
        }
        struct stat taken;
        if (::fstatat(stage, kTaken, &taken, AT_SYMLINK_NOFOLLOW) == 0 && same_file(taken, made)) {
            *removed = ::unlinkat(stage, kTaken, 0) == 0;
            break;
        }
        if (::renameat2(stage, kTaken, dir, at.c_str(), RENAME_NOREPLACE) != 0 &&
            (errno != EINVAL || ::faccessat(dir, at.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) == 0 ||
             ::renameat(stage, kTaken, dir, at.c_str()) != 0)) {
            // Its name was taken again meanwhile: it stays in this folder, which then stays too.
            ::close(stage);
            drop_leftover_note(note);
            return true;
        }
        at = own_entry_name_at(dir, at, made, keep);
    }
    remove_own_entry_at(dir, stage_name, stage_st);
    ::close(stage);
    drop_leftover_note(note);
    return true;
}


// Why the user's own link at name in the folder fd is not followed, where someone else may put or rename entries
// there (sticky or not); empty where nobody else may write in that folder at all.
std::string own_link_in_open_folder(int fd, const std::string& name, const std::string& folder_path)
{
    struct stat folder;
    if (::fstat(fd, &folder) == 0 && save_detail::only_this_user_put(folder, "/proc/self/fd/" + std::to_string(fd)))
        return std::string();
    return "der Verweis " + folder_path + "/" + name + " zeigt auf " + link_target(fd, name, folder_path) +
           "; er liegt im Ordner " + folder_path + ", in dem auch andere Benutzer Einträge anlegen und umbenennen dürfen " +
           save_detail::owner_and_mode(folder) +
           ", darum kann ihn dort auch ein anderer an diesen Namen gelegt haben; durch einen solchen Verweis wird nicht "
           "geschrieben, gespeichert werden kann erst, wenn er entfernt oder umbenannt ist";
}

std::string another_users_link(int fd, const std::string& name, const std::string& folder_path, uid_t owner)
{
    return "der Verweis " + folder_path + "/" + name + " gehört dem Benutzer " + user_name(owner) + " und zeigt auf " +
           link_target(fd, name, folder_path) +
           "; durch den Verweis eines anderen Benutzers wird nicht geschrieben, geschrieben werden kann dort erst, "
           "wenn er entfernt oder umbenannt ist";
}

// Why the folder name in parent was not opened (errno from the open), which this program `made` just before.
std::string not_opened(int parent, const std::string& name, const std::string& parent_path, bool made, int error)
{
    const std::string path = parent_path + "/" + name;
    const std::string there = what_stands_at(parent, name, parent_path);
    if (made)
        return "den Ordner " + path + " hatte dieses Programm eben angelegt; gleich danach stand an seinem Namen " +
               (there.empty() ? std::string("nichts mehr") : there) + ", darum wird dort nichts geschrieben";
    // Something put at the name since it was found missing is named, not said missing.
    if (error == ENOENT)
        return there.empty() ? "der Ordner " + path + " fehlt"
                             : "der Ordner " + path + " fehlte eben noch; jetzt steht an seinem Namen " + there;
    if (!there.empty() && (error == ELOOP || error == ENOTDIR))
        return "an der Stelle des Ordners " + path + " steht " + there;
    return "der Ordner " + path + " kann nicht geöffnet werden: " + system_error_reason(error);
}

// Links met on the way to a folder, past this many the way is refused as a loop.
const int kMaxHops = 40;

// What a walk to a folder found.
struct Walk {
    std::string refusal;
    // A folder on the way is missing; last: it is the one the way's last name names (no link further on).
    bool missing = false, missing_last = false;
    // The folder reached, named from the root by the way walked ("" for the root).
    std::string reached;
    int hops = 0;
};


// Opens the folder `to` names (a link's text or a path as the environment gives it), relative to the folder
// held open as from (its name from_path), one name at a time: every link met on the way is followed only
// where it is this user's and lies in a folder nobody else may write, as a link at a file's name; another is
// refused, naming that link, its owner and where it points. A ".." goes where the system takes it, to the
// folder above the one reached (through a link, the link's target's), and is named so. The descriptor, or
// -1 with walk->refusal naming the hop refused (a missing one as the missing one).
int open_by_hops(int from, const std::string& from_path, const std::string& to, Walk* walk)
{
    const bool absolute = !to.empty() && to[0] == '/';
    // Passed through, not read: a folder on the way may let this user through without letting her list it.
    int at = absolute ? ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC) : ::fcntl(from, F_DUPFD_CLOEXEC, 0);
    std::string path = absolute ? std::string() : from_path;
    while (!path.empty() && path.back() == '/') path.pop_back();
    if (at < 0) {
        walk->refusal = "der Ordner " + (absolute ? std::string("/") : from_path) + " kann nicht geöffnet werden: " +
                        system_error_reason(errno);
        return -1;
    }
    size_t begin = 0;
    while (begin <= to.size()) {
        size_t end = to.find('/', begin);
        if (end == std::string::npos) end = to.size();
        const std::string name = to.substr(begin, end - begin);
        begin = end + 1;
        if (name.empty() || name == ".") continue;
        const bool last = to.find_first_not_of('/', begin) == std::string::npos;
        const std::string folder_path = path.empty() ? "/" : path;
        const std::string here = path + "/" + name;
        struct stat st;
        if (name != ".." && ::fstatat(at, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
            struct stat folder;
            // The system's own links (root's, in a folder only root may write, as /var/run) lead where root, who
            // may change anything, put them: nobody else could have.
            const bool systems = st.st_uid == 0 && ::fstat(at, &folder) == 0 && folder.st_uid == 0 &&
                                 (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
            const std::string target = link_target(at, name, folder_path);
            std::string why = systems ? std::string()
                              : st.st_uid != ::geteuid() ? another_users_link(at, name, folder_path, st.st_uid)
                                                         : own_link_in_open_folder(at, name, folder_path);
            if (why.empty() && ++walk->hops > kMaxHops)
                why = "der Verweis " + here + " zeigt auf " + target + ": " + system_error_reason(ELOOP);
            std::string text(PATH_MAX, '\0');
            const ssize_t n = why.empty() ? ::readlinkat(at, name.c_str(), text.data(), text.size()) : 0;
            if (why.empty() && (n <= 0 || size_t(n) >= text.size()))
                why = "der Verweis " + here + " kann nicht gelesen werden: " + system_error_reason(n < 0 ? errno : ENAMETOOLONG);
            if (!why.empty()) {
                ::close(at);
                walk->refusal = why;
                return -1;
            }
            text.resize(size_t(n));
            // The link's own way, judged hop by hop from the folder it lies in.
            const int next = open_by_hops(at, path, text, walk);
            ::close(at);
            if (next < 0) {
                // Missing where the link points: said of the link; a hop further on has named itself.
                if (walk->missing_last && !climbs(text))
                    walk->refusal = "der Verweis " + here + " zeigt auf " + target + ", das fehlt";
                // The link itself is there: a link naming it is not told it points at something missing.
                walk->missing_last = false;
                return -1;
            }
            at = next;
            path = walk->reached;
            continue;
        }
        const int next = ::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            walk->missing = error == ENOENT;
            walk->missing_last = walk->missing && last;
            walk->refusal = not_opened(at, name, folder_path, false, error);
            ::close(at);
            return -1;
        }
        ::close(at);
        at = next;
        path = name == ".." ? reached_name(next, save_detail::folder_of(folder_path)) : here;
        if (path == "/") path.clear();
    }
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    walk->reached = path;
    const int opened = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int error = errno;
    ::close(at);
    if (opened < 0) walk->refusal = "der Ordner " + (path.empty() ? std::string("/") : path) + " kann nicht geöffnet werden: " +
                                    system_error_reason(error);
    return opened;
}



} // namespace

bool volume_gives_folders_another_owner(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_uid != ::geteuid() && save_detail::volume_fixes_modes_of(fd);
}

void set_folder_made_hook(void (*hook)(int parent, const char* name)) { g_folder_made_hook = hook; }

void set_entry_found_hook(void (*hook)(int dir, const char* name)) { g_entry_found_hook = hook; }

void set_folder_opened_hook(void (*hook)(int parent, const char* name)) { g_folder_opened_hook = hook; }

void run_folder_opened_hook(int parent, const char* name)
{
    if (g_folder_opened_hook) g_folder_opened_hook(parent, name);
}

void run_folder_made_hook(int parent, const char* name)
{
    if (g_folder_made_hook) g_folder_made_hook(parent, name);
}

std::string random_letters()
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::random_device device;
    std::string s(6, 'X');
    for (char& c : s) c = kAlphabet[device() % (sizeof kAlphabet - 1)];
    return s;
}

const char kOwnMark[] = ".tavo52-eigen";

namespace {
void (*g_mark_step_hook)(int, const char*) = nullptr;

void mark_step(int fd, const char* step)
{
    if (g_mark_step_hook) g_mark_step_hook(fd, step);
}

// Gives the whole mark at temp in the folder fd its name, replacing nothing. 0, or the error.
int name_mark(int fd, const std::string& temp)
{
    if (::renameat2(fd, temp.c_str(), fd, kOwnMark, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return errno;
    // A volume without that rename (a FUSE FAT volume): a link, or, without links, a rename where the name is free.
    if (::linkat(fd, temp.c_str(), fd, kOwnMark, 0) == 0) return ::unlinkat(fd, temp.c_str(), 0), 0;
    if (errno == EEXIST) return EEXIST;
    if (::faccessat(fd, kOwnMark, F_OK, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
    return ::renameat(fd, temp.c_str(), fd, kOwnMark) == 0 ? 0 : errno;
}

// A FUSE FAT volume writes a renamed file's entry anew with the time of its last write, dropping the stamp
// given before: the named mark's stamp is read back from the volume itself and given again where it was lost.
// 0, or the error.
int keep_mark_stamp(int fd, time_t when)
{
    const struct timespec stamp[2] = {{when, 0}, {when, 0}};
    const int kTries = 3;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        struct statx st;
        if (::statx(fd, kOwnMark, AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC, STATX_MTIME, &st) != 0) return errno;
        if (st.stx_mtime.tv_sec == when && st.stx_mtime.tv_nsec == 0) return 0;
        if (::utimensat(fd, kOwnMark, stamp, AT_SYMLINK_NOFOLLOW) != 0) return errno;
    }
    return EIO;
}
}  // namespace

void set_mark_step_hook(void (*hook)(int fd, const char* step)) { g_mark_step_hook = hook; }

bool mark_own_folder(int fd)
{
    struct timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const time_t when = now.tv_sec - now.tv_sec % kMarkClockStep;
    const std::string text = own_mark_text(when);
    const struct timespec stamp[2] = {{when, 0}, {when, 0}};
    // Made without a name where the volume can, written, synced and stamped, then linked to its name (which
    // replaces nothing): a run killed meanwhile leaves nothing of it.
    const int unnamed = save_detail::volume_open_unnamed(("/proc/self/fd/" + std::to_string(fd)).c_str());
    struct stat folder;
    // A folder removed or replaced since it was opened bears no name to mark: said as a missing name, whatever
    // the volume answers for a file made in it (ext4 says EPERM).
    if (unnamed < 0 && ::fstat(fd, &folder) == 0 && folder.st_nlink == 0) return errno = ENOENT, false;
    if (unnamed >= 0) {
        mark_step(fd, "made");
        bool written = ::write(unnamed, text.data(), text.size()) == ssize_t(text.size());
        written = ::fsync(unnamed) == 0 && written;
        mark_step(fd, "written");
        written = written && ::futimens(unnamed, stamp) == 0;
        mark_step(fd, "stamped");
        int error = written ? 0 : (errno ? errno : EIO);
        if (!error && save_detail::volume_name_unnamed(unnamed, ("/proc/self/fd/" + std::to_string(fd) + "/" + kOwnMark).c_str()) != 0)
            error = errno;
        ::close(unnamed);
        if (error) return errno = error, false;
        error = keep_mark_stamp(fd, when);
        if (error == 0) return true;
        // Without its stamp it is no mark: nothing of it is left.
        ::unlinkat(fd, kOwnMark, 0);
        errno = error;
        return false;
    }
    if (!save_detail::no_unnamed_files(errno)) return false;
    // Elsewhere (FAT, exFAT) written whole and stamped under a name of its own, then given its name: a run killed
    // meanwhile leaves no half-made mark at it, only a temporary of the program's form.
    std::string temp;
    int mark = -1;
    for (int attempt = 0; attempt < 100 && mark < 0; ++attempt) {
        temp = std::string(kOwnMark) + ".save-" + std::to_string(::getpid()) + "-" + random_letters();
        mark = ::openat(fd, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (mark < 0 && errno != EEXIST) return false;
    }
    if (mark < 0) return false;
    mark_step(fd, "made");
    bool written = ::write(mark, text.data(), text.size()) == ssize_t(text.size());
    written = ::fsync(mark) == 0 && written;
    written = ::close(mark) == 0 && written;
    mark_step(fd, "written");
    // Stamped once closed: a FUSE volume may stamp the time of the last write when the file is closed.
    written = written && ::utimensat(fd, temp.c_str(), stamp, AT_SYMLINK_NOFOLLOW) == 0;
    mark_step(fd, "stamped");
    const int error = written ? name_mark(fd, temp) : (errno ? errno : EIO);
    if (error == 0) {
        const int lost = keep_mark_stamp(fd, when);
        if (lost == 0) return true;
        // Without its stamp it is no mark: nothing of it is left.
        ::unlinkat(fd, kOwnMark, 0);
        errno = lost;
        return false;
    }
    // Half made, it would be no mark: nothing of it is left.
    ::unlinkat(fd, temp.c_str(), 0);
    errno = error;
    return false;
}

bool is_own_mark_temporary_at(int dir, const std::string& name)
{
    if (!is_own_mark_temporary(name)) return false;
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const std::string longest = own_mark_text(0) + std::string(24, '0');
    std::string read(longest.size() + 1, '\0');
    const ssize_t got = ::read(fd, read.data(), read.size());
    ::close(fd);
    if (got < 0 || size_t(got) > longest.size()) return false;
    read.resize(size_t(got));
    // A beginning of "<words>, <stamp>\n": the words' beginning, then digits and at most the closing newline.
    const std::string head = own_mark_text(0).substr(0, own_mark_text(0).size() - 2);
    if (read.size() <= head.size()) return head.compare(0, read.size(), read) == 0;
    if (read.compare(0, head.size(), head) != 0) return false;
    const size_t digits = read.find_first_not_of("0123456789", head.size());
    return digits == std::string::npos || (digits + 1 == read.size() && read[digits] == '\n');
}

bool marked_own_folder(int fd)
{
    // Others may write in it only where the volume fixes its modes as mounted: there the mode tells nothing.
    struct stat folder, st;
    if (::fstat(fd, &folder) != 0 ||
        ((folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 && !save_detail::volume_fixes_modes_of(fd)))
        return false;
    const int mark = ::openat(fd, kOwnMark, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (mark < 0) return false;
    const size_t kLongest = own_mark_text(0).size() + 24;
    std::string read(kLongest, '\0');
    const ssize_t got = ::fstat(mark, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
                            ? ::read(mark, read.data(), read.size()) : -1;
    ::close(mark);
    if (got <= 0 || size_t(got) >= read.size()) return false;
    read.resize(size_t(got));
    if (st.st_mtim.tv_nsec == 0 && read == own_mark_text(st.st_mtim.tv_sec)) return true;
    // A FUSE FAT volume drops the stamp at the rename that names the mark: a run killed before it gave the stamp
    // again left the whole mark without it. There (where anyone who may write may write anything) its text
    // names the stamp it lacks, which is given again.
    if (!save_detail::volume_fixes_modes_of(fd)) return false;
    const std::string head = own_mark_text(0).substr(0, own_mark_text(0).size() - 2);
    if (read.compare(0, head.size(), head) != 0) return false;
    char* end = nullptr;
    errno = 0;
    const long long when = std::strtoll(read.c_str() + head.size(), &end, 10);
    if (errno != 0 || end == read.c_str() + head.size() || when <= 0 || when % kMarkClockStep != 0 ||
        read != own_mark_text(time_t(when)))
        return false;
    return keep_mark_stamp(fd, time_t(when)) == 0;
}

namespace {
const char kOwnFileMark[] = "user.tavo52.eigen";

// The text of the mark of the file st describes: its device and inode, so that a copy holds another's.
std::string own_file_mark_text(const struct stat& st)
{
    return "tavo52: von diesem Programm angelegt, Datei " + std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino) + "\n";
}
}  // namespace

bool mark_own_file(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    const std::string text = own_file_mark_text(st);
    return ::fsetxattr(fd, kOwnFileMark, text.data(), text.size(), XATTR_CREATE) == 0;
}

bool marked_own_file(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return false;
    const std::string text = own_file_mark_text(st);
    std::string read(text.size() + 1, '\0');
    return ::fgetxattr(fd, kOwnFileMark, read.data(), read.size()) == ssize_t(text.size()) &&
           read.compare(0, text.size(), text) == 0;
}

bool nobody_else_writes_in(int fd)
{
    struct stat st;
    return ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() &&
           save_detail::only_this_user_put(st, "/proc/self/fd/" + std::to_string(fd));
}

std::vector<std::string> names_in_folder(int fd)
{
    std::vector<std::string> names;
    const int listing = own_listing(fd);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0) ::close(listing);
        return names;
    }
    while (const dirent* e = ::readdir(dir))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

std::string what_stands_at(int fd, const std::string& name, const std::string& folder_path)
{
    struct stat st;
    if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return std::string();
    std::string what = std::string(thing_name(st.st_mode)) + " des Benutzers " + user_name(st.st_uid);
    if (S_ISLNK(st.st_mode)) what += ", der auf " + link_target(fd, name, folder_path) + " zeigt";
    return what;
}

std::string not_as_made(int fd, int parent, mode_t mode, bool empty, const struct timespec* since)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return "sich nicht ansehen lässt: " + system_error_reason(errno);
    if (st.st_uid != ::geteuid()) return "einem anderen Benutzer gehört";
    // A umask and a default ACL only take permissions away: a right that mode did not give was not made
    // here, except on a volume that gives its folders the mode it is mounted with.
    const mode_t asked = mode & 0777, actual = st.st_mode & 0777;
    if ((actual & ~asked) != 0 && !volume_gives_folder_modes(fd, parent, actual))
        return "die Rechte " + octal(actual) + " hat, nicht " + octal(asked) + ", mit denen es ihn angelegt hatte";
    if (empty && (st.st_nlink > 2 || !names_in_folder(fd).empty())) return "nicht leer ist";
    struct statx born;
    if (since && ::statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &born) == 0 && (born.stx_mask & STATX_BTIME) &&
        born_before(born.stx_btime, *since))
        return "schon bestand, bevor es ihn angelegt hatte";
    return std::string();
}

struct timespec moment_before_making()
{
    // File systems stamp with the coarse clock, which may lag the fine one.
    struct timespec now{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    return now;
}

void remove_folder_renamed_before_opened(int parent, const std::string& name, mode_t mode, const struct timespec& since)
{
    for (const std::string& n : names_in_folder(parent)) {
        if (n == name) continue;
        // Another running program's folder made at the same moment ("….save-<pid>-…") is its own.
        const size_t save = n.rfind(".save-");
        if (save != std::string::npos) {
            const long pid = std::strtol(n.c_str() + save + 6, nullptr, 10);
            if (pid > 0 && pid != long(::getpid()) && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)) continue;
        }
        struct statx born;
        if (::statx(parent, n.c_str(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &born) != 0 ||
            !(born.stx_mask & STATX_BTIME) || !S_ISDIR(born.stx_mode) || born.stx_uid != ::geteuid())
            continue;
        if (born_before(born.stx_btime, since)) continue;
        const int fd = ::openat(parent, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st;
        const bool made = ::fstat(fd, &st) == 0 && st.st_ino == born.stx_ino && not_as_made(fd, parent, mode).empty();
        ::close(fd);
        if (made && remove_made_folder(parent, n, st)) return;
    }
}

std::string own_entry_name_at(int dir, const std::string& name, const struct stat& made, const std::string& keep)
{
    struct stat there;
    if (::fstatat(dir, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && same_file(there, made)) return name;
    // Renamed within the folder by someone who may write there: found by what it is, not by a name.
    for (const std::string& n : names_in_folder(dir))
        if (n != keep && ::fstatat(dir, n.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && same_file(there, made)) return n;
    return std::string();
}

bool remove_own_entry_at(int dir, const std::string& name, const struct stat& made, const std::string& keep)
{
    const std::string now = own_entry_name_at(dir, name, made, keep);
    if (now.empty()) return false;
    if (S_ISDIR(made.st_mode)) {
        // Renamed again between the look and the removal: looked for anew, a few times. One still at its name
        // holds something and stays.
        const int kLooks = 10;
        std::string at = now;
        for (int look = 0; look < kLooks && !at.empty(); ++look) {
            if (remove_made_folder(dir, at, made)) return true;
            struct stat there;
            if (::fstatat(dir, at.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && same_file(there, made)) return false;
            at = own_entry_name_at(dir, at, made, keep);
        }
        return false;
    }
    bool removed = false;
    if (!private_folder(dir) && remove_made_file_through_own_folder(dir, now, made, keep, &removed)) return removed;
    // In a folder nobody else may write in (or where no folder can be made there), looked at again and removed.
    if (g_entry_found_hook) g_entry_found_hook(dir, now.c_str());
    struct stat there;
    return ::fstatat(dir, now.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && same_file(there, made) &&
           ::unlinkat(dir, now.c_str(), 0) == 0;
}

FolderAt::~FolderAt()
{
    if (fd_ >= 0) ::close(fd_);
    if (parent_ >= 0) ::close(parent_);
}

FolderAt::FolderAt(FolderAt&& o) noexcept { *this = std::move(o); }

FolderAt& FolderAt::operator=(FolderAt&& o) noexcept
{
    if (this == &o) return *this;
    if (fd_ >= 0) ::close(fd_);
    if (parent_ >= 0) ::close(parent_);
    fd_ = o.fd_;
    parent_ = o.parent_;
    o.fd_ = o.parent_ = -1;
    name_ = std::move(o.name_);
    path_ = std::move(o.path_);
    refusal_ = std::move(o.refusal_);
    made_ = o.made_;
    missing_ = o.missing_;
    written_ = std::move(o.written_);
    return *this;
}

FolderAt FolderAt::named(const std::string& path)
{
    FolderAt f;
    f.path_ = absolute_path(path);
    while (f.path_.size() > 1 && f.path_.back() == '/') f.path_.pop_back();
    // Every link on the way judged where it lies, as a link at a file's name: one another user could have put
    // there (TEMP moved into a sticky folder) is not followed.
    const int here = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (here >= 0 || (!path.empty() && path[0] == '/')) {
        Walk walk;
        f.fd_ = open_by_hops(here, absolute_path("."), path, &walk);
        if (here >= 0) ::close(here);
        f.missing_ = f.fd_ < 0 && walk.missing;
        f.refusal_ = walk.refusal;
        // A ".." past a link leads where the system takes it, which the text does not say: named as reached.
        if (climbs(path))
            f.path_ = f.fd_ >= 0 ? (walk.reached.empty() ? "/" : walk.reached)
                      : path[0] == '/' ? path : absolute_path(".") + "/" + path;
        return f;
    }
    f.fd_ = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (f.fd_ >= 0) return f;
    const int error = errno;
    f.missing_ = error == ENOENT;
    struct stat st;
    if (error == ENOENT) f.refusal_ = "der Ordner " + f.path_ + " fehlt";
    else if (error == ENOTDIR && ::stat(path.c_str(), &st) == 0)
        f.refusal_ = "an der Stelle des Ordners " + f.path_ + " steht " + thing_name(st.st_mode) + " des Benutzers " +
                     user_name(st.st_uid);
    else f.refusal_ = "der Ordner " + f.path_ + " kann nicht geöffnet werden: " + system_error_reason(error);
    return f;
}

FolderAt FolderAt::at(const FolderAt& parent, const std::string& name, bool make, mode_t mode)
{
    bool made = false;
    const struct timespec since = moment_before_making();
    if (make && parent.held()) {
        const std::string anothers = folders_made_are_anothers(parent.fd_);
        if (!anothers.empty() && ::faccessat(parent.fd_, name.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0) {
            FolderAt f;
            f.path_ = parent.path_ + "/" + name;
            f.refusal_ = "der Ordner " + f.path_ + " kann nicht angelegt werden: " + anothers;
            f.missing_ = true;
            return f;
        }
        if (::mkdirat(parent.fd_, name.c_str(), mode) == 0) {
            made = true;
            if (g_folder_made_hook) g_folder_made_hook(parent.fd_, name.c_str());
        } else {
            const int error = errno;
            // What stands at the name is not the folder to be made, whatever and whoever's it is: never taken,
            // only looked at for the refusal (a link of the user's that leads nowhere says so).
            FolderAt f = error == EEXIST ? opened_at(parent, name, false) : FolderAt();
            const std::string there = error == EEXIST ? what_stands_at(parent.fd_, name, parent.path_) : std::string();
            if (f.held() || f.refusal_.empty()) {
                f = FolderAt();
                f.refusal_ = "der Ordner " + parent.path_ + "/" + name + " kann nicht angelegt werden: " +
                             (there.empty() ? system_error_reason(error) : "an seinem Namen steht schon " + there);
            }
            f.path_ = parent.path_ + "/" + name;
            f.missing_ = false;
            if (there.empty()) f.missing_ = ::faccessat(parent.fd_, name.c_str(), F_OK, AT_SYMLINK_NOFOLLOW) != 0;
            return f;
        }
    }
    FolderAt f = opened_at(parent, name, made, mode, &since);
    if (made && !f.held()) remove_folder_renamed_before_opened(parent.fd_, name, mode, since);
    return f;
}

FolderAt FolderAt::opened_at(const FolderAt& parent, const std::string& name, bool made, mode_t mode,
                             const struct timespec* since)
{
    FolderAt f;
    f.name_ = name;
    f.path_ = parent.path_ + "/" + name;
    f.made_ = made;
    if (!parent.held()) {
        f.refusal_ = parent.refusal_;
        return f;
    }
    f.parent_ = ::fcntl(parent.fd_, F_DUPFD_CLOEXEC, 0);
    f.fd_ = ::openat(parent.fd_, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = errno;
    struct stat st;
    if (f.fd_ >= 0) {
        // The folder made here is found as made; another one at its name now was put there by someone else
        // (a folder of this user's own, too: anyone who may write in parent can rename one to the name).
        if (!f.made_) return f;
        const std::string other = not_as_made(f.fd_, parent.fd_, mode, true, since);
        if (other.empty()) return f;
        ::close(f.fd_);
        f.fd_ = -1;
        f.refusal_ = "den Ordner " + f.path_ + " hatte dieses Programm eben angelegt; gleich danach stand an seinem Namen " +
                     what_stands_at(parent.fd_, name, parent.path_) + ", der " + other +
                     ", darum wird dort nichts geschrieben";
        return f;
    }
    if (!f.made_ && (error == ELOOP || error == ENOTDIR) &&
        ::fstatat(parent.fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
        if (st.st_uid != ::geteuid()) {
            f.refusal_ = another_users_link(parent.fd_, name, parent.path_, st.st_uid);
            return f;
        }
        // Her own link, where another may have put or renamed it there, is not followed.
        f.refusal_ = own_link_in_open_folder(parent.fd_, name, parent.path_);
        if (!f.refusal_.empty()) return f;
        // The user's own link is followed: by what it says, whatever stands at its name afterwards.
        std::string to(PATH_MAX, '\0');
        const ssize_t n = ::readlinkat(parent.fd_, name.c_str(), to.data(), to.size());
        if (n > 0 && size_t(n) < to.size()) {
            to.resize(size_t(n));
            // Her path as given, but every further link on it judged where it lies: one another user could have
            // put there leads nowhere.
            Walk walk;
            walk.hops = 1;
            f.fd_ = open_by_hops(parent.fd_, parent.path_, to, &walk);
            if (f.fd_ >= 0) return f;
            f.missing_ = walk.missing;
            // Missing is said of the link only where its target is the folder missing; else the hop that is.
            f.refusal_ = "der Verweis " + f.path_ + " zeigt auf " + link_target(parent.fd_, name, parent.path_) +
                         (walk.missing_last && !climbs(to) ? std::string(", das fehlt") : "; " + walk.refusal);
            return f;
        }
    }
    f.missing_ = error == ENOENT && !f.made_;
    // Made and gone before it was opened: what stands at its name now, and what makes that another folder.
    f.refusal_ = f.made_ && since ? replaced_refusal(parent.fd_, name, parent.path_, *since, mode)
                                  : not_opened(parent.fd_, name, parent.path_, f.made_, error);
    return f;
}

FolderAt FolderAt::private_at(const FolderAt& parent, const std::string& stem)
{
    FolderAt f;
    if (!parent.held()) {
        f.refusal_ = parent.refusal_;
        return f;
    }
    const std::string anothers = folders_made_are_anothers(parent.fd_);
    if (!anothers.empty()) {
        f.refusal_ = "im Ordner " + parent.path_ + " kann kein Ordner dieses Benutzers angelegt werden: " + anothers;
        return f;
    }
    // Killed between its making and its mark, it is an empty folder of hers where others may have renamed one of
    // hers: the next run cannot clear it, and names it from the note kept meanwhile.
    const bool unsure = others_may_rename_in(parent.fd_);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = stem + random_letters();
        const std::string note = unsure ? note_private_folder_at(parent.fd_, name) : std::string();
        const struct timespec since = moment_before_making();
        if (::mkdirat(parent.fd_, name.c_str(), 0700) != 0) {
            drop_leftover_note(note);
            if (errno == EEXIST) continue;
            f.refusal_ = "im Ordner " + parent.path_ + " kann kein Ordner angelegt werden: " + system_error_reason(errno);
            return f;
        }
        if (g_folder_made_hook) g_folder_made_hook(parent.fd_, name.c_str());
        FolderAt made = opened_at(parent, name, true, 0700, &since);
        if (made.held() && g_folder_opened_hook) g_folder_opened_hook(parent.fd_, name.c_str());
        if (!made.held()) remove_folder_renamed_before_opened(parent.fd_, name, 0700, since);
        else if (!mark_own_folder(made.fd_)) {
            const int error = errno;
            made.remove_folder();
            drop_leftover_note(note);
            f.made_ = true;
            f.path_ = made.path_;
            f.refusal_ = error == ENOENT ? replaced_refusal(parent.fd_, name, parent.path_, since)
                                         : "im Ordner " + made.path_ + " kann nichts angelegt werden: " + system_error_reason(error);
            return f;
        }
        drop_leftover_note(note);
        return made;
    }
    f.refusal_ = "im Ordner " + parent.path_ + " kann kein Ordner angelegt werden: " + system_error_reason(EEXIST);
    return f;
}

std::string FolderAt::through() const
{
    return "/proc/" + std::to_string(::getpid()) + "/fd/" + std::to_string(fd_);
}

std::string FolderAt::moved_from_name() const
{
    if (fd_ < 0 || parent_ < 0) return std::string();
    struct stat mine, there;
    if (::fstat(fd_, &mine) != 0) return std::string();
    if (::fstatat(parent_, name_.c_str(), &there, AT_SYMLINK_NOFOLLOW) != 0) return "nichts mehr";
    if (same_file(mine, there)) return std::string();
    return what_stands_at(parent_, name_, path_.substr(0, path_.rfind('/')));
}

// Notes the folder `name` of the kind about to be made (or to go) in the folder held open as parent, where
// someone else may rename a folder of hers to that name there; empty where none is needed or none can be kept.
std::string note_made_folder_at(LeftoverKind kind, int parent, const std::string& name)
{
    if (!others_may_rename_in(parent)) return std::string();
    const std::string folder = reached_name(parent, std::string());
    return folder.empty() ? std::string() : note_possible_leftover(kind, (folder == "/" ? "" : folder) + "/" + name);
}

std::string note_private_folder_at(int parent, const std::string& name)
{
    return note_made_folder_at(LeftoverKind::private_folder, parent, name);
}

void FolderAt::note_written(const std::string& name, const struct stat& st) const
{
    written_.push_back({name, {st.st_dev, st.st_ino}});
}

void FolderAt::remove_files() const
{
    if (fd_ < 0) return;
    for (const auto& w : written_) {
        struct stat made{};
        made.st_dev = w.second.first;
        made.st_ino = w.second.second;
        made.st_mode = S_IFREG;
        remove_own_entry_at(fd_, w.first, made);
    }
    written_.clear();
}

void FolderAt::remove_folder() const
{
    struct stat mine;
    if (fd_ < 0 || parent_ < 0 || ::fstat(fd_, &mine) != 0) return;
    // A private folder's mark goes before the folder: killed between, it is left as if killed before its mark.
    const std::string note = made_ && (mine.st_mode & 0777) == 0700 ? note_private_folder_at(parent_, name_) : std::string();
    remove_own_entry_at(parent_, name_, mine);
    drop_leftover_note(note);
}

namespace {

// Why the file st describes (at name in folder) is not replaced; empty where it may be.
std::string replace_refusal(const FolderAt& folder, const std::string& name, const struct stat& st)
{
    if (!S_ISREG(st.st_mode))
        return "an ihrem Namen steht " + what_stands_at(folder.fd(), name, folder.path());
    if (::faccessat(folder.fd(), name.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EROFS))
        return errno == EROFS ? save_failure_reason(EROFS)
                              : st.st_uid == ::geteuid() ? std::string("schreibgeschützt")
                                                         : "schreibgeschützt; sie gehört einem anderen Benutzer (" +
                                                               user_name(st.st_uid) + ")";
    return std::string();
}

// Writes the new file `name` in work through write(); false with errno set.
bool write_new_file(const FolderAt& work, const std::string& name, const std::function<bool(FILE*)>& write,
                    mode_t keep_mode, struct stat* written)
{
    const int fd = ::openat(work.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    // Known from its making on: only this file is removed where the save fails.
    if (::fstat(fd, written) == 0) work.note_written(name, *written);
    if (keep_mode) (void)::fchmod(fd, keep_mode);
    FILE* f = ::fdopen(fd, "w");
    if (!f) {
        ::close(fd);
        return false;
    }
    errno = 0;
    bool ok = write(f);
    ok = std::fflush(f) == 0 && ok && !std::ferror(f);
    ok = ::fsync(::fileno(f)) == 0 && ok;
    // What the file holds on disk must be all that was written.
    const long length = std::ftell(f);
    ok = ok && ::fstat(::fileno(f), written) == 0 && length >= 0 && written->st_size == off_t(length);
    const int error = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok && errno == 0) errno = error ? error : EIO;
    return ok;
}

// Names in why said through the folder's descriptor ("/proc/<pid>/fd/<n>/…", or where a relative link at
// name led from there) as the user sees them: from the folder's own name.
void named_as_seen(const FolderAt& folder, const std::string& name, std::string* why)
{
    const std::string through = folder.through();
    std::string to(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(folder.fd(), name.c_str(), to.data(), to.size());
    if (n > 0 && size_t(n) < to.size() && to[0] != '/') {
        to.resize(size_t(n));
        const std::string system = absolute_path(through + "/" + to), seen = absolute_path(folder.path() + "/" + to);
        for (size_t at; (at = why->find(system)) != std::string::npos;) why->replace(at, system.size(), seen);
    }
    for (size_t at; (at = why->find(through)) != std::string::npos;) why->replace(at, through.size(), folder.path());
}

} // namespace

bool save_file_at(const FolderAt& folder, const std::string& name, const std::function<bool(FILE*)>& write,
                  std::string* why)
{
    std::string reason;
    if (!why) why = &reason;
    if (!folder.held()) return *why = folder.refusal(), false;
    struct stat st;
    mode_t keep_mode = 0;
    if (::fstatat(folder.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode) && st.st_uid != ::geteuid())
            return *why = another_users_link(folder.fd(), name, folder.path(), st.st_uid), false;
        if (S_ISLNK(st.st_mode)) {
            *why = own_link_in_open_folder(folder.fd(), name, folder.path());
            if (!why->empty()) return false;
            // The user's own link: the file it leads to is saved, reached through this folder's descriptor.
            const std::string through = folder.through();
            if (save_file_atomically(through + "/" + name, write)) return true;
            *why = last_save_failure_reason();
            named_as_seen(folder, name, why);
            return false;
        }
        *why = replace_refusal(folder, name, st);
        if (!why->empty()) return false;
        keep_mode = st.st_mode & 07777;
    }
    // What saves of name killed before they ended left: their private folders, with their files.
    remove_save_leftovers_at(folder.fd(), [&name](const std::string& stem) { return stem == name; }, true);
    const FolderAt work = FolderAt::private_at(folder, name + ".save-" + std::to_string(::getpid()) + "-");
    if (!work.held()) return *why = work.refusal(), false;
    struct stat written{};
    if (write_new_file(work, name, write, keep_mode, &written) &&
        ::renameat(work.fd(), name.c_str(), folder.fd(), name.c_str()) == 0) {
        ::fsync(folder.fd());
        work.remove_folder();
        struct stat there;
        if (::fstatat(folder.fd(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && same_file(there, written)) {
            folder.note_written(name, written);
            return true;
        }
        const std::string now = what_stands_at(folder.fd(), name, folder.path());
        *why = "nach dem Speichern stand an ihrem Namen " + (now.empty() ? std::string("nichts mehr") : now);
        return false;
    }
    const int error = errno;
    *why = error == ENOSPC ? no_space_reason(folder.path()) : save_failure_reason(error);
    work.remove_files();
    work.remove_folder();
    return false;
}
