// Two programs on one position: a save over a position, choice or settings file that the other
// program saved since this one read it is never made silently; the user overwrites, keeps the
// other version and saves beside it, or saves nothing.
#include "gui/position_saving.h"
#include "gui/window_settings.h"
#include "window_fixture.h"
#include <QMessageBox>
#include "core/position_files.h"
#include "platform/os/regular_file.h"
#include "national_annex/nad_list.h"
#include "common/rename_on_open.h"
#include <csignal>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The other program: a process of its own that reads the position, changes b and saves it.
void other_program_saves_the_position(double b)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TAVO52_DATA d;
        d.read_data();
        d.b = b;
        ::_exit(d.write_data());
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

std::string question_about(const std::string& path)
{
    for (const std::string& e : calllog::entries())
        if (e.rfind("QMessageBox: Speichern: Diese Datei", 0) == 0 && e.find("von einem anderen Programm ge") != std::string::npos &&
            e.find(path) != std::string::npos)
            return e;
    return std::string();
}

// The other position of the environment saves the shared fonts file after this one read it, as a
// save does: beside it, then renamed into place. Returns what it wrote.
std::string other_program_saves_the_fonts()
{
    const std::string theirs = "[General]\nFont=\"DejaVu Sans,12,-1,5,75,0,0,0,0,0\"\n";
    EXPECT_TRUE(testutil::write_file(fonts_path + ".other", theirs));
    std::filesystem::rename(fonts_path + ".other", fonts_path);
    return theirs;
}

// Two saves of this program that changed no font or colour: no question about the other one's
// fonts file, which stays as it wrote it, and no ".neu" copy beside it.
void two_saves_leave_the_fonts_alone(const std::function<void()>& save, const std::string& theirs)
{
    calllog::clear();
    for (int i = 0; i < 2; ++i) save();
    EXPECT_EQ(question_about(fonts_path), "");
    EXPECT_EQ(testutil::read_file(fonts_path), theirs);
    EXPECT_FALSE(std::filesystem::exists(fonts_path + ".neu"));
}

} // namespace

TEST_F(WindowTest, TwoWindowsSavingTheSamePositionAskBeforeTheSecondSaveOverwrites)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    other_program_saves_the_position(140);
    const std::string theirs = testutil::read_file(inp_path);
    ASSERT_NE(theirs.find("\n140 240 "), std::string::npos);

    // Nobody answers: nothing is saved, the other version stays.
    calllog::clear();
    EXPECT_FALSE(save_position());
    EXPECT_NE(question_about(inp_path), "");
    EXPECT_EQ(testutil::read_file(inp_path), theirs);

    // Keep theirs and save mine beside it.
    calllog::clear();
    calllog::push_answer(QMessageBox::Save);
    EXPECT_TRUE(save_position());
    EXPECT_EQ(testutil::read_file(inp_path), theirs);
    EXPECT_NE(testutil::read_file(inp_path + ".neu").find("\n120 240 "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(nad_path + ".neu"));
    EXPECT_NE(question_about(inp_path).find(inp_path + ".neu"), std::string::npos) << "the question names the copy";

    // A third program changes the position again; keeping it too puts mine in a second copy.
    const std::string first_copy = testutil::read_file(inp_path + ".neu");
    other_program_saves_the_position(160);
    const std::string third = testutil::read_file(inp_path);
    calllog::clear();
    calllog::push_answer(QMessageBox::Save);
    EXPECT_TRUE(save_position());
    EXPECT_NE(question_about(inp_path).find(inp_path + ".neu2"), std::string::npos) << "the question names the new copy";
    EXPECT_EQ(testutil::read_file(inp_path), third);
    EXPECT_EQ(testutil::read_file(inp_path + ".neu"), first_copy) << "the first copy is not replaced";
    EXPECT_NE(testutil::read_file(inp_path + ".neu2").find("\n120 240 "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(nad_path + ".neu2"));

    // Overwrite: mine replaces theirs, and the next save asks nothing.
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);
    EXPECT_TRUE(save_position());
    EXPECT_NE(testutil::read_file(inp_path).find("\n120 240 "), std::string::npos);
    calllog::clear();
    EXPECT_TRUE(save_position());
    EXPECT_EQ(question_about(inp_path), "");

    // Only the choice file changed: the window's save asks all the same.
    ASSERT_TRUE(testutil::write_file(nad_path, "Standard\n0\n"));
    calllog::clear();
    EXPECT_FALSE(save_position());
    EXPECT_NE(question_about(nad_path), "");
    EXPECT_EQ(testutil::read_file(nad_path), "Standard\n0\n");
}

