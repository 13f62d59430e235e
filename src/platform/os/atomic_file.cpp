#include "platform/os/atomic_file.h"
#include "platform/os/error_reason.h"
#include "platform/os/paths.h"
#include "platform/os/regular_file.h"

#include <cctype>
#include <cerrno>
#include <map>
#include <mutex>
#include <vector>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <grp.h>
#include <sys/sysmacros.h>
#include <fcntl.h>
#include <signal.h>
#include <linux/fs.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <ctime>
#include <time.h>
#include <unistd.h>

namespace {

// A volume that refuses hard links (as an exFAT stick does) and permission changes (as a FAT stick
// does too); for tests.
bool g_volume_refuses_links = false;
bool g_volume_refuses_links_and_modes = false;
// A volume that refuses hard links and takes a permission change without keeping it (exfat-fuse).
bool g_volume_ignores_modes = false;

int volume_link(const char* from, const char* to)
{
    if (!g_volume_refuses_links && !g_volume_refuses_links_and_modes && !g_volume_ignores_modes) return ::link(from, to);
    errno = EPERM;
    return -1;
}

int volume_fchmod(int fd, mode_t mode)
{
    if (g_volume_ignores_modes) return 0;
    if (!g_volume_refuses_links_and_modes) return ::fchmod(fd, mode);
    errno = ENOSYS;
    return -1;
}

// A rename that must not replace a file; a volume without it says EINVAL.
int volume_rename_noreplace(const char* from, const char* to)
{
    if (!g_volume_refuses_links && !g_volume_refuses_links_and_modes && !g_volume_ignores_modes)
        return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
    errno = EINVAL;
    return -1;
}

// What a volume answers to a link or a mode change it does not do (EOPNOTSUPP is ENOTSUP here).
bool volume_refused(int error) { return error == EPERM || error == ENOTSUP || error == ENOSYS; }

// Links may point at links; past this many the path is taken as it stands.
const int kMaxLinkDepth = 40;

std::string folder_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where a chain of links ends for a save: at the file it replaces (which need not exist yet), or at the
// first link of another user, which a save never writes through: another user could point it at any
// file of this user's.
struct LinkChain {
    std::string end;
    bool foreign = false;    // end is a link of another user
    uid_t owner = 0;         // of that link
    std::string points_to;   // where that link points, as the system would follow it
};

LinkChain follow_links(const std::string& path, bool whoever_owns = false)
{
    LinkChain chain;
    chain.end = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat st;
        if (::lstat(chain.end.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(chain.end.c_str(), link.data(), link.size());
        if (n <= 0 || size_t(n) >= link.size()) break;
        link.resize(size_t(n));
        const std::string next = link[0] == '/' ? link : folder_of(chain.end) + "/" + link;
        if (!whoever_owns && st.st_uid != ::geteuid()) {
            chain.foreign = true;
            chain.owner = st.st_uid;
            chain.points_to = next;
            break;
        }
        chain.end = next;
    }
    return chain;
}

// The file a save of path replaces: the end of its chain of links, or another user's link in it.
std::string save_target(const std::string& path) { return follow_links(path).end; }

// Why a save of path does not write through the chain of links at path; empty where it may.
std::string foreign_link_reason(const std::string& path)
{
    const LinkChain chain = follow_links(path);
    if (!chain.foreign) return std::string();
    return "der Verweis " + absolute_path(chain.end) + " gehört dem Benutzer " + user_name(chain.owner) +
           " und zeigt auf " + absolute_path(chain.points_to) +
           "; durch den Verweis eines anderen Benutzers wird nicht geschrieben, gespeichert werden kann erst, wenn er "
           "entfernt oder umbenannt ist";
}

// The mount of the volume that holds the file or folder st describes: its mount point and type, from
// the system's table of mounts (the entry of st's device whose mount point holds absolute, the longest).
struct Mount {
    std::string point;
    std::string type;
    std::string source;
};

// A field of the mount table, which writes a space, tab, newline or backslash as an octal escape.
std::string mount_field(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && std::isdigit(static_cast<unsigned char>(field[i + 1]))) {
            out += char(std::strtol(field.substr(i + 1, 3).c_str(), nullptr, 8));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

Mount mount_of(const struct stat& st, const std::string& absolute, const std::string& table_file = "/proc/self/mountinfo")
{
    Mount found;
    bool found_holds = false;
    FILE* table = std::fopen(table_file.c_str(), "re");
    if (!table) return found;
    const std::string device = std::to_string(major(st.st_dev)) + ":" + std::to_string(minor(st.st_dev));
    char* line = nullptr;
    size_t size = 0;
    while (::getline(&line, &size, table) > 0) {
        // id parent major:minor root mount-point options [optional fields] - type source super-options
        std::vector<std::string> fields;
        char* rest = nullptr;
        for (char* word = ::strtok_r(line, " \n", &rest); word; word = ::strtok_r(nullptr, " \n", &rest))
            fields.push_back(word);
        if (fields.size() < 7 || fields[2] != device) continue;
        size_t dash = 6;
        while (dash < fields.size() && fields[dash] != "-") ++dash;
        if (dash + 1 >= fields.size()) continue;
        const std::string point = mount_field(fields[4]);
        const bool holds = absolute == point || point == "/" ||
                           (absolute.compare(0, point.size(), point) == 0 && absolute.size() > point.size() &&
                            absolute[point.size()] == '/');
        if (found.point.empty() || (holds && (!found_holds || point.size() > found.point.size()))) {
            found = {point, fields[dash + 1], dash + 2 < fields.size() ? mount_field(fields[dash + 2]) : std::string()};
            found_holds = holds;
        }
    }
    std::free(line);
    std::fclose(table);
    return found;
}

// True for a volume whose files' owner and modes come from how it is mounted (FAT, exFAT, NTFS through
// FUSE): a mode change there changes nothing.
bool modes_fixed_by_mount(const Mount& mount)
{
    if (g_volume_refuses_links_and_modes || g_volume_ignores_modes) return true;
    const std::string& type = mount.type;
    if (type == "vfat" || type == "msdos" || type == "exfat" || type == "fuseblk") return true;
    // A FUSE driver of a disk without a subtype (ntfs-3g mounted without its block device option).
    if (type == "fuse" && mount.source.compare(0, 5, "/dev/") == 0) return true;
    return type.compare(0, 5, "fuse.") == 0 &&
           (type.find("fat") != std::string::npos || type.find("ntfs") != std::string::npos);
}

// Why this user may not write at path (a file or a folder, or the folder a file would go in) where the
// volume fixes who may by how it is mounted: the volume and who may write there. Empty where the user
// may write, or where chmod could change that.
std::string volume_mounted_for_others(const std::string& path)
{
    std::string at = path;
    struct stat st;
    if (::stat(at.c_str(), &st) != 0) {
        at = folder_of(path);
        if (::stat(at.c_str(), &st) != 0) return std::string();
    }
    if (::faccessat(AT_FDCWD, at.c_str(), W_OK, AT_EACCESS) == 0 || (errno != EACCES && errno != EPERM))
        return std::string();
    return mount_refusal(st, absolute_path(at));
}

} // namespace

std::string mount_refusal(const struct stat& st, const std::string& absolute, const std::string& table)
{
    const Mount mount = mount_of(st, absolute, table);
    if (!modes_fixed_by_mount(mount)) return std::string();
    std::string who = "nur der Benutzer " + user_name(st.st_uid);
    if (st.st_mode & S_IWGRP) {
        const struct group* g = ::getgrgid(st.st_gid);
        who += " und die Gruppe " + (g && g->gr_name ? std::string(g->gr_name) : std::to_string(st.st_gid));
    }
    return "der Datenträger " + (mount.point.empty() ? absolute : mount.point) +
           " ist so eingehängt, dass " + who +
           " auf ihm schreiben darf; Eigentümer und Rechte seiner Dateien legt das Einhängen fest, chmod ändert sie "
           "nicht. Gespeichert werden kann hier erst, wenn er für diesen Benutzer beschreibbar eingehängt ist";
}

namespace {

bool write_protected(const struct stat& st, const std::string& target)
{
    // The permission bits count even for a user whom the system lets write anyway.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0;
}

// Temporary files of a save are "<name>.save-<pid>-XXXXXX".
std::string temp_prefix(const std::string& target) { return name_of(target) + ".save-"; }

// mkstemp fills its six places from letters and digits; Qt's temporary files (the settings'
// copies and what QSettings writes beside them) from letters only.
bool is_temp_suffix(const std::string& s, size_t from, bool letters_only = false)
{
    if (s.size() < from + 6) return false;
    for (size_t i = from; i < from + 6; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c > 0x7f || !(letters_only ? std::isalpha(c) : std::isalnum(c))) return false;
    }
    return true;
}

// For the part of a temporary name after ".save-": "<pid>-XXXXXX", or, only where settings_copy
// says the file is a settings file, its working copy's lock file "<pid>-XXXXXX.lock" or the working
// file QSettings writes beside it, "<pid>-XXXXXX.YYYYYY"; the pid of a save that no longer runs,
// else 0 (also for a name that is none of these).
long dead_saver_of(const char* rest_of_name, bool settings_copy)
{
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(rest_of_name, &end, 10);
    if (end == rest_of_name || !std::isdigit(static_cast<unsigned char>(*rest_of_name)) || *end != '-' ||
        pid <= 0 || pid > INT_MAX || errno != 0)
        return 0;
    const std::string rest = end + 1;
    const bool temp = rest.size() == 6 && is_temp_suffix(rest, 0);
    const bool lock = rest.size() == 11 && is_temp_suffix(rest, 0) && rest.compare(6, 5, ".lock") == 0;
    const bool work = rest.size() == 13 && is_temp_suffix(rest, 0) && rest[6] == '.' && is_temp_suffix(rest, 7, true);
    if (!temp && !(settings_copy && (lock || work))) return 0;
    if (pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) return 0;
    return pid;
}

// Removes the file at path when it is a regular file: a link or folder of a temporary file's name
// is none of a save's temporary files, at start as on a save.
void remove_if_regular(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

// Removes a killed run's working folder of a settings file: only a folder of this user's, opened without
// following a link, and only the files in it, each through the folder's descriptor.
void remove_own_working_folder(const std::string& folder, const std::string& name)
{
    const int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return;
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()) {
        if (DIR* dir = ::fdopendir(::dup(fd))) {
            std::vector<std::string> names;
            while (const dirent* e = ::readdir(dir))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
            ::closedir(dir);
            for (const std::string& n : names) ::unlinkat(fd, n.c_str(), 0);
        }
        struct stat there;
        if (::fstatat(parent, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_dev == st.st_dev &&
            there.st_ino == st.st_ino)
            ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    }
    if (fd >= 0) ::close(fd);
    ::close(parent);
}

// Removes the temporary files of target whose saving process no longer runs.
void remove_stale_temporaries(const std::string& target)
{
    const std::string folder = folder_of(target);
    const std::string prefix = temp_prefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
        if (dead_saver_of(name + prefix.size(), false) != 0) stale.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& path : stale) remove_if_regular(path);
}

// The permission bits (and owner) of the file being replaced, or the user's default for a new one.
void take_permissions(int fd, const std::string& target)
{
    struct stat st;
    if (::stat(target.c_str(), &st) == 0) {
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // Only the owner's own files can be given away; the group and mode still follow.
        }
        volume_fchmod(fd, st.st_mode & 07777);
        return;
    }
    // mkstemp creates the file 0600; a new file is as readable as any other file the user saves.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    volume_fchmod(fd, 0666 & ~mask);
}

void sync_folder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);   // some file systems cannot sync a folder; the rename itself has happened
    ::close(fd);
}


