// A verdict rests only on the values the file holds: a field a check uses that the reading could not take
// as the file writes it (a decimal comma, two signs, letters, an empty field, a switch outside 0 and 1, a
// number outside its range, a line it cannot apply) withholds every verdict of the print until the value is
// confirmed, and the verdict line names the field with the file's text; a blank at a line's end is no field.
#include "common/test_util.h"
#include "shipped_print_state.h"
#include "core/arrangement.h"
#include "core/position_fields.h"
#include "core/value_forms.h"
#include "core/position_file.h"
#include "core/print_text.h"
#include "core/position_files.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "core/verdict.h"
#include "fasteners/fastener_tables.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec3_block.h"
#include "national_annex/nad_ec5_block.h"
#include "output/oli_capture.h"
#include "platform/env/vyk_env.h"
#include "platform/os/calllog.h"
#include "platform/os/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The file's line `line` (from 1, as the file counts its lines) with its field `field` (from 0) replaced by
// `text`; field -1 replaces the whole line.
std::string spoiled_at(const std::string& file, int line, int field, const std::string& text)
{
    std::istringstream in(file);
    std::string out, l;
    for (int n = 1; std::getline(in, l); ++n) {
        if (n == line) {
            if (field < 0) {
                l = text;
            } else {
                std::vector<std::string> f;
                std::istringstream fields(l);
                for (std::string w; std::getline(fields, w, ' ');) f.push_back(w);
                if (size_t(field) < f.size()) f[size_t(field)] = text;
                l.clear();
                for (size_t k = 0; k < f.size(); ++k) l += (k ? " " : "") + f[k];
            }
        }
        out += l + "\n";
    }
    return out;
}

// The same for the format's line `line` (the loads block at line 4): a line after the loads stands two
// lines further down for each load the file holds.
std::string spoiled(const std::string& file, int line, int field, const std::string& text)
{
    std::istringstream in(file);
    std::string l;
    int loads = 0;
    for (int n = 1; n <= POSITION_LOADS_LINE && std::getline(in, l); ++n) loads = n == POSITION_LOADS_LINE ? std::stoi(l) : 0;
    return spoiled_at(file, line > POSITION_LOADS_LINE ? line + 2 * loads : line, field, text);
}

// The file line of the values of load k (from 1).
int load_values_line(int k) { return POSITION_LOADS_LINE + 2 * k; }

class ReplacedValuesVerdict : public ::testing::Test {
protected:
    void SetUp() override
    {
        kept_.keep_and_start(dir.file("DRAM"));
        // The position as the program names its files: relative, inside the working folder.
        inp_path = dir.file("POS_01.inp");
        nad_path = dir.file("POS_01.nad");
        oli_path = dir.file("POS_01.oli");
    }
    void TearDown() override { kept_.put_back(); }

    static std::string golden(const char* name)
    {
        return testutil::read_file(std::string(TAVO_TEST_DATA_DIR "/golden/") + name + ".inp");
    }

    // Opens the bytes as the program opens a position file.
    void open(const std::string& bytes)
    {
        d = std::make_unique<TAVO52_DATA>();
        ASSERT_TRUE(testutil::write_file(inp_path, bytes));
        std::vector<FastenerFamily> failed;
        read_listed_screw_tables(&failed);
        ASSERT_EQ(d->read_data(), 0);
    }

    // The paragraphs of the summary, from its heading on (code page 437 read as UTF-8).
    std::string summary()
    {
        reset_writers();
        int e = -1;
        d->cal_Print(&e);
        const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));
        const size_t at = list.find("Zusammenfassung");
        return at == std::string::npos ? std::string() : list.substr(at);
    }

    // Whether the summary's verdict line (its paragraph "Gesamtausnutzung ...") gives a verdict.
    static bool judged(const std::string& s)
    {
        const size_t from = s.find("Gesamtausnutzung");
        const std::string line = from == std::string::npos ? std::string() : s.substr(from, s.find("#END_OF_TEXT", from) - from);
        return line.find(u8"╬Hok.") != std::string::npos || line.find(u8"╬Hnicht ok") != std::string::npos;
    }
    static bool has(const std::string& s, const std::string& what) { return s.find(what) != std::string::npos; }

    std::unique_ptr<TAVO52_DATA> d = std::make_unique<TAVO52_DATA>();
    testutil::ScratchDir dir;
    ShippedDataEnv env_{dir.file("DRAM")};

