// Saving through a temporary file: permissions, write-protected files, links, a failed write and
// the leftovers of a save that was killed.
#include "platform/os/atomic_file.h"
#include "platform/os/folder_at.h"
#include "platform/os/regular_file.h"
#include "common/rename_on_open.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bool save_text(const std::string& path, const std::string& text)
{
    return save_file_atomically(path, [&](FILE* f) { return std::fputs(text.c_str(), f) >= 0; });
}

mode_t mode_of(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

bool is_link(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.') names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

mode_t user_default_mode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

TEST(AtomicSave, FilesLinksAndPermissions)
{
    struct Case {
        const char* name;
        const char* before;     // old content of the real file, null: none
        mode_t mode;            // its permission bits
        const char* link;       // the saved path is a link to the real file: its text; null: no link
        bool saved;
    };
    const Case cases[] = {
        {"new file", nullptr, 0, nullptr, true},
        {"kept permissions", "old", 0640, nullptr, true},
        {"executable bits kept", "old", 0750, nullptr, true},
        {"write-protected", "old", 0444, nullptr, false},
        {"link to a file", "old", 0604, "real.inp", true},
        {"link to a missing file", nullptr, 0, "real.inp", true},
        {"link into another folder", "old", 0600, "sub/real.inp", true},
        {"link to a write-protected file", "old", 0400, "real.inp", false},
    };
    for (const Case& c : cases) {
        testutil::ScratchDir dir;
        ::mkdir(dir.file("sub").c_str(), 0777);
        const std::string real = dir.file(c.link ? c.link : "pos.inp");
        const std::string path = dir.file("pos.inp");
        if (c.before) {
            ASSERT_TRUE(testutil::write_file(real, c.before));
            ASSERT_EQ(::chmod(real.c_str(), c.mode), 0);
        }
        if (c.link) {
            ASSERT_EQ(::symlink(c.link, path.c_str()), 0);
        }

        EXPECT_EQ(save_text(path, "new"), c.saved) << c.name;
        EXPECT_EQ(file_is_write_protected(path), !c.saved) << c.name;
        EXPECT_EQ(testutil::read_file(real), c.saved ? "new" : c.before) << c.name;
        EXPECT_EQ(mode_of(real), c.before ? c.mode : user_default_mode()) << c.name;
        if (c.link) {
            EXPECT_TRUE(is_link(path)) << c.name;
        }
        // nothing but the file (and the link) is left in either folder
        EXPECT_EQ(names_in(dir.path()).size(), c.link ? 3u - (c.link[0] == 's') : 2u) << c.name;
        EXPECT_EQ(names_in(dir.file("sub")).size(), c.link && c.link[0] == 's' ? 1u : 0u) << c.name;
    }
}

TEST(AtomicSave, FailedWriteKeepsTheOldFile)
{
    testutil::ScratchDir dir;
    const std::string path = dir.file("pos.inp");
    ASSERT_TRUE(testutil::write_file(path, "old"));
    EXPECT_FALSE(save_file_atomically(path, [](FILE* f) { return std::fputs("half", f) < 0; }));
    EXPECT_EQ(testutil::read_file(path), "old");
    EXPECT_EQ(names_in(dir.path()).size(), 1u);
}

// A save killed between writing and renaming leaves its temporary file; the next save of the
// same file removes it, and leaves alone what a running save of another process holds.
TEST(AtomicSave, NextSaveRemovesWhatAKilledSaveLeft)
{
    testutil::ScratchDir dir;
    const std::string path = dir.file("pos.inp");
    ASSERT_TRUE(save_text(path, "first"));
    for (int kill = 0; kill < 3; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            (void)save_file_atomically(path, [](FILE* f) {
                std::fputs("torn", f);
                std::fflush(f);
                ::raise(SIGKILL);
                return true;
            });
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
    }
    // a save killed while it writes leaves nothing: its file has no name until it is whole
    EXPECT_EQ(names_in(dir.path()).size(), 1u);
    EXPECT_EQ(testutil::read_file(path), "first");
    // a temporary file of a process that still runs (this one's parent) and another file's
    const std::string running = dir.file("pos.inp.save-" + std::to_string(::getppid()) + "-abcdef");
    const std::string other = dir.file("other.inp.save-999999999-abcdef");
    ASSERT_TRUE(testutil::write_file(running, "x"));
    ASSERT_TRUE(testutil::write_file(other, "x"));
    // A link and a folder of a leftover's name, and a settings copy's working file form beside a
    // file that is no settings file: the save keeps them as the start does.
    ASSERT_EQ(::symlink("pos.inp", dir.file("pos.inp.save-999999999-LiNk00").c_str()), 0);
    ASSERT_EQ(::mkdir(dir.file("pos.inp.save-999999999-DiR000").c_str(), 0700), 0);
    ASSERT_TRUE(testutil::write_file(dir.file("pos.inp.save-999999999-abcdef.QwErTy"), "x"));

    ASSERT_TRUE(save_text(path, "second"));
    EXPECT_EQ(testutil::read_file(path), "second");
    std::vector<std::string> left = names_in(dir.path());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"other.inp.save-999999999-abcdef", "pos.inp",
                                              "pos.inp.save-" + std::to_string(::getppid()) + "-abcdef",
                                              "pos.inp.save-999999999-DiR000", "pos.inp.save-999999999-LiNk00",
                                              "pos.inp.save-999999999-abcdef.QwErTy"}));
    EXPECT_TRUE(is_link(dir.file("pos.inp.save-999999999-LiNk00")));
}

