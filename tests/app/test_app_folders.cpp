// The built program and the folders it makes or writes into below the environment's folders, and the
// settings files it reads back: a fonts file with damaged lines is written anew at the next save, as the
// program says; the sets' folder in a team's DRAM is made and written only through what was opened.
#include "demo_program.h"
#include "running_program.h"
#include "users_demo.h"
#include "common/test_util.h"
#include "helpers/folder_swapper.h"
#include "platform/os/error_reason.h"
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

namespace {

// Waits up to 15 s for done() to hold.
bool wait_for(const std::function<bool()>& done)
{
    for (int tries = 0; tries < 300; ++tries) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

const uid_t kUser = 1;     // daemon
const uid_t kMember = 2;   // bin, another member of the team
const gid_t kTeam = 4711;
// The blue of the national annex's button in the tool bar, no other pixel of the window's.
const uint32_t kAnnexBlue = 0x1f3f8f;
const char kOwn[] = "meine eigene Datei, 43 Bytes lang, bleibt.\n";

// Clicks the middle of what the screen shows in the colour rgb; false where it shows none.
bool click_colour(Screen& screen, uint32_t rgb)
{
    std::vector<uint32_t> pixels;
    if (!screen.grab(pixels)) return false;
    long sx = 0, sy = 0, n = 0;
    for (size_t i = 0; i < pixels.size(); ++i)
        if (pixels[i] == rgb) sx += long(i % size_t(screen.width())), sy += long(i / size_t(screen.width())), ++n;
    if (n == 0) return false;
    screen.click(int(sx / n), int(sy / n));
    return true;
}

// Entries below folder (not followed) whose name holds part.
std::vector<std::string> entries_with(const std::string& folder, const std::string& part)
{
    std::vector<std::string> found;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
        if (f.path().filename().string().find(part) != std::string::npos) found.push_back(f.path().string());
    return found;
}

} // namespace

// The fonts file (DRAM/tavo52_fonts) with a damaged line: the program says it leaves the line out and that
// the next save writes the file anew, and the next save, with no font or colour changed, does.
TEST(ProgramWithADamagedFontsFile, ItsNextSaveWritesItAnew)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    lay_out_demo(env);
    const std::string work = env.file("work"), fonts = env.file("DRAM/tavo52_fonts");
    {
        RunningProgram program(env, work);
        ASSERT_TRUE(program.shown());
        program.set_b_and_save(160);
        ASSERT_TRUE(wait_for([&] { return testutil::read_file(fonts).find("Font=") != std::string::npos; }))
            << "the first save wrote no fonts file";
    }
    const std::string whole = testutil::read_file(fonts);
    ASSERT_TRUE(testutil::write_file(fonts, whole + "kaputt ohne Gleichheitszeichen\n"));
    RunningProgram program(env, work);
    ASSERT_TRUE(program.shown());
    program.set_b_and_save(170);
    ASSERT_TRUE(wait_for([&] { return testutil::read_file(work + "/DEMO_01.inp").find("\n170 400 ") != std::string::npos; }));
    const std::string& err = program.read_until("QMessageBox: Einstellungen", 5000);
    const std::vector<std::string> said = messages(err, "Einstellungen");
    ASSERT_EQ(said.size(), 1u) << err;
    EXPECT_NE(said[0].find("Die Einstellungsdatei\n" + fonts + "\nenthält 1 beschädigte Zeile(n):\nZeile "), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("die Datei wird beim nächsten Speichern vollständig neu geschrieben"), std::string::npos) << said[0];
    EXPECT_TRUE(wait_for([&] { return testutil::read_file(fonts) == whole; })) << testutil::read_file(fonts);
}

// DRAM the team's group folder (setgid, group-writable) with an old single file of sets, and a member who
// swaps DRAM/NADS for a link to a folder of the user's the moment the user's program makes it. Opening
// the national annex's list starts the migration, run after run: the user's folder keeps its file byte for
// byte, and a migration the swap broke says so, naming the link, and leaves no set file behind.
TEST(ProgramInATeamsDram, TheSetsFolderSwappedAsItIsMadeNeverLeadsTheMigrationElsewhere)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    const users_demo::UsersDemo demo(kUser, kTeam, false);
    const std::string dram = demo.env.file("DRAM"), mine = demo.home + "/adir";
    std::filesystem::create_directory(mine);
    ASSERT_TRUE(testutil::write_file(mine + "/1.NAD", kOwn));
    ASSERT_EQ(::chown(mine.c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chown((mine + "/1.NAD").c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chown(dram.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 02775), 0);
    std::string old;
    for (const char* name : {"Alt Eins", "Alt Zwei", "Alt Drei"}) old += std::string("#NAD\n 5 \xAE") + name + "\xAF\n";
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old));
    const QStringList as = {QStringLiteral("--reuid=%1").arg(kUser), QStringLiteral("--regid=%1").arg(kUser),
                            QStringLiteral("--groups=%1").arg(kTeam)};
    const std::string link_said = "Verweis des Benutzers " + user_name(kMember) + ", der auf " + mine + " zeigt";
    int failed = 0;
    FolderSwapper swapper(kMember, kTeam, dram, "NADS", mine);
    ASSERT_TRUE(swapper.watching());
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        for (const auto& f : std::filesystem::directory_iterator(dram))
            if (f.path().filename() != "NADs-EC2.DEF") std::filesystem::remove_all(f.path());
        const int port = free_port();
        QProcessEnvironment e = program_environment(demo.env, demo.work, port);
        e.insert(QStringLiteral("HOME"), QString::fromStdString(demo.home));
        QProcess p;
        Screen screen;
        int save_x = 0, save_y = 0;
        ASSERT_TRUE(show_demo_position_as(p, as, e, port, screen, &save_x, &save_y));
        ASSERT_TRUE(click_colour(screen, kAnnexBlue)) << "no button of the national annex";
        std::string err;
        const auto done = [&] {
            p.waitForReadyRead(20);
            err += p.readAllStandardError().toStdString();
            return err.find("Draw_Message: Die Parametersätze") != std::string::npos ||
                   entries_with(dram, ".NAD").size() >= 3;
        };
        EXPECT_TRUE(wait_for(done)) << err;
        p.waitForReadyRead(300);
        err += p.readAllStandardError().toStdString();
        p.kill();
        p.waitForFinished(5000);
        EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
        EXPECT_TRUE(entries_with(dram, ".save-").empty());
        const size_t at = err.find("Draw_Message: Die Parametersätze");
        if (at == std::string::npos) {
            // Done before the swap: its three sets stand in the folder it made, wherever the member moved it.
            EXPECT_EQ(entries_with(dram, ".NAD").size(), 3u) << err;
            continue;
        }
        ++failed;
        const std::string said = err.substr(at, err.find("\ncalllog: ", at) - at);
        EXPECT_NE(said.find("Die Parametersätze aus " + dram + "/NADs-EC2.DEF wurden nicht übernommen:"), std::string::npos) << said;
        EXPECT_NE(said.find(link_said), std::string::npos) << said;
        EXPECT_TRUE(entries_with(dram, ".NAD").empty()) << "a failed migration left its sets";
    }
    EXPECT_GT(swapper.swaps(), 0);
    for (const auto& f : std::filesystem::directory_iterator(mine)) EXPECT_EQ(f.path().filename(), "1.NAD");
    EXPECT_GT(failed, 0) << "the swap never came in time";
}
