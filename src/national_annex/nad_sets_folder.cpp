#include "national_annex/nad_sets_folder.h"

#include "platform/os/atomic_file.h"
#include "platform/os/error_reason.h"
#include "platform/os/killed_markings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char kNadMigrationRecord[] = ".tavo52-uebernommen";

namespace {

const char kSets[] = "NADS";

void (*g_fill_hook)(const char*) = nullptr;

void fill_step(const char* step)
{
    if (g_fill_hook) g_fill_hook(step);
}
const char kAsideStem[] = "NADS.save-";

// "<n>.NAD" with n a number the set files are numbered with (1, 2, ...); `rest` receives what follows.
bool set_file_name(const std::string& name, std::string* rest = nullptr)
{
    const size_t dot = name.find('.');
    if (dot == 0 || dot == std::string::npos || name[0] == '0' || name.find_first_not_of("0123456789") != dot ||
        name.compare(dot, 4, ".NAD") != 0)
        return false;
    if (rest) *rest = name.substr(dot + 4);
    return true;
}

// The names a set's save keeps in the sets' folder: the set files, and what a save of one leaves beside them.
bool kept_in_sets_folder(const std::string& name)
{
    std::string rest;
    // A mark before it has its name (a running fill's, or one a killed run left) is the program's, never "kein
    // Parametersatz".
    // So is the folder a removal moves a file into (".tavo-weg-<pid>-XXXXXX"), and what a FUSE volume keeps
    // of a file removed while a killed run still held it open (".fuse_hidden…", gone once it is closed).
    return name == kNadMigrationRecord || name.rfind(std::string(kOwnMark) + ".save-", 0) == 0 ||
           name.rfind(kRemovalStageStem, 0) == 0 || name.rfind(".fuse_hidden", 0) == 0 ||
           (set_file_name(name, &rest) && (rest.empty() || rest.rfind(".save-", 0) == 0));
}

// A name as a sentence can show it: bytes below a space and DEL as '?'.
std::string shown(const std::string& name)
{
    std::string out = name.substr(0, 80);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out.size() < name.size() ? out + "…" : out;
}

// The pid of "<pid>-XXXXXX" where that process no longer runs, else 0.
long dead_run_of(const std::string& rest)
{
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 10 || rest.size() != dash + 7 ||
        rest.find_first_not_of("0123456789") != dash)
        return 0;
    for (size_t i = dash + 1; i < rest.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(rest[i]))) return 0;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    if (pid <= 0 || pid > INT_MAX || pid == ::getpid()) return 0;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH ? pid : 0;
}

// The folder name in parent opened without following a link: held only where it is a folder of this user's.
int own_folder_at(int parent, const std::string& name, struct stat* st)
{
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && ::fstat(fd, st) == 0 && st->st_uid == ::geteuid()) return fd;
    if (fd >= 0) ::close(fd);
    return -1;
}

// A mark is one short line: a larger file at its name or its temporary's is none of the program's.
const off_t kMarkMostBytes = 1024;

// True where name in the folder fd is what a marking leaves there: the mark's temporary of a run that ended,
// or (where with_mark) a mark, each a short regular file of this user's.
bool marking_leftover_at(int fd, const std::string& name, bool with_mark)
{
    struct stat st;
    return (is_own_mark_temporary(name) || (with_mark && name == kOwnMark)) &&
           ::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
           st.st_size <= kMarkMostBytes;
}

