// Where a paragraph of the list wraps: a value stays with its unit and a symbol with its value (the
// line's end moved across every word of "(l_ad = 59 mm < 160 mm)" and "(l_ad = (12 + 47) mm < …)" for
// every unit form the list writes in code page 437: plain, with a superscript code, with the byte for
// "²"), and a line of parts breaks at the last part that fits, short parts and parts as long as the
// print's products, never inside a product.
#include "platform/viewer/oli_viewer.h"
#include "common/test_util.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

struct Word {
    std::string text;
    int page;
    double x0, y0, x1;
};

// Every word of the PDF as pdftotext finds it, with its page and the top of its box.
std::vector<Word> pdf_words(const std::string& pdf)
{
    QProcess p;
    p.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
    if (!p.waitForFinished(60000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression re(
        "<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\"[^>]*>([^<]*)</word>");
    std::vector<Word> out;
    int page = 0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0).startsWith("<page")) ++page;
        else out.push_back({m.captured(4).replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").toStdString(),
                            page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble()});
    }
    return out;
}

// The printed lines, word by word: a sub- or superscript sits a little off its line, the next line
// a pitch below.
std::vector<std::vector<Word>> pdf_line_words(const std::string& pdf)
{
    std::vector<std::vector<Word>> lines;
    int page = -1;
    double at = 0;
    for (const Word& w : pdf_words(pdf)) {
        if (lines.empty() || w.page != page || std::fabs(w.y0 - at) > 5) {
            lines.emplace_back();
            page = w.page;
            at = w.y0;
        }
        lines.back().push_back(w);
    }
    return lines;
}

std::vector<std::vector<std::string>> pdf_lines(const std::string& pdf)
{
    std::vector<std::vector<std::string>> lines;
    for (const auto& words : pdf_line_words(pdf)) {
        lines.emplace_back();
        for (const Word& w : words) lines.back().push_back(w.text);
    }
    return lines;
}

// A word as it reads without what closes a part after it ("mm)," → "mm").
std::string bare(std::string w)
{
    while (!w.empty() && std::string(",;:.)").find(w.back()) != std::string::npos) w.pop_back();
    return w;
}

} // namespace

TEST(ValueWithUnit, NoLineOfAParagraphStartsWithAUnitOrEndsWithARelation)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    // The units in the list's bytes, and as the PDF's text gives them.
    const std::vector<std::pair<std::string, std::vector<std::string>>> units = {
        {"mm", {"mm"}},
        {"kN", {"kN"}},
        {"kNm", {"kNm"}},
        {"mm\xFD", {"mm\xC2\xB2"}},
        {"N/mm\xFD", {"N/mm\xC2\xB2"}},
        {"N/mm\xCE/2\xCEr", {"N/mm2", "N/mm"}},
        {"cm\xCE/3\xCEr", {"cm3", "cm"}},
        {"kg/m\xCE/3\xCEr", {"kg/m3", "kg/m"}},
    };
    std::set<std::string> unit_words;
    for (const auto& u : units) unit_words.insert(u.second.begin(), u.second.end());
    // Ten words fill about half the line; the narrow letters then move the parts by less than the
    // narrowest of their words, over more than the parts' length.
    std::string filler;
    for (int i = 0; i < 10; ++i) filler += "Angabe" + std::to_string(i) + " ";
    const int kSteps = 110;
    // A value as a number and as a bracket ("d = (a + b) mm"): a unit after the closing bracket is the value's.
    const std::vector<std::string> values = {"59", "(12 + 47)"};
    std::string list;
    for (const std::string& value : values)
        for (const auto& u : units)
            for (int k = 0; k < kSteps; ++k)
                list += "\n#SHOWPARA\n0x0\n7\n-1\n " + filler + std::string(size_t(k) + 1, 'i') + " (l\xCE\\ad\xCEr = " + value +
                        " " + u.first + " < 160 " + u.first + ") und f\xCE\\v,d\xCEr = 19.99 " + u.first +
                        ", k\xCE\\cr\xCEr = 0.714 " + u.first + "\n#END_OF_TEXT\n0x0\n-1\n";
    testutil::ScratchDir dir;
    const std::string pdf = dir.file("units.pdf");
    const oliview::Document doc = oliview::parse(list.data(), list.size());
    ASSERT_EQ(doc.skipped, 0);
    ASSERT_TRUE(oliview::render_pdf(doc, pdf, "units"));

    const auto relation = [](const std::string& w) {
        return w == "=" || w == "<" || w == ">" || w == "\xE2\x89\xA4" || w == "\xE2\x89\xA5";
    };
    int units_seen = 0;
    std::set<std::string> line_ends;
    for (const auto& line : pdf_lines(pdf)) {
        std::string all;
        for (const std::string& w : line) all += w + " ";
        EXPECT_EQ(unit_words.count(bare(line.front())), 0u) << "a line starts with a unit: " << all;
        EXPECT_FALSE(relation(line.front())) << all;
        EXPECT_FALSE(relation(line.back())) << "a line ends with a relation: " << all;
        for (const std::string& w : line) units_seen += unit_words.count(bare(w)) > 0;
        line_ends.insert(unit_words.count(bare(line.back())) ? "unit" : line.back());
    }
    EXPECT_GE(units_seen, int(values.size() * units.size()) * kSteps * 4) << "every unit found in the PDF's text";
    // the line's end fell before, inside and after the parts
    for (const char* end : {"unit", "und"}) EXPECT_EQ(line_ends.count(end), 1u) << end;
}

