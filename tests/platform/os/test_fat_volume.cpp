// Saves on a real FAT stick (an image mounted with fusefat), which refuses hard links, permission
// changes and truncation: the lock, a save, a kept copy and a file that must be new all land, and a
// lock file a killed program left half made there is made whole. Where the machine has no FUSE the
// test says so and is skipped; the seam of the save lock tests refuses links and modes everywhere.
#include "platform/os/atomic_file.h"
#include "common/fat_stick.h"
#include "common/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

TEST(FatVolume, TheLockASaveAKeptCopyAndANewFileLandAndAHalfMadeLockFileIsMadeWhole)
{
    testutil::ScratchDir dir;
    testutil::FatStick stick(dir);
    if (!stick.mounted()) GTEST_SKIP() << "no FAT volume: " << stick.why_not();
    const std::string path = stick.file("T1_01.inp"), lock_file = stick.file(".tavo52.lock");
    const std::string content = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";
    const auto writes = [](const char* text) { return [text](FILE* f) { return std::fputs(text, f) >= 0; }; };
    {
        const SaveLock lock(path);
        ASSERT_TRUE(lock.held()) << lock.refusal();
        EXPECT_TRUE(save_file_atomically(path, writes("b 150\n"))) << last_save_failure_reason();
        std::string kept;
        EXPECT_TRUE(keep_copy_before_save(path, &kept)) << last_save_failure_reason();
        EXPECT_EQ(kept, path + ".bak");
        EXPECT_TRUE(save_new_file_atomically(path + ".neu", writes("b 155\n"))) << last_save_failure_reason();
        EXPECT_FALSE(save_new_file_atomically(path + ".neu", writes("b 156\n")));
        EXPECT_EQ(last_save_failure_reason(), "die Datei gibt es schon");
        EXPECT_TRUE(save_file_atomically(path, writes("b 160\n"))) << last_save_failure_reason();
    }
    EXPECT_EQ(testutil::read_file(lock_file), content);
    EXPECT_EQ(testutil::read_file(path), "b 160\n");
    EXPECT_EQ(testutil::read_file(path + ".bak"), "b 150\n");
    EXPECT_EQ(testutil::read_file(path + ".neu"), "b 155\n");

    // Left by a program killed while it made the lock file: empty, its mode the volume's, and a
    // temporary file beside it.
    ASSERT_EQ(::unlink(lock_file.c_str()), 0);
    const pid_t ended = ::fork();
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string temporary = lock_file + ".save-" + std::to_string(ended) + "-aB3xYz";
    ASSERT_TRUE(testutil::write_file(temporary, content.substr(0, 6)));
    const int fd = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
    ASSERT_GE(fd, 0);
    ::close(fd);
    {
        const SaveLock lock(path);
        EXPECT_TRUE(lock.held()) << lock.refusal();
    }
    EXPECT_EQ(testutil::read_file(lock_file), content);
    for (const auto& f : std::filesystem::directory_iterator(stick.file("")))
        EXPECT_EQ(f.path().filename().string().find(".save-"), std::string::npos) << f.path();
}