// Another program renames its version over the position's data or choice file the moment this
// one opens it, while a position of 2,000 loads is read: the window shows the other version, or
// its save asks before it writes over that version; it never replaces it unasked.
TEST_F(WindowTest, AVersionRenamedOverAFileWhileItIsReadIsNeverOverwrittenUnasked)
{
    std::unique_ptr<TAVO52_DATA> mine(base_position()), theirs(base_position());
    const LoadRow load = mine->lasten.value(0);
    mine->lasten.clear();
    for (int i = 0; i < 2000; ++i) mine->lasten.append(load);
    theirs->lasten = mine->lasten;
    theirs->b = 140;
    const std::string choice_mine = "\n\nACTIV_NADNAME\n\xae" "Deutschland\xaf\n0\n";
    const std::string choice_theirs = "\n\nACTIV_NADNAME\n\xae" "EC-Standardparameter\xaf\n0\n";
    for (const std::string* file : {&inp_path, &nad_path}) {
        const bool data_file = file == &inp_path;
        for (int trial = 0; trial < 3; ++trial) {
            SCOPED_TRACE(*file + ", trial " + std::to_string(trial + 1));
            w.reset();
            nad_forget_state();
            ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(*mine)));
            ASSERT_TRUE(testutil::write_file(nad_path, choice_mine));
            const std::string other = data_file ? position_data_text(*theirs) : choice_theirs;
            ASSERT_TRUE(testutil::write_file(*file + ".theirs", other));
            testutil::RenameOnOpen renamer(*file, *file + ".theirs");
            ASSERT_TRUE(renamer.watching());
            open_file();
            ASSERT_TRUE(renamer.wait()) << "the other version was renamed over the file as it was opened";
            ASSERT_EQ(testutil::read_file(*file), other);
            const bool shows_theirs = data_file ? data_object.b == 140
                                                : std::string(nad_active_name()) == "EC-Standardparameter";
            calllog::clear();
            const bool saved = save_position();
            if (!shows_theirs) {
                EXPECT_NE(question_about(*file), "") << "the save asks before it replaces the other version";
                EXPECT_FALSE(saved);
                EXPECT_EQ(testutil::read_file(*file), other) << "nobody answered: the other version stays";
            }
        }
    }
}

// Copies kept beside the position carry one number for both files, also where only the choice
// file had a copy already: ".neu" of the .nad is taken, so both become ".neu2".
TEST_F(WindowTest, BesideCopiesOfBothFilesTakeOneNumber)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    ASSERT_TRUE(testutil::write_file(nad_path + ".neu", "Standard\n0\n"));
    other_program_saves_the_position(140);
    calllog::clear();
    calllog::push_answer(QMessageBox::Save);
    EXPECT_TRUE(save_position());
    EXPECT_FALSE(std::filesystem::exists(inp_path + ".neu"));
    EXPECT_NE(testutil::read_file(inp_path + ".neu2").find("\n120 240 "), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(nad_path + ".neu2"));
    EXPECT_EQ(testutil::read_file(nad_path + ".neu"), "Standard\n0\n");
}

// The other program deleted the position: it is called deleted, and keeping every version saves
// the position anew under its own name, so that the next start opens it.
TEST_F(WindowTest, APositionDeletedByAnotherProgramIsSavedAnewUnderItsName)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    type_into(w->ed_Balken_b, QStringLiteral("140"));
    std::filesystem::remove(inp_path);
    calllog::clear();
    w->actionDaten_sichern->trigger();
    EXPECT_TRUE(calllog::contains("QMessageBox: Speichern: Diese Datei wurde seit dem Öffnen von einem anderen Programm "
                                  "gelöscht:\n" + dir.file(inp_path) + "\n"));
    EXPECT_FALSE(calllog::contains("geändert")) << "a deleted file is not called changed";
    EXPECT_FALSE(std::filesystem::exists(inp_path)) << "nobody answered: nothing saved";

    calllog::clear();
    calllog::push_answer(QMessageBox::Save);   // the box's default button
    w->actionDaten_sichern->trigger();
    EXPECT_NE(testutil::read_file(inp_path).find("\n140 240 "), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(inp_path + ".neu"));
    TAVO52_DATA next;
    EXPECT_EQ(next.read_data(), 0);
    EXPECT_EQ(next.b, 140) << "the next start opens the saved values";
}

