// The built program in a fresh copy of the demo environment, as scripts/demo.sh lays it out, driven
// as a user drives it: keys and a click through the screen the program draws on (Qt's VNC platform,
// spoken to over its socket). A damaged choice file is kept at opening; the save then lands in the
// position file, asks nothing and writes no ".neu".
#include "demo_program.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include "platform/os/atomic_file.h"
#include "../gui/lock_holder.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QProcess>
#include <arpa/inet.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <set>
#include <netinet/in.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

namespace {

// Starts the program on the demo position with the environment's folders as given (empty: set but
// empty), sets b = 160 as a user does and saves through the tool bar. Returns the position file
// after the save and the program's standard error.
void start_set_b_and_save(const testutil::ScratchDir& env, bool empty_folders, std::string* saved, std::string* err)
{
    const int port = free_port();
    ASSERT_GT(port, 0);
    QProcessEnvironment e = program_environment(env, env.file("work"), port);
    if (empty_folders)
        for (const char* key : {"EXEC", "DATA", "DRAM", "TEMP"}) e.insert(QString::fromLatin1(key), QString());
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    ASSERT_TRUE(show_demo_position(p, e, port, screen, &save_x, &save_y));
    set_b_and_save(screen, save_x, save_y, 160);
    // A sanitized build or a busy machine saves slowly: waited for while the program is at work.
    wait_while_at_work(p.processId(), [&] {
        *saved = testutil::read_file(env.file("work/DEMO_01.inp"));
        return bool(testutil::holds_fields(*saved, {{"b", 160}, {"h", 400}}));
    }, 15000);
    // The save is done or never comes: the program is ended, once still, as the environment would end it.
    wait_while_at_work(p.processId(), [] { return false; }, 200);
    p.kill();
    p.waitForFinished(5000);
    *err = QString::fromUtf8(p.readAllStandardError()).toStdString();
}

} // namespace

TEST(Program, ASaveAfterADamagedChoiceFileLandsInThePositionFile)
{
    ASSERT_TRUE(QFileInfo(program()).isExecutable());
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    std::string binary(3000, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = char((i * 151 + 7) % 256);
    const std::string damages[] = {"\n\nACTIV_NADNAME\n", std::string("\n\nACTIV_NADNAME\n\xae" "Deu\0tschland\xaf\n0\n", 33), binary};
    for (const std::string& damage : damages) {
        SCOPED_TRACE(std::to_string(damage.size()) + " bytes of damage");
        testutil::ScratchDir env;
        lay_out_demo(env);
        ASSERT_TRUE(testutil::write_file(env.file("work/DEMO_01.nad"), damage));
        std::string saved, err;
        start_set_b_and_save(env, false, &saved, &err);
        EXPECT_TRUE(testutil::holds_fields(saved, testutil::demo_beam_of_width(160))) << "the save landed in the position file";
        EXPECT_EQ(testutil::read_file(env.file("work/DEMO_01.nad.bak")), damage) << "the damaged choice file is kept";
        EXPECT_NE(testutil::read_file(env.file("work/DEMO_01.nad")).find("ACTIV_NADNAME\n\xae"), std::string::npos);
        for (const auto& f : std::filesystem::directory_iterator(env.file("work")))
            EXPECT_EQ(f.path().filename().string().find(".neu"), std::string::npos) << f.path();
        EXPECT_EQ(err.find("von einem anderen Programm"), std::string::npos) << err;
    }
}

// DRAM, DATA, TEMP and EXEC set but empty count as not set: the save lands, the shared fonts file
// goes to the working folder, and nothing is written in the root of the file system.
TEST(Program, EmptyEnvironmentFoldersWriteNothingOutsideTheWorkingFolder)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    lay_out_demo(env);
    const auto in_root = [] {
        std::set<std::string> names;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator("/", ec)) names.insert(f.path().filename().string());
        return names;
    };
    const std::set<std::string> before = in_root();
    std::string saved, err;
    start_set_b_and_save(env, true, &saved, &err);
    EXPECT_TRUE(testutil::holds_fields(saved, testutil::demo_beam_of_width(160))) << err;
    EXPECT_TRUE(std::filesystem::exists(env.file("work/tavo52_fonts"))) << "the fonts file stays in the working folder";
    EXPECT_EQ(in_root(), before);
    EXPECT_FALSE(std::filesystem::exists("/tavo52_fonts"));
    for (const char* folder : {"DRAM", "DATA", "TEMP", "EXEC"}) {
        std::error_code ec;
        EXPECT_TRUE(std::filesystem::is_directory(env.file(folder), ec)) << folder;
    }
}

