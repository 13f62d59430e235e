// Values the print gives with their formulas, each worked again by hand from the printed numbers: the
// size factor k_h with the strengths before and after, the net section's values, the method's limits
// kept or broken, and the screws' capacities that a set or a table does not give.
#include "test_print_fixture.h"

#include "core/arrangement.h"
#include "core/check_opening.h"
#include "core/method_rules.h"
#include "core/print_text.h"
#include "core/value_forms.h"
#include "core/verdict.h"
#include "fasteners/axial_capacity.h"
#include "fasteners/opening_formulas.h"
#include "materials/fastener_records.h"
#include "materials/material_codes.h"
#include "source_code.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

double num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

std::string fixed(double v, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The text between `key` and the next `end` in `text`; "" when the key is not printed.
std::string word_after(const std::string& text, const std::string& key, const std::string& end)
{
    const std::size_t at = text.find(key);
    if (at == std::string::npos) return std::string();
    const std::size_t from = at + key.size();
    return text.substr(from, text.find(end, from) - from);
}

// A constant as the print writes it (at most six decimals, no trailing zeros).
std::string shown(double v)
{
    std::string s = fixed(v, 6);
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

}  // namespace

class PrintFormulas : public PrintTest {
protected:
    // Hardwood 160 x 400 with a rectangular opening 120 deep, a = 200, reinforced by plates of `material`
    // a_r 80, t_r 40, h_1 100.
    void plates_of(int material)
    {
        d.holzart = 2;
        d.holzguete = 2;
        d.b = 160;
        d.h = 400;
        d.h_ro = d.h_ru = 140;
        d.a = 200;
        d.verstaerkt = 1;
        d.verst_typ = 0;
        d.mat_laschen = material;
        d.a_r = 80;
        d.t_r = 40;
        d.h_1 = 100;
    }
};

// Glulam GL24h b 140, h 500: k_h = min{(600 / 500)^0.1; 1.1} = 1.2^0.1 = exp(0.1 ln 1.2) = exp(0.0182322)
// = 1.018399. f_m,k = 24 * 1.018399 = 24.4416 -> 24.44; with three digits 24 * 1.018 = 24.432 would print
// 24.43, so k_h prints 1.0184 (24 * 1.0184 = 24.4416). Every raised strength is worked again from the
// printed k_h and the printed table value. Solid C24 60/100: k_h = min{(150 / 100)^0.2; 1.3} = 1.5^0.2 =
// exp(0.2 * 0.405465) = 1.084472; f_m,k = 24 * 1.084472 = 26.03.
TEST_F(PrintFormulas, SizeFactorWithItsRuleAndTheStrengthsBeforeAndAfter)
{
    struct Case {
        const char* what;
        int holzart, grade, mit_kh;
        double b, h;
        std::string rule;     // the formula line up to k_h's value
        double kh;            // by hand
        std::string clause;
        double fm_raised;     // f_m,k raised by hand (0: f_m,k keeps its table value)
    };
    const Case cases[] = {
        {"glulam, raised", 2, 2, 1, 140, 500, u8"k╬\\h╬r = min{(600 mm / h)╬/0.1╬r; 1.1} = min{(600 / 500)╬/0.1╬r; 1.1} = ",
         1.018399, "mit h = 500 mm (DIN EN 1995-1-1, 3.3(3))", 24.44},
        {"glulam, switch off", 2, 2, 0, 140, 500,
         u8"k╬\\h╬r = min{(600 mm / h)╬/0.1╬r; 1.1} = min{(600 / 500)╬/0.1╬r; 1.1} = ", 1.018399,
         "mit h = 500 mm (DIN EN 1995-1-1, 3.3(3))", 0},
        {"solid timber", 0, 5, 1, 60, 100, u8"k╬\\h╬r = min{(150 mm / h)╬/0.2╬r; 1.3} = min{(150 / 100)╬/0.2╬r; 1.3} = ",
         1.084472, "mit h = 100 mm (DIN EN 1995-1-1, 3.2(3))", 26.03},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        d.holzart = c.holzart;
        d.holzguete = c.grade;
        d.mit_kh = c.mit_kh;
        d.b = c.b;
        d.h = c.h;
        d.h_ro = d.h_ru = 0.4 * c.h;
        d.a = 0.2 * c.h;
        const std::vector<std::string> ps = paragraph_list(print());
        const std::string rule = paragraph_having(ps, u8"k╬\\h╬r = min{");
        ASSERT_EQ(rule.find(c.rule), 1u) << rule;
        const std::string k = rule.substr(1 + c.rule.size(), rule.find(' ', 1 + c.rule.size()) - 1 - c.rule.size());
        EXPECT_NEAR(num(k), c.kh, 0.5 * std::pow(10.0, -int(k.size() - 2)) + 1e-9) << k;
        EXPECT_GE(k.size(), 5u);   // three decimals at least
        EXPECT_TRUE(has(rule, k + " " + c.clause)) << rule;

        // "... erhöht: f_m,k = k ∙ f0 = f N/mm², f_t,k = k ∙ f0 = f N/mm²": each f = k f0 as printed.
        const std::string raised = paragraph_having(ps, u8" erhöht: ");
        ASSERT_FALSE(raised.empty());
        std::vector<std::string> symbols = {u8"f╬\\t,k╬r = "};
        if (c.fm_raised > 0) symbols.push_back(u8"f╬\\m,k╬r = ");
        for (const std::string& f : symbols) {
            const std::size_t at = raised.find(f + k + u8" ∙ ");
            ASSERT_NE(at, std::string::npos) << f << raised;
            const std::string rest = raised.substr(at + f.size() + k.size() + std::string(u8" ∙ ").size());
            const double f0 = num(rest), fk = num(rest.substr(rest.find(" = ") + 3));
            EXPECT_EQ(fixed(num(k) * f0, 2), fixed(fk, 2)) << raised;
            // The strength the input data print is the raised one.
            EXPECT_TRUE(has(paragraph_having(ps, u8"f╬\\v,k╬r = "), f + fixed(fk, 2) + u8" N/mm")) << f;
        }
        if (c.fm_raised > 0) {
            EXPECT_NEAR(number_after(raised, u8"f╬\\m,k╬r = " + k + u8" ∙ 24.00 = "), c.fm_raised, 1e-9);
        } else {
            EXPECT_TRUE(has(raised, u8"f╬\\m,k╬r = 24.00 N/mm╬/2╬r ohne k╬\\h╬r")) << raised;
            EXPECT_TRUE(has(paragraph_having(ps, u8"f╬\\v,k╬r = "), u8"f╬\\m,k╬r = 24.00 N/mm"));
        }
    }
}

// The net section's values with their formulas. b 160, h 340, h_ro 85, h_ru 155: A_o = 160 * 85 = 13600,
// A_u = 160 * 155 = 24800 mm²; z_s = (24800 (340 - 77.5) + 13600 * 42.5) / 38400 = 7088000 / 38400 =
// 184.583 mm; I_nz = 160 [(85³ + 155³) / 12 + 85 * 142.083² + 155 * 77.917²] = 160 * (361500 + 1715952 +
// 941007) = 482953360 mm⁴ = 48295 cm⁴; W_no = 482953360 / 184.583 = 2616 cm³, W_nu = / 155.417 = 3107 cm³,
// W_o = 160 * 85² / 6 = 193 cm³, W_u = 160 * 155² / 6 = 641 cm³. The moduli follow again from the printed
// I_nz and z_s: 48295e4 / 184.58 = 2616481, 48295e4 / 155.42 = 3107386 mm³.
TEST_F(PrintFormulas, NetSectionValuesWithTheirFormulas)
{
    d.holzart = 2;
    d.holzguete = 4;
    d.b = 160;
    d.h = 340;
    d.h_ro = 85;
    d.h_ru = 155;
    d.a = 160;
    const std::vector<std::string> ps = paragraph_list(print());
    const std::string zs = paragraph_having(ps, u8"z╬\\s╬r = (A╬\\u╬r (h - h╬\\ru╬r/2) + A╬\\o╬r h╬\\ro╬r/2) / (A╬\\o╬r + A╬\\u╬r) = ");
    EXPECT_TRUE(has(zs, u8"= 184.58 mm ab Oberkante mit A╬\\o╬r = b h╬\\ro╬r = 13600 mm╬/2╬r, A╬\\u╬r = b h╬\\ru╬r = 24800 mm"))
        << zs;
    const std::string inz = paragraph_having(ps, u8"I╬\\nz╬r = b [(h╬\\ro╬r╬/3╬r + h╬\\ru╬r╬/3╬r) / 12 + ");
    EXPECT_TRUE(has(inz, u8"(h - z╬\\s╬r - h╬\\ru╬r/2)╬/2╬r] = 48295 cm╬/4╬r")) << inz;
    const std::string w = paragraph_having(ps, u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = ");
    EXPECT_TRUE(has(w, u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = 2616 cm╬/3╬r, W╬\\nu╬r = I╬\\nz╬r / (h - z╬\\s╬r) = 3107 cm╬/3╬r, "
                       u8"W╬\\o╬r = b h╬\\ro╬r╬/2╬r / 6 = 192.7 cm╬/3╬r, W╬\\u╬r = b h╬\\ru╬r╬/2╬r / 6 = 641 cm╬/3╬r"))   // 160 * 85² / 6 = 192.67 cm³: its tenth gives Δσ_M,o,d again
        << w;
    EXPECT_EQ(fixed(48295e4 / 184.58 / 1000.0, 0), "2616");
    EXPECT_EQ(fixed(48295e4 / (340 - 184.58) / 1000.0, 0), "3107");
}

// Every limit of the method is printed with its values, kept or broken. Rods in GL24h b 160, h 400,
// h_ro = h_ru = 140 (h_d = 120), a 200: 140 ≥ 0.25 * 400 = 100; a = 200 ≤ h = 400; h_d = 120 ≤ 0.3 * 400
// = 120 (on its limit: kept); a/h_d = 200 / 120 = 1.667 ≤ 2.5. With h_ru 139 (h_d 121 > 120) the depth
// rule is broken and says so with the verdict. Unreinforced C24 120/240, h_ro = h_ru = 70, a 100:
// 70 < 0.35 * 240 = 84; a = 100 > 0.4 * 240 = 96; h_d = 100 > 0.15 * 240 = 36; d = √(100² + 100²) =
// 141.421356 > 50; NKL 1 ≤ 2; in solid softwood (C24), which no unreinforced opening may be in. The rods
// d_r 12, l_e 400 from the top: l_ad,o = h_ro = 140, l_ad,u = 400 - 140 - 120 = 140 ≥ max{0.5 * 144; 120} =
// 120 (equal sides: the upper line); l_e = 400 ≤ h = 400; two rods a_2 = a_4,c = 3 * 12 = 36 apart:
// (2 - 1) * 36 + 2 * 36 = 108 ≤ b = 160.
TEST_F(PrintFormulas, EveryLimitOfTheMethodWithItsValues)
{
    const std::string not_ok = u8" ê ╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}";
    struct Case {
        const char* what;
        bool rods;
        double h_ru;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"rods, depth on its limit", true, 140,
         {u8"Anwendungsgrenzen nach DIN EN 1995-1-1/NA:2013-08, NCI NA.6.8.4:",
          u8"h╬\\ro╬r = 140 mm ≥ 0.25 h = 100 mm eingehalten", u8"h╬\\ru╬r = 140 mm ≥ 0.25 h = 100 mm eingehalten",
          u8"a = 200 mm ≤ h = 400 mm eingehalten", u8"h╬\\d╬r = 120 mm ≤ 0.3 h = 120 mm eingehalten",
          u8"a/h╬\\d╬r = 200 mm / 120 mm = 1.667 ≤ 2.5 eingehalten",
          u8"Verankerungslänge l╬\\ad╬r ≥ max{0.5 d╬\\r╬r╬/2╬r; 10 d╬\\r╬r} = 120 mm je Risslinie: l╬\\ad,o╬r = "
          u8"h╬\\ro╬r = 140 mm, l╬\\ad,u╬r = l╬\\e╬r - h╬\\ro╬r - h╬\\d╬r = 140 mm; l╬\\ad╬r = "
          u8"min{l╬\\ad,o╬r; l╬\\ad,u╬r} = 140 mm an der oberen Risslinie eingehalten",
          u8"Länge l╬\\e╬r ≤ h: l╬\\e╬r = 400 mm ≤ h = 400 mm eingehalten",
          u8"Gewindestangen je Seite über die Breite: (n - 1) a╬\\2╬r + 2 a╬\\4,c╬r ≤ b: n = 2, (2 - 1) ∙ 36 mm + 2 ∙ "
          u8"36 mm = 108 mm ≤ b = 160 mm eingehalten"}},
        {"rods, depth beyond", true, 139,
         {u8"h╬\\ru╬r = 139 mm ≥ 0.25 h = 100 mm eingehalten",
          u8"h╬\\d╬r = 121 mm > 0.3 h = 120 mm nicht eingehalten" + not_ok}},
        {"unreinforced", false, 70,
         {u8"Anwendungsgrenzen nach DIN EN 1995-1-1/NA:2013-08, NCI NA.6.7:",
          u8"h╬\\ro╬r = 70 mm < 0.35 h = 84 mm nicht eingehalten" + not_ok,
          u8"a = 100 mm > 0.4 h = 96 mm nicht eingehalten" + not_ok,
          u8"h╬\\d╬r = 100 mm > 0.15 h = 36 mm nicht eingehalten" + not_ok,
          u8"d╬\\D╬r = √(a╬/2╬r + h╬\\d╬r╬/2╬r) = √(100╬/2╬r + 100╬/2╬r) mm = 141.42 mm > 50 mm eingehalten",
          u8"unverstärkt nicht in Nadel- oder Laubholz: Balken aus Nadelholz nicht eingehalten" + not_ok,
          u8"unverstärkt nur in NKL 1 und 2: NKL 1 ≤ 2 eingehalten"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.rods) {
            d.holzart = 2;
            d.holzguete = 2;
            d.b = 160;
            d.h = 400;
            d.h_ro = 140;
            d.h_ru = c.h_ru;
            d.a = 200;
            use_rods();
            d.d_r = 12;
            d.l_e = 400;
        }
        // A rule longer than a paragraph goes on in the next: the lines are read whole.
        const std::string all = joined_paragraphs(print()) + " ";
        for (const std::string& line : c.lines) EXPECT_TRUE(has(all, " " + line + " ")) << line << "\n" << all;
    }
}

// Screws under the set without a country: no product rule gives f_ax,k, so none of the capacities is a
// number. The print says "n.e." with the cause where it printed 0.00 and 0.000, and the table's R_ax,d is
// "n.e." too. Screw position GL28h b 160, h 320, h_ro 100, h_ru 130 (h_d 90), ASSY 14 d 8 l 300.
TEST_F(PrintFormulas, ScrewsUnderTheSetWithoutACountryPrintNoZero)
{
    use_screw_position();
    d.d_schraube = -1;
    d.h_ro = 100;
    d.h_ru = 130;
    ec5_.country = 0;
    const std::string s = print();
    const std::string section = s.substr(s.find("Querzug am Durchbruch"));
    const std::vector<std::string> ps = paragraph_list(section.substr(0, section.find("Biegung am")));
    for (const std::string& p : ps)
        for (const char* zero : {"0.000", "0.00 N", u8"f╬\\head,k╬r = ", "= 0 "}) EXPECT_FALSE(has(p, zero)) << zero << p;
    EXPECT_TRUE(has(paragraph_having(ps, u8"f╬\\ax,k╬r = "), u8"f╬\\ax,k╬r = n.e., k╬\\╦╬r = "));
    EXPECT_TRUE(has(section, u8"R╬\\ax1,k╬r, R╬\\ax2,k╬r, R╬\\ax,head,k╬r und R╬\\ax,Holz,k╬r an beiden Risslinien: n.e.\n"));
    EXPECT_TRUE(has(section, u8"n.e.: nicht ermittelt, ohne deutschen nationalen Anhang gilt kein Ausziehparameter "
                             u8"f╬\\ax,k╬r der Schraube"))
        << section;
    const auto rows = table_rows(section, "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "n.e.");
    EXPECT_EQ(rows[0].back(), "n.n.");
}

// A plate material's f_t,k carries two decimals: beech LVL GL75 plates a_r 80, t_r 40 take f_t,k = 60 *
// (600 / 80)^0.1 = 60 * 1.2233244 = 73.3935 -> 73.39 N/mm² (not 73.40), and the table's f_t,d of the load
// (k_mod 0.9, γ_M 1.3 of the beam) = 73.39 * 0.9 / 1.3 = 50.8085 -> 50.81 (73.40 would give 50.82).
TEST_F(PrintFormulas, APlatesTensileStrengthToItsHundredth)
{
    plates_of(MAT_GL75);
    d.guete_laschen = 0;
    const std::string s = print();
    EXPECT_TRUE(has(s, u8"f╬\\t,k╬r = 73.39 N/mm")) << s;
    const auto rows = table_rows(s, "linker Rand");
    ASSERT_EQ(rows.size(), 1u);
    // Nr, f_t,90,d, f_k2,d, f_t,d, ...
    EXPECT_EQ(rows[0][3], "50.81");
}

// A free plate material with the user's own f_t,k: its line names "frei" and one blank parts it from a_r.
TEST_F(PrintFormulas, AFreePlateMaterialsLineTakesOneBlank)
{
    plates_of(MAT_FREE);
    d.ftk_laschen = 12;
    const std::string s = print();
    EXPECT_TRUE(has(s, u8" frei a╬\\r╬r = 80 mm, h╬\\1╬r = 100 mm, t╬\\r╬r = 40 mm╬r, f╬\\t,k╬r = 12.00 N/mm")) << s;
    EXPECT_FALSE(has(s, "frei  ")) << s;
}

// Crack lines whose timber capacities differ by less than the printed 0.001 kN: the governing line's
// relation holds as printed. Long screw position from below, h_ro 215: the upper line takes R(215) with
// l_ef,2 = 215, the lower R(h_ru - 10) with l_ef,1 = 570 + h_ru - 580. With h_ru 225.001 the lower is larger
// by 11 * 8 * 0.001 * 1.168037 = 0.000103 kN: both show 22.099 with three digits, so more are printed and
// the smaller stands left of "<". With h_ru 225 + 1e-9 the two differ by 1e-10 kN and are called equal.
TEST_F(PrintFormulas, NearEqualCrackLinesKeepTheGoverningTextTrue)
{
    const struct {
        double h_ru;
        bool equal;
    } cases[] = {{225.001, false}, {225.0 + 1e-9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h_ru);
        SetUp();
        use_long_screw_position();
        d.d_schraube = -1;
        d.h_ro = 215;
        d.h_ru = c.h_ru;
        d.unten_sc = 1;
        const std::vector<std::string> ps = paragraph_list(print());
        const std::string line = paragraph_having(ps, u8"maßgebend obere Risslinie: R╬\\ax,Holz,k╬r = ");
        ASSERT_FALSE(line.empty());
        EXPECT_GT(d.sc_linien[1].rax_holz_k, d.sc_linien[0].rax_holz_k);
        EXPECT_NEAR(d.sc_linien[1].rax_holz_k - d.sc_linien[0].rax_holz_k, c.equal ? 1.03e-10 : 1.03e-4, 2e-6);
        const double here = number_after(line, u8"R╬\\ax,Holz,k╬r = ");
        if (c.equal) {
            EXPECT_TRUE(has(line, u8"kN an beiden Risslinien gleich")) << line;
            EXPECT_FALSE(has(line, " < ")) << line;
            EXPECT_NEAR(here, 22.099, 0.0005);
        } else {
            const double there = number_after(line, " kN < ");
            EXPECT_LT(here, there) << line;
            // Four digits tell them apart: 22.0993 < 22.0994.
            EXPECT_NEAR(here, d.sc_linien[0].rax_holz_k, 0.00005);
            EXPECT_TRUE(has(line, " kN an der unteren Risslinie")) << line;
        }
        // One value, one form: each line's R_ax,Holz,k prints as the governing line names it, and is the
        // minimum of the printed capacities it is formed from.
        const auto text_after = [](const std::string& p, const std::string& key) {
            const size_t at = p.find(key);
            return at == std::string::npos ? std::string() : p.substr(at + key.size(), p.find(" kN", at + key.size()) - at - key.size());
        };
        const std::string governing = text_after(line, u8"Risslinie: R╬\\ax,Holz,k╬r = ");
        int same = 0;
        for (size_t i = 0; i < ps.size(); ++i) {
            const std::string timber = text_after(ps[i], u8"R╬\\ax1,k╬r; R╬\\ax,head,k╬r}} = ");
            if (timber.empty()) continue;
            same += timber == governing;
            // The capacities' lines stand just above: withdrawal, then the head.
            ASSERT_GE(i, 2u);
            const double r1 = number_after(ps[i - 2], u8"l╬\\ef,1╬r k╬\\╦╬r = "), r2 = number_after(ps[i - 2], u8"l╬\\ef,2╬r k╬\\╦╬r = ");
            const double head = number_after(ps[i - 1], u8"╬r = ");
            const std::string worked = fixed(std::min(r2, std::max(r1, head)), int(timber.size() - timber.find('.') - 1));
            EXPECT_EQ(timber, worked) << ps[i - 2] << "\n" << ps[i - 1] << "\n" << ps[i];
        }
        EXPECT_EQ(same, c.equal ? 2 : 1) << line;
    }
}

// Where V_d changes sign between the edges, the print names the utilisation with the mean and with each
// edge's own forces and the one that governs; the table shows the governing forces' values. GL24h b 120,
// h 600, h_ro = h_ru = 255 (h_d 90), a 90, k_mod 0.9 "kurz", f_m,d = 24 * 0.9 / 1.3 = 16.615385;
// I_nz = 120 (2 * 255³ / 12 + 2 * 255 * 172.5²) = 2,152,710,000 mm⁴, W_n = I_nz / 300 = 7,175,700 mm³,
// W_o = W_u = 120 * 255² / 6 = 1,300,500 mm³, ΔM = 0.0005 * 90 * 255 / 510 |V_d| = 0.0225 |V_d| (kNm).
//   Load 1, V 16.4 / -16.4, M -9.8 / 11.3: mean 0.75e6 / 7175700 / 16.615385 = 0.006;
//     left (9.8e6 / 7175700 + 0.369e6 / 1300500) / 16.615385 = (1.365720 + 0.283737) / 16.615385 = 0.099;
//     right (1.574759 + 0.283737) / 16.615385 = 0.112, which governs.
//   Load 2, V 16.4 / 15.4, M 5.0 / 6.6, keeps its sign: the mean alone,
//     (5.8e6 / 7175700 + 0.35775e6 / 1300500) / 16.615385 = (0.808283 + 0.275087) / 16.615385 = 0.065; no line.
// The same beam with a round opening h_d 90, shear at its centre without κ_max: k_cr = 2.5 / 3.5,
//   A_ef = 510 * 120 / 1.4 = 43714.3 mm², f_v,d = 3.5 * 0.9 / 1.3 = 2.423077, τ = 1500 |V_d| / A_ef;
//   V -14.1 / 15.7: mean 0.8 -> τ 0.027451, u 0.011; left 14.1 -> 0.483824, u 0.200; right 15.7 ->
//   0.538725, u 0.222, which governs. Its bending has no chord moment: right 11.3e6 / 7175700 / 16.615385 = 0.095.
TEST_F(PrintFormulas, LoadsWhoseShearChangesSignNameTheGoverningEdge)
{
    d.holzart = 2, d.holzguete = 2;
    d.b = 120, d.h = 600, d.h_ro = 255, d.h_ru = 255, d.a = 90;
    d.lasten.clear();
    LoadRow changing = load(0, 0, 0.9, 3);
    changing.v_l = 16.4, changing.v_r = -16.4, changing.m_l = -9.8, changing.m_r = 11.3;
    LoadRow keeping = load(0, 0, 0.9, 3);
    keeping.v_l = 16.4, keeping.v_r = 15.4, keeping.m_l = 5.0, keeping.m_r = 6.6;
    d.lasten = {changing, keeping};
    std::string list_text = print();
    std::string s = joined_paragraphs(list_text);
    EXPECT_TRUE(has(s, u8"Last 1 (V╬\\d╬r = 16.4")) << s;
    EXPECT_TRUE(has(s, u8" kN): u = 0.006 (Mittel), 0.099 (linker Rand), 0.112 (rechter Rand) ê maßgebend: rechter Rand")) << s;
    EXPECT_FALSE(has(s, "Last 2 (")) << s;
    std::vector<std::vector<std::string>> rows = table_rows(list_text, "Biegung am Durchbruch");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].back(), "0.112");
    EXPECT_EQ(rows[1].back(), "0.065");
    // The row and the legend say which forces the row holds: the right edge's, and the mean of load 2.
    EXPECT_EQ(rows[0][1], "rechts");
    EXPECT_EQ(rows[1][1], "Mittel");
    EXPECT_TRUE(has(s, u8"N╬\\d╬r, V╬\\d╬r, M╬\\d╬r je Zeile nach Spalte \"Kräfte\": Mittel aus linkem und rechtem Rand, "
                       u8"links / rechts die Kräfte dieses Randes")) << s;
    EXPECT_FALSE(has(s, u8"M╬\\d╬r: Mittel aus linkem und rechtem Rand")) << s;

    SetUp();
    d.holzart = 2, d.holzguete = 2;
    d.b = 120, d.h = 600, d.h_ro = 255, d.h_ru = 255;
    d.typ_durchbruch = 1, d.a = 90;
    d.schub_kappa_kreis = 0;
    d.lasten[0].v_l = -14.1, d.lasten[0].v_r = 15.7, d.lasten[0].m_l = -9.8, d.lasten[0].m_r = 11.3;
    list_text = print();
    s = joined_paragraphs(list_text);
    EXPECT_TRUE(has(s, u8" kN): u = 0.011 (Mittel), 0.200 (linker Rand), 0.222 (rechter Rand) ê maßgebend: rechter Rand")) << s;
    rows = table_rows(list_text, "Schub am reduzierten Querschnitt in Kreismitte");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][1], "rechts");
    EXPECT_TRUE(has(s, u8"V╬\\d╬r je Zeile nach Spalte \"Kräfte\"")) << s;
    EXPECT_EQ(rows[0].back(), "0.222");
    rows = table_rows(list_text, "Biegung am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].back(), "0.095");
    // In solid softwood an unreinforced opening breaks a rule: no utilisation is shown, in the line neither, and
    // no edge is named as governing; the table's column of forces names the right edge's, whose values it holds.
    d.holzart = 0, d.holzguete = 5;
    list_text = print();
    s = joined_paragraphs(list_text);
    EXPECT_TRUE(has(s, u8"Last 1 (V╬\\d╬r = -14.10 / 15.70 kN): Mittel und beide Ränder nicht nachweisbar")) << s;
    EXPECT_FALSE(has(s, u8"maßgebend: ")) << s;
    for (const char* section : {"Biegung am Durchbruch", "Schub am reduzierten Querschnitt in Kreismitte"}) {
        const auto cells = table_rows(list_text, section);
        ASSERT_EQ(cells.size(), 1u) << section;
        EXPECT_EQ(cells[0][1], "rechts") << section;
    }
}

