// A print whose verdict waits for replaced values holds no verdict anywhere: a force beyond the table read
// from the file's text, and a rule line that says it is not judged, judge nothing in the same breath.
#include "common/added_field.h"
#include "common/position_lines.h"
#include "common/test_util.h"
#include "opened_golden_position.h"
#include "core/position_fields.h"
#include "core/print_rules.h"
#include "core/print_text.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "core/verdict.h"
#include "fasteners/fastener_tables.h"
#include "materials/fastener_type_names.h"
#include "platform/os/codepage.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

const bool added_field = testutil::register_added_field();

class ReplacedValuesWithheldPrint : public OpenedGoldenPosition {
protected:
    std::string print() { return printed_list(); }

    // The lines of the print that hold `what`.
    static std::vector<std::string> lines_with(const std::string& list, const std::string& what)
    {
        std::vector<std::string> found;
        std::istringstream in(list);
        for (std::string line; std::getline(in, line);)
            if (line.find(what) != std::string::npos) found.push_back(line);
        return found;
    }
    // The print's verdicts, as its verdict lines write them (coloured, after the arrow).
    static bool judges(const std::string& s) { return has(s, u8"╬Hok.") || has(s, u8"╬Hnicht ok"); }
};

}  // namespace

// A force written beyond a double ("1e400") is held at the table's end, 9999, and is no value of the file: every
// section's closing line and the summary say that no verdict is reached until it is confirmed, none says "ok" or
// "nicht ok". Confirmed (typed), the verdict stands on it.
TEST_F(ReplacedValuesWithheldPrint, AForceBeyondTheTableWithholdsEveryVerdict)
{
    const struct {
        const char* position;
        double LoadRow::*force;
        const char* text;
        double held;
    } cases[] = {
        {"unreinforced_rectangular", &LoadRow::m_l, "1e400", LOAD_FORCE_LIMIT},
        {"unreinforced_rectangular", &LoadRow::v_r, "-1e400", -LOAD_FORCE_LIMIT},
        {"rods", &LoadRow::v_l, "1e400", LOAD_FORCE_LIMIT},
    };
    const std::string unconfirmed = codepage::cp437_to_utf8(print_symbols(VERDICT_UNCONFIRMED));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.position) + " \"" + c.text + "\"");
        const std::string file = golden(c.position);
        open(file);
        ASSERT_TRUE(judges(print()));

        open(testutil::with_load_values(file, 0, {{testutil::load_force_place(c.force), c.text}}));
        ASSERT_EQ(d->lasten.size(), 2);
        EXPECT_EQ(d->lasten[0].*c.force, c.held);
        const std::string withheld = print();
        EXPECT_FALSE(judges(withheld)) << withheld;
        // Each section's closing line (tension, bending, shear) and the summary's verdict line.
        const std::vector<std::string> closing = lines_with(withheld, u8"u╬\\max");
        EXPECT_GE(closing.size(), 4u) << withheld;
        for (const std::string& line : closing) EXPECT_TRUE(has(line, unconfirmed)) << line;

        for (const PositionReadReport::Finding& f : std::vector<PositionReadReport::Finding>(d->open_report.findings))
            if (finding_withholds_verdict(*d, f)) d->open_report.confirm(f.value_key());
        // 9999 kN or kNm at an opening of a beam 140 wide: no check holds it.
        const std::string confirmed = print();
        EXPECT_TRUE(has(confirmed, u8"╬Hnicht ok")) << confirmed;
        EXPECT_FALSE(has(confirmed, unconfirmed)) << confirmed;
    }
}

