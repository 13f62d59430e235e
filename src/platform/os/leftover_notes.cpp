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

// The notes' folder: one for each user, where its place is shared by several.
std::string notes_folder_name() { return ".tavo52-notizen-" + std::to_string(::geteuid()); }

// Where the notes' folder may be, in turn: the temporary folder, then DRAM, for where the temporary folder is
// shared (the system's is where TEMP is not set). The first that nobody else may write is taken.
std::vector<std::string> notes_places()
{
    std::vector<std::string> places = {temporary_folder()};
    const char* const dram = std::getenv("DRAM");
    std::string folder = dram ? dram : "";
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (!folder.empty() && folder != places[0]) places.push_back(folder);
    return places;
}

// The place at path, held where nobody else may write in it: elsewhere the notes' folder would be a thing of
// the program's where others write, which another could take away or put in its place.
FolderAt private_place(const std::string& path)
{
    FolderAt place = FolderAt::named(path);
    return place.held() && nobody_else_writes_in(place.fd()) ? std::move(place) : FolderAt();
}

// The notes' folder in place, opened (and, where make, made 0700): held only where it is hers and nobody else
// may write in it.
FolderAt notes_folder_in(const FolderAt& place, bool make)
{
    FolderAt notes = FolderAt::at(place, notes_folder_name(), false);
    if (make && !notes.held() && notes.missing()) notes = FolderAt::at(place, notes_folder_name(), true, 0700);
    return notes.held() && nobody_else_writes_in(notes.fd()) ? std::move(notes) : FolderAt();
}

// The place the notes' folder is in, held with it.
FolderAt& notes_parent()
{
    static FolderAt parent;
    return parent;
}

// The notes' folder at the first private place, opened (and, where make, made) once a process, and again once
// it went empty. Empty where there is none; then no note is kept.
const FolderAt& notes_folder(bool make)
{
    static FolderAt held;
    static std::string places_then;
    // Forgotten where TEMP or DRAM has changed since (a test's process runs as several users), or where it was removed.
    std::string now = std::to_string(::geteuid());
    for (const std::string& place : notes_places()) now += "#" + place;
    struct stat st;
    if (held.held() && places_then == now && ::fstat(held.fd(), &st) == 0 && st.st_nlink > 0) return held;
    places_then = now;
    held = FolderAt();
    notes_parent() = FolderAt();
    for (const std::string& path : notes_places()) {
        FolderAt place = private_place(path);
        if (!place.held()) continue;
        held = notes_folder_in(place, make);
        notes_parent() = std::move(place);
        break;
    }
    return held;
}

// The notes' folder goes once it holds no note (rmdir removes none that holds one): nothing is left behind.
void remove_notes_folder_if_empty(const FolderAt& place)
{
    if (place.held()) ::unlinkat(place.fd(), notes_folder_name().c_str(), AT_REMOVEDIR);
}
void remove_notes_folder_if_empty() { remove_notes_folder_if_empty(notes_parent()); }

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
    // Every private place: the first such may have been another while the killed run ran.
    for (const std::string& path : notes_places()) {
        const FolderAt place = private_place(path);
        const FolderAt notes = place.held() ? notes_folder_in(place, false) : FolderAt();
        if (!notes.held()) continue;
        for (const std::string& name : names_in_folder(notes.fd())) {
            if (!of_ended_run(name)) continue;
            std::string kind, note_path;
            if (read_leftover_note(note_text(notes.fd(), name), &kind, &note_path)) {
                const std::string sentence = left_thing_of_word(kind, note_path);
                if (!sentence.empty()) said.push_back(sentence);
            }
            // Said once: the next run says nothing of it again.
            ::unlinkat(notes.fd(), name.c_str(), 0);
        }
        remove_notes_folder_if_empty(place);
    }
    return said;
}