// Every printed formula states the numbers its computation takes, from the computation's own record, and
// its value reworks from them. An unreinforced round opening, GL28h 160/600, h_ro = h_ru = 255 (h_d 90),
// a 90, by hand: l_t,90 = 0.353 * 90 + 0.5 * 600 = 331.77 mm; k_t,90 = (450 / 600)^0.5 = 0.866025;
// κ_max = 1.84 (1 + 90/600) (90/600)^0.2 = 1.84 * 1.15 * 0.684251 = 1.4479. The rectangular one of
// a = 90: l_t,90 = 0.5 (90 + 600) = 345 mm. Screws: k_ρ = (ρ_k / 350)^0.8; rods embedded 250 mm or
// less: f_k1,k = 4 N/mm² (DIN EN 1995-1-1/NA, Table NA.12).
TEST_F(PrintFormulas, EachPrintedFormulaStatesTheNumbersItsComputationTakes)
{
    use_deep_glulam();
    d.lasten = {load(10, 5, 0.9, 3)};
    for (int round = 1; round >= 0; --round) {
        SCOPED_TRACE(round ? "round" : "rectangular");
        d.typ_durchbruch = round;
        const std::vector<std::string> ps = paragraph_list(print());
        const std::string zone = paragraph_having(ps, u8"l╬\\t,90╬r = ");
        if (round) {
            const double depth = number_after(zone, u8"l╬\\t,90╬r = "), height = number_after(zone, u8"h╬\\d╬r + ");
            EXPECT_EQ(depth, static_cast<double>(kTensionZone.round_depth)) << zone;
            EXPECT_EQ(height, static_cast<double>(kTensionZone.round_height)) << zone;
            EXPECT_NEAR(number_after(zone, " h = "), depth * 90 + height * 600, 1e-9) << zone;
            EXPECT_NEAR(number_after(zone, " h = "), 331.77, 1e-9) << zone;
        } else {
            const double half = number_after(zone, u8"l╬\\t,90╬r = ");
            EXPECT_EQ(half, static_cast<double>(kTensionZone.rectangular)) << zone;
            EXPECT_NEAR(number_after(zone, "h) = "), half * (90 + 600), 1e-9) << zone;
            EXPECT_NEAR(number_after(zone, "h) = "), 345, 1e-9) << zone;
        }
        const double depth_ref = number_after(zone, "min{1; ("), exponent = number_after(zone, u8"mm / h)╬/");
        EXPECT_EQ(depth_ref, static_cast<double>(kDepthFactor.reference_depth)) << zone;
        EXPECT_EQ(exponent, static_cast<double>(kDepthFactor.exponent)) << zone;
        EXPECT_NEAR(number_after(zone, u8"╬r} = "), std::pow(depth_ref / 600, exponent), 5e-4) << zone;
        EXPECT_NEAR(number_after(zone, u8"╬r} = "), 0.866, 5e-4) << zone;
        const std::string resist = paragraph_having(ps, u8"zul F╬\\t,90,d╬r = ");
        EXPECT_EQ(number_after(resist, u8"zul F╬\\t,90,d╬r = "), static_cast<double>(kOpeningResistanceFactor)) << resist;
        EXPECT_TRUE(has(resist, u8"l╬\\t,90╬r b k╬\\t,90╬r f╬\\t,90,d╬r mit b = 160 mm")) << resist;
        const std::string kappa = paragraph_having(ps, u8"╒╬\\max╬r = ");
        const double factor = number_after(kappa, u8"╒╬\\max╬r = "), power = number_after(kappa, u8"(h╬\\d╬r/h)╬/");
        EXPECT_EQ(factor, static_cast<double>(kPeakShear.factor)) << kappa;
        EXPECT_EQ(power, static_cast<double>(kPeakShear.exponent)) << kappa;
        // The exponent as printed, with whatever digits it has ("0.2", "0.25").
        const double peak = number_after(kappa, u8"╬/" + word_after(kappa, u8"(h╬\\d╬r/h)╬/", u8"╬r") + u8"╬r = ");
        EXPECT_NEAR(peak, factor * (1 + 90.0 / 600) * std::pow(90.0 / 600, power), 5e-4) << kappa;
        EXPECT_NEAR(peak, 1.4479, 5e-4) << kappa;
    }

    // The screws' density factor.
    SetUp();
    use_screw_position();
    {
        const std::vector<std::string> ps = paragraph_list(print());
        const std::string line = paragraph_having(ps, u8"(╦╬\\k╬r / ");
        const double reference = number_after(line, u8"(╦╬\\k╬r / "), power = number_after(line, u8"350)╬/");
        EXPECT_EQ(reference, kWithdrawalDensity.reference_density) << line;
        EXPECT_EQ(power, kWithdrawalDensity.exponent) << line;
    }
    // The rods' bond strength by the row of its table.
    SetUp();
    use_rods();
    {
        const std::vector<std::string> ps = paragraph_list(print());
        const std::string line = paragraph_having(ps, u8"f╬\\k1,k╬r = ");
        ASSERT_TRUE(has(line, u8"(l╬\\ad╬r ≤ ")) << line;
        EXPECT_EQ(number_after(line, u8"f╬\\k1,k╬r = "), static_cast<double>(kGluedRodBond.short_f)) << line;
        EXPECT_EQ(number_after(line, u8"(l╬\\ad╬r ≤ "), static_cast<double>(kGluedRodBond.short_l)) << line;
        EXPECT_EQ(glued_rod_fk1k(number_after(line, u8"(l╬\\ad╬r ≤ ")), 4.0);
    }
}

