// A folder the program makes or writes into below a folder other users may write in (the sets' folder in
// DRAM, a folder of its own in TEMP): made and opened without following a link at its name, then used only
// through the descriptor opened, so that nobody who renames it away and puts a link at its name can lead a
// write or a removal into another folder.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <ctime>
#include <sys/types.h>
#include <utility>
#include <vector>

struct stat;

class FolderAt {
public:
    FolderAt() = default;
    ~FolderAt();
    FolderAt(FolderAt&& other) noexcept;
    FolderAt& operator=(FolderAt&& other) noexcept;
    FolderAt(const FolderAt&) = delete;
    FolderAt& operator=(const FolderAt&) = delete;

    // The folder at path as the environment names it (DRAM, TEMP): the user's own, its links followed.
    static FolderAt named(const std::string& path);
    // The folder `name` (one name) in parent. Without make: a link of this user's at the name is followed;
    // another user's link is never, it is refused naming the link, its owner and where it points; where
    // nothing stands there, missing() tells. With make: the folder is made anew with mode (less the umask)
    // and taken only as made (found_as_made); where anything stands at the name already, or something else
    // than the folder made stands there when it is opened, it is refused naming what stood there (made()
    // then says whether this program had made one), never whatever stands at the name taken instead.
    static FolderAt at(const FolderAt& parent, const std::string& name, bool make, mode_t mode = 0777);
    // A new folder "<stem>XXXXXX" of this user's own in parent, 0700: nobody else can put anything in it.
    // Taken only as made, as with at(…, true).
    static FolderAt private_at(const FolderAt& parent, const std::string& stem);

    bool held() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    bool made() const { return made_; }
    bool missing() const { return missing_; }
    // Its name from the root, for messages.
    const std::string& path() const { return path_; }
    // Why it is not held, in German, naming what stood at its name.
    const std::string& refusal() const { return refusal_; }
    // "/proc/<pid>/fd/<fd>": a name that leads to this folder whatever is at its path, for a library or a
    // tool started by this program that must be handed a name.
    std::string through() const;
    // Empty while the folder at its name in its parent is this one; else what stands there now.
    std::string moved_from_name() const;
    // Notes the file st describes as written by this program at name in this folder (save_file_at notes
    // what it saves): remove_files removes it.
    void note_written(const std::string& name, const struct stat& st) const;
    // Removes the files this program noted as written in it (note_written), each only where it is still
    // the file written (device and inode), under its name or another one it was renamed to in this folder;
    // never any other name in the folder.
    void remove_files() const;
    // Removes it, empty, from its parent where it still stands, under its name or another one it was
    // renamed to there; never a folder that only took its name.
    void remove_folder() const;

private:
    // The folder name in parent, opened without following another user's link; `made` by this program
    // with mode since that moment, and then taken only as made.
    static FolderAt opened_at(const FolderAt& parent, const std::string& name, bool made, mode_t mode = 0777,
                              const struct timespec* since = nullptr);

    int fd_ = -1;
    int parent_ = -1;
    std::string name_, path_, refusal_;
    bool made_ = false, missing_ = false;
    // What note_written noted: names and what was written there.
    mutable std::vector<std::pair<std::string, std::pair<dev_t, ino_t>>> written_;
};

// Empty where the folder held open as fd, which this program made with mkdir(…, mode) just before, is
// found as what this run can know of the folder it made: this user's, with no permission that mode did not
// give (a umask and a default ACL only take some away; a volume that fixes the modes of its folders, as FAT
// or a share mounted so, gives its own), empty, and, where the volume says when a folder was born and since
// is given, born no earlier than since. Otherwise what makes it another folder, in German ("gehört dem
// Benutzer nobody", "hat die Rechte 0755", "ist nicht leer", "bestand schon, bevor …"). A folder of the
// user's own that another user renamed to the name is refused so. Without empty, what it holds is not
// looked at.
std::string not_as_made(int fd, int parent, mode_t mode, bool empty = true, const struct timespec* since = nullptr);

// Removes the entry this program made in the folder held open as dir, known by made (its device and
// inode, which stay when it is renamed): at name where it still stands there, else under whatever name
// someone who may write in dir renamed it to there. Nothing else is ever removed: a folder goes only
// empty; a file is first moved into a folder of this program's own and removed there only where it is
// the one made (anything else taken with it is put back at its name). True when it was found and removed.
// A file linked to another name on purpose keeps that name (keep).
bool remove_own_entry_at(int dir, const std::string& name, const struct stat& made, const std::string& keep = "");
// Where the entry made is now in dir: name where it stands there, else the name it was renamed to (never
// keep); empty where it is in dir no more.
std::string own_entry_name_at(int dir, const std::string& name, const struct stat& made, const std::string& keep = "");

// True where the folder held open as fd lies on a volume whose owners come from how it is mounted, mounted
// for another user: every folder made in it would be that user's, never this user's own, so none is made.
bool volume_gives_folders_another_owner(int fd);

