// Two users race presses of "save" on one position on a FAT stick mounted for all users (fusefat,
// allow_other, umask=000), each with the built program in the same fresh copy of the demo environment;
// afterwards a lone user presses a few times. Every press lands (in the position file or in a copy
// beside it that its message names) or is refused, and every message says first what became of the
// position and names only what the program saw: no missing folder while the folder is there, no other
// program's lock called a stranger's file to be removed, no guessed culprit.
#include "demo_program.h"
#include "common/fat_stick.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

using namespace demo;

namespace {

int count_of(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One user's program on the demo position, its messages going to a file (a pipe nobody reads while the
// users press could fill and stop it).
struct UserProgram {
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    std::string log;
    int boxes_answered = 0;

    // Starts the program, as root or (uid > 0) as that user through setpriv, showing its questions (on
    // the VNC screen) as a user sees them; wait_shown() waits for it. Its files are made writable for
    // every user (umask 000), as a team sharing the environment sets it.
    void start(const testutil::ScratchDir& env, const std::string& work, uid_t uid, int port, const std::string& log_file)
    {
        log = log_file;
        QProcessEnvironment e = program_environment(env, work, port);
        e.insert(QStringLiteral("HOME"), QString::fromStdString(env.file("TEMP")));
        e.insert(QStringLiteral("DISPLAY"), QStringLiteral(":tavo-vnc"));
        p.setStandardErrorFile(QString::fromStdString(log));
        const mode_t umask = ::umask(0);
        if (uid == 0) {
            start_demo_position(p, e);
        } else {
            p.setProcessEnvironment(e);
            p.start(QStringLiteral("setpriv"), {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                                                QStringLiteral("--clear-groups"), program(), "DEMO", "0", "1", "0"});
        }
        p.waitForStarted(10000);
        ::umask(umask);
    }
    ::testing::AssertionResult wait_shown(int port)
    {
        if (!p.waitForStarted(10000)) return ::testing::AssertionFailure() << "the program did not start";
        if (!screen.connect_to(port, p.processId())) return ::testing::AssertionFailure() << "no screen at port " << port;
        std::vector<uint32_t> pixels;
        if (!wait_for_save_button(screen, pixels, &save_x, &save_y, p.processId()))
            return ::testing::AssertionFailure() << "the window's tool bar was never drawn: " << testutil::read_file(log);
        return ::testing::AssertionSuccess();
    }
    // Sets b and saves; the first press moves the focus to b (as many steps on from the tab bar as the
    // form places it), where it stays. Every box the press shows is answered with Enter, its default button ("Daneben speichern"
    // where another program changed a file, "OK" else); an Enter that comes before its box only takes
    // the value typed. The press is over when its program has said nothing more for a while.
    void press(int b, bool first)
    {
        if (first) {
            set_b_and_save(screen, save_x, save_y, b);
        } else {
            screen.key_with_control('a');
            for (const char c : std::to_string(b)) screen.key(uint32_t(c));
            screen.key(0xff0d);
            screen.click(save_x, save_y);
        }
        using clock = std::chrono::steady_clock;
        size_t size = messages_so_far().size();
        auto said = clock::now(), answered = said;
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const std::string now = messages_so_far();
            const int shown = count_of(now, "calllog: QMessageBox: ");
            const auto t = clock::now();
            if (now.size() != size) size = now.size(), said = t;
            if (shown > boxes_answered) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                screen.key(0xff0d);
                boxes_answered = shown;
                answered = clock::now();
            }
            if (t - said > std::chrono::milliseconds(500) && t - answered > std::chrono::milliseconds(500)) return;
        }
    }
    std::string messages_so_far() const { return testutil::read_file(log); }
    void end()
    {
        p.kill();
        p.waitForFinished(5000);
    }
};

