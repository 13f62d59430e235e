// A verdict rests only on the values the file holds: a field a check uses that the reading could not take
// as the file writes it (a decimal comma, two signs, letters, an empty field, a switch outside 0 and 1, a
// number outside its range, a line it cannot apply) withholds every verdict of the print until the value is
// confirmed, and the verdict line names the field with the file's text; a blank at a line's end is no field.
#include "common/added_field.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include "opened_golden_position.h"
#include "shipped_print_state.h"
#include "core/arrangement.h"
#include "core/position_fields.h"
#include "core/value_forms.h"
#include "core/position_file.h"
#include "core/print_rules.h"
#include "core/print_text.h"
#include "core/position_files.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "core/verdict.h"
#include "fasteners/fastener_tables.h"
#include "fasteners/opening_formulas.h"
#include "materials/fastener_records.h"
#include "materials/material_codes.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec3_block.h"
#include "national_annex/nad_ec5_block.h"
#include "output/oli_capture.h"
#include "platform/env/vyk_env.h"
#include "platform/os/calllog.h"
#include "platform/os/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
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

// The file line of the values of load k (from 1).
int load_values_line(int k) { return POSITION_LOADS_LINE + 2 * k; }
// The places of a load's class and k_mod on its values line: after its forces.
constexpr int kClassPlace = int(std::size(LOAD_FORCES)), kKmodPlace = kClassPlace + 1;

const bool added_field = testutil::register_added_field();

// The loads the file's count line gives.
int loads_of(const std::string& file)
{
    const std::vector<std::string> count = testutil::position_file_fields(file, POSITION_LOADS_LINE);
    return count.size() == 1 ? std::stoi(count[0]) : 0;
}

// The file's line (from 1) that holds `member`, where the declaration places it.
int line_of(const std::string& file, const char* member) { return testutil::written_place(member, loads_of(file)).line; }

// The file with the field of `member` replaced by `text`.
std::string spoiled_field(const std::string& file, const char* member, const std::string& text)
{
    const testutil::WrittenPlace at = testutil::written_place(member, loads_of(file));
    return spoiled_at(file, at.line, int(at.place), text);
}

// The fields of the file's line that holds `member`.
std::vector<std::string> fields_of_line(const std::string& file, const char* member)
{
    return testutil::position_file_fields(file, line_of(file, member));
}

std::string joined(const std::vector<std::string>& fields, const char* separator = " ")
{
    std::string line;
    for (size_t k = 0; k < fields.size(); ++k) line += (k ? separator : "") + fields[k];
    return line;
}

// The file's line that holds `member` written as `line`.
std::string with_line(const std::string& file, const char* member, const std::string& line)
{
    return spoiled_at(file, line_of(file, member), -1, line);
}

// The declared fields of `member`'s line, and the least an older file may hold there (the optional ones
// at its end left out), as the reading's message counts them ("7" or "7 bis 8").
std::string declared_count(const char* member)
{
    const int line = position_field(member)->line;
    size_t all = 0, least = 0;
    for (const PositionField& f : position_fields())
        if (f.line == line) {
            ++all;
            if (!f.optional) least = all;
        }
    return least < all ? std::to_string(least) + " bis " + std::to_string(all) : std::to_string(all);
}

// The line of `member` with one field more than its declaration holds: no reading can apply it.
std::string line_one_too_long(const std::string& file, const char* member)
{
    std::vector<std::string> f = fields_of_line(file, member);
    size_t all = 0;
    for (const PositionField& g : position_fields()) all += g.line == position_field(member)->line ? 1 : 0;
    while (f.size() <= all) f.push_back("9");
    return joined(f);
}

class ReplacedValuesVerdict : public OpenedGoldenPosition {
protected:
    // The paragraphs of the summary, from its heading on (code page 437 read as UTF-8).
    std::string summary()
    {
        const std::string list = printed_list();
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
};

// How a case spoils the file: one field, or the field's whole line.
enum class Spoil { Field, LineOneTooLong, LineOfThreeFields };

struct SpoilCase {
    const char* position;   // golden position file
    const char* member;     // the field spoilt, or one of the line spoilt
    const char* text;       // written there (a field)
    const char* label;      // the field the verdict line names
    Spoil spoil = Spoil::Field;
};

std::string spoiled_by(const std::string& file, const SpoilCase& c)
{
    switch (c.spoil) {
    case Spoil::Field: return spoiled_field(file, c.member, c.text);
    case Spoil::LineOneTooLong: return with_line(file, c.member, line_one_too_long(file, c.member));
    case Spoil::LineOfThreeFields: {
        std::vector<std::string> f = fields_of_line(file, c.member);
        f.resize(3);
        return with_line(file, c.member, joined(f));
    }
    }
    return file;
}

// Every field a check uses whose replacement can lower a utilisation or drop a check, in each kind of
// opening and reinforcement, spoilt in the ways a file edited by hand spoils it.
const SpoilCase kCases[] = {
    // The opening's length a: 150 in the unreinforced rectangle, 200 with plates and rods, 140 round with screws.
    {"unreinforced_rectangular", "a", "150,0", "a"},
    {"unreinforced_rectangular", "a", "+-150", "a"},
    {"unreinforced_rectangular", "a", "abc", "a"},
    {"unreinforced_rectangular", "a", "", "a"},   // a blank at the line's end: the line lacks a field
    {"unreinforced_rectangular", "h_ru", "", "h_ru"},
    {"unreinforced_rectangular", "a", "99999", "a"},
    {"plates", "a", "200,0", "a"},
    {"rods", "a", "abc", "a"},
    {"screws", "b", "160,0", "b"},
    // The checks' switches: letters, a comma, a value outside 0 and 1.
    {"unreinforced_rectangular", "biegung", "ja", "Biegung"},
    {"unreinforced_rectangular", "schub", "+-1", "Schub"},
    {"unreinforced_rectangular", "schub", "1,0", "Schub"},
    {"unreinforced_rectangular", "biegung", "2", "Biegung"},
    {"unreinforced_rectangular", "schub", "-1", "Schub"},
    {"unreinforced_round", "schub_kappa_kreis", "2", "Schub kappa Kreis"},
    {"unreinforced_round", "schub_kappa_kreis", "-1", "Schub kappa Kreis"},
    {"unreinforced_rectangular", "mit_kh", "abc", "k_h"},
    // The service class beyond its list and written with a comma.
    {"rods", "nkl", "3,0", "Nutzungsklasse"},
    {"unreinforced_rectangular", "nkl", "7", "Nutzungsklasse"},
    // "verstärkt", the rods' steel, their count and length.
    {"rods", "verstaerkt", "abc", u8"verstärkt"},
    {"plates", "verstaerkt", "2", u8"verstärkt"},
    {"rods", "fest_gs", "22,0", u8"Stahlgüte Gewindestangen"},
    {"rods", "n_gs", "", "Anzahl Gewindestangen"},
    {"rods", "l_e", "+-380", "l_e"},
    // The screws' table indexes and count.
    {"screws", "d_schraube", "99", "Schraubendurchmesser"},
    {"screws", "l_schraube", "abc", u8"Schraubenlänge"},
    {"screws", "n_sc", "1,0", "Anzahl Schrauben"},
    // A line the reading cannot apply: each of its fields is named by the line the file holds there.
    {"rods", "l_e", "", "l_e", Spoil::LineOneTooLong},
    {"plates", "a_r", "", "a_r", Spoil::LineOfThreeFields},
    // A round opening whose shear is checked, with κ left out of its line (the older form): the file holds
    // no κ, and the program's writer has always written one.
    {"unreinforced_round", "schub_kappa_kreis", "", "Schub kappa Kreis", Spoil::LineOfThreeFields},
};

}  // namespace

