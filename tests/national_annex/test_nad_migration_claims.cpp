// What a member puts at DRAM/NADS before the user's start or while her migration writes its sets aside (his
// empty folder, his folder with his set, her own empty folder, her link to a folder of hers holding only sets,
// that folder itself): at every start her old sets stand at NADS or a box says they do not, naming what
// stands there; nothing of hers changes. Two programs migrating at once, and another program clearing killed
// migrations meanwhile (one on another computer, where this one's number says nothing), leave the sets whole
// and say nothing.
#include "nad_folders.h"
#include "common/child_process.h"
#include "national_annex/nad_sets_folder.h"
#include "platform/os/calllog.h"
#include "platform/os/error_reason.h"
#include "platform/os/folder_at.h"
#include "platform/os/killed_markings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const uid_t kMember = 2;   // bin
const char* const kNames[3] = {"Alt Eins", "Alt Zwei", "Alt Drei"};

using nadtest::boxes;
using nadtest::names_in;

// Runs f in a child process (a start of the program of its own); what it showed in boxes.
std::string in_child(const std::function<void()>& f)
{
    return testutil::said_in_child([&] {
        calllog::clear();
        f();
        return boxes();
    });
}

// What the folder-made hook does the moment the migration made its folder NADS aside (once).
std::function<void()> g_at_aside;

void on_folder_made(int, const char* name)
{
    if (std::string(name) != "NADS" || !g_at_aside) return;
    const std::function<void()> act = std::move(g_at_aside);
    g_at_aside = nullptr;
    act();
}

struct HookScope {
    explicit HookScope(std::function<void()> act)
    {
        g_at_aside = std::move(act);
        set_folder_made_hook(on_folder_made);
    }
    ~HookScope()
    {
        set_folder_made_hook(nullptr);
        g_at_aside = nullptr;
    }
};

class NadMigrationClaims : public NadFolders {
protected:
    std::string nads = dram + "/NADS", hers = root.file("meine");
    const std::string her_set = "NAD/Version 1\n\n 1 \xAEMeins\xAF 0\n";

    void SetUp() override
    {
        NadFolders::SetUp();
        ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file(kNames)));
    }
    // Her folder holding only sets of hers (not the old file's).
    void her_sets_folder()
    {
        fs::create_directory(hers);
        for (const char* n : {"1.NAD", "2.NAD", "3.NAD"}) ASSERT_TRUE(testutil::write_file(hers + "/" + n, her_set));
    }
};

struct Claim {
    const char* what;
    const char* says;   // in the box: what stands at NADS
};

} // namespace

TEST_F(NadMigrationClaims, AtEveryStartHerOldSetsStandAtNadsOrABoxSaysTheyDoNot)
{
    if (::geteuid() != 0) GTEST_SKIP() << "another user needs root";
    const std::string him = user_name(kMember), me = user_name(::geteuid());
    const Claim claims[] = {
        {"his empty folder", "(ein Ordner des Benutzers bin) fehlt 1.NAD"},
        {"his folder with his set", "steht an der Stelle von 1.NAD eine Datei des Benutzers bin"},
        {"her empty folder", "(ein Ordner des Benutzers root) fehlt 1.NAD"},
        {"her link to her sets-only folder", "(ein Verweis des Benutzers root, der auf "},
        {"her sets-only folder", "steht an der Stelle von 1.NAD eine Datei des Benutzers root, nicht Satz 1 der alten Datei"},
    };
    const auto plant = [&](int k) {
        switch (k) {
        case 0:
        case 1:
            fs::create_directory(nads);
            if (k == 1) testutil::write_file(nads + "/1.NAD", her_set);
            (void)!::chown(nads.c_str(), kMember, kMember);
            if (k == 1) (void)!::chown((nads + "/1.NAD").c_str(), kMember, kMember);
            break;
        case 2: fs::create_directory(nads); break;
        case 3: her_sets_folder(); fs::create_directory_symlink(hers, nads); break;
        default: her_sets_folder(); fs::rename(hers, nads); break;
        }
    };
    for (int k = 0; k < 5; ++k) {
        for (const bool before_start : {true, false}) {
            SCOPED_TRACE(std::string(claims[k].what) + (before_start ? ", before the start" : ", before the placing"));
            fs::remove_all(nads);
            fs::remove_all(hers);
            std::string first;
            if (before_start) {
                plant(k);
                first = in_child([] { nad_migrate_old_sets(); });
            } else {
                first = in_child([&] {
                    const HookScope hook([&] { plant(k); });
                    nad_migrate_old_sets();
                });
            }
            // A second start, and a third: each says it again.
            const std::string starts[] = {first, in_child([] { nad_migrate_old_sets(); }), in_child([] { nad_migrate_old_sets(); })};
            for (int start = 0; start < 3; ++start) {
                const std::string& shown = starts[start];
                EXPECT_NE(shown.find("Die Parametersätze aus " + dram + "/NADs-EC2.DEF wurden nicht übernommen:"), std::string::npos)
                    << shown;
                // The first start met it where it placed its sets, and says that.
                const std::string said = before_start || start > 0 ? claims[k].says : "stand, als die Parametersätze dorthin gelegt werden sollten, ";
                EXPECT_NE(shown.find(said), std::string::npos) << shown;
            }
            EXPECT_EQ(names_in(dram), (std::vector<std::string>{"NADS", "NADs-EC2.DEF"})) << "something was left aside";
            if (k >= 3) {
                EXPECT_EQ(names_in(nads), (std::vector<std::string>{"1.NAD", "2.NAD", "3.NAD"}));
                EXPECT_EQ(testutil::read_file(nads + "/2.NAD"), her_set);
            }
        }
    }
}

