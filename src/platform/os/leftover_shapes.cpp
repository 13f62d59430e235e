// What each kind of noted step leaves where it is killed, and the sentence that names such a thing.
#include "platform/os/leftover_shapes.h"

#include "platform/os/folder_at.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// True where the folder at path is what a private folder's making or removal leaves: hers, 0700 as made,
// unmarked, holding nothing but what a killed marking leaves.
bool left_private_folder(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool left = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700 && !marked_own_folder(fd);
    for (const std::string& n : left ? names_in_folder(fd) : std::vector<std::string>()) left = left && is_own_mark_temporary_at(fd, n);
    ::close(fd);
    return left;
}

// The name a removal gives the file it moved into its stage folder.
const char kTaken[] = "x";

// What the folder at path is, where it is what a removal's stage leaves: hers, 0700 as made, unmarked, holding
// nothing ("leer") or only the file it took (kTaken, a regular file of hers: "x"); else "".
std::string left_stage(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return std::string();
    struct stat st;
    bool left = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700 && !marked_own_folder(fd);
    const std::vector<std::string> names = left ? names_in_folder(fd) : std::vector<std::string>();
    left = left && names.size() <= 1;
    for (const std::string& n : names)
        left = left && n == kTaken && ::fstatat(fd, n.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
               st.st_uid == ::geteuid();
    ::close(fd);
    return !left ? std::string() : names.empty() ? "leer" : kTaken;
}

// What stands at path in the shape the step of kind leaves, as a sentence; empty where nothing such is there.
std::string left_thing(LeftoverKind kind, const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st;
    if (path.empty() || path[0] != '/' || slash == std::string::npos || ::lstat(path.c_str(), &st) != 0) return std::string();
    if (kind == LeftoverKind::empty_claim)
        return S_ISREG(st.st_mode) && st.st_size == 0
                   ? "Die leere Datei " + path + " liegt noch von einem abgebrochenen Speichern dieses Programms, das mit ihr "
                     "den Namen einer neuen Datei belegt hatte; sie wurde nicht entfernt, weil der Datenträger weder "
                     "Verweise noch ein Umbenennen kennt, das eine vorhandene Datei stehen lässt: eine leere Datei an "
                     "diesem Namen kann darum auch eine sein, die nicht dieses Programm angelegt hat."
                   : std::string();
    if (kind == LeftoverKind::removal_stage) {
        const std::string stage = S_ISDIR(st.st_mode) ? left_stage(path) : std::string();
        const std::string why = " auch andere Benutzer Einträge anlegen und umbenennen dürfen: ";
        if (stage == kTaken)
            return "Der Ordner " + path + " liegt noch von einem abgebrochenen Entfernen dieses Programms; die Datei " + kTaken +
                   " darin ist eine Datei, die es gerade entfernen wollte. Entfernt wurde nichts, weil im Ordner " + folder + why +
                   "ein Ordner an diesem Namen kann darum auch einer sein, den nicht dieses Programm angelegt hat, und die "
                   "Datei darin eine, die es nicht entfernen wollte.";
        return stage.empty() ? std::string()
                             : "Der leere Ordner " + path + " liegt noch von einem abgebrochenen Entfernen dieses Programms; er "
                               "wurde nicht entfernt, weil im Ordner " + folder + why + "ein leerer Ordner an diesem Namen kann "
                               "darum auch einer sein, den nicht dieses Programm angelegt hat.";
    }
    return S_ISDIR(st.st_mode) && left_private_folder(path)
               ? "Der leere Ordner " + path + " liegt noch von einem abgebrochenen Speichern dieses Programms; er wurde "
                 "nicht entfernt, weil im Ordner " + folder + " auch andere Benutzer Einträge anlegen und umbenennen "
                 "dürfen: ein leerer Ordner an diesem Namen kann darum auch einer sein, den nicht dieses Programm angelegt hat."
               : std::string();
}

} // namespace

const char* leftover_kind_word(LeftoverKind kind)
{
    return kind == LeftoverKind::empty_claim ? "leer" : kind == LeftoverKind::private_folder ? "ordner" : "entfernen";
}

std::string left_thing_of_word(const std::string& word, const std::string& path)
{
    for (const LeftoverKind kind : {LeftoverKind::empty_claim, LeftoverKind::private_folder, LeftoverKind::removal_stage})
        if (word == leftover_kind_word(kind)) return left_thing(kind, path);
    return std::string();
}
