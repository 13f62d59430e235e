// The printed calculation of a position that opening did not read whole says so under its input
// data and names what was replaced or left out, until the position is saved; and a position whose
// utilisation lies just past the limit prints the digits that show it, through the core alone.
#include "test_print_fixture.h"

#include "core/position_file.h"
#include "core/position_fields.h"
#include "core/verdict.h"
#include "core/derived_inputs.h"
#include "core/print_text.h"
#include "out_of_range_case.h"
#include "materials/fastener_records.h"
#include "materials/fastener_type_names.h"

#include <algorithm>

namespace {

class PartialReadPrintTest : public PositionFilesTest {
protected:
    // The fixture's position with a second load "Wind Sog" (kurz, k_mod 0.9) as the file holds it.
    std::string file_with_wind()
    {
        d.lasten.append(load(4, 2, 0.9, 3));
        d.lasten[1].name = QStringLiteral("Wind Sog");
        return position_data_text(d);
    }

    static std::string with(std::string s, const std::string& from, const std::string& to)
    {
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    }

    // The paragraphs between the heading "Eingabedaten" and the annex line that follows it.
    std::vector<std::string> note_lines()
    {
        const std::vector<std::string> ps = paragraph_list(print());
        std::vector<std::string> out;
        bool input = false;
        for (const std::string& p : ps) {
            const std::string text = p.substr(p.rfind(' ', 0) == 0 ? 1 : 0);   // a paragraph starts with a blank
            if (text.rfind("Teilsicherheitsbeiwerte", 0) == 0) break;
            if (input) out.push_back(text);
            input = input || has(text, "1. Eingabedaten");
        }
        return out;
    }

};

// The lines of the first table block after `after`, from "#SHOWTABLE" up to its end.
std::vector<std::string> table_lines(const std::string& text, const std::string& after)
{
    std::vector<std::string> out;
    const size_t from = text.find("#SHOWTABLE\n", text.find(after));
    if (from == std::string::npos) return out;
    std::istringstream in(text.substr(from, text.find("#END_OF_TEXT", from) - from));
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

}  // namespace

TEST_F(PartialReadPrintTest, LoadLeftOutIsNamedUntilThePositionIsSaved)
{
    const std::string bytes = file_with_wind();
    // A "frei" load's k_mod is its own: one that is no number leaves the load out.
    ASSERT_TRUE(testutil::write_file(inp_path, with(bytes, "3 0.9\n17 12", "8 0.9x\n17 12")));
    ASSERT_EQ(d.read_data(), 0);
    ASSERT_EQ(d.lasten.size(), 1);
    cur_ec5_params = &ec5_;   // the fixture's annex, not the set the file names
    cur_ec3_params = &ec3_;

    const std::vector<std::string> lines = note_lines();
    ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
    EXPECT_EQ(lines[0], u8"Hinweis: Die Positionsdatei wurde beim Öffnen nicht vollständig gelesen. Berechnet sind "
                        u8"die Eingaben nach dem Öffnen, die bis zum Speichern von der Datei abweichen:");
    // Symbols with their indices, as the rest of the list sets them.
    EXPECT_EQ(lines[1], u8"- Last \"Wind Sog\" (Dateizeilen 7 und 8): in der Datei k╬\\mod╬r \"0.9x\" (keine positive Zahl), weggelassen");
    // The table holds the load that was read, no more; the verdict says it was reached without the other.
    EXPECT_EQ(table_rows(list(), u8"Schnittgrößen").size(), 1u);
    const std::string without = u8"Ermittelt ohne Last \"Wind Sog\" (Dateizeilen 7 und 8): in der Datei k╬\\mod╬r \"0.9x\" (keine positive Zahl), weggelassen";
    const std::string printed = list();
    EXPECT_NE(printed.find(without, printed.find("Zusammenfassung")), std::string::npos) << printed.substr(printed.find("Zusammenfassung"));

    // Saved, the file holds what is printed: no word of it any more.
    ASSERT_EQ(d.write_data(), 0);
    EXPECT_TRUE(note_lines().empty());
    EXPECT_FALSE(has(list(), "Positionsdatei"));
    EXPECT_FALSE(has(list(), "Ermittelt ohne"));
}

// Where the load's class fixes k_mod, a k_mod written with a comma is no number the file can hold, but the
// class gives it: the load is kept with its class's value, named with the file's own text until a save,
// and a save writes it. "kurz" in service class 1 of glulam: k_mod 0.9 (EN 1995-1-1, Table 3.1).
TEST_F(PartialReadPrintTest, CommaKmodOfAFixedClassIsReplacedNotLeftOut)
{
    const std::string bytes = file_with_wind();
    ASSERT_TRUE(testutil::write_file(inp_path, with(bytes, "3 0.9\n17 12", "3 0,9\n17 12")));
    ASSERT_EQ(d.read_data(), 0);
    ASSERT_EQ(d.lasten.size(), 2);
    EXPECT_EQ(d.lasten[1].kled, 3);
    EXPECT_DOUBLE_EQ(d.lasten[1].kmod, 0.9);
    cur_ec5_params = &ec5_;
    cur_ec3_params = &ec3_;
    const std::vector<std::string> lines = note_lines();
    ASSERT_EQ(lines.size(), 2u) << (lines.empty() ? "" : lines[0]);
    // Named once, with the file's own text, not as a load left out.
    EXPECT_TRUE(has(lines[1], u8"Wind Sog\" k╬\\mod╬r der Klasse")) << lines[1];
    EXPECT_TRUE(has(lines[1], u8": in der Datei \"0,9\", übernommen 0.9")) << lines[1];
    EXPECT_FALSE(has(lines[1], "weggelassen")) << lines[1];
    EXPECT_EQ(table_rows(list(), u8"Schnittgrößen").size(), 2u);

    // Saved, the file holds the load with its class's k_mod.
    ASSERT_EQ(d.write_data(), 0);
    EXPECT_TRUE(has(testutil::read_file(inp_path), "3 0.9\n17 12"));
    EXPECT_TRUE(note_lines().empty());
}

// A replaced value, a file that ends early, one that is no position file, and one that ends after
// its first line: twelve values named, the rest counted. The version and the lines missing are the
// declaration's, so that a field added by the recipe leaves the counts right.
TEST_F(PartialReadPrintTest, ReplacedValuesAndUnreadFilesAreNamed)
{
    const std::string bytes = file_with_wind();
    // The file's line n (from 1) and where it starts.
    const auto line_at = [&bytes](int n) {
        size_t from = 0;
        for (int k = 1; k < n; ++k) from = bytes.find('\n', from) + 1;
        return from;
    };
    const auto line_text = [&](int n) { return bytes.substr(line_at(n), bytes.find('\n', line_at(n)) - line_at(n)); };
    // A line of the declaration missing: each of its fields named by its label with the value the object
    // keeps; the line's first field here.
    const auto missing = [](int declared_line, const std::string& kept) {
        std::string label;
        for (const PositionField& f : position_fields())
            if (f.line == declared_line && label.empty()) label = f.label;
        return codepage::cp437_to_utf8(print_symbols("- " + label + u8": in der Datei fehlt, übernommen " +
                                                     kept.substr(0, kept.find(' '))));
    };
    // The fields declared after a line: each is named where the file ends before it.
    const auto fields_after = [](int line) {
        int n = 0;
        for (const PositionField& f : position_fields()) n += f.line > line ? 1 : 0;
        return n;
    };
    // The wind's load makes two: the first line after the loads is four further down.
    const int after_loads = POSITION_LOADS_LINE + 1;
    const size_t graphics = line_at(after_loads + 4);
    const testutil::WrittenPlace bending = testutil::written_place("biegung", 2);
    int last_line = 0;
    for (const PositionField& f : position_fields()) last_line = std::max(last_line, f.line);
    // The heading line, the first twelve records missing, and a line counting the rest.
    const auto shown = [](int missing) { return size_t(1 + std::min(missing, 12) + (missing > 12 ? 1 : 0)); };
    // Every field, and the count of loads.
    const int past_first_line = fields_after(1) + 1;
    const int more = past_first_line - 12;
    const std::string version_line = std::to_string(position_format_version(position_fields())) + "\n";
    const struct {
        const char* what;
        std::string bytes;
        std::string first_has;
        std::vector<std::string> next;   // the lines right after the first
        size_t count;                    // of all lines
    } cases[] = {
        {"a switch out of range", with_field(bytes, bending.line, int(bending.place), "7"), "gelesen. Berechnet",
         {u8"- Biegung: in der Datei \"7\" (erlaubt 0 oder 1), übernommen 1"}, 2},
        // the records after the loads are missing
        {"ends after the loads", bytes.substr(0, graphics),
         "nicht vollständig gelesen. Sie endet vorzeitig nach Zeile 8. Berechnet",
         {missing(after_loads, line_text(after_loads + 4))},
         shown(fields_after(POSITION_LOADS_LINE))},
        {"no position file", "GIF89a\n",
         u8"Hinweis: Die Positionsdatei ist keine Positionsdatei (erste Zeile \"GIF89a\"); berechnet sind die "
         u8"Vorgabewerte.",
         {}, 1},
        // every record past the version missing: the beam's two lines, the count of loads and those after it
        {"ends after its first line", version_line, "Sie endet vorzeitig nach Zeile 1.",
         {missing(2, line_text(2))},
         shown(past_first_line)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testutil::write_file(inp_path, c.bytes));
        d.read_data();
        cur_ec5_params = &ec5_;
        cur_ec3_params = &ec3_;
        const std::vector<std::string> lines = note_lines();
        ASSERT_EQ(lines.size(), c.count);
        EXPECT_TRUE(has(lines[0], c.first_has)) << lines[0];
        // A field added at a line's end (the added-field runs) is named in its line's place, among those listed.
        std::vector<std::string> listed = lines;
        if (std::getenv("TAVO_ADDED_FIELD"))
            listed.erase(std::remove_if(listed.begin() + 1, listed.end(),
                                        [](const std::string& l) { return l.rfind(u8"- k╬\\h╬r: in der Datei fehlt", 0) == 0; }),
                         listed.end());
        for (size_t i = 0; i < c.next.size() && i + 1 < listed.size(); ++i) EXPECT_EQ(listed[i + 1], c.next[i]);
        if (c.bytes == version_line && more > 0) {
            EXPECT_EQ(lines.back(), "- und " + std::to_string(more) + (more == 1 ? " weitere Angabe" : " weitere Angaben"));
        }
    }
}

// Through the core alone, as the golden prints are printed: a glulam beam whose utilisation is
// proportional to M_d (no shear force) is printed at 1.00931 and at 1.0003. Three decimals would
// show "1.009 ≤ 1.009 → ok" and "1.000 ≤ 1 → ok"; the value itself fails and passes by the tolerance.
TEST_F(PrintTest, PositionJustPastTheLimitPrintsItsExcess)
{
    d.holzart = 2;   // glulam, grade 5
    d.b = 200;
    d.h = 600;
    d.h_ro = 260;
    d.h_ru = 260;
    d.a = 200;
    d.lasten = {load(0, 100, 0.9, 3)};
    d.cal_nachweise();
    const double per_knm = d.eta_max / 100.0;
    ASSERT_GT(per_knm, 0.0);
    const std::string ok = u8"╬{C 1 0 160 0}╬Hok.╬{C 768}";
    const std::string not_ok = u8"╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}";
    // A second load at half the moment: 1.00931 / 2 = 0.504655 and 1.0003 / 2 = 0.50015, away from
    // 1 and the limit, keep three decimals in the same columns.
    const struct { double eta; std::string summary, cell, half; } cases[] = {
        {1.00931, u8"u╬\\max,Ges╬r╬b = 1.0093 > 1.009 ê " + not_ok, "1.0093", "0.505"},
        {1.0003, u8"u╬\\max,Ges╬r╬b = 1.0003 ≤ 1.009 (Überschreitung innerhalb der Toleranz, Festlegung des Programms) ê " + ok, "1.0003",
         "0.500"},
    };
    d.lasten.append(load(0, 50, 0.9, 3));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.eta);
        d.lasten[0].m_l = d.lasten[0].m_r = c.eta / per_knm;
        d.lasten[1].m_l = d.lasten[1].m_r = 0.5 * c.eta / per_knm;
        const std::string s = print();
        ASSERT_NEAR(d.eta_max, c.eta, 1e-12);
        EXPECT_TRUE(has(s, c.summary)) << s.substr(s.find("Zusammenfassung"));
        // The bending table's u_o, u_u and u (M alone: the chords' fibres alike) read as the closing
        // line does, each cell ending at its column's boundary.
        const std::vector<std::string> lines = table_lines(s, "Biegung am Durchbruch");
        ASSERT_EQ(lines.size(), 9u);
        std::vector<double> ends;
        for (std::istringstream in(lines[3]); !in.eof();) {
            double b = 0.0;
            if (in >> b) ends.push_back(b);
        }
        ASSERT_EQ(ends.size(), 13u);
        for (int r = 0; r < 2; ++r) {
            const std::string& row = lines[7 + r];
            ends.push_back(double(row.size() - 1));   // the last column ends with the row
            const std::string want = r == 0 ? c.cell : c.half;
            for (int col = 11; col <= 13; ++col) {
                const size_t end = size_t(ends[col]) + 1;   // a row starts with one blank
                ASSERT_TRUE(end >= want.size() + 1 && end <= row.size()) << row;
                EXPECT_EQ(row.substr(end - want.size() - 1, want.size() + 1), " " + want) << "column " << col << "\n" << row;
            }
            ends.pop_back();
        }
    }
}

