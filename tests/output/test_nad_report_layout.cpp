// The parameter reports as the viewer prints them: on every page no two words overlap, so that
// tables placed side by side keep apart. Pages go to TAVO_PICTURE_DIR as pictures to look at.
#include "national_annex/nad_folders.h"
#include "national_annex/nad_test_util.h"
#include "output/nad_report_all.h"
#include "output/nad_report_ec0.h"
#include "output/nad_report_ec2.h"
#include "output/nad_report_ec3.h"
#include "output/nad_report_ec5.h"
#include "platform/layout/oli_layout.h"
#include "platform/viewer/oli_viewer.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Word {
    int page;
    std::string text;
    double x0, y0, x1, y1;
};

// Every word of the PDF with its page and box in points, as pdftotext finds them.
std::vector<Word> pdf_words(const std::string& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(30000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                                       "yMax=\"([-0-9.]+)\">([^<]*)</word>");
    std::vector<Word> out;
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        auto m = it.next();
        if (m.captured(0).startsWith("<page")) {
            ++page;
            continue;
        }
        out.push_back({page, m.captured(5).replace("&amp;", "&").toStdString(), m.captured(1).toDouble(),
                       m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4).toDouble()});
    }
    return out;
}

std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(oliview::plain(oliview::decode_text(line)));
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// The last word of each table row that goes on in the next line, with that line's first word:
// lines of the chapter tables blank up to the explanation column.
std::vector<std::pair<std::string, std::string>> continued_rows(const std::string& list)
{
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(list);
    std::string prev;
    bool table = false;
    for (std::string line; std::getline(in, line);) {
        if (line == " Kapitel      Wert                          Bedeutung") table = true;
        else if (line.rfind("#END_OF_TEXT", 0) == 0) table = false;
        else if (table && line.size() > 44 && line.find_first_not_of(' ') >= 40 && !prev.empty()) {
            const auto a = words_of(prev), b = words_of(line);
            if (!a.empty() && !b.empty()) out.emplace_back(a.back(), b.front());
        }
        prev = table ? line : std::string();
    }
    return out;
}

class NadReportLayout : public NadFolders {
protected:
    void SetUp() override
    {
        NadFolders::SetUp();
        ship_both();
        if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    }

    // The report rendered as the viewer prints it; the pairs of words that overlap.
    std::vector<std::string> overlaps(const std::string& list, const char* name)
    {
        return overlaps(rendered_words(list, name));
    }

    // The pairs of words of a rendered report that overlap.
    static std::vector<std::string> overlaps(const std::vector<Word>& words)
    {
        std::vector<std::string> out;
        // Words touch at their edges and a subscript sits inside its line; a shared area of more
        // than a point each way is an overlap.
        for (size_t i = 0; i < words.size(); ++i)
            for (size_t j = i + 1; j < words.size(); ++j) {
                const Word& a = words[i];
                const Word& b = words[j];
                if (a.page != b.page) continue;
                const double w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
                const double h = std::min(a.y1, b.y1) - std::max(a.y0, b.y0);
                if (w > 1.0 && h > 1.0)
                    out.push_back("page " + std::to_string(a.page) + ": \"" + a.text + "\" / \"" + b.text + "\"");
            }
        return out;
    }

    // The report rendered as the viewer prints it (root/<name>.pdf), and its words.
    std::vector<Word> rendered_words(const std::string& list, const char* name)
    {
        const std::string pdf = root.file(std::string(name) + ".pdf");
        const oliview::Document d = oliview::parse(list.data(), list.size());
        EXPECT_TRUE(oliview::render_pdf(d, pdf, name));
        if (const char* dir = std::getenv("TAVO_PICTURE_DIR")) {
            QProcess::execute("pdftoppm", {"-png", "-r", "110", QString::fromStdString(pdf),
                                           QString::fromStdString(std::string(dir) + "/" + name)});
            QFile::copy(QString::fromStdString(pdf), QString::fromStdString(std::string(dir) + "/" + name + ".pdf"));
            QFile lst(QString::fromStdString(std::string(dir) + "/" + name + ".lst"));
            if (lst.open(QIODevice::WriteOnly)) lst.write(list.data(), qint64(list.size()));
            const auto pages = oliview::render_images(d, 110);
            for (size_t n = 0; n < pages.size(); ++n)
                pages[n].save(QString::fromStdString(std::string(dir) + "/" + name + "_v110-" + std::to_string(n + 1) + ".png"));
        }
        const auto words = pdf_words(pdf);
        EXPECT_GT(words.size(), 20u);
        return words;
    }
};

