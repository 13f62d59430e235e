// The screen of INI files before QSettings reads them: what QSettings itself writes passes
// unchanged, every serialised value but a well-formed colour or font is left out however the
// file hides it, and reading and editing a screened file keep the other keys.
#include "platform/env/ini_screen.h"
#include "platform/env/vyk_user.h"
#include "common/test_util.h"
#include "platform/os/regular_file.h"
#include "platform/os/atomic_file.h"
#include "common/rename_on_open.h"
#include "platform/os/calllog.h"
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QRect>
#include <QSettings>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

QString qpath(const std::string& p) { return QString::fromStdString(p); }

std::string g_refused;   // the last reason a file was refused for

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), int(s.size())); }

} // namespace

// Everything the program and Qt write passes as it is, the colour and the (older) font objects
// included.
TEST(IniScreen, WhatQSettingsWritesPasses)
{
    testutil::ScratchDir dir;
    const QString path = qpath(dir.file("written.ini"));
    {
        QSettings s(path, QSettings::IniFormat);
        s.setValue(QStringLiteral("colour"), QColor(1, 2, 3));
        s.setValue(QStringLiteral("transparent"), QColor(1, 2, 3, 0));
        s.setValue(QStringLiteral("font"), QFont(QStringLiteral("DejaVu Sans"), 11));
        s.setValue(QStringLiteral("nofamily"), QFont(QString(), 11));
        s.setValue(QStringLiteral("fonttext"), QFont(QStringLiteral("DejaVu Sans"), 11).toString());
        s.setValue(QStringLiteral("bytes"), QByteArray("\x00\x01\xff\"\\,;=", 9));
        s.setValue(QStringLiteral("list"), QStringList{QStringLiteral("a"), QStringLiteral("@b"), QString()});
        s.setValue(QStringLiteral("rect"), QRect(1, 2, 3, 4));
        s.setValue(QStringLiteral("sect/key"), QStringLiteral(" spaced, \"quoted\"; text "));
    }
    const QByteArray data = bytes(testutil::read_file(dir.file("written.ini")));
    int left_out = -1;
    EXPECT_EQ(screened_ini(data, &left_out), data);
    EXPECT_EQ(left_out, 0);
}

// Each damaged value is left out with its whole line, continuation lines and quotes included;
// the keys around it stay readable.
TEST(IniScreen, UnsafeValuesAreLeftOut)
{
    struct Case {
        const char* name;
        std::string value;
    };
    const Case cases[] = {
        {"string list with a huge count", "@Variant(\\0\\0\\0\\v\\xff\\xff\\xff\\xff)"},
        {"unknown type", "@Variant(\\0\\0\\0\\xa8x43\\x1\\x1\\0\\0)"},
        {"user type", "@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x4QRect)"},
        {"colour too short", "@Variant(\\0\\0\\0\\x43\\x1)"},
        {"colour too long", "@Variant(\\0\\0\\0\\x43\\x1\\xff\\xff\\x1\\x1\\x2\\x2\\x3\\x3\\0\\0\\0)"},
        {"colour of no kind", "@Variant(\\0\\0\\0\\x43\\x9\\xff\\xff\\x1\\x1\\x2\\x2\\x3\\x3\\0\\0)"},
        {"font family longer than its bytes", "@Variant(\\0\\0\\0@\\x7f\\xff\\xff\\xfe\\0\\x41)"},
        {"date", "@DateTime(\\0\\0\\0\\x10\\0\\x1)"},
        {"octal and hex escapes", "\\x40V\\141riant(\\0\\0\\0\\v\\xff\\xff\\xff\\xff)"},
        {"second item of a list", "a, @Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff), c"},
        {"quoted over a line end", "\"x\ny\", \"@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\""},
        {"continued line", "@Variant(\\0\\0\\0\\\n\\t\\xff\\xff\\xff\\xff)"},
        {"trailing blanks chopped", "@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)   "},
        {"sixteen-bit escape", "@Variant(\\0\\0\\0\\x1000b\\xff\\xff\\xff\\xff)"},
    };
    testutil::ScratchDir dir;
    for (const Case& c : cases) {
        const std::string ini = "[General]\nbefore=1\nbad=" + c.value + "\nafter=2\n[s]\nbad=" + c.value + "\nx=3\n";
        int left_out = 0;
        const QByteArray screened = screened_ini(bytes(ini), &left_out);
        EXPECT_EQ(left_out, 2) << c.name;
        const std::string file = dir.file("case.ini");
        ASSERT_TRUE(testutil::write_file(file, screened.toStdString()));
        QSettings s(qpath(file), QSettings::IniFormat);
        EXPECT_EQ(s.value(QStringLiteral("before")).toString(), QStringLiteral("1")) << c.name;
        EXPECT_EQ(s.value(QStringLiteral("after")).toString(), QStringLiteral("2")) << c.name;
        EXPECT_EQ(s.value(QStringLiteral("s/x")).toString(), QStringLiteral("3")) << c.name;
        EXPECT_FALSE(s.contains(QStringLiteral("bad"))) << c.name;
        EXPECT_FALSE(s.contains(QStringLiteral("s/bad"))) << c.name;
        EXPECT_EQ(screened_ini(screened), screened) << c.name;
    }
    // A file read as UTF-8 (it opens with the byte order mark) hides nothing either.
    const std::string utf8 = "\xef\xbb\xbf[General]\nbad=\xef\xbb\xbf@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\nok=1\n";
    int left_out = 0;
    screened_ini(bytes(utf8), &left_out);
    EXPECT_EQ(left_out, 1);
    // Text that merely mentions a marker stays a string.
    const QByteArray text = "[General]\na=@Variant(\nb=@@Variant(x)\nc=say @Variant(x)\n";
    EXPECT_EQ(screened_ini(text), text);
}

