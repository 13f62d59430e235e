// What the program takes as its own in a folder others may write in (a team's 2775 folder, not sticky): a
// folder it made only as made (this user's, its mode, empty), a killed save's leftover only where it is
// exactly what the program leaves, and removals only of what it made, found by device and inode wherever it
// was renamed to. A folder of the user's own that a member renames to the program's names stays whole.
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "common/test_util.h"
#include "helpers/folder_swapper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const uid_t kMember = 2;   // bin
const gid_t kTeam = 4711;

// Sets the umask for a scope: what a folder is made with must not hang on the runner's.
struct Umask {
    explicit Umask(mode_t m) : old(::umask(m)) {}
    ~Umask() { ::umask(old); }
    mode_t old;
};

// A team's folder in a fresh scratch folder: 2775, group kTeam, not sticky.
std::string team_folder(const testutil::ScratchDir& dir)
{
    const std::string team = dir.file("team");
    std::filesystem::create_directory(team);
    ::chmod(dir.path().c_str(), 0755);
    (void)!::chown(team.c_str(), ::geteuid(), kTeam);
    ::chmod(team.c_str(), 02775);
    return team;
}

// A folder of the user's own, mode, with two files of hers that nobody else can delete.
std::map<std::string, std::string> make_projekt(const std::string& path, mode_t mode)
{
    std::filesystem::create_directory(path);
    const std::map<std::string, std::string> files = {{"Plan.txt", "Plan der Decke\n"}, {"Notiz.txt", "Balken 3 prüfen\n"}};
    for (const auto& f : files) testutil::write_file(path + "/" + f.first, f.second);
    ::chmod(path.c_str(), mode);
    return files;
}

// The folder at path holds exactly files, byte for byte.
void expect_holds(const std::string& path, const std::map<std::string, std::string>& files)
{
    std::map<std::string, std::string> found;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path, ec))
        found[e.path().filename().string()] = testutil::read_file(e.path().string());
    EXPECT_FALSE(ec) << path << ": " << ec.message();
    EXPECT_EQ(found, files) << path;
}

struct stat stat_of(const std::string& path)
{
    struct stat st{};
    ::lstat(path.c_str(), &st);
    return st;
}

} // namespace

// A folder just made is taken only as made: this user's, of the mode it was made with, empty. The user's
// own folder (her mode or the program's, with her files), another user's folder, and one of another mode
// are each named for what they are.
TEST(FolderAsMade, IsThisUsersOfItsModeAndEmpty)
{
    const Umask mask(022);
    testutil::ScratchDir dir;
    const int parent = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(parent, 0);
    struct Case {
        const char* what;
        mode_t made_with, mode;
        bool file_in_it, other_owner;
        const char* says;
    };
    const Case cases[] = {
        {"as made", 0700, 0700, false, false, ""},
        {"as made with 0777 less the umask", 0777, 0755, false, false, ""},
        {"as made with 0777 under a default ACL", 0777, 0775, false, false, ""},
        {"the user's own, with a file", 0700, 0700, true, false, "nicht leer ist"},
        {"the user's own of her mode", 0700, 0755, false, false, "die Rechte 0755 hat, nicht 0700"},
        {"the program's mode but another's", 0700, 0700, false, true, "einem anderen Benutzer gehört"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("f");
        std::filesystem::remove_all(path);
        ASSERT_EQ(::mkdir(path.c_str(), 0700), 0);
        ::chmod(path.c_str(), c.mode);
        if (c.file_in_it) testutil::write_file(path + "/Plan.txt", "x");
        if (c.other_owner && ::geteuid() == 0) (void)!::chown(path.c_str(), kMember, kMember);
        if (c.other_owner && ::geteuid() != 0) continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        const std::string said = not_as_made(fd, parent, c.made_with);
        // The same folder taken as one made a second after it was: it was there before.
        struct timespec later = moment_before_making();
        later.tv_sec += 1;
        const std::string said_later = not_as_made(fd, parent, c.made_with, true, &later);
        ::close(fd);
        if (*c.says == 0) {
            EXPECT_EQ(said, "");
            EXPECT_EQ(said_later, "schon bestand, bevor es ihn angelegt hatte");
        } else {
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
        }
    }
    ::close(parent);
}

// at(…, make) takes nothing that stands at the name already, whoever's it is: the user's folder, her link
// to it, another user's link. It is refused, named, and left as it is.
TEST(FolderAsMade, MakeTakesNothingThatStandsAtTheName)
{
    testutil::ScratchDir dir;
    const auto files = make_projekt(dir.file("Projekt"), 0755);
    ASSERT_EQ(::symlink("Projekt", dir.file("Verweis").c_str()), 0);
    const FolderAt parent = FolderAt::named(dir.path());
    for (const char* name : {"Projekt", "Verweis"}) {
        SCOPED_TRACE(name);
        const FolderAt made = FolderAt::at(parent, name, true);
        EXPECT_FALSE(made.held());
        EXPECT_FALSE(made.missing());
        EXPECT_NE(made.refusal().find(std::string("der Ordner ") + made.path() + " kann nicht angelegt werden: an seinem "
                                      "Namen steht schon ein " + (name[0] == 'P' ? "Ordner" : "Verweis") + " des Benutzers"),
                  std::string::npos)
            << made.refusal();
        // Taken as the folder to write into, what would remove_files and remove_folder do?
        made.remove_files();
        made.remove_folder();
    }
    expect_holds(dir.file("Projekt"), files);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("Verweis")));
    // Where nothing stands, the folder is made and held, empty.
    const FolderAt fresh = FolderAt::at(parent, "NADS", true);
    ASSERT_TRUE(fresh.held()) << fresh.refusal();
    EXPECT_TRUE(fresh.made());
}

