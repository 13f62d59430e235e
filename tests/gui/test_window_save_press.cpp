// One press of "save" as the user meets it: a busy lock is waited for once and named once with every
// file it kept back; a half-finished save names the file that failed and the file that was saved; no
// question is asked that no answer can help; a save into a folder no longer at the working folder's
// path says where it went.
#include "gui/position_saving.h"
#include "gui/window_settings.h"
#include "lock_holder.h"
#include "window_fixture.h"
#include "save_test_helpers.h"
#include "../core/out_of_range_case.h"
#include "platform/os/atomic_file.h"
#include <QMessageBox>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using save_tests::as_another_user;
using save_tests::b_in;
using save_tests::lines_starting;


int lines_holding(const std::string& part)
{
    int n = 0;
    for (const std::string& e : calllog::entries()) n += e.find(part) != std::string::npos;
    return n;
}

std::string all_lines()
{
    std::string all;
    for (const std::string& e : calllog::entries()) all += e + "\n---\n";
    return all;
}


} // namespace

// Another program holds the working folder's lock past the wait: one press of "save" waits once
// (the settings and the position share the lock), shows one message naming both files and the
// reason, and writes neither. Once the other program lets go, the same press saves both.
TEST_F(WindowTest, OnePressOfSaveWaitsOnceForABusyLockAndNamesEveryFileItKeptBack)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    w->saveSettings();
    const std::string inp_before = testutil::read_file(inp_path), ini_before = testutil::read_file(ini_path);
    OtherProgramHoldsTheLock other(inp_path);
    ASSERT_TRUE(other.held());
    set_save_lock_wait_ms(300);
    w->resize(w->width() + 10, w->height());
    type_into(w->ed_Balken_b, QStringLiteral("140"));
    calllog::clear();
    w->actionDaten_sichern->trigger();
    set_save_lock_wait_ms(5000);
    EXPECT_EQ(lines_starting("Speichern: wartet auf die Speichersperre " + dir.file(".tavo52.lock")), 1) << "one wait";
    EXPECT_EQ(lines_starting("QMessageBox: Fehler"), 1) << "one message";
    EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Positionsdaten konnten nicht gespeichert werden!\nNicht "
                                  "gespeichert wurden:\n" + dir.file(ini_path) + "\n" + dir.file(inp_path) + "\n" +
                                  dir.file(nad_path) + "\n(Grund: die Speichersperre\n" + dir.file(".tavo52.lock") +
                                  "\nhält ein anderes Programm seit mehr als 1 Sekunden; es speichert noch oder reagiert nicht)"));
    EXPECT_EQ(testutil::read_file(inp_path), inp_before);
    EXPECT_EQ(testutil::read_file(ini_path), ini_before);

    ASSERT_TRUE(other.let_go());
    calllog::clear();
    w->actionDaten_sichern->trigger();
    EXPECT_EQ(lines_starting("Speichern: wartet"), 0);
    EXPECT_EQ(lines_starting("QMessageBox"), 0);
    EXPECT_EQ(b_in(inp_path), 140);
    EXPECT_NE(testutil::read_file(ini_path), ini_before);
}

// "Save beside" answered where another program deleted only the choice file: the position file is
// unchanged, so the inputs go into it, and the choice file is made anew; nothing goes beside.
TEST_F(WindowTest, SaveBesideWhereOnlyTheChoiceFileWasDeletedSavesInThePositionFile)
{
    use_standard_set();
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    type_into(w->ed_Balken_b, QStringLiteral("140"));
    std::filesystem::remove(nad_path);
    calllog::clear();
    calllog::push_answer(QMessageBox::Save);
    w->actionDaten_sichern->trigger();
    calllog::clear_answers();
    EXPECT_TRUE(calllog::contains("QMessageBox: Speichern: Diese Datei wurde seit dem Öffnen von einem anderen Programm "
                                  "gelöscht:\n" + dir.file(nad_path) + "\n"));
    EXPECT_EQ(b_in(inp_path), 140) << "the inputs are in the position file";
    EXPECT_FALSE(std::filesystem::exists(inp_path + ".neu"));
    EXPECT_FALSE(std::filesystem::exists(nad_path + ".neu"));
    EXPECT_NE(testutil::read_file(nad_path).find("ACTIV_NADNAME"), std::string::npos) << "the choice file made anew";
}

