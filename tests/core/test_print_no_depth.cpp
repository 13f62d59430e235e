// An opening whose chords leave it no depth (h_ro + h_ru ≥ h) breaks the rule "h_ro + h_ru < h": the print
// says so in every check and first in the summary, never a cause of the numbers no depth leaves (κ_max of a
// negative or zero h_d, F_t,90 of no depth), and prints no number that is none ("nan") nor a minus zero.
#include "test_print_fixture.h"

#include "core/method_rules.h"
#include "core/value_forms.h"
#include "core/verdict.h"

#include <regex>
#include <string>
#include <vector>

namespace {

// Glued-laminated timber GL28h b 120 with an opening of a 200 between h_ro and h_ru, unreinforced or with
// two glued-in rods d_r 6 of l_e 280 per edge.
struct NoDepthCase {
    const char* what;
    bool round, rods;
    double h, h_ro, h_ru;
    const char* h_text;   // h as printed
    const char* sum;   // h_ro + h_ru as the rule line prints it
    const char* h_d;   // h - h_ro - h_ru as printed
};

// h_ro + h_ru = 101.4 + 199.3 = 300.7 = h, whose double h - h_ro - h_ru is -2.8e-14 (printed 0); 101.4 + 250 =
// 351.4 > h, h_d = 300.7 - 351.4 = -50.7; and 100 + 200 = 300 = h of doubles that leave h_d exactly 0, where
// κ_max = 1.84 (1 + a/h) 0^0.2 = 0 would give τ = 0.
const NoDepthCase kCases[] = {
    {"rectangular, h_ro + h_ru = h", false, false, 300.7, 101.4, 199.3, "300.7", "300.7", "0"},
    {"rectangular, h_ro + h_ru > h", false, false, 300.7, 101.4, 250, "300.7", "351.4", "-50.7"},
    {"rectangular, h_d exactly 0", false, false, 300, 100, 200, "300", "300", "0"},
    {"round, h_ro + h_ru = h", true, false, 300.7, 101.4, 199.3, "300.7", "300.7", "0"},
    {"round, h_ro + h_ru > h", true, false, 300.7, 101.4, 250, "300.7", "351.4", "-50.7"},
    {"rods, rectangular, h_ro + h_ru = h", false, true, 300.7, 101.4, 199.3, "300.7", "300.7", "0"},
    {"rods, round, h_ro + h_ru > h", true, true, 300.7, 101.4, 250, "300.7", "351.4", "-50.7"},
};

const std::string kCause = u8"h╬\\ro╬r + h╬\\ru╬r < h nicht eingehalten (Durchbruch ohne Höhe h╬\\d╬r)";

// "nan" or "-nan" as printf writes a number that is none, standing as a word of its own.
bool has_nan(const std::string& s)
{
    static const std::regex nan("(^|[^A-Za-z])-?nan([^A-Za-z]|$)", std::regex::icase);
    return std::regex_search(s, nan);
}

// A minus zero as a number: "-0" not followed by a digit or a decimal point.
bool has_minus_zero(const std::string& s)
{
    static const std::regex minus_zero("-0(?![0-9.])");
    return std::regex_search(s, minus_zero);
}

}  // namespace

class PrintNoDepth : public PrintTest {
protected:
    void position(const NoDepthCase& c)
    {
        d.holzart = 2;
        d.holzguete = 4;
        d.b = 120;
        d.a = 200;
        d.typ_durchbruch = c.round ? 1 : 0;
        d.h = c.h;
        d.h_ro = c.h_ro;
        d.h_ru = c.h_ru;
        if (c.rods) {
            use_rods();
            d.l_e = 280;
        }
    }
};