// The other program replaced the settings file and the shared fonts file: the window's save asks
// for each before writing over them.
TEST_F(WindowTest, SettingsChangedByAnotherProgramAreNotOverwrittenSilently)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    ASSERT_TRUE(save_window_settings(w.get(), QString::fromStdString(ini_path)));
    const std::string other_fonts = "[General]\nFont=\"DejaVu Sans,11,-1,5,50,0,0,0,0,0\"\n";
    ASSERT_TRUE(testutil::write_file(fonts_path + ".other", other_fonts));
    std::filesystem::rename(fonts_path + ".other", fonts_path);
    const std::string other_ini = "[General]\nFont=x\n";
    ASSERT_TRUE(testutil::write_file(ini_path + ".other", other_ini));
    std::filesystem::rename(ini_path + ".other", ini_path);

    calllog::clear();
    EXPECT_TRUE(save_window_settings(w.get(), QString::fromStdString(ini_path))) << "a cancelled save is no failure";
    EXPECT_TRUE(write_fonts_colors(QString::fromStdString(fonts_path), reset_fonts_colors()));
    EXPECT_NE(question_about(ini_path), "");
    EXPECT_NE(question_about(fonts_path), "");
    EXPECT_EQ(testutil::read_file(ini_path), other_ini);
    EXPECT_EQ(testutil::read_file(fonts_path), other_fonts);

    calllog::push_answer(QMessageBox::Save);
    EXPECT_TRUE(write_fonts_colors(QString::fromStdString(fonts_path), reset_fonts_colors()));
    EXPECT_EQ(testutil::read_file(fonts_path), other_fonts);
    EXPECT_NE(testutil::read_file(fonts_path + ".neu").find("MainWindowBackground"), std::string::npos);
    // Kept again: a second copy, the first one as it was.
    const std::string first_copy = testutil::read_file(fonts_path + ".neu");
    FontsColors other = reset_fonts_colors();
    other.background = QColor(1, 2, 3);
    calllog::push_answer(QMessageBox::Save);
    EXPECT_TRUE(write_fonts_colors(QString::fromStdString(fonts_path), other));
    EXPECT_EQ(testutil::read_file(fonts_path + ".neu"), first_copy);
    EXPECT_NE(testutil::read_file(fonts_path + ".neu2").find("MainWindowBackground"), std::string::npos);
    EXPECT_EQ(testutil::read_file(fonts_path), other_fonts);

    calllog::push_answer(QMessageBox::Yes);
    EXPECT_TRUE(save_window_settings(w.get(), QString::fromStdString(ini_path)));
    EXPECT_NE(testutil::read_file(ini_path).find("mainwindowGeometry"), std::string::npos);
}

// Two positions of one environment share the fonts file: a save that changed no font or colour
// writes nothing, so the other program's save in between is neither asked about nor copied to ".neu".
TEST_F(WindowTest, TwoProgramsSavingInTurnLeaveTheSharedFontsFileAlone)
{
    const std::string fonts = "[General]\nFont=\"DejaVu Sans,11,-1,5,50,0,0,0,0,0\"\n";
    ASSERT_TRUE(testutil::write_file(fonts_path, fonts));
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    const std::string theirs = other_program_saves_the_fonts();
    two_saves_leave_the_fonts_alone([&] { w->saveSettings_fonts_colors(); }, theirs);

    // A colour changed in this program is saved, and the other program's file is asked about first.
    calllog::push_answer(0x102030);
    w->set_application_color_background();
    calllog::push_answer(QMessageBox::Yes);
    w->saveSettings_fonts_colors();
    EXPECT_NE(question_about(fonts_path), "");
    EXPECT_NE(testutil::read_file(fonts_path).find("MainWindowBackground"), std::string::npos);
    EXPECT_NE(testutil::read_file(fonts_path), theirs);
}

