// The lines by which the printed calculation forms the axial capacity of a fully threaded screw: each
// test holds one line to the value it names, worked by hand, where a wrong field would show.
#include "test_print_fixture.h"

#include <cmath>
#include <string>
#include <vector>

class PrintScrewLines : public PrintTest {
protected:
    std::vector<std::string> printed_paragraphs()
    {
        d.d_schraube = -1;   // keep the screw data the test sets, whatever tables are loaded
        return paragraph_list(print());
    }
    // The paragraphs of one crack line ("oberen", "unteren"): where, the threads, the head, the timber.
    static std::vector<std::string> line_paragraphs(const std::vector<std::string>& ps, const std::string& line)
    {
        for (size_t i = 0; i + 3 < ps.size(); ++i)
            if (has(ps[i], "An der " + line + " Risslinie: ")) return {ps[i], ps[i + 1], ps[i + 2], ps[i + 3]};
        ADD_FAILURE() << "no paragraphs of the " << line << " line";
        return {"", "", "", ""};
    }
};

// Hardwood D60 (rho_k 700) under an ASSY 14 screw d 8, d_k 10, no washer, geometry of the screw position
// (h 320, h_ro 60, h_ru 100, l 300, thread 290, from the top). The threads take k_rho = (700/350)^0.8 =
// 1.741101; the head counts hardwood with at most 590: k_rho,Kopf = (590/350)^0.8 = 1.518565.
// Upper line (t_1 60, p 240): R_ax1,k = 11 * 8 * 50 * 1.741101 = 7.661 kN, R_ax2,k = 11 * 8 * 240 * 1.741101
// = 36.772 kN, R_ax,head,k = 13 * 10² * 1.518565 = 1.974 kN; lower line: min(12.257, 32.175) = 12.257 kN.
// The f_ax line must give the threads' factor, the head line its own.
TEST_F(PrintScrewLines, HeadAndThreadsEachPrintTheirOwnDensityFactor)
{
    use_screw_position();
    d.holzart = 1;
    d.holzguete = 6;   // D60
    d.mit_unterleg = 0;
    d.unten_sc = 0;
    const std::vector<std::string> ps = printed_paragraphs();
    ASSERT_TRUE(has(paragraph_having(ps, "Balken aus"), u8"╦╬\\k╬r = 700 kg/m")) << paragraph_having(ps, "Balken aus");

    const std::string fax_line = paragraph_having(ps, u8"f╬\\ax,k╬r = ");
    const double krho = number_after(fax_line, u8"╬/0.8╬r = ");
    EXPECT_NEAR(krho, 1.741, 0.0005) << fax_line;
    const std::string threads = paragraph_having(ps, u8"R╬\\ax1,k╬r = ");
    const double r1 = number_after(threads, u8"R╬\\ax1,k╬r = f╬\\ax,k╬r d l╬\\ef,1╬r k╬\\╦╬r = ");
    EXPECT_NEAR(r1, 7.661, 0.0005);
    EXPECT_NEAR(0.001 * 11 * 8 * 50 * krho, r1, 0.0005 * r1);

    const std::string head = paragraph_having(ps, u8"R╬\\ax,head,k╬r = ");
    EXPECT_TRUE(has(head, u8"R╬\\ax,head,k╬r = f╬\\head,k╬r d╬\\h╬r╬/2╬r k╬\\╦,Kopf╬r = 1.974 kN")) << head;
    const double krho_head = number_after(head, u8"k╬\\╦,Kopf╬r = 1.974 kN mit f╬\\head,k╬r = 13.00 N/mm╬/2╬r nach der "
                                                u8"Schraubenbemessung, d╬\\h╬r = d╬\\k╬r = 10 mm, k╬\\╦,Kopf╬r = ");
    EXPECT_NEAR(krho_head, 1.519, 0.0005) << head;
    EXPECT_NEAR(0.001 * 13 * 100 * krho_head, 1.974, 0.0005 * 1.974 + 0.0005);
}

