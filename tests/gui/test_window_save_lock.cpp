// The window's saves and the lock between programs: no lock is held while a question waits for the
// user, a save another program made meanwhile is asked about again, a lock another program holds past
// the wait refuses the save with its reason and writes nothing, and a renamed working folder keeps the
// check for another program's save.
#include "gui/position_saving.h"
#include "gui/na_select_dialog.h"
#include "gui/window_settings.h"
#include "national_annex/nad_list.h"
#include "window_fixture.h"
#include "lock_holder.h"
#include "../core/out_of_range_case.h"
#include "platform/os/atomic_file.h"
#include <QMessageBox>
#include <QRadioButton>
#include <QTimer>
#include <chrono>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

int exit_code_of(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

// The other program: a process of its own that reads the position, sets b and saves it; its exit code
// is the save's (0 saved).
int other_program_saves(double b)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        TAVO52_DATA d;
        d.read_data();
        d.b = b;
        ::_exit(d.write_data());
    }
    return exit_code_of(child);
}

// The other program takes the position's lock within wait_ms: 0 when it did.
int other_program_takes_the_lock(int wait_ms)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        set_save_lock_wait_ms(wait_ms);
        const SaveLock lock(inp_path);
        ::_exit(lock.held() ? 0 : 2);
    }
    return exit_code_of(child);
}

int b_in(const std::string& path)
{
    TAVO52_DATA d;
    if (!std::filesystem::exists(path)) return -1;
    parse_position_data(d, testutil::read_file(path));
    return int(d.b);
}

// The question about files another program saved (the position's data and choice file, or one of them).
bool is_changed_question(const std::string& line)
{
    return line.rfind("QMessageBox: Speichern: Diese Datei", 0) == 0 &&
           line.find("seit dem Öffnen von einem anderen Programm geändert") != std::string::npos;
}

int changed_questions()
{
    int n = 0;
    for (const std::string& e : calllog::entries()) n += is_changed_question(e);
    return n;
}

} // namespace

// While the user reads the question about another program's save, that lock is free: a third save
// lands at once. The answer given is then for a version that is gone, so the save asks again, and the
// third save stays.
TEST_F(WindowTest, AQuestionHoldsNoLockAndASaveMadeMeanwhileIsAskedAbout)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    ASSERT_EQ(other_program_saves(140), 0);
    int questions = 0, took_lock = -1, saved_meanwhile = -1;
    long long took_ms = -1;
    calllog::set_observer([&](const std::string& line) {
        if (!is_changed_question(line) || ++questions != 1) return;
        const auto start = std::chrono::steady_clock::now();
        took_lock = other_program_takes_the_lock(2000);
        took_ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
        saved_meanwhile = other_program_saves(174);
    });
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);    // overwrite the version of b = 140
    calllog::push_answer(QMessageBox::Save);   // asked again: keep b = 174, save beside it
    EXPECT_TRUE(save_position());
    calllog::set_observer(nullptr);
    calllog::clear_answers();
    EXPECT_EQ(took_lock, 0) << "the lock was held over the question";
    EXPECT_LT(took_ms, 1000) << "no longer than a save takes";
    EXPECT_EQ(saved_meanwhile, 0);
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(b_in(inp_path), 174) << "the save made while the user read the question stays";
    EXPECT_EQ(b_in(inp_path + ".neu"), 120);

    // Overwritten where nothing happened meanwhile: one question, and this program's b.
    ASSERT_EQ(other_program_saves(150), 0);
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);
    EXPECT_TRUE(save_position());
    EXPECT_EQ(changed_questions(), 1);
    EXPECT_EQ(b_in(inp_path), 120);
}

// The question before a file that opening adjusted is replaced: in the words of the opening's message,
// with no lock held; another program's save meanwhile is asked about before anything is replaced. A
// file read in part keeps its own question.
TEST_F(WindowTest, TheQuestionAboutAnAdjustedFileSaysSoAndHoldsNoLock)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    ASSERT_TRUE(testutil::write_file(inp_path, out_of_range_file(*d)));
    open_file();
    const std::string adjusted = "QMessageBox: Speichern: Beim Öffnen der Positionsdatei\n" + dir.file(inp_path) +
                                 "\nwurden Werte angepasst. Soll sie durch die angezeigten Eingaben ersetzt werden?\n\n"
                                 "Ihr bisheriger Inhalt bleibt als\n" + dir.file(inp_path + ".bak") + "\nerhalten.";
    int took_lock = -1;
    calllog::set_observer([&](const std::string& line) {
        if (line.rfind("QMessageBox: Speichern: Beim Öffnen", 0) != 0 || took_lock != -1) return;
        took_lock = other_program_takes_the_lock(2000);
        ASSERT_EQ(other_program_saves(174), 0);
    });
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);   // replace the adjusted file
    EXPECT_FALSE(save_position());           // the question about the other save: no answer, nothing saved
    calllog::set_observer(nullptr);
    EXPECT_TRUE(calllog::contains(adjusted));
    EXPECT_FALSE(calllog::contains("nicht vollständig gelesen"));
    EXPECT_EQ(took_lock, 0);
    EXPECT_EQ(changed_questions(), 1);
    EXPECT_EQ(b_in(inp_path), 174);

    // Read in part (cut after its first lines): not read whole, and asked so.
    w.reset();
    const std::string whole = position_data_text(*d);
    ASSERT_TRUE(testutil::write_file(inp_path, whole.substr(0, whole.find('\n', whole.find('\n') + 1) + 1)));
    open_file();
    calllog::clear();
    EXPECT_FALSE(save_position());
    EXPECT_TRUE(calllog::contains("QMessageBox: Speichern: Die Positionsdatei\n" + dir.file(inp_path) +
                                  "\nwurde beim Öffnen nicht vollständig gelesen. Soll sie durch die angezeigten Eingaben "
                                  "ersetzt werden?"));
    EXPECT_FALSE(calllog::contains("wurden Werte angepasst. Soll"));
}