// The moment before a folder is made, as the file system stamps the births of what it makes.
struct timespec moment_before_making();
// Removes the folder this program made at name in the folder held open as parent at `since` and could not
// open as made: someone who may write in parent renamed it aside before it was opened (and put something
// else at its name). It is found as an empty folder of this user's, of the mode it was made with, born since
// then, under another name; where the volume does not say when a folder was born, nothing is removed.
void remove_folder_renamed_before_opened(int parent, const std::string& name, mode_t mode, const struct timespec& since);

// For tests: called by at(…, true) and private_at right after the folder was made in the folder held open as
// parent, before it is opened: a test puts something else at its name there, as another user can (nullptr:
// none).
void set_folder_made_hook(void (*hook)(int parent, const char* name));
// Calls that hook where one is set: for folders the program makes without FolderAt.
void run_folder_made_hook(int parent, const char* name);
// For tests: called by private_at right after the folder it made was opened and found as made, before anything
// is put into it (its mark): a test takes it away or renames a folder onto it there, as another user can while
// it is empty (nullptr: none).
void set_folder_opened_hook(void (*hook)(int parent, const char* name));
// Calls that hook where one is set: for private folders the program makes without FolderAt.
void run_folder_opened_hook(int parent, const char* name);
// For tests: called by remove_own_entry_at once it has found the entry made at name in the folder held open
// as dir, before it moves it into its stage folder or removes it: a test puts another file at that name
// there, as another user can (nullptr: none).
void set_entry_found_hook(void (*hook)(int dir, const char* name));

// The mark a folder of this program's own bears from its making on (FolderAt::private_at puts it there): a file
// of this user's named kOwnMark whose text names the moment stamped on it as its modification time (whole
// seconds, as FAT keeps them). Text and stamp survive a new mount of the volume, as a device or inode number
// does not; a copy made anew bears another stamp. It counts in a folder nobody else may write in, or on a
// volume whose mount fixes the modes (there the mode tells nothing). A leftover is cleared only where it
// stands; a folder is removed with its mark.
extern const char kOwnMark[];
// Puts the mark into the folder held open as fd; false where it cannot be written.
bool mark_own_folder(int fd);
// True where the folder held open as fd bears this program's mark for itself.
bool marked_own_folder(int fd);
// True for the name a mark bears until it is whole, ".tavo52-eigen.save-<pid>-XXXXXX", of a run that has ended:
// a leftover of the program's own wherever it lies.
bool is_own_mark_temporary(const std::string& name);
// True where the file `name` in the folder held open as dir is such a temporary, holding a beginning of the
// mark's text (or nothing): what a killed marking leaves.
bool is_own_mark_temporary_at(int dir, const std::string& name);
// For tests: called by mark_own_folder in the folder held open as fd at each step ("made", "written",
// "stamped") before the mark has its name: a test ends the run there, as a kill does (nullptr: none).
void set_mark_step_hook(void (*hook)(int fd, const char* step));
// The mark a temporary file of the program's own bears from its making on: an extended attribute naming the
// file's device and inode. It counts only on a regular file of this user's that nobody else may write, so
// nobody else can have put it there; where the volume keeps no such attributes, no file is marked.
bool mark_own_file(int fd);
// True where the file held open as fd bears this program's mark for itself.
bool marked_own_file(int fd);

// Notes (note_possible_leftover) the private folder `name` (0700) about to be made, or about to lose its mark and
// go, in the folder held open as parent, where someone else may rename a folder of hers to that name there: the
// note, to drop once the folder is marked or gone; empty where none is needed or none can be kept.
std::string note_private_folder_at(int parent, const std::string& name);

// True where nobody but this user may put or rename anything in the folder held open as fd: it is hers, and
// neither others nor a group that holds anybody else may write in it.
bool nobody_else_writes_in(int fd);

// The names in the folder held open as fd, "." and ".." left out, in order; listed through "." opened anew
// (a duplicate of fd would share its reading position).
std::vector<std::string> names_in_folder(int fd);

// Six letters and digits, as mkstemp draws them, for a name nobody can guess.
std::string random_letters();

// What stands at name in the folder fd (never followed) as a refusal says it: "ein Verweis des Benutzers
// nobody, der auf /home/u/adir zeigt", "eine Datei des Benutzers nobody"; empty where nothing stands.
std::string what_stands_at(int fd, const std::string& name, const std::string& folder_path);

// Saves the file `name` in folder: the content goes to a new file in a private folder made in it
// (FolderAt::private_at), which then takes name's place (renameat, through descriptors only), so that no
// name another user can rename in is ever written through. A link of this user's at name is followed (the
// file it leads to is saved); another user's link, a folder or anything but a regular file at name, or a
// write-protected file is refused. An existing file keeps its permission bits. False with the German reason
// in *why; nothing the save made is left.
bool save_file_at(const FolderAt& folder, const std::string& name, const std::function<bool(FILE*)>& write,
                  std::string* why);
