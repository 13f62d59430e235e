// Positions at each geometry limit of the method, just inside and just past it, with the rule each
// breaks as the core names it: one table for the print through the core alone and for the window's
// rule labels. Each case sits on its limit or a step beside it, taken from the limit's constant; the
// rules' statements are written by hand: a limit whose constant and text disagree fails here.
#pragma once
#include "core/method_rules.h"
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

struct LimitCase {
    const char* what;
    int kind;            // -1 unreinforced, 0 plates, 1 rods, 2 screws (verst_typ)
    bool circular;
    double h, h_ro, h_ru, a;
    double h_1, a_r;     // plates only
    std::vector<const char*> broken;   // the rules the position breaks, with their values, UTF-8
    const char* labels;  // the window's rule labels h_ro, h_ru, a, h_d, d: 1 where the label shows a broken rule
};

// A value of a breach as the rules print it: millimetres as they are, a ratio to three decimals.
inline std::string limit_mm(double v)
{
    char b[32];
    std::snprintf(b, sizeof b, "%g", v);
    return b;
}
inline std::string limit_ratio(double a, double h_d)
{
    char b[32];
    std::snprintf(b, sizeof b, "%.3f", a / h_d);
    std::string r = b;
    r[r.find('.')] = ',';
    return limit_mm(a) + " mm / " + limit_mm(h_d) + " mm = " + r;
}

