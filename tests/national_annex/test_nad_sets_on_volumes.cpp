// The sets' folder on every volume a user keeps DRAM on: a FAT and an exFAT stick (mounted for the user with
// umask 022 and 077, for all with umask 000, for her team with its group and umask 002), and a team's DRAM whose default ACL keeps members' new files group-writable. Run as that
// user, the migration puts the old file's sets at NADS, a set and the fonts file are saved beside them,
// nothing of the program's is left, and no box appears.
#include "nad_folders.h"
#include "common/child_process.h"
#include "common/fat_stick.h"
#include "national_annex/nad_sets_folder.h"
#include "platform/os/calllog.h"
#include "platform/os/folder_at.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <grp.h>
#include <sys/wait.h>
#include <string>
#include <cstring>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const gid_t kTeam = 4711;
const char* const kNames[3] = {"Alt Eins", "Alt Zwei", "Alt Drei"};

struct Umask {
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

using nadtest::boxes;
using nadtest::names_in;

// What `setfacl -d -m g:team:rwx` gives a 2775 folder: the default ACL user::rwx, group::rwx, group:team:rwx,
// mask::rwx, other::r-x, written as the system keeps it (its extended attribute, version 2).
bool set_default_acl_for_team(const std::string& folder)
{
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    const uint32_t kUndefined = 0xFFFFFFFFu;
    const Entry entries[] = {{0x01, 7, kUndefined}, {0x04, 7, kUndefined}, {0x08, 7, kTeam}, {0x10, 7, kUndefined}, {0x20, 5, kUndefined}};
    std::string value(4, '\0');
    const uint32_t version = 2;
    std::memcpy(value.data(), &version, 4);
    for (const Entry& e : entries) value.append(reinterpret_cast<const char*>(&e), sizeof e);
    return ::setxattr(folder.c_str(), "system.posix_acl_default", value.data(), value.size(), 0) == 0;
}

const uid_t kUser = 1;   // daemon, the user whose DRAM it is

// Runs f as the user (in the team only) in a child process; what it found wrong ("ok" where nothing), or why
// it did not run.
std::string as_user(const std::function<std::string()>& f)
{
    return testutil::as_user({kUser, "cannot become the user", "ok", true, {kTeam}}, f);
}

using testutil::joined;

class NadSetsOnVolumes : public NadFolders {
protected:
    // The migration and a first set's save with DRAM at folder: the sets at NADS, the set saved, nothing of
    // the program's left beside them, no box. What was found otherwise; empty where all holds.
    std::string migrate_and_save_in(const std::string& folder)
    {
        std::string wrong;
        const auto expect = [&wrong](bool holds, const std::string& what) {
            if (!holds) wrong += what + "\n";
        };
        const std::string dram_here = folder + "/DRAM";
        std::error_code ec;
        fs::create_directory(dram_here, ec);
        setenv("DRAM", dram_here.c_str(), 1);
        if (!testutil::write_file(dram_here + "/NADs-EC2.DEF", old_sets_file(kNames))) return "no old file written";
        calllog::clear();
        nad_migrate_old_sets();
        expect(boxes().empty(), "the migration said: " + boxes());
        const std::string nads = dram_here + "/NADS";
        const std::string record = kNadMigrationRecord;
        expect(names_in(nads) == std::vector<std::string>{record, "1.NAD", "2.NAD", "3.NAD"}, "NADS holds " + joined(names_in(nads)));
        expect(names_in(dram_here) == std::vector<std::string>{"NADS", "NADs-EC2.DEF"}, "DRAM holds " + joined(names_in(dram_here)));
        for (int k = 0; k < 3; ++k)
            expect(testutil::read_file(nads + "/" + std::to_string(k + 1) + ".NAD").find(kNames[k]) != std::string::npos,
                   "set " + std::to_string(k + 1) + " is not the old file's");
        // The next start takes the migration as done, silently.
        nad_forget_state();
        calllog::clear();
        nad_migrate_old_sets();
        expect(boxes().empty(), "the next start said: " + boxes());
        static NadSet set;
        nad_reset_current_set();
        set = nad_current_set;
        snprintf(set.set_name, sizeof set.set_name, "%s", "Neu");
        expect(nad_store_user_set(4, &set) == 1, std::string("the save failed: ") + nad_last_store_failure());
        expect(testutil::read_file(nads + "/4.NAD").find("Neu") != std::string::npos, "4.NAD is not the set saved");
        expect(names_in(nads) == std::vector<std::string>{record, "1.NAD", "2.NAD", "3.NAD", "4.NAD"},
               "after the save NADS holds " + joined(names_in(nads)));
        expect(names_in(dram_here) == std::vector<std::string>{"NADS", "NADs-EC2.DEF"},
               "after the save DRAM holds " + joined(names_in(dram_here)));
        expect(boxes().empty(), "the save said: " + boxes());
        // A file saved beside them through a private folder of its own (as the fonts file is): landed, nothing left.
        std::string why;
        expect(save_file_at(FolderAt::named(dram_here), "tavo52_fonts", [](FILE* f) { return std::fputs("Schrift\n", f) >= 0; }, &why),
               "the fonts file was not saved: " + why);
        expect(testutil::read_file(dram_here + "/tavo52_fonts") == "Schrift\n", "the fonts file is not the one saved");
        expect(names_in(dram_here) == std::vector<std::string>{"NADS", "NADs-EC2.DEF", "tavo52_fonts"},
               "after the fonts file's save DRAM holds " + joined(names_in(dram_here)));
        return wrong;
    }
};

} // namespace

