// The built program of a second user in a folder the team shares, files of the first user in it: the one
// message of a press of "save" says first what became of the position (saved, saved beside, not saved
// with its own reason), then every other file it kept back and every file it saved, each once.
#include "demo_program.h"
#include "running_program.h"
#include "common/test_util.h"
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

namespace {

const std::string kChoice = "\n\nACTIV_NADNAME\n\xAE" "EC-Standardparameter\xAF\n0\n";

// A copy of the demo environment that every user may enter and write in (no sticky bit), its files the
// first user's, 0644 as a umask of 022 leaves them.
void lay_out_shared_demo(const testutil::ScratchDir& env)
{
    demo::lay_out_demo(env);
    for (const auto& f : std::filesystem::recursive_directory_iterator(env.path()))
        ::chmod(f.path().c_str(), f.is_directory() ? 0777 : 0644);
    ::chmod(env.path().c_str(), 0777);
}

// The position's files in a shared demo: the first user's settings ("[General]") and choice file (0666).
struct SharedPosition {
    explicit SharedPosition(const testutil::ScratchDir& env)
        : work(env.file("work")), position(work + "/DEMO_01.inp"), choice(work + "/DEMO_01.nad"), settings(work + "/DEMO_01.ini")
    {
        lay_out_shared_demo(env);
        EXPECT_TRUE(testutil::write_file(settings, "[General]\n"));
        EXPECT_TRUE(testutil::write_file(choice, kChoice));
        ::chmod(choice.c_str(), 0666);
    }
    const std::string work, position, choice, settings;
};

// The one "Fehler" message in err, from its text on; "" where there is none or more than one.
std::string the_error_message(const std::string& err)
{
    const std::vector<std::string> found = demo::messages(err, "Fehler");
    return found.size() == 1 ? found.front().substr(std::string("QMessageBox: Fehler: ").size()) : std::string();
}

// The files listed under a heading of the message ("Gespeichert wurden:"), one a line to the paragraph's
// end; the fonts file all positions share (saved where it was missing) left out.
std::vector<std::string> listed_under(const std::string& message, const std::string& heading)
{
    std::vector<std::string> files;
    const std::string start = "\n\n" + heading + "\n";
    const size_t at = message.find(start);
    if (at == std::string::npos) return files;
    const size_t end = std::min(message.find("\n\n", at + start.size()), message.size());
    for (size_t line = at + start.size(); line < end;) {
        const size_t stop = std::min(message.find('\n', line), end);
        const std::string file = message.substr(line, stop - line);
        if (file.size() < 13 || file.compare(file.size() - 13, 13, "/tavo52_fonts") != 0) files.push_back(file);
        line = stop + 1;
    }
    return files;
}

// How often path stands on a line of its own in the message.
int lines_naming(const std::string& message, const std::string& path)
{
    int n = 0;
    const std::string lines = "\n" + message + "\n";
    for (size_t at = lines.find("\n" + path + "\n"); at != std::string::npos; at = lines.find("\n" + path + "\n", at + 1)) ++n;
    return n;
}

// A box's text as shown: the line break that ends its log line, where the log goes on, is none of it.
std::string box_text(std::string text)
{
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

bool second_user_can_run()
{
    return demo::vnc_platform_there() && ::geteuid() == 0;
}

} // namespace

// The first user saved the position after the second opened it; the second keeps that version and saves
// beside it ("Daneben speichern", Enter) or saves nothing of the position (Escape), while the settings
// file is the first user's, 0644. The message says first what became of the position, names the other
// files once each under their headings, and never names a file both saved and not saved.
TEST(ProgramOfASecondUser, SavingBesideOrCancellingNamesThePositionFirstAndEveryFileOnce)
{
    if (!second_user_can_run()) GTEST_SKIP() << "a second user and Qt's VNC platform are needed";
    for (const bool beside : {true, false}) {
        SCOPED_TRACE(beside ? "saved beside" : "cancelled at the question");
        testutil::ScratchDir env;
        const SharedPosition files(env);
        const std::string &work = files.work, &position = files.position, &choice = files.choice, &settings = files.settings;
        ::chmod(position.c_str(), 0666);
        RunningProgram program(env, work, true, true);
        ASSERT_TRUE(program.shown());
        if (!beside) program.answer_with(0xff1b);
        std::string theirs = testutil::read_file(position);
        theirs = demo::with_field(theirs, "b", 150);
        ASSERT_TRUE(testutil::write_file(position, theirs));
        program.set_b_and_save(160);
        const std::string& err = program.read_until(
            [](const std::string& e) { return !demo::messages(e, "Fehler").empty(); }, 30000, true, false);
        ASSERT_NE(err.find("von einem anderen Programm geändert"), std::string::npos) << "the question\n" << err;
        EXPECT_EQ(testutil::read_file(position), theirs);
        EXPECT_EQ(testutil::read_file(choice), kChoice);
        program.keep_shot(beside ? "saved_beside" : "cancelled");
        const std::string message = the_error_message(err);
        ASSERT_NE(message, "") << err;
        const std::string settings_refused =
            "\n\nDie Datei\n" + settings + "\nkonnte nicht gespeichert werden!\n(Grund: schreibgeschützt; ";
        if (beside) {
            EXPECT_TRUE(testutil::holds_fields(testutil::read_file(position + ".neu"), testutil::demo_beam_of_width(160))) << err;
            EXPECT_TRUE(std::filesystem::exists(choice + ".neu"));
            EXPECT_EQ(message.rfind("Die Positionsdaten wurden als\n" + position + ".neu\ngespeichert; die Datei\n" + position +
                                        "\nblieb unverändert." + settings_refused,
                                    0),
                      0u)
                << message;
            EXPECT_EQ(listed_under(message, "Gespeichert wurden:"), std::vector<std::string>{choice + ".neu"}) << message;
        } else {
            EXPECT_FALSE(std::filesystem::exists(position + ".neu"));
            EXPECT_EQ(message.rfind("Die Positionsdaten wurden nicht gespeichert (abgebrochen):\n" + position + settings_refused, 0),
                      0u)
                << message;
            EXPECT_EQ(listed_under(message, "Gespeichert wurden:"), std::vector<std::string>{}) << message;
        }
        EXPECT_EQ(listed_under(message, "Ebenfalls nicht gespeichert wurden:"), std::vector<std::string>{choice}) << message;
        for (const std::string& file : {position, choice, settings}) EXPECT_EQ(lines_naming(message, file), 1) << file << "\n" << message;
        for (const std::string& copy : {position + ".neu", choice + ".neu"})
            EXPECT_EQ(lines_naming(message, copy), beside ? 1 : 0) << copy << "\n" << message;
    }
}

// No question: one file of the first user's (0644) or the second user's own write-protected position
// changed by another program meanwhile. The position's fate comes first, with its own reason where it
// was not saved; each other file is named under its heading.
TEST(ProgramOfASecondUser, NamesThePositionFirstWithItsOwnReasonAndEveryOtherFileUnderItsHeading)
{
    if (!second_user_can_run()) GTEST_SKIP() << "a second user and Qt's VNC platform are needed";
    enum Refused { Settings, Position, OwnPositionChangedElsewhere };
    struct Case {
        const char* what;
        Refused refused;
    };
    const Case cases[] = {
        {"the settings file the first user's", Settings},
        {"the position file the first user's", Position},
        {"the second user's own position write-protected and changed elsewhere, the settings the first user's",
         OwnPositionChangedElsewhere},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScratchDir env;
        lay_out_shared_demo(env);
        const std::string work = env.file("work"), position = work + "/DEMO_01.inp", choice = work + "/DEMO_01.nad";
        const std::string settings = work + "/DEMO_01.ini";
        ASSERT_TRUE(testutil::write_file(choice, kChoice));
        ::chmod(choice.c_str(), 0666);
        ::chmod(position.c_str(), c.refused == Position ? 0644 : 0666);
        if (c.refused != Position) {
            ASSERT_TRUE(testutil::write_file(settings, "[General]\n"));
            ::chmod(settings.c_str(), 0644);
        }
        if (c.refused == OwnPositionChangedElsewhere) {
            ASSERT_EQ(::chown(position.c_str(), 65534, 65534), 0);
            ::chmod(position.c_str(), 0444);
        }
        RunningProgram program(env, work, false, true);
        ASSERT_TRUE(program.shown());
        std::string before = testutil::read_file(position);
        if (c.refused == OwnPositionChangedElsewhere) {
            before = demo::with_field(before, "b", 150);
            ASSERT_TRUE(testutil::write_file(position, before));
        }
        program.set_b_and_save(160);
        const std::string& err = program.read_until("QMessageBox: Fehler", 30000);
        EXPECT_TRUE(demo::messages(err, "Speichern").empty()) << "no question\n" << err;
        const std::string message = the_error_message(err);
        ASSERT_NE(message, "") << err;
        const std::string settings_refused = "Die Datei\n" + settings + "\nkonnte nicht gespeichert werden!\n(Grund: schreibgeschützt; ";
        switch (c.refused) {
        case Settings:
            EXPECT_TRUE(testutil::holds_fields(testutil::read_file(position), testutil::demo_beam_of_width(160)));
            EXPECT_EQ(message.rfind("Die Positionsdaten wurden gespeichert:\n" + position + "\n\n" + settings_refused, 0), 0u)
                << message;
            EXPECT_EQ(listed_under(message, "Gespeichert wurden:"), std::vector<std::string>{choice})
                << message;
            EXPECT_EQ(listed_under(message, "Ebenfalls nicht gespeichert wurden:"), std::vector<std::string>{}) << message;
            break;
        case Position:
            EXPECT_EQ(testutil::read_file(position), before);
            EXPECT_EQ(message.rfind("Die Positionsdaten konnten nicht gespeichert werden!\nDie Datei " + position +
                                        " ist schreibgeschützt und wurde nicht überschrieben.\n(Grund: schreibgeschützt; ",
                                    0),
                      0u)
                << message;
            EXPECT_EQ(listed_under(message, "Ebenfalls nicht gespeichert wurden:"), std::vector<std::string>{choice}) << message;
            EXPECT_EQ(listed_under(message, "Gespeichert wurden:"), std::vector<std::string>{settings})
                << message;
            break;
        case OwnPositionChangedElsewhere:
            EXPECT_EQ(testutil::read_file(position), before);
            // Its own reason: write-protected, and no other user's, unlike the settings' before it.
            EXPECT_EQ(message.rfind("Die Positionsdaten konnten nicht gespeichert werden!\nDie Datei " + position +
                                        " ist schreibgeschützt und wurde nicht überschrieben.\n(Grund: schreibgeschützt)\n\n" +
                                        settings_refused,
                                    0),
                      0u)
                << message;
            EXPECT_EQ(listed_under(message, "Ebenfalls nicht gespeichert wurden:"), std::vector<std::string>{choice}) << message;
            break;
        }
        EXPECT_EQ(lines_naming(message, choice), 1) << message;
        // The position file once, on a line of its own or in the sentence of its refusal.
        const std::string refusal_line = "Die Datei " + position + " ist schreibgeschützt und wurde nicht überschrieben.";
        EXPECT_EQ(lines_naming(message, position) + lines_naming(message, refusal_line), 1) << message;
    }
}

// The second user's own choice file, write-protected (0444), changed by another program after the
// position was opened: OK in the national-annex dialog can replace it whatever the answer, so it asks
// nothing ("Soll sie überschrieben werden?") and refuses at once with the file's own reason.
TEST(ProgramOfASecondUser, OkOnAWriteProtectedChoiceFileChangedElsewhereRefusesWithoutAQuestion)
{
    if (!second_user_can_run()) GTEST_SKIP() << "a second user and Qt's VNC platform are needed";
    testutil::ScratchDir env;
    lay_out_shared_demo(env);
    const std::string work = env.file("work"), choice = work + "/DEMO_01.nad";
    ASSERT_TRUE(testutil::write_file(choice, kChoice));
    ASSERT_EQ(::chown(choice.c_str(), 65534, 65534), 0);
    ::chmod(choice.c_str(), 0444);
    RunningProgram program(env, work, false, true);
    ASSERT_TRUE(program.shown());
    const std::string theirs = kChoice + "\n";
    ASSERT_TRUE(testutil::write_file(choice, theirs));
    // The national-annex button; then OK (Enter) once the dialog is up.
    ASSERT_TRUE(program.click_button("actionNationalerAnhang"));
    const std::string& err = program.read_until(
        [&](const std::string& e) {
            if (!demo::messages(e, "Fehler").empty() || !demo::messages(e, "Speichern").empty()) return true;
            program.press(0xff0d);
            return false;
        },
        30000, false);
    EXPECT_TRUE(demo::messages(err, "Speichern").empty()) << "no question\n" << err;
    EXPECT_NE(err.find("QMessageBox: Fehler: Die Auswahl des Nationalen Anhangs konnte nicht gespeichert werden!\n" + choice +
                       "\n(Grund: schreibgeschützt)"),
              std::string::npos)
        << err;
    EXPECT_EQ(testutil::read_file(choice), theirs);
}

// "Daneben speichern" in a press whose other file is refused (the first user's, 0644): the box, read
// whole, says what became of each file as it is on disk afterwards. A position file another program
// deleted is saved anew at its name (saved, never "unverändert"); the choice file's copy beside is named
// as saved under its own name, the choice file as kept back; a settings file saved beside is named as
// kept back, its copy as saved.
TEST(ProgramOfASecondUser, AfterSavingBesideTheBoxSaysWhatBecameOfEachFile)
{
    if (!second_user_can_run()) GTEST_SKIP() << "a second user and Qt's VNC platform are needed";
    enum Elsewhere { PositionDeletedChoiceChanged, BothChanged, SettingsChanged };
    const Elsewhere cases[] = {PositionDeletedChoiceChanged, BothChanged, SettingsChanged};
    for (const Elsewhere c : cases) {
        SCOPED_TRACE(c == PositionDeletedChoiceChanged ? "position deleted, choice changed"
                     : c == BothChanged                ? "position and choice changed"
                                                       : "settings changed");
        testutil::ScratchDir env;
        const SharedPosition files(env);
        const std::string &work = files.work, &position = files.position, &choice = files.choice, &settings = files.settings;
        // The file the press cannot replace: the settings, or (where they change) the position.
        ::chmod(settings.c_str(), c == SettingsChanged ? 0666 : 0644);
        ::chmod(position.c_str(), c == SettingsChanged ? 0644 : 0666);
        RunningProgram program(env, work, true, true);
        ASSERT_TRUE(program.shown());
        const std::string position_before = testutil::read_file(position);
        const std::string theirs_choice = kChoice + "\n", theirs_settings = "[General]\nVon=anderem Programm\n";
        if (c == PositionDeletedChoiceChanged) {
            ASSERT_TRUE(std::filesystem::remove(position));
        }
        if (c == BothChanged) {
            std::string theirs = position_before;
            theirs = demo::with_field(theirs, "b", 150);
            ASSERT_TRUE(testutil::write_file(position, theirs));
        }
        ASSERT_TRUE(c == SettingsChanged ? testutil::write_file(settings, theirs_settings)
                                         : testutil::write_file(choice, theirs_choice));
        program.set_b_and_save(160);
        const std::string& err = program.read_until(
            [](const std::string& e) { return !demo::messages(e, "Fehler").empty(); }, 30000, true, false);
        ASSERT_NE(err.find("von einem anderen Programm"), std::string::npos) << "the question\n" << err;
        const std::string message = the_error_message(err);
        ASSERT_NE(message, "") << err;
        const std::string fonts = env.file("DRAM/tavo52_fonts");
        const std::string settings_refused = "\n\nDie Datei\n" + settings +
                                             "\nkonnte nicht gespeichert werden!\n(Grund: schreibgeschützt; sie gehört "
                                             "einem anderen Benutzer (root))";
        switch (c) {
        case PositionDeletedChoiceChanged:
            EXPECT_TRUE(testutil::holds_fields(testutil::read_file(position), testutil::demo_beam_of_width(160)));
            EXPECT_FALSE(std::filesystem::exists(position + ".neu"));
            EXPECT_EQ(box_text(message), "Die Positionsdaten wurden gespeichert:\n" + position + settings_refused +
                                   "\n\nEbenfalls nicht gespeichert wurden:\n" + choice + "\n\nGespeichert wurden:\n" +
                                   fonts + "\n" + choice + ".neu");
            break;
        case BothChanged:
            EXPECT_TRUE(testutil::holds_fields(testutil::read_file(position + ".neu"), testutil::demo_beam_of_width(160)));
            EXPECT_EQ(box_text(message), "Die Positionsdaten wurden als\n" + position + ".neu\ngespeichert; die Datei\n" + position +
                                   "\nblieb unverändert." + settings_refused +
                                   "\n\nEbenfalls nicht gespeichert wurden:\n" + choice + "\n\nGespeichert wurden:\n" +
                                   fonts + "\n" + choice + ".neu");
            break;
        case SettingsChanged:
            EXPECT_EQ(testutil::read_file(position), position_before);
            EXPECT_EQ(testutil::read_file(settings), theirs_settings);
            EXPECT_TRUE(std::filesystem::exists(settings + ".neu"));
            EXPECT_EQ(box_text(message), "Die Positionsdaten konnten nicht gespeichert werden!\nDie Datei " + position +
                                   " ist schreibgeschützt und wurde nicht überschrieben.\n(Grund: schreibgeschützt; sie "
                                   "gehört einem anderen Benutzer (root))\n\nEbenfalls nicht gespeichert wurden:\n" +
                                   settings + "\n" + choice + "\n\nGespeichert wurden:\n" + settings + ".neu\n" + fonts);
            break;
        }
        if (c != SettingsChanged) {
            EXPECT_EQ(testutil::read_file(choice), theirs_choice);
        }
    }
}

// "Drucken" of a second user in a working folder it may or may not write: a list that cannot be written
// is refused for want of permission only where the user may not write there; where it may, the list is
// printed.
TEST(ProgramOfASecondUser, APrintRefusedForWantOfPermissionOnlyWhereTheUserMayNotWrite)
{
    if (!second_user_can_run()) GTEST_SKIP() << "a second user and Qt's VNC platform are needed";
    struct Row {
        const char* what;
        uid_t owner;
        mode_t mode;
        bool may_write;
    };
    const Row rows[] = {
        {"the first user's folder, 0755", 0, 0755, false},
        {"the second user's own folder without write for its owner, 0577", 65534, 0577, false},
        {"the first user's folder others may write but not read, 0773", 0, 0773, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        testutil::ScratchDir env;
        lay_out_shared_demo(env);
        const std::string work = env.file("work"), list = work + "/DEMO_01.oli";
        ASSERT_EQ(::chown(work.c_str(), r.owner, r.owner), 0);
        ASSERT_EQ(::chmod(work.c_str(), r.mode), 0);
        RunningProgram program(env, work, false, true);
        ASSERT_TRUE(program.shown());
        ASSERT_TRUE(program.click_button("actionDrucken"));
        const std::string& err = program.read_until(
            [](const std::string& e) {
                return e.find("QMessageBox: ABBRUCH") != std::string::npos || e.find("Quick_OLI_") != std::string::npos;
            },
            30000, false);
        if (r.may_write) {
            EXPECT_EQ(err.find("QMessageBox: ABBRUCH"), std::string::npos) << err;
            EXPECT_TRUE(std::filesystem::exists(list)) << err;
        } else {
            // The list is refused before anything is drawn: no plot file is tried, and none is named.
            const std::vector<std::string> said = demo::messages(err, "ABBRUCH");
            ASSERT_EQ(said.size(), 1u) << err;
            EXPECT_EQ(box_text(said[0]), "QMessageBox: ABBRUCH: Die Druckliste kann nicht erzeugt werden!\nDie Datei\n" + list +
                                   "\nkann nicht geschrieben werden: keine Schreibberechtigung.");
            EXPECT_FALSE(std::filesystem::exists(list));
        }
        EXPECT_EQ(err.find("obwohl dieser Benutzer"), std::string::npos) << err;
        EXPECT_EQ(err.find("fehlt"), std::string::npos) << err;
    }
}
