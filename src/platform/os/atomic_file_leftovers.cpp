// What killed saves left behind: temporary files of processes that no longer run, and a settings
// file's working folder.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"
#include "platform/os/atomic_file_lock.h"
#include "platform/os/folder_at.h"
#include "platform/os/killed_markings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace save_detail;

namespace {

// mkstemp fills its six places from letters and digits; Qt's temporary files (the settings'
// copies and what QSettings writes beside them) from letters only.
bool is_temp_suffix(const std::string& s, size_t from, bool letters_only = false)
{
    if (s.size() < from + 6) return false;
    for (size_t i = from; i < from + 6; ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c > 0x7f || !(letters_only ? std::isalpha(c) : std::isalnum(c))) return false;
    }
    return true;
}

// For the part of a temporary name after ".save-": "<pid>-XXXXXX", or, only where settings_copy
// says the file is a settings file, its working copy's lock file "<pid>-XXXXXX.lock" or the working
// file QSettings writes beside it, "<pid>-XXXXXX.YYYYYY"; the pid of a save that no longer runs,
// else 0 (also for a name that is none of these).
long dead_saver_of(const char* rest_of_name, bool settings_copy)
{
    char* end = nullptr;
    errno = 0;
    const long pid = std::strtol(rest_of_name, &end, 10);
    if (end == rest_of_name || !std::isdigit(static_cast<unsigned char>(*rest_of_name)) || *end != '-' ||
        pid <= 0 || pid > INT_MAX || errno != 0)
        return 0;
    const std::string rest = end + 1;
    const bool temp = rest.size() == 6 && is_temp_suffix(rest, 0);
    const bool lock = rest.size() == 11 && is_temp_suffix(rest, 0) && rest.compare(6, 5, ".lock") == 0;
    const bool work = rest.size() == 13 && is_temp_suffix(rest, 0) && rest[6] == '.' && is_temp_suffix(rest, 7, true);
    if (!temp && !(settings_copy && (lock || work))) return 0;
    if (pid == ::getpid() || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) return 0;
    return pid;
}

}  // namespace

// The mark's temporary of a run that ended is named as a save's temporary is, after the mark's name.
bool is_own_mark_temporary(const std::string& name)
{
    const std::string stem = std::string(kOwnMark) + ".save-";
    return name.compare(0, stem.size(), stem) == 0 && dead_saver_of(name.c_str() + stem.size(), false) != 0;
}

namespace {

// The names in the folder held open as dir, from its beginning ("." opened anew: a duplicated descriptor
// would share, and move, the holder's reading position). The entries' types ride along.
std::vector<std::pair<std::string, unsigned char>> entries_in(int dir)
{
    std::vector<std::pair<std::string, unsigned char>> out;
    const int own = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return out;
    DIR* d = ::fdopendir(own);
    if (!d) {
        ::close(own);
        return out;
    }
    while (const dirent* e = ::readdir(d))
        if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) out.emplace_back(e->d_name, e->d_type);
    ::closedir(d);
    return out;
}

std::vector<std::string> names_in(int dir)
{
    std::vector<std::string> names;
    for (const auto& e : entries_in(dir)) names.push_back(e.first);
    return names;
}

// Removes the file `name` in the folder held open as dir where it is a temporary file the program made: a
// regular file bearing its mark, one in a folder nobody else may write in, or one on a volume whose mount
// fixes owners and modes, which keeps no mark and where anyone who may write may remove any file anyway: there
// the name of the program's form is its mark. A file of the user's that someone renamed to such a name
// elsewhere, a link or a folder stays, at start as on a save. Where lock_text_is_own, a file holding exactly the
// lock file's text is the program's too: a lock file's temporary is opened to every user before its link, and
// its removal loses nothing of anyone's.
void remove_if_regular_at(int dir, const std::string& name, bool lock_text_is_own = false)
{
    struct stat st;
    if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return;
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat opened;
    const bool own = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino &&
                     (marked_own_file(fd) || nobody_else_writes_in(dir) || volume_fixes_modes_of(fd) ||
                      (lock_text_is_own && what_lock_file(fd) == LockFile::Ours));
    ::close(fd);
    // The file looked at, not whatever another user renames to its name meanwhile.
    if (own) remove_own_entry_at(dir, name, st);
}

