// What killed saves left behind: temporary files of processes that no longer run, and a settings
// file's working folder.
#include "platform/os/atomic_file.h"
#include "platform/os/atomic_file_internal.h"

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

// Removes the file at path when it is a regular file: a link or folder of a temporary file's name
// is none of a save's temporary files, at start as on a save.
void remove_if_regular(const std::string& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
}

// Removes a killed run's working folder of a settings file: only a folder of this user's, opened without
// following a link, and only the files in it, each through the folder's descriptor.
void remove_own_working_folder(const std::string& folder, const std::string& name)
{
    const int parent = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0) return;
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st;
    if (fd >= 0 && ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid()) {
        if (DIR* dir = ::fdopendir(::dup(fd))) {
            std::vector<std::string> names;
            while (const dirent* e = ::readdir(dir))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0) names.push_back(e->d_name);
            ::closedir(dir);
            for (const std::string& n : names) ::unlinkat(fd, n.c_str(), 0);
        }
        struct stat there;
        if (::fstatat(parent, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && there.st_dev == st.st_dev &&
            there.st_ino == st.st_ino)
            ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    }
    if (fd >= 0) ::close(fd);
    ::close(parent);
}

} // namespace

namespace save_detail {

// Temporary files of a save are "<name>.save-<pid>-XXXXXX".
std::string temp_prefix(const std::string& target) { return name_of(target) + ".save-"; }

// Removes the temporary files of target whose saving process no longer runs.
void remove_stale_temporaries(const std::string& target)
{
    const std::string folder = folder_of(target);
    const std::string prefix = temp_prefix(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    while (const dirent* e = ::readdir(dir)) {
        const char* name = e->d_name;
        if (std::strncmp(name, prefix.c_str(), prefix.size()) != 0) continue;
        if (dead_saver_of(name + prefix.size(), false) != 0) stale.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& path : stale) remove_if_regular(path);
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
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale, stale_folders;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        const size_t mark = name.rfind(".save-");
        if (mark == std::string::npos || mark == 0) continue;
        if (!saved_here(name.substr(0, mark))) continue;
        // A settings file's working copy lies in a folder of its own.
        if (settings_copies && (e->d_type == DT_DIR || e->d_type == DT_UNKNOWN) &&
            dead_saver_of(name.c_str() + mark + 6, false) != 0)
            stale_folders.push_back(name);
        if (e->d_type != DT_REG && e->d_type != DT_UNKNOWN) continue;
        if (dead_saver_of(name.c_str() + mark + 6, settings_copies) != 0) stale.push_back(folder + "/" + name);
    }
    ::closedir(dir);
    for (const std::string& path : stale) remove_if_regular(path);
    for (const std::string& name : stale_folders) remove_own_working_folder(folder, name);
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

