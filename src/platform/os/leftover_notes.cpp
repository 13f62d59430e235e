// Notes of the steps that can leave a thing a later run cannot tell from a file of hers, kept in a folder of
// the program's own that only she may write, and the sentences that name what such a step of a killed run left.
#include "platform/os/killed_markings.h"

#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The first line of every note: a file at a note's name without it is no note.
const char kNoteHead[] = "tavo52: Notiz eines Schritts, der etwas liegen lassen kann\n";
// A note is a head, a kind and one path: a larger file is none.
const off_t kNoteMostBytes = 8192;

// The notes' folder in the temporary folder: one for each user, where TEMP is shared.
std::string notes_folder_name() { return ".tavo52-notizen-" + std::to_string(::geteuid()); }

// The temporary folder the notes' folder is in, held with it.
FolderAt& notes_parent()
{
    static FolderAt parent;
    return parent;
}

// The notes' folder, opened (and, where make, made 0700) once a process, and again once it went empty: held only
// where it is hers and nobody else may write in it. Empty where it is not; then no note is kept.
const FolderAt& notes_folder(bool make)
{
    static FolderAt held;
    static std::string temp;
    // Forgotten where TEMP has changed since (a test's process runs as several users), or where it was removed.
    const std::string now = temporary_folder() + "#" + std::to_string(::geteuid());
    struct stat st;
    if (held.held() && temp == now && ::fstat(held.fd(), &st) == 0 && st.st_nlink > 0) return held;
    temp = now;
    held = FolderAt();
    // Only in a temporary folder nobody else may write: elsewhere the folder would be a thing of the program's
    // where others write, which another could take away or put in its place.
    FolderAt& parent = notes_parent();
    parent = FolderAt::named(temporary_folder());
    if (!parent.held() || !nobody_else_writes_in(parent.fd())) return held;
    held = FolderAt::at(parent, notes_folder_name(), false);
    if (make && !held.held() && held.missing()) held = FolderAt::at(parent, notes_folder_name(), true, 0700);
    if (held.held() && !nobody_else_writes_in(held.fd())) held = FolderAt();
    return held;
}

// The notes' folder goes once it holds no note (rmdir removes none that holds one): nothing is left in TEMP.
void remove_notes_folder_if_empty()
{
    if (notes_parent().held()) ::unlinkat(notes_parent().fd(), notes_folder_name().c_str(), AT_REMOVEDIR);
}

const char* kind_word(LeftoverKind kind) { return kind == LeftoverKind::empty_claim ? "leer" : "ordner"; }

// The text of the note at name in the folder fd; empty where it is none.
std::string note_text(int fd, const std::string& name)
{
    const int in = ::openat(fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (in < 0) return std::string();
    struct stat st;
    std::string text;
    if (::fstat(in, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= kNoteMostBytes) {
        text.resize(size_t(st.st_size));
        if (::read(in, text.data(), text.size()) != ssize_t(text.size())) text.clear();
    }
    ::close(in);
    return text;
}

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
    return S_ISDIR(st.st_mode) && left_private_folder(path)
               ? "Der leere Ordner " + path + " liegt noch von einem abgebrochenen Speichern dieses Programms; er wurde "
                 "nicht entfernt, weil im Ordner " + folder + " auch andere Benutzer Einträge anlegen und umbenennen "
                 "dürfen: ein leerer Ordner an diesem Namen kann darum auch einer sein, den nicht dieses Programm angelegt hat."
               : std::string();
}

} // namespace

std::string note_possible_leftover(LeftoverKind kind, const std::string& path)
{
    const int errno_before = errno;
    std::string name;
    int out = -1;
    int folder = -1;
    // Another run of hers may remove the folder, empty, the moment it is opened: then it is made again.
    for (int opened = 0; out < 0 && opened < 3; ++opened) {
        const FolderAt& notes = notes_folder(true);
        folder = notes.fd();
        for (int attempt = 0; notes.held() && out < 0 && attempt < 100; ++attempt) {
            name = std::to_string(::getpid()) + "-" + random_letters();
            out = ::openat(notes.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
            if (out < 0 && errno != EEXIST) break;
        }
        if (out < 0 && (!notes.held() || errno != ENOENT)) break;
    }
    if (out < 0) {
        errno = errno_before;
        return std::string();
    }
    // Killed while it is written, the note is cut short and read as none: nothing of the step is made yet.
    const std::string text = std::string(kNoteHead) + kind_word(kind) + "\n" + path + "\n";
    const bool whole = ::write(out, text.data(), text.size()) == ssize_t(text.size());
    ::close(out);
    if (!whole) {
        ::unlinkat(folder, name.c_str(), 0);
        remove_notes_folder_if_empty();
        name.clear();
    }
    errno = errno_before;
    return name;
}

void drop_leftover_note(const std::string& note)
{
    if (note.empty()) return;
    const int errno_before = errno;
    const FolderAt& notes = notes_folder(false);
    if (notes.held()) ::unlinkat(notes.fd(), note.c_str(), 0);
    remove_notes_folder_if_empty();
    errno = errno_before;
}

std::vector<std::string> name_killed_leftovers()
{
    std::vector<std::string> said;
    const FolderAt& notes = notes_folder(false);
    if (!notes.held()) return said;
    for (const std::string& name : names_in_folder(notes.fd())) {
        if (!of_ended_run(name)) continue;
        const std::string text = note_text(notes.fd(), name);
        const size_t kind_end = text.find('\n', sizeof kNoteHead - 1);
        if (text.compare(0, sizeof kNoteHead - 1, kNoteHead) == 0 && kind_end != std::string::npos && text.back() == '\n') {
            const std::string kind = text.substr(sizeof kNoteHead - 1, kind_end - (sizeof kNoteHead - 1));
            const std::string path = text.substr(kind_end + 1, text.size() - kind_end - 2);
            const std::string sentence = kind == kind_word(LeftoverKind::empty_claim) ? left_thing(LeftoverKind::empty_claim, path)
                                         : kind == kind_word(LeftoverKind::private_folder)
                                             ? left_thing(LeftoverKind::private_folder, path)
                                             : std::string();
            if (!sentence.empty()) said.push_back(sentence);
        }
        // Said once: the next run says nothing of it again.
        ::unlinkat(notes.fd(), name.c_str(), 0);
    }
    remove_notes_folder_if_empty();
    return said;
}
