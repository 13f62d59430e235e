// One press of "save" ends in one message that names every file it kept back and every file it saved,
// the position file always among one or the other, whatever path the save took; a lock is one folder
// however a path spells it, and one press waits once; a refusal names its cause (the owner of a file,
// the sticky folder, the folder that is missing).
#include "gui/position_saving.h"
#include "gui/window_settings.h"
#include "lock_holder.h"
#include "window_fixture.h"
#include "save_test_helpers.h"
#include "platform/os/atomic_file.h"
#include <QMessageBox>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using save_tests::as_another_user;
using save_tests::b_in;
using save_tests::lines_starting;


std::string all_lines()
{
    std::string all;
    for (const std::string& e : calllog::entries()) all += e + "\n---\n";
    return all;
}

// The one "Fehler" message of the press, or "" where there is none or more than one.
std::string the_error_message()
{
    std::string found;
    for (const std::string& e : calllog::entries())
        if (e.rfind("QMessageBox: Fehler: ", 0) == 0) {
            if (!found.empty()) return "";
            found = e;
        }
    return found;
}


// The owner saves a file: a new one renamed into place, with the mode given.
void owner_saves(const std::string& path, const std::string& bytes, mode_t mode)
{
    ASSERT_TRUE(testutil::write_file(path + ".other", bytes));
    ::chmod((path + ".other").c_str(), mode);
    std::filesystem::rename(path + ".other", path);
}

} // namespace

// Two users in a group folder: the first left the settings and the choice file 0644, the position file
// writable for all. The second saves, with those files as they were when it opened them and with
// both saved again by their owner meanwhile (the save then checks under the lock): the position is
// saved either way, and one message, the same on both paths, names the two files kept back with their
// owner and the position file and the fonts as saved.
TEST_F(WindowTest, ASaveOfAnotherUsersFolderSavesWhatItCanAndNamesEveryFileTheSameOnEveryPath)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    use_standard_set();
    for (const char* folder : {"", "TEMP", "DRAM"}) ::chmod(dir.file(folder).c_str(), 0777);
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    std::string messages[2];
    for (const bool saved_meanwhile : {false, true}) {
        SCOPED_TRACE(saved_meanwhile ? "saved again by their owner meanwhile" : "as they were");
        w.reset();
        std::filesystem::remove(fonts_path);
        open(*position);
        w->saveSettings();
        w.reset();
        ::chmod(inp_path.c_str(), 0666);
        const std::string choice = testutil::read_file(nad_path), ini = testutil::read_file(ini_path);
        ::chmod(nad_path.c_str(), 0644);
        ::chmod(ini_path.c_str(), 0644);
        ASSERT_TRUE(as_another_user(
            dir,
            [&] {
                open_file();
                if (!saved_meanwhile) return;
                owner_saves(nad_path, choice, 0644);
                owner_saves(ini_path, ini, 0644);
            },
            [&] {
                type_into(w->ed_Balken_b, QStringLiteral("174"));
                calllog::clear();
                for (int i = 0; i < 4; ++i) calllog::push_answer(QMessageBox::Yes);
                w->actionDaten_sichern->trigger();
            }));
        EXPECT_EQ(b_in(inp_path), 174) << "the position is saved" << all_lines();
        EXPECT_EQ(lines_starting("QMessageBox: Speichern"), 0) << "no question" << all_lines();
        const std::string owner = "\n(Grund: schreibgeschützt; sie gehört einem anderen Benutzer (root))";
        messages[saved_meanwhile] = the_error_message();
        EXPECT_EQ(messages[saved_meanwhile],
                  "QMessageBox: Fehler: Die Positionsdaten wurden gespeichert:\n" + dir.file(inp_path) +
                      "\n\nDie Datei\n" + dir.file(nad_path) + "\nkonnte nicht gespeichert werden!" + owner + "\n\nDie Datei\n" +
                      dir.file(ini_path) + "\nkonnte nicht gespeichert werden!" + owner + "\n\nGespeichert wurden:\n" +
                      fonts_path)
            << all_lines();
        EXPECT_EQ(testutil::read_file(nad_path), choice);
    }
    EXPECT_EQ(messages[0], messages[1]);
}

// Another user's file of mode 0666 in a folder with the sticky bit: this user may write it but not
// replace it. A save without a question names that cause, as the question's path does.
TEST_F(WindowTest, AFileInAStickyFolderIsRefusedForTheStickyBitWithoutAQuestionToo)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    ::chmod(dir.path().c_str(), 01777);
    for (const char* folder : {"TEMP", "DRAM"}) ::chmod(dir.file(folder).c_str(), 0777);
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    owner_saves(inp_path, position_data_text(*position), 0666);
    const std::string before = testutil::read_file(inp_path);
    ASSERT_TRUE(as_another_user(
        dir, [&] { open_file(); },
        [&] {
            data_object.b = 174;
            calllog::clear();
            save_position();
        }));
    EXPECT_EQ(lines_starting("QMessageBox: Speichern"), 0) << all_lines();
    EXPECT_NE(the_error_message().find(
                  dir.file(inp_path) + "\n(Grund: sie gehört einem anderen Benutzer (root), und in diesem Ordner darf nur "
                                       "ihr Eigentümer sie ersetzen)"),
              std::string::npos)
        << all_lines();
    EXPECT_EQ(testutil::read_file(inp_path), before);
}