TEST_F(PrintNoDepth, EveryCheckAndTheSummaryNameTheBrokenDepthRule)
{
    for (const NoDepthCase& c : kCases) {
        SCOPED_TRACE(c.what);
        SetUp();
        position(c);
        const std::string s = print();
        const std::vector<std::string> ps = paragraph_list(s);
        EXPECT_FALSE(has_nan(s)) << s;
        EXPECT_FALSE(has_minus_zero(s)) << s;
        // The rule as the rule section states it, with its values.
        EXPECT_TRUE(has(s, u8" h╬\\ro╬r + h╬\\ru╬r = " + std::string(c.sum) + u8" mm ≥ h = " + c.h_text +
                               " mm nicht eingehalten"))
            << s;
        // Each check names the rule, none a cause that is untrue of the position (h, h_r, b, h_ef and k_cr are
        // positive) nor the rules at large.
        const std::string closing = u8" u╬\\max╬r nicht nachweisbar: " + kCause + u8" ê ╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}";
        int closings = 0;
        for (const std::string& p : ps) closings += p == closing;
        EXPECT_EQ(closings, 3) << s;
        EXPECT_FALSE(has(s, "nicht positiv")) << s;
        EXPECT_FALSE(has(s, "Regel nicht eingehalten")) << s;
        EXPECT_FALSE(has(s, u8"außerhalb des Verfahrens")) << s;
        EXPECT_FALSE(has(s, "Konstruktionsregel")) << s;
        // The rules that take h_d: a/h_d and the size are no numbers and judge nothing, no hole outside the method.
        EXPECT_FALSE(has(s, "nicht bestimmt eingehalten")) << s;
        if (c.rods) {
            EXPECT_TRUE(has(s, u8" a/h╬\\d╬r: ohne h╬\\d╬r nicht bestimmt\n")) << s;
        }
        EXPECT_TRUE(has(s, u8" d╬\\D╬r > 50 mm: ohne h╬\\d╬r nicht bestimmt\n")) << s;
        // κ_max = 1.84 (1 + a/h) (h_d/h)^0.2 takes h_d > 0: it is not determined, with the h_d that stops it.
        EXPECT_TRUE(has(s, u8" ╒╬\\max╬r = 1.84 (1 + a/h) (h╬\\d╬r/h)╬/0.2╬r: ohne h╬\\d╬r nicht bestimmt (h╬\\d╬r = h - "
                           u8"h╬\\ro╬r - h╬\\ru╬r = " + std::string(c.h_d) + " mm)\n"))
            << s;
        EXPECT_FALSE(has(s, "Die Erhöhung der Schubspannungen")) << s;
        // The summary leads with the rule, the only cause, and lists the rule with its values.
        const std::string summary = s.substr(s.find("Zusammenfassung"));
        const std::vector<std::string> sp = paragraph_list(summary);
        ASSERT_GE(sp.size(), 2u);
        EXPECT_EQ(sp[1], u8" ╬bGesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b nicht nachweisbar: " + kCause +
                             u8" ê ╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}");
        EXPECT_FALSE(has(summary, "Ebenfalls nicht nachweisbar")) << summary;
        EXPECT_TRUE(has(summary, u8"Nicht eingehalten: h╬\\ro╬r + h╬\\ru╬r = " + std::string(c.sum) + u8" mm ≥ h = " +
                                     c.h_text + " mm"))
            << summary;
    }
}

// The same position's rule lines at h_d = -2.8e-14 (h = 300.7, h_ro = 101.4, h_ru = 199.3): an opening without
// depth, whose size is not judged; h_d prints as 0, never "-0", in the window's form and the list's.
TEST_F(PrintNoDepth, ARuleLineAtAMinusZeroDepthPrintsZero)
{
    OpeningGeometry g;
    g.h = 300.7;
    g.h_ro = 101.4;
    g.h_ru = 199.3;
    g.a = 200;
    const OpeningRules o = opening_rules(g);
    ASSERT_LT(o.h_d, 0.0);   // the double this is about
    ASSERT_GT(o.h_d, -1e-12);
    EXPECT_EQ(o.size.values, u8"d_D > 50 mm: ohne h_d nicht bestimmt");
    EXPECT_EQ(o.size.list_values, o.size.values);
    for (const MethodRule& r : o.rule) {
        EXPECT_FALSE(has_minus_zero(r.values)) << r.values;
        EXPECT_FALSE(has_minus_zero(r.list_breach)) << r.list_breach;
    }
    EXPECT_EQ(plain_decimal(o.h_d), "0");
    // Through the print: the rule line and h_d where the sections print it.
    position(kCases[0]);
    const std::string s = print();
    EXPECT_TRUE(has(s, u8" d╬\\D╬r > 50 mm: ohne h╬\\d╬r nicht bestimmt\n")) << s;
    EXPECT_TRUE(has(s, u8"h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = 0 mm")) << s;
    EXPECT_FALSE(has_minus_zero(s)) << s;
}

