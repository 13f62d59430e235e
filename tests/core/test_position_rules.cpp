// A position that breaks a rule of its inputs, printed through the core alone (no window): the list
// names each rule with its values and says "ok" of nothing.
#include "test_print_fixture.h"

#include "core/derived_inputs.h"

#include <functional>

namespace {

using Rows = std::vector<std::vector<std::string>>;

}  // namespace

TEST_F(PrintTest, PositionThatBreaksARuleNamesItAndPassesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> position;
        const char* rule;   // the rule as the input data's block and the summary state it
        const char* breach = "";   // its values against the limit after the verdict, where the rule has them
    };
    // Each opening inside the method's geometry limits, so that it breaks the one rule of its case:
    // unreinforced at h = 240 h_d = 36 = 0.15 h with h_ro, h_ru = 102 >= 0.35 h = 84 and a = 90 <= 0.4 h = 96.
    const auto unreinforced = [this] { d.h_ro = d.h_ru = 102; d.a = 90; };
    // Screws at h = 320: h_ro = 100 >= 0.25 h = 80, h_d = 90 <= 0.3 h = 96.
    const auto screws = [this] {
        use_screw_position();
        d.h_ro = 100, d.h_ru = 130;
        d.d_schraube = -1;   // keep the fixture's screw data, whatever tables are loaded
    };
    // Rods at h = 240: h_ro = h_ru = 84 >= 0.25 h = 60, h_d = 72 = 0.3 h.
    const auto rods = [this] { use_rods(); d.h_ro = d.h_ru = 84; };
    const Case cases[] = {
        // Glulam keeps the solid-timber rule out of the way; the method's service classes hold under every set.
        {"service class 3 unreinforced", [&] { unreinforced(); d.holzart = 2; d.nkl = 3; },
         u8"unverstärkt nur in NKL 1 und 2: NKL 3 > 2"},
        {"service class 3 unreinforced, EC set without a country",
         [&] { unreinforced(); d.holzart = 2; d.nkl = 3; ec5_.country = 0; }, u8"unverstärkt nur in NKL 1 und 2: NKL 3 > 2"},
        {"solid timber unreinforced", unreinforced, u8"unverstärkt nicht in Nadel- oder Laubholz: Balken aus Nadelholz"},
        // Carbon steel, d = 8 mm in service class 3; the screws themselves fit (l 300 within
        // h - h_ru + 4 d = 222 to 320, five across b = 160).
        {"carbon screws in service class 3", [&] { screws(); d.nkl = 3; },
         u8"Schrauben aus Kohlenstoffstahl mit d > 4 mm nur in NKL 1 und 2, aus rostfreiem Stahl in jeder NKL (ETA-11/0190, "
         u8"1.2): Kohlenstoffstahl, NKL 3, d = 8 mm > 4 mm"},
        // Embedded 100 above and 340 - 100 - 90 = 150 below: anchored, but longer than h.
        {"screws longer than the beam", [&] { screws(); d.sc_l = 340; }, u8"Länge l ≤ h: l = 340 mm > h = 320 mm"},
        // Rods d_r 6 from the top: l_ad >= max(0.5 * 36, 10 * 6) = 60 beyond each crack line; the far
        // one lies at h_ro + h_d = 84 + 72 = 156, so l_e = 200 leaves 200 - 156 = 44 and l_e >= 216.
        {"rods too short", [&] { rods(); d.l_e = 200; },
         u8"Verankerungslänge l_ad ≥ max{0.5 d_r²; 10 d_r} = 60 mm je Risslinie: l_ad,o = h_ro = 84 mm, l_ad,u = "
         u8"l_e - h_ro - h_d = 44 mm; l_ad = min{l_ad,o; l_ad,u} an der unteren Risslinie, l_e ≥ "
         u8"h_ro + h_d + max{0.5 d_r²; 10 d_r} = 216 mm",
         u8" (l_ad = 44 mm < 60 mm)"},
        // Rods spaced as fitted bolts: a_2 = a_4,c = 3 d = 18; nine take (9 - 1) * 18 + 2 * 18 = 180 > b = 120.
        {"more rods than fit across", [&] { rods(); d.n_gs = 9; },
         u8"Gewindestangen je Seite über die Breite: (n - 1) a_2 + 2 a_4,c ≤ b: n = 9, (9 - 1) ∙ 18 mm + 2 ∙ 18 mm = "
         u8"180 mm > b = 120 mm"},
    };
    const std::string not_ok = u8" ê ╬{C 1 230 0 0}╬Hnicht ok. !!";
    const auto count = [](const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.position();
        const std::string s = joined_paragraphs(print());
        const std::string summary = s.substr(std::min(s.size(), s.find("Zusammenfassung")));
        const std::string rule = as_listed(c.rule), breach = as_listed(c.breach);
        // The summary and the input data's block state the rule alike, and no other line names it otherwise:
        // every "nicht eingehalten" but the closing lines' is this rule's.
        EXPECT_TRUE(has(summary, u8"Nicht eingehalten: " + rule + breach + not_ok)) << summary;
        EXPECT_TRUE(has(s, rule + u8" nicht eingehalten" + breach + not_ok)) << s;
        EXPECT_EQ(count(s, "Nicht eingehalten: "), 1) << s;
        EXPECT_EQ(count(s, "icht eingehalten") - count(s, "egel nicht eingehalten") - count(s, "Nicht eingehalten: "),
                  count(s, rule + u8" nicht eingehalten"))
            << s;
        EXPECT_TRUE(has(summary, u8"u╬\\max,Ges╬r╬b nicht nachweisbar")) << summary;
        EXPECT_FALSE(has(s, u8"╬Hok.")) << s;
        // the rule is the only one the position breaks
        EXPECT_EQ(position_rule_breaches(d).size(), 1u);
    }
}