TEST(IniScreen, ReadAndEditGoThroughTheScreen)
{
    testutil::ScratchDir dir;
    const std::string file = dir.file("user.ini");
    ASSERT_TRUE(testutil::write_file(file, "[General]\nkeep=old\nbad=@Variant(\\0\\0\\0\\t\\xff\\xff\\xff\\xff)\n"));
    QString keep;
    bool has_bad = true;
    EXPECT_TRUE(read_settings_file(qpath(file), [&](QSettings& s) {
        keep = s.value(QStringLiteral("keep")).toString();
        has_bad = s.contains(QStringLiteral("bad"));
    }));
    EXPECT_EQ(keep, QStringLiteral("old"));
    EXPECT_FALSE(has_bad);

    EXPECT_TRUE(edit_settings_file(qpath(file), [](QSettings& s) { s.setValue(QStringLiteral("new"), 5); }));
    const std::string saved = testutil::read_file(file);
    EXPECT_NE(saved.find("keep=old"), std::string::npos);
    EXPECT_NE(saved.find("new=5"), std::string::npos);
    EXPECT_EQ(saved.find("bad="), std::string::npos);

    // A folder in place of the file cannot be replaced.
    EXPECT_FALSE(edit_settings_file(qpath(dir.path()), [](QSettings& s) { s.setValue(QStringLiteral("k"), 1); }));
    // A missing file reads as an empty one.
    EXPECT_TRUE(read_settings_file(qpath(dir.file("none.ini")), [](QSettings& s) { EXPECT_TRUE(s.allKeys().isEmpty()); }));
}

// A settings file as large as one can be, every line of it damaged, is screened whole: each
// damaged line is named with its number, the last one's the file's last. 2 bytes a line: 2^20 / 2 =
// 524288 lines, alternately "[" (no "]" in the whole file) and "x" (no "=").
TEST(IniScreen, AFileOfDamagedLinesNamesEachLineByItsNumber)
{
    QByteArray data;
    for (int i = 0; i < (1 << 19); ++i) data += i % 2 ? "x\n" : "[\n";
    ASSERT_EQ(data.size(), int(file_bounds::kSettings));
    int left_out = 0;
    QStringList which;
    // Its speed is bench_settings' to measure; here the numbering of every line.
    const QByteArray screened = screened_ini(data, &left_out, &which);
    EXPECT_EQ(left_out, 1 << 19);
    EXPECT_EQ(screened.count('[') + screened.count('x'), 0);
    ASSERT_EQ(which.size(), 1 << 19);
    EXPECT_EQ(which.front(), QStringLiteral("Zeile 1: ein Abschnittsname ohne \"]\""));
    EXPECT_EQ(which.back(), QStringLiteral("Zeile 524288: kein \"=\" zwischen Schlüssel und Wert"));
}

