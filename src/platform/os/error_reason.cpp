#include "platform/os/error_reason.h"

#include <cerrno>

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
    default: return "Systemfehler " + std::to_string(error);
    }
}