// Places on a page picture where a cell's ink comes within `near` pixels of a column rule. A rule
// is a pixel column dark (the grey of the grid) over at least half a centimetre, taller than any
// letter; ink is what is darker than that grey, so only the black of the texts. Headings keep
// half a character from their rules, values and names a character: neither comes that close.
std::vector<std::string> ink_at_rules(const QImage& picture, int page, int near)
{
    const QImage g = picture.convertToFormat(QImage::Format_Grayscale8);
    const int w = g.width(), h = g.height(), tall = int(std::lround(h / 29.7 * 0.5));
    auto grey = [&](int x, int y) { return int(g.constScanLine(y)[x]); };
    std::vector<std::string> out;
    for (int x = near; x + near < w; ++x)
        for (int y = 0; y < h;) {
            int e = y;
            while (e < h && grey(x, e) < 235) ++e;
            if (e - y >= tall) {
                // the ink of a row counts once however many pixel columns the rule takes
                int last_hit = -100;
                for (int r = y; r < e; ++r) {
                    int d = 1;
                    while (d <= near && grey(x - d, r) >= 128 && grey(x + d, r) >= 128) ++d;
                    if (d > near) continue;
                    if (r - last_hit > 20)   // a new row of ink along this rule
                        out.push_back("page " + std::to_string(page) + ": ink " + std::to_string(d) +
                                      " px from the rule at x " + std::to_string(x) + ", y " + std::to_string(r));
                    last_hit = r;
                }
            }
            y = e + 1;
        }
    return out;
}

// The same for every page of a PDF rendered at `dpi`.
std::vector<std::string> ink_at_rules(const std::string& pdf, int dpi, int near)
{
    const QString stem = QString::fromStdString(pdf + "_" + std::to_string(dpi));
    QProcess::execute("pdftoppm", {"-png", "-r", QString::number(dpi), QString::fromStdString(pdf), stem});
    std::vector<std::string> out;
    for (int n = 1;; ++n) {
        QImage page;
        // pdftoppm pads the page number to the width of the last page's
        if (!page.load(QStringLiteral("%1-%2.png").arg(stem).arg(n)) &&
            !page.load(QStringLiteral("%1-%2.png").arg(stem).arg(n, 2, 10, QLatin1Char('0'))))
            break;
        for (const std::string& f : ink_at_rules(page, n, near)) out.push_back(f);
    }
    return out;
}

TEST_F(NadReportLayout, LoadFactorReportsOfBuildingsAndBridges)
{
    application(0, 1);
    for (const char* set : {"Deutschland", "EC-Standardparameter"}) {
        SCOPED_TRACE(set);
        ASSERT_EQ(nad_set_active(set), 0);
        const std::string list = nadtest::text_of([](FILE* f) { nad_ec0_report(f); });
        const std::string name = set[0] == 'D' ? "nad_ec0_de" : "nad_ec0_ec";
        for (const std::string& o : overlaps(list, name.c_str())) ADD_FAILURE() << o;
        // Values and names clear of their rules: on the printed page, and on the viewer's own
        // pictures at the screen's resolution.
        for (const std::string& o : ink_at_rules(root.file(name + ".pdf"), 110, 2)) ADD_FAILURE() << "PDF " << o;
        const auto pages = oliview::render_images(oliview::parse(list.data(), list.size()), 110);
        for (size_t n = 0; n < pages.size(); ++n)
            for (const std::string& o : ink_at_rules(pages[n], int(n) + 1, 2)) ADD_FAILURE() << "110 dpi " << o;
    }
}

TEST_F(NadReportLayout, TimberReportOfBothSets)
{
    application(0, 1);
    for (const char* set : {"Deutschland", "EC-Standardparameter"}) {
        SCOPED_TRACE(set);
        ASSERT_EQ(nad_set_active(set), 0);
        const std::string list = nadtest::text_of([](FILE* f) { nad_ec5_report(f); });
        for (const std::string& o : overlaps(list, set[0] == 'D' ? "nad_ec5_de" : "nad_ec5_ec")) ADD_FAILURE() << o;
    }
}

} // namespace

