// Rare paths of a settings save: the folder made for its working copy renamed away before it was opened while
// another running program's fresh folder stands beside it, and a settings folder that is missing or that the
// user may not write. Nothing of another program is removed, and the words name what was seen.
#include "platform/env/ini_screen.h"
#include "common/test_util.h"
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include <QSettings>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/statvfs.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

using testutil::Enter;

std::string g_away, g_theirs;

// The moment the working copy's folder is made, once: it is renamed out of the folder (as another user
// renames it away), and another running program of the user's makes its own working folder beside.
void rename_away_and_make_theirs(int parent, const char* name)
{
    if (g_away.empty()) return;
    if (::renameat(parent, name, AT_FDCWD, g_away.c_str()) != 0) ADD_FAILURE() << "not renamed away: " << name;
    if (::mkdirat(parent, g_theirs.c_str(), 0700) != 0) ADD_FAILURE() << "no folder " << g_theirs;
    g_away.clear();
}

bool folder_births_known(const std::string& folder)
{
    struct statx st;
    return ::statx(AT_FDCWD, folder.c_str(), 0, STATX_BTIME, &st) == 0 && (st.stx_mask & STATX_BTIME);
}

} // namespace

// The folder made for the copy goes away before it is opened; a folder of the same user's, empty, 0700 and
// born since, is there under the name another running program gives its own ("….save-<its pid>-…"): it is
// that program's, and it stays.
TEST(SettingsRarePaths, AnotherRunningProgramsFreshFolderIsNotTakenForTheOneRenamedAway)
{
    testutil::ScratchDir dir;
    const std::string work = dir.file("work");
    std::filesystem::create_directories(work);
    if (!folder_births_known(work)) GTEST_SKIP() << "the volume does not say when a folder was born";
    // Another program that runs while the save does: a child waiting for its end.
    int hold[2];
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(hold[1]);
        char c;
        (void)!::read(hold[0], &c, 1);
        ::_exit(0);
    }
    ::close(hold[0]);
    const std::string theirs = "DEMO_01.ini.save-" + std::to_string(other) + "-qwErty";
    {
        const Enter here(work);
        ASSERT_TRUE(here.entered());
        ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        g_away = dir.file("away");
        g_theirs = theirs;
        set_folder_made_hook(rename_away_and_make_theirs);
        const bool saved = edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 1); });
        set_folder_made_hook(nullptr);
        EXPECT_TRUE(g_away.empty()) << "the folder was never made";
        EXPECT_TRUE(saved) << last_save_failure_reason();
        EXPECT_TRUE(std::filesystem::is_directory(theirs)) << "the other program's working folder was removed";
    }
    ::close(hold[1]);
    ::waitpid(other, nullptr, 0);
}

// A settings file whose folder is missing, or one the user may not write: the refusal names that, not a
// general failure of the working copy.
TEST(SettingsRarePaths, AMissingOrDeniedFolderIsNamedAsSuch)
{
    testutil::ScratchDir dir;
    const Enter here(dir.path());
    ASSERT_TRUE(here.entered());
    const auto edit = [](QSettings& s) { s.setValue(QStringLiteral("key"), 1); };
    EXPECT_FALSE(edit_settings_file(QStringLiteral("fehlt/DEMO_01.ini"), edit, SettingsWrite::Create));
    EXPECT_EQ(last_save_failure_reason(), "der Ordner " + dir.path() + "/fehlt fehlt");
    if (::geteuid() != 0) return;
    std::filesystem::create_directory("zu");
    ASSERT_EQ(::chmod("zu", 0755), 0);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    std::fflush(nullptr);
    const pid_t user = ::fork();
    if (user == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(90);
        ::prctl(PR_SET_DUMPABLE, 1);
        const bool saved = edit_settings_file(QStringLiteral("zu/DEMO_01.ini"), [](QSettings& s) { s.setValue(QStringLiteral("key"), 1); },
                                              SettingsWrite::Create);
        ::_exit(saved ? 1 : last_save_failure_reason() == "keine Schreibberechtigung" ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(user, &status, 0), user);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "exit " << WEXITSTATUS(status);
}

// A volume that counts no entries for files (tmpfs without an inode limit says f_files 0, and so no free one)
// with less room than the settings need: the save is refused for want of room, never for want of a free entry.
TEST(SettingsRarePaths, ASaveTooLargeForAVolumeThatCountsNoEntriesIsSaidFull)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a volume needs root to mount";
    testutil::ScratchDir dir;
    const std::string work = dir.file("work");
    std::filesystem::create_directories(work);
    if (::mount("tavo-test", work.c_str(), "tmpfs", 0, "size=512k,nr_inodes=0,mode=0755") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    struct statvfs volume;
    const bool counts_none = ::statvfs(work.c_str(), &volume) == 0 && volume.f_files == 0;
    std::string said;
    bool saved = true;
    size_t free_before = 0;
    {
        const Enter here(work);
        ASSERT_TRUE(here.entered());
        ASSERT_TRUE(testutil::write_file("DEMO_01.ini", "[General]\nkey=0\n"));
        // Room for about 200 KB is left: more than the 64 KB a settings file is given, less than this one's.
        ASSERT_TRUE(testutil::write_file("filler", std::string(300 * 1024, 'x')));
        ::statvfs(".", &volume);
        free_before = size_t(volume.f_bavail) * volume.f_bsize;
        saved = edit_settings_file(QStringLiteral("DEMO_01.ini"), [](QSettings& s) {
            s.setValue(QStringLiteral("key"), QString(400 * 1024, QLatin1Char('y')));
        });
        said = last_save_failure_reason();
        EXPECT_EQ(testutil::read_file("DEMO_01.ini"), "[General]\nkey=0\n");
    }
    ::umount2(work.c_str(), MNT_DETACH);
    if (!counts_none) GTEST_SKIP() << "this tmpfs counts its entries";
    EXPECT_GT(free_before, size_t(64 * 1024));
    EXPECT_FALSE(saved);
    EXPECT_EQ(said, save_failure_reason(ENOSPC));
}