// No fonts file at start in either position: the other one's first save writes it, and this one,
// which changed no font or colour, neither asks about it nor copies its own to ".neu" nor writes it.
// Alone on the environment, the first save still puts the values shown in a new file.
TEST_F(WindowTest, AFontsFileAnotherPositionMadeSinceTheStartIsNoConflict)
{
    std::filesystem::remove(fonts_path);
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    const std::string theirs = other_program_saves_the_fonts();
    two_saves_leave_the_fonts_alone([&] { w->actionDaten_sichern->trigger(); }, theirs);
    EXPECT_FALSE(std::filesystem::exists(fonts_path + ".neu2"));

    w.reset();
    std::filesystem::remove(fonts_path);
    open(*position);
    w->actionDaten_sichern->trigger();
    EXPECT_NE(testutil::read_file(fonts_path).find("MainWindowBackground"), std::string::npos);
}

// A font or colour is written to the shared file only when this program changed one: each colour
// changed alone counts as a change, so that the next start shows it.
TEST_F(WindowTest, EachColourChangedAloneIsSaved)
{
    struct Case {
        const char* what;
        void (MainWindow::*choose)();
        QColor FontsColors::*colour;
    };
    const Case cases[] = {
        {"window background", &MainWindow::set_application_color_background, &FontsColors::background},
        {"tool bar", &MainWindow::set_application_color_buttonleiste, &FontsColors::toolbar},
        {"loads table header", &MainWindow::set_application_color_tabheader, &FontsColors::tabheader},
        {"results passed", &MainWindow::set_application_color_ergwin_ok, &FontsColors::ergwin_ok},
        {"results failed", &MainWindow::set_application_color_ergwin_fehler, &FontsColors::ergwin_fehler},
    };
    const QString fonts = QString::fromStdString(fonts_path);
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        w.reset();
        ASSERT_TRUE(write_fonts_colors(fonts, reset_fonts_colors()));
        open(*position);
        calllog::push_answer(0x123456);
        (w.get()->*c.choose)();
        w->saveSettings_fonts_colors();
        const FontsColors saved = read_fonts_colors(fonts);
        EXPECT_EQ((saved.*c.colour).name(), QStringLiteral("#123456"));
        // The other colours stay as they were.
        const FontsColors reset = reset_fonts_colors();
        for (QColor FontsColors::*other : {&FontsColors::background, &FontsColors::toolbar, &FontsColors::tabheader,
                                           &FontsColors::ergwin_ok, &FontsColors::ergwin_fehler})
            if (other != c.colour) { EXPECT_EQ((saved.*other).name(), (reset.*other).name()); }
    }
}