// Rods whose anchorage beyond the far crack line is short, with a value of that rule replaced by the reading: every
// line of the rule says it is not judged until the value is confirmed and ends there, with no verdict after it.
// Where no length within h anchors the rods, the tension section names the rule so, and its closing line withholds
// the verdict as every other does; where the reading raised l_e to the least that anchors them, the rule would
// hold. Confirmed, the rule is judged: broken, or held.
TEST_F(ReplacedValuesWithheldPrint, AnAnchorageLineNotJudgedEndsWithoutAVerdict)
{
    // Short: h = 400, h_d = 400 - 180 - 100 = 120. From above, the lower crack line lies h_ro + h_d = 300 below
    // the top: l_e = 380 reaches 80 beyond it, short of max{0.5 d_r²; 10 d_r} = 120 (d_r 12) or 140 (d_r 14), and
    // no l_e ≤ h = 400 reaches 300 + 120 = 420. From below, the same with h_ru + h_d = 300 to the upper line.
    // Raised: the rods' h_ro = h_ru = 140, h_d = 120: l_e = 100 ends before the far line; the least that anchors is
    // 140 + 120 + 120 = 380.
    const testutil::FieldValues above = {{"h_ro", 180}, {"h_ru", 100}}, below = {{"h_ro", 100}, {"h_ru", 180}, {"unten_gs", 1}};
    const struct {
        const char* what;
        testutil::FieldValues beam;
        const char* member;       // the field the file spoils
        const char* text;
        const char* crack_line;   // of the governing anchorage
        bool short_within_h;      // no length within h anchors the rods
    } cases[] = {
        {"from above, \"Gewindestangen unten\" outside 0 and 1", above, "unten_gs", "2", "unteren", true},
        {"from above, d_r not in its list", above, "d_r", "13", "unteren", true},
        {"from below, d_r not in its list", below, "d_r", "13", "oberen", true},
        {"from above, l_e raised", {}, "l_e", "100", "unteren", false},
        {"from below, l_e raised", {{"unten_gs", 1}}, "l_e", "100", "oberen", false},
    };
    const std::string unconfirmed = codepage::cp437_to_utf8(print_symbols(VERDICT_UNCONFIRMED));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = golden("rods");
        for (const auto& [member, value] : c.beam) file = testutil::with_field(file, member, value);
        open(testutil::with_field_text(file, c.member, c.text));
        ASSERT_FALSE(replaced_values_unconfirmed(*d).empty());
        ASSERT_FALSE(bar_anchorage_rule(*d).judged);
        if (!c.short_within_h) {
            EXPECT_EQ(d->l_e, 380.0);
        }

        const std::string waits = u8": nicht beurteilt, bis der ersetzte Wert " +
                                  codepage::cp437_to_utf8(print_symbols(position_field(c.member)->label)) + u8" bestätigt ist";
        const std::string list = print();
        EXPECT_TRUE(has(list, u8"an der " + std::string(c.crack_line) + " Risslinie")) << list;
        // Each line of the rule ends with the words that it waits: no arrow, no "nicht ok" after them.
        const std::vector<std::string> waiting = lines_with(list, waits);
        EXPECT_FALSE(waiting.empty()) << list;
        for (const std::string& line : waiting) EXPECT_EQ(line.substr(line.find(waits)), waits) << line;
        const size_t from = list.find(u8"╬@2.1. Querzug am Durchbruch");
        ASSERT_NE(from, std::string::npos) << list;
        const std::string section = list.substr(from, list.find(u8"╬@2.2.", from) - from);
        EXPECT_EQ(lines_with(section, waits).size(), c.short_within_h ? 1u : 0u) << section;
        // The closing line, the summary and every other line hold no verdict.
        const std::vector<std::string> closing = lines_with(section, u8"u╬\\max");
        ASSERT_EQ(closing.size(), 1u) << section;
        EXPECT_TRUE(has(closing[0], unconfirmed)) << closing[0];
        EXPECT_FALSE(judges(list)) << list;

        d->open_report.confirm(position_field(c.member)->label);
        const std::string confirmed = print();
        EXPECT_FALSE(has(confirmed, waits));
        const std::string judged = confirmed.substr(confirmed.find(u8"╬@2.1. Querzug am Durchbruch"));
        if (c.short_within_h) {
            EXPECT_TRUE(has(judged, u8"Konstruktionsregel nicht eingehalten")) << judged;
            EXPECT_TRUE(has(judged, u8"╬Hnicht ok")) << judged;
        } else {
            EXPECT_TRUE(has(judged, u8"╬Hok.")) << judged;
        }
    }
}