// Another program holds the lock longer than the wait: the window's save writes nothing, asks
// nothing and says why; so do the settings' and the core's saves in that folder. The window is drawn
// all the while. Once the other program lets go, the save goes on as before.
TEST_F(WindowTest, ALockAnotherProgramHoldsPastTheWaitRefusesTheSaveWithItsReason)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    ASSERT_EQ(other_program_saves(140), 0);
    const std::string theirs = testutil::read_file(inp_path), ini_before = testutil::read_file(ini_path);
    OtherProgramHoldsTheLock other(inp_path);
    ASSERT_TRUE(other.held());
    set_save_lock_wait_ms(600);
    // The window is served while the save waits: an event posted before the save is delivered
    // before it returns, however slowly the machine runs.
    bool served = false;
    QObject receiver;
    QMetaObject::invokeMethod(&receiver, [&served] { served = true; }, Qt::QueuedConnection);
    calllog::clear();
    calllog::push_answer(QMessageBox::Save);
    EXPECT_FALSE(save_position());
    calllog::clear_answers();
    const std::string reason = "\n(Grund: die Speichersperre\n" + dir.file(".tavo52.lock") +
                               "\nhält ein anderes Programm seit mehr als 1 Sekunden; es speichert noch oder reagiert nicht)";
    EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Positionsdaten konnten nicht gespeichert werden!\nNicht "
                                  "gespeichert wurden:\n" + dir.file(inp_path) + "\n" + dir.file(nad_path) + reason));
    EXPECT_FALSE(calllog::contains("von einem anderen Programm ge")) << "nothing asked without the lock";
    EXPECT_EQ(testutil::read_file(inp_path), theirs);
    EXPECT_FALSE(std::filesystem::exists(inp_path + ".neu"));
    EXPECT_TRUE(served) << "the window was served while the save waited";

    w->resize(w->width() + 10, w->height());
    EXPECT_FALSE(save_window_settings(w.get(), ini_path));
    EXPECT_EQ(settings_save_failed_path(), ini_path);
    EXPECT_NE(last_save_failure_reason().find("hält ein anderes Programm"), std::string::npos);
    EXPECT_EQ(testutil::read_file(ini_path), ini_before);
    data_object.b = 130;
    EXPECT_EQ(data_object.write_data(), 1);
    EXPECT_EQ(data_object.save_failed_path, inp_path);
    EXPECT_EQ(testutil::read_file(inp_path), theirs);

    EXPECT_TRUE(other.let_go());
    set_save_lock_wait_ms(5000);
    data_object.b = 120;
    calllog::clear();
    calllog::push_answer(QMessageBox::Save);
    EXPECT_TRUE(save_position());
    EXPECT_EQ(changed_questions(), 1);
    EXPECT_EQ(b_in(inp_path), 140);
    EXPECT_EQ(b_in(inp_path + ".neu"), 120);
}

// The working folder renamed between opening and saving, and the position saved there by another
// program: the save asks, as it does without the rename.
TEST_F(WindowTest, ARenamedWorkingFolderKeepsTheCheckForAnotherSave)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    const std::string renamed = dir.path() + "-umbenannt";
    std::filesystem::rename(dir.path(), renamed);
    ASSERT_EQ(other_program_saves(172), 0);
    calllog::clear();
    EXPECT_FALSE(save_position());
    EXPECT_EQ(changed_questions(), 1);
    EXPECT_EQ(b_in(renamed + "/" + inp_path), 172);
    std::filesystem::rename(renamed, dir.path());
}

