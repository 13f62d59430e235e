// The built program and the folders it makes or writes into below the environment's folders, and the
// settings files it reads back: a fonts file with damaged lines is written anew at the next save, as the
// program says; the sets' folder in a team's DRAM is made and written only through what was opened.
#include "demo_program.h"
#include "running_program.h"
#include "users_demo.h"
#include "common/test_util.h"
#include "helpers/folder_swapper.h"
#include "national_annex/member_folder_mover.h"
#include "platform/os/error_reason.h"
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

namespace {

const uid_t kUser = 1;     // daemon
const uid_t kMember = 2;   // bin, another member of the team
const gid_t kTeam = 4711;
const char kOwn[] = "meine eigene Datei, 43 Bytes lang, bleibt.\n";

// Entries below folder (not followed) whose name holds part.
std::vector<std::string> entries_with(const std::string& folder, const std::string& part)
{
    std::vector<std::string> found;
    for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
        if (f.path().filename().string().find(part) != std::string::npos) found.push_back(f.path().string());
    return found;
}

// Three sets in the file an older release kept them in (DRAM/NADs-EC2.DEF).
std::string old_sets_file()
{
    std::string old;
    for (const char* name : {"Alt Eins", "Alt Zwei", "Alt Drei"}) old += std::string("#NAD\n 5 \xAE") + name + "\xAF\n";
    return old;
}

// setpriv's words for the user, with the team as her further group.
QStringList as_the_user()
{
    return {QStringLiteral("--reuid=%1").arg(kUser), QStringLiteral("--regid=%1").arg(kUser),
            QStringLiteral("--groups=%1").arg(kTeam)};
}

} // namespace

// The fonts file (DRAM/tavo52_fonts) with a damaged line: the program says it leaves the line out and that
// the next save writes the file anew, and the next save, with no font or colour changed, does.
TEST(ProgramWithADamagedFontsFile, ItsNextSaveWritesItAnew)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    testutil::ScratchDir env;
    ASSERT_TRUE(demo_saved_once(env));
    const std::string work = env.file("work"), fonts = env.file("DRAM/tavo52_fonts");
    const std::string whole = testutil::read_file(fonts);
    ASSERT_TRUE(testutil::write_file(fonts, whole + "kaputt ohne Gleichheitszeichen\n"));
    RunningProgram program(env, work);
    ASSERT_TRUE(program.shown());
    program.set_b_and_save(170);
    ASSERT_TRUE(wait_for([&] { return bool(testutil::holds_fields(testutil::read_file(work + "/DEMO_01.inp"), {{"b", 170}})); }));
    const std::string& err = program.read_until("QMessageBox: Einstellungen", 5000);
    const std::vector<std::string> said = messages(err, "Einstellungen");
    ASSERT_EQ(said.size(), 1u) << err;
    EXPECT_NE(said[0].find("Die Einstellungsdatei\n" + fonts + "\nenthält 1 beschädigte Zeile(n):\nZeile "), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("die Datei wird beim nächsten Speichern vollständig neu geschrieben"), std::string::npos) << said[0];
    EXPECT_TRUE(wait_for([&] { return testutil::read_file(fonts) == whole; })) << testutil::read_file(fonts);
}

// Counts the readings of a file that ended (inotify: closed without a write), as the file's reader does them.
class EndedReadings {
public:
    explicit EndedReadings(const std::string& file) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watching_ = fd_ >= 0 && ::inotify_add_watch(fd_, file.c_str(), IN_CLOSE_NOWRITE) >= 0;
    }
    ~EndedReadings()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    EndedReadings(const EndedReadings&) = delete;
    EndedReadings& operator=(const EndedReadings&) = delete;
    bool watching() const { return watching_; }
    int count()
    {
        alignas(inotify_event) char buffer[4096];
        for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;)
            for (ssize_t at = 0; at < n; at += ssize_t(sizeof(inotify_event) + reinterpret_cast<inotify_event*>(buffer + at)->len))
                ++count_;
        return count_;
    }

private:
    int fd_;
    int count_ = 0;
    bool watching_ = false;
};

