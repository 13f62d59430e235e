// The built program's sentences about what it cannot do are true of what it saw: a damaged fonts file that
// this user cannot replace is promised no rewrite, and a working copy refused by TEMP names TEMP, never the
// working folder on the stick.
#include "demo_program.h"
#include "running_program.h"
#include "common/fat_stick.h"
#include "users_demo.h"
#include "common/test_util.h"
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

// The fonts file (DRAM/tavo52_fonts) with a damaged line, made read-only by its owner: the program says it
// leaves the line out and that it cannot replace the file, and why; a save of the position leaves the file
// as it is without a refusal, and the next start says the same, never promising a rewrite.
TEST(ProgramWithADamagedFontsFile, ThatItCannotReplaceIsPromisedNoRewrite)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    ASSERT_TRUE(demo_saved_once(env));
    const std::string work = env.file("work"), fonts = env.file("DRAM/tavo52_fonts");
    const std::string damaged = testutil::read_file(fonts) + "kaputt ohne Gleichheitszeichen\n";
    ASSERT_TRUE(testutil::write_file(fonts, damaged));
    ASSERT_EQ(::chmod(fonts.c_str(), 0444), 0);
    for (const int b : {170, 180}) {
        SCOPED_TRACE("start with b " + std::to_string(b));
        RunningProgram program(env, work);
        ASSERT_TRUE(program.shown());
        const std::string& told = program.read_until("QMessageBox: Einstellungen", 15000);
        const std::vector<std::string> said = messages(told, "Einstellungen");
        ASSERT_EQ(said.size(), 1u) << told;
        EXPECT_NE(said[0].find("Die Einstellungsdatei\n" + fonts + "\nenthält 1 beschädigte Zeile(n):\nZeile "), std::string::npos)
            << said[0];
        EXPECT_NE(said[0].find("Sie werden ausgelassen; die Datei selbst bleibt, wie sie ist, denn dieser Benutzer kann "
                               "sie nicht ersetzen: schreibgeschützt."),
                  std::string::npos)
            << said[0];
        EXPECT_EQ(said[0].find("neu geschrieben"), std::string::npos) << said[0];
        program.keep_shot("damaged_fonts_read_only");
        program.set_b_and_save(b);
        ASSERT_TRUE(wait_for([&] {
            return bool(testutil::holds_fields(testutil::read_file(work + "/DEMO_01.inp"), {{"b", double(b)}}));
        }));
        // The settings are saved after the position: whatever the press says is in once the window's settings are.
        const std::string& err = program.read_until(
            [&](const std::string&) {
                return testutil::read_file(work + "/DEMO_01.ini").find("mainwindowGeometry") != std::string::npos;
            },
            15000, false);
        EXPECT_EQ(err.find("schreibgeschützt\n"), std::string::npos) << err;
        EXPECT_EQ(messages(err, "Fehler").size(), 0u) << err;
        EXPECT_EQ(testutil::read_file(fonts), damaged);
    }
}