// The shared fonts file: its question holds no lock either (another position's save of it lands at
// once), and a save made while the user read it is asked about again.
TEST_F(WindowTest, TheFontsQuestionHoldsNoLockAndASaveMadeMeanwhileIsAskedAbout)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    ASSERT_TRUE(write_fonts_colors(fonts_path, reset_fonts_colors()));
    // Another position saves the fonts file: beside it, then renamed into place.
    const auto other_position_saves_fonts = [](const std::string& font) {
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            const SaveLock lock(fonts_path);
            const bool saved = lock.held() && testutil::write_file(fonts_path + ".other", font) &&
                               ::rename((fonts_path + ".other").c_str(), fonts_path.c_str()) == 0;
            ::_exit(saved ? 0 : 2);
        }
        return exit_code_of(child);
    };
    const std::string second = "[General]\nFont=\"DejaVu Sans,11,-1,5,50,0,0,0,0,0\"\n";
    const std::string third = "[General]\nFont=\"DejaVu Sans,13,-1,5,50,0,0,0,0,0\"\n";
    ASSERT_EQ(other_position_saves_fonts(second), 0);
    int questions = 0, saved_meanwhile = -1;
    calllog::set_observer([&](const std::string& line) {
        if (line.rfind("QMessageBox: Speichern: Diese Datei wurde", 0) != 0 || ++questions != 1) return;
        set_save_lock_wait_ms(500);
        saved_meanwhile = other_position_saves_fonts(third);
        set_save_lock_wait_ms(5000);
    });
    FontsColors mine = reset_fonts_colors();
    mine.background = QColor(1, 2, 3);
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);
    calllog::push_answer(QMessageBox::Save);
    EXPECT_TRUE(write_fonts_colors(fonts_path, mine));
    calllog::set_observer(nullptr);
    calllog::clear_answers();
    EXPECT_EQ(saved_meanwhile, 0) << "the fonts file's lock was held over the question";
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(testutil::read_file(fonts_path), third);
    EXPECT_EQ(read_fonts_colors(fonts_path + ".neu").background, QColor(1, 2, 3));
}

namespace {

// Another program replaces the choice file under the position's lock: 0 when it did.
int other_program_writes_the_choice(const std::string& bytes)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const SaveLock lock(inp_path);
        ::_exit(lock.held() && save_file_atomically(nad_path, [&](FILE* f) { return std::fputs(bytes.c_str(), f) >= 0; }) ? 0 : 2);
    }
    return exit_code_of(child);
}

void tick(NA_SelectDialog& d, const char* name)
{
    for (QRadioButton* rb : d.radioButtons())
        if (rb->text() == QLatin1String(name)) rb->setChecked(true);
}

} // namespace

// The national-annex choice: its question holds no lock and a save made meanwhile is asked about
// again; a lock another program holds past the wait refuses the choice with its reason, and the
// position keeps its set.
TEST_F(WindowTest, TheChoiceFilesSaveHoldsNoLockOverItsQuestionAndIsRefusedWhileTheLockIsBusy)
{
    use_standard_set();
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    NA_SelectDialog d;
    d.show();
    const std::string second = "\n\nACTIV_NADNAME\n\xae" "EC-Standardparameter\xaf\n0\n\n";
    const std::string third = "\n\nACTIV_NADNAME\n\xae" "EC-Standardparameter\xaf\n0\n\n\n";
    ASSERT_EQ(other_program_writes_the_choice(second), 0);
    int questions = 0, saved_meanwhile = -1;
    calllog::set_observer([&](const std::string& line) {
        if (line.rfind("QMessageBox: Speichern: Diese Datei wurde", 0) != 0 || ++questions != 1) return;
        set_save_lock_wait_ms(500);
        saved_meanwhile = other_program_writes_the_choice(third);
        set_save_lock_wait_ms(5000);
    });
    tick(d, "Deutschland");
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);
    calllog::push_answer(QMessageBox::Save);
    d.storedata();
    calllog::set_observer(nullptr);
    calllog::clear_answers();
    EXPECT_EQ(saved_meanwhile, 0) << "the position's lock was held over the question";
    EXPECT_EQ(questions, 2);
    EXPECT_EQ(testutil::read_file(nad_path), third);
    EXPECT_EQ(testutil::read_file(nad_path + ".neu"), "\n\nACTIV_NADNAME\n\xae" "Deutschland\xaf\n0\n");

    // Busy past the wait: nothing written, the reason named, the set the position had kept.
    note_file_seen(nad_path);
    const std::string active = nad_active_name();
    OtherProgramHoldsTheLock other(inp_path);
    ASSERT_TRUE(other.held());
    set_save_lock_wait_ms(300);
    tick(d, active == "Deutschland" ? "EC-Standardparameter" : "Deutschland");
    calllog::clear();
    d.storedata();
    set_save_lock_wait_ms(5000);
    EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Auswahl des Nationalen Anhangs konnte nicht gespeichert werden!\n" +
                                  dir.file(nad_path) + "\n(Grund: die Speichersperre\n" + dir.file(".tavo52.lock") +
                                  "\nhält ein anderes Programm seit mehr als 1 Sekunden"));
    EXPECT_EQ(testutil::read_file(nad_path), third);
    EXPECT_EQ(std::string(nad_active_name()), active);
    EXPECT_TRUE(other.let_go());
}