namespace {

// Another user's program saves the position with b set: under the lock, through a file beside it
// renamed into place. Its exit code: 0 saved, 2 no lock; *ms how long it took.
int other_user_saves_b(const std::string& position, int b, long long* ms)
{
    const auto start = std::chrono::steady_clock::now();
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const uid_t nobody = 65534;
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0) ::_exit(3);
        set_save_lock_wait_ms(3000);
        const SaveLock lock(position);
        if (!lock.held()) ::_exit(2);
        const std::string bytes = with_field(testutil::read_file(position), "b", b);
        ::_exit(save_file_atomically(position, [&](FILE* f) { return std::fputs(bytes.c_str(), f) >= 0; }) ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    *ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int count_of(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

} // namespace

// Two users on one shared position folder: the built program (this user) asks about the other user's
// save and leaves the question open; meanwhile the other user's save takes the lock at once and lands.
// The answer "keep the other version" given then is for a version that is gone: the program asks
// again, and in the end the other user's save is the position and this one's is beside it.
TEST(Program, TwoUsersSaveOnePositionWhileOneWaitsAtAQuestionAndNoSaveIsLost)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir env;
    lay_out_demo(env);
    ::chmod(env.path().c_str(), 0755);
    ::chmod(env.file("work").c_str(), 0777);
    for (const auto& f : std::filesystem::directory_iterator(env.file("work"))) ::chmod(f.path().c_str(), 0666);
    const std::string position = env.file("work/DEMO_01.inp");

    const int port = free_port();
    ASSERT_GT(port, 0);
    QProcessEnvironment e = program_environment(env, env.file("work"), port);
    // A display name makes the program show its questions (on the VNC screen) instead of answering them.
    e.insert(QStringLiteral("DISPLAY"), QStringLiteral(":tavo-vnc"));
    QProcess p;
    start_demo_position(p, e);
    ASSERT_TRUE(p.waitForStarted(10000));
    std::string err;
    const std::function<bool()> read_err = said_into(p, err);
    const std::string question = "QMessageBox: Speichern: Diese Datei wurde seit dem Öffnen von einem anderen Programm geändert";
    const auto wait_for_questions = [&](int n) {
        wait_while_at_work(p.processId(), [&] { return count_of(err, question) >= n; }, 15000, read_err);
        return count_of(err, question);
    };
    Screen screen;
    ASSERT_TRUE(screen.connect_to(port, p.processId()));
    std::vector<uint32_t> pixels;
    int save_x = 0, save_y = 0;
    ASSERT_TRUE(wait_for_save_button(screen, pixels, &save_x, &save_y, p.processId())) << "the window's tool bar was never drawn";

    // The other user saves b = 150 after this program opened the position.
    long long ms = 0;
    ASSERT_EQ(other_user_saves_b(position, 150, &ms), 0);
    type_into_field(screen, "b", "160");
    screen.click(save_x, save_y);
    ASSERT_EQ(wait_for_questions(1), 1) << err;
    // The question stays open for a while: the other user's next save lands at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(other_user_saves_b(position, 174, &ms), 0) << "the lock was held over the question";
    EXPECT_LT(ms, 1000);
    // "Daneben speichern", the default: asked again, since the version it would keep is gone.
    screen.key(0xff0d);
    EXPECT_EQ(wait_for_questions(2), 2) << err;
    screen.key(0xff0d);
    std::string beside;
    wait_while_at_work(p.processId(), [&] {
        beside = testutil::read_file(position + ".neu");
        return bool(testutil::holds_fields(beside, {{"b", 160}, {"h", 400}}));
    }, 15000, read_err);
    wait_while_at_work(p.processId(), [] { return false; }, 200, read_err);
    p.kill();
    p.waitForFinished(5000);
    EXPECT_TRUE(testutil::holds_fields(beside, testutil::demo_beam_of_width(160))) << "this user's save beside\n" << err;
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(position), testutil::demo_beam_of_width(174)))
        << "the other user's save";
    EXPECT_EQ(count_of(err, question), 2);
    struct stat st;
    ASSERT_EQ(::stat(env.file("work/.tavo52.lock").c_str(), &st), 0) << "the lock file stays";
    EXPECT_EQ(st.st_mode & 07777, 0666u);
}