// A settings file is read whole or refused with its reason: cut inside its last line (no line end
// after its last value) or larger than a settings file can be; one behind a UTF-8 mark is read
// and saved again, its mark kept.
TEST(IniScreen, DamagedFilesAreRefusedOrKeptWhole)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::string refusal;   // empty: read and saved
    };
    const Case cases[] = {
        {"whole", "[General]\nkeep=old\nsize=12\n", ""},
        {"cut in the last value", "[General]\nkeep=old\nsize=1", "ist abgeschnitten: Zeile 3 endet ohne Zeilenende"},
        {"cut after the last value", "[General]\nkeep=old\nsize=12", "ist abgeschnitten: Zeile 3 endet ohne Zeilenende"},
        {"too large", "[General]\nkeep=" + std::string(std::size_t(1) << 20, 'x') + "\n", "ist größer als"},
        {"UTF-8 mark", "\xef\xbb\xbf[General]\nkeep=old\nsize=12\n", ""},
        // Behind the mark the text is UTF-8, not the local code page: the name keeps its letter.
        {"UTF-8 mark and a German letter", "\xef\xbb\xbf[General]\nkeep=old\nBenutzer=M\xc3\xbcller\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testutil::ScratchDir dir;
        const std::string file = dir.file("user.ini");
        ASSERT_TRUE(testutil::write_file(file, c.bytes));
        g_refused.clear();
        set_file_refusal_reporter([](const std::string&, const std::string& why) { g_refused = why; });
        QString keep, user;
        const bool read = read_settings_file(qpath(file), [&](QSettings& s) {
            keep = s.value(QStringLiteral("keep")).toString();
            user = s.value(QStringLiteral("Benutzer")).toString();
        });
        const bool edited = edit_settings_file(qpath(file), [](QSettings& s) { s.setValue(QStringLiteral("new"), 5); });
        set_file_refusal_reporter(nullptr);
        if (c.refusal.empty()) {
            EXPECT_TRUE(read);
            EXPECT_EQ(keep, QStringLiteral("old"));
            EXPECT_TRUE(edited);
            const std::string saved = testutil::read_file(file);
            EXPECT_NE(saved.find("keep=old"), std::string::npos);
            EXPECT_NE(saved.find("new=5"), std::string::npos);
            EXPECT_EQ(saved.rfind("\xef\xbb\xbf", 0) == 0, c.bytes.rfind("\xef\xbb\xbf", 0) == 0) << saved;
            if (c.bytes.find("Benutzer=") != std::string::npos) {
                EXPECT_EQ(user, QString::fromUtf8("M\xc3\xbcller"));
                EXPECT_NE(saved.find("\nBenutzer=M\xc3\xbcller\n"), std::string::npos) << saved;
                QString again;
                read_settings_file(qpath(file), [&](QSettings& s) { again = s.value(QStringLiteral("Benutzer")).toString(); });
                EXPECT_EQ(again, QString::fromUtf8("M\xc3\xbcller")) << "after the save";
            }
            continue;
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(g_refused.find(c.refusal), 0u) << g_refused;
        EXPECT_TRUE(settings_file_unread(qpath(file)));
        // The user's file stays as it was.
        EXPECT_FALSE(edited);
        EXPECT_EQ(testutil::read_file(file), c.bytes);
    }
}

// A copy of the settings counts as written only whole: every key there, the last line ended.
TEST(IniScreen, ACopyCutInsideItsLastLineIsNotWhole)
{
    testutil::ScratchDir dir;
    QSettings settings(qpath(dir.file("copy.ini")), QSettings::IniFormat);
    settings.setValue(QStringLiteral("keep"), QStringLiteral("old"));
    settings.setValue(QStringLiteral("size"), 12);
    const struct {
        const char* what;
        const char* bytes;
        bool whole;
    } cases[] = {
        {"whole", "[General]\nkeep=old\nsize=12\n", true},
        {"cut inside the last value", "[General]\nkeep=old\nsize=1", false},
        {"cut before the last line end", "[General]\nkeep=old\nsize=12", false},
        {"last key missing", "[General]\nkeep=old\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) EXPECT_EQ(settings_copy_is_complete(QByteArray(c.bytes), settings), c.whole) << c.what;
}

// Another program renames its settings over the file the moment this one opens it: what was read
// is noted, so that a save sees the other version as a change (and asks) unless the values read
// are already the other version's.
TEST(IniScreen, AVersionRenamedOverTheFileAsItIsReadIsSeenAsAChange)
{
    testutil::ScratchDir dir;
    const std::string file = dir.file("user.ini");
    std::string mine = "[General]\nwho=mine\n", theirs = "[General]\nwho=theirs\n";
    // Large enough that reading it takes a while (the bound is 1 MiB).
    for (int i = 0; i < 40000; ++i) mine += "k" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    for (int trial = 0; trial < 3; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial + 1));
        ASSERT_TRUE(testutil::write_file(file, mine));
        ASSERT_TRUE(testutil::write_file(file + ".theirs", theirs));
        testutil::RenameOnOpen renamer(file, file + ".theirs");
        ASSERT_TRUE(renamer.watching());
        QString who;
        EXPECT_TRUE(read_settings_file(qpath(file), [&](QSettings& s) { who = s.value(QStringLiteral("who")).toString(); }));
        ASSERT_TRUE(renamer.wait());
        ASSERT_EQ(testutil::read_file(file), theirs);
        if (who != QStringLiteral("theirs")) { EXPECT_TRUE(file_changed_since_seen(file)); }
    }
}

// The message about damaged lines lists at most the first 20 of them; "…" follows only where there are
// more. With 20 damaged lines exactly, all 20 are listed and nothing stands for lines that are not there.
TEST(IniScreen, TheDamagedLinesListedStopAtTwentyWithAnEllipsisOnlyForMore)
{
    testutil::ScratchDir dir;
    for (const int damaged : {19, 20, 21}) {
        SCOPED_TRACE(std::to_string(damaged) + " damaged lines");
        std::string bytes = "[General]\nkeep=old\n";
        for (int i = 0; i < damaged; ++i) bytes += "x\n";
        // The message is given once a file and run: a file of its own for each case.
        const std::string file = dir.file("user" + std::to_string(damaged) + ".ini");
        ASSERT_TRUE(testutil::write_file(file, bytes));
        calllog::clear();
        EXPECT_TRUE(read_settings_file(qpath(file), [](QSettings&) {}));
        std::string message;
        for (const std::string& e : calllog::entries())
            if (e.rfind("QMessageBox: Einstellungen: ", 0) == 0) message = e;
        ASSERT_NE(message, "");
        // Lines 1 and 2 are the section and the good key; the damaged ones are 3, 4, ...
        std::string listed;
        for (int line = 3; line < 3 + std::min(damaged, 20); ++line)
            listed += "Zeile " + std::to_string(line) + ": kein \"=\" zwischen Schlüssel und Wert\n";
        if (damaged > 20) listed += "…\n";
        EXPECT_NE(message.find("enthält " + std::to_string(damaged) + " beschädigte Zeile(n):\n" + listed +
                               "Sie werden ausgelassen"),
                  std::string::npos)
            << message;
    }
}

// A damaged file says what becomes of it: the position's settings file is written anew at the next save,
// the environment's vyk_user.ini is only read, so nothing promises that it will be.
TEST(IniScreen, DamagedLinesAreSaidWithWhatBecomesOfTheFile)
{
    testutil::ScratchDir dir;
    const std::string damaged = "[General]\nkeep=old\nx\n";
    ASSERT_TRUE(testutil::write_file(dir.file("DEMO_01.ini"), damaged));
    ASSERT_TRUE(testutil::write_file(dir.file("vyk_user.ini"), damaged));
    const auto said = [] {
        for (const std::string& e : calllog::entries())
            if (e.rfind("QMessageBox: Einstellungen: ", 0) == 0) return e;
        return std::string();
    };
    calllog::clear();
    EXPECT_TRUE(read_settings_file(qpath(dir.file("DEMO_01.ini")), [](QSettings&) {}));
    EXPECT_NE(said().find("Sie werden ausgelassen; die Datei wird beim nächsten Speichern vollständig neu geschrieben."),
              std::string::npos)
        << said();
    calllog::clear();
    setenv("DRAM", dir.path().c_str(), 1);
    char value[64];
    EXPECT_EQ(VYKGetUserString("keep", value, sizeof value), 1);
    unsetenv("DRAM");
    EXPECT_STREQ(value, "old");
    EXPECT_NE(said().find("Sie werden ausgelassen; dieses Programm liest die Datei nur und schreibt sie nicht."),
              std::string::npos)
        << said();
    EXPECT_EQ(said().find("neu geschrieben"), std::string::npos) << said();
    EXPECT_EQ(testutil::read_file(dir.file("vyk_user.ini")), damaged);
}
