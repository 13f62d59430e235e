// The volumes a protocol killed at every call is run on, one row each: her own folder, a team's 2775 and
// 1777 folder, a team's tmpfs, a FAT stick for all and an exFAT stick for the team. A row's folder is made
// (or mounted) while its object lives; the test runs as her there (uid 1, in the team 4711, the row's umask).
#pragma once
#include "common/child_process.h"
#include "common/fat_stick.h"
#include "common/test_util.h"
#include "platform/os/killed_markings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace testutil {

const uid_t kKillUser = 1;     // daemon: the user whose folder it is
const gid_t kKillTeam = 4711;  // her team, a group without a name

enum class KillVolume { own, team, sticky, tmpfs, fat_for_all, exfat_for_team };

struct KillRow {
    const char* what;
    KillVolume volume;
    mode_t umask;
};

inline const KillRow* kill_rows()
{
    static const KillRow rows[] = {
        {"her own folder 0755", KillVolume::own, 022},
        {"a team folder 2775", KillVolume::team, 002},
        {"a sticky team folder 1777", KillVolume::sticky, 002},
        {"a team folder 2775 on tmpfs", KillVolume::tmpfs, 002},
        {"a FAT stick for all", KillVolume::fat_for_all, 000},
        {"an exFAT stick for the team", KillVolume::exfat_for_team, 002},
    };
    return rows;
}
const int kKillRowCount = 6;

// For INSTANTIATE_TEST_SUITE_P's names.
inline std::string kill_row_name(KillVolume v)
{
    static const char* const names[] = {"Own", "Team2775", "Sticky1777", "Tmpfs", "FatForAll", "ExfatForTeam"};
    return names[int(v)];
}

// A tmpfs mounted at folder for the team (2775, the team's group) while it lives.
class TeamTmpfs {
public:
    explicit TeamTmpfs(const std::string& folder) : folder_(folder)
    {
        std::filesystem::create_directories(folder);
        mounted_ = std::system(("mount -t tmpfs -o size=16m,mode=2775,gid=4711 tmpfs '" + folder + "' 2>/dev/null").c_str()) == 0;
    }
    ~TeamTmpfs()
    {
        if (mounted_) (void)!std::system(("umount '" + folder_ + "'").c_str());
    }
    TeamTmpfs(const TeamTmpfs&) = delete;
    TeamTmpfs& operator=(const TeamTmpfs&) = delete;
    bool mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

// The folder `name` of a row, made with the row's owner and mode (or on its volume), and a TEMP of hers
// (0700) beside it, while it lives. Needs root.
class KillFolder {
public:
    KillFolder(const KillRow& row, const std::string& name) : row_(row)
    {
        ::chmod(env_.path().c_str(), 0755);
        temp_ = env_.file("TEMP");
        std::filesystem::create_directory(temp_);
        if (::chown(temp_.c_str(), kKillUser, kKillUser) != 0 || ::chmod(temp_.c_str(), 0700) != 0) {
            why_not_ = "no TEMP of hers";
            return;
        }
        std::string folder = env_.file(name);
        switch (row.volume) {
        case KillVolume::own:
        case KillVolume::team:
        case KillVolume::sticky: {
            std::filesystem::create_directory(folder);
            const bool own = row.volume == KillVolume::own;
            if (::chown(folder.c_str(), own ? kKillUser : 0, own ? kKillUser : kKillTeam) != 0) {
                why_not_ = "no owner";
                return;
            }
            ::chmod(folder.c_str(), own ? 0755 : row.volume == KillVolume::team ? 02775 : 01777);
            break;
        }
        case KillVolume::tmpfs:
            tmpfs_ = std::make_unique<TeamTmpfs>(folder);
            if (!tmpfs_->mounted()) {
                why_not_ = "no tmpfs";
                return;
            }
            break;
        case KillVolume::fat_for_all:
            fat_ = std::make_unique<FatStick>(env_, QStringLiteral("allow_other,uid=%1,gid=%1,umask=000").arg(kKillUser));
            if (!fat_->mounted()) {
                why_not_ = fat_->why_not();
                return;
            }
            folder = fat_->file(name);
            std::filesystem::create_directory(folder);
            break;
        case KillVolume::exfat_for_team:
            exfat_ = std::make_unique<ExfatStick>(
                env_, QStringList{"-o", QStringLiteral("allow_other,uid=%1,gid=%2,umask=002").arg(kKillUser).arg(kKillTeam)});
            if (!exfat_->mounted()) {
                why_not_ = exfat_->why_not();
                return;
            }
            folder = exfat_->file(name);
            std::filesystem::create_directory(folder);
            break;
        }
        path_ = folder;
    }
    KillFolder(const KillFolder&) = delete;
    KillFolder& operator=(const KillFolder&) = delete;