// FNV-1a over bytes, 64 bits: enough to tell one old file from another, nobody need forge it (the record
// counts only in a file of this user's).
unsigned long long digest(const std::string& bytes)
{
    unsigned long long h = 14695981039346656037ull;
    for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Writes bytes into the new file name in the folder fd (made exclusively: nothing is replaced); its device
// and inode to *st. False with errno set.
bool write_new(int fd, const std::string& name, const std::string& bytes, struct stat* st)
{
    const int out = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (out < 0) return false;
    bool ok = ::fstat(out, st) == 0;
    for (size_t at = 0; ok && at < bytes.size();) {
        const ssize_t n = ::write(out, bytes.data() + at, bytes.size() - at);
        ok = n > 0;
        if (ok) at += size_t(n);
    }
    ok = ok && ::fsync(out) == 0;
    const int error = errno;
    ok = ::close(out) == 0 && ok;
    if (!ok && errno == 0) errno = error ? error : EIO;
    return ok;
}

// The bytes of the regular file name in fd where it is the file id says; false otherwise.
bool bytes_of(int fd, const std::string& name, const std::pair<dev_t, ino_t>& id, std::string* bytes)
{
    const int in = ::openat(fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    bool ok = in >= 0 && ::fstat(in, &st) == 0 && S_ISREG(st.st_mode) && st.st_dev == id.first && st.st_ino == id.second;
    bytes->clear();
    char chunk[65536];
    for (ssize_t n; ok && (n = ::read(in, chunk, sizeof chunk)) != 0;) {
        ok = n > 0;
        if (ok) bytes->append(chunk, size_t(n));
    }
    const int error = errno;
    if (in >= 0) ::close(in);
    if (!ok && errno == 0) errno = error ? error : EIO;
    return ok;
}

} // namespace

std::string nad_migration_record_text(const std::string& old_bytes)
{
    char text[128];
    std::snprintf(text, sizeof text, "NADs-EC2.DEF %zu %016llx\n", old_bytes.size(), digest(old_bytes));
    return text;
}

bool nad_holds_migration_record(int fd, const std::string& old_bytes)
{
    struct stat st;
    if (fd < 0 || ::fstatat(fd, kNadMigrationRecord, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_uid != ::geteuid() || st.st_size > 1024)
        return false;
    std::string bytes;
    return bytes_of(fd, kNadMigrationRecord, {st.st_dev, st.st_ino}, &bytes) && bytes == nad_migration_record_text(old_bytes);
}

std::string nad_not_sets_folder(const FolderAt& dram, const FolderAt& nads)
{
    for (const std::string& name : names_in_folder(nads.fd())) {
        if (kept_in_sets_folder(name)) continue;
        const std::string there = dram.held() ? what_stands_at(dram.fd(), kSets, dram.path()) : std::string();
        return "der Ordner " + nads.path() + (there.empty() ? std::string() : " (" + there + ")") + " enthält \"" +
               shown(name) + "\", was kein Parametersatz ist: er ist nicht der Ordner der Parametersätze, darum wird "
               "dort nichts geschrieben";
    }
    return std::string();
}

NadSetsAside::NadSetsAside(const FolderAt& dram) : dram_(dram)
{
    // Made, found as made and marked as the program's by private_at: nobody else reaches into it.
    private_ = FolderAt::private_at(dram, kAsideStem + std::to_string(::getpid()) + "-");
    if (!private_.held()) {
        refusal_ = private_.refusal();
        return;
    }
    // Held while it lives: another program (on another computer too, where this one's number tells nothing)
    // clears no aside whose mark is held.
    lock_ = ::openat(private_.fd(), kOwnMark, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock_ >= 0) (void)::flock(lock_, LOCK_EX | LOCK_NB);
    // Inside the private folder nobody else can rename: the folder that goes to DRAM/NADS is this one.
    sets_ = FolderAt::at(private_, kSets, true);
    if (sets_.held() && sets_.made()) return;
    refusal_ = sets_.held() ? "im Ordner " + private_.path() + " stand schon ein Ordner " + kSets : sets_.refusal();
    sets_ = FolderAt();
    // Emptied and replaced by another folder renamed onto its name: say what stands there instead.
    struct stat st;
    if (::fstat(private_.fd(), &st) == 0 && st.st_nlink == 0) {
        const std::string there = what_stands_at(dram.fd(), private_.path().substr(dram.path().size() + 1), dram.path());
        refusal_ = "den Ordner " + private_.path() + " hatte dieses Programm eben angelegt; bevor darin etwas angelegt war, "
                   "stand an seinem Namen " + (there.empty() ? std::string("nichts mehr") : there) +
                   ", darum wird dort nichts geschrieben";
    }
}

NadSetsAside::~NadSetsAside()
{
    if (!private_.held()) return;
    // Renamed, the sets' folder is DRAM/NADS now; else its files and it go, each only where it is the one made.
    if (!renamed_ && sets_.held()) {
        for (const auto& w : written_) {
            struct stat made{};
            made.st_dev = w.second.first;
            made.st_ino = w.second.second;
            made.st_mode = S_IFREG;
            remove_own_entry_at(sets_.fd(), w.first, made);
        }
        sets_.remove_folder();
    }
    if (lock_ >= 0) ::close(lock_);
    private_.remove_folder();
}

bool NadSetsAside::write(const std::string& name, const std::function<void(FILE*)>& write, std::string* why)
{
    const int fd = ::openat(sets_.fd(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0) written_.push_back({name, {st.st_dev, st.st_ino}});
    FILE* f = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
    bool ok = f != nullptr;
    if (f) {
        errno = 0;
        write(f);
        ok = std::fflush(f) == 0 && !std::ferror(f);
        ok = ok && ::fsync(::fileno(f)) == 0;
        // What the file holds on disk must be all that was written.
        const long length = std::ftell(f);
        ok = ok && ::fstat(::fileno(f), &st) == 0 && length >= 0 && st.st_size == off_t(length);
        const int error = errno;
        ok = std::fclose(f) == 0 && ok;
        if (!ok && errno == 0) errno = error ? error : EIO;
    } else if (fd >= 0) {
        ::close(fd);
    }
    if (ok) return true;
    const int error = errno;
    *why = error == ENOSPC ? no_space_reason(dram_.path()) : save_failure_reason(error);
    return false;
}

bool NadSetsAside::place(std::string* why, bool* obstacle)
{
    *obstacle = false;
    if (::fsync(sets_.fd()) != 0 && errno != EINVAL) {
        *why = "die Parametersätze im Ordner " + sets_.path() + " konnten nicht gesichert werden: " + save_failure_reason(errno);
        return false;
    }
    if (::renameat2(private_.fd(), kSets, dram_.fd(), kSets, RENAME_NOREPLACE) == 0) {
        renamed_ = true;
        ::fsync(dram_.fd());
        return true;
    }
    const int error = errno;
    // A volume without that rename (a FUSE FAT volume, some shares): the sets go in another way.
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) return place_by_writing(why, obstacle);
    const std::string nads = dram_.path() + "/" + kSets;
    const std::string there = what_stands_at(dram_.fd(), kSets, dram_.path());
    if (error == EEXIST || error == ENOTEMPTY) {
        *obstacle = true;
        *why = "an der Stelle des Ordners " + nads + " stand, als die Parametersätze dorthin gelegt werden sollten, " +
               (there.empty() ? std::string("etwas, das gleich danach wieder fehlte") : there);
        return false;
    }
    *why = "der Ordner " + sets_.path() + " mit den Parametersätzen kann nicht nach " + nads + " gelegt werden: " +
           system_error_reason(error);
    return false;
}

bool NadSetsAside::place_by_writing(std::string* why, bool* obstacle)
{
    const std::string nads_path = dram_.path() + "/" + kSets;
    // Made only where nothing stands at the name, and taken only as made.
    const FolderAt nads = FolderAt::at(dram_, kSets, true);
    if (!nads.held()) {
        *obstacle = ::faccessat(dram_.fd(), kSets, F_OK, AT_SYMLINK_NOFOLLOW) == 0;
        const std::string there = what_stands_at(dram_.fd(), kSets, dram_.path());
        *why = nads.made() || there.empty()
                   ? nads.refusal()
                   : "an der Stelle des Ordners " + nads_path + " stand, als die Parametersätze dorthin gelegt werden sollten, " + there;
        return false;
    }
    // Marked as the program's while it is filled, the mark held locked: a run killed meanwhile leaves a folder
    // the next start knows as its own and fills to the end (nad_finish_killed_fill).
    if (!mark_own_folder(nads.fd())) {
        *why = "im Ordner " + nads_path + " kann nichts angelegt werden: " + save_failure_reason(errno);
        nads.remove_folder();
        return false;
    }
    const int fill_lock = ::openat(nads.fd(), kOwnMark, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fill_lock >= 0) (void)::flock(fill_lock, LOCK_EX | LOCK_NB);
    fill_step("marked");
    // In the order written, the record last: a run killed before it leaves sets that are not taken as done.
    std::string bytes;
    for (const auto& w : written_) {
        struct stat st;
        if (!bytes_of(sets_.fd(), w.first, w.second, &bytes) || !write_new(nads.fd(), w.first, bytes, &st)) {
            const int error = errno;
            if (fill_lock >= 0) ::close(fill_lock);
            if (::fstatat(nads.fd(), w.first.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || error != EEXIST)
                *why = "die Datei " + w.first + " konnte nicht in den Ordner " + nads_path + " geschrieben werden: " +
                       (error == ENOSPC ? no_space_reason(dram_.path()) : save_failure_reason(error));
            else
                *why = "im Ordner " + nads_path + ", den dieses Programm eben angelegt hatte, stand an der Stelle von " +
                       w.first + " schon " + what_stands_at(nads.fd(), w.first, nads_path);
            nads.remove_files();
            nads.remove_folder();
            return false;
        }
        nads.note_written(w.first, st);
        fill_step(w.first.c_str());
    }
    ::fsync(nads.fd());
    fill_step("filled");
    // Closed first: a FUSE volume keeps a file removed while open as ".fuse_hidden…" in the sets' folder.
    if (fill_lock >= 0) ::close(fill_lock);
    ::unlinkat(nads.fd(), kOwnMark, 0);
    ::fsync(dram_.fd());
    return true;
}

namespace {

// Where a fill was killed before its mark had its name, the sets' folder holds nothing but that mark's
// temporary: it goes and the folder is marked anew. True where the folder bears the mark then.
bool marked_anew_after_killed_marking(const FolderAt& nads)
{
    const std::vector<std::string> names = names_in_folder(nads.fd());
    bool killed_marking = !names.empty();
    for (const std::string& name : names) killed_marking = killed_marking && marking_leftover_at(nads.fd(), name, false);
    if (!killed_marking) return false;
    for (const std::string& name : names) ::unlinkat(nads.fd(), name.c_str(), 0);
    if (!names_in_folder(nads.fd()).empty() || !mark_own_folder(nads.fd())) return false;
    // A mark that does not count in this folder (others may write in it) is not left there.
    if (marked_own_folder(nads.fd())) return true;
    ::unlinkat(nads.fd(), kOwnMark, 0);
    return false;
}

}  // namespace

int nad_finish_killed_fill(const FolderAt& nads, const std::vector<std::pair<std::string, std::string>>& files,
                           std::string* why)
{
    if (!nads.held()) return 0;
    if (!marked_own_folder(nads.fd()) && !marked_anew_after_killed_marking(nads)) return 0;
    const int mark = ::openat(nads.fd(), kOwnMark, O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (mark < 0) return 0;
    if (::flock(mark, LOCK_EX | LOCK_NB) != 0) {
        ::close(mark);
        return 2;
    }
    int result = 1;
    for (const auto& file : files) {
        struct stat st;
        std::string bytes;
        if (::fstatat(nads.fd(), file.first.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            const bool ours = S_ISREG(st.st_mode) && st.st_uid == ::geteuid() &&
                              bytes_of(nads.fd(), file.first, {st.st_dev, st.st_ino}, &bytes);
            if (ours && bytes == file.second) continue;
            // Cut where the killed run stopped writing it: written anew.
            if (!ours || file.second.compare(0, bytes.size(), bytes) != 0 || !remove_own_entry_at(nads.fd(), file.first, st)) {
                *why = "im Ordner " + nads.path() + ", den dieses Programm für die Parametersätze angelegt hatte, steht an "
                       "der Stelle von " + file.first + " " + what_stands_at(nads.fd(), file.first, nads.path()) +
                       ", nicht, was es dort hinlegte";
                result = -1;
                break;
            }
        }
        if (!write_new(nads.fd(), file.first, file.second, &st)) {
            *why = "die Datei " + file.first + " konnte nicht in den Ordner " + nads.path() + " geschrieben werden: " +
                   save_failure_reason(errno);
            result = -1;
            break;
        }
    }
    // Closed before the mark goes: a FUSE volume keeps a file removed while open as ".fuse_hidden…".
    ::close(mark);
    if (result == 1) {
        ::fsync(nads.fd());
        ::unlinkat(nads.fd(), kOwnMark, 0);
    }
    return result;
}

namespace {

void mark_empty_sets_folder(const FolderAt& dram)
{
    struct stat st;
    const int fd = own_folder_at(dram.fd(), kSets, &st);
    if (fd < 0) return;
    // Others may write in it where its mark does not count: there it is not marked.
    if (not_as_made(fd, dram.fd(), 0777, true).empty() && mark_own_folder(fd) && !marked_own_folder(fd))
        ::unlinkat(fd, kOwnMark, 0);
    ::close(fd);
}

} // namespace

void set_nad_fill_hook(void (*hook)(const char* step)) { g_fill_hook = hook; }

void nad_clear_killed_migrations(const FolderAt& dram)
{
    if (!dram.held()) return;
    for (const std::string& name : names_in_folder(dram.fd())) {
        if (name.rfind(kAsideStem, 0) != 0 || dead_run_of(name.substr(sizeof kAsideStem - 1)) == 0) continue;
        struct stat st, sets_st, there;
        const int aside = own_folder_at(dram.fd(), name, &st);
        if (aside < 0) continue;
        // The program's mark, held by nobody: a running program's aside (here or elsewhere) holds it locked.
        const bool marked = marked_own_folder(aside);
        const int mark = marked ? ::openat(aside, kOwnMark, O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
        // An aside killed before its mark counted (made, or its mark half made) is the program's too where nobody
        // else may rename a folder of hers to its name (or the volume fixes modes), as made and holding nothing
        // but what its marking leaves. Elsewhere it stays, and the next start names it from its making's note.
        bool exact = marked ? mark >= 0 && ::flock(mark, LOCK_EX | LOCK_NB) == 0
                            : not_as_made(aside, dram.fd(), 0700, false).empty() &&
                                  (nobody_else_writes_in(dram.fd()) || volume_fixes_modes(aside));
        std::vector<std::string> in_aside = exact ? names_in_folder(aside) : std::vector<std::string>();
        if (marked) in_aside.erase(std::remove(in_aside.begin(), in_aside.end(), std::string(kOwnMark)), in_aside.end());
        std::vector<std::string> mark_temporaries;
        for (const std::string& n : in_aside)
            if (marking_leftover_at(aside, n, !marked)) mark_temporaries.push_back(n);
        for (const std::string& n : mark_temporaries) in_aside.erase(std::find(in_aside.begin(), in_aside.end(), n));
        int sets = -1;
        exact = exact && in_aside.size() <= (marked ? 1u : 0u);
        if (exact && in_aside.size() == 1) {
            sets = in_aside[0] == kSets ? own_folder_at(aside, kSets, &sets_st) : -1;
            exact = sets >= 0;
        }
        // A removal killed in the sets' folder aside (its files are removed through a stage where the volume lets
        // others write in every folder) left its stage there.
        if (exact && sets >= 0) clear_killed_removals_at(sets, true);
        std::vector<std::string> files = sets >= 0 ? names_in_folder(sets) : std::vector<std::string>();
        for (const std::string& file : files)
            exact = exact && (file == kNadMigrationRecord || (set_file_name(file) && file.size() == file.find('.') + 4)) &&
                    ::fstatat(sets, file.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(there.st_mode) &&
                    there.st_uid == ::geteuid();
        // A complete aside of a run that ended went on to fill DRAM/NADS in place where the volume cannot rename
        // without replacing: killed right after it made that folder, before its mark had a name, it left it empty.
        // Marked anew, the start fills it to the end (nad_finish_killed_fill).
        if (exact && sets >= 0 && std::count(files.begin(), files.end(), std::string(kNadMigrationRecord)) == 1)
            mark_empty_sets_folder(dram);
        if (exact) {
            for (const std::string& file : files)
                if (::fstatat(sets, file.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0) remove_own_entry_at(sets, file, there);
            if (sets >= 0) remove_own_entry_at(aside, kSets, sets_st);
            for (const std::string& n : mark_temporaries) ::unlinkat(aside, n.c_str(), 0);
        }
        if (sets >= 0) ::close(sets);
        // The mark is closed before the aside goes with it: a FUSE volume keeps a file removed while open as
        // ".fuse_hidden…", and the aside would stay.
        if (mark >= 0) ::close(mark);
        ::close(aside);
        if (exact) remove_own_entry_at(dram.fd(), name, st);
    }
}

void nad_clear_killed_saves(const FolderAt& nads)
{
    if (!nads.held()) return;
    // Every set's, not only the one about to be saved: a killed save of another set leaves its folder too.
    remove_save_leftovers_at(nads.fd(), [](const std::string& stem) {
        std::string rest;
        return set_file_name(stem, &rest) && rest.empty();
    }, true);
    // A save killed before its private folder's mark counted: that folder, as made, with what its marking left.
    clear_killed_markings_at(nads.fd(), [](const std::string& stem) {
        std::string rest;
        return set_file_name(stem, &rest) && rest.empty();
    });
    // A mark's temporary of a run that ended, the program's wherever it lies; a killed removal's stage.
    for (const std::string& name : names_in_folder(nads.fd())) {
        struct stat st;
        if (marking_leftover_at(nads.fd(), name, false) && ::fstatat(nads.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            remove_own_entry_at(nads.fd(), name, st);
    }
    clear_killed_removals_at(nads.fd(), false);
}