// Reasons of our own beside the system's error numbers (which are all positive).
const int kWriteProtected = -1;   // the file's permission bits forbid writing
const int kNotRegular = -2;       // a pipe, device or socket stands where the file belongs
const int kIncomplete = -3;       // the file on disk is shorter than what was written
const int kDanglingLink = -4;     // the file is a link whose target cannot be created
const int kForeignLink = -5;      // another user's link stands in the file's chain of links
const int kUnreachableFolder = -6;   // no path reaches the file's folder any more
const int kSwapped = -7;          // after the rename another file than the one written stands at the name
const int kTempTaken = -8;        // another entry stands at the name the file was written under

thread_local int t_last_error = 0;
thread_local std::string t_swapped_by;   // what stood at the name instead, for kSwapped
thread_local std::string t_last_reason;

// The reason for a failed save, always in German: the system's own text is English.
std::string reason_of(int error)
{
    switch (error) {
    case 0: return std::string();
    case kWriteProtected: return "schreibgeschützt";
    case kNotRegular: return "keine reguläre Datei";
    case kIncomplete: return "die Datei wurde nicht vollständig geschrieben";
    case kDanglingLink: return "sie ist ein Verweis, dessen Ziel fehlt";
    case kForeignLink: return "sie ist ein Verweis eines anderen Benutzers";
    case kUnreachableFolder: return "ihr Ordner ist nicht mehr der, aus dem die Position geöffnet wurde";
    case kTempTaken: return "an dem Namen, unter dem sie geschrieben wurde, steht nicht mehr die Datei dieses Programms";
    case kSwapped: return "an ihrem Namen steht nach dem Speichern nicht die Datei, die dieses Programm geschrieben hat";
    case EACCES: case EPERM: return "keine Schreibberechtigung";
    case ENOENT: return "ein Teil ihres Pfades war nicht zu finden";
    default: return system_error_reason(error);
    }
}