// A copy beside the settings that the user chose and that could not be written is named, not the
// settings file the other program saved (here: past the file-size limit, in a process of its own).
TEST_F(WindowTest, AFailedSettingsCopyBesideNamesTheCopy)
{
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    w->saveSettings();
    const std::string other_ini = "[General]\nFont=x\n";
    ASSERT_TRUE(testutil::write_file(ini_path + ".other", other_ini));
    std::filesystem::rename(ini_path + ".other", ini_path);
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limit;
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 8;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        calllog::clear();
        calllog::push_answer(QMessageBox::Save);
        w->saveSettings();
        ::_exit(calllog::contains("QMessageBox: Fehler: Die Datei\n" + dir.file(ini_path) + ".neu\nkonnte nicht gespeichert werden!")
                    ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy that failed was not named";
    EXPECT_EQ(testutil::read_file(ini_path), other_ini);
}

// A pair of beside-copies half written: the data file's copy exists when the choice file's fails
// (here its folder became a file), and the message names both.
TEST_F(WindowTest, AHalfWrittenPairOfCopiesNamesTheCopyThatExists)
{
    std::filesystem::create_directories(dir.file("Wahl"));
    nad_path = dir.file("Wahl/T1_01.nad");
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    other_program_saves_the_position(140);
    std::filesystem::remove_all(dir.file("Wahl"));
    ASSERT_TRUE(testutil::write_file(dir.file("Wahl"), "kein Ordner\n"));

    calllog::clear();
    calllog::push_answer(QMessageBox::Save);
    EXPECT_FALSE(save_position());
    std::string failure;
    // The position's copy first, then the choice file's copy that failed.
    const std::string kept = "QMessageBox: Fehler: Die Positionsdaten wurden als\n";
    for (const std::string& e : calllog::entries())
        if (e.rfind(kept, 0) == 0 && e.find("\n\nDie Datei\n" + nad_path + ".neu") != std::string::npos) failure = e;
    ASSERT_NE(failure, "") << "the choice file's copy is named";
    const size_t start = failure.find(kept + dir.file(inp_path) + ".neu");
    ASSERT_EQ(start, 0u) << failure;
    const size_t name_at = start + kept.size();
    const std::string copy = failure.substr(name_at, failure.find('\n', name_at) - name_at);
    EXPECT_NE(failure.find("\ngespeichert; diese Kopie bleibt erhalten."), std::string::npos);
    EXPECT_NE(testutil::read_file(copy).find("\n120 240 "), std::string::npos) << copy;
}

// The program shows a refused file in a "Datei" box, with its absolute name.
TEST(FileRefusals, AreShownInAMessageBoxOnceTheProgramAsksForIt)
{
    testutil::ScratchDir dir;
    const std::string fifo = dir.file("T1_07.txt");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    calllog::clear();
    // Read at start, before the program can show a message: shown once it can.
    set_file_refusal_reporter(nullptr);
    EXPECT_TRUE(read_position_title(fifo).isEmpty());
    EXPECT_FALSE(calllog::contains("QMessageBox: Datei:"));
    show_file_refusals_in_message_boxes();
    EXPECT_TRUE(calllog::contains("QMessageBox: Datei: Die Datei\n" + fifo + "\nist keine Datei (eine Pipe)."));

    calllog::clear();
    EXPECT_TRUE(read_position_title(fifo).isEmpty());
    set_file_refusal_reporter(nullptr);
    int shown = 0;
    for (const std::string& e : calllog::entries()) shown += e.rfind("QMessageBox: Datei:", 0) == 0;
    EXPECT_EQ(shown, 1) << "shown once, not kept for later";
    EXPECT_FALSE(calllog::contains("file refused:"));
}

// A working folder whose name is no UTF-8: its name goes to the system as the bytes it has. The
// window settings and the fonts file are saved in it, and nothing is made in a folder whose name
// is its text form (with U+FFFD in place of the byte).
TEST_F(WindowTest, AWorkingFolderWhoseNameIsNoTextKeepsItsSettings)
{
    const std::string folder = dir.file("w\xff"), lookalike = dir.file("w\xef\xbf\xbd");
    std::filesystem::create_directories(folder);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    inp_path = "T1_01.inp";
    nad_path = "T1_01.nad";
    ini_path = "T1_01.ini";
    fonts_path = folder + "/tavo52_fonts";
    const std::unique_ptr<TAVO52_DATA> position(base_position());
    open(*position);
    calllog::push_answer(0x102030);
    w->set_application_color_background();
    // Saved with no folder of the text name, and with a file of that name, where nothing can be made.
    for (const bool lookalike_there : {false, true}) {
        SCOPED_TRACE(lookalike_there ? "a file of the text name" : "nothing of the text name");
        if (lookalike_there) { ASSERT_TRUE(testutil::write_file(lookalike, "x")); }
        const std::string ini_before = testutil::read_file(folder + "/T1_01.ini");
        w->resize(w->width() + 10, w->height());
        calllog::clear();
        w->actionDaten_sichern->trigger();
        EXPECT_FALSE(calllog::contains("konnte nicht gespeichert werden"));
        const std::string ini = testutil::read_file(folder + "/T1_01.ini");
        EXPECT_NE(ini.find("mainwindowGeometry"), std::string::npos);
        EXPECT_NE(ini, ini_before) << "the new size is saved";
        EXPECT_NE(testutil::read_file(fonts_path).find("MainWindowBackground"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(folder + "/T1_01.inp"));
        EXPECT_EQ(std::filesystem::exists(lookalike), lookalike_there) << "nothing made beside the folder";
    }

    // Read back at the next start: the colour chosen, the file read as it is.
    w.reset();
    calllog::clear();
    open_file();
    EXPECT_FALSE(calllog::contains("file refused"));
    EXPECT_EQ(read_fonts_colors(fonts_path).background, QColor(0x10, 0x20, 0x30));
    w.reset();
    std::filesystem::current_path(before);
}

namespace {

// One save of a program racing another: the b it saved and whether it was asked about the other's version.
struct RacingSave {
    int b = 0;
    bool asked = false;
    bool saved = false;
};

// A program of its own (a child process) that reads the position, waits for the start, then saves
// b = first, first + 1, ... as fast as it can; every question about the other program's version is
// answered "save beside". Its saves go to `log`, one line "b asked saved" each.
pid_t racing_program(int first, int saves, const std::string& go, const std::string& log)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child != 0) return child;
    data_object.read_data();
    testutil::write_file(log + ".ready", "");
    while (!std::filesystem::exists(go)) ::usleep(100);
    std::string lines;
    for (int i = 0; i < saves; ++i) {
        calllog::clear();
        // Asked again where the other program saved while this one asked.
        for (int answer = 0; answer < 8; ++answer) calllog::push_answer(QMessageBox::Save);
        data_object.b = first + i;
        const bool saved = save_position();
        calllog::clear_answers();
        lines += std::to_string(first + i) + " " + (calllog::contains("von einem anderen Programm") ? "1" : "0") + " " +
                 (saved ? "1" : "0") + "\n";
    }
    testutil::write_file(log, lines);
    ::_exit(0);
}

std::vector<RacingSave> saves_in(const std::string& log)
{
    std::vector<RacingSave> saves;
    std::istringstream in(testutil::read_file(log));
    RacingSave s;
    while (in >> s.b >> s.asked >> s.saved) saves.push_back(s);
    return saves;
}

int b_in(const std::string& path)
{
    TAVO52_DATA d;
    if (!std::filesystem::exists(path)) return -1;
    parse_position_data(d, testutil::read_file(path));
    return int(d.b);
}

} // namespace