// The tension section writes the numbers of the records its check takes, and its values follow from them.
// A round opening in GL28h 160/600, h_ro = h_ru = 255 (h_d = 90), rods of l_e 500 from the top, by hand:
// h_d,V = 0.7 * 90 = 63 mm; h_r = 255 + 0.15 * 90 = 268.5 mm; the crack lines 0.15 * 90 = 13.5 mm inside
// the opening; l_ad,u = l_e - h_ro - 0.85 h_d = 500 - 255 - 76.5 = 168.5 mm; F_tM,d = 0.008 |M_d| / h_r.
// Plates on a rectangular opening: τ_ef,d = F_t,90,d / (2 a_r h_1), σ_t,d = F_t,90,d / (2 a_r t_r).
TEST_F(PrintFormulas, TheTensionSectionStatesTheNumbersOfItsRecords)
{
    use_deep_glulam();
    d.typ_durchbruch = OPENING_CIRCULAR;
    use_rods();
    d.d_r = 12;
    d.l_e = 500;
    {
        const std::vector<std::string> ps = paragraph_list(print());
        const std::string forces = paragraph_having(ps, u8"(NA.6.7; Kreis: h╬\\d,V╬r = ");
        const std::string depth = word_after(forces, u8"Kreis: h╬\\d,V╬r = ", " ");
        EXPECT_EQ(depth, shown(kRoundOpeningShearDepth)) << forces;
        EXPECT_EQ(number_after(forces, u8"F╬\\tM,d╬r = "), static_cast<double>(kFtMFactor)) << forces;
        const std::string values = paragraph_having(ps, u8", h╬\\d,V╬r = ");
        const double h_dv = number_after(values, u8"h╬\\d,V╬r = " + depth + u8" h╬\\d╬r = ");
        EXPECT_NEAR(h_dv, num(depth) * 90, 1e-9) << values;
        EXPECT_NEAR(h_dv, 63, 1e-9) << values;
        const std::string inset = word_after(values, u8"min{h╬\\ro╬r; h╬\\ru╬r} + ", " ");
        EXPECT_EQ(inset, shown(static_cast<double>(kCrackLineInset))) << values;
        EXPECT_NEAR(number_after(values, inset + u8" h╬\\d╬r = "), 255 + num(inset) * 90, 1e-9) << values;
        EXPECT_NEAR(number_after(values, inset + u8" h╬\\d╬r = "), 268.5, 1e-9) << values;

        const std::string lines = paragraph_having(ps, "Risslinien ");
        EXPECT_EQ(word_after(lines, "Risslinien ", " "), inset) << lines;
        EXPECT_NEAR(number_after(lines, "Risslinien " + inset + u8" h╬\\d╬r = "), 13.5, 1e-9) << lines;
        const std::string all = joined_paragraphs(print());
        const std::string far = word_after(all, u8"l╬\\ad,u╬r = l╬\\e╬r - h╬\\ro╬r - ", " ");
        EXPECT_EQ(far, shown(kCrackLineFarSide));
        EXPECT_NEAR(num(far), 1 - num(inset), 1e-12);   // the far side is formed from the inset
        const double l_ad_u = number_after(all, u8"l╬\\ad,u╬r = l╬\\e╬r - h╬\\ro╬r - " + far + u8" h╬\\d╬r = ");
        EXPECT_NEAR(l_ad_u, 500 - 255 - num(far) * 90, 1e-9);
        EXPECT_NEAR(l_ad_u, 168.5, 1e-9);
    }
    SetUp();
    d.verstaerkt = 1;
    d.verst_typ = REINFORCEMENT_PLATES;
    {
        const std::string plates = paragraph_having(paragraph_list(print()), u8"╬\\t,d╬r = F╬\\t,90,d╬r / (");
        const std::string faces = word_after(plates, u8"F╬\\t,90,d╬r / (", " ");
        EXPECT_EQ(faces, shown(kPlateFaces)) << plates;
        EXPECT_TRUE(has(plates, u8"F╬\\t,90,d╬r / (" + faces + u8" a╬\\r╬r h╬\\1╬r)")) << plates;
        EXPECT_TRUE(has(plates, u8"F╬\\t,90,d╬r / (" + faces + u8" a╬\\r╬r t╬\\r╬r)")) << plates;
    }
}

