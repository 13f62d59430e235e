#include "platform/os/killed_markings.h"

#include "platform/os/atomic_file_internal.h"
#include "platform/os/folder_at.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A mark is one short line: a larger file at its name or its temporary's is none of the program's.
const off_t kMarkMostBytes = 1024;

void clear_killed_marking(int parent, const std::string& name)
{
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st;
    // Unmarked, it is the program's only where nobody else may rename a folder of hers to its name (or where the
    // volume fixes modes, and the name's form is the mark); elsewhere it is left, and named from its making's note.
    bool killed = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && not_as_made(fd, parent, 0700, false).empty() &&
                  !marked_own_folder(fd) && (nobody_else_writes_in(parent) || volume_fixes_modes(fd));
    const std::vector<std::string> names = killed ? names_in_folder(fd) : std::vector<std::string>();
    for (const std::string& n : names) {
        struct stat file;
        killed = killed && (n == kOwnMark || is_own_mark_temporary(n)) &&
                 ::fstatat(fd, n.c_str(), &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode) &&
                 file.st_uid == ::geteuid() && file.st_size <= kMarkMostBytes;
    }
    if (killed)
        for (const std::string& n : names) ::unlinkat(fd, n.c_str(), 0);
    ::close(fd);
    if (killed) remove_own_entry_at(parent, name, st);
}

} // namespace

const char kRemovalStageStem[] = ".tavo-weg-";

// True for "<pid>-XXXXXX" (six letters and digits) of a process that no longer runs.
bool of_ended_run(const std::string& rest)
{
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || dash > 10 || rest.size() != dash + 7 ||
        rest.find_first_not_of("0123456789") != dash)
        return false;
    for (size_t i = dash + 1; i < rest.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(rest[i]))) return false;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    return pid > 0 && pid <= INT_MAX && pid != ::getpid() && ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

void clear_killed_markings_at(int dir, const std::function<bool(const std::string&)>& saved_here)
{
    for (const std::string& name : names_in_folder(dir)) {
        const size_t save = name.rfind(".save-");
        if (save == std::string::npos || save == 0 || !saved_here(name.substr(0, save)) || !of_ended_run(name.substr(save + 6)))
            continue;
        clear_killed_marking(dir, name);
    }
}

void clear_killed_markings_in(const std::string& folder, const std::function<bool(const std::string&)>& saved_here)
{
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;
    clear_killed_markings_at(dir, saved_here);
    ::close(dir);
}

void clear_killed_removals_at(int dir, bool taken_is_own)
{
    const std::string stem = kRemovalStageStem;
    for (const std::string& name : names_in_folder(dir)) {
        if (name.rfind(stem, 0) != 0 || !of_ended_run(name.substr(stem.size()))) continue;
        const int fd = ::openat(dir, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st, taken;
        bool killed = ::fstat(fd, &st) == 0 && dead_stage_is_programs(dir, fd);
        const std::vector<std::string> names = killed ? names_in_folder(fd) : std::vector<std::string>();
        killed = killed && names.size() <= (taken_is_own ? 1u : 0u);
        for (const std::string& n : names)
            killed = killed && n == "x" && ::fstatat(fd, n.c_str(), &taken, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(taken.st_mode) &&
                     taken.st_uid == ::geteuid();
        if (killed)
            for (const std::string& n : names) ::unlinkat(fd, n.c_str(), 0);
        ::close(fd);
        if (killed) remove_own_entry_at(dir, name, st);
    }
}

bool dead_stage_is_programs(int dir, int stage)
{
    struct stat st;
    return ::fstat(stage, &st) == 0 && st.st_uid == ::geteuid() && not_as_made(stage, dir, 0700, false).empty() &&
           (nobody_else_writes_in(dir) || volume_fixes_modes(stage));
}

bool volume_fixes_modes(int fd) { return save_detail::volume_fixes_modes_of(fd); }
