// Removals of what the program made, at the moments another user can act: a file renamed onto the name
// between the program's look and its move (or its unlink), a folder put onto the program's stage folder, a
// folder the program made renamed aside before it was opened. Nothing of anyone else's is removed, and
// nothing of the program's is left behind in the run that made it.
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "platform/os/killed_markings.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const uid_t kMember = 2;   // bin
const gid_t kTeam = 4711;
const char kTheirs[] = "Sein Text, 22 Bytes.\n";

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct stat stat_of(const std::string& path)
{
    struct stat st{};
    ::lstat(path.c_str(), &st);
    return st;
}

// The path of what the hooks put at a name, and where it was put.
std::string g_put;
std::string g_prefix;
std::string g_put_at;

using Hook = void (*)(int dir, const char* name);

// Removes the program's entry name in folder with hook set (by set_hook) meanwhile; whether it was removed.
bool remove_with_hook(const std::string& folder, const char* name, const struct stat& made, void (*set_hook)(Hook), Hook hook)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    set_hook(hook);
    const bool removed = remove_own_entry_at(fd, name, made);
    set_hook(nullptr);
    ::close(fd);
    return removed;
}

// Renames g_put onto the name the program found its entry at (once).
void put_onto_found(int dir, const char* name)
{
    if (g_put.empty()) return;
    if (::renameat(AT_FDCWD, g_put.c_str(), dir, name) == 0) g_put_at = name;
    g_put.clear();
}

// Renames g_put onto a folder just made whose name begins with g_prefix (once).
void put_onto_made(int dir, const char* name)
{
    if (g_put.empty() || std::string(name).rfind(g_prefix, 0) != 0) return;
    if (::renameat(AT_FDCWD, g_put.c_str(), dir, name) == 0) g_put_at = name;
    g_put.clear();
}

// Renames a folder just made whose name begins with g_prefix aside to g_put_at and puts g_put there (once).
void rename_made_aside(int dir, const char* name)
{
    if (g_prefix.empty() || std::string(name).rfind(g_prefix, 0) != 0) return;
    g_prefix.clear();
    ::renameat(dir, name, dir, g_put_at.c_str());
    if (!g_put.empty()) ::symlinkat(g_put.c_str(), dir, name);
}

// Where a removal is killed: right after it made its stage folder, or right after it moved the file in.
enum class KilledAt { made, taken };
KilledAt g_killed_at = KilledAt::made;

void killed_once_stage_made(int, const char* name)
{
    if (std::string(name).rfind(kRemovalStageStem, 0) == 0) ::_exit(42);
}

// As a kill right after the move: the file found is moved into this run's stage as "x", and the run ends.
void killed_once_taken(int dir, const char* name)
{
    const std::string mine = std::string(kRemovalStageStem) + std::to_string(::getpid()) + "-";
    for (const std::string& n : names_in_folder(dir))
        if (n.rfind(mine, 0) == 0 && ::renameat(dir, name, dir, (n + "/x").c_str()) == 0) ::_exit(42);
    ::_exit(43);
}

// Removes the file name in folder, made by this program, in a child killed at g_killed_at; its exit code.
int removal_killed(const std::string& folder, const char* name)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        struct stat made;
        if (fd < 0 || ::fstatat(fd, name, &made, AT_SYMLINK_NOFOLLOW) != 0) ::_exit(2);
        if (g_killed_at == KilledAt::made) set_folder_made_hook(killed_once_stage_made);
        else set_entry_found_hook(killed_once_taken);
        remove_own_entry_at(fd, name, made);
        ::_exit(3);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The stage folders in folder.
std::vector<std::string> stages_in(const std::string& folder)
{
    std::vector<std::string> stages;
    for (const std::string& n : names_in(folder))
        if (n.rfind(kRemovalStageStem, 0) == 0) stages.push_back(n);
    return stages;
}

// What a start and a save in folder do with what killed runs left there: the removals' stages cleared where
// they are the program's, the save's leftovers of name too.
void start_and_save_clear(const std::string& folder, const std::string& name)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    clear_killed_removals_at(fd, false);
    ::close(fd);
    remove_save_leftovers(folder + "/" + name);
}