// Waits until no program's messages grew for quiet_ms (at most max_ms); false where they still grew.
bool wait_for_quiet(const std::vector<const UserProgram*>& programs, int quiet_ms, int max_ms)
{
    std::vector<size_t> sizes(programs.size(), size_t(-1));
    auto last_change = std::chrono::steady_clock::now();
    const auto start = last_change;
    for (;;) {
        bool changed = false;
        for (size_t i = 0; i < programs.size(); ++i) {
            const size_t now = programs[i]->messages_so_far().size();
            if (now != sizes[i]) sizes[i] = now, changed = true;
        }
        const auto t = std::chrono::steady_clock::now();
        if (changed) last_change = t;
        if (t - last_change >= std::chrono::milliseconds(quiet_ms)) return true;
        if (t - start >= std::chrono::milliseconds(max_ms)) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

// Every message of a press: the position's fate comes first, and each reason is one the program saw.
void expect_true_messages(const std::string& err, const std::string& work, const char* who)
{
    SCOPED_TRACE(who);
    for (const std::string& m : messages(err, "Fehler")) {
        EXPECT_TRUE(m.rfind("QMessageBox: Fehler: Die Positionsdaten ", 0) == 0 ||
                    m.rfind("QMessageBox: Fehler: Die Datei\n" + work + "/DEMO_01.inp\n", 0) == 0)
            << m;
        // The folder stands there all the while.
        EXPECT_EQ(m.find("der Ordner " + work + " fehlt"), std::string::npos) << m;
        // The other program's lock is no stranger's file, and nobody need remove it.
        EXPECT_EQ(m.find("nicht von diesem Programm"), std::string::npos) << m;
        EXPECT_EQ(m.find("nicht der einer Speichersperre dieses Programms"), std::string::npos) << m;
        // Which file was not found, and who removed it, is not seen: no file the program made is said to
        // be gone where the system refused to make it, and no culprit is guessed.
        EXPECT_EQ(m.find("angelegt hatte, war dort nicht mehr zu finden"), std::string::npos) << m;
        EXPECT_EQ(m.find("anderes Programm hat sie entfernt"), std::string::npos) << m;
        // Every user may write on the stick: a refusal there is the system's, not a want of permission.
        EXPECT_EQ(m.find("keine Schreibberechtigung"), std::string::npos) << m;
        // A press that saved nothing of the position says why.
        if (m.find("Die Positionsdaten konnten nicht gespeichert werden!") != std::string::npos) {
            EXPECT_NE(m.find("(Grund: "), std::string::npos) << m;
        }
        EXPECT_EQ(m.find("Systemfehler"), std::string::npos) << m;
    }
}

// The lines a save of the position file `bytes` holds: the last line the declaration places a field on,
// after the loads' two lines each. A field added on a line of its own adds one that the shipped demo
// file, written by an older version, lacks.
size_t declared_lines(const std::string& bytes)
{
    testutil::hand_added_field();
    int last = 0;
    for (const PositionField& f : position_fields()) last = std::max(last, f.line);
    const std::vector<std::string> count = testutil::position_file_fields(bytes, POSITION_LOADS_LINE);
    const int loads = count.size() == 1 ? std::atoi(count[0].c_str()) : 0;
    return size_t(last + (last > POSITION_LOADS_LINE ? 2 * loads : 0));
}

// A complete save of the position with one of the widths in widths: every field the demo beam's save
// holds, and as many lines as the declaration gives it.
::testing::AssertionResult a_complete_save(const std::string& bytes, const std::set<int>& widths, size_t lines)
{
    if (size_t(std::count(bytes.begin(), bytes.end(), '\n')) != lines)
        return ::testing::AssertionFailure() << "torn: not " << lines << " lines:\n" << bytes;
    for (const int b : widths)
        if (testutil::holds_fields(bytes, testutil::demo_beam_of_width(b))) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no complete save of either user:\n" << bytes;
}

} // namespace

TEST(ProgramsOfTwoUsersOnAFatStick, RacingPressesLandOrAreRefusedAndEveryMessageSaysWhatWasSeen)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a second user and a volume for all users need root";
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) GTEST_SKIP() << "setpriv is not installed";
    testutil::ScratchDir env;
    lay_out_demo(env);
    for (const auto& f : std::filesystem::recursive_directory_iterator(env.path()))
        ::chmod(f.path().c_str(), f.is_directory() ? 0777 : 0666);
    ::chmod(env.path().c_str(), 0777);
    testutil::FatStick stick(env, testutil::kFatForAllUsers, 16 << 20);   // every user may write on it
    if (!stick.mounted()) GTEST_SKIP() << "no FAT volume for all users: " << stick.why_not();
    const std::string work = stick.file("work"), position = work + "/DEMO_01.inp";
    ASSERT_TRUE(std::filesystem::create_directory(work));
    for (const auto& f : std::filesystem::directory_iterator(env.file("work")))
        if (f.is_regular_file()) {
            ASSERT_TRUE(testutil::write_file(work + "/" + f.path().filename().string(), testutil::read_file(f.path().string())));
        }
    const size_t lines = declared_lines(testutil::read_file(position));
    ASSERT_GT(lines, size_t(POSITION_LOADS_LINE));

    // The user (root) and a second user (daemon) press kPresses times each, at once.
    const int kPresses = 5;
    const uid_t users[2] = {0, 1};
    const int first_b[2] = {150, 180};
    std::set<int> widths;
    UserProgram racing[2];
    int ports[2];
    // One opens the position after the other: the driver may show a file read by two at once as empty.
    for (int u = 0; u < 2; ++u) {
        ports[u] = free_port();
        ASSERT_GT(ports[u], 0);
        racing[u].start(env, work, users[u], ports[u], env.file("race-" + std::to_string(u) + ".log"));
        ASSERT_TRUE(racing[u].wait_shown(ports[u]));
        for (int k = 0; k < kPresses; ++k) widths.insert(first_b[u] + k);
    }
    {
        // The steps to b are counted on a window of this process, made by this thread alone.
        ASSERT_GT(tab_steps_to("b"), 0);
        std::vector<std::thread> pressing;
        for (int u = 0; u < 2; ++u)
            pressing.emplace_back([&, u] {
                for (int k = 0; k < kPresses; ++k) racing[u].press(first_b[u] + k, k == 0);
            });
        for (std::thread& t : pressing) t.join();
    }
    // Ended while quiet, no press of theirs is cut off: whatever a press made on its way must be gone.
    const bool race_quiet = wait_for_quiet({&racing[0], &racing[1]}, 700, 8000);
    for (UserProgram& r : racing) r.end();
    const std::string said[2] = {racing[0].messages_so_far(), racing[1].messages_so_far()};
    expect_true_messages(said[0], work, "the user");
    expect_true_messages(said[1], work, "the second user");
    EXPECT_TRUE(std::filesystem::is_directory(work));
    EXPECT_TRUE(a_complete_save(testutil::read_file(position), widths, lines));
    // Copies beside the position that a press's message named: each a complete save too.
    for (const auto& f : std::filesystem::directory_iterator(work)) {
        const std::string name = f.path().filename().string();
        if (name.rfind("DEMO_01.inp.neu", 0) != 0 || name.find_first_not_of("0123456789", 15) != std::string::npos) continue;
        EXPECT_TRUE(a_complete_save(testutil::read_file(f.path().string()), widths, lines)) << name;
        EXPECT_GE(count_of(said[0] + said[1], f.path().string()), 1) << name << " is named by no message";
    }
    // What each user was told, with TAVO_SHOW_RACE set, for a look at the run.
    if (std::getenv("TAVO_SHOW_RACE"))
        for (int u = 0; u < 2; ++u)
            for (const std::string& m : messages(said[u], "Fehler")) std::cout << "user " << u << ": " << m << "\n----\n";
    if (std::getenv("TAVO_SHOW_RACE"))
        for (int u = 0; u < 2; ++u)
            std::cout << "user " << u << ": " << count_of(said[u], "QMessageBox: Speichern: ") << " questions, "
                      << messages(said[u], "Fehler").size() << " error boxes\n";

    // Afterwards a lone user: every press lands in the position file and is told nothing.
    UserProgram lone;
    const int port = free_port();
    lone.start(env, work, 0, port, env.file("lone.log"));
    ASSERT_TRUE(lone.wait_shown(port));
    for (int k = 0; k < 3; ++k) {
        const int b = 170 + k;
        lone.press(b, k == 0);
        std::string saved;
        wait_while_at_work(lone.p.processId(), [&] {
            return bool(testutil::holds_fields(saved = testutil::read_file(position), {{"b", b}, {"h", 400}}));
        }, 5000);
        EXPECT_TRUE(a_complete_save(saved, {b}, lines)) << "press " << k + 1 << "\n" << lone.messages_so_far();
    }
    wait_for_quiet({&lone}, 500, 3000);
    lone.end();
    const std::string alone = lone.messages_so_far();
    EXPECT_EQ(count_of(alone, "QMessageBox: "), 0) << alone;
    expect_true_messages(alone, work, "the lone user");
    // Nothing a press made on its way is left on the stick: no temporary, no folder of its own. Each one
    // is another entry the stick's folder keeps. (A press cut off by the end of its program may leave its
    // temporaries, which nobody's start can tell from the user's on a stick anyone may write.)
    for (const auto& f : std::filesystem::directory_iterator(work)) {
        if (!race_quiet) break;
        const std::string name = f.path().filename().string();
        EXPECT_TRUE(name.find(".save-") == std::string::npos && name.rfind(".tavo-weg-", 0) != 0) << name << " is left";
    }
}
