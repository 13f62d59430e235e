// The volume a save writes on: what it refuses (links, modes), how it is mounted, and whether it
// or the file lets this user write.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/error_reason.h"
#include "platform/os/paths.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

using namespace save_detail;

namespace {

// A volume that refuses hard links (as an exFAT stick does) and permission changes (as a FAT stick
// does too); for tests.
bool g_volume_refuses_links = false;
bool g_volume_refuses_links_and_modes = false;
// A volume that refuses hard links and takes a permission change without keeping it (exfat-fuse).
bool g_volume_ignores_modes = false;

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

} // namespace

namespace save_detail {

int volume_link(const char* from, const char* to)
{
    if (!g_volume_refuses_links && !g_volume_refuses_links_and_modes && !g_volume_ignores_modes) return ::link(from, to);
    errno = EPERM;
    return -1;
}

int volume_link_open(int fd, const char* from, const char* to)
{
    if (g_volume_refuses_links || g_volume_refuses_links_and_modes || g_volume_ignores_modes) {
        errno = EPERM;
        return -1;
    }
    // Through the descriptor: the file made, whatever another user renamed to its name or it to.
    const std::string held = "/proc/self/fd/" + std::to_string(fd);
    if (::access(held.c_str(), F_OK) != 0) return ::link(from, to);
    return ::linkat(AT_FDCWD, held.c_str(), AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

int volume_open_unnamed(const char* folder)
{
    if (g_volume_refuses_links || g_volume_refuses_links_and_modes || g_volume_ignores_modes) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
}

bool no_unnamed_files(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS; }

int volume_name_unnamed(int fd, const char* name)
{
    const std::string held = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, held.c_str(), AT_FDCWD, name, AT_SYMLINK_FOLLOW);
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

bool volume_fixes_modes_of(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) return false;
    std::string at(4096, '\0');
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), at.data(), at.size());
    at.resize(n > 0 && size_t(n) < at.size() ? size_t(n) : 0);
    return modes_fixed_by_mount(mount_of(st, at));
}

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

bool write_protected(const struct stat& st, const std::string& target)
{
    // The permission bits count even for a user whom the system lets write anyway.
    return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(target.c_str(), W_OK) != 0;
}

} // namespace save_detail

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

void set_volume_refuses_links_and_modes(bool refuses) { g_volume_refuses_links_and_modes = refuses; }

void set_volume_refuses_links(bool refuses) { g_volume_refuses_links = refuses; }

void set_volume_ignores_modes(bool ignores) { g_volume_ignores_modes = ignores; }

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
