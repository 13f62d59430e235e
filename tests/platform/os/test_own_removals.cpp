// Removals of what the program made, at the moments another user can act: a file renamed onto the name
// between the program's look and its move (or its unlink), a folder put onto the program's stage folder, a
// folder the program made renamed aside before it was opened. Nothing of anyone else's is removed, and
// nothing of the program's is left behind in the run that made it.
#include "platform/os/folder_at.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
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

// A folder of dir: 2775 and the team's (others may rename in it), or 0700 (nobody else may).
std::string folder_in(const testutil::ScratchDir& dir, bool team)
{
    const std::string f = dir.file(team ? "team" : "mine");
    fs::create_directory(f);
    (void)!::chown(f.c_str(), ::geteuid(), kTeam);
    ::chmod(f.c_str(), team ? 02775 : 0700);
    return f;
}

} // namespace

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
