// The built program in a fresh copy of the demo environment: what the messages of a save say it
// saved. A copy beside that could not be written is never called saved; a save into a folder that is
// no longer at the working folder's path (also one reached through a link) names the folder, and
// only where a file of the working folder was saved.
#include "demo_program.h"
#include "common/test_util.h"
#include "../gui/lock_holder.h"
#include <QProcess>
#include <algorithm>
#include <chrono>
#include <functional>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

namespace {

// The built program on the demo position, drawn on the VNC screen, as the user sees it.
class Running {
public:
    Running(const testutil::ScratchDir& env, const std::string& work, bool shows_questions = false)
    {
        const int port = free_port();
        EXPECT_GT(port, 0);
        QProcessEnvironment e = program_environment(env, work, port);
        // A display name makes the program show its questions (on the VNC screen) instead of answering them.
        if (shows_questions) e.insert(QStringLiteral("DISPLAY"), QStringLiteral(":tavo-vnc"));
        shown_ = show_demo_position(p_, e, port, screen_, &save_x_, &save_y_);
    }
    ~Running()
    {
        p_.kill();
        p_.waitForFinished(5000);
    }
    const ::testing::AssertionResult& shown() const { return shown_; }
    qint64 pid() const { return p_.processId(); }

    // Sets b as a user does and presses "save".
    void set_b_and_save(int b)
    {
        // The tab bar has the focus at start; six steps on is b.
        for (int i = 0; i < 6; ++i) screen_.key(0xff09);
        screen_.key_with_control('a');
        for (const char c : std::to_string(b)) screen_.key(uint32_t(c));
        screen_.key(0xff0d);
        screen_.click(save_x_, save_y_);
    }
    // Reads the program's standard error (its messages, echoed) until it holds `part`, at most ms.
    const std::string& read_until(const std::string& part, int ms)
    {
        return read_until([&](const std::string& err) { return err.find(part) != std::string::npos; }, ms, false);
    }
    // The same until done() holds for it; where `answer` is set, each message box shown meanwhile is
    // answered with Enter.
    const std::string& read_until(const std::function<bool(const std::string&)>& done, int ms, bool answer)
    {
        size_t boxes = count_boxes();
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        auto pressed = std::chrono::steady_clock::now();
        while (!done(err_) && std::chrono::steady_clock::now() < until) {
            p_.waitForReadyRead(50);
            err_ += p_.readAllStandardError().toStdString();
            for (; answer && boxes < count_boxes(); ++boxes) {
                // The box is logged as it opens: a moment for it to take the keys.
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                screen_.key(0xff0d);
                pressed = std::chrono::steady_clock::now();
            }
            // A slow machine may have shown the box after the key came: pressed again (in the window
            // itself Enter only takes the value typed).
            if (answer && boxes > 0 && std::chrono::steady_clock::now() - pressed > std::chrono::milliseconds(2000)) {
                screen_.key(0xff0d);
                pressed = std::chrono::steady_clock::now();
            }
        }
        // Whatever else the press says comes in the same burst.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        err_ += p_.readAllStandardError().toStdString();
        return err_;
    }

private:
    size_t count_boxes() const
    {
        size_t n = 0;
        for (size_t at = err_.find("QMessageBox: "); at != std::string::npos; at = err_.find("QMessageBox: ", at + 1)) ++n;
        return n;
    }
    QProcess p_;
    Screen screen_;
    int save_x_ = 0, save_y_ = 0;
    ::testing::AssertionResult shown_ = ::testing::AssertionFailure();
    std::string err_;
};

} // namespace