TEST_F(NadSetsOnVolumes, TheSetsLandOnFatAndExfatSticks)
{
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a stick needs root";
    // Mounted for her (umask 022, 077), for all (umask 000), for her team (its group, umask 002).
    const QString for_her = QStringLiteral("allow_other,uid=%1,gid=%1,umask=").arg(kUser);
    const QString for_team = QStringLiteral("allow_other,uid=%1,gid=%2,umask=002").arg(kUser).arg(kTeam);
    for (const QString& options : {for_her + "022", for_her + "077", for_her + "000", for_team}) {
        for (const bool exfat : {false, true}) {
            SCOPED_TRACE(std::string(exfat ? "exFAT " : "FAT ") + options.toStdString());
            testutil::ScratchDir env;
            ::chmod(env.path().c_str(), 0755);
            const auto on = [this](const testutil::FuseStick& stick) {
                if (!stick.mounted()) GTEST_SKIP() << "no stick: " << stick.why_not();
                nad_forget_state();
                EXPECT_EQ(as_user([&] { return migrate_and_save_in(stick.file("")); }), "ok");
            };
            if (exfat) on(testutil::ExfatStick(env, QStringList{"-o", options}));
            else on(testutil::FatStick(env, options));
        }
    }
}

// A team's DRAM (2775, its group the team's) whose default ACL gives the team every right on new entries: a
// folder made with 0777 then shows 0775 whatever the umask, a private one 0700.
TEST_F(NadSetsOnVolumes, TheSetsLandInATeamsDramWithADefaultAcl)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs root to switch to";
    const Umask mask(022);
    ::chmod(root.path().c_str(), 0755);
    const std::string team = root.file("team");
    fs::create_directory(team);
    (void)!::chown(team.c_str(), ::geteuid(), kTeam);
    ::chmod(team.c_str(), 02775);
    const std::string dram_here = team + "/DRAM";
    fs::create_directory(dram_here);
    (void)!::chown(dram_here.c_str(), 0, kTeam);
    ::chmod(dram_here.c_str(), 02775);
    if (!set_default_acl_for_team(dram_here)) GTEST_SKIP() << "no default ACL here: " << std::strerror(errno);
    EXPECT_EQ(as_user([&] { return migrate_and_save_in(team); }), "ok");
    struct stat st;
    ASSERT_EQ(::stat((dram_here + "/NADS").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0775u) << "the default ACL gives the team its rights";
}

