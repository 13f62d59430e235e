// Copies a save keeps of a damaged position or an unread choice file: a ".bak" of other content (the
// user's own, the copy of an earlier file) is never replaced; the new copy goes beside it and the
// message names the copy that holds the old bytes.
#include "platform/env/qt_message_box.h"
#include "opened_file_box.h"
#include "window_fixture.h"
#include <QMessageBox>
#include <QSpinBox>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>

namespace {

// The last message box with this title, without its "QMessageBox: <title>: " start.
std::string last_box(const std::string& title)
{
    const std::string prefix = "QMessageBox: " + title + ": ";
    std::string shown;
    for (const auto& e : calllog::entries())
        if (e.compare(0, prefix.size(), prefix) == 0) shown = e.substr(prefix.size());
    return shown;
}

// With TAVO_KEEP_SHOT set, the box as the user sees it, for a look at the picture.
void keep_shot(QMessageBox::Icon icon, const std::string& title, const std::string& text, const char* name)
{
    const char* keep = std::getenv("TAVO_KEEP_SHOT");
    if (!keep) return;
    auto box = qt_make_message_box(icon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok);
    box->show();
    box->grab().save(QString::fromLocal8Bit(keep) + QString::fromLatin1(name));
}

} // namespace

TEST_F(WindowTest, AUsersOwnBakBesideADamagedPositionIsKeptAndTheNewCopyNamed)
{
    const std::string users_own = "meine Sicherung von gestern\n";
    ASSERT_TRUE(testutil::write_file(inp_path + ".bak", users_own));
    const std::string damaged = kVersion3File.substr(0, kVersion3File.find("17 12 1"));
    ASSERT_TRUE(testutil::write_file(inp_path, damaged));
    open_file();
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);
    find<QAction>("actionDaten_sichern")->trigger();
    const std::string question = last_box("Speichern");
    EXPECT_NE(question.find("Ihr bisheriger Inhalt bleibt als\n" + dir.file(inp_path) + ".bak2\nerhalten."), std::string::npos)
        << question;
    EXPECT_EQ(testutil::read_file(inp_path + ".bak"), users_own);
    EXPECT_EQ(testutil::read_file(inp_path + ".bak2"), damaged);
    EXPECT_FALSE(calllog::contains("QMessageBox: Fehler:"));
    keep_shot(QMessageBox::Question, "Speichern", question, "_kept_position.png");
}

// A second choice file too large to read goes beside the copy of the first, and the user's own
// ".bak" beside the choice file stays as well.
TEST_F(WindowTest, ASecondUnreadChoiceFileGoesBesideTheCopyOfTheFirst)
{
    ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
    const std::string first = "ACTIV_NADNAME\n" + std::string(70000, 'x') + "\n";
    const std::string second = "ACTIV_NADNAME\n" + std::string(70000, 'y') + "\n";
    ASSERT_TRUE(testutil::write_file(nad_path, first));
    open_file();
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_EQ(testutil::read_file(nad_path + ".bak"), first);
    w.reset();

    ASSERT_TRUE(testutil::write_file(nad_path, second));
    open_file();
    calllog::clear();
    find<QAction>("actionDaten_sichern")->trigger();
    const std::string message = last_box("Speichern");
    EXPECT_NE(message.find("Ihr bisheriger Inhalt bleibt erhalten als\n" + dir.file(nad_path) + ".bak2"), std::string::npos)
        << message;
    EXPECT_EQ(testutil::read_file(nad_path + ".bak"), first);
    EXPECT_EQ(testutil::read_file(nad_path + ".bak2"), second);
    keep_shot(QMessageBox::Information, "Speichern", message, "_kept_choice.png");
}