TEST_F(ReplacedValuesVerdict, NoVerdictUntilTheReplacedValueIsConfirmedAndEachIsNamed)
{
    for (const SpoilCase& c : kCases) {
        SCOPED_TRACE(std::string(c.position) + " " + c.member + " \"" + c.text + "\"");
        const std::string file = golden(c.position);
        // The file as it stands reaches its verdict.
        open(file);
        ASSERT_TRUE(replaced_values_unconfirmed(*d).empty());
        ASSERT_TRUE(judged(summary()));

        open(spoiled_by(file, c));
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
    open(spoiled_field(golden("unreinforced_rectangular"), "a", "150,0"));
    ASSERT_FALSE(replaced_values_unconfirmed(*d).empty());
    EXPECT_EQ(d->a, 0.0);
    ASSERT_EQ(d->write_data(), 0);
    EXPECT_TRUE(replaced_values_unconfirmed(*d).empty());
    EXPECT_TRUE(judged(summary()));
    // The next opening reads what the save wrote, as it stands.
    open(testutil::read_file(inp_path));
    EXPECT_FALSE(d->open_report.damaged());
}

// A panel works the answer once for a refresh and hands it on: asked with it, each question gives the held values
// (the checks' causes among them); findings added since, or another position, and the findings are worked again.
TEST_F(ReplacedValuesVerdict, AHeldAnswerStandsForItsRefreshOnly)
{
    open(spoiled_field(golden("unreinforced_rectangular"), "a", "150,0"));
    const std::vector<std::string> worked = replaced_values_unconfirmed(*d);
    ASSERT_EQ(worked.size(), 1u);
    const UnconfirmedValuesHeld held(*d);
    EXPECT_TRUE(held.stands_for(*d));
    EXPECT_EQ(held.values(), worked);
    EXPECT_EQ(replaced_values_unconfirmed(*d, &held), worked);
    EXPECT_EQ(not_verifiable_cause(*d, RESULT_KIND_OPENING, RulesFound(), &held), unconfirmed_values_cause());
    // Another position: its own findings (none), not the held ones.
    TAVO52_DATA other;
    EXPECT_FALSE(held.stands_for(other));
    EXPECT_TRUE(replaced_values_unconfirmed(other, &held).empty());
    EXPECT_NE(not_verifiable_cause(other, RESULT_KIND_OPENING, RulesFound(), &held), unconfirmed_values_cause());
    // A finding added since: worked again.
    PositionReadReport::Finding added = d->open_report.findings.front();
    added.key = position_field("h")->label;
    added.field = added.key;
    d->open_report.findings.push_back(added);
    EXPECT_EQ(replaced_values_unconfirmed(*d, &held).size(), 2u);
    d->open_report.findings.pop_back();
    // The value confirmed: a new refresh's answer holds none, and its checks give their causes again.
    d->open_report.confirm(d->open_report.findings.front().value_key());
    const UnconfirmedValuesHeld next(*d);
    EXPECT_TRUE(next.values().empty());
    EXPECT_NE(not_verifiable_cause(*d, RESULT_KIND_OPENING, RulesFound(), &next), unconfirmed_values_cause());
}

TEST_F(ReplacedValuesVerdict, ValuesTheRulingKeepsDoNotWithholdTheVerdict)
{
    const std::string file = golden("unreinforced_rectangular");
    const std::string free_above_bound =
        spoiled_at(spoiled_at(file, load_values_line(2), kClassPlace, std::to_string(LOAD_CLASS_FREE)), load_values_line(2), kKmodPlace, "1.5");
    // A load's class outside its list, a free k_mod above its bound, a field no check reads (the drawing's
    // width, the import switches), a force with more decimals than the table holds.
    for (const std::string& bytes :
         {spoiled_at(file, load_values_line(1), kClassPlace, "12"), free_above_bound, spoiled_field(file, "graf_breite", "abc"),
          spoiled_field(file, "import_sni", "x"), spoiled_at(file, load_values_line(1), 1, "15.00049")}) {
        SCOPED_TRACE(bytes);
        open(bytes);
        EXPECT_TRUE(replaced_values_unconfirmed(*d).empty());
        EXPECT_TRUE(judged(summary()));
    }
}

TEST_F(ReplacedValuesVerdict, ABlankOrTabAtALinesEndIsNoField)
{
    const std::string file = spoiled_field(golden("unreinforced_round"), "schub_kappa_kreis", "1");
    // κ on, read with a blank after it; the service class 2 with a tab; "verstärkt" off with two blanks; the
    // version and the count of loads, each with a blank after it.
    std::string bytes = with_line(file, "schub_kappa_kreis", joined(fields_of_line(file, "schub_kappa_kreis")) + " ");
    bytes = with_line(bytes, "nkl", joined(testutil::position_file_fields(spoiled_field(bytes, "nkl", "2"), line_of(bytes, "nkl"))) + "\t");
    bytes = with_line(bytes, "verstaerkt", joined(fields_of_line(bytes, "verstaerkt")) + "  ");
    bytes = spoiled_at(bytes, 1, -1, testutil::position_file_fields(bytes, 1).at(0) + " ");
    bytes = spoiled_at(bytes, POSITION_LOADS_LINE, -1, std::to_string(loads_of(file)) + " ");
    open(bytes);
    EXPECT_EQ(d->open_report.outcome, PositionReadReport::Read) << d->open_report.reason;
    EXPECT_FALSE(d->open_report.damaged()) << (d->open_report.findings.empty() ? "" : d->open_report.findings[0].field);
    EXPECT_EQ(d->schub_kappa_kreis, 1);
    EXPECT_EQ(d->nkl, 2);
    EXPECT_EQ(d->lasten.size(), loads_of(file));
}

// A tab separates the fields of a line as a blank does; a line 7 without κ (the older form) in a round
// opening whose shear is checked holds no κ: the verdict waits for it, where the file with κ written
// judges. In a rectangular opening κ acts on nothing, and nothing is named.
TEST_F(ReplacedValuesVerdict, LineSevenWithATabOrWithoutKappa)
{
    const std::string round = spoiled_field(golden("unreinforced_round"), "schub_kappa_kreis", "1");
    open(round);
    ASSERT_EQ(d->schub_kappa_kreis, 1);
    ASSERT_EQ(d->typ_durchbruch, OPENING_CIRCULAR);
    ASSERT_EQ(d->schub, 1);
    const std::string control = position_data_text(*d);

    // Each blank of the line in turn written as a tab.
    const std::vector<std::string> f = fields_of_line(round, "schub_kappa_kreis");
    for (size_t tab = 1; tab < f.size(); ++tab) {
        std::string line = f[0];
        for (size_t k = 1; k < f.size(); ++k) line += (k == tab ? "\t" : " ") + f[k];
        SCOPED_TRACE(line);
        open(with_line(round, "schub_kappa_kreis", line));
        EXPECT_FALSE(d->open_report.damaged()) << (d->open_report.findings.empty() ? "" : d->open_report.findings[0].field);
        EXPECT_EQ(position_data_text(*d), control);
        EXPECT_TRUE(judged(summary()));
    }

    const auto first_three = [](std::vector<std::string> fields) {
        fields.resize(3);
        return joined(fields);
    };
    const std::string three = first_three(f);
    for (const std::string& line : {three, three + " ", three + "\t"}) {
        SCOPED_TRACE("\"" + line + "\"");
        open(with_line(round, "schub_kappa_kreis", line));
        EXPECT_EQ(d->schub_kappa_kreis, 0);
        const std::vector<std::string> withheld = replaced_values_unconfirmed(*d);
        ASSERT_EQ(withheld.size(), 1u);
        EXPECT_EQ(withheld[0].rfind("Schub kappa Kreis: in der Datei fehlt (Zeile " +
                                        std::to_string(line_of(round, "schub_kappa_kreis")) + " \"" + three + "\")", 0),
                  0u) << withheld[0];
        const std::string s = summary();
        EXPECT_FALSE(judged(s)) << s;
        EXPECT_TRUE(has(s, std::string("Ersetzt: ") + codepage::cp437_to_utf8(print_symbols("Schub kappa Kreis")))) << s;
        // Confirmed (typed in the window), the verdict stands on κ off.
        d->open_report.confirm("Schub kappa Kreis");
        EXPECT_TRUE(judged(summary()));
    }

    // A rectangular opening, or a round one without shear: κ is read off as the older form says, and named, since
    // the file does not hold it; no check uses it, so the verdict stands.
    const std::string rect = golden("unreinforced_rectangular");
    const std::string no_shear = spoiled_field(round, "schub", "0");
    for (const std::string& bytes : {with_line(rect, "schub_kappa_kreis", first_three(fields_of_line(rect, "schub_kappa_kreis"))),
                                     with_line(no_shear, "schub_kappa_kreis", first_three(fields_of_line(no_shear, "schub")))}) {
        open(bytes);
        EXPECT_EQ(d->schub_kappa_kreis, 0);
        ASSERT_EQ(d->open_report.findings.size(), 1u) << bytes;
        EXPECT_EQ(d->open_report.findings[0].value_key(), "Schub kappa Kreis");
        EXPECT_TRUE(d->open_report.read_whole());
        EXPECT_TRUE(replaced_values_unconfirmed(*d).empty());
        EXPECT_TRUE(judged(summary()));
    }
}

// κ left out of its line withholds the verdict as soon as a check uses it, also where the user brings it into use:
// shear switched on in a round opening, a rectangle with shear made round. The shear section then says that κ off
// is the reading's replacement; given, the verdict stands on it and the section says what the engineer chose.
TEST_F(ReplacedValuesVerdict, KappaLeftOutWithholdsOnceTheUserBringsItIntoUse)
{
    const std::string round = golden("unreinforced_round");
    const auto three = [](const std::string& file) {
        std::vector<std::string> f = fields_of_line(file, "schub_kappa_kreis");
        f.resize(3);
        return with_line(file, "schub_kappa_kreis", joined(f));
    };
    const struct {
        const char* what;
        std::string file;
        void (*bring_into_use)(TAVO52_DATA&);
    } cases[] = {
        {"round, shear switched on", three(spoiled_field(round, "schub", "0")), [](TAVO52_DATA& x) { x.schub = 1; }},
        {"rectangle with shear, made round", three(spoiled_field(round, "typ_durchbruch", std::to_string(OPENING_RECTANGULAR))),
         [](TAVO52_DATA& x) { x.typ_durchbruch = OPENING_CIRCULAR; }},
    };
    const std::string replaced_words = u8"wird nicht berücksichtigt, weil \"Schub kappa Kreis\" beim Öffnen ersetzt wurde "
                                       u8"(übernommen 0); kein Urteil, bis der Wert bestätigt ist.";
    const std::string chosen_words = u8"wird nicht berücksichtigt!";
    const auto list = [this] { return codepage::cp437_to_utf8(testutil::read_file(oli_path)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.file);
        ASSERT_EQ(d->schub_kappa_kreis, 0);
        ASSERT_TRUE(replaced_values_unconfirmed(*d).empty());
        ASSERT_TRUE(judged(summary()));

        c.bring_into_use(*d);
        const std::vector<std::string> withheld = replaced_values_unconfirmed(*d);
        ASSERT_EQ(withheld.size(), 1u);
        EXPECT_EQ(withheld[0].rfind(u8"Schub kappa Kreis: in der Datei fehlt (Zeile ", 0), 0u) << withheld[0];
        EXPECT_TRUE(has(withheld[0], u8", übernommen 0")) << withheld[0];
        const std::string s = summary();
        EXPECT_FALSE(judged(s)) << s;
        EXPECT_TRUE(has(s, "Ersetzt: Schub kappa Kreis")) << s;
        EXPECT_TRUE(has(list(), replaced_words)) << list();
        EXPECT_FALSE(has(list(), chosen_words));

        d->open_report.confirm("Schub kappa Kreis");
        EXPECT_TRUE(judged(summary()));
        EXPECT_TRUE(has(list(), chosen_words));
        EXPECT_FALSE(has(list(), replaced_words));
    }
}

// The print's note under the input data names what the print computes with: a value the user gave since is not
// said to be replaced, and where the user gave each one the note is gone.
TEST_F(ReplacedValuesVerdict, ThePrintsNoteLeavesOutAValueTheUserGave)
{
    const std::string note = u8"Berechnet sind die Eingaben nach dem Öffnen, die bis zum Speichern von der Datei abweichen";
    const auto list = [this] {
        summary();
        return codepage::cp437_to_utf8(testutil::read_file(oli_path));
    };
    // a written "150,0" is taken as 0, h_ru "225,0" as 0 too (then raised to its least, 20).
    open(spoiled_field(spoiled_field(golden("unreinforced_rectangular"), "a", "150,0"), "h_ru", "225,0"));
    ASSERT_TRUE(has(list(), u8"a: in der Datei \"150,0\", übernommen 0")) << list();
    // The user gives a = 150: the print computes with it and no longer says a was replaced.
    d->a = 150;
    ASSERT_TRUE(d->open_report.confirm("a"));
    std::string l = list();
    EXPECT_TRUE(has(l, note)) << l;
    EXPECT_FALSE(has(l, u8"a: in der Datei")) << l;
    EXPECT_TRUE(has(l, u8"h_ru: in der Datei \"225,0\"") || has(l, codepage::cp437_to_utf8(print_symbols(u8"h_ru: in der Datei \"225,0\""))))
        << l;
    // h_ru given too: nothing of the reading stands in the position.
    d->h_ru = 225;
    ASSERT_TRUE(d->open_report.confirm("h_ru"));
    l = list();
    EXPECT_FALSE(has(l, note)) << l;
    EXPECT_FALSE(has(l, u8"in der Datei")) << l;
    EXPECT_TRUE(judged(summary()));
}

// A replaced value the window moves (a new h moves the rods' admissible lengths) is named as the position holds it:
// by the panel's and the verdict line's list, the print's note and the save's list. Rods d_r = 12 from the top of a
// beam 140/400, h_ro = h_ru = 140: l_ad = max(10 d, 0.5 d^2) = max(120, 72) = 120 beyond the lower crack line at
// h - h_ru = 260, so 380 <= l_e <= 400; a file's l_e = 300 is taken as 380. With h_ro = 180 and h = 440 the line
// lies at 300 and 420 <= l_e <= 440; with h = 450, h_ro = 190 at 310 and 430 <= l_e <= 450.
TEST_F(ReplacedValuesVerdict, AValueTheWindowMovesIsNamedAsItStands)
{
    open(spoiled_field(golden("rods"), "l_e", "300"));
    ASSERT_EQ(d->l_e, 380.0);
    ASSERT_EQ(replaced_values_unconfirmed(*d), std::vector<std::string>{u8"l_e [mm] (erlaubt 380 bis 400): in der Datei 300, übernommen 380"});
    // The window moves l_e to 430, the least of the new lengths.
    d->h = 450, d->h_ro = 190, d->l_e = 430;
    const std::vector<std::string> moved{u8"l_e: in der Datei 300, übernommen 430"};
    EXPECT_EQ(replaced_values_unconfirmed(*d), moved);
    EXPECT_EQ(values_written_in_place(*d), moved);
    const std::string s = summary();
    EXPECT_FALSE(judged(s)) << s;
    const std::string l = codepage::cp437_to_utf8(testutil::read_file(oli_path));
    EXPECT_TRUE(has(l, codepage::cp437_to_utf8(print_symbols(moved[0])))) << l;
    EXPECT_FALSE(has(l, u8"übernommen 380")) << l;

    // A file's l_e = 420 beyond the beam is taken as 400; moved to 420 it is the file's own value again: no longer
    // replaced, nor written in place of the file's.
    open(spoiled_field(golden("rods"), "l_e", "420"));
    ASSERT_EQ(d->l_e, 400.0);
    ASSERT_EQ(replaced_values_unconfirmed(*d).size(), 1u);
    d->h = 440, d->h_ro = 180, d->l_e = 420;
    EXPECT_TRUE(replaced_values_unconfirmed(*d).empty());
    EXPECT_TRUE(values_written_in_place(*d).empty());
    EXPECT_TRUE(judged(summary()));
}

// The screws' length: the list number the window moves is named by the length it now stands for.
TEST_F(ReplacedValuesVerdict, AScrewLengthTheWindowMovesIsNamedByItsNewLength)
{
    open(spoiled_field(golden("screws"), "l_schraube", "abc"));
    const FastenerRow* row = fastener_table_row(d->typ_schraube, d->d_schraube);
    ASSERT_NE(row, nullptr);
    const int taken = d->l_schraube, other = taken > 0 ? taken - 1 : taken + 1;
    ASSERT_LT(other, std::min(row->n_l, int(FASTENER_TABLE_LENGTHS)));
    const std::string before = u8": in der Datei \"abc\", übernommen l = " + format_file_double(row->lengths[taken]) + " mm";
    const std::vector<std::string> read = replaced_values_unconfirmed(*d);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(has(read[0], before)) << read[0];
    d->l_schraube = other;
    const std::vector<std::string> moved{u8"Schraubenlänge: in der Datei \"abc\", übernommen l = " +
                                         format_file_double(row->lengths[other]) + " mm"};
    EXPECT_EQ(replaced_values_unconfirmed(*d), moved);
    EXPECT_EQ(values_written_in_place(*d), moved);
}

// Screws without a washer: nothing uses the washer's diameter, so the file's stays, and a save writes it as read
// and names nothing; with a washer the print's D of the table is taken and named.
TEST_F(ReplacedValuesVerdict, AWasherNotUsedKeepsTheFilesDiameter)
{
    for (const char* name : {"screws", "screws_head", "screws_steel"}) {
        SCOPED_TRACE(name);
        const std::string without = spoiled_field(spoiled_field(golden(name), "mit_unterleg", "0"), "d_unterleg", "20");
        open(without);
        EXPECT_FALSE(d->open_report.damaged());
        summary();
        EXPECT_EQ(d->d_unterleg, 20.0);
        ASSERT_EQ(d->write_data(), 0);
        EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{"mit_unterleg", 0}, {"d_unterleg", 20}}));

        open(spoiled_field(spoiled_field(golden(name), "mit_unterleg", "1"), "d_unterleg", "20"));
        const double table = d->d_unterleg;
        EXPECT_NE(table, 20.0);
        EXPECT_EQ(values_written_in_place(*d).size(), 1u);
    }
}