// Every case lies at h = 600 mm. Unreinforced: h_ro, h_ru >= 0.35 * 600 = 210; a <= 0.4 * 600 = 240;
// h_d <= 0.15 * 600 = 90; d > 50. Reinforced: h_ro, h_ru >= 0.25 * 600 = 150; a <= h = 600;
// h_d <= 0.4 * 600 = 240 (plates) or 0.3 * 600 = 180 (rods, screws); a/h_d <= 2.5; plates h_1 <= min(h_ro, h_ru),
// 0.25 a <= a_r <= 0.6 l_t,90 with l_t,90 = 0.5 (h_d + h) (round: 0.353 h_d + 0.5 h) and h_1 >= 0.25 a.
inline const std::vector<LimitCase>& limit_cases()
{
    static std::deque<std::string> texts;   // the breaches' texts, kept for the cases' pointers
    const auto text = [](const std::string& t) { return texts.emplace_back(t).c_str(); };
    const double h = 600;
    const double uc = UNREINFORCED_CHORD_MIN * h, ul = UNREINFORCED_LENGTH_MAX * h, ud = UNREINFORCED_DEPTH_MAX * h;
    const double u_deep = (h - ud) / 2;                        // h_ro = h_ru with h_d on its limit: 255
    const double rc = REINFORCED_CHORD_MIN * h, rl = REINFORCED_LENGTH_MAX * h;
    const double pd = PLATES_DEPTH_MAX * h, p_deep = (h - pd) / 2;   // 240, 180
    const double bd = BARS_DEPTH_MAX * h, b_deep = (h - bd) / 2;     // 180, 210
    const double between = (h - (bd + pd) / 2) / 2;                  // h_d = 210: past the bars' limit only
    const double ratio = REINFORCED_LENGTH_PER_DEPTH_MAX;
    // d = 50 as a rectangle a 30 x h_d 40 and as a circle of 50.
    const double size = OPENING_SIZE_MIN, square = (h - 0.8 * size) / 2, circle = (h - size) / 2;
    const auto mm = limit_mm;
    static const std::vector<LimitCase> cases = {
        // unreinforced
        {"h_ro = 210 = 0.35 h", -1, false, h, uc, h - uc - ud, 200, 0, 0, {}, "00000"},
        {"h_ro = 209", -1, false, h, uc - 1, h - uc - ud + 1, 200, 0, 0,
         {text(u8"h_ro ≥ 0,35 h (h_ro = " + mm(uc - 1) + " mm < " + mm(uc) + " mm)")}, "10000"},
        {"h_ru = 210", -1, false, h, h - uc - ud, uc, 200, 0, 0, {}, "00000"},
        {"h_ru = 209", -1, false, h, h - uc - ud + 1, uc - 1, 200, 0, 0,
         {text(u8"h_ru ≥ 0,35 h (h_ru = " + mm(uc - 1) + " mm < " + mm(uc) + " mm)")}, "01000"},
        {"a = 240 = 0.4 h", -1, false, h, u_deep, u_deep, ul, 0, 0, {}, "00000"},
        {"a = 241", -1, false, h, u_deep, u_deep, ul + 1, 0, 0,
         {text(u8"a ≤ 0,4 h (a = " + mm(ul + 1) + " mm > " + mm(ul) + " mm)")}, "00100"},
        {"h_d = 90 = 0.15 h", -1, false, h, u_deep, u_deep, 200, 0, 0, {}, "00000"},
        {"h_d = 91", -1, false, h, u_deep, u_deep - 1, 200, 0, 0,
         {text(u8"h_d ≤ 0,15 h (h_d = " + mm(ud + 1) + " mm > " + mm(ud) + " mm)")}, "00010"},
        {"round, h_d = 90", -1, true, h, u_deep, u_deep, 0, 0, 0, {}, "00000"},
        {"round, h_d = 92", -1, true, h, u_deep - 1, u_deep - 1, 0, 0, 0,
         {text(u8"h_d ≤ 0,15 h (h_d = " + mm(ud + 2) + " mm > " + mm(ud) + " mm)")}, "00010"},
        // d = sqrt(30² + 41²) = 50.8 and sqrt(30² + 40²) = 50
        {"a = 30, h_d = 41", -1, false, h, square, square - 1, 0.6 * size, 0, 0, {}, "00000"},
        {"a = 30, h_d = 40: d = 50", -1, false, h, square, square, 0.6 * size, 0, 0,
         {text("d > 50 (d = " + mm(size) + " mm)")}, "00001"},
        {"round, h_d = 51", -1, true, h, circle, circle - 1, 0, 0, 0, {}, "00000"},
        {"round, h_d = 50", -1, true, h, circle, circle, 0, 0, 0, {text("d > 50 (d = " + mm(size) + " mm)")}, "00001"},
        {"no depth left", -1, false, h, 300, 300, 100, 0, 0,
         {"h_ro + h_ru < h (h_ro + h_ru = 600 mm, h = 600 mm)"}, "00010"},
        // glued-on plates, a_r = 80 unless named; h_d = 200 where no depth rule is meant
        {"plates, h_ro = 150 = 0.25 h", 0, false, h, rc, h - 200 - rc, 300, 100, 80, {}, "00000"},
        {"plates, h_ro = 149", 0, false, h, rc - 1, h - 200 - rc + 1, 300, 100, 80,
         {text(u8"h_ro ≥ 0,25 h (h_ro = " + mm(rc - 1) + " mm < " + mm(rc) + " mm)")}, "10000"},
        {"plates, h_d = 240 = 0.4 h", 0, false, h, p_deep, p_deep, 300, 100, 80, {}, "00000"},
        {"plates, h_d = 241", 0, false, h, p_deep, p_deep - 1, 300, 100, 80,
         {text(u8"h_d ≤ 0,4 h (h_d = " + mm(pd + 1) + " mm > " + mm(pd) + " mm)")}, "00010"},
        // a = 600, h_d = 240: a_r from 0.25 * 600 = 150 to 0.6 * 0.5 (240 + 600) = 252; h_1 from 150 to 180.
        {"plates, a = 600 = h = 2.5 h_d", 0, false, h, p_deep, p_deep, rl, 160, 200, {}, "00000"},
        // 601 / 240 = 2.504
        {"plates, a = 601", 0, false, h, p_deep, p_deep, rl + 1, 160, 200,
         {text(u8"a ≤ h (a = " + mm(rl + 1) + " mm > " + mm(rl) + " mm)"),
          text(u8"a/h_d ≤ 2,5 (a/h_d = " + limit_ratio(rl + 1, pd) + ")")}, "00101"},
        // a = 500, h_d = 200: a_r from 125 to 0.6 * 0.5 (200 + 600) = 240; h_1 from 125 to 200.
        {"plates, a/h_d = 500 / 200", 0, false, h, 200, 200, ratio * 200, 150, 200, {}, "00000"},
        // 501 / 200 = 2.505
        {"plates, a/h_d = 501 / 200", 0, false, h, 200, 200, ratio * 200 + 1, 150, 200,
         {text(u8"a/h_d ≤ 2,5 (a/h_d = " + limit_ratio(ratio * 200 + 1, 200) + ")")}, "00001"},
        {"plates, h_1 = h_ro = 200", 0, false, h, 200, 220, 300, 200, 80, {}, "00000"},
        {"plates, h_1 = h_ro + 1", 0, false, h, 200, 220, 300, 201, 80,
         {u8"h_1 ≤ min(h_ro; h_ru) (h_1 = 201 mm > 200 mm)"}, "00000"},
        {"plates, h_1 = h_ru + 1", 0, false, h, 220, 200, 300, 201, 80,
         {u8"h_1 ≤ min(h_ro; h_ru) (h_1 = 201 mm > 200 mm)"}, "00000"},
        {"plates without width", 0, false, h, 200, 200, 300, 100, 0,
         {"a_r > 0, t_r > 0 (a_r = 0 mm, t_r = 15 mm)", u8"0,25 a ≤ a_r ≤ 0,6 l_t,90 (a_r = 0 mm < 75 mm)"}, "00000"},
        // The annex's proportions of the plates. a = 300, h_d = 200: 0.25 a = 75, l_t,90 = 0.5 (200 + 600) = 400,
        // 0.6 l_t,90 = 240.
        {"plates, a_r = 75 = 0.25 a", 0, false, h, 200, 200, 300, 100, 0.25 * 300, {}, "00000"},
        {"plates, a_r = 74.9", 0, false, h, 200, 200, 300, 100, 74.9,
         {u8"0,25 a ≤ a_r ≤ 0,6 l_t,90 (a_r = 74,9 mm < 75 mm)"}, "00000"},
        {"plates, a_r = 240 = 0.6 l_t,90", 0, false, h, 200, 200, 300, 100, 240, {}, "00000"},
        {"plates, a_r = 240.1", 0, false, h, 200, 200, 300, 100, 240.1,
         {u8"0,25 a ≤ a_r ≤ 0,6 l_t,90 (a_r = 240,1 mm > 240 mm)"}, "00000"},
        {"plates, h_1 = 75 = 0.25 a", 0, false, h, 200, 200, 300, 75, 80, {}, "00000"},
        {"plates, h_1 = 74.9", 0, false, h, 200, 200, 300, 74.9, 80, {u8"h_1 ≥ 0,25 a (h_1 = 74,9 mm < 75 mm)"}, "00000"},
        // Round, h_ro = h_ru = 250: a = h_d = 100, 0.25 a = 25, l_t,90 = 0.353 * 100 + 0.5 * 600 = 335.3,
        // 0.6 l_t,90 = 201.18.
        {"plates, round, a_r = 201.18 = 0.6 l_t,90", 0, true, h, 250, 250, 0, 25, 201.18, {}, "00000"},
        {"plates, round, a_r = 201.2", 0, true, h, 250, 250, 0, 25, 201.2,
         {u8"0,25 a ≤ a_r ≤ 0,6 l_t,90 (a_r = 201,2 mm > 201,18 mm)"}, "00000"},
        {"plates, round, a_r = 24.9", 0, true, h, 250, 250, 0, 25, 24.9,
         {u8"0,25 a ≤ a_r ≤ 0,6 l_t,90 (a_r = 24,9 mm < 25 mm)"}, "00000"},
        {"plates, round, h_1 = 24.9", 0, true, h, 250, 250, 0, 24.9, 25, {u8"h_1 ≥ 0,25 a (h_1 = 24,9 mm < 25 mm)"}, "00000"},
        // glued-in rods
        {"rods, h_d = 180 = 0.3 h", 1, false, h, b_deep, b_deep, 300, 0, 0, {}, "00000"},
        {"rods, h_d = 181", 1, false, h, b_deep, b_deep - 1, 300, 0, 0,
         {text(u8"h_d ≤ 0,3 h (h_d = " + mm(bd + 1) + " mm > " + mm(bd) + " mm)")}, "00010"},
        {"rods, h_d = 210 = 0.35 h", 1, false, h, between, between, 300, 0, 0,
         {text(u8"h_d ≤ 0,3 h (h_d = " + mm(h - 2 * between) + " mm > " + mm(bd) + " mm)")}, "00010"},
        {"rods, h_ru = 150", 1, false, h, h - rc - bd, rc, 300, 0, 0, {}, "00000"},
        {"rods, h_ru = 149", 1, false, h, h - rc - bd + 1, rc - 1, 300, 0, 0,
         {text(u8"h_ru ≥ 0,25 h (h_ru = " + mm(rc - 1) + " mm < " + mm(rc) + " mm)")}, "01000"},
        {"rods, round, h_d = 180", 1, true, h, b_deep, b_deep, 0, 0, 0, {}, "00000"},
        {"rods, round, h_d = 182", 1, true, h, b_deep - 1, b_deep - 1, 0, 0, 0,
         {text(u8"h_d ≤ 0,3 h (h_d = " + mm(bd + 2) + " mm > " + mm(bd) + " mm)")}, "00010"},
        // A reinforced hole of d = 50 lies outside the method too; its label states a/h_d and d > 50. Plates
        // a = 30, h_d = 40: a_r from 7.5 to 0.6 * 0.5 (40 + 600) = 192, h_1 from 7.5 to 280.
        {"plates, a = 30, h_d = 40: d = 50", 0, false, h, square, square, 0.6 * size, 100, 80,
         {text("d > 50 (d = " + mm(size) + " mm)")}, "00001"},
        {"plates, a = 30, h_d = 41", 0, false, h, square, square - 1, 0.6 * size, 100, 80, {}, "00000"},
        {"rods, round, h_d = 50", 1, true, h, circle, circle, 0, 0, 0, {text("d > 50 (d = " + mm(size) + " mm)")}, "00001"},
        {"rods, round, h_d = 51", 1, true, h, circle, circle - 1, 0, 0, 0, {}, "00000"},
        {"screws, a = 30, h_d = 40: d = 50", 2, false, h, square, square, 0.6 * size, 0, 0,
         {text("d > 50 (d = " + mm(size) + " mm)")}, "00001"},
        // fully threaded screws
        {"screws, h_d = 180", 2, false, h, b_deep, b_deep, 300, 0, 0, {}, "00000"},
        {"screws, h_d = 181", 2, false, h, b_deep, b_deep - 1, 300, 0, 0,
         {text(u8"h_d ≤ 0,3 h (h_d = " + mm(bd + 1) + " mm > " + mm(bd) + " mm)")}, "00010"},
        {"screws, a/h_d = 450 / 180", 2, false, h, b_deep, b_deep, ratio * bd, 0, 0, {}, "00000"},
        // 451 / 180 = 2.506
        {"screws, a/h_d = 451 / 180", 2, false, h, b_deep, b_deep, ratio * bd + 1, 0, 0,
         {text(u8"a/h_d ≤ 2,5 (a/h_d = " + limit_ratio(ratio * bd + 1, bd) + ")")}, "00001"},
    };
    return cases;
}