// What the message at opening says a save will do: a damaged file is kept as a copy; a folder, pipe
// or a link to itself in the position's place has no content to copy, and the message says that
// the position can be saved only once it is gone, instead of promising a copy.
TEST_F(WindowTest, TheOpeningMessageSaysWhatASaveWillDoWithTheFileInThePositionsPlace)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string says;
    };
    const std::string no_copy = "Gespeichert werden kann die Position erst, wenn %1 an dieser Stelle entfernt oder "
                                "umbenannt ist; bis dahin wird dort nichts überschrieben.";
    const auto with_thing = [&no_copy](const std::string& thing) {
        std::string s = no_copy;
        return s.replace(s.find("%1"), 2, thing);
    };
    const Case cases[] = {
        {"a damaged file", [&] { ASSERT_TRUE(testutil::write_file(inp_path, "")); },
         "Die Datei wird erst nach Rückfrage überschrieben; ihr bisheriger Inhalt bleibt dann als Kopie daneben erhalten."},
        {"a folder", [&] { std::filesystem::create_directory(inp_path); }, with_thing("der Ordner")},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(inp_path.c_str(), 0600), 0); }, with_thing("die Pipe")},
        {"a link to itself", [&] { ASSERT_EQ(::symlink("T1_01.inp", inp_path.c_str()), 0); }, with_thing("der Verweis")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(inp_path);
        c.make();
        calllog::clear();
        open_file();
        const std::string message = last_box("Positionsdatei");
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
        if (c.says.find("Kopie") == std::string::npos) {
            EXPECT_EQ(message.find("Kopie"), std::string::npos) << message;
        }
        if (std::string(c.what) == "a folder")
            keep_shot(QMessageBox::Critical, "Positionsdatei", message, "_open_folder.png");
        w.reset();
    }
}

// A link in the position's place whose target lies in a folder that is missing: the failed save
// names the link and its target, not a missing folder of the position's own.
TEST_F(WindowTest, ASaveThroughADanglingLinkNamesTheLinkAndItsTarget)
{
    ASSERT_EQ(::symlink("fehlt/T1_01.inp", inp_path.c_str()), 0);
    open_file();
    calllog::clear();
    find<QAction>("actionDaten_sichern")->trigger();
    const std::string message = last_box("Fehler");
    EXPECT_NE(message.find("(Grund: sie ist ein Verweis, dessen Ziel fehlt: " + dir.file("fehlt/T1_01.inp") + ")"),
              std::string::npos)
        << message;
    EXPECT_EQ(message.find("der Ordner fehlt"), std::string::npos) << message;
    EXPECT_TRUE(std::filesystem::is_symlink(inp_path));
    keep_shot(QMessageBox::Critical, "Fehler", message, "_dangling.png");
}

// A damaged choice file is kept at opening through a second link, which moves the file's change
// time and link count: the program's own copy is no other program's change. The save replaces the
// choice file and lands in the position file, with no question and no ".neu", with or without a
// ".bak" of other content already there.
TEST_F(WindowTest, TheKeptCopyOfADamagedChoiceFileIsNoOtherProgramsChange)
{
    std::string binary(3000, '\0');
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = char((i * 151 + 7) % 256);
    const std::string damaged[] = {"\n\nACTIV_NADNAME\n", std::string("\n\nACTIV_NADNAME\n\xae" "Deu\0tschland\xaf\n0\n", 33),
                                   std::string("\x01\xff\0\xfe", 4), binary};
    for (const bool users_bak : {false, true}) {
        for (const std::string& bytes : damaged) {
            SCOPED_TRACE(std::string(users_bak ? "with" : "without") + " a .bak, " + std::to_string(bytes.size()) + " bytes");
            w.reset();
            nad_forget_state();
            for (const char* tail : {"", ".bak", ".bak2", ".neu"}) std::filesystem::remove(nad_path + tail);
            std::filesystem::remove(inp_path + ".neu");
            if (users_bak) { ASSERT_TRUE(testutil::write_file(nad_path + ".bak", "meine Sicherung\n")); }
            const std::string kept = nad_path + (users_bak ? ".bak2" : ".bak");
            ASSERT_TRUE(testutil::write_file(inp_path, kVersion3File));
            ASSERT_TRUE(testutil::write_file(nad_path, bytes));
            open_file();
            EXPECT_TRUE(calllog::contains("Die beschädigte Datei bleibt als " + dir.file(kept) + " erhalten."));
            type_into(find<QDoubleSpinBox>("ed_Balken_b"), QStringLiteral("140"));
            calllog::clear();
            find<QAction>("actionDaten_sichern")->trigger();
            EXPECT_FALSE(calllog::contains("von einem anderen Programm"));
            EXPECT_NE(testutil::read_file(inp_path).find("\n140 240 "), std::string::npos) << testutil::read_file(inp_path);
            EXPECT_NE(testutil::read_file(nad_path).find("ACTIV_NADNAME\n\xae"), std::string::npos);
            EXPECT_FALSE(std::filesystem::exists(inp_path + ".neu"));
            EXPECT_FALSE(std::filesystem::exists(nad_path + ".neu"));
            EXPECT_EQ(testutil::read_file(kept), bytes);
        }
    }
}