// A character a quote would hide is named by its code, as a minus sign of Unicode is: carriage returns or a form
// feed that end a line, a no-break space that joins two values into one field.
TEST_F(ReplacedValuesVerdict, AQuoteNamesTheCharactersItWouldHide)
{
    const auto found = [this](const std::string& key) {
        for (const PositionReadReport::Finding& f : d->open_report.findings)
            if (f.value_key() == key) return f.found;
        return std::string("(none)");
    };
    // The position as the writer writes it, its line of a as an older file writes it: without the optional fields
    // the declaration places after a (a field added to the line stands there), so that a ends the line.
    TAVO52_DATA position;
    ASSERT_GT(parse_position_data(position, golden("unreinforced_rectangular")), 0);
    const std::string written = position_data_text(position);
    const size_t place = testutil::written_place("a", loads_of(written)).place;
    ASSERT_GT(place, 0u);
    const std::vector<std::string> line = fields_of_line(written, "a");
    std::vector<const PositionField*> after;
    for (const PositionField& g : position_fields())
        if (g.line == position_field("a")->line) after.push_back(&g);
    after.erase(after.begin(), after.begin() + std::ptrdiff_t(place) + 1);
    ASSERT_TRUE(std::all_of(after.begin(), after.end(), [](const PositionField* g) { return g->optional; }));
    const std::vector<std::string> up_to_a(line.begin(), line.begin() + std::ptrdiff_t(place) + 1);
    const std::string file = with_line(written, "a", joined(up_to_a));
    // a followed by what the file holds before the line's end (its LF; one CR before it is the line end's).
    const struct {
        const char* tail;
        const char* quoted;
    } ends[] = {{"\r\r", u8"\"150\" (Zeichen U+000D)"}, {"\f", u8"\"150\" (Zeichen U+000C)"}, {"\f\r\r", u8"\"150\" (Zeichen U+000C, U+000D)"}};
    for (const auto& e : ends) {
        SCOPED_TRACE(e.quoted);
        open(spoiled_field(file, "a", std::string("150") + e.tail));
        EXPECT_EQ(found("a"), e.quoted);
    }
    // A no-break space (Windows-1252 0xA0) for the blank before a, found where the declaration places a: one value
    // fewer counted, each one quoted as the file holds it, with the space's code.
    std::vector<std::string> f = up_to_a;
    f[place - 1] += "\xA0" + f[place];
    f.erase(f.begin() + std::ptrdiff_t(place));
    open(with_line(file, "a", joined(f)));
    EXPECT_TRUE(has(found("a"), u8"(Zeichen U+00A0) (" + std::to_string(f.size()) + " statt " + declared_count("a") + " Werte)"))
        << found("a");
    const std::vector<std::string> before_a(up_to_a.begin(), up_to_a.begin() + std::ptrdiff_t(place));
    EXPECT_TRUE(has(found("a"), joined(before_a) + u8"\u00A0")) << found("a");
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
    open(spoiled_at(two_loads, POSITION_LOADS_LINE, -1, "5"));
    EXPECT_EQ(d->lasten.size(), 2);
    EXPECT_TRUE(named(u8"Anzahl Lasten: in der Datei 5, übernommen 2 (die Datei enthält 2 Lasten)")) << all();
    EXPECT_FALSE(named(joined(fields_of_line(two_loads, "graf_breite")))) << all();
    EXPECT_EQ(d->graf_breite, 17.0);
    // A count the reading cannot take ("2,0"): the loads are the file's lines, every line after them stays.
    open(spoiled_at(two_loads, POSITION_LOADS_LINE, -1, "2,0"));
    EXPECT_EQ(d->lasten.size(), 2);
    EXPECT_TRUE(named(u8"Anzahl Lasten: in der Datei \"2,0\", übernommen 2 (nach den Zeilen der Datei)")) << all();
    EXPECT_EQ(d->open_report.findings.size(), 1u) << all();
    // A load left out is named by both its lines: its name and, on the next, the values where the fault stands.
    open(spoiled_at(two_loads, load_values_line(2), 1, "5B"));
    EXPECT_TRUE(named(u8"Last \"N Nutzlast\" (Dateizeilen " + std::to_string(load_values_line(2) - 1) + " und " +
                      std::to_string(load_values_line(2)) + u8"): in der Datei V_d links \"5B\" (keine Zahl), weggelassen")) << all();
    // A force written with a minus sign of Unicode is named as the file holds it, and the sign by its code.
    open(spoiled_at(two_loads, load_values_line(2), 1, "\xE2\x88\x92" "700"));
    EXPECT_TRUE(named(u8"V_d links \"−700\" (Zeichen U+2212) (keine Zahl), weggelassen")) << all();
    // A free k_mod below the least is raised to it, not taken down.
    open(spoiled_at(spoiled_at(two_loads, load_values_line(2), kClassPlace, std::to_string(LOAD_CLASS_FREE)), load_values_line(2),
                    kKmodPlace, "0.0009"));
    EXPECT_TRUE(named(u8"auf den kleinsten Wert 0.001 angehoben")) << all();
    EXPECT_FALSE(named("abgerundet")) << all();
    // A force written with more decimals than the table holds: held by its decimal text, halves away from zero.
    open(spoiled_at(spoiled_at(two_loads, load_values_line(1), 1, "32.7495"), load_values_line(1), 2, "-32.7495"));
    EXPECT_EQ(d->lasten[0].v_l, 32.75);
    EXPECT_EQ(d->lasten[0].m_l, -32.75);

    // Each field of a line the reading cannot apply is named by the line the file holds, never by the value kept.
    const std::string rods = golden("rods");
    const std::string too_long = line_one_too_long(rods, "l_e");
    open(with_line(rods, "l_e", too_long));
    EXPECT_TRUE(named(u8": in der Datei Zeile " + std::to_string(line_of(rods, "l_e")) + " \"" + too_long + "\" (" +
                      std::to_string(testutil::position_file_fields(too_long, 1).size()) + " statt " + declared_count("l_e") +
                      u8" Werte), übernommen ")) << all();
    // n_sc, which the rods' file writes as it is, is named with the line, never with its own value.
    EXPECT_FALSE(named(u8"in der Datei " + fields_of_line(rods, "n_sc").at(testutil::written_place("n_sc", 0).place) + ",")) << all();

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
    open(spoiled_field(golden("plates"), "ftk_laschen", "8.50"));
    EXPECT_TRUE(named(u8": in der Datei 8.50, übernommen 8")) << all();

    // The washer: the print's D of the screw's table, named with the file's text where the file differs.
    const std::string screws = golden("screws");
    open(screws);
    const double table_d = d->d_unterleg;
    ASSERT_GT(table_d, 1.0);
    open(spoiled_field(screws, "d_unterleg", "abc"));
    EXPECT_EQ(d->d_unterleg, table_d);
    EXPECT_TRUE(named(u8"in der Datei \"abc\", übernommen " + format_file_double(table_d))) << all();
    EXPECT_FALSE(named(u8"übernommen 0")) << all();
    // The screw length: the file's list number, with the length it stands for.
    open(spoiled_field(screws, "l_schraube", "0"));
    EXPECT_TRUE(named(u8": in der Datei Nr. 0 (l = ")) << all();
    EXPECT_FALSE(named("e+") || named("99999") || named("00000")) << all();
}