private:
    KeptPrintState kept_;
};

struct SpoilCase {
    const char* position;   // golden position file
    int line, field;        // what is spoilt (field -1: the whole line)
    const char* text;       // written there
    const char* label;      // the field the verdict line names
};

// Every field a check uses whose replacement can lower a utilisation or drop a check, in each kind of
// opening and reinforcement, spoilt in the ways a file edited by hand spoils it.
const SpoilCase kCases[] = {
    // The opening's length a: 150 in the unreinforced rectangle, 200 with plates and rods, 140 round with screws.
    {"unreinforced_rectangular", 3, 4, "150,0", "a"},
    {"unreinforced_rectangular", 3, 4, "+-150", "a"},
    {"unreinforced_rectangular", 3, 4, "abc", "a"},
    {"unreinforced_rectangular", 3, 4, "", "a"},   // a blank at the line's end: the line lacks a field
    {"unreinforced_rectangular", 3, 3, "", "h_ru"},
    {"unreinforced_rectangular", 3, 4, "99999", "a"},
    {"plates", 3, 4, "200,0", "a"},
    {"rods", 3, 4, "abc", "a"},
    {"screws", 3, 0, "160,0", "b"},
    // The checks' switches: letters, a comma, a value outside 0 and 1.
    {"unreinforced_rectangular", 7, 0, "ja", "Biegung"},
    {"unreinforced_rectangular", 7, 1, "+-1", "Schub"},
    {"unreinforced_rectangular", 7, 1, "1,0", "Schub"},
    {"unreinforced_rectangular", 7, 0, "2", "Biegung"},
    {"unreinforced_rectangular", 7, 1, "-1", "Schub"},
    {"unreinforced_round", 7, 3, "2", "Schub kappa Kreis"},
    {"unreinforced_round", 7, 3, "-1", "Schub kappa Kreis"},
    {"unreinforced_rectangular", 8, 0, "abc", "k_h"},
    // The service class beyond its list and written with a comma.
    {"rods", 2, 2, "3,0", "Nutzungsklasse"},
    {"unreinforced_rectangular", 2, 2, "7", "Nutzungsklasse"},
    // "verstärkt", the rods' steel, their count and length.
    {"rods", 9, 0, "abc", u8"verstärkt"},
    {"plates", 9, 0, "2", u8"verstärkt"},
    {"rods", 10, 4, "22,0", u8"Stahlgüte Gewindestangen"},
    {"rods", 11, 2, "", "Anzahl Gewindestangen"},
    {"rods", 11, 0, "+-380", "l_e"},
    // The screws' table indexes and count.
    {"screws", 11, 5, "99", "Schraubendurchmesser"},
    {"screws", 11, 6, "abc", u8"Schraubenlänge"},
    {"screws", 11, 3, "1,0", "Anzahl Schrauben"},
    // A line the reading cannot apply: each of its fields is named by the line the file holds there.
    {"rods", 11, -1, "380 12 2 1 13 2 4 9", "l_e"},
    {"plates", 10, -1, "80 80 15", "a_r"},
};

}  // namespace