namespace {

// Rewrites the file in place (same inode) and sets its modification time.
void rewrite_in_place(const std::string& path, const std::string& text, time_t sec, long nsec)
{
    ASSERT_TRUE(testutil::write_file(path, text));
    const struct timespec times[2] = {{sec, nsec}, {sec, nsec}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// As rewrite_in_place, after the file system's clock has surely moved on (its change times are
// coarser than a nanosecond).
void rewrite_later(const std::string& path, const std::string& text, time_t sec, long nsec)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    rewrite_in_place(path, text, sec, nsec);
}

} // namespace

// Two programs on one file: what counts as a change since this program read or saved the file.
TEST(ChangeDetection, EveryRewriteRemovalAndReplacementIsSeenOwnSavesAreNot)
{
    const time_t second = 1700000000;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> other;   // what the other program does after the note
        bool changed, removed;
    };
    const Case cases[] = {
        {"nothing", [](const std::string&) {}, false, false},
        // As cp -p or touch -r do: only the change time, which the kernel sets, tells.
        {"same length, modification time put back to the nanosecond",
         [&](const std::string& p) { rewrite_later(p, "wxyz", second, 100); }, true, false},
        {"same bytes, same time again", [&](const std::string& p) { rewrite_later(p, "abcd", second, 100); }, true, false},
        {"same length, same second, other nanoseconds",
         [&](const std::string& p) { rewrite_in_place(p, "wxyz", second, 200); }, true, false},
        {"other length, same time", [&](const std::string& p) { rewrite_in_place(p, "abcde", second, 100); }, true, false},
        {"replaced by another file",
         [&](const std::string& p) {
             ASSERT_TRUE(testutil::write_file(p + ".x", "abcd"));
             const struct timespec times[2] = {{second, 100}, {second, 100}};
             ::utimensat(AT_FDCWD, (p + ".x").c_str(), times, 0);
             ASSERT_EQ(std::rename((p + ".x").c_str(), p.c_str()), 0);
         },
         true, false},
        {"removed", [](const std::string& p) { std::remove(p.c_str()); }, true, true},
        // This program's own save notes what it wrote: no change of anybody else.
        {"saved here", [](const std::string& p) { ASSERT_TRUE(save_text(p, "saved here")); }, false, false},
    };
    for (const Case& c : cases) {
        testutil::ScratchDir dir;
        const std::string path = dir.file("pos.nad");
        rewrite_in_place(path, "abcd", second, 100);
        note_file_seen(path);
        c.other(path);
        EXPECT_EQ(file_changed_since_seen(path), c.changed) << c.name;
        EXPECT_EQ(file_removed_since_seen(path), c.removed) << c.name;
    }
    // A file never noted is nobody's concern here.
    testutil::ScratchDir dir;
    EXPECT_FALSE(file_changed_since_seen(dir.file("never.nad")));
}

