#include "platform/os/error_reason.h"

#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

std::string system_error_reason(int error)
{
    switch (error) {
    case ENOSPC: return "Datenträger voll";
    case EDQUOT: return "Speicherkontingent erschöpft";
    case EFBIG: return "die Datei wäre größer als erlaubt";
    case EACCES: case EPERM: return "keine Berechtigung";
    case EROFS: return "Datenträger schreibgeschützt";
    case ENOENT: return "existiert nicht";
    case ENOTDIR: return "ein Teil des Pfades ist kein Ordner";
    case EISDIR: return "an ihrer Stelle steht ein Ordner";
    case EEXIST: return "die Datei gibt es schon";
    case ENAMETOOLONG: return "der Name ist zu lang";
    case ELOOP: return "zu viele Verweise hintereinander, etwa ein Verweis auf sich selbst";
    case EIO: return "Ein-/Ausgabefehler";
    case ENXIO: case ENODEV: return "das Gerät ist nicht bereit";
    case EBUSY: case ETXTBSY: return "wird gerade benutzt";
    case EMFILE: case ENFILE: return "zu viele Dateien offen";
    case ENOMEM: return "nicht genug Speicher";
    case EAGAIN: return "vorübergehend nicht verfügbar";
    case EINTR: return "unterbrochen";
    case ESTALE: return "die Netzwerkfreigabe ist nicht mehr gültig";
    case ETIMEDOUT: case EHOSTUNREACH: case ENETUNREACH: return "das Netzwerk antwortet nicht";
    case EOVERFLOW: return "die Datei ist zu groß für dieses Programm";
    case EINVAL: return "ungültiger Name oder Aufruf";
    case EXDEV: return "liegt auf einem anderen Datenträger";
    case ENOSYS: case EOPNOTSUPP: return "der Datenträger kann das nicht (etwa ein USB-Stick mit FAT)";
    // A stick pulled out while its FUSE driver still serves the folder.
    case ENOTCONN: case ESHUTDOWN: case ECONNABORTED: case ECONNRESET: case ENOLINK:
        return "der Datenträger ist nicht mehr verbunden (etwa ein abgezogener USB-Stick)";
    case ENOMEDIUM: return "kein Datenträger eingelegt";
    case EREMOTEIO: case EHOSTDOWN: case ENETDOWN: case ECONNREFUSED: return "das Netzwerk antwortet nicht";
    case EUCLEAN: return "das Dateisystem ist beschädigt";
    case EMLINK: return "zu viele Verweise auf die Datei oder Einträge im Ordner";
    case ENOTEMPTY: return "der Ordner ist nicht leer";
    case ENOLCK: case EDEADLK: return "keine Dateisperre möglich";
    case EBADF: return "die Datei ist nicht mehr geöffnet";
    case ECANCELED: return "abgebrochen";
    default: {
        // The system's own words, which say more than a number.
        char text[256] = "";
        const char* words = ::strerror_r(error, text, sizeof text);
        return std::string("vom System gemeldet: ") + (words && *words ? words : "unbekannter Fehler") + " (Fehler " +
               std::to_string(error) + ")";
    }
    }
}

namespace {

// The name of the account of uid; empty where the system knows none.
std::string account_name(unsigned uid)
{
    struct passwd entry;
    struct passwd* found = nullptr;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    if (::getpwuid_r(uid_t(uid), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
        *found->pw_name)
        return found->pw_name;
    return std::string();
}

} // namespace

std::string user_name(unsigned uid)
{
    const std::string name = account_name(uid);
    return name.empty() ? std::to_string(uid) : name;
}

bool user_has_account(unsigned uid) { return !account_name(uid).empty(); }

std::string no_space_reason(const std::string& at)
{
    struct statvfs v;
    // Root may use the blocks and inodes kept back for it; a volume that counts no inodes (f_files 0) says nothing.
    const bool root = ::geteuid() == 0;
    // A file not made yet is asked of by its folder: the nearest one on its path that is there.
    std::string where = at;
    while (::statvfs(where.c_str(), &v) != 0 && errno == ENOENT && where != "." && where != "/") {
        const std::size_t slash = where.find_last_of('/');
        where = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : where.substr(0, slash);
    }
    if (::statvfs(where.c_str(), &v) == 0 && v.f_files > 0 && (root ? v.f_ffree : v.f_favail) == 0 &&
        (root ? v.f_bfree : v.f_bavail) > 0)
        return no_file_entries_reason();
    return system_error_reason(ENOSPC);
}

std::string no_file_entries_reason()
{
    return "auf dem Datenträger können keine weiteren Dateien angelegt werden: Platz ist frei, doch jeder Eintrag für "
           "eine Datei (Inode) ist vergeben";
}
