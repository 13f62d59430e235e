// Why a save failed, in German: the system's error numbers, the program's own reasons, and what was
// seen of a folder or a file that a save could not write.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/error_reason.h"
#include "platform/os/paths.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace save_detail;

namespace save_detail {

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

const Thing& thing_of(mode_t mode)
{
    if (S_ISDIR(mode)) return kAFolder;
    if (S_ISLNK(mode)) return kALink;
    if (S_ISFIFO(mode)) return kAPipe;
    if (S_ISSOCK(mode)) return kASocket;
    return S_ISREG(mode) ? kAFile : kADevice;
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

} // namespace save_detail

std::string save_failure_reason(int error) { return reason_of(error ? error : EIO); }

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

std::string last_save_failure_reason() { return t_last_reason.empty() ? reason_of(t_last_error) : t_last_reason; }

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
    if (fd < 0) return errno == ENOSPC ? no_space_reason(folder) : reason_of(errno);
    // Only the probe made goes, wherever another user who may write here renamed it to; not what took its name.
    struct stat made;
    const bool known = ::fstat(fd, &made) == 0;
    // A full file system takes the name but not the first byte.
    const char byte = 0;
    int error = 0;
    if (::write(fd, &byte, 1) != 1 || ::fsync(fd) != 0) error = errno ? errno : EIO;
    if (::close(fd) != 0 && !error) error = errno;
    if (known) remove_own_file(probe, made);
    return error == ENOSPC ? no_space_reason(folder) : error ? reason_of(error) : std::string();
}

std::string write_failure_message(const std::string& path, const std::string& reason)
{
    return "Die Datei\n" + absolute_path(path) + "\nkann nicht geschrieben werden: " + reason + ".";
}
