// What the print shows of values it did not compute, of the crack line that governs, of the chords'
// stress sums and of the numbers in its formulas: each test works the printed lines again by hand.
#include "../fasteners/product_rows.h"
#include "test_print_fixture.h"

#include "core/check_opening.h"
#include "core/position_reading.h"
#include "fasteners/axial_parameters.h"
#include "fasteners/fastener_tables.h"
#include "fasteners/opening_formulas.h"
#include "materials/fastener_records.h"
#include "materials/screw_catalogues.h"
#include "materials/timber_strengths.h"
#include "platform/env/vyk_env.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The codes of the maker's listed products, as the print names its design rules ("14/15").
static const std::string kAssyCodes = maker_type_codes(FT_ASSY_VG_Z);

namespace {

// A constant as a formula prints it: the fewest digits that give it again ("1.84", "4", "0.15").
std::string num(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// A constant with one decimal ("2.0", "1.3"), as k_cr's numerator and the deep head's factor print.
std::string one_decimal(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

class PrintUndetermined : public PrintTest {
protected:
    // The screw position of a short screw: GL24h (rho_k 385) b 200, h 600, round opening h_ro 230,
    // h_ru 230 (h_d 140), a 140, two SPAX 13 d 6 of l 280 from the top.
    void short_screw()
    {
        round_opening_with_two_screws();
        d.d_schraube = -1;   // keep the screw data below, whatever tables are loaded
        d.sc_d = 6;
        d.sc_d1 = 4;
        d.sc_dk = 12;
        d.sc_l = 280;
        d.sc_lef = 270;
        d.unten_sc = 0;
        d.mit_unterleg = 0;
    }
};

// l - h_ro - 0.85 h_d = 280 - 230 - 119 = -69 mm: the screw ends before the lower crack line, so no
// length is embedded there (none printed as a negative length) and l < 230 + 119 + 4 * 6 = 373: no fastener design. Nothing the
// design would give prints as a number: f_ax,k, the four capacities and R_ax,d are "n.e." with the rule as
// their cause; k_ρ needs no design and prints its value, (385 / 350)^0.8 = 1.1^0.8 = exp(0.8 * 0.0953102)
// = 1.079230. The u cells are not verifiable.
TEST_F(PrintUndetermined, AScrewTooShortPrintsNoZeroAsAResult)
{
    short_screw();
    const std::string s = print();
    const std::string section = s.substr(s.find("Querzug am Durchbruch"));
    const std::vector<std::string> ps = paragraph_list(section);
    EXPECT_TRUE(has(section, u8"l╬\\ad,u╬r: l - h╬\\ro╬r - 0.85 h╬\\d╬r ≤ 0, endet vor der unteren Risslinie"));
    EXPECT_FALSE(has(s, "-69")) << s;
    const std::string fax = paragraph_having(ps, u8"f╬\\ax,k╬r = ");
    EXPECT_TRUE(has(fax, u8"f╬\\ax,k╬r = n.e., k╬\\╦╬r = (╦╬\\k╬r / 350)╬/0.8╬r = 1.079")) << fax;
    EXPECT_NEAR(number_after(fax, u8"╬/0.8╬r = "), std::pow(385.0 / 350.0, 0.8), 0.0005);
    EXPECT_TRUE(has(section, u8"R╬\\ax1,k╬r, R╬\\ax2,k╬r, R╬\\ax,head,k╬r und R╬\\ax,Holz,k╬r an beiden Risslinien: n.e.\n"));
    const std::string cause = u8"Einbindelänge nicht eingehalten: keine Bemessung der Schrauben";
    EXPECT_TRUE(has(section, u8"\n n.e.: nicht ermittelt, " + cause + "\n")) << section;
    // No zero reads as a result: no capacity, parameter or head value of 0.
    for (const std::string& p : paragraph_list(section.substr(0, section.find("Biegung am"))))
        for (const char* zero : {"0.000", "0.00 N", u8"f╬\\head,k╬r = "}) EXPECT_FALSE(has(p, zero)) << zero << p;
    // The table: R_ax,d not determined, the u cells not verifiable, both explained under it.
    const auto rows = table_rows(section, "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][2], "n.e.");
    EXPECT_EQ(rows[0][4], "n.n.");
    EXPECT_EQ(rows[0][8], "n.n.");
    EXPECT_EQ(rows[0].back(), "n.n.");
    EXPECT_TRUE(has(section, u8"\n n.e.: nicht ermittelt, " + cause + u8"; n.n.: nicht nachweisbar\n")) << section;
    EXPECT_TRUE(has(joined_paragraphs(section),
                    as_listed(u8"Einbindelänge l_ad ≥ 4 d = 24 mm (Festlegung des Programms, Klausel nicht belegt) je Risslinie: l_ad,o = h_ro + 0.15 h_d = 251 mm, l_ad,u: "
                              u8"l - h_ro - 0.85 h_d ≤ 0 (endet vor der unteren Risslinie), l ≥ h_ro + 0.85 h_d + "
                              u8"4 d = 373 mm nicht eingehalten (l = 280 mm < 373 mm)")))
        << section;
}

// A screw table that cannot be read gives no screw data: the print names the table with its file and
// fault and prints no size, diameter or capacity of 0.
TEST_F(PrintUndetermined, AnUnreadableScrewTableIsNamedWithItsFile)
{
    const std::string folder = dir.file("PRIVATE");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(testutil::write_file(folder + "/ec5_spax_s_vg.dat", "# damaged\n6.0 x\n"));
    SpaxTableFrom table(folder);
    EXPECT_EQ(table.read_result(), 0);
    const std::string fault = fastener_family_fault(FAMILY_SPAX_S_VG);

    short_screw();
    d.d_schraube = 0;
    d.sc_d = d.sc_d1 = d.sc_dk = d.sc_l = d.sc_lef = 0.0;   // what a position keeps without its table
    const std::string s = print();
    table.restore();

    const std::string named = "Schraubentabelle " + folder + "/ec5_spax_s_vg.dat nicht lesbar";
    EXPECT_TRUE(has(s, named)) << s;
    if (!fault.empty()) { EXPECT_TRUE(has(s, named + " (" + fault + ")")) << fault; }
    EXPECT_TRUE(has(s, "je Seite, ")) << s;
    EXPECT_TRUE(has(s, ", d x l n.e.")) << s;
    EXPECT_TRUE(has(s, u8"d, l, d╬\\1╬r, d╬\\k╬r und die Abstände n.e. (nicht ermittelt): " + named));
    for (const char* zero : {" 0 x 0 mm", u8"d╬\\1╬r = 0 mm", u8"R╬\\ax,k╬r = 0", "0.000 kN"})
        EXPECT_FALSE(has(s, zero)) << zero;
    EXPECT_TRUE(has(s, u8"u╬\\max╬r nicht nachweisbar: " + named)) << s;
    // The density factor is the timber's whatever the screw: 1.079 for rho_k 385.
    EXPECT_TRUE(has(s, u8"f╬\\ax,k╬r = n.e., k╬\\╦╬r = (╦╬\\k╬r / 350)╬/0.8╬r = 1.079"));
}

// The chords' stresses are defined where the other bending formulas stand, and every row's σ_o,d and
// σ_u,d is worked again from its printed parts. Glulam GL24h 120/240, h_ro = h_ru = 70 (h_d 100), a 100,
// V 10 kN, M 5 kNm, N 20 kN: σ_N = 20000 / (120 * 140) = 1.190476; W_no = I_nz / 120 with I_nz = 120 *
// (2 * 70³ / 12 + 2 * 70 * 85²) = 1.28240e8 mm⁴, σ_M,o = -5e6 / 1068666.7 = -4.678727; ΔM_o = 10 * 0.05 *
// 70 / 140 = 0.25 kNm, Δσ_M,o = -0.25e6 / (120 * 70² / 6 = 98000) = -2.551020; σ_o = 1.190476 - 4.678727
// - 2.551020 = -6.039271, σ_u = 1.190476 + 4.678727 + 2.551020 = 8.420223.
TEST_F(PrintUndetermined, ChordStressSumsAreDefinedAndAddUp)
{
    d.holzart = 2;
    d.holzguete = 2;
    d.h_ro = d.h_ru = 70;
    d.lasten = {load(10, 5, 0.9, 3, 20), load(-8, -12, 0.9, 3, -30)};
    const std::string s = print();
    EXPECT_TRUE(has(s, u8"╠╬\\o,d╬r = ╠╬\\N,d╬r + ╠╬\\M,o,d╬r + ú╠╬\\M,o,d╬r, ╠╬\\u,d╬r = ╠╬\\N,d╬r + ╠╬\\M,u,d╬r + "
                       u8"ú╠╬\\M,u,d╬r\n"));
    const auto rows = table_rows(s, "Biegung am Durchbruch");
    ASSERT_EQ(rows.size(), 2u);
    // Nr, f_m,d, f_t,d, f_c,d, σ_N, σ_M,o, σ_M,u, Δσ_M,o, Δσ_M,u, σ_o, σ_u, u_o, u_u, u
    for (const auto& r : rows) {
        const auto v = [&](int i) { return std::atof(r[size_t(i)].c_str()); };
        EXPECT_NEAR(v(9), v(4) + v(5) + v(7), 0.0015 + 1e-9) << r[0];
        EXPECT_NEAR(v(10), v(4) + v(6) + v(8), 0.0015 + 1e-9) << r[0];
    }
    EXPECT_EQ(rows[0][9], "-6.039");
    EXPECT_EQ(rows[0][10], "8.420");
}

// The numbers of the printed formulas are the constants the checks compute with: change one side and
// this test fails (the hand values of the other tests catch a constant changed on both).
TEST_F(PrintUndetermined, FormulaNumbersAreTheChecksConstants)
{
    // Rectangular GL24h: κ_max and 1.5 V / A.
    d.holzart = 2;
    d.holzguete = 2;
    d.h_ro = d.h_ru = 70;
    std::string s = print();
    EXPECT_TRUE(has(s, u8"╒╬\\max╬r = " + num(static_cast<double>(kKappaMaxFactor)) + " (1 + a/h)")) << s;
    EXPECT_TRUE(has(s, u8"╓╬\\m,d╬r = ╒╬\\max╬r " + num(kPeakShearFactor) + u8" |V╬\\d╬r| / A╬\\ef╬r"));
    // k_cr of glulam and of solid softwood under the German crack factors.
    EXPECT_TRUE(has(s, u8"k╬\\cr╬r = " + one_decimal(kCrackFactorGlulam) + u8" / f╬\\v,k╬r = "));
    SetUp();
    d.h_ro = d.h_ru = 70;   // C24
    s = print();
    EXPECT_TRUE(has(s, u8"k╬\\cr╬r = " + one_decimal(kCrackFactorSoftwood) + u8" / f╬\\v,k╬r = "));

    // A round opening's crack lines and the rods' anchorage rule (rods d 12 too short).
    SetUp();
    d.typ_durchbruch = 1;
    d.holzart = 2;
    d.holzguete = 2;
    d.h = 500;
    d.h_ro = d.h_ru = 150;
    use_rods();
    d.d_r = 12;
    d.l_e = 400;
    d.fest_gs = 1044;
    s = print();
    const std::string inset = num(static_cast<double>(kCrackLineInset)), far = num(kCrackLineFarSide);
    EXPECT_TRUE(has(s, u8"Risslinien " + inset + u8" h╬\\d╬r = 30 mm innerhalb")) << s;
    EXPECT_TRUE(has(s, u8"l╬\\ad,u╬r = l╬\\e╬r - h╬\\ro╬r - " + far + u8" h╬\\d╬r = 80 mm"));
    EXPECT_TRUE(has(s, u8"min{h╬\\ro╬r; h╬\\ru╬r} + " + inset + u8" h╬\\d╬r = 180 mm"));
    EXPECT_TRUE(has(joined_paragraphs(s), u8"l╬\\ad╬r ≥ max{" + num(kRodAnchorageSquare) + u8" d╬\\r╬r╬/2╬r; " +
                                              num(kRodAnchorageDiameters) + u8" d╬\\r╬r} = 120 mm je Risslinie"));
    EXPECT_TRUE(has(joined_paragraphs(s), u8"h╬\\ro╬r + " + far + u8" h╬\\d╬r + max{" + num(kRodAnchorageSquare) +
                                              u8" d╬\\r╬r╬/2╬r; " + num(kRodAnchorageDiameters) +
                                              u8" d╬\\r╬r} = 440 mm nicht eingehalten"));

    // The screws' embedment rule, the head-size rule of f_head,k and a deep head's factor.
    SetUp();
    short_screw();
    s = print();
    EXPECT_TRUE(has(s, u8"Einbindelänge l╬\\ad╬r ≥ " + num(kScrewEmbedmentDiameters) + " d = 24 mm (Festlegung des Programms, Klausel nicht belegt) je Risslinie")) << s;
    EXPECT_TRUE(has(joined_paragraphs(s), "+ " + num(kScrewEmbedmentDiameters) + " d = 373 mm nicht eingehalten"));
    SetUp();
    use_screw_position();   // ASSY 14
    d.d_schraube = -1;
    s = print();
    EXPECT_TRUE(has(s, u8"f╬\\head,k╬r nach der Schraubenbemessung Typ " + kAssyCodes + u8": " + num(kHeadParameterSmallHead) +
                           u8" N/mm╬/2╬r ohne Unterlegscheibe bei d╬\\h╬r ≤ " + num(kHeadParameterSmallHeadMax) +
                           " mm, sonst " + num(kHeadParameterOther) + u8" N/mm╬/2╬r"))
        << s;
    SetUp();
    use_screw_position();
    d.d_schraube = -1;
    d.typ_schraube = FT_SPAX_S_VG;
    d.sc_dk = 15;   // t_1 = 60 >= 3 * 15 at the upper line
    d.mit_unterleg = 0;
    s = print();
    EXPECT_TRUE(has(s, u8"; Faktor " + one_decimal(kDeepHeadFactor) + u8" für t╬\\1╬r ≥ " + num(kDeepHeadDepth) +
                           u8" d╬\\h╬r nach der Schraubenbemessung Typ 13"))
        << s;
    EXPECT_TRUE(has(s, u8"R╬\\ax,head,k╬r = " + one_decimal(kDeepHeadFactor) + u8" f╬\\head,k╬r d╬\\h╬r"));
}

// Where both sides of the crack lines are alike the upper line governs, and the print says so.
// Rods d 12 from the top in GL24h, rectangular h 480, h_ro 140, h_ru 200 (h_d 140), l_e 420:
// l_ad,o = h_ro = 140, l_ad,u = 420 - 140 - 140 = 140; l_ad = 140 >= max(72; 120).
TEST_F(PrintUndetermined, EqualAnchorageNamesTheUpperLineAndItsRule)
{
    d.holzart = 2;
    d.holzguete = 2;
    d.h = 480;
    d.h_ro = 140;
    d.h_ru = 200;
    use_rods();
    d.d_r = 12;
    d.l_e = 420;
    const std::string s = print();
    EXPECT_DOUBLE_EQ(d.l_ad_o, 140);
    EXPECT_DOUBLE_EQ(d.l_ad_u, 140);
    EXPECT_TRUE(has(s, u8"maßgebend obere Risslinie oberhalb: l╬\\ad╬r = min{l╬\\ad,o╬r; l╬\\ad,u╬r} = 140 mm "
                       u8"(l╬\\ad,o╬r = l╬\\ad,u╬r, bei Gleichheit gilt die obere)"))
        << s;
    EXPECT_FALSE(has(s, u8"maßgebend untere"));
}

// Screws with l_ad,o = l_ad,u = 140 (ASSY 14 d 8 from the top, GL24h b 160, h 480, h_ro 140, h_ru 200,
// l 420, thread 410, no washer; k_ρ = (385/350)^0.8 = 1.079230, head 13 * 10² * k_ρ = 1.403 kN):
//   upper t_1 140, p 280: l_ef,1 = min(410 + 140 - 420; 130) = 130, l_ef,2 = 280:
//     min(11 * 8 * 280 * k_ρ = 26.592; max(11 * 8 * 130 * k_ρ = 12.346; 1.403)) = 12.346 kN
//   lower t_1 280, p 140: l_ef,1 = min(270; 270) = 270, l_ef,2 = 140:
//     min(13.296; max(25.642; 1.403)) = 13.296 kN
// The upper line governs by its smaller capacity, though its embedded lengths equal the lower one's.
// From below in the long screw position with h_ro 215, h_ru 225 (GL28h, k_ρ 1.168037, h_d 140, l 580,
// thread 570, no washer): l_ad,u = 225, l_ad,o = 580 - 225 - 140 = 215, and the two lines tie:
//   lower t_1 225, p 355: l_ef,1 = min(570 + 225 - 580; 215) = 215, l_ef,2 = 355: min(R(355); max(R(215); head))
//   upper t_1 365, p 215: l_ef,1 = min(355; 355) = 355, l_ef,2 = 215: min(R(215); max(R(355); head))
// both R(215) = 11 * 8 * 215 * 1.168037 = 22.099 kN: the upper line governs, and the print says why.
TEST_F(PrintUndetermined, ScrewsNameTheLineWithTheSmallerCapacityAndTheUpperOneOnATie)
{
    use_screw_position();
    d.d_schraube = -1;
    d.holzguete = 2;
    d.h = 480;
    d.h_ro = 140;
    d.h_ru = 200;
    d.sc_l = 420;
    d.sc_lef = 410;
    d.mit_unterleg = 0;
    std::string s = print();
    EXPECT_DOUBLE_EQ(d.l_ad_o, 140);
    EXPECT_DOUBLE_EQ(d.l_ad_u, 140);
    EXPECT_TRUE(has(s, u8"maßgebend obere Risslinie: R╬\\ax,Holz,k╬r = 12.346 kN < 13.296 kN an der unteren Risslinie "
                       u8"(die kleinere Tragfähigkeit des Holzes)"))
        << s;
    EXPECT_EQ(d.sc_riss_unten, 0);

    SetUp();
    use_long_screw_position();
    d.d_schraube = -1;
    d.h_ro = 215;
    d.h_ru = 225;
    d.unten_sc = 1;
    s = print();
    EXPECT_DOUBLE_EQ(d.sc_linien[0].rax_holz_k, d.sc_linien[1].rax_holz_k);
    EXPECT_TRUE(has(s, u8"maßgebend obere Risslinie: R╬\\ax,Holz,k╬r = 22.099 kN an beiden Risslinien gleich, bei "
                       u8"Gleichheit gilt die obere"))
        << s;
    EXPECT_EQ(d.sc_riss_unten, 0);
}

// What the print says of a screw product comes from its row: every listed product names its own code
// among the products of its head rule and its thread rule, and names its washer's kind exactly when the
// row says its washers come in kinds.
TEST_F(PrintUndetermined, ScrewLinesFollowTheProductRow)
{
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        const ScrewProduct& p = products[i];
        if (!p.listed) continue;
        ++listed;
        SCOPED_TRACE(p.code);
        SetUp();
        use_screw_position();
        d.d_schraube = -1;
        d.typ_schraube = p.code;
        d.sc_dk = 15;
        d.mit_unterleg = 1;
        d.unterleg_art = WASHER_TURNED;
        const std::string s = print();
        const std::string code = std::to_string(p.code);
        const std::vector<std::string> ps = paragraph_list(s);
        const std::string head = paragraph_having(ps, u8"f╬\\head,k╬r nach der Schraubenbemessung Typ ");
        const std::string codes = head.substr(head.find("Typ ") + 4, head.find_first_of(" :", head.find("Typ ") + 4) -
                                                                           head.find("Typ ") - 4);
        EXPECT_TRUE(has("/" + codes + "/", "/" + code + "/")) << head;
        EXPECT_EQ(has(head, "nur mit nationalem Anhang"), p.head_rule == HEAD_RULE_ANNEX_ONLY) << head;
        EXPECT_EQ(has(s, u8"t╬\\1╬r - 10 mm}"), p.head_thread == HEAD_THREAD_ALLOWANCE);
        EXPECT_EQ(has(s, u8"l╬\\ef,1╬r = l╬\\g╬r - l╬\\ef,2╬r"), p.head_thread == HEAD_THREAD_REST);
        EXPECT_EQ(has(s, "gedrehte Unterlegscheibe D = 28 mm"), p.washer_series == WASHER_CHOSEN);
        EXPECT_TRUE(has(s, "Unterlegscheibe D = 28 mm"));
    }
    // Every screw the reading offers was printed here, however many the rows list.
    EXPECT_EQ(size_t(listed), screw_types().size());
    EXPECT_GT(listed, 0);
}

// Rods from the top of l_e 240 beside chords of 255 (GL28h 160/600, a 90, h_d 90) end before either crack line:
// they have no l_ad, so the print has no f_k1,k line, and the table shows no f_k1,d and no F_t90R,d formed from
// it (π d_r l_ad f_k1,d of no l_ad), only "n.e." and why; N_R,d of the steel stands.
TEST_F(PrintUndetermined, RodsReachingNoCrackLinePrintNoBondValues)
{
    use_deep_glulam();
    use_rods();
    d.unten_gs = 0;
    d.l_e = 240;
    d.cal_nachweise();
    ASSERT_FALSE(d.l_ad_o > 0.0 && d.l_ad_u > 0.0);
    const std::string s = print();
    const std::string section = s.substr(s.find("Querzug am Durchbruch"), s.find("Biegung am Durchbruch") - s.find("Querzug am Durchbruch"));
    EXPECT_FALSE(has(section, u8"f╬\\k1,k╬r")) << section;
    const auto rows = table_rows(section, "Querzug am Durchbruch");
    ASSERT_FALSE(rows.empty()) << section;
    for (const auto& row : rows) {
        ASSERT_GE(row.size(), 5u);
        EXPECT_EQ(row[2], "n.e.") << section;   // f_k1,d
        EXPECT_EQ(row[3], "n.e.") << section;   // F_t90R,d
        EXPECT_NE(row[4], "n.e.") << section;   // N_R,d
    }
    EXPECT_TRUE(has(section, u8"n.e.: nicht ermittelt, ohne Verankerungslänge l╬\\ad╬r (Stab endet vor einer Risslinie)"))
        << section;
}