namespace {

// The step at which the filling run ends itself, for the hook (a child's own copy).
std::string g_kill_at;
void kill_at_step(const char* step)
{
    if (g_kill_at == step) ::raise(SIGKILL);
}

// The folder in which a mark's steps ("mark made", "mark written", "mark stamped") kill the run.
std::string g_kill_in;
void kill_at_mark_step(int fd, const char* step)
{
    struct stat mine, there;
    if (g_kill_at == std::string("mark ") + step && ::fstat(fd, &mine) == 0 && ::stat(g_kill_in.c_str(), &there) == 0 &&
        mine.st_ino == there.st_ino && mine.st_dev == there.st_dev)
        ::raise(SIGKILL);
}

// Pipes to the filling run paused at a step: it says it is there, and goes on when told.
int g_paused_says = -1, g_paused_hears = -1;
void pause_at_step(const char* step)
{
    if (g_kill_at != step) return;
    (void)!::write(g_paused_says, "p", 1);
    char go;
    (void)!::read(g_paused_hears, &go, 1);
}

// True where the folder's volume cannot rename without replacing (the sets are then filled into NADS).
bool renames_only_replacing(const std::string& folder)
{
    const std::string a = folder + "/probe-a", b = folder + "/probe-b";
    if (!testutil::write_file(a, "x")) return false;
    const bool refused = ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_NOREPLACE) != 0 && errno == EINVAL;
    ::unlink(a.c_str());
    ::unlink(b.c_str());
    return refused;
}

} // namespace

