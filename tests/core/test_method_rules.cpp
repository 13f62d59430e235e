// The geometry limits of the method printed through the core alone (no window): a position just past
// a limit names the rule with its values and says "ok" of nothing; one at the limit breaks no rule.
#include "method_limit_cases.h"
#include "test_print_fixture.h"

#include "core/derived_inputs.h"
#include "core/method_rules.h"
#include "core/print_rules.h"
#include "core/print_text.h"

#include <cctype>

namespace {

const std::string kNotOk = u8" ê ╬{C 1 230 0 0}╬Hnicht ok. !!";

// A rule text of the table in the output list's form: each decimal comma a point.
std::string with_decimal_point(std::string s)
{
    for (size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == ',' && std::isdigit(static_cast<unsigned char>(s[i - 1])) && std::isdigit(static_cast<unsigned char>(s[i + 1])))
            s[i] = '.';
    return s;
}

}  // namespace

class MethodRulesTest : public PrintTest {
protected:
    // A glued-laminated beam (no solid-timber rule) with the case's opening and reinforcement; rods
    // (d_r 6, l_ad 60) and screws (d 8, 4 d = 32) from the top, long enough to reach l_ad beyond the
    // lower crack line: l = h - h_ru + l_ad, inside the beam.
    void position(const LimitCase& c)
    {
        SetUp();
        if (c.kind == REINFORCEMENT_SCREWS) {
            use_screw_position();
            d.d_schraube = -1;   // keep the fixture's screw data, whatever tables are loaded
        }
        d.holzart = 2;
        d.holzguete = 4;
        d.typ_durchbruch = c.circular ? 1 : 0;
        d.h = c.h, d.h_ro = c.h_ro, d.h_ru = c.h_ru, d.a = c.circular ? c.h - c.h_ro - c.h_ru : c.a;
        d.verstaerkt = c.kind >= 0;
        if (c.kind == REINFORCEMENT_PLATES) {
            d.verst_typ = 0;
            d.mat_laschen = 6, d.guete_laschen = 1, d.ftk_laschen = 8;
            d.a_r = c.a_r, d.h_1 = c.h_1, d.t_r = 15;
        } else if (c.kind == REINFORCEMENT_RODS) {
            use_rods();
            d.unten_gs = 0;
            d.l_e = c.h - c.h_ru + 60;
        } else if (c.kind == REINFORCEMENT_SCREWS) {
            d.unten_sc = 0;
            d.sc_l = c.h - c.h_ru + 32;
            d.sc_lef = d.sc_l - 10;
        }
    }
};

TEST_F(MethodRulesTest, EachLimitJustInsideAndJustPastPrintedThroughTheCore)
{
    for (const LimitCase& c : limit_cases()) {
        SCOPED_TRACE(c.what);
        position(c);
        std::vector<std::string> named, listed;
        for (const RuleBreach& b : position_rule_breaches(d)) {
            named.push_back(b.text);
            listed.push_back(b.list_text);
        }
        EXPECT_EQ(named, std::vector<std::string>(c.broken.begin(), c.broken.end()));
        std::vector<std::string> pointed;
        for (const char* rule : c.broken) pointed.push_back(with_decimal_point(rule));
        EXPECT_EQ(listed, pointed);
        const std::string s = joined_paragraphs(print());
        const std::string summary = s.substr(std::min(s.size(), s.find("Zusammenfassung")));
        // The summary names each broken rule in the words and values the input data's block states it with.
        size_t broken = 0;
        for (const StatedRule& r : stated_rules(d)) {
            if (!r.broken) continue;
            ++broken;
            EXPECT_TRUE(has(summary, u8"Nicht eingehalten: " + as_listed(stated_rule_breach(r)) + kNotOk)) << summary;
            EXPECT_TRUE(has(s, as_listed(stated_rule_text(r)) + kNotOk)) << s;
        }
        EXPECT_EQ(broken, c.broken.size());
        if (!c.broken.empty()) EXPECT_FALSE(has(s, u8"╬Hok.")) << s;
        if (c.broken.empty()) {
            EXPECT_FALSE(has(s, u8"Nicht eingehalten")) << summary;
        }
    }
}

