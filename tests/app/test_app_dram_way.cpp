// DRAM given through the user's own link to a link a team member put in the team's folder: the way to DRAM is
// judged once, hop by hop, for everything the program writes there. The start refuses the member's hop and
// says so once; the fonts file and the lock of its folder are not written through it (the folder the
// member's link points to, one of hers, keeps its fonts file byte for byte and gets no lock), while the
// position is saved and printed with the fonts and colours preset.
#include "demo_program.h"
#include "users_demo.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include <QProcess>
#include <QStandardPaths>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

using namespace demo;

namespace {

const uid_t kUser = 1;      // daemon
const uid_t kMember = 2;    // bin
const gid_t kTeam = 4711;   // a group without a name

QStringList as_user(uid_t uid)
{
    return {QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid), QStringLiteral("--groups=%1").arg(kTeam)};
}

bool skip_here(std::string* why)
{
    if (!vnc_platform_there()) *why = "Qt's VNC platform plugin is not installed";
    else if (::geteuid() != 0) *why = "other users need root to switch to";
    else if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) *why = "setpriv is not installed";
    return !why->empty();
}

std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    return names;
}

}  // namespace

TEST(ProgramWithDramThroughAMembersLink, WritesNeitherTheFontsFileNorTheLockThere)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const users_demo::UsersDemo demo(kUser, kTeam, false);
    // The team's folder (2775), where the member's link d2 points to a folder of hers holding her fonts file
    // with a line the program would rewrite; her own link in her home leads to d2.
    const std::string team = demo.env.file("team2775"), hers = demo.home + "/x", dram = demo.home + "/dram";
    std::filesystem::create_directory(team);
    ASSERT_EQ(::chown(team.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
    ASSERT_TRUE(run_as(as_user(kUser), {QStringLiteral("mkdir"), QString::fromStdString(hers)}));
    const std::string her_fonts = "[General]\nFont=\"Arial,10,-1,5,50,0,0,0,0,0\"\nkaputt ohne Gleichheitszeichen\n";
    ASSERT_TRUE(testutil::write_file(hers + "/tavo52_fonts", her_fonts));
    ASSERT_EQ(::chown((hers + "/tavo52_fonts").c_str(), kUser, kUser), 0);
    ASSERT_TRUE(run_as(as_user(kMember), {QStringLiteral("ln"), QStringLiteral("-s"), QString::fromStdString(hers),
                                          QString::fromStdString(team + "/d2")}));
    ASSERT_TRUE(run_as(as_user(kUser), {QStringLiteral("ln"), QStringLiteral("-s"), QString::fromStdString(team + "/d2"),
                                        QString::fromStdString(dram)}));

    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    const int port = free_port();
    ASSERT_NE(port, 0);
    QProcessEnvironment e = program_environment(demo.env, demo.work, port);
    e.insert(QStringLiteral("HOME"), QString::fromStdString(demo.home));
    e.insert(QStringLiteral("DRAM"), QString::fromStdString(dram));
    ASSERT_TRUE(show_demo_position_as(p, as_user(kUser), e, port, screen, &save_x, &save_y));
    set_b_and_save(screen, save_x, save_y, 160);
    std::string err;
    const auto saved = [&] {
        return bool(testutil::holds_fields(testutil::read_file(demo.work + "/DEMO_01.inp"), testutil::demo_beam_of_width(160)));
    };
    read_messages_until(p, err, saved, 600, 800);
    // The position still prints, with the fonts and colours preset.
    ASSERT_TRUE(click_button(screen, "actionDrucken"));
    read_messages_until(p, err, "Quick_OLI_", 600, 500);
    p.kill();
    p.waitForFinished(5000);
    err += p.readAllStandardError().toStdString();

    EXPECT_TRUE(saved()) << err;
    EXPECT_NE(err.find("Quick_OLI_"), std::string::npos) << err;
    EXPECT_EQ(testutil::read_file(hers + "/tavo52_fonts"), her_fonts);
    EXPECT_EQ(names_in(hers), std::vector<std::string>{"tavo52_fonts"}) << "a lock or a copy written through the member's link";
    EXPECT_EQ(names_in(team), std::vector<std::string>{"d2"});
    const std::vector<std::string> said = messages(err, "Einstellungen");
    ASSERT_EQ(said.size(), 1u) << "told once\n" << err;
    EXPECT_NE(said[0].find("Die Schriften und Farben in " + dram + "/tavo52_fonts werden in diesem Lauf weder gelesen noch "
                           "gespeichert: der Verweis " + team + "/d2 gehört dem Benutzer bin und zeigt auf " + hers +
                           "; durch den Verweis eines anderen Benutzers wird nicht geschrieben"),
              std::string::npos)
        << said[0];
}
