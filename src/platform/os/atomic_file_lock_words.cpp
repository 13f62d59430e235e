// What a refusal of the save lock says: what stands at the lock file's name, whose it is, and who can
// clear it.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/atomic_file_lock.h"
#include "platform/os/error_reason.h"
#include "platform/os/paths.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace save_detail;

namespace save_detail {

std::string octal_mode(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

// "(Eigentümer <user>, Rechte <mode>)" of the file st describes.
std::string owner_and_mode(const struct stat& st)
{
    const std::string nameless = user_has_account(st.st_uid) ? "" : " ohne Benutzerkonto";
    return "(Eigentümer " + user_name(st.st_uid) + nameless + ", Rechte " + octal_mode(st.st_mode) + ")";
}

} // namespace save_detail

namespace {

// Who may rename or remove an entry at the lock's name in its folder as it is. In a folder this user may
// write, she may, unless the sticky bit keeps her from another user's entry: then only its owner or the
// folder's owner may. A number without an account is no user who could; where neither has one, the
// system's administrator.
struct Clearers {
    enum ClearedBy { Self, Named, Writers } by = Writers;
    std::string who;   // Named: "daemon", "daemon oder der Eigentümer des Ordners, root,"
    bool one = true;   // who is one user
};

Clearers clearers_of(const std::string& lock_path, const struct stat& st)
{
    const uid_t me = ::geteuid();
    const std::string folder_path = folder_of(lock_path);
    struct stat folder;
    Clearers c;
    if (::stat(folder_path.c_str(), &folder) != 0) return c;
    const bool may_write = ::access(folder_path.c_str(), W_OK | X_OK) == 0;
    const bool sticky = (folder.st_mode & S_ISVTX) != 0;
    if (may_write && (!sticky || me == 0 || st.st_uid == me || folder.st_uid == me)) {
        c.by = Clearers::Self;
        return c;
    }
    // Without the sticky bit whoever may write in the folder may clear it: which users those are, the
    // folder's modes and groups say, not this program.
    if (!sticky) return c;
    c.by = Clearers::Named;
    const bool owner_known = user_has_account(st.st_uid), folder_owner_known = user_has_account(folder.st_uid);
    const std::string by_folder = "der Eigentümer des Ordners, " + user_name(folder.st_uid) + ",";
    if (st.st_uid == folder.st_uid || !folder_owner_known) c.who = owner_known ? user_name(st.st_uid) : std::string();
    else c.who = owner_known ? user_name(st.st_uid) + " oder " + by_folder : by_folder;
    c.one = st.st_uid == folder.st_uid || !owner_known || !folder_owner_known;
    if (c.who.empty()) c.who = "der Systemverwalter";
    return c;
}

// Who can clear what stands at the lock's name (st from lstat or fstat): this user where the folder lets
// her, else in a folder with the sticky bit another user's entry only its owner or the folder's owner.
std::string who_clears(const std::string& lock_path, const struct stat& st, const Thing& t)
{
    const Clearers c = clearers_of(lock_path, st);
    const std::string it = std::string(t.it) == "er" ? "ihn" : t.it;
    if (c.by == Clearers::Named)
        return "in diesem Ordner (mit Sticky-Bit) " + std::string(c.one ? "kann nur " : "können nur ") + c.who + " " + it +
               " umbenennen oder entfernen; gespeichert werden kann erst danach";
    const std::string after = std::string(t.it) + " bleibt unverändert, und gespeichert werden kann erst, wenn " + t.it +
                              " umbenannt oder entfernt ist";
    if (c.by == Clearers::Self) return after + "; in diesem Ordner darf das auch dieser Benutzer";
    return after + "; das darf nur, wer in diesem Ordner schreiben darf";
}

// "wenn … sie umbenennt oder entfernt" of a file at the lock's name this user cannot open: who may, in the
// folder as it is.
std::string until_cleared(const std::string& lock_path, const struct stat& st)
{
    const Clearers c = clearers_of(lock_path, st);
    if (c.by == Clearers::Self) return "wenn sie umbenannt oder entfernt ist; in diesem Ordner darf das auch dieser Benutzer";
    if (c.by == Clearers::Named) return "wenn " + c.who + " sie umbenennt oder entfernt (der Ordner hat das Sticky-Bit)";
    return "wenn sie umbenannt oder entfernt ist; das darf nur, wer in diesem Ordner schreiben darf";
}

// Why the regular file at lock_path, which open() for writing refused with a denied access, cannot be
// the lock: what it is, by its size, by its content where it can be read, and by its attributes; and
// only such advice as lets the next save through.
std::string denied_refusal(const std::string& lock_path, const struct stat& st)
{
    // Where the volume fixes who may write by how it is mounted, no change of the file lets this user in.
    const std::string mounted = volume_mounted_for_others(lock_path);
    if (!mounted.empty()) return "kann nicht genommen werden: " + mounted;
    if (st.st_size > off_t(kLockContentSize)) return left_alone(lock_path, st);
    const int fd = ::open(lock_path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Shorter than the lock's text and of the mode a half-made one has: it may be the leftover of another
    // user's program killed while making it, which that user's next save here makes again. A number without
    // an account runs no program to make it again: nothing is promised of it.
    if (fd < 0 && st.st_size < off_t(kLockContentSize) && (st.st_mode & 07777) == kHalfMadeMode &&
        st.st_uid != ::geteuid() && user_has_account(st.st_uid))
        return "kann nicht genommen werden: an ihrer Stelle steht eine Datei, die dieser Benutzer weder lesen noch "
               "beschreiben darf " +
               owner_and_mode(st) +
               "; ist sie eine Speichersperre, die ein beim Anlegen beendetes Programm ihres Eigentümers halb angelegt "
               "hat, legt das nächste Speichern ihres Eigentümers in diesem Ordner sie neu an, sonst kann erst "
               "gespeichert werden, " + until_cleared(lock_path, st);
    if (fd < 0)
        return "kann nicht genommen werden: an ihrer Stelle steht eine Datei, die dieser Benutzer weder lesen noch "
               "beschreiben darf " +
               owner_and_mode(st) + "; gespeichert werden kann erst, " + until_cleared(lock_path, st);
    int flags = 0;
    const bool attributes = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    const LockFile kind = what_lock_file(fd);
    const int read_error = errno;
    ::close(fd);
    // A file whose read the system refused was not seen: that is what is said of it.
    if (kind == LockFile::Unread)
        return "kann nicht genommen werden: an ihrer Stelle steht eine Datei, die dieser Benutzer nicht beschreiben darf " +
               owner_and_mode(st) + " und deren Lesen das System verweigert (" + reason_of(read_error) +
               "); gespeichert werden kann erst, " + until_cleared(lock_path, st);
    // A half-made lock file is made 0600: one that another user can read is none of the program's.
    if (kind != LockFile::Ours) return left_alone(lock_path, st);
    if (attributes && (flags & FS_IMMUTABLE_FL))
        return "kann nicht genommen werden: sie ist als unveränderlich gekennzeichnet; gespeichert werden kann erst, "
               "wenn der Systemverwalter das aufhebt (chattr -i)";
    if (attributes && (flags & FS_APPEND_FL))
        return "kann nicht genommen werden: sie darf nur verlängert werden; gespeichert werden kann erst, wenn der "
               "Systemverwalter das aufhebt (chattr -a)";
    // Writable for every user by its mode already: something else keeps this user out.
    if ((st.st_mode & kLockMode) == kLockMode)
        return "kann nicht genommen werden: dieser Benutzer darf sie nicht öffnen " + owner_and_mode(st) +
               "; gespeichert werden kann erst, " + until_cleared(lock_path, st);
    // Only a user with an account can make it writable for all.
    const std::string opened_up = st.st_uid == ::geteuid() ? "wenn dieser Benutzer sie für alle beschreibbar macht (chmod 666) oder "
                                  : user_has_account(st.st_uid)
                                      ? "wenn ihr Eigentümer, " + user_name(st.st_uid) + ", sie für alle beschreibbar macht (chmod 666) oder "
                                      : std::string();
    return "kann nicht genommen werden: dieser Benutzer darf sie nicht öffnen " + owner_and_mode(st) +
           "; gespeichert werden kann erst, " + opened_up + until_cleared(lock_path, st);
}

} // namespace

namespace save_detail {

// What a refusal says after the lock file's name.
std::string lock_refusal(const std::string& lock_path, const std::string& what)
{
    return "die Speichersperre\n" + absolute_path(lock_path) + "\n" + what;
}

// What stands at the lock's name and who can clear it; another user's entry is named with its owner.
std::string left_alone(const std::string& lock_path, const struct stat& st)
{
    const Thing& t = thing_of(st.st_mode);
    const std::string owner = st.st_uid == ::geteuid()         ? std::string()
                              : user_has_account(st.st_uid) ? " des Benutzers " + user_name(st.st_uid)
                                                            : " der Benutzernummer " + user_name(st.st_uid) + " ohne Benutzerkonto";
    // Of a file only its content or size was seen: that is what is said, not whose program made it.
    const std::string not_ours = S_ISREG(st.st_mode) ? std::string(", deren Inhalt nicht der einer Speichersperre dieses Programms ist; ")
                                                     : std::string(", ") + t.which + " nicht von diesem Programm ist; ";
    return std::string("kann nicht genommen werden: an ihrer Stelle steht ") + t.name + owner + not_ours +
           who_clears(lock_path, st, t);
}

// A link at the lock's name, which is never followed: whose it is and where it points.
std::string link_left_alone(const std::string& lock_path, const struct stat& st)
{
    std::string to(PATH_MAX, '\0');
    const ssize_t n = ::readlink(lock_path.c_str(), to.data(), to.size());
    to.resize(n > 0 && size_t(n) < to.size() ? size_t(n) : 0);
    if (!to.empty() && to[0] != '/') to = folder_of(lock_path) + "/" + to;
    const std::string owner = user_has_account(st.st_uid) ? "des Benutzers " + user_name(st.st_uid)
                                                          : "der Benutzernummer " + user_name(st.st_uid) + " ohne Benutzerkonto";
    return "kann nicht genommen werden: an ihrer Stelle steht ein Verweis " + owner + " auf " + (to.empty() ? std::string("?") : absolute_path(to)) + ", der nicht von diesem Programm ist; " +
           who_clears(lock_path, st, kALink);
}

// The same for the open file fd at the lock's name.
std::string left_alone(const std::string& lock_path, int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        st = {};
        st.st_mode = S_IFREG;
        st.st_uid = ::geteuid();
    }
    return left_alone(lock_path, st);
}

// Why the lock file at lock_path, which open() refused with error, cannot be had.
std::string open_refusal(const std::string& lock_path, int error)
{
    struct stat st;
    if (::lstat(lock_path.c_str(), &st) != 0) return lock_refusal(lock_path, "kann nicht geöffnet werden: " + reason_of(error));
    if (!S_ISREG(st.st_mode)) return lock_refusal(lock_path, left_alone(lock_path, st));
    if (error == EACCES || error == EPERM) return lock_refusal(lock_path, denied_refusal(lock_path, st));
    return lock_refusal(lock_path, "kann nicht geöffnet werden: " + reason_of(error));
}

} // namespace save_detail