// A lock refused for the position keeps back every file that save would have written: the choice file
// too. With DRAM a link to the working folder, the fonts' lock is the working folder's lock under
// another spelling: one wait, one message for the settings, the fonts, the position and its choice.
TEST_F(WindowTest, ALockReachedUnderTwoSpellingsIsWaitedForOnceAndKeepsBackEveryFile)
{
    std::filesystem::remove_all(dir.file("DRAM"));
    std::filesystem::create_directory_symlink(dir.path(), dir.file("DRAM"));
    name_position_files("T1", 1, dir.file("DRAM").c_str());
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    std::filesystem::remove(fonts_path);
    OtherProgramHoldsTheLock other(inp_path);
    ASSERT_TRUE(other.held());
    set_save_lock_wait_ms(300);
    w->resize(w->width() + 10, w->height());
    type_into(w->ed_Balken_b, QStringLiteral("140"));
    calllog::clear();
    w->actionDaten_sichern->trigger();
    set_save_lock_wait_ms(kSaveLockWaitMs);
    EXPECT_EQ(lines_starting("Speichern: wartet auf die Speichersperre"), 1) << all_lines();
    EXPECT_EQ(the_error_message(),
              "QMessageBox: Fehler: Die Positionsdaten konnten nicht gespeichert werden!\nNicht gespeichert wurden:\n" +
                  dir.file(ini_path) + "\n" + dir.file("DRAM/" + std::filesystem::path(fonts_path).filename().string()) +
                  "\n" + dir.file(inp_path) + "\n" + dir.file(nad_path) + "\n(Grund: die Speichersperre\n" +
                  dir.file(".tavo52.lock") +
                  "\nhält ein anderes Programm seit mehr als 1 Sekunden; es speichert noch oder reagiert nicht)")
        << all_lines();
}

// The lock's clock: every reading 10 ms after the one before, however fast the machine runs.
long long g_lock_clock_ms = 0;
long long counting_clock() { return g_lock_clock_ms += 10; }

// Three busy locks (the settings' folder, DRAM's for the fonts, the working folder's): one press waits
// once, its one wait shared by all three, and names each in its one message. Measured on the lock's own
// clock, which counts the readings of a wait, not the machine's speed.
TEST_F(WindowTest, ThreeBusyLocksInOnePressShareOneWait)
{
    std::filesystem::create_directories("Fenster");
    ini_path = "Fenster/T1_01.ini";
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    std::filesystem::remove(fonts_path);
    OtherProgramHoldsTheLock here(inp_path), in_dram(fonts_path), for_the_settings(ini_path);
    ASSERT_TRUE(here.held());
    ASSERT_TRUE(in_dram.held());
    ASSERT_TRUE(for_the_settings.held());
    const int wait_ms = 300;
    set_save_lock_wait_ms(wait_ms);
    set_save_lock_clock(&counting_clock);
    w->resize(w->width() + 10, w->height());
    calllog::clear();
    const long long start = g_lock_clock_ms;
    w->actionDaten_sichern->trigger();
    const long long waited = g_lock_clock_ms - start;
    set_save_lock_clock(nullptr);
    set_save_lock_wait_ms(kSaveLockWaitMs);
    // One wait and the few readings of taking each lock; a second wait would double it.
    EXPECT_GE(waited, wait_ms);
    EXPECT_LT(waited, wait_ms + wait_ms / 2) << "the press waited more than once";
    EXPECT_EQ(lines_starting("Speichern: wartet auf die Speichersperre"), 1) << all_lines();
    const std::string message = the_error_message();
    for (const char* folder : {"Fenster/", "DRAM/", ""})
        EXPECT_NE(message.find(dir.file(std::string(folder) + ".tavo52.lock")), std::string::npos) << folder << all_lines();
}

// The working folder removed while the position is open: the message names the folder that is missing
// and every file kept back by its whole name.
TEST_F(WindowTest, ASaveIntoARemovedWorkingFolderNamesTheFolderAndTheFilesWhole)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    type_into(w->ed_Balken_b, QStringLiteral("140"));
    const std::string work = dir.path();
    std::filesystem::remove_all(work);
    calllog::clear();
    w->actionDaten_sichern->trigger();
    const std::string message = the_error_message();
    std::filesystem::create_directories(work);
    EXPECT_NE(message.find("Nicht gespeichert wurden:\n" + work + "/" + ini_path + "\n"), std::string::npos) << all_lines();
    EXPECT_NE(message.find("\n" + work + "/" + inp_path + "\n" + work + "/" + nad_path + "\n"), std::string::npos)
        << all_lines();
    EXPECT_NE(message.find("(Grund: der Ordner " + work + " fehlt)"), std::string::npos) << all_lines();
}