// A folder of dir where a removal goes through a stage folder: 2775 and the team's (others may rename in it),
// or 2770 and of a group only she is in (nobody else may).
std::string staging_folder_in(const testutil::ScratchDir& dir, bool team)
{
    const std::string f = fs::canonical(dir.path()).string() + (team ? "/team" : "/mine");
    fs::create_directory(f);
    (void)!::chown(f.c_str(), ::geteuid(), team ? kTeam : ::getegid());
    ::chmod(f.c_str(), team ? 02775 : 02770);
    return f;
}

// A folder of dir: 2775 and the team's (others may rename in it), or 0700 (nobody else may).
std::string folder_in(const testutil::ScratchDir& dir, bool team)
{
    const std::string f = dir.file(team ? "team" : "mine");
    fs::create_directory(f);
    (void)!::chown(f.c_str(), ::geteuid(), kTeam);
    ::chmod(f.c_str(), team ? 02775 : 0700);
    return f;
}

// Renames the entry at name aside (to name + ".aside") and puts a link to g_put at its name (once).
void rename_aside_and_link(int dir, const char* name)
{
    if (g_put.empty()) return;
    if (::renameat(dir, name, dir, (std::string(name) + ".aside").c_str()) == 0 && ::symlinkat(g_put.c_str(), dir, name) == 0)
        g_put_at = name;
    g_put.clear();
}

} // namespace

// Between the program's last look at an empty folder it made and its removal, a member renames the folder aside
// and puts a link at its name: the program removes its folder where it went, in this run, and the link stays.
TEST(OwnRemoval, AFolderRenamedAsideBetweenTheLookAndItsRemovalGoesWhereItWent)
{
    testutil::ScratchDir dir;
    const std::string folder = folder_in(dir, true), name = "DEMO_01.ini.save-1-AbCd12";
    ASSERT_EQ(::mkdir((folder + "/" + name).c_str(), 0700), 0);
    const struct stat made = stat_of(folder + "/" + name);
    g_put = dir.file("mine");
    g_put_at.clear();
    const bool removed = remove_with_hook(folder, name.c_str(), made, set_entry_found_hook, rename_aside_and_link);
    ASSERT_EQ(g_put_at, name) << "the folder was not renamed aside";
    EXPECT_TRUE(removed);
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{name}));
    EXPECT_TRUE(S_ISLNK(stat_of(folder + "/" + name).st_mode)) << "the member's link went";
}

// Between the program's look at the file it made and its move (or, in a folder nobody else may write in, its
// unlink), another user's file is renamed onto that name: that file stays, byte for byte, at the name.
TEST(OwnRemoval, AFileRenamedOntoTheNameBetweenTheLookAndTheMoveStays)
{
    for (const bool team : {true, false}) {
        SCOPED_TRACE(team ? "a team's folder: through the stage folder" : "a folder of the user's: looked at again");
        testutil::ScratchDir dir;
        const std::string folder = folder_in(dir, team);
        ASSERT_TRUE(testutil::write_file(folder + "/DEMO_01.oli", "vom Programm\n"));
        const struct stat made = stat_of(folder + "/DEMO_01.oli");
        g_put = dir.file("seine.txt");
        ASSERT_TRUE(testutil::write_file(g_put, kTheirs));
        if (::geteuid() == 0) (void)!::chown(g_put.c_str(), kMember, kMember);
        g_put_at.clear();
        const bool removed = remove_with_hook(folder, "DEMO_01.oli", made, set_entry_found_hook, put_onto_found);
        ASSERT_EQ(g_put_at, "DEMO_01.oli") << "nothing was renamed onto the name";
        EXPECT_FALSE(removed);
        EXPECT_EQ(testutil::read_file(folder + "/DEMO_01.oli"), kTheirs);
        EXPECT_EQ(names_in(folder), (std::vector<std::string>{"DEMO_01.oli"}));
    }
}

