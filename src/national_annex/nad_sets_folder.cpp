#include "national_annex/nad_sets_folder.h"

#include "platform/os/atomic_file.h"
#include "platform/os/error_reason.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kSets[] = "NADS";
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
    return set_file_name(name, &rest) && (rest.empty() || rest.rfind(".save-", 0) == 0);
}

// A name as a sentence can show it: bytes below a space and DEL as '?'.
std::string shown(const std::string& name)
{
    std::string out = name.substr(0, 80);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out.size() < name.size() ? out + "…" : out;
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The pid of "<pid>-XXXXXX" where that process no longer runs, else 0.
long dead_migration_of(const std::string& rest)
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

} // namespace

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
    private_ = FolderAt::private_at(dram, kAsideStem + std::to_string(::getpid()) + "-");
    if (!private_.held()) {
        refusal_ = private_.refusal();
        return;
    }
    // Taken only as it was made: this user's, 0700 and empty. A folder of the user's that another renamed
    // onto the name the moment it was made is left as it is.
    struct stat st;
    if (::fstat(private_.fd(), &st) != 0 || st.st_uid != ::geteuid() || (st.st_mode & 0777) != 0700 ||
        !names_in_folder(private_.fd()).empty()) {
        const std::string there = what_stands_at(dram.fd(), private_.path().substr(dram.path().size() + 1), dram.path());
        refusal_ = "den Ordner " + private_.path() + " hatte dieses Programm eben angelegt; gleich danach stand an seinem Namen " +
                   (there.empty() ? std::string("nichts mehr") : there) + ", darum wird dort nichts geschrieben";
        private_ = FolderAt();
        return;
    }
    // Inside the private folder nobody else can rename: the folder that goes to DRAM/NADS is this one.
    sets_ = FolderAt::at(private_, kSets, true);
    if (sets_.held() && sets_.made()) return;
    refusal_ = sets_.held() ? "im Ordner " + private_.path() + " stand schon ein Ordner " + kSets : sets_.refusal();
    sets_ = FolderAt();
    // Empty, it could be replaced by another folder renamed onto its name: say what stands there instead.
    if (::fstat(private_.fd(), &st) == 0 && st.st_nlink == 0) {
        const std::string there = what_stands_at(dram.fd(), private_.path().substr(dram.path().size() + 1), dram.path());
        refusal_ = "den Ordner " + private_.path() + " hatte dieses Programm eben angelegt; bevor darin etwas angelegt war, "
                   "stand an seinem Namen " + (there.empty() ? std::string("nichts mehr") : there) +
                   ", darum wird dort nichts geschrieben";
        private_ = FolderAt();
    }
}

NadSetsAside::~NadSetsAside()
{
    if (!private_.held()) return;
    if (!placed_ && sets_.held()) {
        struct stat there, mine;
        for (const auto& w : written_)
            if (::fstatat(sets_.fd(), w.first.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
                there.st_dev == w.second.first && there.st_ino == w.second.second)
                ::unlinkat(sets_.fd(), w.first.c_str(), 0);
        if (::fstat(sets_.fd(), &mine) == 0 && ::fstatat(private_.fd(), kSets, &there, AT_SYMLINK_NOFOLLOW) == 0 &&
            same_file(mine, there))
            ::unlinkat(private_.fd(), kSets, AT_REMOVEDIR);
    }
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
        placed_ = true;
        ::fsync(dram_.fd());
        return true;
    }
    const int error = errno;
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

void nad_clear_killed_migrations(const FolderAt& dram)
{
    if (!dram.held()) return;
    for (const std::string& name : names_in_folder(dram.fd())) {
        if (name.rfind(kAsideStem, 0) != 0 || dead_migration_of(name.substr(sizeof kAsideStem - 1)) == 0) continue;
        struct stat st, sets_st, there;
        const int aside = own_folder_at(dram.fd(), name, &st);
        if (aside < 0) continue;
        const std::vector<std::string> in_aside = names_in_folder(aside);
        int sets = -1;
        bool exact = (st.st_mode & 0777) == 0700 && in_aside.size() <= 1;
        if (exact && in_aside.size() == 1) {
            sets = in_aside[0] == kSets ? own_folder_at(aside, kSets, &sets_st) : -1;
            exact = sets >= 0;
        }
        std::vector<std::string> files = sets >= 0 ? names_in_folder(sets) : std::vector<std::string>();
        for (const std::string& file : files)
            exact = exact && set_file_name(file) && file.size() == file.find('.') + 4 &&
                    ::fstatat(sets, file.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(there.st_mode) &&
                    there.st_uid == ::geteuid();
        if (exact) {
            for (const std::string& file : files) ::unlinkat(sets, file.c_str(), 0);
            if (sets >= 0 && ::fstatat(aside, kSets, &there, AT_SYMLINK_NOFOLLOW) == 0 && same_file(there, sets_st))
                ::unlinkat(aside, kSets, AT_REMOVEDIR);
            if (::fstatat(dram.fd(), name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && same_file(there, st))
                ::unlinkat(dram.fd(), name.c_str(), AT_REMOVEDIR);
        }
        if (sets >= 0) ::close(sets);
        ::close(aside);
    }
}
