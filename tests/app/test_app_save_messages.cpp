// The built program in a fresh copy of the demo environment: what the messages of a save say it
// saved. A copy beside that could not be written is never called saved; a save into a folder that is
// no longer at the working folder's path (also one reached through a link) names the folder, and
// only where a file of the working folder was saved.
#include "demo_program.h"
#include "running_program.h"
#include "common/test_util.h"
#include "../gui/lock_holder.h"
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <chrono>
#include <functional>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <gtest/gtest.h>

using namespace demo;


// Another program saved the position after it was opened; the user keeps that version and saves
// beside it, but the copy beside cannot be written: the program may write no file longer than 150 bytes
// (as on a full disk), or the working folder's volume has no free inodes. The message says first that
// the position's data were not saved, names the copy as not saved (never as saved) and the position
// file as not saved either.
TEST(Program, ACopyBesideThatCouldNotBeWrittenIsNeverCalledSaved)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a file-size limit of another process and a volume of few inodes need root";
    enum Limit { FileSize, NoFreeInodes };
    for (const Limit limit : {FileSize, NoFreeInodes}) {
        SCOPED_TRACE(limit == FileSize ? "past the file-size limit" : "no free inodes");
        testutil::ScratchDir env;
        lay_out_demo(env);
        std::string work = env.file("work");
        if (limit == NoFreeInodes) {
            work = env.file("stick");
            std::filesystem::create_directories(work);
            if (::mount("tmpfs", work.c_str(), "tmpfs", 0, "size=1m,nr_inodes=64") != 0) GTEST_SKIP() << "no tmpfs here";
            std::filesystem::copy(env.file("work"), work, std::filesystem::copy_options::recursive);
            // The folder's lock as an earlier save left it: the save is refused for the copy, not the lock.
            OtherProgramHoldsTheLock earlier(work + "/DEMO_01.inp");
            EXPECT_TRUE(earlier.held());
        }
        const std::string position = work + "/DEMO_01.inp", beside = position + ".neu";
        {
            RunningProgram program(env, work, true);
            ASSERT_TRUE(program.shown());
            std::string theirs = testutil::read_file(position);
            theirs = with_field(theirs, "b", 150);
            ASSERT_TRUE(testutil::write_file(position, theirs));
            if (limit == FileSize) {
                const struct rlimit small = {150, 150};
                ASSERT_EQ(::prlimit(pid_t(program.pid()), RLIMIT_FSIZE, &small, nullptr), 0);
            } else {
                for (int i = 0; testutil::write_file(work + "/fill" + std::to_string(i), ""); ++i) {
                }
            }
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
                        (named + beside.size() == paragraph.size() || paragraph[named + beside.size()] == '\n')) {
                        EXPECT_NE(paragraph.find("icht gespeichert"), std::string::npos) << "the copy called saved:\n" << m;
                    }
                }
            const std::vector<std::string> said = messages(err, "Fehler");
            ASSERT_EQ(said.size(), 1u) << err;
            EXPECT_EQ(said[0].rfind("QMessageBox: Fehler: Die Positionsdaten konnten nicht gespeichert werden!\nDie Datei\n" +
                                        beside + "\nkonnte nicht gespeichert werden!\n(Grund: ",
                                    0),
                      0u)
                << said[0];
            // A volume with space left but no inode is not called full.
            if (limit == NoFreeInodes) {
                EXPECT_NE(said[0].find(beside + "\nkonnte nicht gespeichert werden!\n(Grund: auf dem Datenträger können keine "
                                                "weiteren Dateien angelegt werden: Platz ist frei, doch jeder Eintrag für "
                                                "eine Datei (Inode) ist vergeben)"),
                          std::string::npos)
                    << said[0];
            }
            EXPECT_NE(said[0].find("\n\nEbenfalls nicht gespeichert wurden:\n" + position + "\n"), std::string::npos) << said[0];
            EXPECT_EQ(testutil::read_file(position), theirs);
        }
        if (limit == NoFreeInodes) ::umount2(work.c_str(), MNT_DETACH);
    }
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
    RunningProgram program(env, link);
    ASSERT_TRUE(program.shown());
    std::filesystem::copy(env.file("work"), env.file("other"), std::filesystem::copy_options::recursive);
    const std::string other = testutil::read_file(env.file("other/DEMO_01.inp"));
    std::filesystem::remove(link);
    std::filesystem::create_directory_symlink(env.file("other"), link);
    program.set_b_and_save(160);
    const std::string& err = program.read_until("QMessageBox: Speichern", 15000);
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(env.file("work/DEMO_01.inp")), testutil::demo_beam_of_width(160))) << err;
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
    RunningProgram program(env, env.file("work"));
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