// True for a name this program writes into a save's private folder "<stem>.save-<pid>-XXXXXX": a settings
// file's working copy "copy-XXXXXX.ini", with the lock file and the working file QSettings makes beside it
// ("….lock", "….YYYYYY"), or, where the folder holds it alone, the file saved there under its own name.
bool written_into_working_folder(const std::string& name, const std::string& stem, size_t names)
{
    if (name == stem) return names == 1;
    const std::string copy = "copy-", ini = ".ini";
    if (name.size() < copy.size() + 6 + ini.size() || name.compare(0, copy.size(), copy) != 0 ||
        !is_temp_suffix(name, copy.size()) || name.compare(copy.size() + 6, ini.size(), ini) != 0)
        return false;
    const std::string rest = name.substr(copy.size() + 6 + ini.size());
    return rest.empty() || rest == ".lock" || (rest.size() == 7 && rest[0] == '.' && is_temp_suffix(rest, 1, true));
}

// Removes a killed run's working folder "<stem>.save-<pid>-XXXXXX" from the folder held open as parent, only
// where the program can tell it made it: it bears the program's mark (which nobody else can put into a folder
// only this user may write in, and the user would not have made), and holds nothing but names the program
// writes into it, each a regular file of this user's. Anything else at such a name (a folder of the user's
// own that someone renamed there, whatever it holds) stays as it is.
void remove_own_working_folder(int parent, const std::string& name, const std::string& stem)
{
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    // Nobody else can put anything into it or rename anything in it: what is looked at is what is removed.
    // In a folder only this user may write, a dead run's private folder is the program's without its mark: it
    // may have been killed before the mark had its name, or after the mark went. So it is on a volume whose mount
    // fixes modes, where the name's form is the mark (anyone who may write there may remove anything anyway).
    const bool marked = ::fstat(fd, &st) == 0 && not_as_made(fd, parent, 0700, false).empty() &&
                        (marked_own_folder(fd) || nobody_else_writes_in(parent) || volume_fixes_modes_of(fd));
    std::vector<std::string> names = marked ? names_in(fd) : std::vector<std::string>();
    names.erase(std::remove(names.begin(), names.end(), std::string(kOwnMark)), names.end());
    // A mark killed before it had its name is the program's too.
    const size_t files = size_t(std::count_if(names.begin(), names.end(), [](const std::string& n) { return !is_own_mark_temporary(n); }));
    bool own = marked;
    for (const std::string& n : names) {
        struct stat file;
        own = own && (is_own_mark_temporary(n) || written_into_working_folder(n, stem, files)) &&
              ::fstatat(fd, n.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode) &&
              file.st_uid == ::geteuid();
    }
    if (own) {
        for (const std::string& n : names) ::unlinkat(fd, n.c_str(), 0);
        // A mark that does not count (half made by an older run) goes with the folder judged the program's.
        if (!marked_own_folder(fd)) ::unlinkat(fd, kOwnMark, 0);
        remove_own_entry_at(parent, name, st);
    }
    ::close(fd);
}

// Removes a dead run's own folder ".tavo-weg-<pid>-XXXXXX", into which it moved a file of its own to remove it,
// where the run was killed before it went, where such a name is the program's (dead_stage_is_programs: a
// volume whose mount fixes modes keeps no mark, there the name's form is its mark). It goes where it holds
// nothing, or only the file moved in, where that is the program's (its mark, the lock's text).
void remove_dead_stage_at(int dir, const std::string& name)
{
    const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    bool own = ::fstat(fd, &st) == 0 && dead_stage_is_programs(dir, fd);
    const std::vector<std::string> names = own ? names_in(fd) : std::vector<std::string>();
    for (const std::string& n : names) {
        struct stat file;
        const int moved = n == "x" ? ::openat(fd, n.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC) : -1;
        own = own && moved >= 0 && ::fstat(moved, &file) == 0 && S_ISREG(file.st_mode) &&
              (marked_own_file(moved) || what_lock_file(moved) == LockFile::Ours);
        if (moved >= 0) ::close(moved);
    }
    if (own) {
        for (const std::string& n : names) ::unlinkat(fd, n.c_str(), 0);
        remove_own_entry_at(dir, name, st);
    }
    ::close(fd);
}

} // namespace