namespace {

// What the hook puts at a folder's name the moment it is made: the user's entry at this path.
std::string g_theirs;
std::string g_put_at;

void put_theirs_at_made(int parent, const char* name)
{
    struct stat st;
    if (::lstat(g_theirs.c_str(), &st) != 0) return;
    // A rename replaces an empty folder; a link takes the place of one removed (a member may, in a team folder).
    if (S_ISLNK(st.st_mode)) ::unlinkat(parent, name, AT_REMOVEDIR);
    if (::renameat(AT_FDCWD, g_theirs.c_str(), parent, name) == 0) g_put_at = name;
    g_theirs.clear();
}

} // namespace

// The user's folder (her mode, and the program's mode) or her link put at a folder's name the moment the
// program made it: refused, naming what stood there; writing into it and removing what was written and the
// folder take nothing of hers.
TEST(FolderAsMade, AUsersFolderOrLinkAtTheNameOfAMadeOneIsRefusedAndStaysWhole)
{
    const Umask mask(022);
    struct Case {
        const char* what;
        mode_t mode;   // 0: her link to her folder
        const char* says;
    };
    const Case cases[] = {
        {"her folder 0755", 0755, ", der die Rechte 0755 hat, nicht 0700"},
        {"her folder 0700", 0700, ", der nicht leer ist"},
        {"her link", 0, "ein Verweis des Benutzers"},
    };
    for (const Case& c : cases) {
        for (const bool private_one : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (private_one ? ", private_at" : ", at(make)"));
            testutil::ScratchDir dir;
            const auto files = make_projekt(dir.file("Projekt"), c.mode ? c.mode : 0755);
            if (!c.mode) {
                ASSERT_EQ(::symlink(dir.file("Projekt").c_str(), dir.file("Verweis").c_str()), 0);
            }
            g_theirs = dir.file(c.mode ? "Projekt" : "Verweis");
            g_put_at.clear();
            set_folder_made_hook(put_theirs_at_made);
            const FolderAt parent = FolderAt::named(dir.path());
            const FolderAt made = private_one ? FolderAt::private_at(parent, "1.NAD.save-1-") : FolderAt::at(parent, "NADS", true, 0700);
            set_folder_made_hook(nullptr);
            ASSERT_FALSE(g_put_at.empty()) << "nothing was put at the made folder's name";
            EXPECT_FALSE(made.held());
            EXPECT_TRUE(made.made());
            EXPECT_NE(made.refusal().find("hatte dieses Programm eben angelegt; gleich danach stand an seinem Namen "),
                      std::string::npos)
                << made.refusal();
            EXPECT_NE(made.refusal().find(c.says), std::string::npos) << made.refusal();
            std::string why;
            EXPECT_FALSE(save_file_at(made, "1.NAD", [](FILE* f) { return std::fputs("Satz\n", f) >= 0; }, &why));
            made.remove_files();
            made.remove_folder();
            expect_holds(dir.file(c.mode ? g_put_at : "Projekt"), files);
            if (!c.mode) {
                EXPECT_TRUE(std::filesystem::is_symlink(dir.file(g_put_at)));
            }
        }
    }
}