// Another program saved the position after it was opened; the user keeps that version and saves
// beside it, but the copy beside cannot be written (the program may write no file longer than 150
// bytes, as on a full disk). The copy is named as not saved and never as saved.
TEST(Program, ACopyBesideThatCouldNotBeWrittenIsNeverCalledSaved)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "the file-size limit of another process needs root to set";
    testutil::ScratchDir env;
    lay_out_demo(env);
    const std::string position = env.file("work/DEMO_01.inp"), beside = position + ".neu";
    Running program(env, env.file("work"), true);
    ASSERT_TRUE(program.shown());
    std::string theirs = testutil::read_file(position);
    theirs.replace(theirs.find("\n140 400 "), 5, "\n150 ");
    ASSERT_TRUE(testutil::write_file(position, theirs));
    const struct rlimit small = {150, 150};
    ASSERT_EQ(::prlimit(pid_t(program.pid()), RLIMIT_FSIZE, &small, nullptr), 0);
    program.set_b_and_save(160);
    const auto copy_named = [&](const std::string& now) {
        for (const std::string& m : messages(now, "Fehler"))
            if (m.find(beside + "\n") != std::string::npos) return true;
        return false;
    };
    const std::string& err = program.read_until(copy_named, 30000, true);
    ASSERT_NE(err.find("von einem anderen Programm geändert"), std::string::npos) << "the question\n" << err;
    EXPECT_FALSE(std::filesystem::exists(beside));
    EXPECT_TRUE(copy_named(err)) << "the copy that failed is named\n" << err;
    // Every paragraph that names the copy says that it was not saved.
    for (const std::string& m : messages(err, "Fehler"))
        for (size_t at = 0, end; at < m.size(); at = end + 2) {
            end = std::min(m.find("\n\n", at), m.size());
            const std::string paragraph = m.substr(at, end - at);
            const size_t named = paragraph.find(beside);
            if (named != std::string::npos &&
                (named + beside.size() == paragraph.size() || paragraph[named + beside.size()] == '\n'))
                EXPECT_NE(paragraph.find("icht gespeichert"), std::string::npos) << "the copy called saved:\n" << m;
        }
    EXPECT_EQ(testutil::read_file(position), theirs);
}

// The working folder reached through a link, and the link pointed at another folder while the
// position is open: the save lands in the folder the position was read from, and the message names
// it and the link's path.
TEST(Program, ASaveWhereTheWorkingFoldersLinkNowLeadsElsewhereNamesTheFolder)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    lay_out_demo(env);
    const std::string link = env.file("Arbeit");
    std::filesystem::create_directory_symlink(env.file("work"), link);
    Running program(env, link);
    ASSERT_TRUE(program.shown());
    std::filesystem::copy(env.file("work"), env.file("other"), std::filesystem::copy_options::recursive);
    const std::string other = testutil::read_file(env.file("other/DEMO_01.inp"));
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(env.file("other"), link);
    program.set_b_and_save(160);
    const std::string& err = program.read_until("QMessageBox: Speichern", 15000);
    EXPECT_NE(testutil::read_file(env.file("work/DEMO_01.inp")).find("\n160 400 "), std::string::npos) << err;
    EXPECT_EQ(testutil::read_file(env.file("other/DEMO_01.inp")), other);
    const std::vector<std::string> said = messages(err, "Speichern");
    ASSERT_EQ(said.size(), 1u) << err;
    EXPECT_NE(said[0].find("Gespeichert wurde im Ordner\n" + env.file("work") + "\n"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("\n" + link + "\nsteht inzwischen ein anderer Ordner"), std::string::npos) << said[0];
}

// The working folder moved away while the position is open, and another program holds its lock past
// the wait: only the fonts file (named by its absolute path, in DRAM) is saved, so nothing is said
// about the folder the files went to.
TEST(Program, ASaveOfOnlyAFileElsewhereSaysNothingOfTheMovedWorkingFolder)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    lay_out_demo(env);
    Running program(env, env.file("work"));
    ASSERT_TRUE(program.shown());
    std::filesystem::rename(env.file("work"), env.file("moved"));
    const std::string before = testutil::read_file(env.file("moved/DEMO_01.inp"));
    OtherProgramHoldsTheLock other(env.file("moved/DEMO_01.inp"));
    ASSERT_TRUE(other.held());
    program.set_b_and_save(160);
    const std::string& err = program.read_until("QMessageBox: Fehler", 30000);
    EXPECT_TRUE(other.let_go());
    ASSERT_NE(err.find("QMessageBox: Fehler"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(env.file("DRAM/tavo52_fonts"))) << "the fonts file was saved\n" << err;
    EXPECT_EQ(testutil::read_file(env.file("moved/DEMO_01.inp")), before);
    EXPECT_EQ(err.find("Gespeichert wurde im Ordner"), std::string::npos) << err;
}