std::mutex g_seen_mutex;
std::map<std::string, FileIdentity> g_seen;
// The paths noted, as the callers named them and made absolute, with what was noted: a path whose
// note cannot be found under its key any more (its folder is another one now) is still known as read.
std::map<std::string, FileIdentity> g_noted_paths;

// One file, one key in the notes: its folder's device and inode and its name (the end of its chain of
// links), however the caller named it (relative to the working folder, absolute, through /proc) and
// whatever the folder is called now. A folder that cannot be looked at keys by its absolute path.
// A folder's device and inode, which stay when it is renamed; empty where it cannot be looked at.
std::string folder_identity(const std::string& folder)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) return std::string();
    return std::to_string((unsigned long long)st.st_dev) + ":" + std::to_string((unsigned long long)st.st_ino);
}

std::string seen_key(const std::string& path)
{
    const std::string target = save_target(path);
    const std::string folder = folder_identity(folder_of(target));
    return folder.empty() ? absolute_path(target) : "@" + folder + "/" + name_of(target);
}

void note_path(const std::string& path, const FileIdentity& id)
{
    g_noted_paths[path] = id;
    g_noted_paths[absolute_path(path)] = id;
}

// What was noted of path when its note under the key is gone: nullptr when path was never noted.
const FileIdentity* noted_path(const std::string& path)
{
    auto it = g_noted_paths.find(path);
    if (it == g_noted_paths.end()) it = g_noted_paths.find(absolute_path(path));
    return it == g_noted_paths.end() ? nullptr : &it->second;
}

} // namespace

std::string save_failure_reason(int error) { return reason_of(error ? error : EIO); }

namespace {
std::string folder_name(const std::string& folder);
} // namespace

std::string denied_reason(const std::string& path, int error)
{
    const std::string folder = folder_of(save_target(path));
    // Where this user may write in the folder, the refusal came from elsewhere (a volume's driver).
    if ((error == EACCES || error == EPERM) && ::access(folder.c_str(), W_OK | X_OK) == 0)
        return "das System verweigerte das Schreiben im Ordner " + folder_name(folder) +
               ", obwohl dieser Benutzer dort schreiben darf";
    return reason_of(error ? error : EIO);
}

void set_save_failure_reason(const std::string& reason)
{
    t_last_error = reason.empty() ? 0 : EIO;
    t_last_reason = reason;
}

void note_file_seen(const std::string& path)
{
    const std::string key = seen_key(path);
    const FileIdentity id = file_identity_at(save_target(path));
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    g_seen[key] = id;
    note_path(path, id);
}

void note_file_read(const std::string& path, const FileIdentity& read)
{
    if (!read.known) {
        note_file_seen(path);
        return;
    }
    const std::string key = seen_key(path);
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    g_seen[key] = read;
    note_path(path, read);
}

void forget_file_seen(const std::string& path)
{
    const std::string key = seen_key(path);
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    g_seen.erase(key);
    g_noted_paths.erase(path);
    g_noted_paths.erase(absolute_path(path));
}

bool file_changed_since_seen(const std::string& path)
{
    const std::string key = seen_key(path);
    const FileIdentity now = file_identity_at(save_target(path));
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    const auto it = g_seen.find(key);
    if (it != g_seen.end()) return !(it->second == now);
    // Read here, but its note is not found: nobody can say it is the file that was read.
    return noted_path(path) != nullptr;
}

