// Saving a file so that a crash or a full disk never leaves half a file behind:
// the content goes to a temporary file in the same folder, which then replaces the old one.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

struct FileIdentity;
struct stat;

// Calls write() on a temporary stream beside path and renames it over path when every write,
// flush and close succeeded; the folder is synced after the rename. On failure the old file
// stays as it was and false is returned.
// - A write-protected file is refused (false, nothing written).
// - A symbolic link stays a link: the file it points to is saved, where no other user could have put
//   the link at its name (this user's link in a folder no other user may write, sticky or not; a group
//   holding nobody else is hers). Any other link is never written through: the save is refused, the reason names
//   the link and where it points, and its owner where that is another user, else its folder.
// - Nothing is saved in a folder that no path reaches any more.
// - An existing file keeps its permission bits (and owner where allowed); a new one gets the
//   user's default.
// - Temporary files that a killed save of the same file left behind are removed.
// - The temporary file is made exclusively and written only through what was opened; where another
//   entry stands at its name when it is renamed, or at the file's name after the rename, the save fails
//   and the reason names what stands there and its owner.
bool save_file_atomically(const std::string& path, const std::function<bool(FILE*)>& write);

// As save_file_atomically, for a file that must not exist yet: fails (the reason "die Datei gibt
// es schon") where a file is, also one another program creates while this one writes.
bool save_new_file_atomically(const std::string& path, const std::function<bool(FILE*)>& write);

// Why the last save of this thread failed, in German ("Datenträger voll", "keine
// Schreibberechtigung", "schreibgeschützt", ...); empty after a successful save.
std::string last_save_failure_reason();
// The German reason for a system error number, as a failed save or write gives it (0 reads as an
// input/output error).
std::string save_failure_reason(int error);
// The reason for a write refused with error (EACCES, EPERM) at path: "keine Schreibberechtigung" where this
// user may not write in the file's folder; where the user may, that the system refused it all the same.
std::string denied_reason(const std::string& path, int error);
// For a save that failed before or after the file itself was written (its copy, its check): the
// reason the next last_save_failure_reason() gives.
void set_save_failure_reason(const std::string& reason);

// True when the file at path (or the file a link there points to) exists and is write-protected,
// so that a save refuses it.
bool file_is_write_protected(const std::string& path);

// True when the file at path (or the folder it would be saved in) lies on a volume mounted
// read-only: no change of the file's own permissions lets a save through.
bool volume_is_read_only(const std::string& path);

// Why this user cannot replace the file at path, which no answer to a question changes: a link at path
// that another user could have put there (foreign_link_refusal's words), a read-only volume, a volume mounted so that
// only others may write on it, a write-protected file (naming another user as its owner), another
// user's file in a folder with the sticky bit. Empty where it can, or where there is no file. Every
// path of a save names this.
std::string replace_refusal_reason(const std::string& path);
// Why nothing is written at path through the chain of links there: the first link in it that another user
// could have put at its name (another user's, or this user's in a folder others may put or rename entries
// in), named with where it points and its owner or its folder (never followed to look at what is behind
// it). Empty where the chain holds no such link.
std::string foreign_link_refusal(const std::string& path);
// "der Ordner <absolute name> fehlt": the folder a save of path would write in is gone; where it is
// there, that the system said a file was not found in it; where no path reaches it,
// unreachable_folder_reason's.
std::string missing_folder_reason(const std::string& path);
// Why nothing is saved in folder, which is no longer the folder at its path (unmounted lazily while it was
// open, moved or replaced, or removed and perhaps made again): its name and what was seen. Empty where
// its path still leads to it.
std::string unreachable_folder_reason(const std::string& folder);

// Why this user may not write a file that st describes (at absolute, a name from the root) where the
// volume that holds it fixes owner and modes by how it is mounted (FAT, exFAT, NTFS through FUSE): the
// volume and who may write there, from the table of mounts in table (the system's by default). Empty on
// a volume whose modes a chmod changes. The reason a refused save gives where this user may not write.
std::string mount_refusal(const struct stat& st, const std::string& absolute,
                          const std::string& table = "/proc/self/mountinfo");

// The file a save of path replaces: the end of its chain of symbolic links, or the first link in it that
// it never writes through.
std::string save_target_of(const std::string& path);
// The end of the chain of links at path, whoever owns them: where a reader lands, for a message.
std::string link_chain_end(const std::string& path);

