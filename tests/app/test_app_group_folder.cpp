// The built program of a second user in a folder the team shares: the first user left the settings and
// the national-annex choice file writable for their owner only, the position file writable for all. The
// second user's save saves what it can and names, in one message, every file it kept back with its
// owner and the position file as saved.
#include "demo_program.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

namespace {

int count_of(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

const std::string kChoice = "\n\nACTIV_NADNAME\n\xAE" "EC-Standardparameter\xAF\n0\n";

// Starts the built program as user uid (nobody unless said) on the demo position in work, sets b as a
// user does and saves through the tool bar; *err gets the program's standard error (its messages are
// echoed there) until the press's message, or until the position holds b where the save is to land.
void second_user_sets_b_and_saves(const testutil::ScratchDir& env, const std::string& work, int b, std::string* err,
                                  uid_t uid = 65534, bool lands = false, const char* until = "QMessageBox: Fehler")
{
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    ASSERT_FALSE(setpriv.isEmpty()) << "setpriv (util-linux) is not installed";
    const int port = demo::free_port();
    ASSERT_GT(port, 0);
    QProcessEnvironment e = demo::program_environment(env, work, port);
    e.insert(QStringLiteral("HOME"), QString::fromStdString(env.file("TEMP")));
    QProcess p;
    p.setProcessEnvironment(e);
    p.start(setpriv, {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid), "--clear-groups",
                      demo::program(), "DEMO", "0", "1", "0"});
    ASSERT_TRUE(p.waitForStarted(10000));
    demo::Screen screen;
    ASSERT_TRUE(screen.connect_to(port, p.processId()));
    std::vector<uint32_t> pixels;
    int save_x = 0, save_y = 0;
    ASSERT_TRUE(demo::wait_for_save_button(screen, pixels, &save_x, &save_y, p.processId()))
        << "the window's tool bar was never drawn: " << p.readAllStandardError().toStdString();
    demo::set_b_and_save(screen, save_x, save_y, b);
    if (lands)
        demo::wait_while_at_work(p.processId(), [&] {
            return bool(testutil::holds_fields(testutil::read_file(work + "/DEMO_01.inp"), {{"b", b}, {"h", 400}}));
        }, 15000);
    demo::read_messages_until(p, *err, until, lands ? 10 : 600, lands ? 1000 : 500);
    p.kill();
    p.waitForFinished(5000);
}

// A copy of the demo environment that every user may enter and write in.
void lay_out_shared_demo(const testutil::ScratchDir& env)
{
    demo::lay_out_demo(env);
    for (const auto& f : std::filesystem::recursive_directory_iterator(env.path()))
        ::chmod(f.path().c_str(), f.is_directory() ? 0777 : 0644);
    ::chmod(env.path().c_str(), 0777);
}

// The first user's position and choice file, which every user may write (0666).
bool write_position_files_for_all(const std::string& work)
{
    if (!testutil::write_file(work + "/DEMO_01.nad", kChoice)) return false;
    for (const char* name : {"/DEMO_01.inp", "/DEMO_01.nad"}) ::chmod((work + name).c_str(), 0666);
    return true;
}

} // namespace

TEST(ProgramOfASecondUser, SavesThePositionInAGroupFolderAndNamesEveryFileItKeptBack)
{
    if (!demo::vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir env;
    lay_out_shared_demo(env);
    // The first user's save (umask 022): the settings and the choice file are theirs, 0644.
    const std::string work = env.file("work"), position = work + "/DEMO_01.inp";
    const std::string settings = work + "/DEMO_01.ini", choice = work + "/DEMO_01.nad";
    ASSERT_TRUE(testutil::write_file(settings, "[General]\n"));
    ASSERT_TRUE(testutil::write_file(choice, kChoice));
    ::chmod(settings.c_str(), 0644);
    ::chmod(choice.c_str(), 0644);
    ::chmod(position.c_str(), 0666);
    std::string err;
    second_user_sets_b_and_saves(env, work, 160, &err);
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(position), testutil::demo_beam_of_width(160)))
        << "the position is saved:\n" << testutil::read_file(position) << err;
    EXPECT_EQ(testutil::read_file(choice), kChoice);
    EXPECT_EQ(count_of(err, "QMessageBox: Fehler"), 1) << err;
    const std::string owner = "\n(Grund: schreibgeschützt; sie gehört einem anderen Benutzer (root))";
    // The position's fate first, then the choice file and the settings that were kept back.
    EXPECT_NE(err.find("QMessageBox: Fehler: Die Positionsdaten wurden gespeichert:\n" + position + "\n\nDie Datei\n" +
                       choice + "\nkonnte nicht gespeichert werden!" + owner + "\n\nDie Datei\n" + settings +
                       "\nkonnte nicht gespeichert werden!" + owner),
              std::string::npos)
        << err;
}