// "Daneben speichern" where another program changed the position file and deleted the choice file:
// the data go to the copy beside, the choice file is saved anew at its own name, and that fails (the
// volume has no inode left for it). The box says first that the data went to the copy beside, which
// stays, never that the position file was saved; then the choice file and its reason.
TEST(Program, TheChoiceFileFailingAfterTheDataWentBesideSaysWhereTheDataWent)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    if (::geteuid() != 0) GTEST_SKIP() << "a volume of few inodes needs root";
    testutil::ScratchDir env;
    lay_out_demo(env);
    const std::string work = env.file("stick");
    std::filesystem::create_directories(work);
    if (::mount("tmpfs", work.c_str(), "tmpfs", 0, "size=1m,nr_inodes=64") != 0) GTEST_SKIP() << "no tmpfs here";
    std::filesystem::copy(env.file("work"), work, std::filesystem::copy_options::recursive);
    const std::string position = work + "/DEMO_01.inp", choice = work + "/DEMO_01.nad", beside = position + ".neu";
    ASSERT_TRUE(testutil::write_file(choice, "\n\nACTIV_NADNAME\n\xAE" "EC-Standardparameter\xAF\n0\n"));
    {
        // The folder's lock and the settings as an earlier save left them.
        OtherProgramHoldsTheLock earlier(position);
        EXPECT_TRUE(earlier.held());
    }
    {
        RunningProgram program(env, work, true);
        ASSERT_TRUE(program.shown());
        std::string theirs = testutil::read_file(position);
        theirs = with_field(theirs, "b", 150);
        ASSERT_TRUE(testutil::write_file(position, theirs));
        ASSERT_TRUE(std::filesystem::remove(choice));
        // One inode left: the copy beside takes it, the choice file finds none.
        std::vector<std::string> fill;
        for (int i = 0; testutil::write_file(work + "/fill" + std::to_string(i), ""); ++i) fill.push_back(work + "/fill" + std::to_string(i));
        ASSERT_FALSE(fill.empty());
        std::filesystem::remove(fill.back());
        program.set_b_and_save(160);
        const std::string& err = program.read_until([](const std::string& e) { return !messages(e, "Fehler").empty(); },
                                                    30000, true, false);
        ASSERT_NE(err.find("von einem anderen Programm gelöscht"), std::string::npos) << "the question\n" << err;
        program.keep_shot("choice_failed_after_beside");
        EXPECT_TRUE(testutil::holds_fields(testutil::read_file(beside), testutil::demo_beam_of_width(160))) << err;
        EXPECT_EQ(testutil::read_file(position), theirs);
        EXPECT_FALSE(std::filesystem::exists(choice));
        const std::vector<std::string> said = messages(err, "Fehler");
        ASSERT_EQ(said.size(), 1u) << err;
        // The settings file, made anew in the same press, finds no inode either, and says so as the choice file does.
        const std::string settings = work + "/DEMO_01.ini", settings_head = "\n\nDie Datei\n" + settings +
                                                                           "\nkonnte nicht gespeichert werden!\n(Grund: ";
        const std::string no_inode = "auf dem Datenträger können keine weiteren Dateien angelegt werden: Platz ist frei, "
                                     "doch jeder Eintrag für eine Datei (Inode) ist vergeben";
        std::string box = said[0];
        while (!box.empty() && box.back() == '\n') box.pop_back();
        EXPECT_EQ(box, "QMessageBox: Fehler: Die Positionsdaten wurden als\n" + beside +
                               "\ngespeichert; diese Kopie bleibt erhalten.\n\nDie Datei\n" + choice +
                               "\nkonnte nicht gespeichert werden!\n(Grund: " + no_inode + ")" + settings_head + no_inode +
                               ")\n\nEbenfalls nicht gespeichert wurden:\n" + position + "\n\nGespeichert wurden:\n" +
                               env.file("DRAM/tavo52_fonts"));
    }
    ::umount2(work.c_str(), MNT_DETACH);
}