// Every reinforcement, round and rectangular, at h_ro + h_ru = h and > h (GL28h b 120, h 300.7, a 200; h_ru 199.3
// leaves h_d = 0, 250 leaves -50.7): no rule that rests on h_d is judged (a circle's a = h_d, its size d_D, a/h_d,
// the anchorage beyond crack lines that lie nowhere, the plates' a_r against l_t,90 = 0.5 (h_d + h)), and no length
// or force is printed from the depth: only h_d itself, in the lines that say it is none.
TEST_F(PrintNoDepth, NoRuleIsJudgedAndNoLengthOrForceIsPrintedFromTheMissingDepth)
{
    enum Kind { None, Plates, Rods, Screws };
    const char* const names[] = {"unreinforced", "plates", "rods", "screws"};
    // A negative length or force, as a rule line or a section prints one ("= -35.49 mm", "-0.88 kN").
    static const std::regex negative("-[0-9][0-9.]* (mm|kN)");
    // h_d's own statement, the one negative length the print may show.
    static const std::regex own(u8"h╬\\\\d╬r = h - h╬\\\\ro╬r - h╬\\\\ru╬r = -[0-9.]+ mm");
    for (const Kind kind : {None, Plates, Rods, Screws})
        for (const bool round : {false, true})
            for (const double h_ru : {199.3, 250.0}) {
                SCOPED_TRACE(std::string(names[kind]) + (round ? ", round" : ", rectangular") + ", h_ru = " +
                             std::to_string(h_ru));
                SetUp();
                position({"", round, kind == Rods, 300.7, 101.4, h_ru, "", "", ""});
                if (kind == Plates) {
                    d.verstaerkt = 1;
                    d.verst_typ = REINFORCEMENT_PLATES;
                    d.a_r = 100;
                    d.h_1 = 60;
                    d.t_r = 20;
                    d.ftk_laschen = 10;
                } else if (kind == Screws) {
                    d.verstaerkt = 1;
                    d.verst_typ = REINFORCEMENT_SCREWS;
                    d.typ_schraube = 14;
                    d.sc_d = 8;
                    d.sc_d1 = 5.3;
                    d.sc_dk = 10;
                    d.sc_l = 280;
                    d.sc_lef = 270;
                    d.n_sc = 2;
                }
                const std::string s = print();
                for (const std::string& p : paragraph_list(s)) {
                    const std::string rest = std::regex_replace(p, own, "");
                    EXPECT_FALSE(std::regex_search(rest, negative)) << p;
                    // A line on h_d, the size, the crack lines or l_t,90 judges nothing; the depth rule alone is broken.
                    const bool on_depth = has(p, u8"h╬\\d╬r") || has(p, u8"d╬\\D╬r") || has(p, u8"l╬\\ad") ||
                                          has(p, u8"l╬\\t,90╬r");
                    if (on_depth && has(p, "eingehalten")) {
                        EXPECT_TRUE(has(p, u8"h╬\\ro╬r + h╬\\ru╬r ") && has(p, "nicht eingehalten")) << p;
                    }
                    EXPECT_FALSE(has(p, u8"h╬\\ef╬r = h╬\\ro╬r + h╬\\ru╬r = ")) << p;
                }
                // The tension section prints no table of forces.
                const std::string tension = s.substr(s.find("Querzug am Durchbruch"), s.find("Biegung am Durchbruch") -
                                                                                        s.find("Querzug am Durchbruch"));
                EXPECT_FALSE(has(tension, "#SHOWTABLE")) << tension;
                if (round) {
                    EXPECT_TRUE(has(s, u8" a = h╬\\d╬r ≤ h: ohne h╬\\d╬r nicht bestimmt\n") ||
                                has(s, u8" a = h╬\\d╬r ≤ 0.4 h: ohne h╬\\d╬r nicht bestimmt\n"))
                        << s;
                }
                EXPECT_TRUE(has(s, u8" d╬\\D╬r > 50 mm: ohne h╬\\d╬r nicht bestimmt\n")) << s;
                if (kind == Rods || kind == Screws) {
                    EXPECT_TRUE(has(s, u8"je Risslinie: ohne h╬\\d╬r nicht bestimmt\n")) << s;
                }
                if (kind == Plates) {
                    EXPECT_TRUE(has(s, u8" 0.25 a ≤ a╬\\r╬r ≤ 0.6 l╬\\t,90╬r: ohne h╬\\d╬r nicht bestimmt\n")) << s;
                }
            }
}