// Values out of their ranges are replaced as the core reads the file and named under the input data
// until a save: a service class, a load class and a rod length below the lengths that anchor the rods.
TEST_F(PartialReadPrintTest, ValuesOutOfTheirRangesAreReplacedAndNamedByTheCore)
{
    ASSERT_TRUE(testutil::write_file(inp_path, out_of_range_file(d)));
    d.nkl = 2, d.l_e = 0, d.lasten[0].kled = 3;   // what the file says, not what the object held
    ASSERT_EQ(d.read_data(), 0);
    cur_ec5_params = &ec5_;
    cur_ec3_params = &ec3_;
    EXPECT_EQ(d.nkl, 3);
    EXPECT_EQ(d.lasten[0].kled, 0);
    EXPECT_DOUBLE_EQ(d.l_e, 463.0);
    const std::vector<std::string> lines = note_lines();
    ASSERT_EQ(lines.size(), 1 + out_of_range_named().size());
    // Read whole: the note says the values were adjusted, not that the file was read in part.
    EXPECT_TRUE(has(lines[0], u8"Hinweis: Beim Öffnen der Positionsdatei wurden Werte angepasst. Berechnet"))
        << lines[0];
    for (size_t i = 0; i < out_of_range_named().size(); ++i)
        EXPECT_EQ(lines[i + 1], codepage::cp437_to_utf8(print_symbols(out_of_range_named()[i])));
    // The position as read breaks no rule: the replaced length anchors the rods.
    EXPECT_TRUE(position_rule_breaches(d).empty()) << position_rule_breaches(d).front().text;

    ASSERT_EQ(d.write_data(), 0);
    EXPECT_TRUE(note_lines().empty());
}