// A team's DRAM (setgid, group-writable, no sticky bit) whose fonts file, with a damaged line, is another
// member's and only that member may write: the user's program says it cannot replace the file and why, and
// its save of the position leaves the file byte for byte, without a refusal of a save it promised.
TEST(ProgramInATeamsDram, AMembersDamagedFontsFileIsPromisedNoRewrite)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    const uid_t user = 1, member = 2;   // daemon, bin
    const gid_t team = 4711;
    const users_demo::UsersDemo demo(user, team, false);
    const std::string dram = demo.env.file("DRAM"), fonts = dram + "/tavo52_fonts";
    const std::string damaged = "[General]\nkaputt ohne Gleichheitszeichen\n";
    ASSERT_TRUE(testutil::write_file(fonts, damaged));
    ASSERT_EQ(::chown(fonts.c_str(), member, team), 0);
    ASSERT_EQ(::chmod(fonts.c_str(), 0644), 0);
    ASSERT_EQ(::chown(dram.c_str(), 0, team), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 02775), 0);
    const QStringList as = {QStringLiteral("--reuid=%1").arg(user), QStringLiteral("--regid=%1").arg(user),
                            QStringLiteral("--groups=%1").arg(team)};
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    ASSERT_TRUE(users_demo::show_as(p, as, demo, screen, &save_x, &save_y));
    std::string err;
    read_messages_until(p, err, "QMessageBox: Einstellungen");
    const std::vector<std::string> said = messages(err, "Einstellungen");
    ASSERT_EQ(said.size(), 1u) << err;
    EXPECT_NE(said[0].find("Sie werden ausgelassen; die Datei selbst bleibt, wie sie ist, denn dieser Benutzer kann sie "
                           "nicht ersetzen: schreibgeschützt; sie gehört einem anderen Benutzer (bin)."),
              std::string::npos)
        << said[0];
    EXPECT_EQ(said[0].find("neu geschrieben"), std::string::npos) << said[0];
    set_b_and_save(screen, save_x, save_y, 170);
    const std::string position = demo.work + "/DEMO_01.inp";
    ASSERT_TRUE(wait_for([&] { return bool(testutil::holds_fields(testutil::read_file(position), {{"b", 170}})); }));
    // The settings are saved after the position: whatever the press says is in once the window's settings are.
    EXPECT_TRUE(wait_for([&] {
        return testutil::read_file(demo.work + "/DEMO_01.ini").find("mainwindowGeometry") != std::string::npos;
    }));
    read_messages_until(p, err, "\n", 1);
    p.kill();
    p.waitForFinished(5000);
    EXPECT_EQ(messages(err, "Fehler").size(), 0u) << err;
    EXPECT_EQ(testutil::read_file(fonts), damaged);
}

// The working folder on an exFAT stick, where no private copy can go (every folder there is writable by
// all), and TEMP a folder of another user's that only its owner may write: the box at start says that no
// working copy could be made and names TEMP, its path, its owner and mode; nothing of the system refusing
// a write in the working folder, where the user may write.
TEST(ProgramOnAnExfatStick, ATempThatRefusesTheWorkingCopyIsNamedNotTheStick)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    testutil::ScratchDir env;
    lay_out_demo(env);
    // The stick mounted for the second user (nobody), every folder on it writable by all.
    testutil::ExfatStick stick(env, {"-o", "uid=65534,gid=65534,umask=0"});
    if (!stick.mounted()) GTEST_SKIP() << "no exFAT volume: " << stick.why_not();
    const std::string work = stick.file("work"), temp = env.file("TEMP");
    std::filesystem::create_directory(work);
    for (const auto& f : std::filesystem::directory_iterator(env.file("work"))) {
        if (f.is_regular_file()) {
            ASSERT_TRUE(testutil::write_file(work + "/" + f.path().filename().string(), testutil::read_file(f.path().string())));
        }
    }
    for (const auto& f : std::filesystem::recursive_directory_iterator(env.path()))
        if (f.path().string().rfind(stick.file(""), 0) != 0) ::chmod(f.path().c_str(), f.is_directory() ? 0777 : 0666);
    ::chmod(env.path().c_str(), 0755);
    // TEMP is daemon's, and only daemon may enter it.
    ASSERT_EQ(::chown(temp.c_str(), 1, 1), 0);
    ASSERT_EQ(::chmod(temp.c_str(), 0700), 0);
    RunningProgram program(env, work, false, true);
    ASSERT_TRUE(program.shown());
    const std::string refused = "keine Arbeitskopie möglich: der Ordner " + work +
                                " ist für andere Benutzer beschreibbar, und dieser Benutzer darf im Ordner TEMP (" + temp +
                                ") nicht schreiben (Eigentümer daemon, Rechte 0700)";
    const std::string& err = program.read_until(refused, 15000);
    EXPECT_NE(err.find(work + "/DEMO_01.ini"), std::string::npos) << err;
    EXPECT_NE(err.find(refused), std::string::npos) << err;
    EXPECT_EQ(err.find("obwohl dieser Benutzer dort schreiben darf"), std::string::npos) << err;
    program.keep_shot("temp_refused");
}
