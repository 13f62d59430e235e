// The built program saving on the volumes a user saves to: a FAT stick (an image made with mkfs.vfat
// and mounted with fusefat), which takes new files and renames but refuses hard links and
// permission changes, and an exFAT stick (exfat-fuse), which takes a mode change and keeps its own. Where the machine has no FUSE the test says so and is skipped; the platform
// tests refuse links and modes by a seam that runs everywhere.
#include "demo_program.h"
#include "common/fat_stick.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include <QProcess>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>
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
    demo::set_b_and_save(screen, save_x, save_y, b);
    demo::wait_while_at_work(p.processId(), [&] {
        *saved = testutil::read_file(work + "/DEMO_01.inp");
        return bool(testutil::holds_fields(*saved, {{"b", b}, {"h", 400}}));
    }, 15000);
    // The settings are saved after the position: the program is ended once still.
    demo::wait_while_at_work(p.processId(), [] { return false; }, 500);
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
    EXPECT_TRUE(testutil::holds_fields(saved, testutil::demo_beam_of_width(160))) << "the save landed\n" << err;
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
        EXPECT_TRUE(testutil::holds_fields(saved, testutil::demo_beam_of_width(b))) << "the save landed\n" << err;
        EXPECT_EQ(err.find("konnte nicht gespeichert werden"), std::string::npos) << err;
        EXPECT_EQ(testutil::read_file(lock_file), kLockContent);
        // The killed run's temporary bears no mark (a stick keeps none): on a volume whose mount fixes owners and
        // modes, where anyone who may write may remove any file anyway, the name of the program's form is its
        // mark, and it goes, also where others may write.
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

// An exFAT stick mounted for one user (uid=1,umask=022): every file on it is that user's, of mode 0755,
// whatever chmod says. Another user's save is refused with the volume as its cause and who may write
// there, never with advice the volume cannot follow (chmod 666), also where the owner's program left the
// lock half made; the owner's own save lands and makes that lock whole.
TEST(ProgramOnAnExfatStick, MountedForOneUserAnotherUsersRefusalNamesTheVolume)
{
    if (!demo::vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    testutil::ScratchDir env;
    demo::lay_out_demo(env);
    for (const auto& f : std::filesystem::recursive_directory_iterator(env.path()))
        ::chmod(f.path().c_str(), f.is_directory() ? 0777 : 0666);
    ::chmod(env.path().c_str(), 0777);
    testutil::ExfatStick stick(env, {"-o", "uid=1,gid=1,umask=022"});
    if (!stick.mounted()) GTEST_SKIP() << "no exFAT volume: " << stick.why_not();
    const std::string work = stick.file("work"), lock_file = work + "/.tavo52.lock";
    ASSERT_TRUE(copy_files(env.file("work"), work));
    const auto save_as = [&](uid_t uid, int b) {
        const int port = demo::free_port();
        QProcessEnvironment e = demo::program_environment(env, work, port);
        e.insert(QStringLiteral("HOME"), QString::fromStdString(env.file("TEMP")));
        QProcess p;
        demo::Screen screen;
        int save_x = 0, save_y = 0;
        const QStringList as = {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                                QStringLiteral("--clear-groups")};
        std::string err;
        const ::testing::AssertionResult shown = demo::show_demo_position_as(p, as, e, port, screen, &save_x, &save_y);
        EXPECT_TRUE(shown);
        if (shown) {
            demo::set_b_and_save(screen, save_x, save_y, b);
            if (uid == 1) {
                demo::wait_while_at_work(p.processId(), [&] {
                    return bool(testutil::holds_fields(testutil::read_file(work + "/DEMO_01.inp"), {{"b", 170}, {"h", 400}}));
                }, 15000);
                demo::read_messages_until(p, err, "QMessageBox: Fehler", 10, 800);
            } else {
                demo::read_messages_until(p, err, "QMessageBox: Fehler", 600, 800);
            }
        }
        p.kill();
        p.waitForFinished(5000);
        return err + p.readAllStandardError().toStdString();
    };
    const std::string volume = "der Datenträger " + stick.file("").substr(0, stick.file("").size() - 1) +
                               " ist so eingehängt, dass nur der Benutzer daemon auf ihm schreiben darf";
    const std::string before = testutil::read_file(work + "/DEMO_01.inp");
    for (const size_t lock_bytes : {sizeof kLockContent - 1, size_t(20)}) {
        SCOPED_TRACE("the lock file holds " + std::to_string(lock_bytes) + " bytes of its text");
        std::filesystem::remove(lock_file);
        ASSERT_TRUE(testutil::write_file(lock_file, std::string(kLockContent, lock_bytes)));
        const std::string err = save_as(2, 160);
        EXPECT_EQ(testutil::read_file(work + "/DEMO_01.inp"), before) << err;
        EXPECT_NE(err.find(volume), std::string::npos) << err;
        EXPECT_EQ(err.find("chmod 666"), std::string::npos) << err;
        EXPECT_EQ(err.find("nicht von diesem Programm"), std::string::npos) << err;
    }
    const std::string err = save_as(1, 170);
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(work + "/DEMO_01.inp"), testutil::demo_beam_of_width(170))) << err;
    EXPECT_EQ(testutil::read_file(lock_file), kLockContent);
}

