// The geometry limits of the method printed through the core alone (no window): a position just past
// a limit names the rule with its values and says "ok" of nothing; one at the limit breaks no rule.
#include "method_limit_cases.h"
#include "test_print_fixture.h"

#include "core/derived_inputs.h"
#include "core/method_rules.h"
#include "core/print_rules.h"
#include "core/print_text.h"

#include <cctype>
#include <cmath>
#include <regex>

namespace {

const std::string kNotOk = u8" ê ╬{C 1 230 0 0}╬Hnicht ok. !!";
// A hole of 50 mm or less lies outside the method: not verified by it, never "nicht ok".
const std::string kOutside = u8" ê ╬{C 1 230 0 0}╬Haußerhalb des Verfahrens, nicht nachgewiesen !!";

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
            // A hole of the method's size or less, reinforced or not, is no opening of the method: not verified by
            // it, not "nicht ok".
            const std::string verdict = r.rule == PositionRule::OpeningSize ? kOutside : kNotOk;
            EXPECT_TRUE(has(summary, u8"Nicht eingehalten: " + as_listed(stated_rule_breach(r)) + verdict)) << summary;
            EXPECT_TRUE(has(s, as_listed(stated_rule_text(r)) + verdict)) << s;
        }
        EXPECT_EQ(broken, c.broken.size());
        if (!c.broken.empty()) { EXPECT_FALSE(has(s, u8"╬Hok.")) << s; }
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