// A value equal to its limit in the decimals of the file holds it, however its sum is formed; a
// shortfall in those decimals breaks it, and the breach prints both sides with their decimals.
TEST_F(MethodRulesTest, DecimalInputsOnTheLimitHoldItAndJustPastBreakIt)
{
    struct Case {
        const char* what;
        double h, h_ro, h_ru, l_e;   // rods d_r 6 from the top (l_e 0: unreinforced)
        const char* list_rule;       // the rule the core names; "" when every rule holds
        const char* printed;         // the same rule as the print states it in the block and the summary
        const char* breach;          // its values against the limit after the verdict, "" where the rule holds them
    };
    // Rods d_r 6: l_ad ≥ max(0.5 * 36, 10 * 6) = 60 beyond the lower crack line at h_ro + h_d.
    // h 500, h_ro 334.3, h_ru 126.6: h_d = 39.1, h_ro + h_d = 373.4; l_e 433.4 leaves exactly 60.
    // h 280, h_ro 113.2, h_ru 82.8: h_d = 84 = 0.3 h; h_ru 82.7 gives h_d = 84.1.
    // h 403 unreinforced: 0.35 h = 141.05, h_ro 141 is 0.05 short; h_ru 202 gives h_d = 60 <= 0.15 h = 60.45.
    // Every opening is a = 90 long: a/h_d = 90 / 39.1 = 2.30 <= 2.5, a <= 0.4 * 403 = 161.2, d > 50.
    // The anchorage 0.1 short: l_ad,u = 433.3 - 334.3 - 39.1 = 59.9 < 60, l_e ≥ h_ro + h_d + 60 = 433.4.
    const Case cases[] = {
        {"anchorage exactly l_ad = 60", 500, 334.3, 126.6, 433.4, "", "", ""},
        {"anchorage 0.1 short", 500, 334.3, 126.6, 433.3,
         u8"Gewindestangen zu kurz: l_e = 433.3 mm < 433.4 mm (Verankerungslänge l_ad ≥ 60 mm hinter jeder Risslinie)",
         u8"Verankerungslänge l_ad ≥ max{0.5 d_r²; 10 d_r} = 60 mm je Risslinie: l_ad,o = h_ro = 334.3 mm, "
         u8"l_ad,u = l_e - h_ro - h_d = 59.9 mm; l_ad = min{l_ad,o; l_ad,u} an der unteren Risslinie, "
         u8"l_e ≥ h_ro + h_d + max{0.5 d_r²; 10 d_r} = 433.4 mm",
         u8" (l_ad = 59.9 mm < 60 mm)"},
        {"h_d exactly 0.3 h", 280, 113.2, 82.8, 280, "", "", ""},
        {"h_d 0.1 past 0.3 h", 280, 113.2, 82.7, 280, u8"h_d ≤ 0.3 h (h_d = 84.1 mm > 84 mm)",
         u8"h_d = 84.1 mm > 0.3 h = 84 mm", ""},
        {"h_ro 0.05 short of 0.35 h", 403, 141, 202, 0, u8"h_ro ≥ 0.35 h (h_ro = 141 mm < 141.05 mm)",
         u8"h_ro = 141 mm < 0.35 h = 141.05 mm", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        d.holzart = 2;
        d.holzguete = 4;
        d.b = 160;
        d.typ_durchbruch = 0;
        d.h = c.h, d.h_ro = c.h_ro, d.h_ru = c.h_ru, d.a = 90;
        d.verstaerkt = c.l_e > 0;
        if (c.l_e > 0) {
            use_rods();
            d.unten_gs = 0;
            d.l_e = c.l_e;
        }
        std::vector<std::string> named;
        for (const RuleBreach& b : position_rule_breaches(d)) named.push_back(b.list_text);
        const std::string s = joined_paragraphs(print());
        if (*c.list_rule == 0) {
            EXPECT_TRUE(named.empty()) << named.front();
            // The check judges the anchorage as the rule does: no "60 mm < 60 mm".
            EXPECT_EQ(d.lad_zu_kurz, 0);
            EXPECT_FALSE(has(s, "nicht eingehalten")) << s;
            EXPECT_FALSE(has(s, "Nicht eingehalten")) << s;
        } else {
            ASSERT_EQ(named.size(), 1u);
            EXPECT_EQ(named.front(), c.list_rule);
            const std::string printed = as_listed(c.printed), breach = as_listed(c.breach);
            EXPECT_TRUE(has(s, u8"Nicht eingehalten: " + printed + breach + kNotOk)) << s;
            EXPECT_TRUE(has(s, printed + u8" nicht eingehalten" + breach + kNotOk)) << s;
        }
    }
}

// The rule texts as the window and the output list write them: one text, the list's with a decimal point.
TEST(MethodRuleTexts, WindowWritesACommaTheListAPoint)
{
    OpeningGeometry g;
    g.h = 403, g.h_ro = 141, g.h_ru = 202, g.a = 100;
    const OpeningRules o = opening_rules(g);
    EXPECT_EQ(o.rule[OPENING_RULE_HRO].breach, u8"h_ro ≥ 0,35 h (h_ro = 141 mm < 141,05 mm)");
    EXPECT_EQ(o.rule[OPENING_RULE_HRO].list_breach, u8"h_ro ≥ 0.35 h (h_ro = 141 mm < 141.05 mm)");
    EXPECT_EQ(o.rule[OPENING_RULE_HD].text, u8"h_d ≤ 0,15 h");
    EXPECT_EQ(o.rule[OPENING_RULE_HD].list_text, u8"h_d ≤ 0.15 h");
    // a/h_d = 451 / 180 = 2.5056 > 2.5 with rods.
    g.h = 600, g.h_ro = 210, g.h_ru = 210, g.a = 451;
    g.reinforcement = REINFORCEMENT_RODS;
    const OpeningRules r = opening_rules(g);
    EXPECT_EQ(r.rule[OPENING_RULE_D].list_breach, u8"a/h_d ≤ 2.5 (a/h_d = 451 mm / 180 mm = 2.506)");
    EXPECT_EQ(r.rule[OPENING_RULE_D].breach, u8"a/h_d ≤ 2,5 (a/h_d = 451 mm / 180 mm = 2,506)");
}
