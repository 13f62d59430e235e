// The arrangement of rods and screws beside an opening against lengths worked out by hand.
#include "core/arrangement.h"
#include "fasteners/opening_formulas.h"
#include "materials/fastener_type_names.h"
#include "materials/material_codes.h"
#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    int opening, bars;
    bool from_bottom;
    double h, h_ro, h_ru, d;
    double need, fixed_side, l_min;
    const char* rule;   // "" when a length fits
};

constexpr int R = OPENING_RECTANGULAR, C = OPENING_CIRCULAR;
constexpr int RODS = REINFORCEMENT_RODS, SCREWS = REINFORCEMENT_SCREWS;

} // namespace

// Crack lines: a rectangular opening's at its edges, a round one's 0.15 h_d inside them. A bar from the
// top is embedded h_ro (+ 0.15 h_d) above the upper line and l - h_ro - h_d (0.85 h_d) below the lower.
TEST(Arrangement, LengthsAgainstHandValues)
{
    const Case cases[] = {
        // h_d = 400 - 180 - 100 = 120; 4 d = 32; l_min = 180 + 120 + 32 = 332.
        {"screws 8, rectangular, from the top", R, SCREWS, false, 400, 180, 100, 8, 32, 180, 332, ""},
        // Round: l_min = 180 + 0.85 * 120 + 32 = 314; above the line 180 + 0.15 * 120 = 198.
        {"screws 8, round, from the top", C, SCREWS, false, 400, 180, 100, 8, 32, 198, 314, ""},
        {"screws 8, rectangular, from below", R, SCREWS, true, 400, 100, 180, 8, 32, 180, 332, ""},
        {"screws 8, round, from below", C, SCREWS, true, 400, 100, 180, 8, 32, 198, 314, ""},
        // h_d = 150; 4 d = 48; l_min = 175 + 127.5 + 48 = 350.5 (the rectangular limit would be 373).
        {"screws 12, round, from the top", C, SCREWS, false, 400, 175, 75, 12, 48, 197.5, 350.5, ""},
        // 4 d = 40 > h_ro = 30: the head's side cannot hold (h_d = 70, l_min = 30 + 70 + 40 = 140).
        {"screws 10, head side short", R, SCREWS, false, 200, 30, 100, 10, 40, 30, 140,
         "Verankerungslänge l_ad ≥ 4 d = 40 mm passt nicht: oberhalb der Risslinie bleiben nur 30 mm"},
        // Exactly the depth fits: h_d = 400 - 180 - 32 = 188; l_min = 180 + 188 + 32 = 400 = h.
        {"screws 8, l_min = h", R, SCREWS, false, 400, 180, 32, 8, 32, 180, 400, ""},
        // Round, from below: h_d = 440 - 90 - 150 = 200; l_min = 150 + 0.85 * 200 + 120 = 440 = h,
        // below the lower line 150 + 0.15 * 200 = 180.
        {"rods 12, round, from below, l_min = h", C, RODS, true, 440, 90, 150, 12, 120, 180, 440, ""},
        // h 400, l_min = 300 + 120 + 32 = 452 > 400.
        {"screws 8, longer than the beam", R, SCREWS, false, 400, 300, -20, 8, 32, 300, 452,
         "Verankerungslänge l_ad ≥ 4 d = 32 mm passt nicht: l ≥ 452 mm > h = 400 mm"},
        // Rods: l_ad = max(10 d, 0.5 d²): d 12 → 120, d 16 → 160, d 20 → 200 (both terms equal).
        // h 450, h_ro 150, h_ru 180, h_d 120, from below: l_min = 180 + 120 + l_ad.
        {"rods 12, rectangular, from below", R, RODS, true, 450, 150, 180, 12, 120, 180, 420, ""},
        {"rods 16, rectangular, from below: 460 > 450", R, RODS, true, 450, 150, 180, 16, 160, 180, 460,
         "Verankerungslänge l_ad ≥ max{0,5 d_r²; 10 d_r} = 160 mm passt nicht: l_e ≥ 460 mm > h = 450 mm"},
        // h 600, h_ro 330, h_ru 150, h_d 120, d 20: from the top l_min = 330 + 120 + 200 = 650 > 600.
        {"rods 20, rectangular, from the top", R, RODS, false, 600, 330, 150, 20, 200, 330, 650,
         "Verankerungslänge l_ad ≥ max{0,5 d_r²; 10 d_r} = 200 mm passt nicht: l_e ≥ 650 mm > h = 600 mm"},
        // Round: 330 + 102 + 200 = 632 > 600.
        {"rods 20, round, from the top", C, RODS, false, 600, 330, 150, 20, 200, 348, 632,
         "Verankerungslänge l_ad ≥ max{0,5 d_r²; 10 d_r} = 200 mm passt nicht: l_e ≥ 632 mm > h = 600 mm"},
        // From below only h_ru = 150 < 200 lies beyond the lower line (l_min = 150 + 120 + 200 = 470).
        {"rods 20, rectangular, from below", R, RODS, true, 600, 330, 150, 20, 200, 150, 470,
         "Verankerungslänge l_ad ≥ max{0,5 d_r²; 10 d_r} = 200 mm passt nicht: unterhalb der Risslinie bleiben nur 150 mm"},
        // d 14: max(140, 98) = 140; h_d 150: l_min = 150 + 127.5 + 140 = 417.5, above 150 + 22.5 = 172.5.
        {"rods 14, round, from the top", C, RODS, false, 500, 150, 200, 14, 140, 172.5, 417.5, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArrangementInput in;
        in.opening = c.opening;
        in.bars = c.bars;
        in.from_bottom = c.from_bottom;
        in.h = c.h;
        in.h_ro = c.h_ro;
        in.h_ru = c.h_ru;
        in.d = c.d;
        const BarArrangement a = bar_arrangement(in);
        EXPECT_DOUBLE_EQ(a.need, c.need);
        EXPECT_DOUBLE_EQ(a.fixed_side, c.fixed_side);
        EXPECT_DOUBLE_EQ(a.l_min, c.l_min);
        EXPECT_DOUBLE_EQ(a.l_max, c.h);
        EXPECT_EQ(a.rule, c.rule);
        EXPECT_EQ(a.fits, c.rule[0] == 0);
        // Admitted exactly from l_min to h, and only where a length fits.
        EXPECT_EQ(a.admits(c.l_min), a.fits);
        EXPECT_FALSE(a.admits(c.l_min - 0.5));
        EXPECT_EQ(a.admits(c.h), a.fits);
        EXPECT_FALSE(a.admits(c.h + 0.5));
    }
}

// Spacings across the width at angle 0 in glued-laminated timber: rods as fitted bolts in a drilled
// hole (a_2 = a_3,c = a_4,c = 3 d), fully threaded screws as predrilled screws (a_2 = 3 d, a_3,c = 7 d,
// a_4,c = 3 d). Bars across b: floor((b - 2 a_4,c) / a_2 + 1).
TEST(Arrangement, SpacingsAndBarsAcrossTheWidth)
{
    struct SpacingCase {
        const char* what;
        int bars, screw_type;
        double d, b;
        bool known;
        double a_2, a_3c, a_4c;
        int across;
    };
    const SpacingCase cases[] = {
        // (200 - 2 * 48) / 48 + 1 = 3.17 -> 3
        {"rods 16 in 200", RODS, 0, 16, 200, true, 48, 48, 48, 3},
        // (120 - 96) / 48 + 1 = 1.5 -> 1
        {"rods 16 in 120", RODS, 0, 16, 120, true, 48, 48, 48, 1},
        // (90 - 96) / 48 + 1 = 0.875 -> 0: not one rod keeps its edge distances
        {"rods 16 in 90", RODS, 0, 16, 90, true, 48, 48, 48, 0},
        // (180 - 120) / 60 + 1 = 2 exactly
        {"rods 20 in 180", RODS, 0, 20, 180, true, 60, 60, 60, 2},
        // (120 - 72) / 36 + 1 = 2.33 -> 2
        {"rods 12 in 120", RODS, 0, 12, 120, true, 36, 36, 36, 2},
        // (200 - 48) / 24 + 1 = 7.33 -> 7
        {"screws 8 in 200", SCREWS, FT_ASSY_VG_S, 8, 200, true, 24, 56, 24, 7},
        // (100 - 48) / 24 + 1 = 3.17 -> 3
        {"screws 8 in 100", SCREWS, FT_SPAX_S_VG, 8, 100, true, 24, 56, 24, 3},
        // (40 - 48) / 24 + 1 = 0.67 -> 0
        {"screws 8 in 40", SCREWS, FT_ASSY_VG_S, 8, 40, true, 24, 56, 24, 0},
        // (140 - 60) / 30 + 1 = 3.67 -> 3
        {"screws 10 in 140", SCREWS, FT_ASSY_VG_Z, 10, 140, true, 30, 70, 30, 3},
        // No spacing rule for an unknown fastener: nothing fits.
        {"unknown fastener", SCREWS, -1, 8, 200, false, 0, 0, 0, 0},
    };
    for (const SpacingCase& c : cases) {
        SCOPED_TRACE(c.what);
        SpacingInput in;
        in.bars = c.bars;
        in.screw_type = c.screw_type;
        in.holzart = MAT_GLULAM_EC;
        in.rho_k = 385;
        in.d = c.d;
        in.b = c.b;
        const BarSpacings s = bar_spacings(in);
        EXPECT_EQ(s.known, c.known);
        EXPECT_DOUBLE_EQ(s.a_2, c.a_2);
        EXPECT_DOUBLE_EQ(s.a_3c, c.a_3c);
        EXPECT_DOUBLE_EQ(s.a_4c, c.a_4c);
        EXPECT_EQ(s.across, c.across);
    }
}

// A place in a length list stands for its own length; one past the end for a length beyond the longest,
// one before the start for one below the shortest: the admissible length nearest each.
TEST(Arrangement, PlacesOutsideTheListStandForTheirEnd)
{
    ArrangementInput in;
    in.opening = R, in.bars = SCREWS, in.h = 400, in.h_ro = 180, in.h_ru = 100, in.d = 8;
    const BarArrangement a = bar_arrangement(in);   // admits 332 to 400 (h_d = 120, 4 d = 32)
    const double lengths[] = {300, 340, 360, 380, 440};
    const int n = 5;
    const struct { int place; double length; int nearest; } cases[] = {
        {1, 340, 1}, {4, 440, 3}, {5, 1e300, 3}, {99, 1e300, 3}, {-1, 0, 1}, {-7, 0, 1}, {0, 300, 1},
    };
    for (const auto& c : cases) {
        const double l = screw_place_length(lengths, n, c.place);
        if (c.length < 1e300) EXPECT_EQ(l, c.length) << c.place;
        else EXPECT_GT(l, lengths[n - 1]) << c.place;
        EXPECT_EQ(nearest_admissible_length(lengths, n, l, a), c.nearest) << c.place;
    }
}
