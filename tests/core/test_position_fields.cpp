// The position's fields declared once: the file's writer and reader and the reading's ranges each
// walk every declared field; a walk that forgets one fails here with the field and the walk named.
#include "test_print_fixture.h"

#include "core/position_fields.h"
#include "core/position_file.h"
#include "core/position_reading.h"
#include "core/unconfirmed_values.h"

#include <sstream>

namespace {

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