// A screw length the table does not admit is replaced by the nearest admissible one as the core reads
// the file, and named under the input data as the window names it. SPAX d 8 with 260, 340 and 400 mm
// from the top of h 400, h_ru 100: l ≥ 400 - 100 + 4 * 8 = 332 up to 400, so 260 becomes 340.
TEST_F(PartialReadPrintTest, ScrewLengthTheTableDoesNotAdmitIsReplacedByTheCore)
{
    // The table is the process's: given back however the test ends.
    struct Restore {
        FastenerTable saved = fastener_table_spax_s_vg;
        ~Restore() { fastener_table_spax_s_vg = saved; }
    } restore;
    FastenerTable& t = fastener_table_spax_s_vg;
    t.kind = 1;
    t.row_count = 1;
    t.rows[0] = FastenerRow{};
    t.rows[0].d = 8, t.rows[0].d1 = 5.3, t.rows[0].dk = 10, t.rows[0].n_l = 3;
    const double lengths[] = {260, 340, 400};
    for (int k = 0; k < 3; ++k) t.rows[0].lengths[k] = lengths[k], t.rows[0].effective_lengths[k] = lengths[k] - 10;

    use_screw_position();
    d.b = 200, d.h = 400, d.h_ro = 180, d.h_ru = 100, d.a = 100;
    d.typ_schraube = FT_SPAX_S_VG, d.d_schraube = 0, d.l_schraube = 0, d.unten_sc = 0, d.n_sc = 1;
    ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(d)));
    ASSERT_EQ(d.read_data(), 0);
    cur_ec5_params = &ec5_;
    cur_ec3_params = &ec3_;
    EXPECT_EQ(d.l_schraube, 1);
    const std::vector<std::string> lines = note_lines();
    ASSERT_EQ(lines.size(), 2u);
    // The file holds the list's number: named as written, with the length it stands for.
    EXPECT_EQ(lines[1], u8"- Schraubenlänge (d = 8 mm, Liste Nr. 0 bis 2, zulässig 332 bis 400 mm): in der Datei "
                        u8"Nr. 0 (l = 260 mm), übernommen l = 340 mm");
}