// The input notes follow the file's lines, whichever step of the reading named a value.
TEST_F(ReplacedValuesVerdict, TheInputNotesKeepTheFilesOrder)
{
    // Line 3's h beyond a double (its range's end), its a beyond its range (named by the range step), line 7's
    // shear switch "ja" (named by the file's reader).
    open(spoiled_field(spoiled_field(spoiled_field(golden("unreinforced_rectangular"), "h", "1e400"), "a", "99999"), "schub", "ja"));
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

// A load's class outside its list, however written, is the permanent class (the least k_mod), named by its
// name; it withholds no verdict (the ruling keeps the smaller resistance).
TEST_F(ReplacedValuesVerdict, ALoadClassOutsideItsListIsThePermanentClassByName)
{
    const std::string file = golden("unreinforced_rectangular");
    for (const char* text : {"99999999999", "2147483648", "9", "-1", "abc", "3,0", "1e400", ""}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        // Load 2 ("N Nutzlast", class mittel, k_mod 0.8), glued-laminated timber in NKL 2.
        open(spoiled_at(file, load_values_line(2), kClassPlace, text));
        ASSERT_EQ(d->lasten.size(), 2);
        EXPECT_EQ(d->lasten[1].kled, 0);
        // EN 1995-1-1, Table 3.1: k_mod = 0.6 for permanent loads in service class 2.
        EXPECT_EQ(d->lasten[1].kmod, 0.6);
        bool named = false;
        for (const PositionReadReport::Finding& f : d->open_report.findings) {
            const std::string t = opening_finding_text(f.field, f.found, f.taken);
            EXPECT_EQ(t.find(u8"übernommen 3"), std::string::npos) << t;
            named = named || (f.value_key() == "Last 2 KLED" && has(f.found, text) && f.taken == u8"ständig");
        }
        EXPECT_TRUE(named) << [this] {
            std::string all;
            for (const PositionReadReport::Finding& f : d->open_report.findings)
                all += f.value_key() + " | " + opening_finding_text(f.field, f.found, f.taken) + "\n";
            return all;
        }();
        EXPECT_TRUE(replaced_values_unconfirmed(*d).empty());
        EXPECT_TRUE(judged(summary()));
    }
}

// A load count smaller than the loads the file's lines hold is taken from the lines and named, in every kind of
// reinforcement: the lines after the loads are read where they stand.
TEST_F(ReplacedValuesVerdict, ALoadCountBelowTheFilesLoadsIsTakenFromItsLines)
{
    for (const char* name : {"unreinforced_rectangular", "unreinforced_round", "plates", "rods", "screws"}) {
        const std::string file = golden(name);
        open(file);
        const std::string control = position_data_text(*d);
        const int n = loads_of(file);
        ASSERT_GT(n, 0) << name;
        for (const int count : {n - 1, 0, -1}) {
            SCOPED_TRACE(std::string(name) + " count " + std::to_string(count));
            open(spoiled_at(file, POSITION_LOADS_LINE, -1, std::to_string(count)));
            EXPECT_EQ(position_data_text(*d), control);
            ASSERT_EQ(d->open_report.findings.size(), 1u);
            const PositionReadReport::Finding& f = d->open_report.findings[0];
            EXPECT_EQ(opening_finding_text(f.field, f.found, f.taken),
                      "Anzahl Lasten: in der Datei " + std::to_string(count) + u8", übernommen " + std::to_string(n) +
                          u8" (die Datei enthält " + std::to_string(n) + (n == 1 ? " Last)" : " Lasten)"));
        }
    }
}

// A screw length's list number outside its list is replaced by the nearer end of the list and named, for every
// diameter of the product, whether or not a length anchors the screws: the print states the screw's d and l,
// and a save writes the number taken.
TEST_F(ReplacedValuesVerdict, AScrewLengthNumberOutsideItsListIsReplacedForEveryDiameter)
{
    const std::string file = golden("screws");
    open(file);
    const int type = d->typ_schraube;
    for (int row = 0; const FastenerRow* r = fastener_table_row(type, row); ++row) {
        const int n = std::min(r->n_l, int(FASTENER_TABLE_LENGTHS));
        for (const int number : {-1, 99}) {
            SCOPED_TRACE("d = " + format_file_double(r->d) + " mm, Nr. " + std::to_string(number));
            open(spoiled_field(spoiled_field(file, "d_schraube", std::to_string(row)), "l_schraube", std::to_string(number)));
            ASSERT_EQ(d->d_schraube, row);
            ASSERT_GE(d->l_schraube, 0);
            ASSERT_LT(d->l_schraube, n);
            bool named = false;
            for (const PositionReadReport::Finding& f : d->open_report.findings)
                named = named || (f.value_key() == u8"Schraubenlänge" && f.found == "Nr. " + std::to_string(number));
            EXPECT_TRUE(named);
            summary();
            const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));
            const std::string size = format_file_double(r->d) + " x " + format_file_double(r->lengths[d->l_schraube]) + " mm";
            EXPECT_TRUE(has(list, size)) << size;
            EXPECT_FALSE(has(list, " x 0 mm"));
            EXPECT_FALSE(has(list, "ohne d und l der Schraube"));
            // The save writes the number the print used; the next opening reads it as it stands.
            const int taken = d->l_schraube;
            ASSERT_EQ(d->write_data(), 0);
            EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{"l_schraube", taken}, {"d_schraube", row}}));
        }
    }
}

