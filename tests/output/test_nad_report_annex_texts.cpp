// The reports' own words under each set: a set without a national annex is never headed as one,
// and the mended row names print as written.
#include "national_annex/nad_folders.h"
#include "national_annex/nad_test_util.h"
#include "output/nad_report_all.h"
#include "output/nad_report_ec0.h"

#include <string>

namespace {

class NadReportTexts : public NadFolders {
protected:
    void SetUp() override
    {
        NadFolders::SetUp();
        ship_both();
        application(0, 1);   // every report, buildings and bridges
    }
    static std::string all_reports()
    {
        return nadtest::text_of([](FILE* f) {
            nad_report_ec0_if_relevant(f);
            nad_report_all(f);
        });
    }
    static int count(const std::string& text, const std::string& what)
    {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

TEST_F(NadReportTexts, TitlesNameTheAnnexOnlyUnderASetOfOne)
{
    // The title tables of the load factors (buildings, bridges), EC2, EC3, EC5, EC6 and EC9.
    const char* const titles[] = {" Lastfaktoren (Hochbau)", " Lastfaktoren (Br\201ckenbau)",
                                  " Ausgew\204hlte Nachweisparameter", " Ausgew\204hlte Bemessungsparameter"};
    ASSERT_EQ(nad_set_active("EC-Standardparameter"), 0);
    const std::string ec = all_reports();
    for (const char* annex : {"des nationalen Anhangs", "NCI", "NA.A1", "NAD Deutschland"})
        EXPECT_EQ(ec.find(annex), std::string::npos) << annex;
    for (const char* t : titles)
        EXPECT_GE(count(ec, std::string(t) + " der Eurocodes (empfohlene Werte)\n EC-Standardparameter\n"), 1) << t;

    ASSERT_EQ(nad_set_active("Deutschland"), 0);
    const std::string de = all_reports();
    for (const char* t : titles)
        EXPECT_GE(count(de, std::string(t) + " des nationalen Anhangs\n Deutschland\n"), 1) << t;
    EXPECT_EQ(de.find("der Eurocodes (empfohlene Werte)"), std::string::npos);
}

// The quasi-permanent w_inst under a set without an annex: its line names no rule of the German
// one and the four-line table keeps four lines.
TEST_F(NadReportTexts, QuasiPermanentDeflectionWithoutAnnexCitesNoAnnex)
{
    ASSERT_EQ(nad_set_active("EC-Standardparameter"), 0);
    NadEc5Block* b = nad_part_ec5();
    ASSERT_NE(b, nullptr);
    b->wnetfin_mode = 2;
    const std::string ec = all_reports();
    EXPECT_NE(ec.find(" quasist\204ndiger Kombination\n gem\204\341 Festlegung im Parametersatz\n0 0 0 0 0\n"),
              std::string::npos);
    EXPECT_EQ(ec.find("(NA.A1)"), std::string::npos);
}

// Misspelt or mis-encoded names of the load-factor report, as they print now.
TEST_F(NadReportTexts, RowNamesArePrintedAsSpelt)
{
    ASSERT_EQ(nad_set_active("Deutschland"), 0);
    const std::string de = all_reports();
    struct Case { const char* right; const char* wrong; };
    const Case cases[] = {
        {" Seitensto\341 ", " Seitensto\204 "},   // ß is 0xE1; 0x84 is ä
        {"gr2 (Horizontalkr\204fte) ", "gr2 (Horizontalkr\204fte "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(count(de, c.right), 1) << c.right;
        EXPECT_EQ(de.find(c.wrong), std::string::npos) << c.wrong;
    }
}

} // namespace

#include "platform/viewer/oli_viewer.h"

#include <QImage>

#include <cstdlib>

namespace {

// The page of a one-row table holding `cell`, at 200 dpi.
QImage table_page(const std::string& cell)
{
    const std::string list = "#SHOWTABLE\n0 1 0\n Tabelle\n1 0 -1 -1 1\n 12\n Wert        Bedeutung\n " + cell +
                             "           Schlankheitsgrad\n#END_OF_TEXT\n";
    const auto pages = oliview::render_images(oliview::parse(list.data(), list.size()), 200);
    return pages.empty() ? QImage() : pages[0];
}

// lambda-bar (byte 0xC4, lambda with a combining macron) in a report table: the bar stands over
// its letter, not in the cell after it. Where the page differs from one with a plain lambda (0xC5)
// is the bar; where that one differs from an empty cell is the letter.
TEST(NadReportGlyph, LambdaBarCarriesItsBarOverTheLetter)
{
    const QImage bar = table_page("\304"), plain = table_page("\305"), empty = table_page(" ");
    ASSERT_FALSE(bar.isNull());
    ASSERT_EQ(bar.size(), plain.size());
    ASSERT_EQ(bar.size(), empty.size());
    if (const char* dir = std::getenv("TAVO_PICTURE_DIR")) bar.save(QString(dir) + "/lambda_bar.png");
    // the columns in which two pages differ
    const auto columns = [](const QImage& a, const QImage& b, int* left, int* right) {
        *left = a.width(), *right = -1;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if ((qGray(a.pixel(x, y)) < 160) != (qGray(b.pixel(x, y)) < 160)) *left = std::min(*left, x), *right = std::max(*right, x);
    };
    int bar_left, bar_right, letter_left, letter_right;
    columns(bar, plain, &bar_left, &bar_right);
    columns(plain, empty, &letter_left, &letter_right);
    ASSERT_GE(bar_right, 0) << "no bar drawn";
    ASSERT_GE(letter_right, 0);
    const int centre = (bar_left + bar_right) / 2;
    EXPECT_TRUE(centre >= letter_left && centre <= letter_right)
        << "bar " << bar_left << ".." << bar_right << ", letter " << letter_left << ".." << letter_right;
}

} // namespace
