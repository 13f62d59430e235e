// The position's fields declared once: the file's writer and reader and the reading's ranges each
// walk every declared field; a walk that forgets one fails here with the field and the walk named.
#include "test_print_fixture.h"

#include "core/position_fields.h"
#include "core/position_file.h"
#include "core/position_reading.h"
#include "core/unconfirmed_values.h"
#include "common/added_field.h"

#include <algorithm>
#include <cstring>
#include <set>
#include <sstream>

namespace {

const bool added_field = testutil::register_added_field();

std::vector<std::string> file_line(const std::string& bytes, int line)
{
    std::istringstream in(bytes);
    std::string l;
    for (int k = 0; k < line && std::getline(in, l); ++k) {}
    std::vector<std::string> fields;
    std::istringstream f(l);
    for (std::string v; std::getline(f, v, ' ');) fields.push_back(v);
    return fields;
}

// A value of the field other than the default's, still inside its range and lists where it has them.
void change(TAVO52_DATA& d, const PositionField& f)
{
    if (f.is_switch) d.*f.i = 1 - d.*f.i;
    else if (f.i) d.*f.i = f.ranged && d.*f.i + 1 > f.hi ? int(f.lo) : d.*f.i + 1;
    else d.*f.d = f.ranged && d.*f.d + 0.5 > f.hi ? f.lo : d.*f.d + 0.5;
}

std::string text_of(const TAVO52_DATA& d, const PositionField& f)
{
    return f.i ? std::to_string(d.*f.i) : format_file_double(d.*f.d);
}

} // namespace

// The file of a position without loads: line n of the declaration is line n of the file, except that
// the loads block is its count alone. Each field changed alone is written at its place, and read back
// into its member, and nothing else moves.
TEST(PositionFields, TheWriterAndTheReaderTakeEveryDeclaredField)
{
    TAVO52_DATA defaults;
    defaults.lasten.clear();
    const std::string unchanged = position_data_text(defaults);
    for (const PositionField& f : position_fields()) {
        SCOPED_TRACE(f.member);
        TAVO52_DATA d;
        d.lasten.clear();
        change(d, f);
        const std::string bytes = position_data_text(d);
        int place = 0;
        for (const PositionField& g : position_fields())
            if (&g != &f && g.line == f.line && &g < &f) ++place;
        const std::vector<std::string> written = file_line(bytes, f.line);
        ASSERT_LT(size_t(place), written.size()) << "the writer leaves out " << f.member;
        EXPECT_EQ(written[size_t(place)], text_of(d, f)) << "the writer does not write " << f.member << " at its place";
        EXPECT_EQ(file_line(unchanged, f.line).size(), written.size());

        TAVO52_DATA r;
        parse_position_data(r, bytes);
        EXPECT_EQ(text_of(r, f), text_of(d, f)) << "the reader does not read " << f.member;
        EXPECT_EQ(position_data_text(r), bytes) << "reading " << f.member << " moved another field";
    }
}

// Every declared range is the reading's: a value past its upper end is replaced by that end and named
// with the declared label, a value on it kept.
TEST(PositionFields, TheReadingBringsEveryRangedFieldIntoItsRange)
{
    for (const PositionField& f : position_fields()) {
        if (!f.ranged) continue;
        SCOPED_TRACE(f.member);
        for (const bool past : {true, false}) {
            TAVO52_DATA d;
            const double at = past ? f.hi + 1 : f.hi;
            if (f.i) d.*f.i = int(at);
            else d.*f.d = at;
            TAVO52_DATA r;
            PositionReadReport report;
            parse_position_data(r, position_data_text(d), &report);
            r.open_report = report;
            name_out_of_range_values(r);
            bool named = false;
            for (const PositionReadReport::Finding& n : r.open_report.findings)
                named = named || n.field == f.label;
            EXPECT_EQ(named, past) << "the reading's ranges leave out " << f.member;
            const double taken = f.i ? double(r.*f.i) : r.*f.d;
            EXPECT_EQ(taken, f.hi) << f.member;
        }
    }
}

// The six forces of a load, declared once: the file's values line holds them in that order, and the
// reading names a force beyond ±9999 by its one label.
TEST(PositionFields, TheLoadsForcesAreWrittenReadAndNamedAsDeclared)
{
    TAVO52_DATA d;
    for (size_t k = 0; k < 6; ++k) d.lasten[0].*LOAD_FORCES[k].member = double(k + 1);
    // Line 6: the first load's values.
    EXPECT_EQ(file_line(position_data_text(d), 6), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "0", "0.6"}));
    for (const LoadForce& force : LOAD_FORCES) {
        SCOPED_TRACE(force.label);
        TAVO52_DATA file;
        file.lasten[0].*force.member = -10000;
        TAVO52_DATA r;
        PositionReadReport report;
        parse_position_data(r, position_data_text(file), &report);
        r.open_report = report;
        name_out_of_range_values(r);
        ASSERT_EQ(r.open_report.findings.size(), 1u);
        EXPECT_EQ(opening_finding_text(r.open_report.findings[0].field, r.open_report.findings[0].found,
                                       r.open_report.findings[0].taken),
                  std::string("Last 1 ") + force.label + ": in der Datei -10000, übernommen -9999");
        EXPECT_EQ(r.lasten[0].*force.member, -9999);
    }
}

