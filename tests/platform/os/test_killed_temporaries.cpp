// A save killed before its rename leaves its temporary "<name>.save-<pid>-XXXXXX": private and marked until the
// rename, it is known as the program's and cleared by the next save wherever it lies (a team's 2775 folder, her
// own folder of her user private group, FAT and exFAT sticks that keep no marks). A file of hers at such a name
// that anyone else could have put there stays.
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "common/fat_stick.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <grp.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const uid_t kUser = 1;     // daemon: the user who saves; her user private group is gid 1, hers alone
const gid_t kTeam = 4711;  // a group without a name

// Runs what() in a child process as kUser (in the team) at umask mask, in folder; its exit code, or -1.
template <typename What>
int as_her(mode_t mask, const std::string& folder, What what)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const gid_t groups[] = {kTeam};
        if (::setgroups(1, groups) != 0 || ::setresgid(kUser, kUser, kUser) != 0 || ::setresuid(kUser, kUser, kUser) != 0)
            ::_exit(90);
        if (::chdir(folder.c_str()) != 0) ::_exit(91);
        ::umask(mask);
        ::_exit(what());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The end of a run killed right before its rename.
void killed(const char*) { ::_exit(42); }

std::vector<std::string> temporaries_in(const std::string& folder)
{
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().filename().string().find(".save-") != std::string::npos) found.push_back(e.path().filename().string());
    return found;
}

bool saved(const char* name)
{
    return save_file_atomically(name, [](FILE* f) { return std::fputs("neu\n", f) >= 0; });
}

} // namespace

// Saves of the position, the list and the spool killed before their rename, then saved again: nothing of the
// killed ones is left, and each file holds what the last save wrote. In a folder only she may write (her
// group's alone), a temporary's name of a run that ended is the program's even without its mark; in a team's
// folder a group-writable file at such a name is nobody's mark and stays.
TEST(KilledSaveTemporary, IsClearedByTheNextSaveWhereverItLies)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    struct Row {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode, mask;
        int stick = 0;   // 1: a FAT stick for all (umask 000); 2: an exFAT stick for the team (gid, umask 002)
    };
    const Row rows[] = {
        {"a team folder, 2775, umask 002", 0, kTeam, 02775, 002},
        {"her folder of her own group, 2775, umask 002", kUser, kUser, 02775, 002},
        {"her own folder, 0755", kUser, kUser, 0755, 022},
        {"a FAT stick for all, umask 000", 0, 0, 0, 000, 1},
        {"an exFAT stick for the team, umask 002", 0, 0, 0, 002, 2},
    };
    const char* const names[] = {"DEMO_01.inp", "DEMO_01.oli", "DEMO01.SPF"};
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const testutil::ScratchDir env;
        ::chmod(env.path().c_str(), 0755);
        std::unique_ptr<testutil::FatStick> fat;
        std::unique_ptr<testutil::ExfatStick> exfat;
        if (r.stick == 1) fat = std::make_unique<testutil::FatStick>(env, testutil::kFatForAllUsers);
        if (r.stick == 2) exfat = std::make_unique<testutil::ExfatStick>(env, QStringList{"-o", "allow_other,gid=4711,umask=002"});
        const testutil::FuseStick* stick = fat ? static_cast<const testutil::FuseStick*>(fat.get()) : exfat.get();
        if (stick && !stick->mounted()) {
            ADD_FAILURE() << stick->why_not();
            continue;
        }
        const std::string folder = stick ? stick->file("") : dir.file("f" + std::to_string(n++));
        if (!stick) {
            std::filesystem::create_directory(folder);
            ASSERT_EQ(::chown(folder.c_str(), r.owner, r.group), 0);
            ASSERT_EQ(::chmod(folder.c_str(), r.mode), 0);
        }
        for (const char* name : names) {
            SCOPED_TRACE(name);
            EXPECT_EQ(as_her(r.mask, folder, [&] {
                set_before_placing_hook(killed);
                return saved(name) ? 0 : 1;
            }), 42);
            EXPECT_EQ(temporaries_in(folder).size(), 1u) << "the killed save's temporary is there";
            EXPECT_EQ(as_her(r.mask, folder, [&] { return saved(name) ? 0 : 1; }), 0);
            EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{});
            EXPECT_EQ(testutil::read_file(folder + "/" + name), "neu\n");
        }
        if (stick) continue;
        // A group-writable file of hers at a temporary's name of a run that ended, without any mark.
        const std::string forged = folder + "/DEMO_01.inp.save-4000000-abcdef";
        ASSERT_TRUE(testutil::write_file(forged, "ihre Notiz\n"));
        ASSERT_EQ(::chown(forged.c_str(), kUser, r.group), 0);
        ASSERT_EQ(::chmod(forged.c_str(), 0664), 0);
        EXPECT_EQ(as_her(r.mask, folder, [&] { return saved("DEMO_01.inp") ? 0 : 1; }), 0);
        const bool hers_alone = r.group == kUser;
        EXPECT_EQ(std::filesystem::exists(forged), !hers_alone)
            << (hers_alone ? "only she may write there: it is the program's" : "anyone in the team may have put it there");
    }
}