// The line of a load whose V_d changes sign names the utilisations of the edges the table does not show:
// each reworks from the line's V_d, A_ef and the table's f_v,d. The round opening above without κ_max,
// V_d = -29.546 / 30.5: A_ef = 510 * 120 / 1.4 = 43714.29 (printed 43714), f_v,d = 3.5 * 0.9 / 1.3 = 2.423077;
// left u = 1500 * 29.546 / 43714.29 / 2.423077 = 0.41841 -> 0.418, which 2.42 would not give again
// (1500 * 29.546 / 43714 / 2.42 = 0.41894 -> 0.419): f_v,d prints 2.423 (0.41842 -> 0.418). The right edge
// governs: 1500 * 30.5 / 43714.29 / 2.423077 = 0.43192 -> 0.432; the mean 0.477: 0.00675 -> 0.007.
TEST_F(PrintFormulas, AnEdgesUtilisationThatTheTableDoesNotShowReworksFromThePrint)
{
    d.holzart = 2, d.holzguete = 2;
    d.b = 120, d.h = 600, d.h_ro = 255, d.h_ru = 255;
    d.typ_durchbruch = 1, d.a = 90;
    d.schub_kappa_kreis = 0;
    LoadRow l = load(0, 0, 0.9, 3);
    l.v_l = -29.546, l.v_r = 30.5, l.m_l = 0, l.m_r = 0;
    d.lasten = {l};
    const std::string list_text = print();
    const std::string s = joined_paragraphs(list_text);
    const std::string shear = s.substr(s.find("in Kreismitte"));
    EXPECT_TRUE(has(shear, u8"kN): u = 0.007 (Mittel), 0.418 (linker Rand), 0.432 (rechter Rand) ê maßgebend: rechter Rand"))
        << shear;
    const auto rows = table_rows(list_text, "Schub am reduzierten Querschnitt in Kreismitte");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "2.423");
    const double a_ef = number_after(shear, u8"k╬\\cr╬r = ");
    (void)a_ef;
    const double printed_a_ef = number_after(shear.substr(shear.find(u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = ")),
                                             u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = ");
    EXPECT_EQ(printed_a_ef, 43714);
    const double fvd = std::atof(rows[0][2].c_str());
    EXPECT_EQ(fixed(1500 * 29.546 / printed_a_ef / fvd, 3), "0.418");
    EXPECT_EQ(fixed(1500 * 30.5 / printed_a_ef / fvd, 3), "0.432");
    EXPECT_EQ(fixed(1500 * (30.5 - 29.546) / 2 / printed_a_ef / fvd, 3), "0.007");
}

// In bending too, the line's utilisations of the edges the table does not show rework from the print: the
// forces table's N_d, V_d and M_d, the net section's printed moduli and the table's f_m,d. GL24h 120/600,
// h_ro = h_ru = 255, a = 90, "lang": f_m,d = 24 * 0.7 / 1.3 = 12.923077, f_t,d = 19.2 * 0.7 / 1.3 = 10.338462;
// W_n = 7,175,700 mm³ (printed 7176 cm³), W_o = 1,300,500 mm³ (printed 1300 cm³), ΔM = 30 * 0.045 * 255 / 510
// = 0.675 kNm. V 30 / -30, M -95.96 / 89.87, N 0:
//   left (95.96e6 / 7175700 + 0.675e6 / 1300500) / 12.923077 = (13.372911 + 0.519031) / 12.923077 = 1.075, governs;
//   right (89.87e6 / 7175700 + 0.519031) / 12.923077 = 1.009299 -> 1.0093 (four decimals beside 1.009);
//   mean M -3.045, V 0: 3.045e6 / 7175700 / 12.923077 = 0.033.
// From the print the right edge gives (89870 / 7176 + 675 / 1300) / 12.92 = 1.009514, two units of 1.0093's
// last digit off, so f_m,d prints 12.923 (1.009280); N_d is 0, so f_t,d keeps its two decimals. Mirrored,
// the left edge is the one the table does not show.
TEST_F(PrintFormulas, AnEdgesBendingUtilisationThatTheTableDoesNotShowReworksFromThePrint)
{
    for (const bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        SetUp();
        d.holzart = 2, d.holzguete = 2;
        d.b = 120, d.h = 600, d.h_ro = 255, d.h_ru = 255, d.a = 90;
        LoadRow l = load(0, 0, 0.7, 1);
        l.v_l = 30, l.v_r = -30, l.m_l = -95.96, l.m_r = 89.87;
        if (mirrored) std::swap(l.v_l, l.v_r), std::swap(l.m_l, l.m_r);
        d.lasten = {l};
        const std::string list_text = print();
        const std::string s = joined_paragraphs(list_text);
        EXPECT_TRUE(has(s, mirrored ? u8" kN): u = 0.033 (Mittel), 1.0093 (linker Rand), 1.075 (rechter Rand) ê maßgebend: rechter Rand"
                                    : u8" kN): u = 0.033 (Mittel), 1.075 (linker Rand), 1.0093 (rechter Rand) ê maßgebend: linker Rand"))
            << s;
        const auto rows = table_rows(list_text, "Biegung am Durchbruch");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][2], "12.923");
        EXPECT_EQ(rows[0][3], "10.34");
        // The reader's rework of each value of the line, from printed values only.
        const double w_n = number_after(s, u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = ");
        const double w_o = number_after(s, u8"W╬\\o╬r = b h╬\\ro╬r╬/2╬r / 6 = ");
        const double fmd = std::atof(rows[0][2].c_str());
        const auto forces = table_rows(list_text, "Schnittgr");
        ASSERT_EQ(forces.size(), 1u);
        const double v_l = std::atof(forces[0][3].c_str()), m_l = std::atof(forces[0][4].c_str());
        const double v_r = std::atof(forces[0][6].c_str()), m_r = std::atof(forces[0][7].c_str());
        const auto u = [&](double v, double m) { return (1000 * std::fabs(m) / w_n + std::fabs(v) * 45 * 0.5 / w_o) / fmd; };
        EXPECT_EQ(fixed(u(v_l, m_l), mirrored ? 4 : 3), mirrored ? "1.0093" : "1.075");
        EXPECT_EQ(fixed(u(v_r, m_r), mirrored ? 3 : 4), mirrored ? "1.075" : "1.0093");
        EXPECT_EQ(fixed(u((v_l + v_r) / 2, (m_l + m_r) / 2), 3), "0.033");
    }
}

// A_ef takes the decimals every row's τ_m,d needs to rework from it. The round opening above without κ_max,
// A_ef = 120 * 510 * 2.5 / 3.5 = 43714.2857 mm², f_v,d = 2.423077: V 71.27 gives τ = 1500 * 71.27 / 43714.2857
// = 2.445539 and u = 1.009270, four decimals beside 1.009, so τ prints four decimals; V 1800 then gives
// τ = 61.7647, which "43714" would rework as 1500 * 1800 / 43714 = 61.7651, four units off. A_ef prints
// 43714.3 (61.7647) and k_cr the digits that give it again: 120 * 510 * 0.714286 = 43714.30.
TEST_F(PrintFormulas, TheEffectiveAreaTakesTheDigitsItsShearStressesNeed)
{
    d.holzart = 2, d.holzguete = 2;
    d.b = 120, d.h = 600, d.h_ro = 255, d.h_ru = 255;
    d.typ_durchbruch = 1, d.a = 90;
    d.schub_kappa_kreis = 0;
    d.lasten = {load(71.27, 0, 0.9, 3), load(1800, 0, 0.9, 3)};
    const std::string list_text = print();
    const std::string s = joined_paragraphs(list_text);
    EXPECT_TRUE(has(s, u8"k╬\\cr╬r = 2.5 / f╬\\v,k╬r = 2.5 / 3.50 = 0.714286")) << s;
    EXPECT_TRUE(has(s, u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = 43714.3 mm")) << s;
    const auto rows = table_rows(list_text, "Schub am reduzierten Querschnitt in Kreismitte");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][3], "2.4455");
    EXPECT_EQ(rows[1][3], "61.7647");
}

// V_d of zero at one edge and not at the other is the limit of a change of sign: the print names the edges'
// check too. The round opening above, V 0 / -18: mean 9 -> τ = 1500 * 9 / 43714.3 = 0.308824, u 0.127;
// left 0 -> u 0.000; right 18 -> τ 0.617647, u = 0.617647 / 2.423077 = 0.255, which governs.
// Mirrored, -18 / 0: the left governs with 0.255.
TEST_F(PrintFormulas, ZeroShearAtOneEdgeNamesTheGoverningEdge)
{
    for (const bool zero_left : {true, false}) {
        SCOPED_TRACE(zero_left);
        SetUp();
        d.holzart = 2, d.holzguete = 2;
        d.b = 120, d.h = 600, d.h_ro = 255, d.h_ru = 255;
        d.typ_durchbruch = 1, d.a = 90;
        d.schub_kappa_kreis = 0;
        d.lasten[0].v_l = zero_left ? 0.0 : -18.0, d.lasten[0].v_r = zero_left ? -18.0 : 0.0;
        const std::string list_text = print();
        const std::string s = joined_paragraphs(list_text);
        EXPECT_TRUE(has(s, zero_left ? u8" kN): u = 0.127 (Mittel), 0.000 (linker Rand), 0.255 (rechter Rand) ê maßgebend: rechter Rand"
                                     : u8" kN): u = 0.127 (Mittel), 0.255 (linker Rand), 0.000 (rechter Rand) ê maßgebend: linker Rand"))
            << s;
        const std::vector<std::vector<std::string>> rows = table_rows(list_text, "Schub am reduzierten Querschnitt in Kreismitte");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].back(), "0.255");
    }
}

