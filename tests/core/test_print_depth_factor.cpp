// The size factor k_h in the print: the switch "Erhöhung mit k_h" takes it out of f_m,k of glulam only,
// and the depth the rule takes is the larger side of the section, named so when the beam is wider
// than deep.
#include "test_print_fixture.h"

#include <cmath>
#include <regex>
#include <string>
#include <vector>

class PrintDepthFactor : public PrintTest {
protected:
    std::vector<std::string> beam(int holzart, int grade, int mit_kh, double b, double h)
    {
        d.holzart = holzart;
        d.holzguete = grade;
        d.mit_kh = mit_kh;
        d.b = b;
        d.h = h;
        d.h_ro = d.h_ru = 0.4 * h;
        d.a = 0.2 * h;
        return paragraph_list(print());
    }
};

// Solid softwood C18 100/140 with the switch off: the switch is glulam's, so f_m,k stays raised.
// k_h = min{(150 / 140)^0.2; 1.3} = exp(0.2 ln 1.071429) = exp(0.0137986) = 1.013894; three digits give
// both strengths again: f_m,k = 1.014 * 18.00 = 18.252 -> 18.25, f_t,k = 1.014 * 10.00 = 10.14.
TEST_F(PrintDepthFactor, TheSwitchLeavesSolidTimberRaised)
{
    const std::vector<std::string> ps = beam(0, 2, 0, 100, 140);
    EXPECT_TRUE(has(paragraph_having(ps, u8"f╬\\v,k╬r = "), u8"f╬\\m,k╬r = 18.25 N/mm╬/2╬r, f╬\\t,k╬r = 10.14 N/mm"));
    const std::string raised = paragraph_having(ps, u8" erhöht: ");
    EXPECT_TRUE(has(raised, u8"f╬\\m,k╬r und f╬\\t,k╬r wurden mit k╬\\h╬r = 1.014 erhöht: f╬\\m,k╬r = 1.014 ∙ 18.00 = "
                            u8"18.25 N/mm╬/2╬r, f╬\\t,k╬r = 1.014 ∙ 10.00 = 10.14 N/mm╬/2╬r"))
        << raised;
    for (const std::string& p : ps) EXPECT_FALSE(has(p, u8"ohne k╬\\h╬r")) << p;
}