namespace {

// Another program takes each copy name the moment the program makes its temporary file for it (an inotify
// watcher, as a co-user's would): the press names the last copy it tried (the watcher's file stands there),
// with its own reason and that the names were taken in turn, never the next name, which nobody made.
// *program_won where the program's copy won a race against the watcher: it is then saved and named so.
void copy_beside_whose_names_are_taken_in_turn(bool* program_won)
{
    testutil::ScratchDir env;
    lay_out_demo(env);
    const std::string work = env.file("work"), position = work + "/DEMO_01.inp";
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, work.c_str(), IN_CREATE), 0);
    std::atomic<bool> stop{false};
    std::atomic<int> tried{0};
    std::thread taker([&] {
        alignas(struct inotify_event) char events[4096];
        while (!stop) {
            struct pollfd p = {watch, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            const ssize_t n = ::read(watch, events, sizeof events);
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const struct inotify_event*>(events + at);
                const std::string name = e->len ? e->name : "";
                const size_t temp = name.find(".save-");
                if (name.rfind("DEMO_01.inp.neu", 0) == 0 && temp != std::string::npos) {
                    ++tried;
                    const int fd = ::open((work + "/" + name.substr(0, temp)).c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
                    if (fd >= 0) ::close(fd);
                }
                at += ssize_t(sizeof(struct inotify_event) + e->len);
            }
        }
    });
    // The watcher ends with the press, however the press ends.
    const auto end_taker = [&] {
        if (!taker.joinable()) return;
        stop = true;
        taker.join();
        ::close(watch);
    };
    struct AtEnd {
        std::function<void()> run;
        ~AtEnd() { run(); }
    } const at_end{end_taker};
    RunningProgram program(env, work, true);
    ASSERT_TRUE(program.shown());
    std::string theirs = testutil::read_file(position);
    theirs = with_field(theirs, "b", 150);
    ASSERT_TRUE(testutil::write_file(position, theirs));
    program.set_b_and_save(160);
    // Where the program wins a race against the watcher, its copy is saved: at a later name than the
    // question gave it is named so ("gespeichert als"); at the first one the question said it all, and
    // the copy holds this press's b.
    const std::string saved_as = "Ihre Eingaben wurden gespeichert als";
    const auto won_at_the_first_name = [&] {
        return bool(testutil::holds_fields(testutil::read_file(position + ".neu"), {{"b", 160}}));
    };
    const std::string& err = program.read_until(
        [&](const std::string& e) {
            return !messages(e, "Fehler").empty() || e.find(saved_as) != std::string::npos || won_at_the_first_name();
        },
        30000, true, false);
    program.keep_shot("names_taken_in_turn");
    end_taker();
    if (err.find(saved_as) != std::string::npos || won_at_the_first_name()) {
        *program_won = true;
        return;
    }
    const std::vector<std::string> said = messages(err, "Fehler");
    ASSERT_EQ(said.size(), 1u) << program.did() << ", after " << tried << " copy names tried:\n" << err;
    const std::string failed = "QMessageBox: Fehler: Die Positionsdaten konnten nicht gespeichert werden!\nDie Datei\n";
    ASSERT_EQ(said[0].rfind(failed, 0), 0u) << said[0];
    const size_t name_end = said[0].find('\n', failed.size());
    const std::string named = said[0].substr(failed.size(), name_end - failed.size());
    // Tried: the watcher's file stands at the name; the next name was never tried, nor made.
    EXPECT_EQ(testutil::read_file(named), "") << said[0];
    const int number = named == position + ".neu" ? 1 : std::stoi(named.substr((position + ".neu").size()));
    EXPECT_EQ(number, 20) << said[0];
    EXPECT_FALSE(std::filesystem::exists(position + ".neu" + std::to_string(number + 1))) << said[0];
    EXPECT_EQ(said[0].rfind(failed + named + "\nkonnte nicht gespeichert werden!\n(Grund: die Datei gibt es schon; ebenso war "
                                             "jeder der 19 Namen davor (von " + position + ".neu an) frei, als dieses "
                                             "Programm ihn wählte, und belegt, als es dort speichern wollte: die Namen "
                                             "wurden einer nach dem anderen belegt, darum wird kein weiterer versucht)",
                            0),
              0u)
        << said[0];
    EXPECT_EQ(testutil::read_file(position), theirs);
}

} // namespace

// The press meets the watcher as often as it takes the watcher to win the race (a busy machine may let the
// program win it: then its copy is saved, and the press is made again in a fresh copy of the demo).
TEST(Program, ACopyBesideWhoseNamesAreTakenInTurnNamesTheLastCopyTried)
{
    if (!vnc_platform_there()) GTEST_SKIP() << "Qt's VNC platform plugin is not installed";
    const int kPresses = 5;
    bool program_won = true;
    for (int press = 0; press < kPresses && program_won && !::testing::Test::HasFailure(); ++press) {
        program_won = false;
        copy_beside_whose_names_are_taken_in_turn(&program_won);
    }
    if (program_won) GTEST_SKIP() << "the program's copy won each of " << kPresses << " races against the watcher";
}