// A member renames the user's folder (her mode 0755, and the program's 0700) onto every folder the program
// makes in the team folder, the moment it appears. Each made folder is held only as made, or refused
// naming what stood there; what is written goes only into the program's own, and the removals after it
// take nothing of hers: her folder and both files stay byte for byte.
TEST(FolderAsMade, AUsersFolderRenamedOntoAMadeOneStaysWhole)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    for (const mode_t mode : {mode_t(0755), mode_t(0700)}) {
        SCOPED_TRACE(mode);
        const Umask mask(002);
        testutil::ScratchDir dir;
        const std::string team = team_folder(dir);
        const auto files = make_projekt(team + "/Projekt", mode);
        const FolderAt parent = FolderAt::named(team);
        int held = 0, refused = 0;
        std::string where;
        {
            FolderRenamer renamer(kMember, kTeam, team, "1.NAD.save-", team + "/Projekt");
            ASSERT_TRUE(renamer.watching());
            for (int round = 0; round < 40; ++round) {
                const FolderAt made = FolderAt::private_at(parent, "1.NAD.save-" + std::to_string(::getpid()) + "-");
                if (!made.held()) {
                    ++refused;
                    // A refusal names the folder it made: her folder at its name, nothing there any more, or what
                    // could not be written into it once the rename replaced it. Which one is the race's to say.
                    EXPECT_NE(made.refusal().find("/1.NAD.save-"), std::string::npos) << made.refusal();
                } else {
                    ++held;
                }
                std::string why;
                save_file_at(made, "1.NAD", [](FILE* f) { return std::fputs("Satz\n", f) >= 0; }, &why);
                made.remove_files();
                made.remove_folder();
            }
            // The program's mark fills the folder at once: a rename onto it lands only before that, if ever.
            renamer.stop();
            where = renamer.where();
        }
        // Mostly the folder is opened before the watcher's rename lands; either way her folder stays whole.
        EXPECT_EQ(held + refused, 40);
        expect_holds(where, files);
        EXPECT_EQ(stat_of(where).st_mode & 0777, mode);
    }
}

// A folder made in a team's folder (0775 there) takes what members put into it: removing what was written
// removes only the sets written, each where it is now, never a file of the user's moved in; the folder then
// stays, as it is not empty.
TEST(FolderAsMade, RemovingWhatWasWrittenTakesOnlyThat)
{
    const Umask mask(002);
    testutil::ScratchDir dir;
    testutil::write_file(dir.file("Notiz.txt"), "meine Notiz\n");
    const FolderAt parent = FolderAt::named(dir.path());
    const FolderAt nads = FolderAt::at(parent, "NADS", true);
    ASSERT_TRUE(nads.held()) << nads.refusal();
    std::string why;
    for (const char* set : {"1.NAD", "2.NAD"})
        ASSERT_TRUE(save_file_at(nads, set, [](FILE* f) { return std::fputs("Satz\n", f) >= 0; }, &why)) << why;
    // A member moves the user's note in, and renames a set written aside and the user's file to its name.
    std::filesystem::rename(dir.file("Notiz.txt"), dir.file("NADS/Notiz.txt"));
    std::filesystem::rename(dir.file("NADS/2.NAD"), dir.file("NADS/2.NAD.mv1"));
    testutil::write_file(dir.file("NADS/2.NAD"), "ihr Satz\n");
    nads.remove_files();
    nads.remove_folder();
    std::map<std::string, std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir.file("NADS")))
        left[e.path().filename().string()] = testutil::read_file(e.path().string());
    EXPECT_EQ(left, (std::map<std::string, std::string>{{"Notiz.txt", "meine Notiz\n"}, {"2.NAD", "ihr Satz\n"}}));
}