// The choice file another user left unreadable (0600) keeps no copy: the save names the choice file,
// not a ".bak" that does not exist, and says that the position's data file was saved.
TEST_F(WindowTest, AHalfFinishedSaveNamesTheFileThatFailedAndTheFileSaved)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    use_standard_set();
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(*position)));
    ::chmod(dir.path().c_str(), 0777);
    ::chmod(dir.file("TEMP").c_str(), 0777);
    ::chmod(inp_path.c_str(), 0666);
    ::chmod(nad_path.c_str(), 0600);
    const std::string choice = testutil::read_file(nad_path);
    ASSERT_TRUE(as_another_user(dir, [] {}, [&] {
        open_file();
        data_object.b = 174;
        calllog::clear();
        save_position();
    }));
    EXPECT_EQ(lines_starting("QMessageBox: Fehler"), 1);
    EXPECT_EQ(lines_holding(".bak\nkonnte nicht gespeichert werden"), 0) << "no copy named as the file that failed";
    // The position's fate first, then the file that failed.
    const std::string named = "QMessageBox: Fehler: Die Positionsdaten wurden gespeichert:\n" + dir.file(inp_path) +
                              "\n\nDie Datei\n" + dir.file(nad_path) +
                              "\nkonnte nicht gespeichert werden!\nIhr bisheriger Inhalt ließ sich nicht als\n" +
                              dir.file(nad_path + ".bak") + "\naufbewahren; sie blieb unverändert.\n(Grund: ";
    const std::string saved = "Die Positionsdaten wurden gespeichert:\n" + dir.file(inp_path);
    EXPECT_TRUE(calllog::contains(named)) << (calllog::entries().empty() ? "" : calllog::entries().back());
    EXPECT_TRUE(calllog::contains(saved));
    EXPECT_EQ(b_in(inp_path), 174);
    EXPECT_EQ(testutil::read_file(nad_path), choice);
    EXPECT_FALSE(std::filesystem::exists(nad_path + ".bak"));
}

// In a folder with the sticky bit another user's files cannot be replaced by this user, whatever
// their mode: one press of "save" over the settings and the position, both changed by their owner
// meanwhile, refuses each at once with the reason, no question asked first.
TEST_F(WindowTest, AFileNoAnswerCanLetTheSaveReplaceIsRefusedWithoutAQuestion)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root to switch to";
    struct Case {
        mode_t mode;
        std::string reason;
    };
    const Case cases[] = {
        {0644, "schreibgeschützt; sie gehört einem anderen Benutzer (root)"},
        {0666, "sie gehört einem anderen Benutzer (root), und in diesem Ordner darf nur ihr Eigentümer sie ersetzen"},
    };
    ::chmod(dir.path().c_str(), 01777);
    for (const char* folder : {"TEMP", "DRAM"}) ::chmod(dir.file(folder).c_str(), 0777);
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    const std::string changed = position_data_text(*position) + "\n";
    const std::string changed_ini = "[General]\nFont=\"DejaVu Sans,11,-1,5,50,0,0,0,0,0\"\n";
    // The owner saves a file: a new one renamed into place, with the mode given.
    const auto owner_saves = [](const std::string& path, const std::string& bytes, mode_t mode) {
        ASSERT_TRUE(testutil::write_file(path + ".other", bytes));
        ::chmod((path + ".other").c_str(), mode);
        std::filesystem::rename(path + ".other", path);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        w.reset();
        owner_saves(inp_path, position_data_text(*position), c.mode);
        owner_saves(ini_path, "[General]\n", c.mode);
        ASSERT_TRUE(as_another_user(
            dir,
            [&] {
                open_file();
                owner_saves(inp_path, changed, c.mode);
                owner_saves(ini_path, changed_ini, c.mode);
            },
            [&] {
                calllog::clear();
                for (int i = 0; i < 4; ++i) calllog::push_answer(QMessageBox::Yes);
                w->actionDaten_sichern->trigger();
            }));
        EXPECT_EQ(lines_starting("QMessageBox: Speichern"), 0) << "no question" << all_lines();
        // One message, the position's failure first.
        EXPECT_EQ(lines_starting("QMessageBox: Fehler"), 1) << all_lines();
        EXPECT_EQ(lines_starting("QMessageBox: Fehler: Die Positionsdaten konnten nicht gespeichert werden!"), 1);
        EXPECT_TRUE(calllog::contains("\n\nDie Datei\n" + dir.file(ini_path) + "\nkonnte nicht gespeichert werden!\n(Grund: " +
                                      c.reason + ")"))
            << all_lines();
        EXPECT_TRUE(calllog::contains(dir.file(inp_path) + " ist schreibgeschützt") ||
                    calllog::contains(dir.file(inp_path) + "\n(Grund: " + c.reason + ")"))
            << all_lines();
        EXPECT_EQ(testutil::read_file(inp_path), changed);
        EXPECT_EQ(testutil::read_file(ini_path), changed_ini);
    }
}