// A stick that cannot rename without replacing, mounted for all (umask 000): the migration fills NADS and is
// killed at each step of it (while its mark is made, written and stamped under a name of its own, once marked,
// after each file, once filled); the stick is then pulled out and
// plugged in again (a new device number and new inodes). The next start finishes the fill and says nothing,
// a set is saved, and nothing of the program's is left in DRAM or NADS.
TEST_F(NadSetsOnVolumes, AFillKilledAtEachStepIsFinishedAfterTheStickIsPluggedInAgain)
{
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a stick needs root";
    const QString options = QStringLiteral("allow_other,uid=%1,gid=%1,umask=000").arg(kUser);
    for (const bool exfat : {false, true}) {
        SCOPED_TRACE(exfat ? "exFAT" : "FAT");
        testutil::ScratchDir env;
        ::chmod(env.path().c_str(), 0755);
        // Sticks plugged in meanwhile, each in a folder of its own, taking the device numbers let go.
        struct OtherStick {
            testutil::ScratchDir env;
            testutil::FatStick stick{env, {}, 4 << 20};
        };
        std::vector<std::unique_ptr<OtherStick>> meanwhile;
        std::unique_ptr<testutil::ExfatStick> exfat_stick;
        std::unique_ptr<testutil::FatStick> fat_stick;
        if (exfat) exfat_stick = std::make_unique<testutil::ExfatStick>(env, QStringList{"-o", options});
        else fat_stick = std::make_unique<testutil::FatStick>(env, options);
        testutil::FuseStick* const stick =
            exfat ? static_cast<testutil::FuseStick*>(exfat_stick.get()) : static_cast<testutil::FuseStick*>(fat_stick.get());
        if (!stick->mounted()) GTEST_SKIP() << "no stick: " << stick->why_not();
        if (!renames_only_replacing(stick->file(""))) GTEST_SKIP() << "this stick renames without replacing";
        const std::string dram_here = stick->file("DRAM"), nads = dram_here + "/NADS";
        fs::create_directory(dram_here);
        ASSERT_TRUE(testutil::write_file(dram_here + "/NADs-EC2.DEF", old_sets_file(kNames)));
        setenv("DRAM", dram_here.c_str(), 1);
        g_kill_in = nads;
        for (const char* step : {"mark made", "mark written", "mark stamped", "marked", "1.NAD", "2.NAD", "3.NAD",
                                 kNadMigrationRecord, "filled"}) {
            SCOPED_TRACE(step);
            fs::remove_all(nads);
            g_kill_at = step;
            nad_forget_state();
            EXPECT_EQ(as_user([] {
                          set_nad_fill_hook(kill_at_step);
                          set_mark_step_hook(kill_at_mark_step);
                          nad_migrate_old_sets();
                          return std::string("not killed");
                      }),
                      "") << "the run ends where it is killed";
            // Pulled out and plugged in again; where it comes back at its old device number, other sticks are
            // plugged in meanwhile until it does not.
            struct stat before, after;
            ASSERT_EQ(::stat(nads.c_str(), &before), 0);
            for (int attempt = 0; attempt < 8; ++attempt) {
                stick->unplug();
                if (attempt > 0) meanwhile.emplace_back(std::make_unique<OtherStick>());
                ASSERT_TRUE(stick->plug_in()) << stick->why_not();
                ASSERT_EQ(::stat(nads.c_str(), &after), 0);
                if (after.st_dev != before.st_dev) break;
            }
            EXPECT_NE(before.st_dev, after.st_dev);
            nad_forget_state();
            EXPECT_EQ(as_user([&] {
                          calllog::clear();
                          nad_migrate_old_sets();
                          std::string wrong = boxes().empty() ? "" : "the next start said: " + boxes();
                          static NadSet set;
                          nad_reset_current_set();
                          set = nad_current_set;
                          snprintf(set.set_name, sizeof set.set_name, "%s", "Neu");
                          if (nad_store_user_set(4, &set) != 1) wrong += std::string("the save failed: ") + nad_last_store_failure();
                          return wrong;
                      }),
                      "ok");
            const std::string record = kNadMigrationRecord;
            EXPECT_EQ(names_in(nads), (std::vector<std::string>{record, "1.NAD", "2.NAD", "3.NAD", "4.NAD"}));
            EXPECT_EQ(names_in(dram_here), (std::vector<std::string>{"NADS", "NADs-EC2.DEF"}));
            for (int k = 0; k < 3; ++k)
                EXPECT_NE(testutil::read_file(nads + "/" + std::to_string(k + 1) + ".NAD").find(kNames[k]), std::string::npos);
        }
    }
}