TEST_F(ReplacedValuesVerdict, NoVerdictUntilTheReplacedValueIsConfirmedAndEachIsNamed)
{
    for (const SpoilCase& c : kCases) {
        SCOPED_TRACE(std::string(c.position) + " line " + std::to_string(c.line) + " \"" + c.text + "\"");
        const std::string file = golden(c.position);
        // The file as it stands reaches its verdict.
        open(file);
        ASSERT_TRUE(replaced_values_unconfirmed(*d).empty());
        ASSERT_TRUE(judged(summary()));

        open(spoiled(file, c.line, c.field, c.text));
        const std::string withheld = summary();
        EXPECT_FALSE(judged(withheld)) << withheld;
        EXPECT_TRUE(has(withheld, VERDICT_UNCONFIRMED)) << [this] {
            std::string all;
            for (const PositionReadReport::Finding& f : d->open_report.findings)
                all += f.value_key() + " | " + opening_finding_text(f.field, f.found, f.taken) + (f.confirmed ? " (bestätigt)" : "") + "\n";
            return all;
        }();
        // The verdict line names the field with the file's text.
        const std::string named = std::string("Ersetzt: ") + codepage::cp437_to_utf8(print_symbols(c.label));
        ASSERT_TRUE(has(withheld, named)) << withheld;
        EXPECT_TRUE(has(withheld.substr(withheld.find(named)), ": in der Datei ")) << withheld;
        // No section of the print says "ok" either.
        const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));
        EXPECT_FALSE(has(list, u8"╬Hok.")) << list;

        // Typed in the window: the value is confirmed and the verdict comes back.
        for (const PositionReadReport::Finding& f : std::vector<PositionReadReport::Finding>(d->open_report.findings))
            if (finding_withholds_verdict(*d, f)) d->open_report.confirm(f.value_key());
        EXPECT_TRUE(judged(summary()));
    }
}

TEST_F(ReplacedValuesVerdict, ASaveWritesTheValuesAndTheVerdictStandsOnThem)
{
    open(spoiled(golden("unreinforced_rectangular"), 3, 4, "150,0"));
    ASSERT_FALSE(replaced_values_unconfirmed(*d).empty());
    EXPECT_EQ(d->a, 0.0);
    ASSERT_EQ(d->write_data(), 0);
    EXPECT_TRUE(replaced_values_unconfirmed(*d).empty());
    EXPECT_TRUE(judged(summary()));
    // The next opening reads what the save wrote, as it stands.
    open(testutil::read_file(inp_path));
    EXPECT_FALSE(d->open_report.damaged());
}

TEST_F(ReplacedValuesVerdict, ValuesTheRulingKeepsDoNotWithholdTheVerdict)
{
    const std::string file = golden("unreinforced_rectangular");
    const std::string free_above_bound = spoiled_at(spoiled_at(file, load_values_line(2), 6, "8"), load_values_line(2), 7, "1.5");
    // A load's class outside its list, a free k_mod above its bound, a field no check reads (the drawing's
    // width, the import switches), a force with more decimals than the table holds.
    for (const std::string& bytes :
         {spoiled_at(file, load_values_line(1), 6, "12"), free_above_bound, spoiled(file, 5, 0, "abc"),
          spoiled(file, 13, 0, "x"), spoiled_at(file, load_values_line(1), 1, "15.00049")}) {
        SCOPED_TRACE(bytes);
        open(bytes);
        EXPECT_TRUE(replaced_values_unconfirmed(*d).empty());
        EXPECT_TRUE(judged(summary()));
    }
}

TEST_F(ReplacedValuesVerdict, ABlankOrTabAtALinesEndIsNoField)
{
    const std::string file = golden("unreinforced_round");
    // κ on, read with a blank after it; the service class 2 with a tab; "verstärkt" off with two blanks.
    std::string bytes = spoiled(file, 7, -1, "1 1 1 1 ");
    bytes = spoiled(bytes, 2, -1, "2 2 2 1\t");
    bytes = spoiled(bytes, 9, -1, "0 0 0 5  ");
    open(bytes);
    EXPECT_FALSE(d->open_report.damaged()) << (d->open_report.findings.empty() ? "" : d->open_report.findings[0].field);
    EXPECT_EQ(d->schub_kappa_kreis, 1);
    EXPECT_EQ(d->nkl, 2);
}

