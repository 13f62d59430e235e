// A hole of 50 mm or less is outside the method whatever else its checks could not determine: beside a
// second cause of its own (a load without k_mod, no rods or screws per side, a
// screw table that cannot be read, no German annex), every check, the summary and the verdict say the
// hole is not verified by the method, never "nicht nachweisbar … nicht ok".
#include "test_print_fixture.h"

#include "core/derived_inputs.h"
#include "core/verdict.h"
#include "fasteners/fastener_tables.h"
#include "materials/fastener_records.h"

#include <filesystem>
#include <functional>

namespace {

class SmallHoles : public PrintTest {
protected:
    // GL28h b 160, h 600: a rectangle 30 x 30 (d = √(30² + 30²) = 42.43 mm) or a circle of h_d 40 (d = 40 mm),
    // both ≤ 50 mm, with the reinforcement of `kind` (-1 none) as the method's rules of it would take it.
    void small_hole(int kind, bool round)
    {
        SetUp();
        if (kind == REINFORCEMENT_SCREWS) {
            use_screw_position();
            d.d_schraube = -1;   // the fixture's screw data, whatever tables are loaded
        }
        d.holzart = 2, d.holzguete = 4, d.b = 160;
        d.typ_durchbruch = round ? 1 : 0;
        d.h = 600;
        d.h_ro = d.h_ru = round ? 280 : 285;
        d.a = round ? 40 : 30;
        d.verstaerkt = kind >= 0;
        if (kind == REINFORCEMENT_PLATES) {
            d.verst_typ = REINFORCEMENT_PLATES;
            d.mat_laschen = 6, d.guete_laschen = 1, d.ftk_laschen = 8;
            d.a_r = 100, d.h_1 = 100, d.t_r = 15;
        } else if (kind == REINFORCEMENT_RODS) {
            use_rods();
            d.unten_gs = 0;
            d.l_e = d.h - d.h_ru + 60;
        } else if (kind == REINFORCEMENT_SCREWS) {
            d.unten_sc = 0;
            d.sc_l = d.h - d.h_ru + 32;
            d.sc_lef = d.sc_l - 10;
        }
    }
};

// The list from its results on, for a failure's message.
std::string results(const std::string& s) { return s.substr(std::min(s.find("2. Ergebnisse"), s.size())); }

const std::string kOutside = u8" ê ╬{C 1 230 0 0}╬Haußerhalb des Verfahrens, nicht nachgewiesen !!";

}  // namespace

TEST_F(SmallHoles, ASecondCauseNeverTakesThePlaceOfOutsideTheMethod)
{
    const std::string folder = dir.file("NO_TABLES");
    std::filesystem::create_directories(folder);
    struct Case {
        const char* what;
        int kind;
        std::function<void()> second;   // gives the hole a cause of its own
        const char* cause;               // its start, as the opening's check names it without the hole's size
    };
    const Case cases[] = {
        {"unreinforced, a free load without k_mod", -1, [&] { d.lasten[0].kled = LOAD_CLASS_FREE, d.lasten[0].kmod = 0.0; },
         "k_mod oder Teilsicherheitsbeiwert"},
        {"plates, a free load without k_mod", REINFORCEMENT_PLATES,
         [&] { d.lasten[0].kled = LOAD_CLASS_FREE, d.lasten[0].kmod = 0.0; }, "k_mod oder Teilsicherheitsbeiwert"},
        // A plate without thickness breaks a rule of the plates too: that rule says the hole is outside the method.
        {"plates without thickness", REINFORCEMENT_PLATES, [&] { d.t_r = 0; }, u8"Laschen ohne Fläche oder Festigkeit"},
        {"no rods per side", REINFORCEMENT_RODS, [&] { d.n_gs = 0; }, "keine Stahlstäbe je Seite"},
        {"no screws per side", REINFORCEMENT_SCREWS, [&] { d.n_sc = 0; }, "keine Schrauben je Seite"},
        {"screws without the German annex", REINFORCEMENT_SCREWS, [&] { ec5_.country = 0; },
         "ohne deutschen nationalen Anhang"},
        {"screws whose table cannot be read", REINFORCEMENT_SCREWS,
         [&] {
             d.typ_schraube = FT_SPAX_S_VG;
             d.d_schraube = 2, d.l_schraube = 6;
             d.sc_d = d.sc_d1 = d.sc_dk = d.sc_l = d.sc_lef = 0.0;
         },
         "Schraubentabelle "},
    };
    const std::string check_line = u8"u╬\\max╬r: Öffnung mit d ≤ 50 mm, kein Durchbruch im Sinne des Verfahrens" + kOutside;
    for (const Case& c : cases)
        for (const bool round : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (round ? ", round 40" : ", 30 x 30"));
            small_hole(c.kind, round);
            SpaxTableFrom no_table(folder);   // the SPAX table read from a folder without it
            c.second();
            const std::string s = joined_paragraphs(print());
            // The second cause is there: the opening's check names it where the hole's size is not judged.
            EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_OPENING, RulesFound()).rfind(c.cause, 0), 0u)
                << not_verifiable_cause(d, RESULT_KIND_OPENING, RulesFound());
            ASSERT_TRUE(rules_found(derive_inputs(d)).outside_method);
            for (const char* check : {"Querzug am Durchbruch", "Biegung am Durchbruch", "Schub am reduzierten Querschnitt"}) {
                const size_t at = s.find(check);
                ASSERT_NE(at, std::string::npos) << check;
                EXPECT_EQ(s.find(u8"u╬\\max╬r", at), s.find(check_line, at)) << check << "\n" << s.substr(at, 400);
            }
            EXPECT_TRUE(has(s, u8"Gesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b: Öffnung mit d ≤ 50 mm, kein Durchbruch "
                               u8"im Sinne des Verfahrens" + kOutside)) << results(s);
            EXPECT_FALSE(has(s, u8"nicht ok")) << results(s);
            EXPECT_FALSE(has(s, u8"u╬\\max╬r nicht nachweisbar")) << results(s);
            EXPECT_FALSE(has(s, u8"Nicht erfüllt")) << results(s);
        }
}