namespace {

// Whether `number` stands in `code` as a number of its own (not a part of 0.150 or 10.7).
bool has_number(const std::string& code, const std::string& number)
{
    const auto digit = [&](std::size_t at) { return at < code.size() && std::isdigit(static_cast<unsigned char>(code[at])); };
    for (std::size_t at = code.find(number); at != std::string::npos; at = code.find(number, at + 1))
        if (!(at > 0 && (digit(at - 1) || code[at - 1] == '.')) && !digit(at + number.size())) return true;
    return false;
}

}  // namespace

// A number of a formula's record is written in one place, its record: the check and the print take it from
// there, so that a number changed there changes both. No code of the core's checks and print (nor the
// texts of the records' formulas) writes one of those numbers again, alone or in its formula's words; each
// number is looked for as its record holds it now. The sentence of an unreinforced opening in every
// service class is written once.
TEST(PrintFormulaSources, NoNumberOfARecordIsWrittenAgain)
{
    namespace fs = std::filesystem;
    const fs::path src = fs::path(TAVO_SOURCE_DATA_DIR) / ".." / "src";
    // The core's sources and headers: a header's own constants (`constexpr`) are where numbers are declared.
    std::vector<fs::path> files = {src / "fasteners" / "opening_formulas.cpp"};
    for (const auto& e : fs::directory_iterator(src / "core"))
        if (e.path().extension() == ".cpp" || e.path().extension() == ".h") files.push_back(e.path());
    ASSERT_GT(files.size(), 20u);

    // Numbers found alone wherever they stand; numbers as common as 0.5 or 2 in the words of their formula.
    const std::vector<std::string> alone = {
        shown(static_cast<double>(kCrackLineInset)), shown(kCrackLineFarSide), shown(kRoundOpeningShearDepth),
        shown(static_cast<double>(kPeakShear.factor)), shown(static_cast<double>(kTensionZone.round_depth)),
        shown(static_cast<double>(kFtMFactor)), shown(static_cast<double>(kDepthFactor.reference_depth))};
    const std::string index = u8"╬\\\\";   // an index as the print's texts write it in the source
    struct InWords {
        double number;
        std::vector<std::string> forms;   // "#" stands for the number
    };
    const std::vector<InWords> in_words = {
        {static_cast<double>(kDepthFactor.exponent), {"h)^#", u8"h)╬/#"}},
        {static_cast<double>(kPeakShear.exponent), {"h)^#", u8"h)╬/#"}},
        {static_cast<double>(kTensionZone.rectangular), {"# (h_d", "# (h" + index + "d"}},
        {static_cast<double>(kTensionZone.round_height), {"+ # h\"", "+ # h)"}},
        {static_cast<double>(kOpeningResistanceFactor), {"# l_t", "# l" + index + "t"}},
        {static_cast<double>(kOpeningShear.height_factor), {"(# h)"}},
        {kPlateFaces, {"(# a_r", "(# a" + index + "r", "#.0 * a_r"}},
    };
    // The sentence as its one place writes it, up to the classes it names.
    const std::string every = unreinforced_every_class_text(SERVICE_CLASS_LAST);
    const std::string sentence = every.substr(0, every.find(" ("));
    ASSERT_FALSE(sentence.empty());
    int every_class = 0;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::string code = source_code::code_of(source_code::text_of(file));
        if (file.extension() == ".h") {
            std::stringstream lines(code);
            code.clear();
            for (std::string line; std::getline(lines, line);)
                if (line.find("constexpr") == std::string::npos) code += line + "\n";
        }
        for (const std::string& number : alone) EXPECT_FALSE(has_number(code, number)) << number;
        for (const InWords& w : in_words)
            for (std::string form : w.forms) {
                form.replace(form.find('#'), 1, shown(w.number));
                EXPECT_EQ(code.find(form), std::string::npos) << form;
            }
        for (std::size_t at = code.find(sentence); at != std::string::npos; at = code.find(sentence, at + 1)) ++every_class;
    }
    EXPECT_EQ(every_class, 1);
}
