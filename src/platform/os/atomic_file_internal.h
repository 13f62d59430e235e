// What the parts of a save share: the volume's stand-ins for tests, the chain of links, the reasons of
// the program's own and the notes of files seen. Private to the save's files; callers use atomic_file.h.
#pragma once
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

struct FileIdentity;

namespace save_detail {

// link(), fchmod() and renameat2(RENAME_NOREPLACE) as the volume answers them, or as a test makes
// every volume answer them (a FAT or exFAT stick).
int volume_link(const char* from, const char* to);
// The same for the file held open as fd, made at from: linked by its descriptor where the system's table of
// open files is there, so that what another user renames to from is never linked.
int volume_link_open(int fd, const char* from, const char* to);
int volume_fchmod(int fd, mode_t mode);
// A file without a name in folder (O_TMPFILE), private (0600), to be made whole and marked before it bears a
// name. -1 with errno; no_unnamed_files(errno) where the volume makes none (FAT, exFAT, other FUSE volumes).
int volume_open_unnamed(const char* folder);
bool no_unnamed_files(int error);
// Gives the unnamed file fd the name `name`, replacing nothing (EEXIST where it is taken).
int volume_name_unnamed(int fd, const char* name);
// A rename that must not replace a file; a volume without it says EINVAL.
int volume_rename_noreplace(const char* from, const char* to);
// What a volume answers to a link or a mode change it does not do (EOPNOTSUPP is ENOTSUP here).
bool volume_refused(int error);

// True where the volume of the file or folder held open as fd gives its entries the owner and modes of how it
// is mounted (FAT, exFAT), whatever they are made with.
bool volume_fixes_modes_of(int fd);

// Why this user may not write at path (a file or a folder, or the folder a file would go in) where the
// volume fixes who may by how it is mounted. Empty where the user may write, or where chmod could change that.
std::string volume_mounted_for_others(const std::string& path);
// True when the file st describes (at target) is write-protected for this user.
bool write_protected(const struct stat& st, const std::string& target);

std::string folder_of(const std::string& path);
std::string name_of(const std::string& path);
// The folder's name as a message shows it: absolute, without a closing "/" or "/.".
std::string folder_name(const std::string& folder);

// Where a chain of links ends for a save: at the file it replaces (which need not exist yet), or at the
// first link another user could have put at its name, which a save never writes through: another user's
// link, or this user's in a folder where others may put or rename entries, sticky or not.
struct LinkChain {
    std::string end;
    bool foreign = false;         // end is a link never written through
    bool in_open_folder = false;  // that link is this user's, in a folder others may put it in
    uid_t owner = 0;              // of that link
    std::string points_to;        // where that link points, as the system would follow it
    bool folder_seen = false;
    struct stat folder {};        // the folder that holds it, where seen
};
LinkChain follow_links(const std::string& path, bool whoever_owns = false);
// True where nobody but this user may put or rename an entry in the folder st describes (at path): only there
// can a link of hers at a name in it only have been put by her. A group-writable folder whose group holds
// nobody else counts; a sticky folder others may write does not.
bool only_this_user_put(const struct stat& folder, const std::string& path);
// The file a save of path replaces: the end of its chain of links, or another user's link in it.
std::string save_target(const std::string& path);
// Why a save of path does not write through the chain of links at path; empty where it may.
std::string foreign_link_reason(const std::string& path);

// Removes the file this program made at path (made: what it is), there or under whatever name someone
// who may write in its folder renamed it to there; nothing else (remove_own_entry_at). A second link of it
// made on purpose in the same folder (keep, a path) stays.
void remove_own_file(const std::string& path, const struct stat& made, const std::string& keep = "");
// The same for the file open as fd, made at path.
void remove_own_file(const std::string& path, int fd);

// Temporary files of a save are "<name>.save-<pid>-XXXXXX".
std::string temp_prefix(const std::string& target);
// Removes the temporary files of target whose saving process no longer runs.
void remove_stale_temporaries(const std::string& target);

// Reasons of our own beside the system's error numbers (which are all positive).
const int kWriteProtected = -1;   // the file's permission bits forbid writing
const int kNotRegular = -2;       // a pipe, device or socket stands where the file belongs
const int kIncomplete = -3;       // the file on disk is shorter than what was written
const int kDanglingLink = -4;     // the file is a link whose target cannot be created
const int kForeignLink = -5;      // another user's link stands in the file's chain of links
const int kUnreachableFolder = -6;   // no path reaches the file's folder any more
const int kSwapped = -7;          // after the rename another file than the one written stands at the name
const int kTempTaken = -8;        // another entry stands at the name the file was written under

extern thread_local int t_last_error;
extern thread_local std::string t_swapped_by;   // what stood at the name instead, for kSwapped and kTempTaken
extern thread_local std::string t_last_reason;

// The reason for a failed save, always in German: the system's own text is English.
std::string reason_of(int error);

// A mode as "%04o" and "(Eigentümer <user>, Rechte <mode>)" of what st describes.
std::string octal_mode(mode_t mode);
std::string owner_and_mode(const struct stat& st);

// What stands at a name: the thing, its relative pronoun and its pronoun.
struct Thing {
    const char* name;
    const char* which;
    const char* it;
};
const Thing kAFile{"eine Datei", "die", "sie"}, kAFolder{"ein Ordner", "der", "er"}, kALink{"ein Verweis", "der", "er"},
    kAPipe{"eine Pipe", "die", "sie"}, kADevice{"ein Gerät", "das", "es"}, kASocket{"ein Socket", "der", "er"};
const Thing& thing_of(mode_t mode);
// What stands at path (st from lstat): the thing and its owner, and for a link where it points.
std::string what_stands(const struct stat& st, const std::string& path);

// A folder's device and inode, which stay when it is renamed; empty where it cannot be looked at.
std::string folder_identity(const std::string& folder);
// The link of a kept copy moves the file's change time: noted again where it was noted just before.
void renote_after_own_link(const std::string& target, const FileIdentity& before);

} // namespace save_detail
