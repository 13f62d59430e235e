// A FAT stick that root mounted for every user (fusefat, allow_other, umask=000) gives every entry on it
// root as owner. A second user who writes there gets no folder of their own: nothing the program does for
// that user may leave a folder behind (each one is another entry the stick's folder keeps), and a file made
// there is still removed. Where the machine has no FUSE, or the test cannot switch users, it is skipped.
#include "platform/os/folder_at.h"
#include "common/child_process.h"
#include "common/fat_stick.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

const uid_t kOther = 1;   // daemon

// Runs f as the other user (keeping the test's groups) in a child process; what it found wrong ("" where
// nothing), or why it did not run.
std::string as_other_user(const std::function<std::string()>& f)
{
    return testutil::as_user({kOther, "cannot become the other user", ""}, f);
}

using testutil::joined;

} // namespace

TEST(FoldersOnAVolumeOwnedByAnother, NothingIsLeftBehindAndAFileMadeThereIsStillRemoved)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root";
    testutil::ScratchDir env;
    ::chmod(env.path().c_str(), 0755);
    testutil::FatStick stick(env, testutil::kFatForAllUsers, 16 << 20);
    if (!stick.mounted()) GTEST_SKIP() << "no FAT volume for all users: " << stick.why_not();
    const std::string work = stick.file("work");
    ASSERT_EQ(::mkdir(work.c_str(), 0777), 0);
    ASSERT_TRUE(testutil::write_file(work + "/DEMO_01.inp", "b 150\n"));

    const std::string wrong = as_other_user([&]() -> std::string {
        std::string found;
        const FolderAt folder = FolderAt::named(work);
        if (!folder.held()) return "the folder cannot be opened: " + folder.refusal();
        if (!volume_gives_folders_another_owner(folder.fd())) found += "the volume is not seen to give its folders root; ";
        const std::vector<std::string> before = names_in_folder(folder.fd());
        const auto left = [&](const char* after) {
            const std::vector<std::string> now = names_in_folder(folder.fd());
            if (now != before) found += std::string(after) + " left: " + joined(now) + "; ";
        };
        // A file this user made there (a lock's temporary): removed after a second look, no stage folder made.
        const int fd = ::openat(folder.fd(), "made.tmp", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
        struct stat made;
        if (fd < 0 || ::fstat(fd, &made) != 0) return "the file cannot be made";
        ::close(fd);
        if (!remove_own_entry_at(folder.fd(), "made.tmp", made)) found += "the file made was not removed; ";
        left("the file's removal");
        // A folder of this user's own is refused before anything is made, naming the owner the volume gives.
        const FolderAt own = FolderAt::private_at(folder, "DEMO_01.ini.save-1-");
        if (own.held()) found += "a private folder was taken; ";
        if (own.refusal().find("gehört jeder Ordner, wie er eingehängt ist, dem Benutzer root") == std::string::npos)
            found += "private folder refused with: " + own.refusal() + "; ";
        left("the private folder");
        const FolderAt sets = FolderAt::at(folder, "NADS", true);
        if (sets.held()) found += "the sets' folder was taken; ";
        if (sets.refusal().find("kann nicht angelegt werden") == std::string::npos) found += "NADS refused with: " + sets.refusal() + "; ";
        left("the sets' folder");
        std::string why;
        if (save_file_at(folder, "DEMO_01.nad", [](FILE* f) { return std::fputs("1\n", f) >= 0; }, &why))
            found += "a save through a private folder landed; ";
        left("the save");
        return found;
    });
    EXPECT_EQ(wrong, "");

    // The stick's owner stages and removes as on any volume: nothing left either.
    const FolderAt folder = FolderAt::named(work);
    ASSERT_TRUE(folder.held());
    EXPECT_FALSE(volume_gives_folders_another_owner(folder.fd()));
    const int fd = ::openat(folder.fd(), "made.tmp", O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    struct stat made;
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::fstat(fd, &made), 0);
    ::close(fd);
    EXPECT_TRUE(remove_own_entry_at(folder.fd(), "made.tmp", made));
    EXPECT_EQ(joined(names_in_folder(folder.fd())), "DEMO_01.inp ");
}