// What the program made is removed by what it is, wherever a member renamed it to in the folder, and only
// that: a file of the user's renamed to its name stays, and a second name kept on purpose stays.
TEST(OwnEntry, IsRemovedWhereverItWasRenamedAndNothingElse)
{
    testutil::ScratchDir dir;
    const int folder = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    auto made_file = [&](const std::string& name) {
        testutil::write_file(dir.file(name), "des Programms");
        return stat_of(dir.file(name));
    };
    // Renamed aside: found and removed; the user's file now at its name stays.
    const struct stat temp = made_file("a.save-1-abcdef");
    std::filesystem::rename(dir.file("a.save-1-abcdef"), dir.file("a.save-1-abcdef.mv1"));
    testutil::write_file(dir.file("a.save-1-abcdef"), "der Benutzerin");
    EXPECT_TRUE(remove_own_entry_at(folder, "a.save-1-abcdef", temp));
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.save-1-abcdef.mv1")));
    EXPECT_EQ(testutil::read_file(dir.file("a.save-1-abcdef")), "der Benutzerin");
    // Gone altogether, the user's file renamed to its name: nothing is removed.
    testutil::write_file(dir.file("hers"), "der Benutzerin");
    const struct stat gone = made_file("b.tmp");
    std::filesystem::remove(dir.file("b.tmp"));
    std::filesystem::rename(dir.file("hers"), dir.file("b.tmp"));
    EXPECT_FALSE(remove_own_entry_at(folder, "b.tmp", gone));
    EXPECT_EQ(testutil::read_file(dir.file("b.tmp")), "der Benutzerin");
    // A second link kept on purpose (the lock linked from its temporary file): the kept name stays.
    const struct stat linked = made_file("c.tmp");
    ASSERT_EQ(::link(dir.file("c.tmp").c_str(), dir.file(".lock").c_str()), 0);
    std::filesystem::rename(dir.file("c.tmp"), dir.file("c.tmp.mv1"));
    EXPECT_TRUE(remove_own_entry_at(folder, "c.tmp", linked, ".lock"));
    EXPECT_FALSE(std::filesystem::exists(dir.file("c.tmp.mv1")));
    EXPECT_EQ(testutil::read_file(dir.file(".lock")), "des Programms");
    // A folder made goes renamed too, but only empty.
    ASSERT_EQ(::mkdir(dir.file("d.save-1-abcdef").c_str(), 0700), 0);
    const struct stat empty = stat_of(dir.file("d.save-1-abcdef"));
    std::filesystem::rename(dir.file("d.save-1-abcdef"), dir.file("d.save-1-abcdef.mv1"));
    EXPECT_TRUE(remove_own_entry_at(folder, "d.save-1-abcdef", empty));
    EXPECT_FALSE(std::filesystem::exists(dir.file("d.save-1-abcdef.mv1")));
    ASSERT_EQ(::mkdir(dir.file("e").c_str(), 0700), 0);
    const struct stat full = stat_of(dir.file("e"));
    testutil::write_file(dir.file("e/x"), "x");
    EXPECT_FALSE(remove_own_entry_at(folder, "e", full));
    EXPECT_EQ(testutil::read_file(dir.file("e/x")), "x");
    // Nothing of the removal's own is left.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".tavo-weg-"), std::string::npos) << e.path();
    ::close(folder);
}