// Every sentence of the reading is true of the file: the loads it holds, the lines where a load's fault
// stands, the text of a value as written, what was raised or taken down, the washer the print uses.
TEST_F(ReplacedValuesVerdict, EverySentenceOfTheReadingIsTrueOfTheFile)
{
    const auto named = [this](const std::string& what) {
        for (const PositionReadReport::Finding& f : d->open_report.findings)
            if (opening_finding_text(f.field, f.found, f.taken).find(what) != std::string::npos) return true;
        return false;
    };
    const auto all = [this] {
        std::string s;
        for (const PositionReadReport::Finding& f : d->open_report.findings) s += opening_finding_text(f.field, f.found, f.taken) + "\n";
        return s;
    };
    const std::string two_loads = golden("unreinforced_rectangular");
    // A count larger than the loads the file holds: the lines after the loads are no load.
    open(spoiled(two_loads, 4, -1, "5"));
    EXPECT_EQ(d->lasten.size(), 2);
    EXPECT_TRUE(named(u8"Anzahl Lasten: in der Datei 5, übernommen 2 (die Datei enthält 2 Lasten)")) << all();
    EXPECT_FALSE(named("17 12 1")) << all();
    EXPECT_EQ(d->graf_breite, 17.0);
    // A count the reading cannot take ("2,0"): the loads are the file's lines, every line after them stays.
    open(spoiled(two_loads, 4, -1, "2,0"));
    EXPECT_EQ(d->lasten.size(), 2);
    EXPECT_TRUE(named(u8"Anzahl Lasten: in der Datei \"2,0\", übernommen 2 (nach den Zeilen der Datei)")) << all();
    EXPECT_EQ(d->open_report.findings.size(), 1u) << all();
    // A load left out is named by both its lines: its name and, on the next, the values where the fault stands.
    open(spoiled_at(two_loads, load_values_line(2), 1, "5B"));
    EXPECT_TRUE(named(u8"Last \"N Nutzlast\" (Dateizeilen 7 und 8): in der Datei V_d links \"5B\" (keine Zahl), weggelassen")) << all();
    // A force written with a minus sign of Unicode is named as the file holds it, and the sign by its code.
    open(spoiled_at(two_loads, load_values_line(2), 1, "\xE2\x88\x92" "700"));
    EXPECT_TRUE(named(u8"V_d links \"−700\" (Zeichen U+2212) (keine Zahl), weggelassen")) << all();
    // A free k_mod below the least is raised to it, not taken down.
    open(spoiled_at(spoiled_at(two_loads, load_values_line(2), 6, "8"), load_values_line(2), 7, "0.0009"));
    EXPECT_TRUE(named(u8"auf den kleinsten Wert 0.001 angehoben")) << all();
    EXPECT_FALSE(named("abgerundet")) << all();
    // A force written with more decimals than the table holds: held by its decimal text, halves away from zero.
    open(spoiled_at(spoiled_at(two_loads, load_values_line(1), 1, "32.7495"), load_values_line(1), 2, "-32.7495"));
    EXPECT_EQ(d->lasten[0].v_l, 32.75);
    EXPECT_EQ(d->lasten[0].m_l, -32.75);

    // Each field of a line the reading cannot apply is named by the line the file holds, never by the value kept.
    open(spoiled(golden("rods"), 11, -1, "380 12 2 1 13 2 4 9"));
    EXPECT_TRUE(named(u8": in der Datei Zeile 15 \"380 12 2 1 13 2 4 9\" (8 statt 7 Werte), übernommen ")) << all();
    EXPECT_FALSE(named(u8"in der Datei 100")) << all();

    // Every load left out: the forces' section says so, in the words of the results, and holds no empty table.
    open(spoiled_at(spoiled_at(two_loads, load_values_line(1), 1, "x"), load_values_line(2), 1, "y"));
    ASSERT_TRUE(d->lasten.isEmpty());
    summary();
    const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));
    const size_t forces = list.find(u8"Schnittgrößen");
    ASSERT_NE(forces, std::string::npos);
    const std::string section = list.substr(forces, list.find("#SHOWTABLE", forces) - forces);
    EXPECT_TRUE(has(section, u8"Keine Last berechnet: alle 2 Lasten der Datei wurden beim Öffnen weggelassen.")) << section;
    EXPECT_FALSE(has(section, u8"#SHOWTABLE")) << section;
    EXPECT_FALSE(has(list.substr(forces), u8"N╬\\d╬r")) << section;

    // The plates' f_t,k their grade replaces is named as the file writes it: "8.50", not 8.5.
    open(spoiled(golden("plates"), 10, 3, "8.50"));
    EXPECT_TRUE(named(u8": in der Datei 8.50, übernommen 8")) << all();

    // The washer: the print's D of the screw's table, named with the file's text where the file differs.
    const std::string screws = golden("screws");
    open(screws);
    const double table_d = d->d_unterleg;
    ASSERT_GT(table_d, 1.0);
    open(spoiled(screws, 12, 2, "abc"));
    EXPECT_EQ(d->d_unterleg, table_d);
    EXPECT_TRUE(named(u8"in der Datei \"abc\", übernommen " + format_file_double(table_d))) << all();
    EXPECT_FALSE(named(u8"übernommen 0")) << all();
    // The screw length: the file's list number, with the length it stands for.
    open(spoiled(screws, 11, 6, "0"));
    EXPECT_TRUE(named(u8": in der Datei Nr. 0 (l = ")) << all();
    EXPECT_FALSE(named("e+") || named("99999") || named("00000")) << all();
}

