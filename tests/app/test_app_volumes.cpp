// The built program saving on the volumes a user saves to: a FAT stick (an image made with mkfs.vfat
// and mounted with fusefat), which takes new files and renames but refuses hard links and
// permission changes, and an exFAT stick (exfat-fuse), which takes a mode change and keeps its own. Where the machine has no FUSE the test says so and is skipped; the platform
// tests refuse links and modes by a seam that runs everywhere.
#include "demo_program.h"
#include "common/fat_stick.h"
#include "common/test_util.h"
#include <QProcess>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

// Copies the files of folder from into a new folder to, byte for byte (a FAT volume takes no modes).
bool copy_files(const std::string& from, const std::string& to)
{
    if (!std::filesystem::create_directory(to)) return false;
    for (const auto& f : std::filesystem::directory_iterator(from))
        if (f.is_regular_file() &&
            !testutil::write_file(to + "/" + f.path().filename().string(), testutil::read_file(f.path().string())))
            return false;
    return true;
}

// Starts the program on the demo position with its working folder at work, sets b as a user does and
// saves through the tool bar. Returns the position file after the save and the program's standard
// error, where its messages are echoed.
void start_set_b_and_save(const testutil::ScratchDir& env, const std::string& work, int b, std::string* saved,
                          std::string* err)
{
    const int port = demo::free_port();
    ASSERT_GT(port, 0);
    QProcessEnvironment e = demo::program_environment(env, work, port);
    QProcess p;
    demo::Screen screen;
    int save_x = 0, save_y = 0;
    ASSERT_TRUE(demo::show_demo_position(p, e, port, screen, &save_x, &save_y));
    // The tab bar has the focus at start; six steps on is b.
    for (int i = 0; i < 6; ++i) screen.key(0xff09);
    screen.key_with_control('a');
    for (const char c : std::to_string(b)) screen.key(uint32_t(c));
    screen.key(0xff0d);
    screen.click(save_x, save_y);
    const std::string landed = "\n" + std::to_string(b) + " 400 ";
    for (int tries = 0; tries < 300; ++tries) {
        *saved = testutil::read_file(work + "/DEMO_01.inp");
        if (saved->find(landed) != std::string::npos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The settings are saved after the position: the program is ended once its messages are in.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    p.kill();
    p.waitForFinished(5000);
    *err = QString::fromUtf8(p.readAllStandardError()).toStdString();
}

const char kLockContent[] = "tavo52 Speichersperre: von tavo52 angelegt, bleibt hier, gilt fuer alle Benutzer\n";

// Saves land on the stick at work, with the program's lock file made whole there. A program killed
// while it made the lock file at its name (a temporary file beside it, the lock file empty or with a
// beginning of its text, of whatever mode the volume shows) blocks nothing: the next save of another
// program lands, the lock file is made whole again as a new file and the temporary file goes.
void saves_land_and_a_lock_left_half_made_is_made_again(const testutil::ScratchDir& env, const std::string& work)
{
    const std::string lock_file = work + "/.tavo52.lock";
    ASSERT_TRUE(copy_files(env.file("work"), work));
    std::string saved, err;
    start_set_b_and_save(env, work, 160, &saved, &err);
    EXPECT_NE(saved.find("\n160 400 140 140 200\n"), std::string::npos) << "the save landed:\n" << saved << err;
    EXPECT_EQ(err.find("konnte nicht gespeichert werden"), std::string::npos) << err;
    EXPECT_EQ(err.find("Systemfehler"), std::string::npos) << err;
    EXPECT_EQ(testutil::read_file(lock_file), kLockContent);

    int b = 170;
    for (const size_t written : {size_t(0), size_t(20)}) {
        SCOPED_TRACE("killed after " + std::to_string(written) + " bytes of the lock file");
        ASSERT_EQ(::unlink(lock_file.c_str()), 0);
        std::fflush(nullptr);
        const pid_t killed = ::fork();
        if (killed == 0) {
            std::string temp = lock_file + ".save-" + std::to_string(::getpid()) + "-XXXXXX";
            const int fd = ::mkstemp(temp.data());
            if (fd < 0 || ::write(fd, kLockContent, 6) != 6) ::_exit(3);
            const int lock = ::open(lock_file.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600);
            if (lock < 0 || ::write(lock, kLockContent, written) != ssize_t(written) || ::fsync(lock) != 0) ::_exit(4);
            ::raise(SIGKILL);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(killed, &status, 0), killed);
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
        ASSERT_EQ(testutil::read_file(lock_file), std::string(kLockContent, written));
        b += 2;
        start_set_b_and_save(env, work, b, &saved, &err);
        EXPECT_NE(saved.find("\n" + std::to_string(b) + " 400 140 140 200\n"), std::string::npos)
            << "the save landed:\n" << saved << err;
        EXPECT_EQ(err.find("konnte nicht gespeichert werden"), std::string::npos) << err;
        EXPECT_EQ(testutil::read_file(lock_file), kLockContent);
        for (const auto& f : std::filesystem::directory_iterator(work))
            EXPECT_EQ(f.path().filename().string().find(".save-"), std::string::npos) << f.path();
    }
}

} // namespace

// A FAT stick (fusefat): it refuses links and mode changes, and puts bytes written over a file's
// beginning behind the old ones.
TEST(ProgramOnAFatStick, SavesLandAndALockFileLeftHalfMadeIsMadeAgain)
{
    if (!demo::vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    demo::lay_out_demo(env);
    testutil::FatStick stick(env);
    if (!stick.mounted()) GTEST_SKIP() << "no FAT volume: " << stick.why_not();
    saves_land_and_a_lock_left_half_made_is_made_again(env, stick.file("work"));
}

// An exFAT stick (exfat-fuse on a loop device): it refuses links and takes a mode change without
// keeping it, so a half-made lock file never shows the mode the program made it with.
TEST(ProgramOnAnExfatStick, SavesLandAndALockFileLeftHalfMadeIsMadeAgain)
{
    if (!demo::vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    demo::lay_out_demo(env);
    testutil::ExfatStick stick(env);
    if (!stick.mounted()) GTEST_SKIP() << "no exFAT volume: " << stick.why_not();
    saves_land_and_a_lock_left_half_made_is_made_again(env, stick.file("work"));
}