// A reader notes the file it opened, as its descriptor showed it before the read: another
// program's version renamed over the path the moment it was opened is a change for the next save,
// and so is a file created where there was none.
TEST(AtomicSave, TheFileReadIsNotedNotWhatThePathShowsAfterwards)
{
    testutil::ScratchDir dir;
    const std::string path = dir.file("pos.inp");
    const std::string mine(200000, 'm');
    ASSERT_TRUE(testutil::write_file(path, mine));
    ASSERT_TRUE(testutil::write_file(path + ".theirs", "theirs"));
    const FileIdentity before = file_identity_at(path);
    testutil::RenameOnOpen renamer(path, path + ".theirs");
    ASSERT_TRUE(renamer.watching());
    std::string bytes;
    FileIdentity opened;
    ASSERT_TRUE(read_regular_file(path, file_bounds::kPosition, bytes, nullptr, &opened));
    ASSERT_TRUE(renamer.wait());
    EXPECT_EQ(bytes, mine) << "the open came first";
    // The file opened is the one that was there: its device and inode (its change time moves when
    // the rename unlinks it, before or after the reader looked, as the machine's load decides).
    EXPECT_TRUE(opened.known && opened.exists);
    EXPECT_EQ(opened.dev, before.dev);
    EXPECT_EQ(opened.ino, before.ino);
    EXPECT_EQ(opened.size, before.size);
    EXPECT_NE(opened.ino, file_identity_at(path).ino);
    note_file_read(path, opened);
    EXPECT_TRUE(file_changed_since_seen(path));
    EXPECT_FALSE(file_removed_since_seen(path));

    const std::string missing = dir.file("new.nad");
    FileRefusal why;
    EXPECT_EQ(open_regular_file(missing, file_bounds::kSmallText, "r", &why, &opened), nullptr);
    EXPECT_TRUE(why.missing);
    EXPECT_TRUE(opened.known && !opened.exists);
    note_file_read(missing, opened);
    EXPECT_FALSE(file_changed_since_seen(missing));
    ASSERT_TRUE(testutil::write_file(missing, "created"));
    EXPECT_TRUE(file_changed_since_seen(missing));
}