// A member renames a folder of the user's onto the program's stage folder the moment it is made: her folder
// stays whole, the file the program made is still removed in this run, and no stage folder is left.
TEST(OwnRemoval, AFolderPutOntoTheStageFolderStaysAndTheFileGoesInThisRun)
{
    testutil::ScratchDir dir;
    const std::string folder = folder_in(dir, true);
    ASSERT_TRUE(testutil::write_file(folder + "/DEMO_01.ini.lock", "Sperre\n"));
    const struct stat made = stat_of(folder + "/DEMO_01.ini.lock");
    const std::string hers = folder + "/Projekt";
    fs::create_directory(hers);
    ASSERT_TRUE(testutil::write_file(hers + "/Plan.txt", "Plan\n"));
    ::chmod(hers.c_str(), 0700);
    g_put = hers;
    g_prefix = ".tavo-weg-";
    g_put_at.clear();
    const bool removed = remove_with_hook(folder, "DEMO_01.ini.lock", made, set_folder_made_hook, put_onto_made);
    ASSERT_FALSE(g_put_at.empty()) << "her folder was not put onto the stage folder";
    EXPECT_TRUE(removed);
    EXPECT_EQ(names_in(folder), (std::vector<std::string>{g_put_at}));
    EXPECT_EQ(names_in(folder + "/" + g_put_at), (std::vector<std::string>{"Plan.txt"}));
    EXPECT_EQ(testutil::read_file(folder + "/" + g_put_at + "/Plan.txt"), "Plan\n");
}

// A folder the program made is renamed aside before it was opened (and her link put at its name, or nothing):
// the program takes nothing at the name, and removes its own folder where it went, in this run.
TEST(OwnRemoval, AFolderMadeAndRenamedAsideBeforeItWasOpenedIsNotLeftBehind)
{
    for (const bool link : {false, true}) {
        for (const bool private_one : {true, false}) {
            SCOPED_TRACE(std::string(link ? "her link put at its name" : "nothing at its name") +
                         (private_one ? ", private_at" : ", at(make)"));
            testutil::ScratchDir dir;
            const std::string folder = folder_in(dir, true);
            const std::string hers = dir.file("Projekt");
            fs::create_directory(hers);
            g_prefix = private_one ? "1.NAD.save-" : "NADS";
            g_put_at = "weg";
            g_put = link ? hers : std::string();
            const FolderAt parent = FolderAt::named(folder);
            set_folder_made_hook(rename_made_aside);
            const FolderAt made = private_one ? FolderAt::private_at(parent, "1.NAD.save-1-") : FolderAt::at(parent, "NADS", true);
            set_folder_made_hook(nullptr);
            ASSERT_TRUE(g_prefix.empty()) << "the folder was not renamed aside";
            EXPECT_FALSE(made.held());
            EXPECT_NE(made.refusal().find("hatte dieses Programm eben angelegt; gleich danach stand an seinem Namen " +
                                          std::string(link ? "ein Verweis des Benutzers" : "nichts mehr")),
                      std::string::npos)
                << made.refusal();
            const std::vector<std::string> left = names_in(folder);
            EXPECT_EQ(left.size(), link ? 1u : 0u) << left[0];
            EXPECT_TRUE(fs::is_directory(hers));
        }
    }
}