bool file_removed_since_seen(const std::string& path)
{
    const std::string key = seen_key(path);
    const FileIdentity now = file_identity_at(save_target(path));
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    const auto it = g_seen.find(key);
    const FileIdentity* was = it != g_seen.end() ? &it->second : noted_path(path);
    return was && was->exists && !now.exists;
}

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

const char kLockName[] = ".tavo52.lock";
// What the program's own lock file holds, byte for byte: by this it is known, never by its name alone.
const char kLockContent[] = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";
const size_t kLockContentSize = sizeof kLockContent - 1;
// Every user that may save in the folder opens it for writing (a lock over a network share needs that).
const mode_t kLockMode = 0666;
// How the lock file is made at its name where the volume takes no links, until it is whole.
const mode_t kHalfMadeMode = 0600;

// What a refusal says after the lock file's name.
std::string lock_refusal(const std::string& lock_path, const std::string& what)
{
    return "die Speichersperre\n" + absolute_path(lock_path) + "\n" + what;
}

// What stands at the lock file's name: the thing, its relative pronoun and its pronoun.
struct Thing {
    const char* name;
    const char* which;
    const char* it;
};
const Thing kAFile{"eine Datei", "die", "sie"}, kAFolder{"ein Ordner", "der", "er"}, kALink{"ein Verweis", "der", "er"},
    kAPipe{"eine Pipe", "die", "sie"}, kADevice{"ein Gerät", "das", "es"}, kASocket{"ein Socket", "der", "er"};

const Thing& thing_of(mode_t mode);

// Who can clear what stands at the lock's name (st from lstat or fstat): in a folder with the sticky bit,
// another user's entry only its owner or the folder's owner may rename or remove.
std::string who_clears(const std::string& lock_path, const struct stat& st, const Thing& t)
{
    const uid_t me = ::geteuid();
    struct stat folder;
    if (me != 0 && st.st_uid != me && ::stat(folder_of(lock_path).c_str(), &folder) == 0 &&
        (folder.st_mode & S_ISVTX) && folder.st_uid != me) {
        const std::string owner = user_name(st.st_uid), folder_owner = user_name(folder.st_uid);
        const std::string it = std::string(t.it) == "er" ? "ihn" : t.it;
        return "in diesem Ordner (mit Sticky-Bit) " +
               (folder.st_uid == st.st_uid ? "kann nur " + owner + " " + it
                                           : "können nur " + owner + " oder der Eigentümer des Ordners, " + folder_owner +
                                                 ", " + it) +
               " umbenennen oder entfernen; gespeichert werden kann erst danach";
    }
    return std::string(t.it) + " bleibt unverändert, und gespeichert werden kann erst, wenn " + t.it +
           " umbenannt oder entfernt ist";
}

// What stands at the lock's name and who can clear it; another user's entry is named with its owner.
std::string left_alone(const std::string& lock_path, const struct stat& st)
{
    const Thing& t = thing_of(st.st_mode);
    const std::string owner = st.st_uid != ::geteuid() ? std::string(" des Benutzers ") + user_name(st.st_uid) : "";
    // Of a file only its content or size was seen: that is what is said, not whose program made it.
    const std::string not_ours = S_ISREG(st.st_mode) ? std::string(", deren Inhalt nicht der einer Speichersperre dieses Programms ist; ")
                                                     : std::string(", ") + t.which + " nicht von diesem Programm ist; ";
    return std::string("kann nicht genommen werden: an ihrer Stelle steht ") + t.name + owner + not_ours +
           who_clears(lock_path, st, t);
}

// A link at the lock's name, which is never followed: whose it is and where it points.
std::string link_left_alone(const std::string& lock_path, const struct stat& st)
{
    std::string to(PATH_MAX, '\0');
    const ssize_t n = ::readlink(lock_path.c_str(), to.data(), to.size());
    to.resize(n > 0 && size_t(n) < to.size() ? size_t(n) : 0);
    if (!to.empty() && to[0] != '/') to = folder_of(lock_path) + "/" + to;
    return "kann nicht genommen werden: an ihrer Stelle steht ein Verweis des Benutzers " + user_name(st.st_uid) +
           " auf " + (to.empty() ? std::string("?") : absolute_path(to)) + ", der nicht von diesem Programm ist; " +
           who_clears(lock_path, st, kALink);
}

// The same for the open file fd at the lock's name.
std::string left_alone(const std::string& lock_path, int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        st = {};
        st.st_mode = S_IFREG;
        st.st_uid = ::geteuid();
    }
    return left_alone(lock_path, st);
}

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

// Makes the program's own lock file at lock_path: written whole and made writable for every user
// beside it, then linked to its name, so that nobody ever opens it half made; made at its name where
// the volume takes no links. A file another program made there meanwhile is as good. 0, or the error.
int make_lock_file(const std::string& lock_path)
{
    remove_stale_temporaries(lock_path);
    std::string temp = folder_of(lock_path) + "/" + temp_prefix(lock_path) + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return errno;
    int error = 0;
    // The mode is set, not left to the umask: another user's program must open it for writing.
    if (::write(fd, kLockContent, kLockContentSize) != ssize_t(kLockContentSize) || !set_own_mode(fd, kLockMode) ||
        ::fsync(fd) != 0)
        error = errno ? errno : EIO;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && volume_link(temp.c_str(), lock_path.c_str()) != 0 && errno != EEXIST) error = errno;
    ::unlink(temp.c_str());
    return volume_refused(error) ? make_lock_file_in_place(lock_path) : error;
}

enum class LockFile { Ours, Unfinished, Foreign };