// What killed saves of a file left is removed beside it and in the folders its working copies go
// to: its own temporary names and those of the copies saved beside it, in each of their forms. A
// running save's files and names that only look alike stay.
TEST(AtomicSave, LeftoversOfDeadSavesOfTheProgramsFilesAreRemoved)
{
    testutil::ScratchDir dir;
    // A team's folder: others may rename anything to a temporary's name there, so only the mark tells. (A group
    // that holds nobody else, as root's own, would make it a folder only this user may write.)
    if (::chown(dir.path().c_str(), ::geteuid(), 4711) != 0) GTEST_SKIP() << "a team's group needs root";
    ASSERT_EQ(::chmod(dir.path().c_str(), 02775), 0);
    ASSERT_EQ(::mkdir(dir.file("tmp").c_str(), 0700), 0);
    const std::string dead = "999999999";   // above any pid the kernel hands out
    const std::string running = std::to_string(::getppid());
    struct Case {
        std::string name;
        bool removed;
    };
    const Case cases[] = {
        {"DEMO_01.inp.save-" + dead + "-aB3xYz", true},
        {"DEMO_01.inp.neu17.save-" + dead + "-aB3xYz", true},
        {"DEMO_01.inp.bak.save-" + dead + "-aB3xYz", true},
        {"DEMO_01.inp.bak2.save-" + dead + "-aB3xYz", true},
        {"DEMO_01.ini.save-" + dead + "-aB3xYz.lock", true},
        {"DEMO_01.ini.save-" + dead + "-aB3xYz.QwErTy", true},
        {"tmp/DEMO_01.ini.save-" + dead + "-aBcXyZ", true},
        {"DEMO_01.inp.save-" + running + "-aB3xYz", false},
        {"DEMO_01.ini.save-" + running + "-aB3xYz.lock", false},
        {"DEMO_01.inp", false},
        // QSettings names its working file with six letters: digits after the dot are no such file.
        {"DEMO_01.ini.save-" + dead + "-AbC123.Maerz2", false},
        {"DEMO_01.ini.save-" + dead + "-aB3xYz.lockx", false},
        // Only a settings file's working copy has a lock and a working file.
        {"DEMO_01.inp.save-" + dead + "-aB3xYz.lock", false},
        {"DEMO_01.inp.save-" + dead + "-aB3xYz.QwErTy", false},
        {"DEMO_01.inp.save-" + dead + "-abc", false},          // too short for a temporary name
        {"DEMO_01.inp.save-" + dead + "-abcdefg", false},      // too long
        {"DEMO_01.inp.save-" + dead + "-abc.de", false},       // not letters and digits
        {"DEMO_01.inp.save-+" + dead + "-abcdef", false},      // no plain number
        {"DEMO_01.inp.save-" + dead + "-abcdef.bak", false},
        // Files this program does not save.
        {"Angebot.save-2024-Januar", false},
        {"Bericht.save-77777-Kopie1", false},
        {"Angebot.save-" + dead + "-Januar", false},
        {"DEMO_01.inp.alt.save-" + dead + "-aB3xYz", false},
        {"DEMO_01.inp.neu0.save-" + dead + "-aB3xYz", false},
        {"XDEMO_01.inp.save-" + dead + "-aB3xYz", false},
        {".save-" + dead + "-abcdef", false},
        {"tmp/DEMO_01.inp.save-" + dead + "-aB3xYz", false},   // only the settings' copies go there
        {"tmp/Bericht.save-" + dead + "-Kopie1", false},
    };
    // A killed save's temporary bears the program's mark; without it a file of such a name is the user's.
    const auto mark = [](const std::string& path) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool marked = fd >= 0 && mark_own_file(fd);
        if (fd >= 0) ::close(fd);
        return marked;
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(testutil::write_file(dir.file(c.name), "x")) << c.name;
        ASSERT_TRUE(mark(dir.file(c.name))) << c.name;
    }
    // Her notes renamed to a temporary's name by someone who may write in the folder: unmarked, they stay;
    // a marked file that others may write could have been marked by anyone, so it stays too.
    const std::string hers = dir.file("DEMO_01.inp.bak.save-" + dead + "-HeR000");
    const std::string open_to_all = dir.file("DEMO_01.inp.save-" + dead + "-GrW000");
    ASSERT_TRUE(testutil::write_file(hers, "ihre Notizen"));
    ASSERT_TRUE(testutil::write_file(open_to_all, "x"));
    ASSERT_TRUE(mark(open_to_all));
    ASSERT_EQ(::chmod(open_to_all.c_str(), 0664), 0);
    // A link and a folder of a leftover's name are none.
    const std::string link = dir.file("DEMO_01.inp.save-" + dead + "-LiNk00"), folder = dir.file("DEMO_01.inp.save-" + dead + "-DiR000");
    ASSERT_EQ(::symlink("DEMO_01.inp", link.c_str()), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    remove_save_leftovers_of({dir.file("DEMO_01.inp")});
    remove_save_leftovers_of({dir.file("DEMO_01.ini")}, {dir.file("tmp")}, true);
    for (const Case& c : cases) {
        struct stat st;
        EXPECT_EQ(::lstat(dir.file(c.name).c_str(), &st) != 0, c.removed) << c.name;
    }
    EXPECT_TRUE(is_link(link));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(testutil::read_file(hers), "ihre Notizen");
    EXPECT_TRUE(std::filesystem::exists(open_to_all));
    // In a folder nobody else may write, a name of a temporary's form was put there by this user's program:
    // it goes marked or not (a stick keeps no marks).
    const std::string unmarked = dir.file("tmp/DEMO_01.ini.save-" + dead + "-uNmArK");
    ASSERT_TRUE(testutil::write_file(unmarked, "x"));
    remove_save_leftovers_of({dir.file("DEMO_01.ini")}, {dir.file("tmp")}, true);
    EXPECT_FALSE(std::filesystem::exists(unmarked));
}

// A read-only volume and a read-only file are told apart: each wants its own fix.
TEST(AtomicSave, ReadOnlyVolumeIsNotReportedAsReadOnlyFile)
{
    testutil::ScratchDir dir;
    const std::string path = dir.file("pos.inp");
    ASSERT_TRUE(testutil::write_file(path, "old"));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    EXPECT_FALSE(save_text(path, "new"));
    EXPECT_EQ(last_save_failure_reason(), "schreibgeschützt");

    testutil::FullDisk disk(dir.file("ro"));
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here";
    disk.unfill();
    const std::string on_volume = dir.file("ro/pos.inp");
    ASSERT_TRUE(testutil::write_file(on_volume, "old"));
    ASSERT_EQ(std::system(("mount -o remount,ro '" + dir.file("ro") + "'").c_str()), 0);
    EXPECT_FALSE(save_text(on_volume, "new"));
    EXPECT_EQ(last_save_failure_reason(), "Datenträger schreibgeschützt");
    EXPECT_EQ(testutil::read_file(on_volume), "old");
    // A file not saved yet is found on the volume through its folder.
    EXPECT_TRUE(volume_is_read_only(on_volume));
    EXPECT_TRUE(volume_is_read_only(dir.file("ro/neu.inp")));
    EXPECT_FALSE(volume_is_read_only(dir.file("neu.inp")));
}