// Nothing is printed from a depth that does not exist: every τ_m,d of the shear table is "n.e." with the reason
// under it (the round opening's too, with κ_max on or off, though 1.5 V / A_ef would form from h_ef = h_ro + h_ru,
// and the rectangle at h_d exactly 0, whose κ_max 0 would give τ = 0); the bending section prints no net section
// from chords that meet or overlap (A_n = b (h_ro + h_ru) larger than the beam's own b h), only why; a round
// opening's length a = h_d is none.
TEST_F(PrintNoDepth, NoStressNoNetSectionAndNoLengthFromTheMissingDepth)
{
    for (const NoDepthCase& c : kCases)
        for (const int kappa : {0, 1}) {
            if (kappa == 1 && !c.round) continue;
            SCOPED_TRACE(std::string(c.what) + (kappa ? ", kappa on" : ""));
            SetUp();
            position(c);
            d.schub_kappa_kreis = kappa;
            d.cal_nachweise();
            for (const ShearCheckRow& r : d.zeilen_schub) EXPECT_TRUE(std::isnan(r.tau_l) && std::isnan(r.tau_r));
            EXPECT_FALSE(std::isfinite(d.eta_biegung));
            EXPECT_FALSE(std::isfinite(d.eta_schub));
            const std::string s = print();
            const size_t shear_at = s.find("Schub am reduzierten Querschnitt");
            ASSERT_NE(shear_at, std::string::npos);
            const std::string shear = s.substr(shear_at);
            // Nr, f_v,d, |V_d|, τ_m,d, u (round); left |V_d|, τ_m,d, u, right |V_d|, τ_m,d, u, u (rectangular).
            const std::vector<std::vector<std::string>> rows = table_rows(shear, "");
            ASSERT_FALSE(rows.empty()) << shear;
            for (const auto& row : rows) {
                ASSERT_GE(row.size(), c.round ? 5u : 9u);
                EXPECT_EQ(row[3], "n.e.") << shear;
                if (!c.round) {
                    EXPECT_EQ(row[6], "n.e.") << shear;
                }
            }
            EXPECT_TRUE(has(shear, u8"n.e.: nicht ermittelt, Durchbruch ohne Höhe h╬\\d╬r")) << shear;
            const std::string bending = s.substr(s.find("Biegung am Durchbruch"), shear_at - s.find("Biegung am Durchbruch"));
            EXPECT_TRUE(has(bending, u8"Nettoquerschnitt der Gurte: ohne h╬\\d╬r nicht bestimmt (h╬\\ro╬r + h╬\\ru╬r = " +
                                         std::string(c.sum) + u8" mm ≥ h = " + c.h_text + " mm)"))
                << bending;
            EXPECT_FALSE(has(bending, u8"A╬\\n╬r")) << bending;
            EXPECT_FALSE(has(bending, u8"W╬\\no╬r")) << bending;
            EXPECT_FALSE(has(bending, "#SHOWTABLE")) << bending;
            if (c.round) {
                EXPECT_FALSE(has(s, "a = 200 mm")) << s;
                EXPECT_TRUE(has(s, u8"a = h╬\\d╬r: ohne h╬\\d╬r nicht bestimmt (Bezeichnungen")) << s;
            }
        }
}