// Is the open file at fd the program's own lock file? Its whole content decides, or its size alone
// where that is more than the content. A prefix of the content (also none) is Unfinished.
LockFile what_lock_file(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || st.st_size > off_t(kLockContentSize)) return LockFile::Foreign;
    char bytes[sizeof kLockContent + 1];
    const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
    if (n < 0) return LockFile::Foreign;
    if (size_t(n) == kLockContentSize && std::memcmp(bytes, kLockContent, kLockContentSize) == 0) return LockFile::Ours;
    return size_t(n) < kLockContentSize && std::memcmp(bytes, kLockContent, size_t(n)) == 0 ? LockFile::Unfinished
                                                                                           : LockFile::Foreign;
}

// True when the volume of folder keeps the modes it is given: a mode change is tried on a file of the
// program's own there (a temporary one, never a file it finds) and read back. A volume may refuse the
// change (FAT) or take it and keep its own mode (exfat-fuse).
bool volume_keeps_modes(const std::string& lock_path)
{
    std::string probe = folder_of(lock_path) + "/" + temp_prefix(lock_path) + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return true;
    struct stat st;
    const bool kept = volume_fchmod(fd, kLockMode) == 0 && ::fstat(fd, &st) == 0 && (st.st_mode & 07777) == kLockMode;
    ::close(fd);
    ::unlink(probe.c_str());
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

std::string octal_mode(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

const Thing& thing_of(mode_t mode)
{
    if (S_ISDIR(mode)) return kAFolder;
    if (S_ISLNK(mode)) return kALink;
    if (S_ISFIFO(mode)) return kAPipe;
    if (S_ISSOCK(mode)) return kASocket;
    return S_ISREG(mode) ? kAFile : kADevice;
}

// "(Eigentümer <user>, Rechte <mode>)" of the file st describes.
std::string owner_and_mode(const struct stat& st)
{
    return "(Eigentümer " + user_name(st.st_uid) + ", Rechte " + octal_mode(st.st_mode) + ")";
}

// Why the regular file at lock_path, which open() for writing refused with a denied access, cannot be
// the lock: what it is, by its size, by its content where it can be read, and by its attributes; and
// only such advice as lets the next save through.
std::string denied_refusal(const std::string& lock_path, const struct stat& st)
{
    // Where the volume fixes who may write by how it is mounted, no change of the file lets this user in.
    const std::string mounted = volume_mounted_for_others(lock_path);
    if (!mounted.empty()) return "kann nicht genommen werden: " + mounted;
    if (st.st_size > off_t(kLockContentSize)) return left_alone(lock_path, st);
    const int fd = ::open(lock_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Shorter than the lock's text and of the mode a half-made one has: it may be the leftover of another
    // user's program killed while making it, which that user's next save here makes again.
    if (fd < 0 && st.st_size < off_t(kLockContentSize) && (st.st_mode & 07777) == kHalfMadeMode &&
        st.st_uid != ::geteuid())
        return "kann nicht genommen werden: an ihrer Stelle steht eine Datei, die dieser Benutzer weder lesen noch "
               "beschreiben darf " +
               owner_and_mode(st) +
               "; ist sie eine Speichersperre, die ein beim Anlegen beendetes Programm ihres Eigentümers halb angelegt "
               "hat, legt das nächste Speichern ihres Eigentümers in diesem Ordner sie neu an, sonst kann erst "
               "gespeichert werden, wenn ihr Eigentümer sie umbenennt oder entfernt";
    if (fd < 0)
        return "kann nicht genommen werden: an ihrer Stelle steht eine Datei, die dieser Benutzer weder lesen noch "
               "beschreiben darf " +
               owner_and_mode(st) + "; gespeichert werden kann erst, wenn ihr Eigentümer sie umbenennt oder entfernt";
    int flags = 0;
    const bool attributes = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    const LockFile kind = what_lock_file(fd);
    ::close(fd);
    // A half-made lock file is made 0600: one that another user can read is none of the program's.
    if (kind != LockFile::Ours) return left_alone(lock_path, st);
    if (attributes && (flags & FS_IMMUTABLE_FL))
        return "kann nicht genommen werden: sie ist als unveränderlich gekennzeichnet; gespeichert werden kann erst, "
               "wenn der Systemverwalter das aufhebt (chattr -i)";
    if (attributes && (flags & FS_APPEND_FL))
        return "kann nicht genommen werden: sie darf nur verlängert werden; gespeichert werden kann erst, wenn der "
               "Systemverwalter das aufhebt (chattr -a)";
    // Writable for every user by its mode already: something else keeps this user out.
    if ((st.st_mode & kLockMode) == kLockMode)
        return "kann nicht genommen werden: dieser Benutzer darf sie nicht öffnen " + owner_and_mode(st) +
               "; gespeichert werden kann erst, wenn ihr Eigentümer sie entfernt";
    return "kann nicht genommen werden: dieser Benutzer darf sie nicht öffnen " + owner_and_mode(st) +
           "; ihr Eigentümer kann sie für alle beschreibbar machen (chmod 666) oder entfernen";
}

// Why the lock file at lock_path, which open() refused with error, cannot be had.
std::string open_refusal(const std::string& lock_path, int error)
{
    struct stat st;
    if (::lstat(lock_path.c_str(), &st) != 0) return lock_refusal(lock_path, "kann nicht geöffnet werden: " + reason_of(error));
    if (!S_ISREG(st.st_mode)) return lock_refusal(lock_path, left_alone(lock_path, st));
    if (error == EACCES || error == EPERM) return lock_refusal(lock_path, denied_refusal(lock_path, st));
    return lock_refusal(lock_path, "kann nicht geöffnet werden: " + reason_of(error));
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
    // what this taking waits.
    LockTaking(const std::string& lock_path, std::string* why, int* made_error, int* wait_left_ms)
        : lock_path_(lock_path), why_(why), made_error_(made_error), start_(lock_clock_ms()), wait_left_(wait_left_ms)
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
            if (kind == LockFile::Unfinished) {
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
        if (for_holder && g_lock_wait_hook && waited - hooked_ >= kLockHookEveryMs) {
            hooked_ = waited;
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

    // An unfinished lock file, held now: its maker finished it meanwhile (0), or nobody holds it and it
    // is not whole, and a program was killed while it made it. The leftover is removed, never written
    // over (a FAT driver may put new bytes behind the old ones), and made again as a new file: kRetry.
    // -1 refused (fd closed).
    int finish(int fd)
    {
        const LockFile kind = what_lock_file(fd);
        if (kind == LockFile::Ours) return 0;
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

std::string save_lock_path(const std::string& path) { return folder_of(save_target(path)) + "/" + kLockName; }

void set_save_lock_wait_ms(int ms) { g_lock_wait_ms = ms < 0 ? 0 : ms; }

void set_save_lock_wait_hook(void (*hook)()) { g_lock_wait_hook = hook; }

void set_save_lock_clock(long long (*now_ms)()) { g_lock_clock = now_ms; }

void set_volume_refuses_links_and_modes(bool refuses) { g_volume_refuses_links_and_modes = refuses; }

void set_volume_refuses_links(bool refuses) { g_volume_refuses_links = refuses; }

void set_volume_ignores_modes(bool ignores) { g_volume_ignores_modes = ignores; }

void set_lock_made_in_place_hook(void (*hook)()) { g_made_in_place_hook = hook; }

std::string save_lock_folder_key(const std::string& path) { return lock_key(save_lock_path(path)); }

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

SaveLock::SaveLock(const std::string& path, int* wait_left_ms)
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
    const int fd = LockTaking(lock_path, &refusal_, &made_error, wait_left_ms).take();
    // A folder that takes no lock file takes no save either: the save's own reason is the true one.
    if (made_error == ENOENT && save_target(path) != path)
        refusal_ = reason_of(kDanglingLink) + ": " + absolute_path(save_target(path));
    else if (made_error == ENOENT)
        refusal_ = missing_folder_reason(path);
    else if ((made_error == EACCES || made_error == EPERM) && !volume_mounted_for_others(folder_of(lock_path)).empty())
        refusal_ = volume_mounted_for_others(folder_of(lock_path));
    else if (made_error == EACCES || made_error == EPERM || made_error == EROFS || made_error == ENOSPC ||
             made_error == EDQUOT)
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
    for (int tries = 0; tries < kMaxTries; ++tries) {
        if (write(*name)) return true;
        struct stat st;
        if (::lstat(name->c_str(), &st) != 0) return false;   // a failure of its own, not a name taken
        ++number;
        *name = free_copy_path(original, &number);
    }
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

// The link of a kept copy moves the file's change time (and link count): the program's own copy,
// no other program's change. A file noted as it was just before the link is noted again as it is now;
// one changed before (or not noted) stays as it was noted, so that the next save still asks.
void renote_after_own_link(const std::string& target, const FileIdentity& before)
{
    const std::string key = seen_key(target);
    const FileIdentity after = file_identity_at(target);
    std::lock_guard<std::mutex> lock(g_seen_mutex);
    const auto it = g_seen.find(key);
    if (it != g_seen.end() && it->second == before) it->second = after;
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

std::string save_target_of(const std::string& path) { return save_target(path); }

std::string link_chain_end(const std::string& path) { return follow_links(path, true).end; }

void remove_save_leftovers(const std::string& path, bool settings_copies)
{
    const std::string target = save_target(path);
    if (!settings_copies) {
        remove_stale_temporaries(target);
        return;
    }
    const std::string name = name_of(target);
    remove_save_leftovers_in(folder_of(target), [&name](const std::string& stem) { return stem == name; }, true);
}

void remove_save_leftovers_in(const std::string& folder, const std::function<bool(const std::string&)>& saved_here,
                              bool settings_copies)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale, stale_folders;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        const size_t mark = name.rfind(".save-");
        if (mark == std::string::npos || mark == 0) continue;
        if (!saved_here(name.substr(0, mark))) continue;
        // A settings file's working copy lies in a folder of its own.
        if (settings_copies && (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN) &&
            dead_saver_of(name.c_str() + mark + 6, false) != 0)
            stale_folders.push_back(name);
        if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN) continue;
        if (dead_saver_of(name.c_str() + mark + 6, settings_copies) != 0) stale.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& path : stale) remove_if_regular(path);
    for (const std::string& name : stale_folders) remove_own_working_folder(folder, name);
}

static bool is_copy_of(const std::string& name, const std::string& file)
{
    if (name == file) return true;
    if (name.size() <= file.size() || name.compare(0, file.size(), file) != 0) return false;
    const std::string tail = name.substr(file.size());
    if (tail == ".bak" || tail == ".neu") return true;
    // ".neu2", ".bak2", ...: the copies a save beside another program's version (or beside a kept
    // copy of other content) numbers.
    return tail.size() > 4 && (tail.compare(0, 4, ".neu") == 0 || tail.compare(0, 4, ".bak") == 0) && tail[4] != '0' &&
           tail.find_first_not_of("0123456789", 4) == std::string::npos;
}

void remove_save_leftovers_of(const std::vector<std::string>& files, const std::vector<std::string>& also_in,
                              bool settings_copies)
{
    std::map<std::string, std::vector<std::string>> names_in;   // folder -> names of files saved there
    for (const std::string& file : files) {
        const std::string target = save_target(file);
        names_in[folder_of(target)].push_back(name_of(target));
        for (const std::string& folder : also_in) names_in[folder].push_back(name_of(target));
    }
    for (const auto& folder : names_in)
        remove_save_leftovers_in(folder.first, [&folder](const std::string& stem) {
            for (const std::string& file : folder.second)
                if (is_copy_of(stem, file)) return true;
            return false;
        }, settings_copies);
}

void ignore_file_size_signal() { ::signal(SIGXFSZ, SIG_IGN); }

bool file_is_write_protected(const std::string& path)
{
    const LinkChain chain = follow_links(path);
    struct stat st;
    return !chain.foreign && ::stat(chain.end.c_str(), &st) == 0 && write_protected(st, chain.end);
}

bool volume_is_read_only(const std::string& path)
{
    const LinkChain chain = follow_links(path);
    const std::string& target = chain.end;
    struct statvfs vfs;
    // Another user's link is no file of this save: only its folder counts.
    if ((chain.foreign || ::statvfs(target.c_str(), &vfs) != 0) && ::statvfs(folder_of(target).c_str(), &vfs) != 0)
        return false;
    return (vfs.f_flag & ST_RDONLY) != 0;
}

namespace {

// The folder's name as a message shows it: absolute, without a closing "/" or "/.".
std::string folder_name(const std::string& folder)
{
    std::string name = absolute_path(folder);
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (name.size() > 2 && name.compare(name.size() - 2, 2, "/.") == 0) name.resize(name.size() - 2);
    return name;
}

} // namespace

std::string missing_folder_reason(const std::string& path)
{
    const std::string folder = folder_of(save_target(path));
    const std::string unreachable = unreachable_folder_reason(folder);
    if (!unreachable.empty()) return unreachable;
    struct stat st;
    // The folder is there: the system said a file was not found, whether one the save made or one it was
    // about to make (a volume's driver may say so of either). Which, and why, is not seen.
    if (::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return "beim Speichern im Ordner " + folder_name(folder) +
               " meldete das System, eine Datei sei nicht zu finden, obwohl der Ordner da ist";
    return "der Ordner " + folder_name(folder) + " fehlt";
}

std::string unreachable_folder_reason(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return std::string();
    struct stat st, named;
    std::string name(PATH_MAX, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), name.data(), name.size());
    const bool seen = ::fstat(fd, &st) == 0;
    ::close(fd);
    // Without the system's table of open files nothing tells: the folder counts as reachable.
    if (!seen || n <= 0 || size_t(n) >= name.size()) return std::string();
    name.resize(size_t(n));
    if (st.st_nlink == 0) {
        // Removed; a folder made again at its name is another one, which the position was not opened from.
        struct stat now;
        if (::stat(folder_name(folder).c_str(), &now) == 0 && S_ISDIR(now.st_mode))
            return "der Ordner " + folder_name(folder) +
                   ", aus dem die Position geöffnet wurde, wurde entfernt; der Ordner, der jetzt unter diesem Namen "
                   "steht, ist ein anderer, darum wird dort nichts gespeichert";
        return "der Ordner " + folder_name(folder) + " fehlt";
    }
    if (::stat(name.c_str(), &named) == 0 && named.st_dev == st.st_dev && named.st_ino == st.st_ino) return std::string();
    // Unmounted lazily, moved or replaced: whether another path still leads to it is not seen here.
    return "der Ordner, aus dem die Position geöffnet wurde, ist nicht mehr der Ordner " + folder_name(folder) +
           " (dort ausgehängt, verschoben oder ersetzt), darum wird dort nichts gespeichert";
}

std::string replace_refusal_reason(const std::string& path)
{
    const std::string foreign = foreign_link_reason(path);
    if (!foreign.empty()) return foreign;
    const std::string target = save_target(path);
    struct stat file, folder;
    if (::stat(target.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) return std::string();
    if (volume_is_read_only(path)) return reason_of(EROFS);
    const std::string mounted = volume_mounted_for_others(target);
    if (!mounted.empty()) return mounted;
    const uid_t me = ::geteuid();
    const std::string owner = "sie gehört einem anderen Benutzer (" + user_name(file.st_uid) + ")";
    if (write_protected(file, target)) return file.st_uid == me ? "schreibgeschützt" : "schreibgeschützt; " + owner;
    if (::stat(folder_of(target).c_str(), &folder) != 0) return std::string();
    // In a folder with the sticky bit only the owner of a file (or of the folder) may replace it.
    if ((folder.st_mode & S_ISVTX) && me != 0 && file.st_uid != me && folder.st_uid != me)
        return owner + ", und in diesem Ordner darf nur ihr Eigentümer sie ersetzen";
    return std::string();
}

std::string foreign_link_refusal(const std::string& path) { return foreign_link_reason(path); }

std::string last_save_failure_reason() { return t_last_reason.empty() ? reason_of(t_last_error) : t_last_reason; }

namespace {

bool save_once(const std::string& path, const std::function<bool(FILE*)>& write, bool must_be_new);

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

namespace {

// Puts the finished temporary file in place: over the old file, or, for a file that must be new,
// only where none is (also when another program creates one meanwhile).
bool put_in_place(const std::string& temp, const std::string& target, bool must_be_new)
{
    if (!must_be_new) return std::rename(temp.c_str(), target.c_str()) == 0;
    if (volume_rename_noreplace(temp.c_str(), target.c_str()) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without that rename: a second link fails where a file already is.
    if (volume_link(temp.c_str(), target.c_str()) == 0) {
        ::unlink(temp.c_str());
        return true;
    }
    if (!volume_refused(errno)) return false;
    // Nor links (FAT): the name is claimed by an empty file made O_EXCL, which the rename then replaces.
    const int claim = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (claim < 0) return false;
    ::close(claim);
    if (std::rename(temp.c_str(), target.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(target.c_str());
    errno = error;
    return false;
}

// What stands at path (st from lstat): the thing and its owner, and for a link where it points.
std::string what_stands(const struct stat& st, const std::string& path)
{
    std::string what = std::string(thing_of(st.st_mode).name) + " des Benutzers " + user_name(st.st_uid);
    if (S_ISLNK(st.st_mode)) {
        std::string to(4096, '\0');
        const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n > 0) what += ", der auf " + to.substr(0, size_t(n)) + " zeigt";
    }
    return what;
}

bool save_once(const std::string& path, const std::function<bool(FILE*)>& write, bool must_be_new)
{
    const LinkChain chain = follow_links(path);
    const std::string& target = chain.end;
    struct stat st;
    // Another user's link is never written through; a file that must be new is not new there.
    if (chain.foreign) {
        errno = must_be_new ? EEXIST : kForeignLink;
        return false;
    }
    if (::stat(target.c_str(), &st) == 0) {
        if (must_be_new) {
            errno = EEXIST;
            return false;
        }
        if (S_ISDIR(st.st_mode)) {
            errno = EISDIR;
            return false;
        }
        // A rename would put the file in the place of a pipe or device another program relies on.
        if (!S_ISREG(st.st_mode)) {
            errno = kNotRegular;
            return false;
        }
        if (write_protected(st, target)) {
            // A read-only volume wants another fix than a read-only file: say which it is.
            const bool bits_allow = (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
            errno = bits_allow && ::access(target.c_str(), W_OK) != 0 && errno == EROFS ? EROFS : kWriteProtected;
            return false;
        }
    }
    // A chain of links that does not end (a link to itself) has no file to replace.
    if (::lstat(target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        errno = ELOOP;
        return false;
    }
    // A folder no path reaches any more (unmounted lazily, removed) would lose what is saved in it.
    if (!unreachable_folder_reason(folder_of(target)).empty()) {
        errno = kUnreachableFolder;
        return false;
    }
    remove_stale_temporaries(target);
    std::string temp = folder_of(target) + "/" + temp_prefix(target) + std::to_string(::getpid()) + "-XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        // Not the working folder is missing but the folder the link points into.
        if (errno == ENOENT && target != path) errno = kDanglingLink;
        return false;
    }
    take_permissions(fd, target);
    FILE* f = ::fdopen(fd, "w");
    if (!f) {
        ::close(fd);
        std::remove(temp.c_str());
        return false;
    }
    bool ok = write(f);
    ok = std::fflush(f) == 0 && ok && !std::ferror(f);
    ok = ::fsync(::fileno(f)) == 0 && ok;
    if (ok) {
        // What the file holds on disk must be all that was written.
        const long written = std::ftell(f);
        struct stat done;
        if (written < 0 || ::fstat(::fileno(f), &done) != 0 || done.st_size != off_t(written)) {
            ok = false;
            errno = kIncomplete;
        }
    }
    const int write_error = errno;
    // The file written, by what was opened: the rename goes by name, and another user who may write in
    // the folder can put anything at the temporary name meanwhile.
    struct stat written_file;
    const bool known = ::fstat(::fileno(f), &written_file) == 0;
    ok = std::fclose(f) == 0 && ok;
    if (!ok && errno == 0) errno = write_error;
    if (ok && put_in_place(temp, target, must_be_new)) {
        sync_folder(folder_of(target));
        struct stat there;
        if (!known || ::lstat(target.c_str(), &there) != 0 || there.st_dev != written_file.st_dev ||
            there.st_ino != written_file.st_ino) {
            t_swapped_by = known && ::lstat(target.c_str(), &there) == 0 ? what_stands(there, target) : "";
            errno = kSwapped;
            return false;
        }
        note_file_seen(target);
        return true;
    }
    int error = errno;
    // The temporary name holds another's entry now: that is what failed, whatever the rename said.
    struct stat at_temp;
    if (ok && known) {
        const bool there = ::lstat(temp.c_str(), &at_temp) == 0;
        if (there ? at_temp.st_dev != written_file.st_dev || at_temp.st_ino != written_file.st_ino : errno == ENOENT) {
            t_swapped_by = "sie wurde nicht ersetzt: unter " + absolute_path(temp) +
                           ", wo dieses Programm sie geschrieben hat, steht jetzt " +
                           (there ? what_stands(at_temp, temp) : std::string("nichts mehr"));
            return errno = kTempTaken, false;
        }
    }
    std::remove(temp.c_str());
    errno = error;
    return false;
}

} // namespace


std::string folder_write_refusal(const std::string& folder)
{
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0) {
        if (errno != ENOENT) return reason_of(errno);
        // A link whose chain ends nowhere exists as a name: it is named with the target that is missing.
        if (::lstat(folder.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            return "ist ein Verweis, dessen Ziel fehlt: " + link_chain_end(folder);
        return "existiert nicht";
    }
    if (!S_ISDIR(st.st_mode)) return "ist kein Ordner";
    std::string probe = folder + "/.tavo-probe-" + std::to_string(::getpid()) + "-XXXXXX";
    const int fd = ::mkstemp(probe.data());
    if (fd < 0) return reason_of(errno);
    // A full file system takes the name but not the first byte.
    const char byte = 0;
    int error = 0;
    if (::write(fd, &byte, 1) != 1 || ::fsync(fd) != 0) error = errno ? errno : EIO;
    if (::close(fd) != 0 && !error) error = errno;
    ::unlink(probe.c_str());
    return error ? reason_of(error) : std::string();
}

std::string write_failure_message(const std::string& path, const std::string& reason)
{
    return "Die Datei\n" + absolute_path(path) + "\nkann nicht geschrieben werden: " + reason + ".";
}