// Another program holds the working folder's lock: one press of "save" waits the program's own wait
// (kSaveLockWaitMs, no test sets it here) once, and names the settings and the position in one message,
// whose "5 Sekunden" is the user's text of that wait.
TEST(Program, ALockHeldByAnotherProgramPastTheWaitIsWaitedForOnceAndNamedOnce)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    lay_out_demo(env);
    const int port = free_port();
    ASSERT_GT(port, 0);
    QProcessEnvironment e = program_environment(env, env.file("work"), port);
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    ASSERT_TRUE(show_demo_position(p, e, port, screen, &save_x, &save_y));
    const std::string position = env.file("work/DEMO_01.inp");
    const std::string before = testutil::read_file(position);
    OtherProgramHoldsTheLock other(position);
    ASSERT_TRUE(other.held());
    type_into_field(screen, "b", "160");
    const auto clicked = std::chrono::steady_clock::now();
    screen.click(save_x, save_y);
    std::string err;
    const std::string refused = "QMessageBox: Fehler";
    read_messages_until(p, err, refused, 600, 0);
    const long long waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked).count();
    read_messages_until(p, err, refused, 0);
    EXPECT_TRUE(other.let_go());
    p.kill();
    p.waitForFinished(5000);
    EXPECT_GE(waited, kSaveLockWaitMs) << "the program's own wait";
    EXPECT_EQ(count_of(err, "Speichern: wartet auf die Speichersperre " + env.file("work/.tavo52.lock")), 1) << err;
    EXPECT_EQ(count_of(err, refused), 1) << err;
    EXPECT_NE(err.find("QMessageBox: Fehler: Die Positionsdaten konnten nicht gespeichert werden!\nNicht gespeichert "
                       "wurden:\n" + env.file("work/DEMO_01.ini") + "\n" + position + "\n" + env.file("work/DEMO_01.nad") + "\n(Grund: die Speichersperre\n" +
                       env.file("work/.tavo52.lock") + "\nhält ein anderes Programm seit mehr als 5 Sekunden; es speichert "
                       "noch oder reagiert nicht)"),
              std::string::npos)
        << err;
    EXPECT_EQ(testutil::read_file(position), before);
}

// One press waits at most once, whatever locks it meets: with DRAM a link to the working folder (one
// lock under two spellings, named once) and with DRAM a folder of its own whose lock is busy too. Each
// press names the fonts file among the files kept back, in one message.
TEST(Program, OnePressWaitsOnceForALockUnderTwoSpellingsAndForTwoBusyLocks)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    for (const bool dram_linked : {true, false}) {
        SCOPED_TRACE(dram_linked ? "DRAM a link to the working folder" : "two busy locks");
        testutil::ScratchDir env;
        lay_out_demo(env);
        if (dram_linked) {
            std::filesystem::remove_all(env.file("DRAM"));
            std::filesystem::create_directory_symlink(env.file("work"), env.file("DRAM"));
        }
        const int port = free_port();
        ASSERT_GT(port, 0);
        QProcess p;
        Screen screen;
        int save_x = 0, save_y = 0;
        ASSERT_TRUE(show_demo_position(p, program_environment(env, env.file("work"), port), port, screen, &save_x, &save_y));
        const std::string position = env.file("work/DEMO_01.inp");
        OtherProgramHoldsTheLock here(position), in_dram(env.file("DRAM/tavo52_fonts"));
        ASSERT_TRUE(here.held());
        ASSERT_EQ(in_dram.held(), !dram_linked) << "a lock of one folder is one lock";
        screen.key(0xff09);
        const auto clicked = std::chrono::steady_clock::now();
        screen.click(save_x, save_y);
        std::string err;
        read_messages_until(p, err, "QMessageBox: Fehler", 600, 0);
        const long long waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - clicked).count();
        read_messages_until(p, err, "QMessageBox: Fehler", 0);
        p.kill();
        p.waitForFinished(5000);
        // One wait of kSaveLockWaitMs; a second would take as long again.
        EXPECT_LT(waited, 2 * kSaveLockWaitMs - 1000) << err;
        EXPECT_EQ(count_of(err, "Speichern: wartet auf die Speichersperre"), 1) << err;
        EXPECT_EQ(count_of(err, "QMessageBox: Fehler"), 1) << err;
        EXPECT_NE(err.find(env.file("DRAM/tavo52_fonts")), std::string::npos) << err;
        // One lock, one reason: the folder's lock is named once, under one spelling.
        EXPECT_EQ(count_of(err, "(Grund: die Speichersperre\n"), dram_linked ? 1 : 2) << err;
    }
}

// The working folder removed while the position is open: the save's one message names the folder that
// is missing and every file kept back by its whole name.
TEST(Program, ASaveIntoARemovedWorkingFolderNamesTheFolderAndTheFilesWhole)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    lay_out_demo(env);
    const int port = free_port();
    ASSERT_GT(port, 0);
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    const std::string work = env.file("work");
    ASSERT_TRUE(show_demo_position(p, program_environment(env, work, port), port, screen, &save_x, &save_y));
    std::filesystem::remove_all(work);
    screen.click(save_x, save_y);
    std::string err;
    read_messages_until(p, err, "QMessageBox: Fehler");
    p.kill();
    p.waitForFinished(5000);
    EXPECT_EQ(count_of(err, "QMessageBox: Fehler"), 1) << err;
    EXPECT_NE(err.find("Nicht gespeichert wurden:\n" + work + "/DEMO_01.ini\n" + work + "/DEMO_01.inp\n" + work +
                       "/DEMO_01.nad\n(Grund: der Ordner " + work + " fehlt)"),
              std::string::npos)
        << err;
}
