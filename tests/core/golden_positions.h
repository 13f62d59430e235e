// The golden positions, written once for the core's golden test and the window's: each position file
// tests/core/data/golden/<name>.inp with its golden list tests/core/golden/<name>.oli.
#pragma once

struct GoldenCase {
    const char* name;    // position file data/golden/<name>.inp, golden list golden/<name>.oli
    const char* title;   // the position title of the header file (UTF-8)
    bool breaks_rule;    // the position breaks a rule of the method: the print names it, the window
                         // offers no print
};

inline constexpr GoldenCase kGoldenCases[] = {
    {"unreinforced_round", "Position 1: Kreisrunder Durchbruch ohne Verstärkung", false},
    {"unreinforced_rectangular", "Position 2: Rechteckiger Durchbruch ohne Verstärkung", false},
    {"plates", "Position 3: Aufgeklebte Laschen", false},
    {"rods", "Position 4: Eingeklebte Stahlstäbe", false},
    {"screws", "Position 5: Vollgewindeschrauben", false},
    {"failing", "Position 6: Überlasteter Durchbruch", false},
    {"rods_30_loads", "Position 7: Eingeklebte Stahlstäbe, 30 Lasten", false},
    {"long_names", "Position 8: Lange Lastnamen", false},
    {"square_60", "Position 9: Quadratischer Durchbruch 60 x 60", false},
    {"screws_steel", "Position 10: Schrauben, Stahl maßgebend", false},
    {"screws_head", "Position 11: Schrauben, Kopfdurchziehen maßgebend", false},
    {"kh_off", "Position 12: Erhöhung mit k_h ausgeschaltet", false},
    {"kh_on", "Position 13: Erhöhung mit k_h eingeschaltet", false},
    // h_d = 500 - 200 - 200 = 100 mm > 0.15 h = 75 mm unreinforced: a rule of the geometry broken.
    {"rule_geometry", "Position 14: Durchbruch zu hoch", true},
    // Plates of h_1 = 140 mm beside chords of h_ro = h_ru = 130 mm: a plate beyond the chord.
    {"rule_plates_wide", "Position 15: Laschen breiter als der Gurt", true},
    // SPAX 13 d 6 of l 280 from the top beside a round opening h_d 140: l_ad,u = 280 - 230 - 119 = -69 mm.
    {"rule_screw_short", "Position 16: Schrauben zu kurz", true},
    // On every limit at once: h_ro = 100 = 0.25 h, h_d = 120 = 0.3 h, a = 300 = 2.5 h_d, and rods d 10 of
    // l_e 320 anchored l_ad,o = l_ad,u = 100 mm = max(0.5 d²; 10 d) on both sides.
    {"limits", "Position 17: Auf den Grenzen der Regeln", false},
    // Chords beyond the depth: a round opening of h_ro + h_ru = 250 + 260 = 510 > h = 500 with κ_max on, and a
    // rectangle of h_ro + h_ru = 200 + 300 = h exactly: no depth h_d, no stress, no net section printed.
    {"rule_no_depth_round", "Position 18: Kreisrunder Durchbruch ohne Höhe", true},
    {"rule_no_depth_rectangular", "Position 19: Rechteckiger Durchbruch ohne Höhe", true},
};
