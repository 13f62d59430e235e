// A formula and its value stand in one paragraph of the print, whatever the paragraph's limit, and the
// bending section says which sign ΔM takes where M_d is 0.
#include "test_print_fixture.h"

#include "core/print_text.h"
#include "output/oli_paragraph.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A paragraph without its trailing blanks.
std::string trimmed_end(std::string p)
{
    while (!p.empty() && p.back() == ' ') p.pop_back();
    return p;
}

// Whether a paragraph ends in a formula whose value went on in the next.
bool ends_before_its_value(const std::string& p)
{
    const std::string t = trimmed_end(p);
    return !t.empty() && t.back() == '=';
}

}  // namespace

class PrintParagraphs : public PrintTest {
protected:
    // GL28h b 160, h 600, a rectangular opening a 90 between chords of 255 (h_d 90), one load whose V_d changes
    // sign (30 kN at the left edge, -10 kN at the right) with M_d = 0 at both edges.
    void shear_changing_sign_without_moment()
    {
        use_deep_glulam();
        d.lasten.clear();
        d.lasten.append(load(30, 0, 0.9, 3));
        d.lasten[0].v_r = -10;
    }
};

// The legend of the bending section's forces as the print writes it where a load's V_d changes sign, split at
// every limit from 60 bytes to the writer's: no piece ends in a formula without its value, the net area's
// formula, its value and unit stand in one piece, and nothing is lost or added.
TEST(PrintPieces, AFormulaKeepsItsValueAtEveryLimit)
{
    const std::string legend = print_symbols(
        u8"N_d, V_d, M_d je Zeile nach Spalte \"Kräfte\": Mittel aus linkem und rechtem Rand, links / rechts die "
        u8"Kräfte dieses Randes (maßgebend, wo V_d das Vorzeichen wechselt oder an nur einem Rand null ist, s. u.); "
        u8"A_n = b (h_ro + h_ru) = 69000 mm²");
    const std::string area = print_symbols(u8"A_n = b (h_ro + h_ru) = 69000 mm²");
    for (std::size_t limit = 60; limit <= OLI_TEXT_LIMIT; ++limit) {
        const std::vector<std::string> pieces = print_pieces(legend, limit);
        std::string joined;
        for (const std::string& p : pieces) {
            EXPECT_LE(p.size(), limit);
            EXPECT_FALSE(ends_before_its_value(p)) << limit << ": " << p;
            joined += (joined.empty() ? "" : " ") + p;
        }
        EXPECT_EQ(joined, legend) << limit;
        int whole = 0;
        for (const std::string& p : pieces) whole += p.find(area) != std::string::npos;
        EXPECT_EQ(whole, 1) << limit;
    }
    // At the writer's limit the legend goes on after a clause: the net area stands in a paragraph of its own.
    EXPECT_EQ(print_pieces(legend, OLI_TEXT_LIMIT).back(), area);
    // A formula longer than a piece keeps at least its "=" with the value and its unit after it.
    const std::string chain = print_symbols(u8"I_nz = b [(h_ro╬/3╬r + h_ru╬/3╬r) / 12 + h_ro (z_s - h_ro/2)² + h_ru (h - z_s - h_ru/2)²] = 48236.5 cm╬/4╬r");
    for (std::size_t limit = 40; limit < chain.size(); ++limit)
        for (const std::string& p : print_pieces(chain, limit)) {
            EXPECT_FALSE(ends_before_its_value(p)) << limit << ": " << p;
            EXPECT_NE(p.rfind("48236.5", 0), 0u) << limit << ": " << p;
            EXPECT_NE(p.rfind("cm", 0), 0u) << limit << ": " << p;
        }
}

// A load whose V_d changes sign with M_d = 0 at both edges: the left edge governs (|V_d| 30 > the mean
// |30 - 10| / 2 = 10 and the right edge's 10). By hand, ΔM = +|V_d| a/2 = 30 kN * 45 mm = 1350 kNmm where
// M_d = 0, shared by the chords: ΔM_o,d = ΔM_u,d = 1350 * 255 / 510 = 675 kNmm; W_o = W_u = 160 * 255² / 6 =
// 1734000 mm³; Δσ_M,o,d = -675000 / 1734000 = -0.389 N/mm², Δσ_M,u,d = +0.389 N/mm² (σ_M = 0). The legend's
// line holds A_n = 160 * 510 = 81600 mm² with its formula, and no paragraph of the print ends before a value.
TEST_F(PrintParagraphs, ZeroMomentTakesAPositiveDeltaMAndEveryFormulaKeepsItsValue)
{
    shear_changing_sign_without_moment();
    const std::string s = print();
    const std::vector<std::string> ps = paragraph_list(s);
    ASSERT_FALSE(ps.empty());
    for (std::size_t i = 0; i < ps.size(); ++i) EXPECT_FALSE(ends_before_its_value(ps[i])) << ps[i] << "\n" << (i + 1 < ps.size() ? ps[i + 1] : "");
    const std::string legend = paragraph_having(ps, u8"A╬\\n╬r = b (h╬\\ro╬r + h╬\\ru╬r) =");
    EXPECT_TRUE(has(legend, u8"A╬\\n╬r = b (h╬\\ro╬r + h╬\\ru╬r) = 81600 mm╬/2╬r")) << legend;
    EXPECT_TRUE(has(s, u8"M mit dem Vorzeichen von M╬\\d╬r, bei M╬\\d╬r = 0 positiv)")) << s;

    const auto rows = table_rows(s, u8"M mit dem Vorzeichen von M");
    ASSERT_EQ(rows.size(), 1u) << s;
    // Nr, Kräfte, f_m,d, f_t,d, f_c,d, σ_N,d, σ_M,o,d, σ_M,u,d, Δσ_M,o,d, Δσ_M,u,d, σ_o,d, σ_u,d, u_o,d, u_u,d, u
    ASSERT_EQ(rows[0].size(), 15u) << s;
    EXPECT_EQ(rows[0][1], "links");
    EXPECT_NEAR(std::strtod(rows[0][6].c_str(), nullptr), 0.0, 1e-9);
    EXPECT_NEAR(std::strtod(rows[0][8].c_str(), nullptr), -0.389273, 0.0005) << rows[0][8];
    EXPECT_NEAR(std::strtod(rows[0][9].c_str(), nullptr), 0.389273, 0.0005) << rows[0][9];
}
