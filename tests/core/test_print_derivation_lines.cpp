// The lengths by which the printed calculation derives its values, worked by hand where the print
// must give them exactly: h_r of a round opening and the screw's t_1 and p at the governing crack line.
#include "test_print_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

// A round opening's crack lines lie 0.15 h_d inside it: h_r = min{h_ro; h_ru} + 0.15 h_d ends in
// hundredths for h_d = 95 (0.15 * 95 = 14.25) and is printed so. Unreinforced GL28h h 700, h_d 95
// (<= 0.15 h = 105), both chords >= 0.35 h = 245; the smaller chord once above, once below.
TEST_F(PrintTest, RoundOpeningPrintsHrToTheHundredth)
{
    struct Case {
        double h_ro, h_ru;
        const char* h_r;   // min + 14.25
    };
    const Case cases[] = {{300, 305, "314.25 mm"}, {310, 295, "309.25 mm"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h_r);
        SetUp();
        d.holzart = 2;
        d.holzguete = 4;
        d.typ_durchbruch = 1;   // round
        d.h = 700;
        d.h_ro = c.h_ro;
        d.h_ru = c.h_ru;
        d.a = 95;
        const std::vector<std::string> ps = paragraph_list(print());
        EXPECT_DOUBLE_EQ(d.h_r, std::min(c.h_ro, c.h_ru) + 14.25);
        const std::string line = paragraph_having(ps, c.h_r);
        EXPECT_TRUE(has(line, u8"h╬\\r╬r")) << "no line gives h_r = " << c.h_r;
        // h_d,V = 0.7 * 95 = 66.5 beside it.
        EXPECT_TRUE(has(line, "66.5 mm")) << line;
    }
}

// Screws from below have their head under the beam: at either crack line t_1 is the part below it
// and p the part above. ASSY 14 d 8, d_k 10, no washer, l 380 with a thread l_g of 370, in GL28h
// b 160, h 400, h_d 100; k_ρ = (425 / 350)^0.8 = 1.168037, f_ax,k 11, head 10 * 10² * k_ρ = 1.168 kN.
// From below the lower line has h_ru of the screw under it, the upper line 380 - h_ru - 100 over it.
//   h_ro 160, h_ru 140: lower line t_1 140, p 240: l_ef,1 = min(370 + 140 - 380; 140 - 10) = 130,
//     l_ef,2 = 240, timber 11 * 8 * 130 * k_ρ = 13.362 kN; upper line t_1 240, p 140: l_ef,1 230,
//     l_ef,2 140, timber 11 * 8 * 140 * k_ρ = 14.390 kN. The lower line governs.
//   h_ro 110, h_ru 190: lower line t_1 190, p 190: timber min(190; 180) -> 18.502 kN; upper line
//     t_1 290, p 90: l_ef,1 = min(280; 280) = 280, l_ef,2 = 90, timber 9.251 kN. The upper line governs.
// (Chords >= 0.25 h = 100, h_d 100 <= 0.3 h, l >= h_ru + h_d + 4 d.)
TEST_F(PrintTest, ScrewsFromBelowPrintTheHeadSideBelowTheLine)
{
    struct Case {
        double h_ro, h_ru;
        const char* line;
        double t1, p, l_ef1, l_ef2, rax1k, rax2k;
    };
    const Case cases[] = {
        {160, 140, "unteren", 140, 240, 130, 240, 13.362, 24.669},
        {110, 190, "oberen", 290, 90, 280, 90, 28.780, 9.251},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        use_screw_position();
        d.h = 400;
        d.h_ro = c.h_ro;
        d.h_ru = c.h_ru;
        d.sc_l = 380;
        d.sc_lef = 370;
        d.mit_unterleg = 0;
        d.unten_sc = 1;
        d.d_schraube = -1;   // keep the screw data above, whatever tables are loaded
        const std::vector<std::string> ps = paragraph_list(print());
        // The governing line is named, and its own paragraph gives t_1 and p.
        EXPECT_TRUE(has(paragraph_having(ps, u8"maßgebend"), std::string(u8"maßgebend ") +
                                                                 (std::string(c.line) == "oberen" ? "obere" : "untere")));
        const std::string where = paragraph_having(ps, std::string("An der ") + c.line + " Risslinie: ");
        const double t1 = number_after(where, u8"t╬\\1╬r = ");
        const double p = number_after(where, u8"p = l - t╬\\1╬r = ");
        EXPECT_DOUBLE_EQ(t1, c.t1) << where;
        EXPECT_DOUBLE_EQ(p, c.p) << where;
        // The effective lengths the design used follow from the printed t_1 and p.
        EXPECT_DOUBLE_EQ(d.sc_lef1, c.l_ef1);
        EXPECT_DOUBLE_EQ(d.sc_lef2, c.l_ef2);
        EXPECT_DOUBLE_EQ(d.sc_lef2, std::min(370.0, p));
        EXPECT_DOUBLE_EQ(d.sc_lef1, std::min(370.0 + t1 - 380.0, t1 - 10.0));
        EXPECT_DOUBLE_EQ(number_after(where, u8"l╬\\ef,2╬r = "), c.l_ef2) << where;
        EXPECT_DOUBLE_EQ(number_after(where, u8"l╬\\ef,1╬r = "), c.l_ef1) << where;
        EXPECT_NEAR(d.rax1k, c.rax1k, 0.0005);
        EXPECT_NEAR(d.rax2_holz_k, c.rax2k, 0.0005);
    }
}
