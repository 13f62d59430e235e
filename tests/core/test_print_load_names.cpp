// Load names and the position title print as the user wrote them: in the output list's bytes, in
// the text of the PDF the viewer makes of it, and unchanged through a save and an open.
#include "pdf_text.h"
#include "test_print_fixture.h"

#include "core/position_file.h"

#include <QFile>
#include <QStandardPaths>

#include <cstdlib>

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// One load per name, each short enough for its cell of the forces table.
struct Name { const char* utf8; const char* list; const char* pdf; };
const Name kNames[] = {
    // · has no glyph of its own in the list's font (its code-page byte is the font's ³): ∙ stands for it.
    {"1,35·Gk ½µ°", "1,35\xF9Gk \xAB\xE6\xF8", "1,35∙Gk ½µ°"},
    {"²±«»ß äÖü³", "\xFD\xF1\xAE\xAF\xE1 \x84\x99\x81\xFA", "²±«»ß äÖü³"},
    // no glyph in the font (ê's code-page byte is the font's arrow, î's its diameter sign): the stand-in
    {"Wê©Àî¤", "W\xFE\xFE\xFE\xFE\xFE", "W■■■■■"},
};

} // namespace

TEST_F(PrintTest, LoadNamesAndTitlePrintAsWritten)
{
    position_title = u("Pos. 3: Träger ½·µ");
    d.lasten.clear();
    for (const Name& n : kNames) {
        LoadRow r = load(10, 5, 0.9, 3);
        r.name = u(n.utf8);
        d.lasten.append(r);
    }
    d.Print_OliView();
    ASSERT_TRUE(calllog::contains("Quick_OLI_View: POS " + oli_path + " -> "));
    // A copy of the PDF to look at: TAVO_SAMPLE_OUT=<file>.
    if (const char* keep = std::getenv("TAVO_SAMPLE_OUT"))
        QFile::copy(QString::fromStdString(oli_path + ".pdf"), QString::fromLocal8Bit(keep));

    const std::string bytes = testutil::read_file(oli_path);
    EXPECT_TRUE(has(bytes, "#CONTENTS\n Pos. 3: Tr\x84ger \xAB\xF9\xE6 \n"));
    // Each name in its row of the forces table, and only there: no cut, so no legend repeats it.
    const std::string table = bytes.substr(bytes.find("Schnittgr"));
    for (const Name& n : kNames) EXPECT_TRUE(has(table, std::string(" ") + n.list + " ")) << n.utf8;

    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    std::string text;
    for (const std::string& page : pdf_pages(oli_path + ".pdf")) text += page;
    EXPECT_TRUE(has(text, "Pos. 3: Träger ½∙µ")) << text;
    for (const Name& n : kNames) EXPECT_TRUE(has(text, n.pdf)) << n.utf8 << "\n" << text;
}

// Every Latin-1 character of a name is stored as its Latin-1 byte, as before, and comes back.
TEST(LoadNameFile, EveryLatin1CharacterSurvivesSaveAndOpen)
{
    TAVO52_DATA d;
    QString all;
    std::string latin1;
    for (int c = 0xA0; c <= 0xFF; ++c) {
        all += QChar(c);
        latin1 += char(c);
    }
    d.lasten[0].name = u("1,35·Gk ") + all;
    const std::string text = position_data_text(d);
    EXPECT_TRUE(text.find("\n1,35\xB7Gk " + latin1 + "\n") != std::string::npos);
    TAVO52_DATA back;
    parse_position_data(back, text);
    ASSERT_EQ(back.lasten.size(), 1);
    EXPECT_EQ(back.lasten[0].name, d.lasten[0].name);
}

// A name that comes from the libraries' files (the internal-force import) in code page 437 reaches
// the window with every character and goes back to the list as the same glyphs.
TEST(LoadNameFile, ImportedNamesKeepEveryCharacter)
{
    const char* dos = "1,35\xFAGk \xAB\xE6\xF8\xFD\xF1\xAE\xAF\xE1\x84\x99";
    const QString name = dos_to_latin1_qstring(dos);
    EXPECT_EQ(name, u("1,35·Gk ½µ°²±«»ßäÖ"));
    char* back = qstring_to_dos_cstr(name);
    EXPECT_STREQ(back, "1,35\xF9Gk \xAB\xE6\xF8\xFD\xF1\xAE\xAF\xE1\x84\x99");
    std::free(back);
}

// A letter typed as its base and a separate accent (as some input methods and pasted texts give it)
// prints as the one letter, not as the base and a stand-in.
TEST(LoadNameFile, DecomposedLettersPrintAsTheirLetter)
{
    char* dos = qstring_to_dos_cstr(u("Tra\u0308ger U\u0308"));
    EXPECT_STREQ(dos, "Tr\x84ger \x9A");
    std::free(dos);
}