// A killed save's leftover folder "<name>.save-<pid>-XXXXXX" (its process gone) is cleared only where it is
// what the program leaves: 0700, this user's, holding only the names the program writes into it, each a
// regular file of hers, and, where others may write beside it, bearing the program's mark. Anything else at
// such a name stays byte for byte.
TEST(KilledSaveLeftover, IsClearedOnlyWhereItIsWhatTheProgramLeaves)
{
    const Umask mask(022);
    struct Case {
        const char* what;
        mode_t mode;
        std::map<std::string, std::string> files;
        bool cleared;
        int mark = 1;   // 0: none; 1: the program's for this folder; 2: the mark of another folder (a copy's)
        bool team = false;   // in a team's folder others may write, not in one only this user may write
    };
    const Case cases[] = {
        {"the settings' working copy", 0700, {{"copy-aB3xYz.ini", "a=1\n"}, {"copy-aB3xYz.ini.lock", ""}}, true},
        {"with QSettings' working file", 0700, {{"copy-aB3xYz.ini", "a=1\n"}, {"copy-aB3xYz.ini.QwErTy", "a=2\n"}}, true},
        {"a set's save", 0700, {{"DEMO_01.ini", "Satz\n"}}, true},
        {"empty", 0700, {}, true},
        {"the user's Projekt 0755", 0755, {{"Plan.txt", "Plan\n"}, {"Notiz.txt", "Notiz\n"}}, false},
        {"the user's Projekt 0700", 0700, {{"Plan.txt", "Plan\n"}, {"Notiz.txt", "Notiz\n"}}, false},
        {"a copy's name beside a file of hers", 0700, {{"copy-aB3xYz.ini", "a=1\n"}, {"Plan.txt", "Plan\n"}}, false},
        {"the saved name beside another", 0700, {{"DEMO_01.ini", "a=1\n"}, {"copy-aB3xYz.ini", "a=1\n"}}, false},
        {"the program's names, 0755", 0755, {{"copy-aB3xYz.ini", "a=1\n"}}, false},
        // Her folders shaped exactly as a leftover, but without the program's mark, where others may write: there
        // anyone may have renamed them to the name.
        {"her folder with only the saved name", 0700, {{"DEMO_01.ini", "Satz\n"}}, false, 0, true},
        {"her empty folder", 0700, {}, false, 0, true},
        {"her copy of a leftover, the mark copied too", 0700, {{"DEMO_01.ini", "Satz\n"}}, false, 2, true},
        {"a mark's temporary", 0700, {{".tavo52-eigen.save-4000000-abcdef", "tavo52\n"}}, false, 0, true},
        // Where only this user may write, a dead run's folder killed before its mark had its name, or after the
        // mark went, is the program's.
        {"killed before the mark", 0700, {}, true, 0},
        {"killed before the mark had its name", 0700, {{".tavo52-eigen.save-4000000-abcdef", "tavo52\n"}}, true, 0},
        {"killed after the mark went", 0700, {{"DEMO_01.ini", "Satz\n"}}, true, 0},
        {"unmarked, a name not the program's", 0700, {{"Plan.txt", "Plan\n"}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScratchDir scratch;
        const std::string folder = c.team ? team_folder(scratch) : scratch.path();
        const std::string left = folder + "/DEMO_01.ini.save-4000000-abcdef";
        std::filesystem::create_directory(left);
        for (const auto& f : c.files) testutil::write_file(left + "/" + f.first, f.second);
        std::map<std::string, std::string> files = c.files;
        if (c.mark) {
            const std::string other = scratch.file("other");
            std::filesystem::create_directory(other);
            const int fd = ::open((c.mark == 1 ? left : other).c_str(), O_RDONLY | O_DIRECTORY);
            ASSERT_TRUE(mark_own_folder(fd));
            ::close(fd);
            if (c.mark == 2) std::filesystem::copy_file(other + "/" + kOwnMark, left + "/" + kOwnMark);
            files[kOwnMark] = testutil::read_file(left + "/" + kOwnMark);
        }
        ::chmod(left.c_str(), c.mode);
        remove_save_leftovers_of({folder + "/DEMO_01.ini"}, {}, true);
        if (c.cleared) {
            EXPECT_FALSE(std::filesystem::exists(left));
        } else {
            expect_holds(left, files);
            EXPECT_EQ(stat_of(left).st_mode & 0777, c.mode);
        }
    }
    // A link in it, a folder in it, another user's file in it: each keeps the whole folder.
    for (int kind = 0; kind < 3; ++kind) {
        SCOPED_TRACE(kind);
        if (kind == 2 && ::geteuid() != 0) continue;
        testutil::ScratchDir dir;
        const std::string left = dir.file("DEMO_01.ini.save-4000000-abcdef");
        std::filesystem::create_directory(left);
        testutil::write_file(left + "/copy-aB3xYz.ini", "a=1\n");
        const std::string odd = left + "/copy-aB3xYz.ini.lock";
        if (kind == 0) {
            ASSERT_EQ(::symlink("../Plan.txt", odd.c_str()), 0);
        }
        if (kind == 1) std::filesystem::create_directory(odd);
        if (kind == 2) {
            testutil::write_file(odd, "");
            (void)!::chown(odd.c_str(), kMember, kMember);
        }
        ::chmod(left.c_str(), 0700);
        remove_save_leftovers_of({dir.file("DEMO_01.ini")}, {}, true);
        EXPECT_TRUE(std::filesystem::exists(left + "/copy-aB3xYz.ini"));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(odd)));
    }
}