// Two programs of the user's migrate the same old file at once: the one that finds the other's sets in place
// says nothing, and the sets stand whole.
TEST_F(NadMigrationClaims, TwoProgramsMigratingAtOnceSayNothing)
{
    std::string other;
    const std::string shown = in_child([&] {
        const HookScope hook([&] { other = in_child([] { nad_migrate_old_sets(); }); });
        nad_migrate_old_sets();
        if (!other.empty()) std::printf("%s", other.c_str());
        calllog::add(other.empty() ? "" : "Draw_Message: the other: " + other);
    });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(names_in(nads), (std::vector<std::string>{kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD"}));
    EXPECT_EQ(names_in(dram), (std::vector<std::string>{"NADS", "NADs-EC2.DEF"}));
}

// While the migration writes its sets aside another program of the user's clears killed migrations; it runs
// where this program's number is not running (another computer sharing DRAM; here a process namespace of its
// own): the aside is left alone, and the sets land.
TEST_F(NadMigrationClaims, AnotherProgramClearingKilledMigrationsLeavesARunningOneAlone)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a process namespace needs root";
    bool cleared_ran = false;
    const std::string shown = in_child([&] {
        const HookScope hook([&] {
            const pid_t child = ::fork();
            if (child == 0) {
                if (::unshare(CLONE_NEWPID) != 0) ::_exit(3);
                const pid_t inner = ::fork();
                if (inner == 0) {
                    nad_clear_killed_migrations(FolderAt::named(dram));
                    ::_exit(0);
                }
                int status = 0;
                ::waitpid(inner, &status, 0);
                ::_exit(WIFEXITED(status) ? WEXITSTATUS(status) : 4);
            }
            int status = 0;
            ::waitpid(child, &status, 0);
            cleared_ran = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        });
        nad_migrate_old_sets();
        if (!cleared_ran) calllog::add("Draw_Message: the other program did not run");
    });
    EXPECT_EQ(shown, "");
    EXPECT_EQ(names_in(nads), (std::vector<std::string>{kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD"}));
    EXPECT_EQ(names_in(dram), (std::vector<std::string>{"NADS", "NADs-EC2.DEF"}));
}

// Her 0700 folders shaped exactly as what a killed migration, a killed set's save or a killed removal leaves
// (empty; holding only NADS with a set; holding only a file named like the saved set; holding only a file "x"),
// at such names with a number no process has. In a DRAM and NADS others may write (the team's 2775) anyone may have renamed them there: they stay as
// they are through a start and a save, the empty ones too; only the program's mark tells its own. Where only she
// may write, a dead run's private folder holding nothing but the program's names is the program's (killed before
// its mark or after it went): those go, and a folder holding another folder stays. No run of the program noted
// them: nothing names them.
TEST_F(NadMigrationClaims, HerFoldersShapedAsLeftoversStayWhereOthersMayWrite)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a team's group needs root";
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string dead = std::to_string(ended);
    // Her notes of leftovers kept apart from any other run's.
    const testutil::TempAt temp(root.path());
    const auto open_to_team = [](const std::string& d, bool team) {
        return ::chown(d.c_str(), ::geteuid(), team ? 4711 : ::getegid()) == 0 && ::chmod(d.c_str(), team ? 02775 : 0755) == 0;
    };
    for (const bool team : {true, false}) {
        SCOPED_TRACE(team ? "the team's DRAM, 2775" : "her own DRAM, 0755");
        fs::remove_all(nads);
        ASSERT_TRUE(open_to_team(dram, team));
        const std::string suffix = team ? "-abcdef" : "-mnopqr", other = team ? "-ghijkl" : "-stuvwx";
        const std::vector<std::string> asides = {dram + "/NADS.save-" + dead + suffix, dram + "/NADS.save-" + dead + other};
        fs::create_directory(asides[0]);
        fs::create_directories(asides[1] + "/NADS");
        ASSERT_TRUE(testutil::write_file(asides[1] + "/NADS/1.NAD", her_set));
        for (const std::string& a : asides) ::chmod(a.c_str(), 0700);
        nad_forget_state();
        EXPECT_EQ(in_child([] { nad_migrate_old_sets(); }), "");
        EXPECT_EQ(names_in(nads), (std::vector<std::string>{kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD"}));
        EXPECT_EQ(fs::is_directory(asides[0]), team);
        EXPECT_EQ(testutil::read_file(asides[1] + "/NADS/1.NAD"), her_set);
        ASSERT_TRUE(open_to_team(nads, team));
        const std::vector<std::string> saves = {nads + "/1.NAD.save-" + dead + suffix, nads + "/1.NAD.save-" + dead + other};
        fs::create_directory(saves[0]);
        fs::create_directory(saves[1]);
        ASSERT_TRUE(testutil::write_file(saves[1] + "/1.NAD", her_set));
        for (const std::string& s : saves) ::chmod(s.c_str(), 0700);
        const std::string stage = nads + "/" + kRemovalStageStem + dead;
        const std::vector<std::string> stages = {stage + suffix, stage + other};
        fs::create_directory(stages[0]);
        fs::create_directory(stages[1]);
        ASSERT_TRUE(testutil::write_file(stages[1] + "/x", her_set));
        for (const std::string& s : stages) ::chmod(s.c_str(), 0700);
        static NadSet set;
        nad_reset_current_set();
        set = nad_current_set;
        snprintf(set.set_name, sizeof set.set_name, "%s", "Neu");
        EXPECT_EQ(nad_store_user_set(1, &set), 1) << nad_last_store_failure();
        EXPECT_EQ(fs::is_directory(saves[0]), team);
        EXPECT_EQ(fs::exists(saves[1] + "/1.NAD"), team);
        EXPECT_EQ(fs::is_directory(stages[0]), team);
        EXPECT_EQ(testutil::read_file(stages[1] + "/x"), her_set);
        EXPECT_EQ(testutil::joined(name_killed_leftovers()), "");
        fs::remove_all(asides[0]);
        fs::remove_all(asides[1]);
    }
}

// A migration on a volume that cannot rename without replacing fills a folder it made at DRAM/NADS; killed
// while it did (a set cut short, or all in but its mark), the next start fills it to the end and says nothing.
TEST_F(NadMigrationClaims, AMigrationKilledWhileFillingTheSetsFolderIsFilledToTheEnd)
{
    EXPECT_EQ(in_child([] { nad_migrate_old_sets(); }), "");
    const std::vector<std::string> whole = names_in(nads);
    ASSERT_EQ(whole, (std::vector<std::string>{kNadMigrationRecord, "1.NAD", "2.NAD", "3.NAD"}));
    std::vector<std::string> bytes;
    for (const std::string& n : whole) bytes.push_back(testutil::read_file(nads + "/" + n));
    for (const bool cut : {true, false}) {
        SCOPED_TRACE(cut ? "killed while writing 2.NAD" : "killed before taking its mark away");
        fs::remove_all(nads);
        fs::create_directory(nads);
        const int fd = ::open(nads.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_TRUE(mark_own_folder(fd));
        ::close(fd);
        ASSERT_TRUE(testutil::write_file(nads + "/1.NAD", bytes[1]));
        ASSERT_TRUE(testutil::write_file(nads + "/2.NAD", cut ? bytes[2].substr(0, bytes[2].size() / 2) : bytes[2]));
        if (!cut) {
            ASSERT_TRUE(testutil::write_file(nads + "/3.NAD", bytes[3]));
            ASSERT_TRUE(testutil::write_file(nads + "/" + kNadMigrationRecord, bytes[0]));
        }
        EXPECT_EQ(in_child([] { nad_migrate_old_sets(); }), "");
        EXPECT_EQ(names_in(nads), whole);
        for (size_t k = 0; k < whole.size(); ++k) EXPECT_EQ(testutil::read_file(nads + "/" + whole[k]), bytes[k]) << whole[k];
    }
    // A folder of the user's holding the same files but without the program's mark is no migration of its.
    fs::remove_all(nads);
    fs::create_directory(nads);
    ASSERT_TRUE(testutil::write_file(nads + "/1.NAD", bytes[1]));
    ASSERT_TRUE(testutil::write_file(nads + "/2.NAD", bytes[2].substr(0, 10)));
    EXPECT_NE(in_child([] { nad_migrate_old_sets(); }).find("wurden nicht übernommen"), std::string::npos);
    EXPECT_EQ(names_in(nads), (std::vector<std::string>{"1.NAD", "2.NAD"}));
}