// A line of many parts ("Wert1 = 1.25 kN, Wert2 = …") breaks at the last part that fits: the part
// that begins the next line would not have fitted after the line's end. The parts grow by a
// character from paragraph to paragraph, so that the line's end falls at every place in them.
TEST(LineOfParts, BreaksAtTheLastPartThatFits)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    std::string list;
    const int kParagraphs = 12;
    for (int p = 0; p < kParagraphs; ++p) {
        list += "\n#SHOWPARA\n0x0\n7\n-1\n ";
        for (int k = 1; k <= 40; ++k)
            list += "Wert" + std::string(size_t(p % 4), 'x') + std::to_string(k) + " = " + std::to_string(k * (p + 1)) + ".25 kN, ";
        list += "Ende\n#END_OF_TEXT\n0x0\n-1\n";
    }
    testutil::ScratchDir dir;
    const std::string pdf = dir.file("parts.pdf");
    const oliview::Document doc = oliview::parse(list.data(), list.size());
    ASSERT_TRUE(oliview::render_pdf(doc, pdf, "parts"));
    const double right = (2.0 + 17.0) / 2.54 * 72;   // the text area's right edge in points
    const auto lines = pdf_line_words(pdf);
    int checked = 0;
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        const std::vector<Word>& line = lines[k];
        const std::vector<Word>& next = lines[k + 1];
        if (line.back().text.back() != ',' || next.front().text.rfind("Wert", 0) != 0) continue;   // a paragraph's end
        std::string all;
        for (const Word& w : line) all += w.text + " ";
        ASSERT_GE(line.size(), 2u);
        const double blank = line[1].x0 - line[0].x1;
        size_t end = 0;
        while (end < next.size() && next[end].text.back() != ',') ++end;
        ASSERT_LT(end, next.size());
        const double part = next[end].x1 - next.front().x0;
        EXPECT_GT(line.back().x1 + blank + part, right - 0.5) << "the next line's first part would have fitted: " << all;
        ++checked;
    }
    EXPECT_GE(checked, kParagraphs * 3);
}