// A removal killed after it made its stage folder (empty) or after it moved the file in (the stage holds it as
// "x"). Where others may rename in the folder, the stage may be a folder of hers renamed there: the next start
// and save leave it as it is, and the start names it once, in words that say why; a further start says nothing.
// Where nobody else may write there, an empty stage is the program's and goes, silently; one holding a file
// stays, as that file may be hers. A removal that ends leaves no note.
TEST(OwnRemoval, AStageAKillLeftStaysWhereOthersMayRenameAndIsNamedOnce)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a folder of her group alone needs root's";
    for (const bool team : {true, false}) {
        for (const KilledAt at : {KilledAt::made, KilledAt::taken}) {
            SCOPED_TRACE(std::string(team ? "a team's folder 2775" : "her group's folder 2770") +
                         (at == KilledAt::made ? ", killed once the stage was made" : ", killed once the file was moved in"));
            testutil::ScratchDir dir;
            const std::string folder = staging_folder_in(dir, team), temp = dir.file("TEMP");
            fs::create_directory(temp);
            ::chmod(temp.c_str(), 0700);
            const testutil::TempAt temp_at(temp);
            ASSERT_TRUE(testutil::write_file(folder + "/DEMO_01.oli", "vom Programm\n"));
            g_killed_at = at;
            ASSERT_EQ(removal_killed(folder, "DEMO_01.oli"), 42);
            const std::vector<std::string> stages = stages_in(folder);
            ASSERT_EQ(stages.size(), 1u);
            const std::string stage = folder + "/" + stages[0];
            const std::vector<std::string> inside = at == KilledAt::taken ? std::vector<std::string>{"x"} : std::vector<std::string>{};
            ASSERT_EQ(names_in(stage), inside);
            start_and_save_clear(folder, "DEMO_01.oli");
            const bool stays = team || at == KilledAt::taken;
            EXPECT_EQ(stages_in(folder).size(), stays ? 1u : 0u);
            if (stays) {
                EXPECT_EQ(names_in(stage), inside);
                if (at == KilledAt::taken) {
                    EXPECT_EQ(testutil::read_file(stage + "/x"), "vom Programm\n");
                }
            }
            const std::string why = " auch andere Benutzer Einträge anlegen und umbenennen dürfen: ";
            const std::string sentence =
                at == KilledAt::made
                    ? "Der leere Ordner " + stage + " liegt noch von einem abgebrochenen Entfernen dieses Programms; er wurde "
                      "nicht entfernt, weil im Ordner " + folder + why + "ein leerer Ordner an diesem Namen kann darum auch "
                      "einer sein, den nicht dieses Programm angelegt hat."
                    : "Der Ordner " + stage + " liegt noch von einem abgebrochenen Entfernen dieses Programms; die Datei x "
                      "darin ist eine Datei, die es gerade entfernen wollte. Entfernt wurde nichts, weil im Ordner " + folder +
                      why + "ein Ordner an diesem Namen kann darum auch einer sein, den nicht dieses Programm angelegt hat, "
                      "und die Datei darin eine, die es nicht entfernen wollte.";
            // Noted only where others may rename: only there is it named.
            EXPECT_EQ(name_killed_leftovers(), team ? std::vector<std::string>{sentence} : std::vector<std::string>{});
            EXPECT_EQ(name_killed_leftovers(), std::vector<std::string>{});
            EXPECT_EQ(names_in(temp), std::vector<std::string>{});
            // A removal that ends takes its note with it: nothing is named, and nothing is left in TEMP.
            fs::remove_all(stage);
            ASSERT_TRUE(testutil::write_file(folder + "/DEMO_02.oli", "vom Programm\n"));
            const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
            EXPECT_TRUE(remove_own_entry_at(fd, "DEMO_02.oli", stat_of(folder + "/DEMO_02.oli")));
            ::close(fd);
            // Killed before the move, the file the killed run was removing is still there.
            EXPECT_EQ(names_in(folder), at == KilledAt::made ? std::vector<std::string>{"DEMO_01.oli"} : std::vector<std::string>{});
            EXPECT_EQ(names_in(temp), std::vector<std::string>{});
        }
    }
}

// Her own folders shaped as a killed removal's stage (0700, at a stage's name with a number no process has,
// empty or holding a file "x" of hers), which no run of the program noted: where others may rename in the folder
// they stay through a start and a save, and nothing names them; where nobody else may write, the empty one is
// the program's and goes, the one holding a file stays.
TEST(OwnRemoval, HerFoldersShapedAsAStageStayWhereOthersMayRenameAndAreNotNamed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a folder of her group alone needs root's";
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    for (const bool team : {true, false}) {
        SCOPED_TRACE(team ? "a team's folder 2775" : "her group's folder 2770");
        testutil::ScratchDir dir;
        const std::string folder = staging_folder_in(dir, team), temp = dir.file("TEMP");
        fs::create_directory(temp);
        ::chmod(temp.c_str(), 0700);
        const testutil::TempAt temp_at(temp);
        const std::string empty = std::string(kRemovalStageStem) + std::to_string(ended) + "-abcdef";
        const std::string holding = std::string(kRemovalStageStem) + std::to_string(ended) + "-ghijkl";
        fs::create_directory(folder + "/" + empty);
        fs::create_directory(folder + "/" + holding);
        ASSERT_TRUE(testutil::write_file(folder + "/" + holding + "/x", "Ihr Brief\n"));
        for (const std::string& n : {empty, holding}) ::chmod((folder + "/" + n).c_str(), 0700);
        start_and_save_clear(folder, "DEMO_01.oli");
        EXPECT_EQ(stages_in(folder), team ? (std::vector<std::string>{empty, holding}) : std::vector<std::string>{holding});
        EXPECT_EQ(testutil::read_file(folder + "/" + holding + "/x"), "Ihr Brief\n");
        EXPECT_EQ(name_killed_leftovers(), std::vector<std::string>{});
    }
}