// Two programs saving one position at the same moment, many times: the check for the other's save and
// the replacement are one step, so every save lands in the position file or is named (asked about and
// saved beside). The last save of each program that asked nothing is the position file's content.
TEST_F(WindowTest, TwoProgramsSavingAtTheSameMomentLoseNoSave)
{
    const int kRounds = 25, kSaves = 4;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const std::string& folder : {dir.path(), dir.file("TEMP")})
            for (const auto& e : std::filesystem::directory_iterator(folder))
                if (e.is_regular_file()) std::filesystem::remove(e.path());
        std::unique_ptr<TAVO52_DATA> start(base_position());
        ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(*start)));
        const std::string go = dir.file("go");
        const pid_t a = racing_program(1000, kSaves, go, dir.file("TEMP/a.log"));
        const pid_t b = racing_program(2000, kSaves, go, dir.file("TEMP/b.log"));
        ASSERT_GT(a, 0);
        ASSERT_GT(b, 0);
        // Both have read the position before either saves.
        for (int waited = 0; waited < 20000 && !(std::filesystem::exists(dir.file("TEMP/a.log.ready")) &&
                                                std::filesystem::exists(dir.file("TEMP/b.log.ready")));
             ++waited)
            ::usleep(1000);
        ASSERT_TRUE(testutil::write_file(go, ""));
        for (const pid_t p : {a, b}) {
            int status = 0;
            ASSERT_EQ(::waitpid(p, &status, 0), p);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }
        std::set<int> beside;
        for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
            const std::string name = e.path().filename();
            if (name.rfind("T1_01.inp.neu", 0) == 0) beside.insert(b_in(e.path()));
        }
        const int landed = b_in(inp_path);
        int unasked_programs = 0;
        for (const char* log : {"TEMP/a.log", "TEMP/b.log"}) {
            const std::vector<RacingSave> saves = saves_in(dir.file(log));
            ASSERT_EQ(saves.size(), size_t(kSaves)) << log;
            int last_unasked = 0;
            for (const RacingSave& s : saves) {
                EXPECT_TRUE(s.saved) << log << " b = " << s.b;
                if (s.asked) EXPECT_TRUE(beside.count(s.b)) << log << ": the save of b = " << s.b << " is nowhere";
                else last_unasked = s.b;
            }
            if (last_unasked == 0) continue;
            ++unasked_programs;
            EXPECT_EQ(landed, last_unasked) << log << ": its last save b = " << last_unasked << " is nowhere";
        }
        // The first program to save holds the position; the other one is asked at every save.
        EXPECT_EQ(unasked_programs, 1);
        if (HasFailure()) break;
    }
}