// A file that defines three loads whose every one opening leaves out (V_d "5B", a free k_mod "abc", V_d left
// empty) is no position without loads: the error section says that the file's loads were all left out, names
// each as the input notes do, and gives no verdict. A file that defines none says "Keine Lasten definiert!",
// and one with a load kept is calculated, its verdict reached without the others.
TEST_F(PartialReadPrintTest, AFileWhoseLoadsAreAllLeftOutSaysSoAndReachesNoVerdict)
{
    d.lasten = {load(10, 5, 0.9, 3), load(11, 5, 0.5, 8), load(12, 5, 0.9, 3)};
    const char* names[] = {"G", "F frei", "S"};
    for (int i = 0; i < 3; ++i) d.lasten[i].name = QString::fromUtf8(names[i]);
    const std::string bytes = position_data_text(d);
    const std::string all_out = with(with(with(bytes, "0 10 5 0 10 5 3 0.9\n", "0 5B 5 0 10 5 3 0.9\n"),
                                          "0 11 5 0 11 5 8 0.5\n", "0 11 5 0 11 5 8 abc\n"),
                                     "0 12 5 0 12 5 3 0.9\n", "0  5 0 12 5 3 0.9\n");
    const auto printed = [&](const std::string& file) {
        EXPECT_TRUE(testutil::write_file(inp_path, file));
        EXPECT_EQ(d.read_data(), 0);
        cur_ec5_params = &ec5_;   // the fixture's annex, not the set the file names
        cur_ec3_params = &ec3_;
        return print();
    };
    const std::string s = printed(all_out);
    ASSERT_EQ(d.lasten.size(), 0);
    const std::string errors = s.substr(std::min(s.find("Fehlermeldungen"), s.size()));
    ASSERT_FALSE(errors.empty()) << s;
    EXPECT_FALSE(has(errors, "Keine Lasten definiert!")) << errors;
    EXPECT_TRUE(has(errors, u8"Keine Last berechnet: alle 3 Lasten der Datei wurden beim Öffnen weggelassen.")) << errors;
    // Each load by its name and file line, as the notes under the input data name it.
    const std::vector<std::string> ps = paragraph_list(errors);
    for (const char* load : {u8"Last \"G\" (Dateizeilen 5 und 6): in der Datei V╬\\d╬r links \"5B\" (keine Zahl), weggelassen",
                             u8"Last \"F frei\" (Dateizeilen 7 und 8): in der Datei k╬\\mod╬r \"abc\" (keine positive Zahl), weggelassen",
                             u8"Last \"S\" (Dateizeilen 9 und 10): in der Datei V╬\\d╬r links \"\" (keine Zahl), weggelassen"}) {
        EXPECT_NE(std::find(ps.begin(), ps.end(), std::string(" ") + load), ps.end()) << load << "\n" << errors;
        EXPECT_TRUE(has(s.substr(0, s.find("Fehlermeldungen")), load)) << load;
    }
    for (const char* verdict : {"Hok.", "Zusammenfassung", "Ergebnisse", "Nachweis erf"}) EXPECT_FALSE(has(s, verdict)) << verdict;

    // Saved, the file defines no load: that is what the print says then.
    ASSERT_EQ(d.write_data(), 0);
    const std::string saved = print();
    EXPECT_TRUE(has(saved, "Keine Lasten definiert!")) << saved;
    EXPECT_FALSE(has(saved, "weggelassen")) << saved;

    // One load kept: calculated, and the verdict names the two left out.
    const std::string one_kept = printed(with(with(bytes, "0 10 5 0 10 5 3 0.9\n", "0 5B 5 0 10 5 3 0.9\n"),
                                               "0 11 5 0 11 5 8 0.5\n", "0 11 5 0 11 5 8 abc\n"));
    ASSERT_EQ(d.lasten.size(), 1);
    EXPECT_FALSE(has(one_kept, "Fehlermeldungen"));
    EXPECT_FALSE(has(one_kept, "Keine Last"));
    const std::string summary = one_kept.substr(std::min(one_kept.find("Zusammenfassung"), one_kept.size()));
    EXPECT_TRUE(has(summary, u8"Ermittelt ohne Last \"G\" (Dateizeilen 5 und 6)")) << summary;
    EXPECT_TRUE(has(summary, u8"Ermittelt ohne Last \"F frei\" (Dateizeilen 7 und 8)")) << summary;
}