// A field added by the recipe, both ways, to a copy of the declaration: k_h (a new position's 1.0)
// stands in for a new input. The writer and the reader take it with no edit of their own, a file
// written before it gives it its default, and a field read from a later version raises the version
// written and read.
TEST(PositionFields, AFieldAddedToTheDeclarationIsTakenAndAnOlderFileGivesItsDefault)
{
    if (testutil::k_h_declared()) GTEST_SKIP() << "this run declares k_h already (TAVO_ADDED_FIELD)";
    const auto added = [](int line, bool optional, int from_version) {
        std::vector<PositionField> declared = position_fields();
        PositionField f{"k_h", "k_h", line};
        f.d = &TAVO52_DATA::k_h;
        f.optional = optional;
        f.from_version = from_version;
        auto after = std::find_if(declared.rbegin(), declared.rend(), [&](const PositionField& g) { return g.line <= line; });
        declared.insert(after.base(), f);
        return declared;
    };
    // The version, the last line and the first free line as the shipped declaration has them, so that
    // a field a developer adds by the recipe leaves this test standing.
    const int version = position_format_version(position_fields());
    int last_line = 0;
    for (const PositionField& g : position_fields()) last_line = std::max(last_line, g.line);
    // Without loads line n of the declaration is line n of the file.
    TAVO52_DATA shipped;   // a file written before the field was declared
    shipped.lasten.clear();
    const std::string older = position_data_text(shipped);
    std::vector<std::string> last_with_k_h = file_line(older, last_line);
    last_with_k_h.push_back("2.5");
    struct Case {
        const char* what;
        std::vector<PositionField> declared;
        int line;
        int version;
        std::vector<std::string> written;   // the field's line with k_h = 2.5
    };
    const Case cases[] = {
        {"optional, the last of the last line", added(last_line, true, 1), last_line, version, last_with_k_h},
        {"read from a later version on, a line of its own", added(last_line + 1, false, version + 1),
         last_line + 1, version + 1, {"2.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAVO52_DATA d;
        d.lasten.clear();
        d.k_h = 2.5;
        const std::string bytes = position_data_text(d, c.declared);
        EXPECT_EQ(file_line(bytes, 1), std::vector<std::string>{std::to_string(c.version)});
        EXPECT_EQ(file_line(bytes, c.line), c.written);
        // Everything the shipped declaration writes stays as it was.
        EXPECT_EQ(file_line(bytes, 2), file_line(older, 2));

        TAVO52_DATA r;
        PositionReadReport report;
        EXPECT_EQ(parse_position_data(r, bytes, &report, c.declared), c.version);
        EXPECT_EQ(report.outcome, PositionReadReport::Read);
        EXPECT_TRUE(report.findings.empty());
        EXPECT_EQ(r.k_h, 2.5);
        EXPECT_EQ(position_data_text(r, c.declared), bytes);

        // An older file: the field takes a new position's value, whatever the object held, unnamed.
        TAVO52_DATA o;
        o.k_h = 3.0;
        PositionReadReport older_report;
        parse_position_data(o, older, &older_report, c.declared);
        EXPECT_EQ(o.k_h, 1.0);
        EXPECT_TRUE(older_report.findings.empty());
        EXPECT_TRUE(older_report.read_whole());
    }
    // A version beyond the one written is no position file of this program.
    TAVO52_DATA r;
    PositionReadReport report;
    const std::string later = std::to_string(version + 2) + older.substr(older.find('\n'));
    parse_position_data(r, later, &report, cases[1].declared);
    EXPECT_EQ(report.outcome, PositionReadReport::NotPositionData);
}

namespace {

// Line n of a file without its end, and the file with line n replaced.
std::string line_text(const std::string& bytes, int n)
{
    size_t from = 0;
    for (int k = 1; k < n; ++k) from = bytes.find('\n', from) + 1;
    return bytes.substr(from, bytes.find('\n', from) - from);
}
std::string with_line(const std::string& bytes, int n, const std::string& text)
{
    size_t from = 0;
    for (int k = 1; k < n; ++k) from = bytes.find('\n', from) + 1;
    return bytes.substr(0, from) + text + bytes.substr(bytes.find('\n', from));
}
// The fields of line n before `member`'s place in it, as the writer writes a new position's.
std::string line_before(const std::string& bytes, const char* member)
{
    const PositionField* f = position_field(member);
    int place = 0;
    for (const PositionField& g : position_fields())
        if (g.line == f->line && &g < f) ++place;
    const std::vector<std::string> written = file_line(bytes, f->line);
    std::string text;
    for (int k = 0; k < place; ++k) text += (k ? " " : "") + written[size_t(k)];
    return text;
}

} // namespace

// Optional fields added to a line one after the other: a file written before either, or before the
// second, gives each field it lacks its default; and an optional field added to the line read from
// version 2 on does not make a version-1 file hold that line, nor any line after it. k_h (a new
// position's 1.0) stands in for the field added last, the object holding 3 before each reading. The
// lines are the declaration's (positions without loads: line n of the declaration is line n of the
// file), so that a field added by the recipe leaves this test standing.
TEST(PositionFields, OptionalFieldsAddedOneAfterAnotherEachTakeTheirDefault)
{
    if (testutil::k_h_declared()) GTEST_SKIP() << "this run declares k_h already (TAVO_ADDED_FIELD)";
    const auto with_k_h_after = [](const char* member) {
        std::vector<PositionField> declared = position_fields();
        const auto at = std::find_if(declared.begin(), declared.end(),
                                     [&](const PositionField& f) { return std::strcmp(f.member, member) == 0; });
        PositionField k_h{"k_h", "k_h", at->line};
        k_h.d = &TAVO52_DATA::k_h;
        k_h.optional = true;
        declared.insert(at + 1, k_h);
        return declared;
    };
    // Line 7 ends with the optional shear switch of a circle (a new position's 0).
    const std::vector<PositionField> on_line_7 = with_k_h_after("schub_kappa_kreis");
    TAVO52_DATA shipped;
    shipped.lasten.clear();
    const std::string bytes = position_data_text(shipped);
    const int line7 = position_field("schub_kappa_kreis")->line;
    const std::string before = line_before(bytes, "schub_kappa_kreis");
    // κ left out is named (the file does not hold it, and a check may use it); k_h, which no check reads, is not.
    struct Case {
        const char* what;
        std::string line7;
        int schub_kappa_kreis;
        double k_h;
        bool kappa_named;
    };
    const Case cases[] = {
        {"written before both", before, 0, 1.0, true},
        {"written before the second", before + " 1", 1, 1.0, false},
        {"written with both", before + " 1 2.5", 1, 2.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = with_line(bytes, line7, c.line7);
        TAVO52_DATA r;
        r.schub_kappa_kreis = 1 - c.schub_kappa_kreis;
        r.k_h = 3.0;
        PositionReadReport report;
        parse_position_data(r, file, &report, on_line_7);
        EXPECT_EQ(r.schub_kappa_kreis, c.schub_kappa_kreis);
        EXPECT_EQ(r.k_h, c.k_h);
        EXPECT_TRUE(report.read_whole());
        ASSERT_EQ(report.findings.size(), c.kappa_named ? 1u : 0u);
        if (c.kappa_named) {
            EXPECT_EQ(report.findings[0].value_key(), position_field("schub_kappa_kreis")->label);
        }
    }

    // The number of decimals' line, read from version 2 on: a version-1 file ends before it.
    const std::vector<PositionField> on_a_later_line = with_k_h_after("nk_sni");
    TAVO52_DATA d;
    d.lasten.clear();
    d.k_h = 2.5;
    const std::string whole = position_data_text(d, on_a_later_line);
    const int nk_line = position_field("nk_sni")->line;
    std::string v1 = "1\n";
    for (int line = 2; line < nk_line; ++line) v1 += line_text(whole, line) + "\n";
    TAVO52_DATA r;
    r.k_h = 3.0;
    r.nk_sni = 4;
    PositionReadReport report;
    EXPECT_EQ(parse_position_data(r, v1, &report, on_a_later_line), 1);
    EXPECT_EQ(r.k_h, 1.0);
    EXPECT_EQ(r.nk_sni, TAVO52_DATA().nk_sni);
    EXPECT_TRUE(report.read_whole());
    EXPECT_TRUE(report.findings.empty());
}

// An optional field whose line ends before it takes a new position's value, not 0 nor what the object
// held: the optional shear switch of a circle (a new position's 0) with the object holding 1 before.
TEST(PositionFields, AnOptionalFieldAnOlderLineLacksTakesItsDefault)
{
    TAVO52_DATA shipped;
    shipped.lasten.clear();
    const std::string bytes = position_data_text(shipped);
    const std::string file = with_line(bytes, position_field("schub_kappa_kreis")->line,
                                       line_before(bytes, "schub_kappa_kreis"));
    TAVO52_DATA r;
    r.schub_kappa_kreis = 1;
    PositionReadReport report;
    parse_position_data(r, file, &report);
    EXPECT_EQ(r.schub_kappa_kreis, shipped.schub_kappa_kreis);
    EXPECT_TRUE(report.read_whole());
}

// The added-field runs add a field at the end of each line listed in TAVO_FIELD_LINES (cmake/tavo.cmake):
// that list is every line of the declaration that holds fields, so a new line of fields is run over too.
TEST(FieldLinesOfTheAddedFieldRuns, AreEveryLineOfTheDeclarationThatHoldsFields)
{
    std::set<int> listed;
    std::istringstream in(TAVO_FIELD_LINES);
    for (int line; in >> line;) listed.insert(line);
    std::set<int> declared;
    for (const PositionField& f : position_fields()) declared.insert(f.line);
    EXPECT_EQ(listed, declared);
}