// Glulam GL24h 240/200, wider than deep: the rule takes max{b; h} = 240 mm, k_h = (600 / 240)^0.1 =
// exp(0.1 ln 2.5) = exp(0.0916291) = 1.095958 -> 1.096 (24 * 1.096 = 26.304 and 24 * 1.095958 = 26.303
// both print 26.30); a deep beam 140/500 names h alone.
TEST_F(PrintDepthFactor, TheDepthIsTheLargerSideAndSaysSo)
{
    struct Case {
        double b, h;
        std::string line;
    };
    const Case cases[] = {
        {240, 200, u8"k╬\\h╬r = min{(600 mm / max{b; h})╬/0.1╬r; 1.1} = min{(600 / 240)╬/0.1╬r; 1.1} = 1.096 mit "
                   u8"max{b; h} = 240 mm (DIN EN 1995-1-1, 3.3(3))"},
        {140, 500, u8"min{(600 / 500)╬/0.1╬r; 1.1} = 1.0184 mit h = 500 mm (DIN EN 1995-1-1, 3.3(3))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.b);
        SetUp();
        const std::vector<std::string> ps = beam(2, 2, 1, c.b, c.h);
        const std::string rule = paragraph_having(ps, u8"k╬\\h╬r = min{");
        EXPECT_TRUE(has(rule, c.line)) << rule;
        // One symbol, one value: h is the beam's depth in every line, never the larger side.
        if (c.b > c.h) {
            for (const std::string& p : ps) {
                EXPECT_FALSE(has(p, "h = " + std::to_string(int(c.b)) + " mm")) << p;
            }
        }
    }
}

// The raised strengths' line reworks from what it prints: k_h · f_k (table value) lands within one unit of the last
// printed digit of the raised value, however many digits a small k_mod gave f_m,k, and k_h ends in no padded zero.
// GL30h (f_m,k = 30, f_t,k = 24 N/mm²) 140/h, k_h = min{(600 / h)^0.1; 1.1} (DIN EN 1995-1-1, 3.3(3)):
//   h = 400: (1.5)^0.1 = exp(0.1 · 0.4054651) = exp(0.04054651) = 1.0413797; 1.0413797 · 30 = 31.24139,
//            so "1.041380 · 30.00 = 31.2413923" is 1.041380 · 30 = 31.2414000, 77 units of the 7th decimal off;
//   h = 500: (1.2)^0.1 = exp(0.1 · 0.1823216) = exp(0.01823216) = 1.0183994; 1.0183994 · 30 = 30.55198.
// Each alone (usual digits) and beside a load of the least free k_mod 0.001, whose f_m,d = 0.001 · 31.24 / 1.3 =
// 0.024 makes the bending table's f_m,d take its significant digits and f_m,k as many as its rework needs.
TEST_F(PrintDepthFactor, TheRaisedStrengthsReworkFromThePrintedFactor)
{
    struct Case {
        double h, kh;
    };
    const Case cases[] = {{400, 1.0413797439924106}, {500, 1.0183993761}};
    const std::string num = "([0-9]+\\.[0-9]+)";
    const std::regex line(u8"wurden mit k╬\\\\h╬r = " + num + u8" erhöht: f╬\\\\m,k╬r = " + num + u8" ∙ " + num + " = " + num +
                          u8" N/mm╬/2╬r, f╬\\\\t,k╬r = " + num + u8" ∙ " + num + " = " + num + " N/mm");
    const auto decimals = [](const std::string& s) { return int(s.size() - s.find('.') - 1); };
    for (const Case& c : cases)
        for (bool small : {false, true}) {
            SCOPED_TRACE(std::to_string(c.h) + (small ? " beside k_mod 0.001" : ""));
            SetUp();
            d.lasten = {load(20, 10, 0.9, 3)};
            if (small) d.lasten.append(load(20, 10, 0.001, LOAD_CLASS_FREE));
            const std::string raised = paragraph_having(beam(2, 5, 1, 140, c.h), u8" erhöht: ");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(raised, m, line)) << raised;
            const std::string k = m[1];
            EXPECT_EQ(k, m[2].str());
            EXPECT_EQ(k, m[5].str());
            EXPECT_NE(k.back(), '0') << k;
            // k_h as printed is k_h rounded to its digits.
            EXPECT_LE(std::fabs(std::stod(k) - c.kh), 0.5 * std::pow(10.0, -decimals(k)) + 1e-15) << k;
            for (int at : {3, 6}) {
                const std::string f0 = m[at], f = m[at + 1];
                const double again = std::stod(k) * std::stod(f0);
                EXPECT_LE(std::fabs(again - std::stod(f)), std::pow(10.0, -decimals(f))) << k << " * " << f0 << " = " << f;
            }
        }
}

// GL30h 140/250: k_h = (600 / 250)^0.1 = exp(0.1 ln 2.4) = exp(0.0875469) = 1.0914934, f_m,k = 32.7448 -> 32.74 and
// f_t,k = 24 · 1.0914934 = 26.1958 -> 26.20. Four digits would print 1.0915, and 1.0915 · 30.00 = 32.745 exactly,
// which a reader rounds up to 32.75 beside the printed 32.74; 1.091 gives 26.18. So k_h takes five decimals:
// 1.09149 · 30.00 = 32.7447 -> 32.74, 1.09149 · 24.00 = 26.19576 -> 26.20. Every product of the printed factor
// rounds, half up as a reader rounds, to the printed strength.
TEST_F(PrintDepthFactor, NoRaisedStrengthReworksFromATie)
{
    d.lasten = {load(20, 10, 0.9, 3)};
    const std::string raised = paragraph_having(beam(2, 5, 1, 140, 250), u8" erhöht: ");
    EXPECT_TRUE(has(raised, u8"mit k╬\\h╬r = 1.09149 erhöht: f╬\\m,k╬r = 1.09149 ∙ 30.00 = 32.74 N/mm╬/2╬r, f╬\\t,k╬r = "
                            u8"1.09149 ∙ 24.00 = 26.20 N/mm"))
        << raised;
    // The reader's product: the printed digits as whole numbers, rounded half up to the strength's decimals.
    const std::regex product(u8"([0-9]+)\\.([0-9]+) ∙ ([0-9]+)\\.([0-9]+) = ([0-9]+)\\.([0-9]+) N/mm");
    int products = 0;
    for (std::sregex_iterator it(raised.begin(), raised.end(), product), end; it != end; ++it, ++products) {
        const std::smatch& m = *it;
        const long long k = std::stoll(m[1].str() + m[2].str()), f = std::stoll(m[3].str() + m[4].str());
        int drop = int(m[2].length() + m[4].length() - m[6].length());
        long long unit = 1;
        while (drop-- > 0) unit *= 10;
        EXPECT_EQ((k * f + unit / 2) / unit, std::stoll(m[5].str() + m[6].str())) << m[0];
    }
    EXPECT_EQ(products, 2) << raised;
}