// Removes what killed saves of the file at path left beside it: its temporary files
// "<file>.save-<pid>-XXXXXX" of processes that no longer run. Only regular files go: a link or
// folder of such a name stays, here as on every save and at start. With settings_copies, as
// remove_save_leftovers_in says.
void remove_save_leftovers(const std::string& path, bool settings_copies = false);
// The same in folder for every file whose name saved_here accepts. With settings_copies the files
// are settings files, whose working copy QSettings also gives a lock file and a working file
// ("<file>.save-<pid>-XXXXXX.lock", "<file>.save-<pid>-XXXXXX.YYYYYY"): those go too, and the folder of
// this user's own "<file>.save-<pid>-XXXXXX" that a settings file's working copy now lies in, with the
// files in it (opened without following a link); of other files such names are no save's. Names that
// only look alike, of files this program does not save, stay.
void remove_save_leftovers_in(const std::string& folder, const std::function<bool(const std::string&)>& saved_here,
                              bool settings_copies = false);
// The same in the folder held open as dir (the sets' folder below a folder others may write): listed and
// cleared through the descriptor alone, so that a folder renamed away and a link put at its name meanwhile
// leads no removal elsewhere.
void remove_save_leftovers_at(int dir, const std::function<bool(const std::string&)>& saved_here,
                              bool settings_copies = false);
// The same for each of files and the copies saved beside it ("<file>.bak", "<file>.bak2", ...,
// "<file>.neu", "<file>.neu2", ...), in the file's folder and in each folder of also_in (where a
// working copy of it may go).
void remove_save_leftovers_of(const std::vector<std::string>& files, const std::vector<std::string>& also_in = {},
                              bool settings_copies = false);

// A write past the process's file-size limit would end the program with SIGXFSZ; ignored, it
// fails as a write error and the save reports it like a full disk. Called once at start.
void ignore_file_size_signal();

// Two programs on one file: the identity of a file (device, inode, size, modification and change time) as
// this program last read or saved it. A save of path is a successful one that notes it again. A file is
// noted under its folder's device and inode and its name, which a rename of the folder keeps.
void note_file_seen(const std::string& path);
// What a reader read: the identity of the file it opened (open_regular_file, read_regular_file),
// not of what is at path afterwards. Where another program put its own file there meanwhile, the
// next save sees a changed file and asks, instead of replacing a version nobody here has read.
// An identity not known falls back to the file at path now.
void note_file_read(const std::string& path, const FileIdentity& read);
// Forgets what was noted of path: a file that could not be read was not seen by the user.
void forget_file_seen(const std::string& path);
// True when path was noted and the file there is now another one, was changed, created or removed:
// another inode or device, another length, or another modification or change time to the nanosecond.
// A path that was noted but whose note cannot be found now (its folder is another one) counts as changed.
bool file_changed_since_seen(const std::string& path);
// True when path was noted as an existing file and there is none now.
bool file_removed_since_seen(const std::string& path);

