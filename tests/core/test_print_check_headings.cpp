// The summary names a check by the heading its section is printed under: a round opening's shear is
// "Schub am reduzierten Querschnitt in Kreismitte" in its heading, in the checks that fail and in those switched off.
#include "test_print_fixture.h"

#include "fasteners/opening_formulas.h"

TEST_F(PrintTest, SummaryNamesTheRoundShearSectionByItsHeading)
{
    // GL28h b 160, h 600, unreinforced: a round opening of h_d = 90 = 0.15 h between chords of 255 breaks no rule.
    use_deep_glulam();
    d.typ_durchbruch = OPENING_CIRCULAR;
    const std::string round = "Schub am reduzierten Querschnitt in Kreismitte";
    for (const int shear : {1, 0}) {
        d.schub = shear;
        // A V_d far beyond the section's capacity: the shear check fails by its number.
        d.lasten = {load(400, 5, 0.9, 3)};
        const std::string s = print();
        EXPECT_EQ(has(s, u8"╬@2.") && has(s, round + u8"╬r"), shear == 1) << s;
        std::string summary;
        for (const std::string& p : paragraph_list(s.substr(s.find("Zusammenfassung")))) summary += p + "\n";
        if (shear)
            EXPECT_TRUE(has(summary, u8"Nicht erfüllt: ") && has(summary, round + u8" u╬\\max╬r = ")) << summary;
        else
            EXPECT_TRUE(has(summary, u8"Nicht geführt (ausgeschaltet): " + round + "\n")) << summary;
    }
}