// A copy saved beside a kept file takes the next free name and never replaces one; a failed save
// gives its reason in German.
TEST(AtomicSave, CopiesTakeAFreeNameAndFailuresGiveTheirReason)
{
    testutil::ScratchDir dir;
    const std::string path = dir.file("pos.inp");
    EXPECT_EQ(free_copy_path(path), path + ".neu");
    ASSERT_TRUE(save_new_file_atomically(free_copy_path(path), [](FILE* f) { return std::fputs("one", f) >= 0; }));
    int number = 1;
    EXPECT_EQ(free_copy_path(path, &number), path + ".neu2");
    EXPECT_EQ(number, 2);
    EXPECT_FALSE(save_new_file_atomically(path + ".neu", [](FILE* f) { return std::fputs("two", f) >= 0; }));
    EXPECT_EQ(last_save_failure_reason(), "die Datei gibt es schon");
    EXPECT_EQ(testutil::read_file(path + ".neu"), "one");
    // Another program creates the file while this one writes it: the other's file stays.
    const std::string raced = dir.file("raced.inp.neu");
    EXPECT_FALSE(save_new_file_atomically(raced, [&](FILE* f) {
        return testutil::write_file(raced, "theirs") && std::fputs("mine", f) >= 0;
    }));
    EXPECT_EQ(testutil::read_file(raced), "theirs");

    const std::string fifo = dir.file("pipe.inp"), folder = dir.file("folder.inp"), locked = dir.file("locked.inp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_TRUE(testutil::write_file(locked, "old"));
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    // A link whose target's folder is missing is named as such, not as a missing working folder; a
    // link to itself has no file at its end, and stays the link it is.
    const std::string dangling = dir.file("dangling.inp"), self = dir.file("self.inp");
    ASSERT_EQ(::symlink("fehlt/ziel.inp", dangling.c_str()), 0);
    ASSERT_EQ(::symlink("self.inp", self.c_str()), 0);
    const std::pair<std::string, std::string> failures[] = {
        {fifo, "keine reguläre Datei"},
        {folder, "an ihrer Stelle steht ein Ordner"},
        {locked, "schreibgeschützt"},
        {dir.file("missing/pos.inp"), "der Ordner " + dir.file("missing") + " fehlt"},
        {dangling, "sie ist ein Verweis, dessen Ziel fehlt: " + dir.file("fehlt/ziel.inp")},
        {self, "zu viele Verweise hintereinander, etwa ein Verweis auf sich selbst"},
    };
    for (const auto& f : failures) {
        EXPECT_FALSE(save_text(f.first, "new")) << f.first;
        EXPECT_EQ(last_save_failure_reason(), f.second) << f.first;
    }
    EXPECT_TRUE(is_link(self) && is_link(dangling));
    struct stat st;
    EXPECT_TRUE(::stat(fifo.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << "the pipe stays";
    // The file on disk ends short of what was written (cut here by hand): the old file stays.
    const std::string cut = dir.file("cut.inp");
    ASSERT_TRUE(testutil::write_file(cut, "old"));
    EXPECT_FALSE(save_file_atomically(cut, [](FILE* f) {
        return std::fputs("abcdef", f) >= 0 && std::fflush(f) == 0 && ::ftruncate(::fileno(f), 3) == 0;
    }));
    EXPECT_EQ(last_save_failure_reason(), "die Datei wurde nicht vollständig geschrieben");
    EXPECT_EQ(testutil::read_file(cut), "old");
    EXPECT_EQ(save_failure_reason(ENOSPC), "Datenträger voll");
    EXPECT_TRUE(save_text(path, "x"));
    EXPECT_EQ(last_save_failure_reason(), "");
}