namespace {
const char* g_kill_step = "";
void killed_at_step(const char*, const char* step)
{
    if (std::string(step) == g_kill_step) ::_exit(42);
}
}  // namespace

// A save killed while it made the folder's lock file beside its name, with its text whole, before and after the
// file was opened to every user: the next save clears that temporary and makes the lock file whole, wherever
// it lies. In a team's folder a file at such a name holding anything else stays.
TEST(KilledLockTemporary, IsClearedByTheNextSaveWhereverItLies)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir dir;
    ::chmod(dir.path().c_str(), 0755);
    struct Row {
        const char* what;
        gid_t group;
        mode_t mode, mask;
    };
    const Row rows[] = {
        {"a team folder, 2775, umask 002", kTeam, 02775, 002},
        {"her folder of her own group, 2775, umask 002", kUser, 02775, 002},
        {"her own folder, 0755", kUser, 0755, 022},
    };
    int n = 0;
    for (const Row& r : rows) {
        for (const char* step : {"written", "open to all"}) {
            SCOPED_TRACE(std::string(r.what) + ", killed at " + step);
            const std::string folder = dir.file("f" + std::to_string(n++));
            std::filesystem::create_directory(folder);
            ASSERT_EQ(::chown(folder.c_str(), r.group == kTeam ? 0 : kUser, r.group), 0);
            ASSERT_EQ(::chmod(folder.c_str(), r.mode), 0);
            g_kill_step = step;
            const auto locked_and_saved = [] {
                const SaveLock lock("DEMO_01.inp");
                return lock.held() && saved("DEMO_01.inp") ? 0 : 1;
            };
            EXPECT_EQ(as_her(r.mask, folder, [&] {
                set_lock_temporary_hook(killed_at_step);
                return locked_and_saved();
            }), 42);
            EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{}) << "made without a name, it leaves nothing";
            EXPECT_EQ(as_her(r.mask, folder, locked_and_saved), 0);
            EXPECT_EQ(temporaries_in(folder), std::vector<std::string>{});
            EXPECT_EQ(testutil::read_file(folder + "/.tavo52.lock"),
                      "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n");
            struct stat st;
            ASSERT_EQ(::stat((folder + "/.tavo52.lock").c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0666u);
            if (r.group != kTeam) continue;
            // A group-writable file of hers at such a name that holds anything but the lock's text stays.
            const std::string other = folder + "/.tavo52.lock.save-4000000-abcdef";
            ASSERT_TRUE(testutil::write_file(other, "ihre Notiz\n"));
            ASSERT_EQ(::chown(other.c_str(), kUser, kTeam), 0);
            ASSERT_EQ(::chmod(other.c_str(), 0666), 0);
            std::filesystem::remove(folder + "/.tavo52.lock");
            EXPECT_EQ(as_her(r.mask, folder, locked_and_saved), 0);
            EXPECT_EQ(testutil::read_file(other), "ihre Notiz\n");
        }
    }
}
