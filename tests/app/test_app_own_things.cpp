// The built program of a user in a team's folder (setgid, group-writable, not sticky) beside a member who
// renames a folder of the user's own (her files in it, which the member cannot delete) to the names the
// program makes and clears: a killed save's leftover of the settings before the start, then the settings'
// private folder the moment it is made, through the start and press after press. Her folder and both files
// stay byte for byte, and nothing of the program's is left in the folder.
#include "demo_program.h"
#include "users_demo.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include "helpers/folder_swapper.h"
#include <QProcess>
#include <QStandardPaths>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;

namespace {

const uid_t kUser = 1;     // daemon
const uid_t kMember = 2;   // bin
const gid_t kTeam = 4711;

const std::map<std::string, std::string> kHerFiles = {{"Plan.txt", "Plan der Decke\n"}, {"Notiz.txt", "Balken 3 prüfen\n"}};

bool skip_here(std::string* why)
{
    if (!vnc_platform_there()) *why = "Qt's VNC platform plugin is not installed";
    else if (::geteuid() != 0) *why = "other users need root to switch to";
    else if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty()) *why = "setpriv is not installed";
    return !why->empty();
}

int count_of(const std::string& text, const std::string& part)
{
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Her folder at path: 0755, hers, two files of hers 0644.
void make_her_folder(const std::string& path)
{
    std::filesystem::create_directory(path);
    for (const auto& f : kHerFiles) {
        testutil::write_file(path + "/" + f.first, f.second);
        if (::chown((path + "/" + f.first).c_str(), kUser, kUser) != 0) ADD_FAILURE() << f.first;
        ::chmod((path + "/" + f.first).c_str(), 0644);
    }
    if (::chown(path.c_str(), kUser, kUser) != 0) ADD_FAILURE() << path;
    ::chmod(path.c_str(), 0755);
}

} // namespace

TEST(ProgramBesideARenamer, AFolderOfTheUsersRenamedToTheProgramsNamesStaysWhole)
{
    std::string why;
    if (skip_here(&why)) GTEST_SKIP() << why;
    const users_demo::UsersDemo demo(kUser, kTeam, false);
    // The member may rename in the team's folder; DRAM and TEMP are the environment's, others may write there.
    ::chmod(demo.work.c_str(), 02775);
    struct Place {
        std::string folder, prefix;
        std::string leftover;   // her folder, at a killed save's leftover's name before the start
        struct stat hers;
    };
    std::vector<Place> places = {{demo.work, "DEMO_01.ini.save-", "", {}},
                                 {demo.env.file("DRAM"), "tavo52_fonts.save-", "", {}},
                                 {demo.env.file("TEMP"), "DEMO_01.ini.save-", "", {}}};
    for (Place& place : places) {
        place.leftover = place.folder + "/" + place.prefix + "4000000-abcdef";
        make_her_folder(place.leftover);
        ASSERT_EQ(::stat(place.leftover.c_str(), &place.hers), 0);
    }
    std::string err;
    std::vector<int> moves(places.size());
    std::vector<std::string> where(places.size());
    {
        std::vector<std::unique_ptr<FolderRenamer>> renamers;
        for (const Place& place : places) {
            renamers.push_back(std::make_unique<FolderRenamer>(kMember, kTeam, place.folder, place.prefix, place.leftover));
            ASSERT_TRUE(renamers.back()->watching());
        }
        // Two starts, a press each: the start clears and reads, the press saves the settings and the position.
        for (int start = 0; start < 2; ++start) {
            const int b = 160 + 10 * start;
            QProcess p;
            Screen screen;
            int save_x = 0, save_y = 0;
            const QStringList as = {QStringLiteral("--reuid=%1").arg(kUser), QStringLiteral("--regid=%1").arg(kUser),
                                    QStringLiteral("--groups=%1").arg(kTeam)};
            ASSERT_TRUE(users_demo::show_as(p, as, demo, screen, &save_x, &save_y));
            // The press's own message box ("Fehler"), not the start's ("Datei", when the member's rename took
            // the working copy's folder as the start read the settings), which may reach err only now.
            const std::string press_box = "QMessageBox: Fehler: ";
            const int before = count_of(err, press_box);
            set_b_and_save(screen, save_x, save_y, b);
            // The press's message, or the position holding the new b: what the program did, not a time.
            for (int k = 0; k < 600 && count_of(err, press_box) == before &&
                            !testutil::holds_fields(testutil::read_file(demo.work + "/DEMO_01.inp"), {{"b", b}, {"h", 400}});
                 ++k) {
                p.waitForReadyRead(50);
                err += p.readAllStandardError().toStdString();
            }
            EXPECT_TRUE(testutil::holds_fields(testutil::read_file(demo.work + "/DEMO_01.inp"), {{"b", b}, {"h", 400}}))
                << "start " << start + 1 << ": the press did not land\n" << err;
            // The press saves the choice file after the position: it ends before the program is ended, else
            // its temporary stays as a killed run's.
            wait_while_at_work(p.processId(), [] { return false; }, 500);
            p.kill();
            p.waitForFinished(5000);
            err += p.readAllStandardError().toStdString();
        }
        for (size_t i = 0; i < places.size(); ++i) {
            moves[i] = renamers[i]->stop();
            where[i] = renamers[i]->where();
        }
    }
    // The program's mark fills a folder it makes at once: a rename onto it lands only before that, if ever.
    RecordProperty("renames_onto_made_folders", moves[0] + moves[1]);
    for (size_t i = 0; i < places.size(); ++i) {
        const Place& place = places[i];
        SCOPED_TRACE(place.folder);
        ASSERT_FALSE(where[i].empty()) << "her folder is gone\n" << err;
        std::map<std::string, std::string> found;
        for (const auto& f : std::filesystem::directory_iterator(where[i]))
            found[f.path().filename().string()] = testutil::read_file(f.path().string());
        EXPECT_EQ(found, kHerFiles) << err;
        struct stat now;
        ASSERT_EQ(::stat(where[i].c_str(), &now), 0);
        EXPECT_EQ(now.st_mode & 07777, place.hers.st_mode & 07777);
        EXPECT_EQ(now.st_uid, kUser);
        // Nothing of the program's made on the way is left: no folder or temporary file of the user's but hers.
        for (const auto& f : std::filesystem::directory_iterator(place.folder)) {
            struct stat st;
            ASSERT_EQ(::lstat(f.path().c_str(), &st), 0);
            const std::string name = f.path().filename().string();
            EXPECT_FALSE(name.find(".save-") != std::string::npos && st.st_ino != place.hers.st_ino && st.st_uid == kUser)
                << name << " left behind";
        }
    }
    demo.expect_notes_untouched();
}