    const std::string& path() const { return path_; }
    const std::string& temp() const { return temp_; }
    const std::string& why_not() const { return why_not_; }
    const KillRow& row() const { return row_; }

    // Become her (in the team) at the row's umask, in the row's folder, TEMP hers: as the program starts there.
    void become_her() const
    {
        const gid_t groups[] = {kKillTeam};
        if (::setgroups(1, groups) != 0 || ::setresgid(kKillUser, kKillUser, kKillUser) != 0 ||
            ::setresuid(kKillUser, kKillUser, kKillUser) != 0)
            ::_exit(90);
        if (::chdir(path_.c_str()) != 0) ::_exit(91);
        ::setenv("TEMP", temp_.c_str(), 1);
        ::umask(row_.umask);
    }
    // f run as she runs the program; what it found wrong, "" where nothing.
    std::string as_her(const std::function<std::string()>& f) const
    {
        const std::string said = said_in_child([&] {
            become_her();
            const std::string wrong = f();
            return wrong.empty() ? std::string("ok") : wrong;
        });
        return said == "ok" ? std::string() : said.empty() ? std::string("the run as her said nothing") : said;
    }

private:
    const KillRow& row_;
    ScratchDir env_;
    std::string temp_;
    std::unique_ptr<TeamTmpfs> tmpfs_;
    std::unique_ptr<FatStick> fat_;
    std::unique_ptr<ExfatStick> exfat_;
    std::string path_, why_not_;
};

// The stage folders of removals a kill left in folder that nothing tells from one of hers renamed there: at a
// stage's name (".tavo-weg-<pid>-XXXXXX"), 0700, holding nothing or only the file it took ("x").
inline std::vector<std::string> left_stages(const std::string& folder)
{
    std::vector<std::string> left;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        const std::string n = e.path().filename().string();
        struct stat st;
        if (n.rfind(kRemovalStageStem, 0) != 0 || ::lstat(e.path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) ||
            (st.st_mode & 0777) != 0700)
            continue;
        bool shaped = true;
        for (const auto& in : std::filesystem::directory_iterator(e.path(), ec))
            shaped = shaped && in.path().filename() == "x" && in.is_regular_file();
        if (shaped) left.push_back(n);
    }
    return left;
}

// The names in folder other than expected (sorted or not), and what a folder among them holds with its mode
// and owner, for a trace; empty where it holds just those.
inline std::string names_besides(const std::string& folder, std::vector<std::string> expected)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    if (names == expected) return std::string();
    std::string said = folder + " holds " + joined(names);
    for (const std::string& n : names) {
        struct stat st;
        if (std::find(expected.begin(), expected.end(), n) != expected.end() || ::lstat((folder + "/" + n).c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode))
            continue;
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", unsigned(st.st_mode & 07777));
        std::vector<std::string> inner;
        for (const auto& e : std::filesystem::directory_iterator(folder + "/" + n, ec)) inner.push_back(e.path().filename().string());
        said += "(" + n + ": " + mode + ", uid " + std::to_string(st.st_uid) + ", holds " + joined(inner) + ") ";
    }
    return said + "\n";
}

} // namespace testutil
