// Printed lines whose rule or number depends on where a value lies: k_cr by the kind of timber, the
// row of Table NA.12 that an anchorage length falls in, l_t,90 of a round opening to its last digit.
// Every expected text is worked by hand from the cited clause.
#include "test_print_fixture.h"

#include "core/position_file.h"
#include "materials/material_codes.h"
#include "national_annex/nad_current.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <regex>

namespace {

// The paragraph that begins with `start`, "" when none does.
std::string paragraph_starting(const std::vector<std::string>& ps, const std::string& start)
{
    for (const std::string& p : ps)
        if (p.compare(0, start.size() + 1, " " + start) == 0) return p.substr(1);
    return std::string();
}

}  // namespace

// k_cr under the German crack factors (DIN EN 1995-1-1/NA, NCI to 6.1.7(2)): hardwood takes the set's
// value 0.67, never the softwood's 2.0 / f_v,k (which with D18's f_v,k = 3.50 would print 2.0 / 3.50 =
// 0.571, and with 0.67 as the result "2.0 / 2.985 = 0.670"). D18, b 200, h 600, h_ro = h_ru = 200, two
// rods d 16, l_e 500: A_ef = 200 * 400 * 0.67 = 53600 mm².
TEST_F(PrintTest, HardwoodTakesTheSetsCrackFactorNotTheSoftwoodRule)
{
    use_rods();
    d.holzart = 1;    // Laubholz
    d.holzguete = 0;  // D18: f_v,k 3.5
    d.b = 200;
    d.h = 600;
    d.h_ro = 200;
    d.h_ru = 200;
    d.a = 200;
    d.d_r = 16;
    d.l_e = 500;
    const std::vector<std::string> ps = paragraph_list(print());
    EXPECT_NE(paragraph_having(ps, u8"f╬\\v,k╬r = 3.50 N/mm╬/2╬r"), "");
    EXPECT_EQ(paragraph_starting(ps, u8"k╬\\cr╬r"),
              u8"k╬\\cr╬r = 0.67 (Parametersatz, DIN EN 1995-1-1/NA, NCI zu 6.1.7(2)) ê A╬\\ef╬r = b h╬\\ef╬r "
              u8"k╬\\cr╬r = 53600 mm╬/2╬r");
}

// Glued-laminated beech GL75 (material 17) of the material library: k_cr = 2.5 / f_v,k with the
// depth's f_v,k = 4.5 (600 / h)^0.13 = 4.5 * 2.5^0.13 = 4.5 * 1.126503 = 5.069 N/mm² at h = 240;
// k_cr = 2.5 / 5.069262 = 0.493168; A_ef = 120 * 140 * 0.493168 = 8285 mm² (k_cr printed with the
// digits that give it again: 0.49317).
TEST_F(PrintTest, Gl75KeepsItsGluedLaminatedRule)
{
    d.holzart = MAT_GL75;
    d.holzguete = 0;
    // Opened as the program opens it: the shipped "Deutschland" set, no user sets.
    const std::string saved_inp = inp_path, saved_nad = nad_path;
    const char* data = std::getenv("DATA");
    const std::string saved_data = data ? data : "";
    setenv("DATA", TAVO_SOURCE_DATA_DIR "/DATA", 1);
    setenv("DRAM", dir.file("DRAM").c_str(), 1);
    nad_forget_state();
    inp_path = dir.file("POS_07.inp");
    nad_path = dir.file("POS_07.nad");
    ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(d)));
    TAVO52_DATA read;
    EXPECT_EQ(read.read_data(), 0);
    // The reading admits only the window's four wood kinds and names the replacement; the library's
    // glulam rule is printed for the material code set in the data object.
    EXPECT_EQ(read.holzart, MAT_SOFTWOOD);
    read.holzart = MAT_GL75;
    int e = -1;
    read.cal_Print(&e);
    const std::vector<std::string> ps = paragraph_list(list());
    nad_forget_state();
    inp_path = saved_inp;
    nad_path = saved_nad;
    if (data) setenv("DATA", saved_data.c_str(), 1);
    else unsetenv("DATA");
    unsetenv("DRAM");
    EXPECT_EQ(paragraph_starting(ps, u8"k╬\\cr╬r"),
              u8"k╬\\cr╬r = 2.5 / f╬\\v,k╬r = 2.5 / 5.069 = 0.49317 (DIN EN 1995-1-1/NA, NCI zu 6.1.7(2)) ê "
              u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = 8285 mm╬/2╬r");
}