// DRAM the team's group folder (setgid, group-writable) with an old single file of sets, and a member who
// swaps every folder whose name begins with NADS for a link to a folder of the user's the moment the user's
// program makes it: the folder the sets are made in, and DRAM/NADS once they are put there. The start reads
// the list of sets and takes them over; opening the national annex's list reads it again. Run after run the
// user's folder keeps its file byte for byte; the sets stand whole in one folder or nowhere; every box names
// the swap that broke its migration, and none says a migration failed once its sets were put in place.
TEST(ProgramInATeamsDram, TheSetsFolderSwappedAsItIsMadeNeverLeadsTheMigrationElsewhere)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    const users_demo::UsersDemo demo(kUser, kTeam, false);
    const std::string dram = demo.env.file("DRAM"), nads = dram + "/NADS", mine = demo.home + "/adir";
    std::filesystem::create_directory(mine);
    ASSERT_TRUE(testutil::write_file(mine + "/1.NAD", kOwn));
    ASSERT_EQ(::chown(mine.c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chown((mine + "/1.NAD").c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chown(dram.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 02775), 0);
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file()));
    const QStringList as = as_the_user();
    const std::string link_said = "Verweis des Benutzers " + user_name(kMember) + ", der auf " + mine + " zeigt";
    const std::string gone_said = "gleich danach stand an seinem Namen nichts mehr";
    // The member's link at path: the swap it began is finished.
    const auto swapped = [&](const std::string& path) {
        struct stat st;
        return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && st.st_uid == kMember;
    };
    int failed = 0, migrated = 0, swaps = 0;
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE("run " + std::to_string(run + 1));
        for (const auto& f : std::filesystem::directory_iterator(dram))
            if (f.path().filename() != "NADs-EC2.DEF") std::filesystem::remove_all(f.path());
        // The member watches while the program runs, never while the run's checks and the next clearing do.
        std::optional<FolderSwapper> swapper;
        swapper.emplace(kMember, kTeam, dram, "NADS", mine);
        ASSERT_TRUE(swapper->watching());
        EndedReadings readings(dram + "/NADs-EC2.DEF");
        ASSERT_TRUE(readings.watching());
        QProcess p;
        Screen screen;
        int save_x = 0, save_y = 0;
        std::string err;
        const auto read_err = [&] {
            p.waitForReadyRead(20);
            err += p.readAllStandardError().toStdString();
        };
        const auto box_shown = [&] { return err.find("Draw_Message: Die Parametersätze") != std::string::npos; };
        ASSERT_TRUE(users_demo::show_as(p, as, demo, screen, &save_x, &save_y));
        // The start's reading of the list ends with the sets put in place (the member then swaps them) or a box.
        EXPECT_TRUE(wait_for([&] { return read_err(), box_shown() || swapped(nads); }))
            << "the start neither put the sets in place nor said why not; it read the old file " << readings.count()
            << " times; DRAM holds " << entries_with(dram, "").size() << " entries; it said:\n" << err;
        const int start_readings = readings.count();
        if (!box_shown()) {
            // The sets stand in the folder the member renamed aside: the list is read again, and nothing may
            // say now that they were not taken over.
            ASSERT_TRUE(click_button(screen, "actionNationalerAnhang"));
            EXPECT_TRUE(wait_for([&] { return read_err(), readings.count() > start_readings; }))
                << "the list was not read again after the click; the program said:\n" << err;
            read_err();
        }
        p.kill();
        p.waitForFinished(5000);
        err += p.readAllStandardError().toStdString();
        swaps += swapper->swaps();
        swapper.reset();
        EXPECT_EQ(testutil::read_file(mine + "/1.NAD"), kOwn);
        // What the program made and the member renamed aside or linked: nothing of a half migration.
        for (const std::string& left : entries_with(dram, ".save-"))
            EXPECT_TRUE(std::filesystem::is_symlink(left) ||
                        (left.find(".aside") != std::string::npos && std::filesystem::is_empty(left)))
                << left << " left after the program said:\n" << err;
        std::vector<std::string> sets = entries_with(dram, ".NAD");
        const size_t at = err.find("Draw_Message: Die Parametersätze");
        if (at == std::string::npos) {
            ++migrated;
            EXPECT_EQ(sets.size(), 3u) << "the sets were not put in place whole; the program said:\n" << err;
            continue;
        }
        ++failed;
        const std::string said = err.substr(at, err.find("\ncalllog: ", at) - at);
        EXPECT_NE(said.find("Die Parametersätze aus " + dram + "/NADs-EC2.DEF wurden nicht übernommen:"), std::string::npos) << said;
        EXPECT_TRUE(said.find(link_said) != std::string::npos || said.find(gone_said) != std::string::npos) << said;
        EXPECT_TRUE(sets.empty()) << "a failed migration left its sets, " << sets[0] << ", after it said:\n" << said;
    }
    EXPECT_GT(swaps, 0);
    for (const auto& f : std::filesystem::directory_iterator(mine)) EXPECT_EQ(f.path().filename(), "1.NAD");
    // Only a swap of the folder the sets are made in, before it is opened, breaks a migration: whether it comes
    // in time is the machine's timing, and each outcome is checked as it comes.
    RecordProperty("migrations_done", migrated);
    RecordProperty("migrations_broken", failed);
}