// The annex's proportions of glued-on plates, through the core alone: the verdict, the rule under
// "Anwendungsgrenzen" with its values, and the summary. GL28h b 160, h 400, a rectangle a 200 with
// h_ro = h_ru = 120: h_d = 160, l_t,90 = 0.5 (160 + 400) = 280, so 0.25 a = 50 <= a_r <= 0.6 * 280 = 168
// and h_1 >= 0.25 a = 50 (h_1 <= min(h_ro, h_ru) = 120).
TEST_F(MethodRulesTest, PlateProportionsOfTheAnnexAreJudgedAndPrinted)
{
    struct Case {
        const char* what;
        double a_r, h_1;
        std::string width;   // the width's rule line as printed, then its verdict
        std::string depth;
        bool broken;
    };
    const Case cases[] = {
        {"a_r = 168 = 0.6 l_t,90", 168, 50,
         u8"a_r = 168 mm ≥ 0.25 a = 50 mm, a_r ≤ 0.6 l_t,90 = 168 mm (l_t,90 = 280 mm) eingehalten",
         u8"h_1 = 50 mm ≥ 0.25 a = 50 mm eingehalten", false},
        // a_r = 250 counted in full would pass the plates' check with u = 0.911.
        {"a_r = 250 > 168", 250, 100,
         u8"a_r = 250 mm ≥ 0.25 a = 50 mm, a_r > 0.6 l_t,90 = 168 mm (l_t,90 = 280 mm) nicht eingehalten",
         u8"h_1 = 100 mm ≥ 0.25 a = 50 mm eingehalten", true},
        {"a_r = 168.1", 168.1, 100,
         u8"a_r = 168.1 mm ≥ 0.25 a = 50 mm, a_r > 0.6 l_t,90 = 168 mm (l_t,90 = 280 mm) nicht eingehalten", "",
         true},
        {"a_r = 50 = 0.25 a", 50, 100, u8"a_r = 50 mm ≥ 0.25 a = 50 mm, a_r ≤ 0.6 l_t,90 = 168 mm (l_t,90 = 280 mm) eingehalten",
         "", false},
        {"a_r = 49.9", 49.9, 100,
         u8"a_r = 49.9 mm < 0.25 a = 50 mm, a_r ≤ 0.6 l_t,90 = 168 mm (l_t,90 = 280 mm) nicht eingehalten", "", true},
        {"h_1 = 49.9", 100, 49.9, "", u8"h_1 = 49.9 mm < 0.25 a = 50 mm nicht eingehalten", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        d.holzart = 2, d.holzguete = 4, d.b = 160;
        d.typ_durchbruch = 0;
        d.h = 400, d.h_ro = 120, d.h_ru = 120, d.a = 200;
        d.verstaerkt = 1, d.verst_typ = 0;
        d.mat_laschen = 6, d.guete_laschen = 1, d.ftk_laschen = 8;
        d.a_r = c.a_r, d.h_1 = c.h_1, d.t_r = 15;
        const std::vector<RuleBreach> breaches = position_rule_breaches(d);
        EXPECT_EQ(!breaches.empty(), c.broken);
        const std::string s = joined_paragraphs(print());
        const std::string limits = s.substr(0, s.find("Zusammenfassung"));
        // A broken rule's line ends with its verdict.
        const auto line = [](const std::string& l) {
            const std::string broken = "nicht eingehalten";
            const bool ends = l.size() >= broken.size() && l.compare(l.size() - broken.size(), broken.size(), broken) == 0;
            return as_listed(l) + (ends ? kNotOk : std::string());
        };
        if (!c.width.empty()) { EXPECT_TRUE(has(limits, line(c.width))) << limits; }
        if (!c.depth.empty()) { EXPECT_TRUE(has(limits, line(c.depth))) << limits; }
        // A broken proportion makes the position not verifiable: no "ok" anywhere.
        EXPECT_EQ(has(s, u8"╬Hok."), !c.broken) << s;
        if (c.broken) { EXPECT_TRUE(has(s, u8"Nicht eingehalten: ")) << s; }
    }
}

// A round opening's plates: a = h_d, l_t,90 = 0.353 h_d + 0.5 h. h 600, h_ro = h_ru = 250: h_d = 100,
// l_t,90 = 35.3 + 300 = 335.3, 0.6 l_t,90 = 201.18; 0.25 a = 25.
TEST(MethodRuleTexts, RoundPlatesTakeTheRoundTensionZone)
{
    OpeningGeometry g;
    g.h = 600, g.h_ro = 250, g.h_ru = 250, g.circular = true, g.reinforcement = REINFORCEMENT_PLATES;
    EXPECT_NEAR(plate_rule_lt90(g), 335.3, 1e-9);
    const MethodRule wide = plate_width_rule(201.2, 100, plate_rule_lt90(g));
    EXPECT_EQ(wide.list_breach, u8"0.25 a ≤ a_r ≤ 0.6 l_t,90 (a_r = 201.2 mm > 201.18 mm)");
    EXPECT_FALSE(plate_width_rule(201.18, 100, plate_rule_lt90(g)).broken);
    EXPECT_FALSE(plate_depth_rule(25, 100).broken);
    EXPECT_EQ(plate_depth_rule(24.9, 100).breach, u8"h_1 ≥ 0,25 a (h_1 = 24,9 mm < 25 mm)");
    // The rectangle of the same depth: l_t,90 = 0.5 (100 + 600) = 350.
    g.circular = false;
    EXPECT_NEAR(plate_rule_lt90(g), 350, 1e-9);
}

// A hole of 50 mm or less is no opening of the method: the rule is stated as judged, "d_D > 50 mm", and
// what follows is that the method cannot verify it, never a "nicht ok" of a rule its values keep.
// Round, unreinforced, GL28h h 600: h_d = 50 (h_ro = h_ru = 275) and 50.1 (h_ru = 274.9).
TEST_F(MethodRulesTest, HoleOfFiftyMillimetresIsOutsideTheMethod)
{
    for (const double h_ru : {275.0, 274.9}) {
        SCOPED_TRACE(h_ru);
        SetUp();
        d.holzart = 2, d.holzguete = 4, d.b = 160;
        d.typ_durchbruch = 1;
        d.h = 600, d.h_ro = 275, d.h_ru = h_ru, d.a = 600 - 275 - h_ru;
        d.verstaerkt = 0;
        const std::string s = joined_paragraphs(print());
        if (h_ru == 275.0) {
            EXPECT_TRUE(has(s, as_listed(u8"d_D > 50 mm: d_D = h_d = 50 mm ≤ 50 mm nicht eingehalten (kein Durchbruch im "
                                         u8"Sinne des Verfahrens)") + kOutside)) << s;
            EXPECT_FALSE(has(s, u8"╬Hok.")) << s;
            EXPECT_FALSE(has(s, u8"nicht ok")) << s;
        } else {
            EXPECT_TRUE(has(s, as_listed(u8"d_D > 50 mm: d_D = h_d = 50.1 mm > 50 mm eingehalten"))) << s;
        }
    }
    // A rectangle 30 x 30: d_D = √(30² + 30²) = 42.426407 mm ≤ 50, printed to the hundredth (42.43 mm).
    SetUp();
    d.holzart = 2, d.holzguete = 4, d.b = 160;
    d.typ_durchbruch = 0;
    d.h = 600, d.h_ro = 285, d.h_ru = 285, d.a = 30;
    d.verstaerkt = 0;
    const std::string s = joined_paragraphs(print());
    EXPECT_TRUE(has(s, as_listed(u8"d_D > 50 mm: d_D = √(a² + h_d²) = √(30² + 30²) mm = 42.43 mm ≤ 50 mm nicht eingehalten"))) << s;
    // Every check, the summary and the rule say the hole lies outside the method: none ends "nicht ok".
    const std::string check_line = u8"u╬\\max╬r: Öffnung mit d ≤ 50 mm, kein Durchbruch im Sinne des Verfahrens" + kOutside;
    for (const char* check : {"Querzug am Durchbruch", "Biegung am Durchbruch", "Schub am reduzierten Querschnitt"}) {
        const size_t at = s.find(check);
        ASSERT_NE(at, std::string::npos) << check;
        EXPECT_EQ(s.find(u8"u╬\\max╬r", at), s.find(check_line, at)) << check << "\n" << s;
    }
    EXPECT_TRUE(has(s, u8"Gesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b: Öffnung mit d ≤ 50 mm, kein Durchbruch im Sinne des "
                       u8"Verfahrens" + kOutside)) << s;
    EXPECT_FALSE(has(s, u8"nicht ok")) << s;
    EXPECT_FALSE(has(s, u8"Nicht erfüllt")) << s;
}

// A reinforced hole of 50 mm or less lies outside the method as an unreinforced one does (NCI NA.6.7 defines
// the openings as larger than 50 mm, NA.6.8.4 reinforces those): the rule d_D > 50 mm is printed for every
// opening, and every check, the summary and the rule say the hole is outside the method, never "ok", never
// "nicht ok". GL24h 140/400 with plates (a_r = h_1 = 100, t_r 15), rods (d_r 6) or screws (d 8), a x h_d:
//   30 x 30: d_D = √(30² + 30²) = √1800 = 42.426407 mm ≤ 50
//   29.9 x 40: √(29.9² + 40²) = √(894.01 + 1600) = √2494.01 = 49.940064 mm ≤ 50
//   30 x 40: √(900 + 1600) = √2500 = 50 mm ≤ 50
//   30.1 x 40: √(906.01 + 1600) = √2506.01 = 50.060064 mm > 50, an opening of the method
// (a diagonal prints to the hundredth: 42.43, 49.94, 50, 50.06 mm)
//   round: d_D = h_d = 30, 49.9 and 50 mm ≤ 50; 50.1 mm > 50
// The plates keep their own rules: 0.25 a ≤ 7.6 ≤ a_r = 100 ≤ 0.6 l_t,90 (rectangle ≥ 0.6 · 0.5 (30 + 400)
// = 129, circle ≥ 0.6 (0.353 · 30 + 200) = 126.354), h_1 = 100 ≥ 0.25 a and ≤ min(h_ro; h_ru) ≥ 174.9.
TEST_F(MethodRulesTest, ReinforcedHoleOfFiftyMillimetresIsOutsideTheMethodToo)
{
    struct Hole {
        bool round;
        double a, h_d;
        const char* d_d;   // the rule line after "d_D > 50 mm: d_D = "
        bool outside;
    };
    const Hole holes[] = {
        {false, 30, 30, u8"√(a² + h_d²) = √(30² + 30²) mm = 42.43 mm ≤ 50 mm", true},
        {false, 29.9, 40, u8"√(a² + h_d²) = √(29.9² + 40²) mm = 49.94 mm ≤ 50 mm", true},
        {false, 30, 40, u8"√(a² + h_d²) = √(30² + 40²) mm = 50 mm ≤ 50 mm", true},
        {false, 30.1, 40, u8"√(a² + h_d²) = √(30.1² + 40²) mm = 50.06 mm > 50 mm", false},
        {true, 30, 30, u8"h_d = 30 mm ≤ 50 mm", true},
        {true, 49.9, 49.9, u8"h_d = 49.9 mm ≤ 50 mm", true},
        {true, 50, 50, u8"h_d = 50 mm ≤ 50 mm", true},
        {true, 50.1, 50.1, u8"h_d = 50.1 mm > 50 mm", false},
    };
    const std::string check_line = u8"u╬\\max╬r: Öffnung mit d ≤ 50 mm, kein Durchbruch im Sinne des Verfahrens" + kOutside;
    for (const int kind : {REINFORCEMENT_PLATES, REINFORCEMENT_RODS, REINFORCEMENT_SCREWS}) {
        for (const Hole& hole : holes) {
            SCOPED_TRACE(std::to_string(kind) + (hole.round ? " round " : " a ") + std::to_string(hole.a) + " h_d " +
                         std::to_string(hole.h_d));
            // h_ro + h_ru = 400 - h_d, the upper chord the whole millimetres.
            const double h_ro = std::floor((400 - hole.h_d) / 2);
            const LimitCase c = {"", kind, hole.round, 400, h_ro, 400 - hole.h_d - h_ro, hole.a, 100, 100, {}, ""};
            position(c);
            d.holzguete = 2;   // GL24h
            d.b = 140;
            const std::string s = joined_paragraphs(print());
            const std::string rule = as_listed(u8"d_D > 50 mm: d_D = " + std::string(hole.d_d));
            if (!hole.outside) {
                EXPECT_TRUE(has(s, rule + " eingehalten")) << s;
                EXPECT_FALSE(has(s, u8"außerhalb des Verfahrens")) << s;
                continue;
            }
            EXPECT_TRUE(has(s, rule + u8" nicht eingehalten (kein Durchbruch im Sinne des Verfahrens)" + kOutside)) << s;
            for (const char* check : {"Querzug am Durchbruch", "Biegung am Durchbruch", "Schub am reduzierten Querschnitt"}) {
                const size_t at = s.find(check);
                ASSERT_NE(at, std::string::npos) << check;
                EXPECT_EQ(s.find(u8"u╬\\max╬r", at), s.find(check_line, at)) << check << "\n" << s;
            }
            EXPECT_TRUE(has(s, u8"Gesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b: Öffnung mit d ≤ 50 mm, kein Durchbruch "
                               u8"im Sinne des Verfahrens" + kOutside)) << s;
            EXPECT_FALSE(has(s, u8"nicht ok")) << s;
            EXPECT_FALSE(has(s, u8"╬Hok.")) << s;
            EXPECT_FALSE(has(s, u8"Nicht erfüllt")) << s;
        }
    }
}

// Rods count only inside the beam, and a length that no length fitting the beam can reach is said so,
// with no remedy beyond h. GL28h b 200, h 400, h_ro = h_ru = 100 (h_d 200), a 200, rods d_r 20 from the
// top: l_ad ≥ max(0.5 * 20², 10 * 20) = 200 beyond each crack line.
//   l_e 450: l_ad,o = h_ro = 100, l_ad,u = h - h_ro - h_d = 100 (only 100 mm of beam lie below the line,
//   not 450 - 300 = 150); reaching 200 below it needs h_ro + h_d + 200 = 500 > h = 400, and the side the
//   rods enter holds h_ro = 100 < 200 whatever their length: none does.
//   l_e 240: l_ad,u = 240 - 300 = -60 ≤ 0, the rod ends 60 mm above the lower line: no negative length.
TEST_F(MethodRulesTest, RodsLongerThanTheBeamCountOnlyInsideIt)
{
    for (const double l_e : {450.0, 400.0, 240.0}) {
        SCOPED_TRACE(l_e);
        SetUp();
        d.holzart = 2, d.holzguete = 4, d.b = 200;
        d.typ_durchbruch = 0;
        d.h = 400, d.h_ro = 100, d.h_ru = 100, d.a = 200;
        use_rods();
        d.d_r = 20, d.l_e = l_e, d.unten_gs = 0;
        const std::string s = joined_paragraphs(print());
        const std::string none = u8", keine Länge l_e verankert: l_ad,o = h_ro = 100 mm < 200 mm auf der Eintrittsseite, unabhängig von l_e";
        if (l_e >= 400) {
            EXPECT_TRUE(has(s, as_listed(u8"Verankerungslänge l_ad ≥ max{0.5 d_r²; 10 d_r} = 200 mm je Risslinie: l_ad,o = h_ro = "
                                         u8"100 mm, l_ad,u = " + std::string(l_e > 400 ? "h" : "l_e") +
                                         u8" - h_ro - h_d = 100 mm; l_ad = min{l_ad,o; l_ad,u} an der oberen Risslinie" + none +
                                         u8" nicht eingehalten (l_ad = 100 mm < 200 mm)") + kNotOk))
                << s;
            EXPECT_FALSE(has(s, "= 150 mm")) << s;
        } else {
            EXPECT_TRUE(has(s, as_listed(u8"l_ad,u: l_e - h_ro - h_d ≤ 0 (endet vor der unteren Risslinie)" + none +
                                         u8" nicht eingehalten") + kNotOk))
                << s;
            EXPECT_FALSE(has(s, "-60")) << s;
        }
        // No remedy longer than the beam.
        EXPECT_FALSE(has(s, as_listed(u8"l_e ≥ h_ro + h_d"))) << s;
        EXPECT_FALSE(has(s, u8"╬Hok.")) << s;
    }
}

// The side a rod enters is the chord itself: where it is shorter than the anchorage, no length anchors the
// rod and the rule offers none. GL28h b 200, h 440, a 130, rods d_r 16: l_ad ≥ max(0.5 * 16², 10 * 16) = 160.
//   from the top, h_ro 150, h_ru 160 (h_d 130): l_ad,o = h_ro = 150 < 160 whatever l_e;
//     l_e 420: l_ad,u = 420 - 150 - 130 = 140 governs (the lower line), l_e 440: l_ad,u = 160, l_ad,o governs.
//   from the bottom, h_ro 160, h_ru 150: mirrored, l_ad,u = h_ru = 150 on the entry side.
// Before, l_e 420 offered "l_e ≥ h_ro + h_d + max{…} = 440 mm", which still leaves l_ad,o = 150.
// Where the entry side holds (from the top, h_ro 160, h_ru 150), l_e 440 leaves l_ad,u = 440 - 160 - 130 = 150
// below the lower line, and reaching 160 needs h_ro + h_d + 160 = 450 > h = 440: no length within the beam.
TEST_F(MethodRulesTest, RodsEnteringAShortChordHaveNoRemedy)
{
    struct Case {
        bool from_bottom;
        double l_e;
        const char* governing;
    };
    const Case cases[] = {
        {false, 420, "(l_ad = 140 mm < 160 mm)"}, {false, 440, "(l_ad = 150 mm < 160 mm)"},
        {true, 420, "(l_ad = 140 mm < 160 mm)"},  {true, 440, "(l_ad = 150 mm < 160 mm)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from_bottom) + " " + std::to_string(c.l_e));
        SetUp();
        d.holzart = 2, d.holzguete = 4, d.b = 200;
        d.typ_durchbruch = 0;
        d.h = 440, d.h_ro = c.from_bottom ? 160 : 150, d.h_ru = c.from_bottom ? 150 : 160, d.a = 130;
        use_rods();
        d.d_r = 16, d.l_e = c.l_e, d.unten_gs = c.from_bottom ? 1 : 0;
        const std::string s = joined_paragraphs(print());
        const std::string entry = c.from_bottom ? "l_ad,u = h_ru" : "l_ad,o = h_ro";
        EXPECT_TRUE(has(s, as_listed(u8", keine Länge l_e verankert: " + entry +
                                     u8" = 150 mm < 160 mm auf der Eintrittsseite, unabhängig von l_e nicht eingehalten " +
                                     c.governing) + kNotOk))
            << s;
        EXPECT_FALSE(has(s, as_listed(u8"l_e ≥ h_r"))) << s;
        EXPECT_FALSE(has(s, u8"╬Hok.")) << s;
    }
    SetUp();
    d.holzart = 2, d.holzguete = 4, d.b = 200;
    d.typ_durchbruch = 0;
    d.h = 440, d.h_ro = 160, d.h_ru = 150, d.a = 130;
    use_rods();
    d.d_r = 16, d.l_e = 440, d.unten_gs = 0;
    const std::string s = joined_paragraphs(print());
    EXPECT_TRUE(has(s, as_listed(u8"l_ad = min{l_ad,o; l_ad,u} an der unteren Risslinie, keine Länge l_e ≤ h verankert: h_ro + h_d + "
                                 u8"max{0.5 d_r²; 10 d_r} = 450 mm > h = 440 mm nicht eingehalten (l_ad = 150 mm < 160 mm)") + kNotOk))
        << s;
    EXPECT_FALSE(has(s, as_listed(u8"Eintrittsseite"))) << s;
}

// The carbon screws' service-class rule comes from a product's document: it cites the one of the
// product in use, from its own row, and says so where the row names none. Screws d 8 of carbon steel
// in service class 3.
TEST_F(MethodRulesTest, ScrewServiceClassRuleCitesTheProductsOwnDocument)
{
    struct Case {
        int type;
        const char* cited;
    };
    const Case cases[] = {
        {FT_SPAX_S_VG, u8"(ETA-12/0114): "},
        {FT_ASSY_VG_Z, u8"(ETA-11/0190, 1.2): "},
        {FT_ASSY_VG_S, u8"(ETA-11/0190, 1.2): "},
        {FT_SPAX_USER, u8"(kein Dokument in der Produktzeile): "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        SetUp();
        use_screw_position();
        d.d_schraube = -1;
        d.typ_schraube = c.type;
        d.nkl = 3;
        d.rostfrei = 0;
        std::string line;
        for (const StatedRule& r : stated_rules(d))
            if (r.rule == PositionRule::CarbonScrewsServiceClass3) line = r.line;
        EXPECT_EQ(line, std::string(u8"Schrauben aus Kohlenstoffstahl mit d > 4 mm nur in NKL 1 und 2, aus rostfreiem Stahl in "
                                    u8"jeder NKL ") +
                            c.cited + u8"Kohlenstoffstahl, NKL 3, d = 8 mm > 4 mm");
        // The rule the window and the verdict name is the same.
        bool named = false;
        for (const RuleBreach& b : position_rule_breaches(d))
            named = named || (b.rule == PositionRule::CarbonScrewsServiceClass3 && has(b.text, c.cited));
        EXPECT_TRUE(named);
    }
}

namespace {

bool has_text(const std::string& text, const std::string& what) { return text.find(what) != std::string::npos; }

// Every "number relation number" of a rule's values (a length may carry " mm" before the relation), checked on
// the numbers as printed; the count of relations found.
int relations_true_as_printed(const std::string& values)
{
    // The right side a number of its own, no share of the depth ("0.4 h").
    static const std::regex relation(u8"(-?[0-9]+(?:\\.[0-9]+)?)(?: mm)? (≤|≥|<|>) (-?[0-9]+(?:\\.[0-9]+)?)(?![0-9.]| h\\b)");
    int found = 0;
    for (std::sregex_iterator it(values.begin(), values.end(), relation), end; it != end; ++it) {
        const double l = std::stod((*it)[1]), r = std::stod((*it)[3]);
        const std::string op = (*it)[2];
        const bool holds = op == u8"≤" ? l <= r : op == u8"≥" ? l >= r : op == "<" ? l < r : l > r;
        EXPECT_TRUE(holds) << values;
        ++found;
    }
    return found;
}

}  // namespace

// A ratio or a size beside its limit prints with the digits that put it on the side it is judged on:
// a/h_d ≤ 2.5 with rods at 2.5 h_d and 0.1 mm on either side, h_d 140 and 300:
//   349.9 / 140 = 2.499286 ≤ 2.5; 350 / 140 = 2.5; 350.1 / 140 = 2.500714 > 2.5 ("2.501" at three decimals)
//   749.9 / 300 = 2.499667 ≤ 2.5; 750 / 300 = 2.5; 750.1 / 300 = 2.500333 > 2.5, "2.5" at three decimals: "2.5003"
// and a rectangle's d_D = √(30² + 40.000125²) = √2500.01 = 50.0001 mm > 50, "50" at two decimals.
TEST(MethodRuleTexts, EveryRelationIsTrueOfItsPrintedNumbers)
{
    struct Case {
        double h_d, a;
        bool broken;
        const char* ratio;   // as printed
    };
    const Case cases[] = {
        {140, 349.9, false, "2.499"}, {140, 350, false, "2.5"}, {140, 350.1, true, "2.501"},
        {300, 749.9, false, "2.5"},   {300, 750, false, "2.5"}, {300, 750.1, true, "2.5003"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.a);
        OpeningGeometry g;
        g.h = 1200;
        g.h_ro = g.h_ru = (g.h - c.h_d) / 2;
        g.a = c.a;
        g.reinforcement = REINFORCEMENT_RODS;
        const MethodRule r = opening_rules(g).rule[OPENING_RULE_D];
        EXPECT_EQ(r.broken, c.broken);
        EXPECT_EQ(relations_true_as_printed(r.list_values), 1);
        EXPECT_EQ(relations_true_as_printed(with_decimal_point(r.values)), 1);
        EXPECT_TRUE(has_text(r.list_values, std::string(" = ") + c.ratio + (c.broken ? " > 2.5" : u8" ≤ 2.5"))) << r.list_values;
        // The summary's breach states the ratio with the same digits.
        if (c.broken) {
            EXPECT_TRUE(has_text(r.list_breach, std::string(" = ") + c.ratio + ")")) << r.list_breach;
        }
    }
    OpeningGeometry g;
    g.h = 600;
    g.a = 30;
    g.h_ro = 280;
    g.h_ru = 600 - 280 - 40.000125;
    const OpeningRules o = opening_rules(g);
    EXPECT_TRUE(has_text(o.size.list_values, "= 50.0001 mm > 50 mm")) << o.size.list_values;
    EXPECT_EQ(relations_true_as_printed(o.size.list_values), 1);
    for (const MethodRule& r : o.rule) relations_true_as_printed(r.list_values);
}

// Through the print: the rule's line in the input data and the summary's breach.
TEST_F(MethodRulesTest, ARatioJustPastItsLimitPrintsPastIt)
{
    SetUp();
    use_rods();
    d.holzart = 2, d.holzguete = 4, d.b = 160;
    d.h = 1200, d.h_ro = d.h_ru = 450, d.a = 750.1;
    d.unten_gs = 0;
    d.l_e = 450 + 300 + 60;
    const std::string s = joined_paragraphs(print());
    EXPECT_TRUE(has(s, as_listed(u8"a/h_d = 750.1 mm / 300 mm = 2.5003 > 2.5 nicht eingehalten"))) << s;
    EXPECT_TRUE(has(s, as_listed(u8"Nicht eingehalten: a/h_d = 750.1 mm / 300 mm = 2.5003 > 2.5"))) << s;
    EXPECT_FALSE(has(s, "= 2.5 > 2.5")) << s;
}