// The input notes follow the file's lines, whichever step of the reading named a value.
TEST_F(ReplacedValuesVerdict, TheInputNotesKeepTheFilesOrder)
{
    // Line 3's h beyond a double (its range's end), its a beyond its range (named by the range step), line 7's
    // shear switch "ja" (named by the file's reader).
    open(spoiled(spoiled(spoiled(golden("unreinforced_rectangular"), 3, 1, "1e400"), 3, 4, "99999"), 7, 1, "ja"));
    std::vector<std::string> keys;
    for (const PositionReadReport::Finding& f : d->open_report.findings) keys.push_back(f.value_key());
    EXPECT_EQ(keys, (std::vector<std::string>{"h", "a", "Schub"}));
    EXPECT_EQ(d->h, 9999.0);
}

TEST(ValueForms, ADecimalTextIsHeldHalfAwayFromZeroAndABoundIsWrittenAsAReaderWritesIt)
{
    const struct {
        const char* text;
        double held;
    } cases[] = {{"32.7495", 32.750}, {"-32.7495", -32.750}, {"2.0025", 2.003}, {"+2.0025", 2.003}, {"9.9995", 10.0},
                 {"-0.0005", -0.001}, {"0.0004", 0.0}, {"3.27495e1", 32.75}, {"6e-4", 0.001}, {"4e-5", 0.0}, {"12", 12.0}};
    for (const auto& c : cases) EXPECT_EQ(held_to_text(c.text, std::strtod(c.text, nullptr), 3), c.held) << c.text;
    // The double of 32.7495 lies below its half: rounding the double takes it down.
    EXPECT_EQ(held_to(32.7495, 3), 32.749);
    BarArrangement a;
    a.l_min = 476.04999999999995;
    a.l_max = 800;
    EXPECT_NE(screw_length_field(10, 30, a).find(u8"zulässig 476.05 bis 800 mm"), std::string::npos) << screw_length_field(10, 30, a);
    PositionReadReport left_out;
    left_out.findings = {{"Last \"A\" (Dateizeilen 5 und 6)", "Werte fehlen", POSITION_LEFT_OUT}};
    EXPECT_EQ(findings_heading(left_out), "Folgende Angaben wurden weggelassen:");
    left_out.findings.push_back({"a", "\"x\"", "0"});
    EXPECT_EQ(findings_heading(left_out), "Folgende Angaben wurden ersetzt oder weggelassen:");
}