// DIN EN 1995-1-1/NA, Table NA.12: f_k1,k = 4.0 for l_ad ≤ 250 mm, 5.25 - 0.005 l_ad for
// 250 < l_ad ≤ 500 mm, 3.5 - 0.0015 l_ad for 500 < l_ad ≤ 1000 mm, 2.0 beyond. Rods from the top of a
// beam h 3500, h_ro 1200, h_ru 1350 (h_d 950): l_ad,o = h_ro = 1200, l_ad,u = l_e - 1200 - 950, and
// l_ad = min{l_ad,o; l_ad,u} = l_e - 2150 up to l_e = 3350. Each edge and the step beyond it.
TEST_F(PrintTest, AnchorageLengthsFallInTheirRowOfTableNA12)
{
    const struct {
        double l_e;
        const char* row;
    } cases[] = {
        {2400, u8"f╬\\k1,k╬r = 4 N/mm╬/2╬r (l╬\\ad╬r ≤ 250 mm"},                                     // 250
        {2401, u8"f╬\\k1,k╬r = 5.25 - 0.005 l╬\\ad╬r = 3.995 N/mm╬/2╬r (250 mm < l╬\\ad╬r ≤ 500 mm"},   // 251
        {2650, u8"f╬\\k1,k╬r = 5.25 - 0.005 l╬\\ad╬r = 2.75 N/mm╬/2╬r (250 mm < l╬\\ad╬r ≤ 500 mm"},    // 500
        {2651, u8"f╬\\k1,k╬r = 3.5 - 0.0015 l╬\\ad╬r = 2.7485 N/mm╬/2╬r (500 mm < l╬\\ad╬r < 1000 mm"}, // 501
        // At 1000 mm the computation takes the constant row (3.5 - 0.0015 * 1000 = 2 is the same value).
        {3150, u8"f╬\\k1,k╬r = 2 N/mm╬/2╬r (l╬\\ad╬r ≥ 1000 mm"},                                    // 1000
        {3250, u8"f╬\\k1,k╬r = 2 N/mm╬/2╬r (l╬\\ad╬r ≥ 1000 mm"},                                    // 1100
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.l_e);
        SetUp();
        use_rods();
        d.holzart = 2;
        d.holzguete = 4;
        d.b = 200;
        d.h = 3500;
        d.h_ro = 1200;
        d.h_ru = 1350;
        d.a = 500;
        d.d_r = 20;
        d.fest_gs = 1044;
        d.n_gs = 1;
        d.unten_gs = 0;
        d.l_e = c.l_e;
        const std::vector<std::string> ps = paragraph_list(print());
        EXPECT_EQ(paragraph_starting(ps, u8"f╬\\k1,k╬r"),
                  std::string(c.row) + u8", DIN EN 1995-1-1/NA, Tabelle NA.12), f╬\\t,90,k╬r = 0.500 N/mm╬/2╬r, "
                                       u8"n = 1 je Seite");
    }
}

// A round opening (DIN EN 1995-1-1/NA, NCI NA.6.7): l_t,90 = 0.353 h_d + 0.5 h = 0.353 * 85 + 0.5 * 600 =
// 30.005 + 300 = 330.005 mm, to its last digit; k_t,90 = (450 / 600)^0.5 = 0.866.
TEST_F(PrintTest, RoundOpeningPrintsLt90ToItsLastDigit)
{
    d.typ_durchbruch = 1;
    d.holzart = 2;
    d.holzguete = 4;
    d.h = 600;
    d.h_ro = 257;
    d.h_ru = 258;
    d.a = 85;
    const std::vector<std::string> ps = paragraph_list(print());
    const std::string line = paragraph_starting(ps, u8"l╬\\t,90╬r");
    const std::string want = u8"l╬\\t,90╬r = 0.353 h╬\\d╬r + 0.5 h = 330.005 mm, k╬\\t,90╬r = min{1; (450 mm / h)╬/0.5╬r} = 0.866";
    EXPECT_EQ(line.substr(0, want.size()), want) << line;
}

// A legend factor takes the digits its lines need and no padded zero, wherever it is printed:
//   κ_max of a round opening whose shear leaves it out, h 360, h_d = a = 52 (h_ro = h_ru = 154):
//     1.84 (1 + 52/360) (52/360)^0.2 = 1.84 · 1.144444 · 0.679146 = 1.43005 -> "1.43", never "1.430";
//   k_ρ = (ρ_k / 350)^0.8 of screws in C24 (ρ_k 350): exactly 1 -> "1", never "1.000";
//   k_ρ in GL28c (ρ_k 390): (390 / 350)^0.8 = exp(0.8 · 0.108214) = exp(0.0865712) = 1.090429 -> "1.09" where three
//     decimals give every capacity again, else the digits that do, none ending in 0.
TEST_F(PrintTest, ALegendFactorEndsInNoPaddedZero)
{
    struct Case {
        const char* what;
        int kind;   // 0 round opening without κ, 1 screws
        int holzart, grade;
        const char* symbol;   // the factor's symbol, then " = "; the last number of the paragraph's first such
        double value;
    };
    const Case cases[] = {
        {"kappa_max, round, kappa off", 0, 2, 4, u8"╒╬\\max╬r = ", 1.4300549},
        {"k_rho, C24", 1, 0, 5, u8"k╬\\╦╬r = (╦╬\\k╬r / 350)╬/0.8╬r = ", 1.0},
        {"k_rho, GL28c", 1, 2, 11, u8"k╬\\╦╬r = (╦╬\\k╬r / 350)╬/0.8╬r = ", 1.0904290},
    };
    const std::regex number("^[0-9]+(\\.[0-9]+)?");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        if (c.kind == 0) {
            d.typ_durchbruch = 1;
            d.b = 160;
            d.h = 360;
            d.h_ro = d.h_ru = 154;
            d.a = 52;
            d.schub_kappa_kreis = 0;
        } else {
            use_screw_position();
        }
        d.holzart = c.holzart;
        d.holzguete = c.grade;
        const std::string s = print();
        int seen = 0;
        for (std::size_t at = s.find(c.symbol); at != std::string::npos; at = s.find(c.symbol, at + 1)) {
            const std::string rest = s.substr(at + std::strlen(c.symbol), 40);
            std::smatch m;
            // A formula ("1.84 (1 + a/h) ..."), no value.
            if (!std::regex_search(rest, m, number) || rest.compare(m[0].length(), 4, " (1 ") == 0) continue;
            ++seen;
            const std::string v = m[0];
            if (v.find('.') != std::string::npos) {
                EXPECT_NE(v.back(), '0') << v;
            }
            const int decimals = v.find('.') == std::string::npos ? 0 : int(v.size() - v.find('.') - 1);
            EXPECT_LE(std::fabs(std::stod(v) - c.value), 0.5 * std::pow(10.0, -decimals) + 1e-7) << v;
            if (c.value == 1.0) {
                EXPECT_EQ(v, "1");
            }
        }
        EXPECT_GE(seen, 1) << s;
    }
}
