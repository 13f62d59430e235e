// Every number of a record printed in a form a reader writes: with every digit it holds, a negative base
// under a power in brackets, and the list's stand-in for a character it cannot draw named by what stood there.
#include "core/check_opening.h"
#include "core/method_rules.h"
#include "core/print_section_parts.h"
#include "core/print_text.h"
#include "platform/os/codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// A record's number keeps every digit it holds and is never cut: k_2 = 0.85 is no "0.8" (the one decimal the
// steel's factor was printed with), 1.3 with at least two decimals is "1.30", and no binary tail is shown.
TEST(PrintHeld, ARecordsNumberKeepsEveryDigitItHolds)
{
    const struct {
        double v;
        int least;
        const char* text;
    } cases[] = {
        {0.9, 1, "0.9"},     {0.85, 1, "0.85"},   {0.5, 3, "0.500"},    {1.3, 2, "1.30"},      {1.25, 2, "1.25"},
        {1.15, 2, "1.15"},   {2.0, 0, "2"},       {2.5, 1, "2.5"},      {0.625, 1, "0.625"},   {11.5, 2, "11.50"},
        {476.05, 0, "476.05"}, {-0.0425, 2, "-0.0425"}, {0.1 + 0.2, 1, "0.30000000000000004"},
    };
    for (const auto& c : cases) {
        const std::string t = print_held(c.v, c.least);
        EXPECT_EQ(t, c.text) << c.v;
        EXPECT_EQ(std::strtod(t.c_str(), nullptr), c.v) << t;   // reads back as the value
    }
}

// d_D = √(a² + h_d²) of chords deeper than the beam (240 - 345 - 345 = -450) is no size: the rule says so and
// squares no negative depth; a positive h_d stays bare under its power.
TEST(PrintHeld, ANegativeDepthIsNoBaseUnderAPower)
{
    OpeningGeometry g;
    g.h = 240;
    g.h_ro = g.h_ru = 345;
    g.a = 240;
    const OpeningRules neg = opening_rules(g);
    EXPECT_EQ(neg.size.list_values, "d_D > 50 mm: ohne h_d nicht bestimmt");
    EXPECT_EQ(neg.size.values, "d_D > 50 mm: ohne h_d nicht bestimmt");
    EXPECT_FALSE(neg.size.judged);
    EXPECT_FALSE(neg.size.broken);
    g.h_ro = g.h_ru = 70;   // h_d = 100
    const OpeningRules pos = opening_rules(g);
    EXPECT_NE(pos.size.list_values.find(u8"√(240² + 100²)"), std::string::npos) << pos.size.list_values;
}

// A character the list cannot draw prints as "■"; the note says where and what stood there by its code point,
// each once, in the order they first stand. A text the list draws whole (umlauts, ½) needs no note.
TEST(PrintHeld, TheListsStandInIsNamedByWhatStoodThere)
{
    EXPECT_EQ(print_stand_in_note(u8"Schnee ☃ und ☃ 😀", "im Lastnamen Nr 2"),
              u8"■ steht im Lastnamen Nr 2 für ein Zeichen, das die Liste nicht darstellen kann: U+2603, U+1F600");
    EXPECT_EQ(print_stand_in_note(u8"Träger über Flur ½", "im Titel"), "");
    EXPECT_EQ(print_stand_in_note("", "im Titel"), "");
}

// The rods' capacity line states k_2 as the record holds it: EN 1993-1-8's 0.9 as "0.9", a k_2 of 0.85 as "0.85"
// (one decimal would print "0.8", which no computation used); γ_M2 with its digits, 1.25 and 1.15. A reinforcing
// bar (k_2 = 1) has no k_2 in its line.
TEST(PrintHeld, TheRodsLineStatesK2WithEveryDigitItHolds)
{
    ReinforcementTerms t;
    t.gamma_m2[0] = 1.25;
    t.gamma_m2[1] = 1.15;
    for (const auto& c : {std::make_pair(0.9, "k_2 = 0.9 (DIN"), std::make_pair(0.85, "k_2 = 0.85 (DIN"),
                          std::make_pair(0.875, "k_2 = 0.875 (DIN")}) {
        t.rod_k2 = c.first;
        const std::string line = codepage::cp437_to_utf8(print_part::rod_capacity_line(t));
        EXPECT_NE(line.find(codepage::cp437_to_utf8(print_symbols(c.second))), std::string::npos) << line;
        EXPECT_NE(line.find(u8"= 1.25 (KLED"), std::string::npos) << line;
    }
    t.rod_k2 = 1.0;
    EXPECT_EQ(codepage::cp437_to_utf8(print_part::rod_capacity_line(t)).find(u8"k╬\\2"), std::string::npos);
}