// DRAM the team's group folder with an old single file of sets and a folder of the user's own beside it (her
// files, which the member cannot delete). The member renames her folder to DRAM/NADS the moment the user's
// program makes the folder it gathers the sets in. The start says what stood at NADS and promises nothing
// that will not come; the next start names her folder as no sets' folder; once she has moved it back, a
// start takes the sets over. Her folder and its files keep every byte throughout.
TEST(ProgramInATeamsDram, AFolderOfTheUsersMovedToTheSetsNameIsLeftAsItIs)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    const users_demo::UsersDemo demo(kUser, kTeam, false);
    const std::string dram = demo.env.file("DRAM"), nads = dram + "/NADS", hers = dram + "/Projekt";
    std::filesystem::create_directory(hers);
    ASSERT_TRUE(testutil::write_file(hers + "/1.NAD", kOwn));
    ASSERT_TRUE(testutil::write_file(hers + "/Notiz.txt", "Notiz\n"));
    for (const std::string& own : {hers, hers + "/1.NAD", hers + "/Notiz.txt"}) ASSERT_EQ(::chown(own.c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chmod(hers.c_str(), 0755), 0);
    ASSERT_EQ(::chown(dram.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 02775), 0);
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file()));
    ASSERT_EQ(::chown((dram + "/NADs-EC2.DEF").c_str(), kUser, kUser), 0);
    const QStringList as = as_the_user();
    const std::string user = user_name(kUser);
    const auto hers_untouched = [&](const std::string& at) {
        std::vector<std::string> names;
        for (const auto& f : std::filesystem::directory_iterator(at)) names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"1.NAD", "Notiz.txt"})) << at;
        EXPECT_EQ(testutil::read_file(at + "/1.NAD"), kOwn);
        EXPECT_EQ(testutil::read_file(at + "/Notiz.txt"), "Notiz\n");
    };
    // Starts the program, waits until the start's reading of the list of sets has ended (the old file closed
    // by the migration's attempt), and returns what the program said.
    const auto start = [&] {
        EndedReadings readings(dram + "/NADs-EC2.DEF");
        const int port = free_port();
        QProcessEnvironment e = program_environment(demo.env, demo.work, port);
        e.insert(QStringLiteral("HOME"), QString::fromStdString(demo.home));
        QProcess p;
        p.setProcessEnvironment(e);
        p.start(QStringLiteral("setpriv"), as + QStringList{program(), "DEMO", "0", "1", "0"});
        std::string err;
        const auto said = [&] { return err.find("Draw_Message: Die Parametersätze") != std::string::npos; };
        // A box the migration shows waits for the user; without one, the attempt ends by closing the old file.
        EXPECT_TRUE(wait_for([&] {
            p.waitForReadyRead(20);
            err += p.readAllStandardError().toStdString();
            return said() || (readings.watching() && readings.count() > 0);
        })) << "the start neither read the old sets file nor said anything of it:\n" << err;
        p.kill();
        p.waitForFinished(5000);
        err += p.readAllStandardError().toStdString();
        const size_t at = err.find("Draw_Message: Die Parametersätze");
        return at == std::string::npos ? std::string() : err.substr(at, err.find("\ncalllog: ", at) - at);
    };
    {
        MemberFolderMover mover(kMember, kTeam, dram, "NADS.save-", hers, "NADS");
        ASSERT_TRUE(mover.watching());
        const std::string said = start();
        const int moves = mover.moves();
        if (moves == 0) {
            // The program put the sets in place before the member moved: her folder stayed where it was. The
            // member's move comes now.
            EXPECT_EQ(said, "");
            hers_untouched(hers);
            std::filesystem::remove_all(nads);
            std::filesystem::rename(hers, nads);
        } else {
            EXPECT_EQ(said, "Draw_Message: Die Parametersätze aus " + dram + "/NADs-EC2.DEF wurden nicht übernommen:\n"
                            "an der Stelle des Ordners " + nads + " stand, als die Parametersätze dorthin gelegt werden "
                            "sollten, ein Ordner des Benutzers " + user + ".\n"
                            "Sie wird wiederholt, wenn die Liste der Parametersätze gelesen wird, nachdem an der Stelle "
                            "von " + nads + " nichts mehr steht.");
        }
        hers_untouched(nads);
        EXPECT_TRUE(entries_with(dram, "NADS.save-").empty()) << entries_with(dram, "NADS.save-")[0];
    }
    const std::string said = start();
    EXPECT_NE(said.find("der Ordner " + nads + " (ein Ordner des Benutzers " + user + ") enthält \"Notiz.txt\", was kein "
                        "Parametersatz ist"),
              std::string::npos)
        << said;
    hers_untouched(nads);
    std::filesystem::rename(nads, hers);
    EXPECT_EQ(start(), "");
    hers_untouched(hers);
    std::vector<std::string> sets;
    for (const auto& f : std::filesystem::directory_iterator(nads)) sets.push_back(f.path().filename().string());
    std::sort(sets.begin(), sets.end());
    EXPECT_EQ(sets, (std::vector<std::string>{".tavo52-uebernommen", "1.NAD", "2.NAD", "3.NAD"}));
}