namespace save_detail {

// Temporary files of a save are "<name>.save-<pid>-XXXXXX".
std::string temp_prefix(const std::string& target) { return name_of(target) + ".save-"; }

// Removes the temporary files of target whose saving process no longer runs.
void remove_stale_temporaries(const std::string& target)
{
    const std::string prefix = temp_prefix(target);
    const bool lock = name_of(target) == kLockName;
    const int dir = ::open(folder_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    const std::string stage = kRemovalStageStem;
    for (const std::string& name : names_in(dir)) {
        if (name.compare(0, prefix.size(), prefix) == 0 && dead_saver_of(name.c_str() + prefix.size(), false) != 0)
            remove_if_regular_at(dir, name, lock);
        if (name.compare(0, stage.size(), stage) == 0 && dead_saver_of(name.c_str() + stage.size(), false) != 0)
            remove_dead_stage_at(dir, name);
    }
    ::close(dir);
}

} // namespace save_detail

void remove_save_leftovers(const std::string& path, bool settings_copies)
{
    const std::string target = save_target(path);
    if (!settings_copies) {
        remove_stale_temporaries(target);
        return;
    }
    const std::string name = name_of(target);
    remove_save_leftovers_in(folder_of(target), [&name](const std::string& stem) { return stem == name; }, true);
}

void remove_save_leftovers_in(const std::string& folder, const std::function<bool(const std::string&)>& saved_here,
                              bool settings_copies)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    remove_save_leftovers_at(dir, saved_here, settings_copies);
    ::close(dir);
}

void remove_save_leftovers_at(int dir, const std::function<bool(const std::string&)>& saved_here, bool settings_copies)
{
    std::vector<std::string> stale, stale_folders;
    for (const auto& e : entries_in(dir)) {
        const std::string& name = e.first;
        const size_t mark = name.rfind(".save-");
        if (mark == std::string::npos || mark == 0) continue;
        if (!saved_here(name.substr(0, mark))) continue;
        // A settings file's working copy lies in a folder of its own.
        if (settings_copies && (e.second == DT_DIR || e.second == DT_UNKNOWN) &&
            dead_saver_of(name.c_str() + mark + 6, false) != 0)
            stale_folders.push_back(name);
        if (e.second != DT_REG && e.second != DT_UNKNOWN) continue;
        if (dead_saver_of(name.c_str() + mark + 6, settings_copies) != 0) stale.push_back(name);
    }
    for (const std::string& name : stale) remove_if_regular_at(dir, name);
    for (const std::string& name : stale_folders) remove_own_working_folder(dir, name, name.substr(0, name.rfind(".save-")));
}

static bool is_copy_of(const std::string& name, const std::string& file)
{
    if (name == file) return true;
    if (name.size() <= file.size() || name.compare(0, file.size(), file) != 0) return false;
    const std::string tail = name.substr(file.size());
    if (tail == ".bak" || tail == ".neu") return true;
    // ".neu2", ".bak2", ...: the copies a save beside another program's version (or beside a kept
    // copy of other content) numbers.
    return tail.size() > 4 && (tail.compare(0, 4, ".neu") == 0 || tail.compare(0, 4, ".bak") == 0) && tail[4] != '0' &&
           tail.find_first_not_of("0123456789", 4) == std::string::npos;
}

void remove_save_leftovers_of(const std::vector<std::string>& files, const std::vector<std::string>& also_in,
                              bool settings_copies)
{
    std::map<std::string, std::vector<std::string>> names_in;   // folder -> names of files saved there
    for (const std::string& file : files) {
        const std::string target = save_target(file);
        names_in[folder_of(target)].push_back(name_of(target));
        for (const std::string& folder : also_in) names_in[folder].push_back(name_of(target));
    }
    for (const auto& folder : names_in)
        remove_save_leftovers_in(folder.first, [&folder](const std::string& stem) {
            for (const std::string& file : folder.second)
                if (is_copy_of(stem, file)) return true;
            return false;
        }, settings_copies);
}