// A rule whose values rest on a value the reading replaced is not judged until the value is confirmed, and says
// which: the rods' anchorage on l_e, the opening's length on a.
TEST_F(ReplacedValuesVerdict, ARuleOnAReplacedValueIsNotJudgedUntilItIsConfirmed)
{
    const struct {
        const char* position;
        const char* member;
        const char* text;
        PositionRule rule;
    } cases[] = {{"rods", "l_e", "abc", PositionRule::BarAnchorage},
                 {"rods", "l_e", "+-380", PositionRule::BarLength},
                 {"unreinforced_rectangular", "a", "1e400", PositionRule::OpeningLength},
                 {"screws", "l_schraube", "abc", PositionRule::BarAnchorage}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " " + c.member + " \"" + c.text + "\"");
        open(spoiled_field(golden(c.position), c.member, c.text));
        const std::string label = position_field(c.member)->label;
        const auto rule = [this, &c] {
            for (const StatedRule& r : stated_rules(*d))
                if (r.rule == c.rule) return r;
            return StatedRule();
        };
        const StatedRule waiting = rule();
        EXPECT_FALSE(waiting.judged);
        const std::string text = stated_rule_text(waiting);
        EXPECT_TRUE(has(text, u8": nicht beurteilt, bis der ersetzte Wert " + label + u8" bestätigt ist")) << text;
        EXPECT_FALSE(has(text, "eingehalten")) << text;
        summary();
        const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));
        const std::string said = codepage::cp437_to_utf8(print_symbols(u8"nicht beurteilt, bis der ersetzte Wert " + label));
        EXPECT_TRUE(has(list, said)) << said;

        d->open_report.confirm(label);
        EXPECT_TRUE(rule().judged);
        EXPECT_TRUE(has(stated_rule_text(rule()), "eingehalten")) << stated_rule_text(rule());
    }
}