// A replaced value the anchorage rule does not rest on: the rule is judged on the file's values and broken, yet the
// tension check gives no verdict while the value waits, as the bending and shear checks and the summary do.
TEST_F(ReplacedValuesWithheldPrint, AReplacedValueBesideABrokenAnchorageWithholdsTheTensionVerdict)
{
    // As above: from above, l_e = 380 reaches 80 beyond the lower crack line, short of 120.
    std::string file = golden("rods");
    for (const auto& [member, value] : testutil::FieldValues{{"h_ro", 180}, {"h_ru", 100}})
        file = testutil::with_field(file, member, value);
    const std::string unconfirmed = codepage::cp437_to_utf8(print_symbols(VERDICT_UNCONFIRMED));
    for (const auto& [member, text] : {std::pair<const char*, const char*>{"n_gs", "1,0"}, {"fest_gs", "22,0"}}) {
        SCOPED_TRACE(std::string(member) + " \"" + text + "\"");
        open(testutil::with_field_text(file, member, text));
        ASSERT_FALSE(replaced_values_unconfirmed(*d).empty());
        const StatedRule rule = bar_anchorage_rule(*d);
        ASSERT_TRUE(rule.judged && rule.broken) << stated_rule_text(rule);

        const std::string list = print();
        const size_t from = list.find(u8"╬@2.1. Querzug am Durchbruch");
        ASSERT_NE(from, std::string::npos) << list;
        const std::string section = list.substr(from, list.find(u8"╬@2.2.", from) - from);
        const std::vector<std::string> closing = lines_with(section, u8"u╬\\max");
        ASSERT_EQ(closing.size(), 1u) << section;
        EXPECT_TRUE(has(closing[0], unconfirmed)) << closing[0];
        for (const std::string& line : lines_with(list, u8"u╬\\max")) EXPECT_TRUE(has(line, unconfirmed)) << line;

        d->open_report.confirm(position_field(member)->label);
        const std::string confirmed = print();
        const std::string judged = confirmed.substr(confirmed.find(u8"╬@2.1. Querzug am Durchbruch"));
        EXPECT_TRUE(has(judged, u8"Konstruktionsregel nicht eingehalten")) << judged;
        EXPECT_FALSE(has(confirmed, unconfirmed)) << confirmed;
    }
}

// Rods without a length (as the window holds them while l_e is emptied): their anchorage rule names the rods'
// l_e, not a screw's, and says once that it is not judged, also where a replaced value waits beside it.
TEST_F(ReplacedValuesWithheldPrint, RodsWithoutALengthAreNamedAsRodsAndNotJudgedOnce)
{
    const struct {
        const char* what;
        const char* member;   // a field the file spoils beside the missing length, or none
        const char* text;
    } cases[] = {
        {"nothing else replaced", nullptr, nullptr},
        {"d_r not in its list", "d_r", "13"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.member ? testutil::with_field_text(golden("rods"), c.member, c.text) : golden("rods"));
        d->l_e = 0.0;
        const std::string line = stated_rule_text(bar_anchorage_rule(*d));
        EXPECT_TRUE(has(line, u8"nicht beurteilt, ohne d und l_e der Gewindestangen")) << line;
        EXPECT_FALSE(has(line, "Schraube")) << line;
        EXPECT_EQ(line.find(u8"nicht beurteilt"), line.rfind(u8"nicht beurteilt")) << line;
        if (c.member) {
            // d_r out of its list replaces l_e with it: both wait.
            EXPECT_TRUE(has(line, u8", bis die ersetzten Werte l_e, d_r bestätigt sind")) << line;
        }
    }
}

// A washer's kind spoilt in the file withholds the verdict only where the screw product leaves the kind to the
// user (the window opens the field there); a product with a fixed series, or none, uses no kind of the file.
TEST_F(ReplacedValuesWithheldPrint, AWashersKindWithholdsOnlyWhereTheProductLeavesItOpen)
{
    const struct {
        int product;
        bool withholds;
    } cases[] = {{FT_SPAX_S_VG, false}, {FT_ASSY_VG_Z, false}, {FT_ASSY_VG_S, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        std::string file = testutil::with_field(golden("screws"), "typ_schraube", c.product);
        file = testutil::with_field(file, "mit_unterleg", 1);
        open(testutil::with_field_text(file, "unterleg_art", "abc"));
        ASSERT_EQ(d->typ_schraube, c.product);
        EXPECT_EQ(member_withholds_verdict(*d, "unterleg_art"), c.withholds);
    }
}
