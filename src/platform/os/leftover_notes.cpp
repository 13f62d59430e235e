// Notes of the steps that can leave a thing a later run cannot tell from a file of hers, kept in a folder of
// the program's own that only she may write; at start, each note of a killed run read and its thing named once.
#include "platform/os/killed_markings.h"

#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "platform/os/leftover_notes.h"
#include "platform/os/leftover_shapes.h"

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
const size_t kNoteHeadBytes = sizeof kNoteHead - 1;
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

} // namespace

std::string leftover_note_text(const std::string& kind_word, const std::string& path)
{
    return kNoteHead + kind_word + "\n" + path + "\n";
}

bool read_leftover_note(const std::string& text, std::string* kind_word, std::string* path)
{
    const size_t kind_end = text.find('\n', kNoteHeadBytes);
    if (text.size() > size_t(kNoteMostBytes) || text.compare(0, kNoteHeadBytes, kNoteHead) != 0 ||
        kind_end == std::string::npos || kind_end == kNoteHeadBytes || kind_end + 2 > text.size() || text.back() != '\n')
        return false;
    *kind_word = text.substr(kNoteHeadBytes, kind_end - kNoteHeadBytes);
    *path = text.substr(kind_end + 1, text.size() - kind_end - 2);
    // A path holds no NUL: one that did would name another file than the note meant.
    return path->find('\0') == std::string::npos;
}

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
    // Killed while it is written, the note is cut short and read as none: nothing of the step is made yet. Synced
    // with its name before the step, so that no crash of the system keeps the step's thing without its note.
    const std::string text = leftover_note_text(leftover_kind_word(kind), path);
    const bool whole = ::write(out, text.data(), text.size()) == ssize_t(text.size()) && ::fsync(out) == 0 &&
                       ::fsync(folder) == 0;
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
        std::string kind, path;
        if (read_leftover_note(note_text(notes.fd(), name), &kind, &path)) {
            const std::string sentence = left_thing_of_word(kind, path);
            if (!sentence.empty()) said.push_back(sentence);
        }
        // Said once: the next run says nothing of it again.
        ::unlinkat(notes.fd(), name.c_str(), 0);
    }
    remove_notes_folder_if_empty();
    return said;
}