// A save in a team folder whose member renames every temporary name aside the moment it appears (and puts a
// link to the user's folder at it, or leaves the name empty): press after press, nothing of the program's is
// left in the folder, the user's folder stays as it was, and every failed save says what stood at the name.
TEST(OwnEntry, ASavesTemporaryRenamedAsideIsNotLeftBehind)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link at the name" : "the name left empty");
        const Umask mask(002);
        testutil::ScratchDir dir;
        const std::string team = team_folder(dir);
        const auto files = make_projekt(dir.file("mine"), 0755);
        const std::string path = team + "/DEMO_01.inp";
        ASSERT_TRUE(testutil::write_file(path, "alt\n"));
        {
            FolderSwapper swapper(kMember, kTeam, team, "DEMO_01.inp", dir.file("mine"), link);
            ASSERT_TRUE(swapper.watching());
            for (int press = 0; press < 20; ++press) {
                const std::string text = "Stand " + std::to_string(press) + "\n";
                // A copy beside, as a save beside another program's version makes it: a new file.
                std::string copy = team + "/DEMO_01.inp.neu";
                const bool saved = press % 2 ? save_file_atomically(path, [&](FILE* f) { return std::fputs(text.c_str(), f) >= 0; })
                                             : save_under_free_copy_name(&copy, path, 1, [&](const std::string& name) {
                                                   return save_new_file_atomically(name, [&](FILE* f) {
                                                       return std::fputs(text.c_str(), f) >= 0;
                                                   });
                                               });
                if (!saved) {
                    // What stood at the name instead, with its owner, or that nothing did.
                    const std::string why = last_save_failure_reason();
                    EXPECT_TRUE((why.find("Verweis") != std::string::npos && why.find(" bin") != std::string::npos) ||
                                why.find("nichts mehr") != std::string::npos)
                        << why;
                }
            }
            EXPECT_GT(swapper.swaps(), 0) << "the member never renamed a temporary file";
        }
        expect_holds(dir.file("mine"), files);
        // What stays: the member's links, and what was saved under its own names (renamed aside by the
        // member once there); no temporary file of the program's.
        for (const auto& e : std::filesystem::directory_iterator(team)) {
            const std::string name = e.path().filename().string();
            EXPECT_TRUE(e.is_symlink() || name.find(".save-") == std::string::npos) << name << " left behind";
        }
    }
}

// The lock's temporary files (the lock made whole beside its name, the probe of the volume's modes) renamed
// aside by a member the moment they appear: none is left in the team's folder, and the lock is the
// program's own text.
TEST(OwnEntry, ALocksTemporaryRenamedAsideIsNotLeftBehind)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    const Umask mask(002);
    testutil::ScratchDir dir;
    const std::string team = team_folder(dir);
    const std::string lock_file = team + "/.tavo52.lock";
    {
        FolderSwapper swapper(kMember, kTeam, team, ".tavo52.lock.save-", dir.file("nowhere"), false);
        ASSERT_TRUE(swapper.watching());
        for (int round = 0; round < 20; ++round) {
            std::filesystem::remove(lock_file);
            const SaveLock lock(team + "/DEMO_01.inp");
            // Made by its descriptor, whatever name its temporary file has now; it stays at its name.
            EXPECT_TRUE(lock.held()) << lock.refusal();
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(lock_file)));
        }
        // Made without a name and linked to its name whole: there is no temporary name to rename.
        EXPECT_EQ(swapper.swaps(), 0) << "the lock's file bore a temporary name";
    }
    for (const auto& e : std::filesystem::directory_iterator(team)) {
        const std::string name = e.path().filename().string();
        EXPECT_EQ(name.find(".save-"), std::string::npos) << name << " left behind";
    }
}