// A position that is a link to itself has no file a save could replace: the save says so at once,
// with the reason, and asks nothing. A position that is a link whose target is missing is named at
// opening, with what a save does.
TEST_F(WindowTest, APositionLinkToItselfOrToNothingIsToldAsItIs)
{
    ASSERT_EQ(::symlink("T1_01.inp", inp_path.c_str()), 0);
    open_file();
    calllog::clear();
    // Were it asked, the answer Yes would try to save.
    calllog::push_answer(QMessageBox::Yes);
    find<QAction>("actionDaten_sichern")->trigger();
    EXPECT_EQ(last_box("Speichern"), "") << "no question";
    EXPECT_EQ(last_box("Fehler"), "Die Positionsdatei\n" + dir.file("T1_01.inp") +
                                      "\nkann nicht gespeichert werden: sie ist ein Verweis auf sich selbst (eine Kette "
                                      "von Verweisen ohne Ende).\n\nGespeichert werden kann die Position erst, wenn der "
                                      "Verweis an dieser Stelle entfernt oder umbenannt ist; bis dahin wird dort nichts "
                                      "überschrieben.");
    EXPECT_FALSE(std::filesystem::exists(inp_path + ".bak"));
    EXPECT_TRUE(std::filesystem::is_symlink(inp_path));
    calllog::clear_answers();
    w.reset();

    struct Case {
        const char* target;
        const char* save;
    };
    const Case cases[] = {
        {"anderswo.inp", "Beim Speichern wird sie am Ziel des Verweises angelegt."},
        {"fehlt/T1_01.inp", "Gespeichert werden kann sie erst, wenn der Ordner des Ziels besteht oder der Verweis entfernt ist."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        std::filesystem::remove(inp_path);
        ASSERT_EQ(::symlink(c.target, inp_path.c_str()), 0);
        calllog::clear();
        open_file();
        const std::string message = last_box("Positionsdatei");
        EXPECT_NE(message.find("Die Positionsdatei\n" + dir.file(inp_path) + "\nist ein Verweis, dessen Ziel fehlt: " +
                               dir.file(c.target) + "\n\nDie Position wird mit den Vorgabewerten geöffnet. " + c.save),
                  std::string::npos)
            << message;
        w.reset();
    }
    // The save through the first link made its target; opened again, nothing is said.
    std::filesystem::remove(inp_path);
    ASSERT_EQ(::symlink("anderswo.inp", inp_path.c_str()), 0);
    open_file();
    find<QAction>("actionDaten_sichern")->trigger();
    w.reset();
    calllog::clear();
    open_file();
    EXPECT_EQ(last_box("Positionsdatei"), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.file("anderswo.inp")));
}

// A folder or a pipe in the position's place is named at opening as a link to itself is: the save
// then says at once that it cannot save and why, asks nothing and leaves the entry as it is.
TEST_F(WindowTest, AFolderOrPipeInThePositionsPlaceIsRefusedAtTheSaveWithoutAQuestion)
{
    struct Case {
        const char* what;
        std::function<void()> make;
        std::string reason, thing;
    };
    const Case cases[] = {
        {"a folder", [&] { std::filesystem::create_directory(inp_path); }, "an ihrer Stelle steht ein Ordner", "der Ordner"},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(inp_path.c_str(), 0600), 0); }, "an ihrer Stelle steht keine gewöhnliche Datei",
         "die Pipe"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(inp_path);
        c.make();
        const auto type = std::filesystem::symlink_status(inp_path).type();
        open_file();
        calllog::clear();
        // Were it asked, the answer Yes would try to save.
        calllog::push_answer(QMessageBox::Yes);
        find<QAction>("actionDaten_sichern")->trigger();
        EXPECT_EQ(last_box("Speichern"), "") << "no question";
        EXPECT_EQ(last_box("Fehler"), "Die Positionsdatei\n" + dir.file("T1_01.inp") + "\nkann nicht gespeichert werden: " +
                                          c.reason + ".\n\nGespeichert werden kann die Position erst, wenn " + c.thing +
                                          " an dieser Stelle entfernt oder umbenannt ist; bis dahin wird dort nichts "
                                          "überschrieben.");
        EXPECT_EQ(std::filesystem::symlink_status(inp_path).type(), type);
        EXPECT_FALSE(std::filesystem::exists(inp_path + ".bak"));
        calllog::clear_answers();
        w.reset();
    }
}