// A file that opening adjusted, deleted by another program while the question about replacing it is
// open: there is nothing to replace any more, so it is asked about as removed, never again as
// "ersetzt"; saved, it is made anew under its name.
TEST_F(WindowTest, AFileDeletedWhileItsQuestionIsOpenIsAskedAboutAsRemoved)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    ASSERT_TRUE(testutil::write_file(inp_path, out_of_range_file(*d)));
    open_file();
    calllog::set_observer([&](const std::string& line) {
        if (line.rfind("QMessageBox: Speichern: Beim Öffnen der Positionsdatei", 0) == 0) std::filesystem::remove(inp_path);
    });
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);    // replace the adjusted file
    calllog::push_answer(QMessageBox::Save);   // asked again: save it anew
    calllog::push_answer(QMessageBox::Yes);    // were it asked a third time
    EXPECT_TRUE(save_position());
    calllog::set_observer(nullptr);
    calllog::clear_answers();
    EXPECT_EQ(lines_holding("ersetzt werden?"), 1);
    EXPECT_EQ(lines_holding("von einem anderen Programm gelöscht:\n" + dir.file(inp_path)), 1);
    EXPECT_EQ(lines_starting("QMessageBox"), 2);
    EXPECT_TRUE(std::filesystem::exists(inp_path));
    EXPECT_FALSE(std::filesystem::exists(inp_path + ".bak")) << "nothing was there to keep";
}

// The working folder replaced while the position is open (moved away and a copy put at its path, as
// a restore from a backup does), or only moved away: the save goes into the folder the position was
// read from, and the message names that folder; the folder now at the path stays as it was.
TEST_F(WindowTest, ASaveIntoAFolderNoLongerAtTheWorkingFoldersPathNamesTheFolder)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    const std::string moved = dir.path() + ".alt";
    for (const bool copy_put_back : {true, false}) {
        SCOPED_TRACE(copy_put_back ? "replaced by a copy" : "moved away");
        open(*position);
        const std::string before = testutil::read_file(inp_path);
        std::filesystem::rename(dir.path(), moved);
        if (copy_put_back) std::filesystem::copy(moved, dir.path(), std::filesystem::copy_options::recursive);
        data_object.b = 174;
        calllog::clear();
        EXPECT_TRUE(save_position());
        EXPECT_EQ(b_in(moved + "/" + inp_path), 174);
        EXPECT_TRUE(calllog::contains("QMessageBox: Speichern: Gespeichert wurde im Ordner\n" + moved +
                                      "\naus dem die Position geöffnet wurde. Unter ihrem Arbeitsordner\n" + dir.path() +
                                      (copy_put_back ? "\nsteht inzwischen ein anderer Ordner" : "\nsteht inzwischen kein Ordner mehr") +
                                      "; dort wurde nichts geändert."))
            << all_lines();
        if (copy_put_back) { EXPECT_EQ(testutil::read_file(dir.path() + "/" + inp_path), before); }
        w.reset();
        std::filesystem::remove_all(dir.path());
        std::filesystem::rename(moved, dir.path());
        std::filesystem::current_path(dir.path());
    }
    // Where the folder stays at its path, nothing is said.
    open(*position);
    calllog::clear();
    EXPECT_TRUE(save_position());
    EXPECT_FALSE(calllog::contains("Gespeichert wurde im Ordner"));
}