namespace {

// All reports one after the other, as the print writes them: no row is left alone at the top of
// a page (the "(NA.7)" line of the timber chapter table belongs to the row before it).
TEST_F(NadReportLayout, AllReportsKeepTheirLastRowsWithTheirTables)
{
    for (int app : {0, 73, 220, 242, 1, 150, 151})
    for (const char* set : {"Deutschland", "EC-Standardparameter"}) {
        SCOPED_TRACE(set);
        SCOPED_TRACE(app);
        application(app, app == 0);
        ASSERT_EQ(nad_set_active(set), 0);
        for (int alone = 0; alone < 2; ++alone) {
            // The combined report, and the concrete report alone (its rows fall at other page ends).
            const std::string list = nadtest::text_of([alone](FILE* f) {
                if (alone) {
                    nad_ec2_report(f);
                    return;
                }
                nad_report_ec0_if_relevant(f);
                nad_report_all(f);
            });
            const std::string name =
                std::string(set[0] == 'D' ? "nad_all_de_" : "nad_all_ec_") + std::to_string(app) + (alone ? "_ec2" : "");
            const auto words = rendered_words(list, name.c_str());
            for (const std::string& o : overlaps(words)) ADD_FAILURE() << o;
            // the chapter tables of the concrete report (the heading rows centre their names)
            if (app == 0 && alone)
                for (const std::string& o : ink_at_rules(root.file(name + ".pdf"), 110, 2)) ADD_FAILURE() << o;
            for (size_t i = 1; i < words.size(); ++i)
                if (words[i].page != words[i - 1].page) {
                    EXPECT_NE(words[i].text.rfind("(NA.", 0), 0u) << "page " << words[i].page << " starts with " << words[i].text;
                }
            // Each part names the set it shows, and a set without an annex cites no rule of one.
            for (size_t at = list.find("#SHOWTABLE\n0 0 1\n"); at != std::string::npos;
                 at = list.find("#SHOWTABLE\n0 0 1\n", at + 1)) {
                const std::string heading = list.substr(at + 17, list.find('\n', at + 17) - at - 17);
                EXPECT_NE(heading.find(set), std::string::npos) << heading;
            }
            if (set[0] == 'E') {
                for (const char* annex : {"NA EC", "NCI", "Tabelle NA.", "NA-DE", "NAD ", "(NA."})
                    EXPECT_EQ(list.find(annex), std::string::npos) << annex;
            }
            // Rows stay whole: a table line that holds only an explanation stands on the page of the
            // line it continues (its first word directly after that line's last, on one page).
            for (const auto& pair : continued_rows(list)) {
                bool whole = false;
                for (size_t i = 0; i + 1 < words.size() && !whole; ++i)
                    whole = words[i].text == pair.first && words[i + 1].text == pair.second && words[i].page == words[i + 1].page;
                EXPECT_TRUE(whole) << "row split: \"" << pair.first << "\" / \"" << pair.second << "\"";
            }
        }
    }
}

// The concrete report moved down so that a page ends between two lines of its exposure-class
// table (its column heading, the sub-heading naming the class columns, the class rows): every page
// that holds a class row holds the heading and the sub-heading above it, and at some move the class
// rows go over two pages. Moved down by m mm every line moves m mm, so the unshifted report gives the
// lines' places; one search finds where the page ends, and each move follows from that.
TEST_F(NadReportLayout, ContinuedTablesRepeatHeadingAndSubHeading)
{
    application(0, 1);
    static const QRegularExpression class_name("^X[A-Z]*[0-9]$");
    constexpr double kPointsPerMm = 72 / 25.4;
    double page_end = 0;   // the lowest line bottom that stays on page 1 when not moved, in points
    for (const char* set : {"Deutschland", "EC-Standardparameter"}) {
        SCOPED_TRACE(set);
        ASSERT_EQ(nad_set_active(set), 0);
        int renders = 0;
        auto words_at = [&](double mm) {
            const std::string list = nadtest::text_of([mm](FILE* f) {
                OLI_setYPositionCM(f, 1, float(mm / 10));
                nad_ec2_report(f);
            });
            const std::string name = std::string(set[0] == 'D' ? "nad_sub_de_" : "nad_sub_ec_") + std::to_string(++renders);
            return rendered_words(list, name.c_str());
        };
        // The bottoms of the table's lines on page 1 of the unshifted report: the heading, the
        // sub-heading, each class row.
        const std::vector<Word> top = words_at(0);
        std::vector<double> lines;
        for (const Word& w : top) {
            if (w.page != 1) continue;
            if (w.text == "Exp.Kl." && lines.empty()) {
                for (const Word& h : top)   // the heading is the last one above the sub-heading
                    if (h.page == 1 && h.text == "Kapitel" && h.y1 < w.y0) lines.assign(1, h.y1);
                ASSERT_EQ(lines.size(), 1u) << "no heading above the sub-heading";
                lines.push_back(w.y1);
            } else if (!lines.empty() && class_name.match(QString::fromStdString(w.text)).hasMatch())
                lines.push_back(w.y1);
        }
        ASSERT_GE(lines.size(), 5u) << "the class rows no longer start on page 1";
        ASSERT_TRUE(std::is_sorted(lines.begin(), lines.end()));
        auto last_row_page = [&](double mm) {
            const auto words = words_at(mm);
            const auto it = std::find_if(words.rbegin(), words.rend(), [](const Word& w) {
                return class_name.match(QString::fromStdString(w.text)).hasMatch();
            });
            return it == words.rend() ? 0 : it->page;
        };
        if (page_end == 0) {
            // The page ends below the lowest word of page 1 save the page number line, and above that line.
            double lo = 0, foot = 0;
            for (const Word& w : top)
                if (w.page == 1) foot = std::max(foot, w.y0);
            for (const Word& w : top)
                if (w.page == 1 && w.y0 < foot - 1) lo = std::max(lo, w.y1);
            double lo_mm = (lo - lines.back()) / kPointsPerMm, hi_mm = (foot - lines.back()) / kPointsPerMm;
            ASSERT_EQ(last_row_page(lo_mm), 1);
            ASSERT_EQ(last_row_page(hi_mm), 2);
            while (hi_mm - lo_mm > 0.3) {
                const double mid = (lo_mm + hi_mm) / 2;
                const int page = last_row_page(mid);
                ASSERT_NE(page, 0) << "moved " << mid << " mm";
                (page == 1 ? lo_mm : hi_mm) = mid;
            }
            page_end = lines.back() + lo_mm * kPointsPerMm;
        }
        int broken = 0;   // moves at which the class rows went over two pages
        for (size_t n = 0; n + 1 < lines.size(); ++n) {
            // halfway between two lines, or for the many class rows the first, one in the middle and the last
            if (n > 3 && n != lines.size() / 2 && n + 2 != lines.size()) continue;
            const double mm = (page_end - (lines[n] + lines[n + 1]) / 2) / kPointsPerMm;
            SCOPED_TRACE("moved " + std::to_string(mm) + " mm");
            const auto words = words_at(mm);
            int page = 0, first_class_page = 0;
            size_t heading = 0, sub = 0;   // where this page's heading and sub-heading are
            for (size_t i = 0; i < words.size(); ++i) {
                const Word& w = words[i];
                if (w.page != page) page = w.page, heading = sub = 0;
                if (w.text == "Kapitel") heading = i + 1;
                if (w.text == "Exp.Kl.") sub = i + 1;
                if (!class_name.match(QString::fromStdString(w.text)).hasMatch()) continue;
                if (!first_class_page) first_class_page = page;
                if (page != first_class_page) ++broken, first_class_page = page;
                EXPECT_TRUE(heading && sub && heading < sub) << "page " << page << ": " << w.text << " without its headings";
            }
        }
        EXPECT_GT(broken, 0);
    }
}


// The steel report moved down until each chapter's values reach the page's end: a chapter's row
// stays on the page of its values (the last word of its last value line), never alone at the foot of
// a page. The report fits one page; moved down by m mm every word moves m mm, so one search finds the
// move at which the last chapter's values first leave the first page, and each other chapter's move
// follows from how far above them its values end. Each chapter is looked at just before and just
// after that move (±1.5 mm, less than the row and its values take).
TEST_F(NadReportLayout, ChapterRowsStayWithTheirValues)
{
    application(0, 1);
    // a chapter and the last word of its values, in the order the report prints them
    const std::pair<const char*, const char*> kChapters[] = {
        {"6.3.2.2(2)", "Fall"}, {"2.2(2)", "Fachwerken"}, {"3.1(1)", "Schubbeulens"}, {"3(7)", "Vorank\xC3\xBCndigung"}};
    constexpr double kMaxMove = 260;   // mm: more than a page holds
    constexpr double kMargin = 1.5;    // mm either side of a chapter's move
    for (const char* set : {"Deutschland", "EC-Standardparameter"}) {
        SCOPED_TRACE(set);
        ASSERT_EQ(nad_set_active(set), 0);
        int renders = 0;
        auto words_at = [&](double mm) {
            const std::string list = nadtest::text_of([mm](FILE* f) {
                OLI_setYPositionCM(f, 1, float(mm / 10));
                nad_ec3_report(f);
            });
            const std::string name = std::string(set[0] == 'D' ? "nad_ec3_de_" : "nad_ec3_ec_") + std::to_string(++renders);
            return rendered_words(list, name.c_str());
        };
        // where a chapter's row and the last word of its values are: their words' places
        auto places = [](const std::vector<Word>& words, const char* chapter, const char* end) {
            size_t i = 0;
            while (i < words.size() && words[i].text != chapter) ++i;
            size_t j = i + 1;
            while (j < words.size() && words[j].text != end) ++j;
            return std::make_pair(i < words.size() ? &words[i] : nullptr, j < words.size() ? &words[j] : nullptr);
        };

        const std::vector<Word> top = words_at(0), moved = words_at(10);
        double bottom[4] = {};
        double scale = 0;   // points a word moves for each millimetre
        for (int c = 0; c < 4; ++c) {
            const auto [row, end] = places(top, kChapters[c].first, kChapters[c].second);
            ASSERT_TRUE(row && end) << kChapters[c].first;
            ASSERT_EQ(row->page, 1);
            ASSERT_EQ(end->page, 1) << "the report no longer fits one page";
            bottom[c] = end->y1;
            const auto [row10, end10] = places(moved, kChapters[c].first, kChapters[c].second);
            ASSERT_TRUE(row10 && end10);
            scale = (end10->y1 - end->y1) / 10;
        }
        ASSERT_NEAR(scale, 72 / 25.4, 0.01);
        // The move at which the last chapter's values first leave page 1, to a tenth of a millimetre.
        const int last = int(std::max_element(bottom, bottom + 4) - bottom);
        double lo = 0, hi = kMaxMove;
        // the page of the last chapter's last value word when moved by mm (null pointers fail, not crash)
        auto end_page = [&](double mm) {
            const std::vector<Word> words = words_at(mm);
            const Word* end = places(words, kChapters[last].first, kChapters[last].second).second;
            return end ? end->page : 0;
        };
        ASSERT_EQ(end_page(hi), 2);
        while (hi - lo > 0.1) {
            const double mid = (lo + hi) / 2;
            const int page = end_page(mid);
            ASSERT_NE(page, 0) << "moved " << mid << " mm";
            (page == 1 ? lo : hi) = mid;
        }
        for (int c = 0; c < 4; ++c) {
            const double move = hi + (bottom[last] - bottom[c]) / scale;
            for (double mm : {move - kMargin, move + kMargin}) {
                SCOPED_TRACE(std::string(kChapters[c].first) + " moved " + std::to_string(mm) + " mm");
                const std::vector<Word> words = words_at(mm);   // the places below point into it
                const auto [row, end] = places(words, kChapters[c].first, kChapters[c].second);
                ASSERT_TRUE(row && end);
                EXPECT_EQ(end->page, mm < move ? 1 : 2) << "the move no longer brings the values to the page's end";
                EXPECT_EQ(row->page, end->page) << kChapters[c].first << " apart from its values";
            }
        }
    }
}

} // namespace