// Two programs saving one file: the check "changed since read?" and the rename that replaces the
// file are one step for every program of this kind, whatever user runs it. While a SaveLock lives,
// this program holds an advisory lock (flock) of the lock file of the folder a save of path writes
// in: a file of the program's own (save_lock_path), made once, writable by every user and kept
// there. Where the volume takes no links (FAT) it is made at its name and held until it is whole; a
// half-made one that nobody holds (a beginning of its text; made 0600 where the volume keeps modes) is the leftover of a program killed while making it, removed and made again as a new file. Another program's lock is waited for a while. Taken again in the same program, it is the
// same lock. Never held while a question waits for the user: let go, ask, take it again.
class SaveLock {
public:
    // wait_left_ms, where given, is shared by the takings of one press of "save": -1 before the first,
    // then what is left of the one wait (kSaveLockWaitMs) that all of them have together. while_waiting,
    // where given, is called in place of the wait hook (set_save_lock_wait_hook) while another program holds it.
    explicit SaveLock(const std::string& path, int* wait_left_ms = nullptr,
                      const std::function<void()>& while_waiting = {});
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    // False when the lock could not be taken: another program held it all the while, or the lock
    // file cannot be made or opened, or something not the program's own stands at its name. A save
    // without it writes nothing; refusal() says why.
    bool held() const { return held_; }
    // Why the lock is not held, in German, as a save's failure names it; empty when held.
    const std::string& refusal() const { return refusal_; }
    // Lets go before the end of the scope.
    void release();

private:
    std::string key_;
    bool held_ = false;
    std::string refusal_;
};
// The lock file a save of path takes: ".tavo52.lock" in the folder of the end of its chain of links.
std::string save_lock_path(const std::string& path);
// How long a save waits for another program's lock before it gives up, unless a test sets its own wait.
constexpr int kSaveLockWaitMs = 5000;
// The wait of a save for another program's lock (default kSaveLockWaitMs); for tests.
void set_save_lock_wait_ms(int ms);
// Called about every 50 ms while a save waits for another program's lock: the window stays drawn.
void set_save_lock_wait_hook(void (*hook)());
// The clock the wait for a lock is measured by, in milliseconds (nullptr: the system's monotonic
// clock); for tests, whose verdict must not hang on the machine's speed.
void set_save_lock_clock(long long (*now_ms)());
// For tests: every volume refuses hard links and permission changes, as a FAT stick does (its modes
// come from how it is mounted), until switched off again.
void set_volume_refuses_links_and_modes(bool refuses);
// For tests: every volume refuses hard links but takes permission changes, as an exFAT stick does.
void set_volume_refuses_links(bool refuses);
// For tests: every volume refuses hard links and answers a permission change with success but keeps the
// mode it has, as exfat-fuse does.
void set_volume_ignores_modes(bool ignores);
// For tests: called where the lock file is made at its name (a volume without links), once it is there and
// before anything is written into it; a test ends the process there as a kill would.
void set_lock_made_in_place_hook(void (*hook)());
// For tests: called while the lock file is made beside its name (at temp), at "written" (its text whole, still
// private) and "open to all" (its mode set, before its link); a test ends the process there as a kill would.
void set_lock_temporary_hook(void (*hook)(const char* temp, const char* step));
// For tests: called by a save once it has looked at its written temporary file (at temp) and before it
// renames it into place: a test renames it aside and puts another file at its name, as another user who may
// write in the folder can (nullptr: none).
void set_before_placing_hook(void (*hook)(const char* temp));
// For tests: called by a save once its temporary file, written whole, bears its name at temp (it has none while
// it is written, where the volume makes unnamed files) and before the save looks at it (nullptr: none).
void set_temporary_named_hook(void (*hook)(const char* temp));
// The identity of the lock a save of path takes (its folder's device and inode), however path spells it.
std::string save_lock_folder_key(const std::string& path);

// The folder where temporary files go: TEMP of the environment, or the system's temporary folder
// (TMPDIR, else /tmp) only where TEMP is not set.
std::string temporary_folder();

// Where a save puts this program's version beside a file it keeps: the first of "<path>.neu",
// "<path>.neu2", "<path>.neu3", ... from copy *number on (1 is ".neu") that does not exist; the
// number used is returned in *number.
std::string free_copy_path(const std::string& path, int* number = nullptr);

// Saves a copy beside `original` through write(name), starting with *name (copy number `number`);
// where another program took that name meanwhile, the next free copy name is tried, and *name says
// which one holds the copy. False on a failure of the write's own.
bool save_under_free_copy_name(std::string* name, const std::string& original, int number,
                               const std::function<bool(const std::string&)>& write);

// Where a copy of the file a save of path replaces is kept: the first of "<path>.bak",
// "<path>.bak2", ... (from copy *number on) that does not exist, or already is that file or holds
// its bytes. A kept copy whose content differs is never the answer. Empty when every name up to
// ".bak998" holds other content.
std::string kept_copy_path(const std::string& path, int* number = nullptr);

// Keeps the file a save of path is about to replace (the end of its chain of links) under
// kept_copy_path's name: a second link to its bytes, which needs no read permission, or a copy
// where links are not possible. A name another program takes meanwhile gives way to the next free
// one; *kept says which name holds the copy (empty where there is no regular file to keep). False
// when no copy could be made; last_save_failure_reason() says why.
bool keep_copy_before_save(const std::string& path, std::string* kept);

// Empty when a file can be written in folder (a probe is created, written and removed), else why
// not in German ("Datenträger voll", "keine Schreibberechtigung", "ist kein Ordner", "ist ein
// Verweis, dessen Ziel fehlt: <target>").
std::string folder_write_refusal(const std::string& folder);

// The message of a file that could not be written: "Die Datei\n<absolute path>\nkann nicht
// geschrieben werden: <reason>."
std::string write_failure_message(const std::string& path, const std::string& reason);