// A second start while the first fills NADS on such a stick takes the running fill for no killed one (the
// mark's lock is held): it says nothing and leaves it to the first, which ends it whole.
TEST_F(NadSetsOnVolumes, AStartWhileAnotherFillsLeavesTheFillToIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a stick needs root";
    testutil::ScratchDir env;
    ::chmod(env.path().c_str(), 0755);
    const testutil::FatStick stick(env, QStringLiteral("allow_other,uid=%1,gid=%1,umask=022").arg(kUser));
    if (!stick.mounted()) GTEST_SKIP() << "no stick: " << stick.why_not();
    if (!renames_only_replacing(stick.file(""))) GTEST_SKIP() << "this stick renames without replacing";
    const std::string dram_here = stick.file("DRAM"), nads = dram_here + "/NADS";
    fs::create_directory(dram_here);
    ASSERT_TRUE(testutil::write_file(dram_here + "/NADs-EC2.DEF", old_sets_file(kNames)));
    setenv("DRAM", dram_here.c_str(), 1);
    int says[2], hears[2], told[2];
    ASSERT_EQ(::pipe(says), 0);
    ASSERT_EQ(::pipe(hears), 0);
    ASSERT_EQ(::pipe(told), 0);
    nad_forget_state();
    std::fflush(nullptr);
    const pid_t first = ::fork();
    if (first == 0) {
        if (::setresgid(kUser, kUser, kUser) != 0 || ::setresuid(kUser, kUser, kUser) != 0) ::_exit(90);
        g_kill_at = "2.NAD";
        g_paused_says = says[1];
        g_paused_hears = hears[0];
        set_nad_fill_hook(pause_at_step);
        calllog::clear();
        nad_migrate_old_sets();
        const std::string said = boxes();
        (void)!::write(told[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(says[1]);
    ::close(hears[0]);
    ::close(told[1]);
    char there;
    ASSERT_EQ(::read(says[0], &there, 1), 1) << "the first run reaches 2.NAD";
    const std::string second = as_user([] {
        calllog::clear();
        nad_migrate_old_sets();
        return boxes();
    });
    const std::vector<std::string> while_filled = names_in(nads);
    (void)!::write(hears[1], "g", 1);
    std::string first_said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(told[0], buffer, sizeof buffer)) > 0;) first_said.append(buffer, size_t(n));
    ::waitpid(first, nullptr, 0);
    for (int fd : {says[0], hears[1], told[0]}) ::close(fd);
    EXPECT_EQ(second, "ok") << "the second start says nothing";
    EXPECT_EQ(first_said, "") << "the first ends its fill";
    EXPECT_EQ(while_filled, (std::vector<std::string>{kOwnMark, "1.NAD", "2.NAD"})) << "the second writes nothing there";
    const std::string record = kNadMigrationRecord;
    EXPECT_EQ(names_in(nads), (std::vector<std::string>{record, "1.NAD", "2.NAD", "3.NAD"}));
    EXPECT_EQ(names_in(dram_here), (std::vector<std::string>{"NADS", "NADs-EC2.DEF"}));
}

// A stick root mounted for all users (every folder there root's, umask 000): no folder of hers can be made
// there, so the migration cannot succeed as it is mounted. Two readings of the list in one start say so once,
// naming the mount, and promise no repetition; nothing is left on the stick.
TEST_F(NadSetsOnVolumes, OnAStickMountedForAnotherUserTheMigrationsRefusalIsSaidOnceWithoutAPromise)
{
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a stick needs root";
    testutil::ScratchDir env;
    ::chmod(env.path().c_str(), 0755);
    const testutil::FatStick stick(env, testutil::kFatForAllUsers);
    if (!stick.mounted()) GTEST_SKIP() << "no stick: " << stick.why_not();
    const std::string dram_here = stick.file("DRAM");
    fs::create_directory(dram_here);
    ASSERT_TRUE(testutil::write_file(dram_here + "/NADs-EC2.DEF", old_sets_file(kNames)));
    setenv("DRAM", dram_here.c_str(), 1);
    nad_forget_state();
    const std::string said = as_user([] {
        calllog::clear();
        nad_migrate_old_sets();
        nad_migrate_old_sets();
        return boxes();
    });
    const std::string box = "Die Parametersätze aus " + dram_here + "/NADs-EC2.DEF wurden nicht übernommen:";
    const size_t first = said.find(box);
    ASSERT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find(box, first + 1), std::string::npos) << "said once: " << said;
    EXPECT_NE(said.find("gehört jeder Ordner, wie er eingehängt ist, dem Benutzer root"), std::string::npos) << said;
    EXPECT_EQ(said.find("wiederholt"), std::string::npos) << said;
    // A set's save there says why the sets' folder is missing.
    const std::string saved = as_user([] {
        static NadSet set;
        nad_reset_current_set();
        set = nad_current_set;
        snprintf(set.set_name, sizeof set.set_name, "%s", "Neu");
        return nad_store_user_set(4, &set) == 1 ? std::string("saved") : std::string(nad_last_store_failure());
    });
    EXPECT_EQ(saved, "der Ordner " + dram_here + "/NADS fehlt; er kann dort nicht angelegt werden: auf diesem Datenträger "
                     "gehört jeder Ordner, wie er eingehängt ist, dem Benutzer root, nicht diesem Benutzer");
    EXPECT_EQ(names_in(dram_here), (std::vector<std::string>{"NADs-EC2.DEF"}));
}