// Another user's files of mode 0666 in a folder with the sticky bit: this user may write them but not
// replace them. The save, which asks nothing here, names that cause, never a missing write permission.
TEST(ProgramOfASecondUser, NamesTheStickyFolderAsTheReasonWhereItMayWriteButNotReplace)
{
    if (!demo::vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir env;
    lay_out_shared_demo(env);
    const std::string work = env.file("work"), position = work + "/DEMO_01.inp";
    ASSERT_TRUE(write_position_files_for_all(work));
    ::chmod(work.c_str(), 01777);
    const std::string before = testutil::read_file(position);
    std::string err;
    second_user_sets_b_and_saves(env, work, 160, &err);
    EXPECT_EQ(testutil::read_file(position), before);
    EXPECT_EQ(count_of(err, "QMessageBox: Fehler"), 1) << err;
    EXPECT_NE(err.find(position + "\n(Grund: sie gehört einem anderen Benutzer (root), und in diesem Ordner darf nur ihr "
                       "Eigentümer sie ersetzen)"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("keine Schreibberechtigung"), std::string::npos) << err;
}

// The sticky folder is the saving user's own: its owner may replace any file in it, another user's 0666
// position file too. The save lands and names no sticky folder as a reason (the rule is skipped for
// root, so a user without it saves here); a position adjusted when it was opened is asked about, not
// refused.
TEST(ProgramOfASecondUser, ReplacesAnotherUsersFileInAStickyFolderOfItsOwn)
{
    if (!demo::vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    testutil::ScratchDir env;
    lay_out_shared_demo(env);
    const std::string work = env.file("work"), position = work + "/DEMO_01.inp";
    ASSERT_TRUE(write_position_files_for_all(work));
    const uid_t folder_owner = 1;   // daemon
    ASSERT_EQ(::chown(work.c_str(), folder_owner, folder_owner), 0);
    ::chmod(work.c_str(), 01777);
    std::string err;
    second_user_sets_b_and_saves(env, work, 160, &err, folder_owner, true);
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(position), testutil::demo_beam_of_width(160)))
        << "the position is saved:\n" << err;
    EXPECT_EQ(err.find("darf nur ihr Eigentümer sie ersetzen"), std::string::npos) << err;
    EXPECT_EQ(count_of(err, "QMessageBox: Fehler"), 0) << err;

    // Service class 9, adjusted when opened: the save asks before it replaces the file.
    const std::string adjusted = demo::with_field(testutil::read_file(position), "nkl", 9);
    ASSERT_TRUE(testutil::holds_fields(adjusted, {{"nkl", 9}}));
    ASSERT_TRUE(testutil::write_file(position, adjusted));
    ASSERT_EQ(::chown(position.c_str(), 0, 0), 0);
    ::chmod(position.c_str(), 0666);
    err.clear();
    second_user_sets_b_and_saves(env, work, 170, &err, folder_owner, false, "QMessageBox: Speichern");
    EXPECT_NE(err.find("QMessageBox: Speichern"), std::string::npos) << "asked, not refused\n" << err;
    EXPECT_EQ(err.find("darf nur ihr Eigentümer sie ersetzen"), std::string::npos) << err;
}