// A head whose capacity is no product of its values (here a SPAX 13 whose d_k = 9 is below 1.8 d1 = 9.54,
// so the head carries nothing) prints R_ax,head,k itself, 0, beside a head-side thread that carries:
// R_ax1,k = 12 * 8 * 50 * 1.168037 = 5.607 kN at the upper line (h 320, h_ro 60, h_ru 100, l 300, thread 290).
TEST_F(PrintScrewLines, HeadWithoutProductPrintsItsOwnCapacity)
{
    use_screw_position();
    d.typ_schraube = 13;
    d.sc_dk = 9;
    d.mit_unterleg = 0;
    const std::vector<std::string> ps = printed_paragraphs();
    const std::string head = paragraph_having(ps, u8"R╬\\ax,head,k╬r = ");
    EXPECT_TRUE(has(head, u8"R╬\\ax,head,k╬r = 0.000 kN (Kopfdurchziehen)")) << head;
    EXPECT_TRUE(has(paragraph_having(ps, u8"R╬\\ax1,k╬r = "), u8"k╬\\╦╬r = 5.607 kN (Gewinde kopfseitig)"));
}

// R_ax,Holz,k = min{R_ax2,k; max{R_ax1,k; R_ax,head,k}}: with R_ax1,k < R_ax2,k < R_ax,head,k the point side
// gives it, though it is stronger than the head-side thread. ASSY 14 d 8 with washer D 28 in GL28h 160/240,
// h_ro 40, h_ru 160 (h_d 40), l 160, thread 150, from the top; k_rho 1.168037, head 10 * 28² * 1.168037 =
// 9.157 kN. Upper line (t_1 40, p 120): min(11*8*120*k = 12.334, max(11*8*30*k = 3.084, 9.157)) = 9.157;
// lower line (t_1 80, p 80): R_ax2,k = 11*8*80*k = 8.223, R_ax1,k = 11*8*min(150+80-160, 70)*k = 7.195:
// min(8.223, max(7.195, 9.157)) = 8.223 kN, the lower line governs, by the point side.
TEST_F(PrintScrewLines, PointSideGovernsBetweenTheHeadSideThreadAndTheHead)
{
    use_screw_position();
    d.h = 240;
    d.h_ro = 40;
    d.h_ru = 160;
    d.sc_l = 160;
    d.sc_lef = 150;
    d.mit_unterleg = 1;
    d.unten_sc = 0;
    const std::vector<std::string> ps = printed_paragraphs();
    const std::vector<std::string> upper = line_paragraphs(ps, "oberen"), lower = line_paragraphs(ps, "unteren");
    EXPECT_TRUE(has(upper[1], u8"= 3.084 kN (Gewinde kopfseitig)")) << upper[1];
    EXPECT_TRUE(has(upper[1], u8"= 12.334 kN (Gewinde spitzenseitig)")) << upper[1];
    EXPECT_TRUE(has(upper[3], "= 9.157 kN (Kopfdurchziehen)")) << upper[3];
    EXPECT_TRUE(has(lower[1], u8"= 7.195 kN (Gewinde kopfseitig)")) << lower[1];
    EXPECT_TRUE(has(lower[1], u8"= 8.223 kN (Gewinde spitzenseitig)")) << lower[1];
    EXPECT_TRUE(has(lower[2], "= 9.157 kN"));
    EXPECT_TRUE(has(lower[3], "= 8.223 kN (Ausziehen, Gewinde spitzenseitig)")) << lower[3];
    EXPECT_TRUE(has(paragraph_having(ps, u8"maßgebend"), u8"maßgebend untere Risslinie: R╬\\ax,Holz,k╬r = 8.223 kN < "
                                                         u8"9.157 kN an der oberen Risslinie"));
}