// Parts as long as the print's products (its k_h line: "f_m,k = 1.0414 ∙ 24.00 = 24.99 N/mm², f_t,k = 1.0414
// ∙ 19.20 = 19.99 N/mm²"), each longer than a quarter line and one longer than half a line, so that a line's
// last break between parts lies well inside it, at times short of its middle: every line of a paragraph but
// its last ends with a part, never inside a product ("… = 1.0414 ∙" / "19.20 = …"), and the part that begins
// the next line would not have fitted. A word of narrow letters before the parts grows from paragraph to
// paragraph and the parts follow in another order in each, so that the line's end falls at many places.
TEST(LineOfParts, LongPartsBreakAtTheLastPartThatFitsNeverInsideAProduct)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils not installed";
    // In the list's bytes: 0xF9 the product's dot, "N/mm" with a superscript 2.
    const std::string mm2 = "N/mm\xCE/2\xCEr";
    const std::vector<std::string> parts = {
        "f\xCE\\m,k\xCEr = 1.0414 \xF9 24.00 = 24.99 " + mm2,
        // more than half a line: the line before it breaks short of its middle
        "M\xCE\\o,d\xCEr = 0.5 \xF9 a \xF9 V\xCE\\d\xCEr \xF9 h\xCE\\ro\xCEr / h\xCE\\ef\xCEr = 0.5 \xF9 200 \xF9 12.50 \xF9 150 / 300 = 0.625 kNm",
        "f\xCE\\t,k\xCEr = 1.0414 \xF9 19.20 = 19.99 " + mm2,
        "A\xCE\\ef\xCEr = 0.714 \xF9 120 \xF9 140 = 11995 mm\xCE/2\xCEr",
        "f\xCE\\c,0,k\xCEr = 1.0000 \xF9 21.50 = 21.50 " + mm2,
    };
    const int kParagraphs = 60;
    std::string list;
    for (int p = 0; p < kParagraphs; ++p) {
        list += "\n#SHOWPARA\n0x0\n7\n-1\n " + std::string(size_t(p % 30 + 1), 'i');
        for (int k = 0; k < 9; ++k) list += " " + parts[size_t(k + p) % parts.size()] + ",";
        list += " Ende\n#END_OF_TEXT\n0x0\n-1\n";
    }
    testutil::ScratchDir dir;
    const std::string pdf = dir.file("products.pdf");
    const oliview::Document doc = oliview::parse(list.data(), list.size());
    ASSERT_EQ(doc.skipped, 0);
    ASSERT_TRUE(oliview::render_pdf(doc, pdf, "products"));
    const double left = 2.0 / 2.54 * 72, right = (2.0 + 17.0) / 2.54 * 72;   // the text area in points
    // The paragraphs' lines, without the pages' heads.
    std::vector<std::vector<Word>> lines;
    for (const auto& line : pdf_line_words(pdf))
        if (std::any_of(line.begin(), line.end(), [](const Word& w) { return w.text == "="; })) lines.push_back(line);
    int checked = 0, well_inside = 0, short_of_middle = 0;
    for (size_t k = 0; k + 1 < lines.size(); ++k) {
        const std::vector<Word>& line = lines[k];
        const std::vector<Word>& next = lines[k + 1];
        if (line.back().text == "Ende") continue;   // a paragraph's end
        std::string all;
        for (const Word& w : line) all += w.text + " ";
        for (const Word& w : next) all += "| " + w.text + " ";
        ASSERT_EQ(line.back().text.back(), ',') << "a line breaks inside a part: " << all;
        // A blank as the line sets it: after its first "=".
        size_t eq = 0;
        while (line[eq].text != "=") ++eq;
        ASSERT_LT(eq + 1, line.size()) << all;
        const double blank = line[eq + 1].x0 - line[eq].x1;
        size_t end = 0;
        while (end < next.size() && next[end].text.back() != ',') ++end;
        ASSERT_LT(end, next.size()) << all;
        const double part = next[end].x1 - next.front().x0;
        EXPECT_GT(line.back().x1 + blank + part, right - 0.5) << "the next line's first part would have fitted: " << all;
        ++checked;
        // A line that ends before three quarters of its width: a break between parts well inside it was chosen.
        well_inside += line.back().x1 < left + 0.75 * (right - left);
        short_of_middle += line.back().x1 < left + 0.5 * (right - left);
    }
    EXPECT_GE(checked, kParagraphs * 3);
    EXPECT_GE(well_inside, kParagraphs) << "lines whose last part ends before three quarters of the line";
    EXPECT_GE(short_of_middle, 5) << "lines whose last part ends before the middle of the line";
}