// The working folder's volume unmounted lazily while the position is open: the program still sees the
// folder, but no path reaches it and whatever lands there is gone when the program ends. The press is
// refused, names the folder and that cause, and calls none of the position's files saved.
TEST(ProgramOnAVolumeUnmountedWhileOpen, RefusesTheSaveAndNamesTheFolder)
{
    if (!demo::vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a volume needs root to mount";
    testutil::ScratchDir env;
    demo::lay_out_demo(env);
    const std::string work = env.file("stick");
    std::filesystem::create_directory(work);
    if (::mount("tavo-test", work.c_str(), "tmpfs", 0, "size=4m") != 0) GTEST_SKIP() << "no tmpfs can be mounted here";
    ASSERT_TRUE(testutil::write_file(work + "/DEMO_01.inp", testutil::read_file(env.file("work/DEMO_01.inp"))));
    const int port = demo::free_port();
    QProcess p;
    demo::Screen screen;
    int save_x = 0, save_y = 0;
    const bool shown = demo::show_demo_position(p, demo::program_environment(env, work, port), port, screen, &save_x, &save_y);
    ::umount2(work.c_str(), MNT_DETACH);
    ASSERT_TRUE(shown);
    demo::set_b_and_save(screen, save_x, save_y, 160);
    std::string err;
    demo::read_messages_until(p, err, "QMessageBox: Fehler");
    p.kill();
    p.waitForFinished(5000);
    EXPECT_NE(err.find("(Grund: der Ordner, aus dem die Position geöffnet wurde, ist nicht mehr der Ordner " + work +
                       " (dort ausgehängt, verschoben oder ersetzt)"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find(work + "/DEMO_01.inp"), std::string::npos) << err;
    EXPECT_EQ(err.find("Gespeichert wurden:\n" + work), std::string::npos) << err;
    EXPECT_EQ(err.find("Die Positionsdaten wurden gespeichert"), std::string::npos) << err;
}

// The choice file lies on a read-only volume (a read-only bind mount its link leads to) and the position
// beside it on a writable one: a plain press saves the position and names the choice file with the
// volume as the reason, never as a write-protected file.
TEST(ProgramOnAReadOnlyVolume, NamesTheVolumeAsTheChoiceFilesReason)
{
    if (!demo::vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a read-only view needs root to mount";
    testutil::ScratchDir env;
    demo::lay_out_demo(env);
    const std::string stick = env.file("stick"), view = env.file("ro"), work = env.file("work");
    std::filesystem::create_directory(stick);
    std::filesystem::create_directory(view);
    const std::string choice = "\n\nACTIV_NADNAME\n\xae" "Deutschland\xaf\n0\n";
    ASSERT_TRUE(testutil::write_file(stick + "/DEMO_01.nad", choice));
    if (::mount(stick.c_str(), view.c_str(), nullptr, MS_BIND, nullptr) != 0) GTEST_SKIP() << "no bind mount here";
    if (::mount(nullptr, view.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
        ::umount2(view.c_str(), MNT_DETACH);
        GTEST_SKIP() << "no read-only bind mount here";
    }
    std::filesystem::create_symlink(view + "/DEMO_01.nad", work + "/DEMO_01.nad");
    const int port = demo::free_port();
    QProcess p;
    demo::Screen screen;
    int save_x = 0, save_y = 0;
    const bool shown = demo::show_demo_position(p, demo::program_environment(env, work, port), port, screen, &save_x, &save_y);
    std::string err;
    if (shown) {
        demo::set_b_and_save(screen, save_x, save_y, 160);
        demo::read_messages_until(p, err, "QMessageBox: Fehler");
    }
    p.kill();
    p.waitForFinished(5000);
    ::umount2(view.c_str(), MNT_DETACH);
    ASSERT_TRUE(shown);
    EXPECT_NE(err.find(work + "/DEMO_01.nad\nkonnte nicht gespeichert werden!\n(Grund: Datenträger schreibgeschützt)"),
              std::string::npos)
        << err;
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(work + "/DEMO_01.inp"), testutil::demo_beam_of_width(160))) << err;
    EXPECT_EQ(testutil::read_file(stick + "/DEMO_01.nad"), choice);
}