// The probe a folder's refusal writes to learn why the folder refuses, swapped by a member for a link to
// the user's folder, or only renamed aside, the moment it appears: the probe goes wherever it was renamed
// to; the member's links and the user's folder stay.
TEST(OwnEntry, AFoldersProbeGoesWhereverItWasRenamedAndNothingElse)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    for (const bool link : {true, false}) {
        SCOPED_TRACE(link ? "a link at the name" : "the name left empty");
        const Umask mask(002);
        testutil::ScratchDir dir;
        const std::string team = team_folder(dir);
        const auto files = make_projekt(dir.file("mine"), 0755);
        int swaps = 0;
        {
            FolderSwapper swapper(kMember, kTeam, team, ".tavo-probe-", dir.file("mine"), link);
            ASSERT_TRUE(swapper.watching());
            for (int round = 0; round < 20; ++round) EXPECT_EQ(folder_write_refusal(team), "");
            swaps = swapper.swaps();
            EXPECT_GT(swaps, 0) << "the member never renamed a probe";
        }
        expect_holds(dir.file("mine"), files);
        int links = 0;
        for (const auto& e : std::filesystem::directory_iterator(team)) {
            if (e.is_symlink()) ++links;
            else ADD_FAILURE() << e.path().filename() << " left behind";
        }
        EXPECT_EQ(links, link ? swaps : 0) << "a link of the member's was removed";
    }
}

// TEMP full: a private folder is made, but its mark cannot be written. It is refused, naming the volume's
// lack of room, and nothing of it is left there (a mark half made would keep the folder from going).
TEST(FolderAsMade, APrivateFolderWhoseMarkCannotBeWrittenLeavesNothing)
{
    testutil::ScratchDir dir;
    const std::string temp = dir.file("tmp");
    const testutil::FullDisk disk(temp);
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    for (int k = 0; k < 3; ++k) {
        const FolderAt made = FolderAt::private_at(FolderAt::named(temp), "DEMO_01.ini.save-" + std::to_string(::getpid()) + "-");
        EXPECT_FALSE(made.held());
        EXPECT_NE(made.refusal().find("kann nichts angelegt werden"), std::string::npos) << made.refusal();
    }
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(temp)) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"fill"});
}

namespace {
// Renames the save's temporary aside ("<temp>.mv1") and puts another file at its name, as a member can.
void swap_temporary(const char* temp)
{
    std::rename(temp, (std::string(temp) + ".mv1").c_str());
    testutil::write_file(temp, "fremd\n");
}
} // namespace

// A save's temporary swapped between the save's look at it and its rename: what the rename put in place is
// not what was written, and the save says so; the temporary renamed aside under its name's beginning was
// never in place and goes.
TEST(OwnEntry, ASavesTemporarySwappedBeforeTheRenameIsNotLeftBehind)
{
    testutil::ScratchDir dir;
    const testutil::Enter here(dir.path());
    ASSERT_TRUE(here.entered());
    ASSERT_TRUE(testutil::write_file("pos.inp", "alt\n"));
    set_before_placing_hook(swap_temporary);
    const bool saved = save_file_atomically("pos.inp", [](FILE* f) { return std::fputs("neu\n", f) >= 0; });
    set_before_placing_hook(nullptr);
    EXPECT_FALSE(saved);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        left.push_back(e.path().lexically_relative(dir.path()).string());
    EXPECT_EQ(left, std::vector<std::string>{"pos.inp"});
}
