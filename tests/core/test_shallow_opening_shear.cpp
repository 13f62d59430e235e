// κ_max raises the shear stress at an opening and never lowers it: where the annex's fit
// 1.84 (1 + a/h) (h_d/h)^0.2 falls below 1 (a shallow opening), the check takes 1, the net section's own
// 1.5 V / A_ef governs, and the print's κ_max line says so.
#include "test_print_fixture.h"

#include <string>

namespace {

// GL24h (code 2, grade 2), b 140: f_v,k = 3.5, k_cr = 2.5 / 3.5 = 0.714286 (German crack factor of glued-laminated
// timber); k_mod 0.6 "ständig", γ_M 1.3: f_v,d = 0.6 * 3.5 / 1.3 = 1.615385 N/mm².
//
// rectangular 60 x 10 in h 500 (h_ro = h_ru = 245): h_ef = 490, A_ef = 0.714286 * 490 * 140 = 49,000 mm²
//   fit = 1.84 (1 + 60/500) (10/500)^0.2 = 2.0608 * 0.457305 = 0.942414
//   V 55: 1.5 * 55,000 / 49,000 = 1.683673 N/mm², u = 1.683673 / 1.615385 = 1.042274 (with the fit 0.982254)
// rods, rectangular 50 x 20 in h 1,000 (h_ro = h_ru = 490): h_ef = 980, A_ef = 0.714286 * 980 * 140 = 98,000 mm²
//   fit = 1.84 (1 + 50/1000) (20/1000)^0.2 = 1.932 * 0.457305 = 0.883513
//   V 110: 1.5 * 110,000 / 98,000 = 1.683673 N/mm², u = 1.042274 (with the fit 0.920863)
// round 51 in h 1,400 (h_ro = h_ru = 674.5), κ on: h_ef = 1,349, A_ef = 0.714286 * 1,349 * 140 = 134,900 mm²
//   fit = 1.84 (1 + 51/1400) (51/1400)^0.2 = 1.907029 * 0.515571 = 0.983209
//   V 147.5: 1.5 * 147,500 / 134,900 = 1.640104 N/mm², u = 1.015302 (with the fit 0.998254)
// Each u lies above the verdict's 1.009 while the fit would have passed it.
struct ShallowCase {
    const char* what;
    bool round, rods;
    double h, h_ro, a, v;
    double fit, tau, eta;
    const char* fit_printed;   // the fit as its line prints it
};

const ShallowCase kCases[] = {
    {"rectangular 60 x 10 in h 500", false, false, 500, 245, 60, 55, 0.942414, 1.683673, 1.042274, "0.942"},
    {"rods, 50 x 20 in h 1000", false, true, 1000, 490, 50, 110, 0.883513, 1.683673, 1.042274, "0.884"},
    {"round 51 in h 1400, kappa on", true, false, 1400, 674.5, 51, 147.5, 0.983209, 1.640104, 1.015302, "0.983"},
};

}  // namespace

class ShallowOpeningShear : public PrintTest {
protected:
    void position(const ShallowCase& c)
    {
        SetUp();
        d.holzart = 2;
        d.holzguete = 2;
        d.b = 140;
        d.h = c.h;
        d.h_ro = d.h_ru = c.h_ro;
        d.a = c.a;
        d.typ_durchbruch = c.round ? 1 : 0;
        d.schub_kappa_kreis = c.round ? 1 : 0;
        if (c.rods) {
            use_rods();
            d.unten_gs = 0;
            d.l_e = c.h - c.h_ro + 60;   // l_ad = 60 beyond the lower crack line, from the top
        }
        d.lasten[0] = load(c.v, 0, 0.6, 0);
    }
};

TEST_F(ShallowOpeningShear, TheCheckTakesOneWhereTheFitFallsBelow)
{
    for (const ShallowCase& c : kCases) {
        SCOPED_TRACE(c.what);
        position(c);
        d.cal_nachweise();
        EXPECT_NEAR(d.kappa_max_fit, c.fit, 1e-6);
        EXPECT_EQ(d.kappa_max, 1.0);
        const ShearCheckRow& r = d.zeilen_schub[0];
        EXPECT_NEAR(r.fvd, 1.615385, 1e-6);
        EXPECT_NEAR(r.tau_r, c.tau, 1e-6);
        EXPECT_NEAR(d.eta_schub, c.eta, 1e-6);
        // The result list the panel shows holds the check's own value: never below the net section's.
        int shear_results = 0;
        for (const CheckResult& r : d.nachweise)
            if (r.kind == RESULT_KIND_SHEAR) {
                ++shear_results;
                EXPECT_NEAR(r.eta, c.eta, 1e-6);
            }
        EXPECT_EQ(shear_results, 1);
        EXPECT_GE(d.eta_max, c.eta - 1e-9);
    }
}

TEST_F(ShallowOpeningShear, ThePrintNamesTheBoundAndFails)
{
    for (const ShallowCase& c : kCases) {
        SCOPED_TRACE(c.what);
        position(c);
        const std::string s = print();
        const std::string shear = s.substr(s.find("Schub am reduzierten Querschnitt"));
        const std::string line = paragraph_having(paragraph_list(shear), u8"╒╬\\max╬r = 1.84");
        EXPECT_EQ(line.find(u8"╒╬\\max╬r = 1.84 (1 + a/h) (h╬\\d╬r/h)╬/0.2╬r = " + std::string(c.fit_printed) + " < 1 mit "), 1u)
            << line;
        EXPECT_TRUE(has(line, u8"ê ╒╬\\max╬r = 1: nicht kleiner als 1 angesetzt, die Schubspannung im Restquerschnitt "
                              u8"wird nicht abgemindert"))
            << line;
        // The closing line of the shear section with the net section's own utilisation.
        char closing[80];
        std::snprintf(closing, sizeof closing, u8"u╬\\max╬r = %.3f > 1.009 ê ╬{C 1 230 0 0}╬Hnicht ok. !!", c.eta);
        EXPECT_TRUE(has(shear, closing)) << shear;
        EXPECT_FALSE(has(shear, u8"╬Hok.")) << shear;
    }
}

// A fit just below 1 prints with the digits that keep it there: rectangular 60 x 35.4 in h 1000 (h_ro = h_ru =
// 482.3), fit = 1.84 (1 + 60/1000) (35.4/1000)^0.2 = 1.9504 * 0.512655 = 0.999826, at three decimals "1 < 1".
TEST_F(ShallowOpeningShear, AFitJustBelowOnePrintsBelowOne)
{
    SetUp();
    d.holzart = 2;
    d.holzguete = 2;
    d.b = 140;
    d.h = 1000;
    d.h_ro = d.h_ru = 482.3;
    d.a = 60;
    d.lasten[0] = load(10, 0, 0.6, 0);
    const std::string s = print();
    const std::string line = paragraph_having(paragraph_list(s), u8"╒╬\\max╬r = 1.84");
    EXPECT_TRUE(has(line, u8"= 0.9998 < 1 mit")) << line;
}