// Her own DRAM (0755) with an old file of sets, and her link DRAM/NADS to a member's link "hop" in the team's
// folder (2775), which leads to her backup folder of sets: the start follows her link but not the hop, says
// that the sets were not taken over and names the hop, its owner and where it points; her backup keeps its set
// byte for byte and nothing lands beside it.
TEST(ProgramWithHerDram, NeverReachesTheSetsFolderThroughAMembersLinkOnTheWay)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "other users need root to switch to";
    const users_demo::UsersDemo demo(kUser, kTeam, false);
    const std::string dram = demo.env.file("DRAM"), team = demo.env.file("team"), backup = demo.home + "/sets";
    std::filesystem::create_directory(backup);
    std::filesystem::create_directory(team);
    ASSERT_TRUE(testutil::write_file(backup + "/3.NAD", kOwn));
    for (const std::string& f : {backup, backup + "/3.NAD", dram}) ASSERT_EQ(::chown(f.c_str(), kUser, kUser), 0);
    ASSERT_EQ(::chmod(dram.c_str(), 0755), 0);
    ASSERT_EQ(::chown(team.c_str(), 0, kTeam), 0);
    ASSERT_EQ(::chmod(team.c_str(), 02775), 0);
    const std::string hop = team + "/hop", link = dram + "/NADS";
    ASSERT_EQ(::symlink(backup.c_str(), hop.c_str()), 0);
    ASSERT_EQ(::lchown(hop.c_str(), kMember, kTeam), 0);
    ASSERT_EQ(::symlink(hop.c_str(), link.c_str()), 0);
    ASSERT_EQ(::lchown(link.c_str(), kUser, kUser), 0);
    ASSERT_TRUE(testutil::write_file(dram + "/NADs-EC2.DEF", old_sets_file()));
    ASSERT_EQ(::chown((dram + "/NADs-EC2.DEF").c_str(), kUser, kUser), 0);
    const QStringList as = as_the_user();
    QProcess p;
    Screen screen;
    int save_x = 0, save_y = 0;
    std::string err;
    ASSERT_TRUE(users_demo::show_as(p, as, demo, screen, &save_x, &save_y));
    const auto box_shown = [&] {
        p.waitForReadyRead(20);
        err += p.readAllStandardError().toStdString();
        return err.find("Draw_Message: Die Parametersätze") != std::string::npos &&
               err.find("\ncalllog: ", err.find("Draw_Message: Die Parametersätze")) != std::string::npos;
    };
    EXPECT_TRUE(wait_for(box_shown)) << err;
    p.kill();
    p.waitForFinished(5000);
    const size_t at = err.find("Draw_Message: Die Parametersätze");
    const std::string said = at == std::string::npos ? err : err.substr(at, err.find("\ncalllog: ", at) - at);
    EXPECT_NE(said.find("Die Parametersätze aus " + dram + "/NADs-EC2.DEF wurden nicht übernommen:"), std::string::npos) << said;
    EXPECT_NE(said.find("der Verweis " + hop + " gehört dem Benutzer " + user_name(kMember) + " und zeigt auf " + backup),
              std::string::npos)
        << said;
    EXPECT_EQ(testutil::read_file(backup + "/3.NAD"), kOwn);
    for (const auto& f : std::filesystem::directory_iterator(backup)) EXPECT_EQ(f.path().filename(), "3.NAD");
}