// Without a steel capacity (no fastener design: embedded 20 mm < 4 d = 32 mm above the opening, so F_t,k
// stays 0) the lines name no steel part and R_ax,d is the timber's alone.
TEST_F(PrintScrewLines, NoSteelPartWithoutSteelCapacity)
{
    use_screw_position();
    d.d_schraube = -1;   // the fixture's screw d 8, whatever tables an earlier test loaded
    d.h_ro = 20;
    d.h_ru = 140;
    d.unten_sc = 0;
    const std::string s = print();
    // h_ro = 20 above the upper crack line: 20 < 4 d = 4 * 8 = 32, the rule named with its values.
    EXPECT_TRUE(has(joined_paragraphs(s), u8"Einbindelänge l╬\\ad╬r ≥ 4 d = 32 mm (Festlegung des Programms, Klausel nicht belegt) je Risslinie: l╬\\ad,o╬r = h╬\\ro╬r = 20 mm"))
        << s;
    // The screws enter above: no length embeds them there.
    EXPECT_TRUE(has(joined_paragraphs(s), u8"l╬\\ad╬r = min{l╬\\ad,o╬r; l╬\\ad,u╬r} an der oberen Risslinie, keine Länge l verankert: "
                                          u8"l╬\\ad,o╬r = h╬\\ro╬r = 20 mm < 32 mm auf der Eintrittsseite, unabhängig von l nicht "
                                          u8"eingehalten (l╬\\ad╬r = 20 mm < 32 mm)"))
        << s;
    EXPECT_FALSE(has(s, u8"F╬\\t,k╬r")) << s;
    EXPECT_FALSE(has(s, "Stahl:"));
    EXPECT_TRUE(has(s, u8"R╬\\ax,d╬r = k╬\\mod╬r R╬\\ax,Holz,k╬r / └╬\\M╬r"));
}

// "d_h = D" names the washer only where one is chosen: a head of d_k 35 without washer counts with the cap
// of 32 mm, even when the stored (unused) washer diameter is 32 as well.
TEST_F(PrintScrewLines, WasherIsNamedOnlyWhereOneIsChosen)
{
    use_screw_position();
    d.sc_dk = 35;
    d.mit_unterleg = 0;
    d.d_unterleg = 32;
    const std::string head = paragraph_having(printed_paragraphs(), u8"R╬\\ax,head,k╬r = ");
    // The cap is the fastener design's rule, named like its other values.
    EXPECT_TRUE(has(head, u8"d╬\\h╬r = 32 mm (höchstens 32 mm nach der " + screw_design_source(d.typ_schraube) + ")")) << head;
    EXPECT_FALSE(has(head, u8"d╬\\h╬r = D")) << head;
}

// Without the German annex no withdrawal parameter applies (the set's country is 0): no capacity is
// determined, and the lines name no mechanism, no deep head and no part the rows' R_ax,d comes "aus".
// SPAX 13 d 8, d1 5.3, d_k 15 in the screw position: both lines give 0, the upper one (t_1 60 >= 3 * 15,
// a deep head if it carried) is named.
TEST_F(PrintScrewLines, ZeroCapacityNamesNoMechanism)
{
    use_screw_position();
    ec5_.country = 0;
    d.typ_schraube = 13;
    d.sc_dk = 15;
    d.mit_unterleg = 0;
    const std::string s = print();
    const std::vector<std::string> ps = paragraph_list(s);
    // None of them is printed as a number: each is "n.e." with the set as its cause.
    EXPECT_TRUE(paragraph_having(ps, u8"R╬\\ax,Holz,k╬r = min{").empty());
    EXPECT_TRUE(has(s, u8"R╬\\ax,head,k╬r und R╬\\ax,Holz,k╬r an beiden Risslinien: n.e."));
    EXPECT_FALSE(has(s, "Ausziehen,") || has(s, "(Kopfdurchziehen)")) << s;
    EXPECT_FALSE(has(s, u8"3 d╬\\h╬r")) << s;
    EXPECT_FALSE(has(s, "1.3 f")) << s;
    EXPECT_FALSE(has(s, "0.000 kN")) << s;
    const auto rows = table_rows(s.substr(s.find("Querzug am Durchbruch")), "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][4], "n.n.");   // Nr, f_t,90,d, R_ax,d, γ_M2, aus
    EXPECT_EQ(rows[0].back(), "n.n.");
    EXPECT_TRUE(has(s, "n.n.: nicht nachweisbar"));
    // Both lines give 0: neither is named as governing.
    EXPECT_FALSE(has(s, u8"maßgebend"));
}