// A field that no check of the position uses withholds nothing: k_h acts on glued-laminated timber only.
TEST_F(ReplacedValuesVerdict, AFieldNoCheckUsesWithholdsNothing)
{
    const std::string solid = spoiled_field(golden("rods"), "holzart", std::to_string(MAT_SOFTWOOD));
    open(solid);
    ASSERT_FALSE(d->open_report.damaged()) << d->open_report.findings[0].field;
    ASSERT_TRUE(judged(summary()));
    for (const char* text : {"2", "abc"}) {
        open(spoiled_field(solid, "mit_kh", text));
        EXPECT_TRUE(d->open_report.damaged());
        EXPECT_TRUE(replaced_values_unconfirmed(*d).empty());
        EXPECT_TRUE(judged(summary())) << text;
    }
}

// Stainless screws of 6 mm whose length number lies beyond its list: the length is replaced by the list's last
// and the embedment rule waits for it. Where that length is too short for the rule (the golden beam: h 480,
// h_ro = h_ru = 170, h_d 140; round l ≥ h_ru + 0.85 h_d + 4 d = 170 + 119 + 24 = 313 mm, rectangular
// l ≥ h_ro + h_d + 4 d = 170 + 140 + 24 = 334 mm) and where it is long enough (h 400, h_ro = h_ru = 140, h_d 120,
// rectangular 140 + 120 + 24 = 284 mm, round 140 + 102 + 24 = 266 mm), no section gives a verdict: each says
// "kein Urteil", none calls the waiting rule broken, and the table's note says why the capacity was not determined.
TEST_F(ReplacedValuesVerdict, AScrewLengthWaitingForConfirmationJudgesNoSection)
{
    const std::string golden_screws = golden("screws");
    for (const int type : {13, 15})
        for (const bool round : {true, false})
            for (const bool deep : {true, false}) {
                open(golden_screws);
                // The table row of 6 mm and the length the reading puts in place of number 13.
                int row = -1;
                for (int i = 0; const FastenerRow* r = fastener_table_row(type, i); ++i)
                    if (r->d == 6.0) row = i;
                ASSERT_GE(row, 0) << type;
                const FastenerRow* r = fastener_table_row(type, row);
                const double last = r->lengths[std::min(r->n_l, int(FASTENER_TABLE_LENGTHS)) - 1];
                SCOPED_TRACE("type " + std::to_string(type) + (round ? " round" : " rectangular") +
                             (deep ? ", h 480" : ", h 400") + ", l = " + format_file_double(last));
                std::string file = spoiled_field(golden_screws, "typ_schraube", std::to_string(type));
                file = spoiled_field(file, "rostfrei", "1");
                file = spoiled_field(file, "d_schraube", std::to_string(row));
                file = spoiled_field(file, "typ_durchbruch", round ? "1" : "0");
                if (!deep) {
                    file = spoiled_field(file, "h", "400");
                    file = spoiled_field(file, "h_ro", "140");
                    file = spoiled_field(file, "h_ru", "140");
                }
                open(spoiled_field(file, "l_schraube", "13"));
                ASSERT_EQ(d->sc_l, last);
                ASSERT_EQ(d->sc_d, 6.0);
                // The rule's own verdict: too short in the golden beam, long enough in the shallower one.
                const double h_d = d->h - d->h_ro - d->h_ru;
                const double need = (round ? d->h_ru + 0.85 * h_d : d->h_ro + h_d) + 4.0 * 6.0;
                ASSERT_EQ(deep, last < need) << need;
                summary();
                // The check's embedded lengths, formed by the calculation the print ran.
                ASSERT_EQ(bool(detailing_breach(*d)), deep);
                const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));
                const std::string results = list.substr(list.find("Ergebnisse"));
                EXPECT_FALSE(has(results, "Konstruktionsregel")) << results;
                EXPECT_FALSE(has(results, "nicht ok")) << results;
                EXPECT_FALSE(has(results, u8"Einbindelänge nicht eingehalten")) << results;
                // Three sections and the summary, each "kein Urteil".
                std::size_t withheld = 0;
                for (std::size_t at = results.find(u8"kein Urteil, bis die ersetzten Werte bestätigt sind");
                     at != std::string::npos; at = results.find(u8"kein Urteil, bis die ersetzten Werte bestätigt sind", at + 1))
                    ++withheld;
                EXPECT_EQ(withheld, 4u) << results;
                if (deep) {
                    EXPECT_TRUE(has(results, u8"n.e.: nicht ermittelt, Einbindelänge nicht beurteilt, bis der ersetzte Wert "
                                             u8"Schraubenlänge bestätigt ist"))
                        << results;
                }
            }
}
