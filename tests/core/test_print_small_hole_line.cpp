// A hole of 50 mm or less is outside the method, reinforced or not: where its screws are also too short to be
// designed, its opening check is closed by the hole's line, not by the screws'.
#include "test_print_fixture.h"

#include "core/verdict.h"

class PrintSmallHoleLine : public PrintTest {};

// GL28h 160/320 with h_ro = h_ru = 145 (h_d = 30) and a = 30: d_D = √(30² + 30²) = 42.43 mm ≤ 50 mm, outside the
// method. Screws of l = 100 from the top: l_ad,o = 145 mm and the screw ends before the lower crack line
// (100 - 145 - 30 < 0), so the embedment rule is broken too and the screws are not designed. Every "n.e." and
// the closing line of the opening check name the hole; the screws' rule is no cause of a check the method does
// not make. With a = 60, h_d = 60 (d_D = 84.85 mm, inside the method) the screws' own cause stands.
TEST_F(PrintSmallHoleLine, TheHolesLineClosesItsOpeningCheck)
{
    const std::string hole = as_listed(outside_method_cause());
    const std::string screws = as_listed(u8"Einbindelänge nicht eingehalten: keine Bemessung der Schrauben");
    struct Case {
        const char* what;
        double h_r, a;
        bool outside;
    };
    for (const Case& c : {Case{"a hole of 42.43 mm", 145, 30, true}, Case{"an opening of 84.85 mm", 130, 60, false}}) {
        SCOPED_TRACE(c.what);
        SetUp();
        use_screw_position();
        d.d_schraube = -1;
        d.h_ro = d.h_ru = c.h_r;
        d.a = c.a;
        d.sc_l = 100;
        d.sc_lef = 90;
        print();
        const std::string s = joined_paragraphs(list());
        const std::size_t from = s.find(u8"@2.1. Querzug am Durchbruch"), to = s.find(u8"@2.2. ");
        ASSERT_NE(from, std::string::npos);
        const std::string section = s.substr(from, to - from);
        EXPECT_EQ(has(section, "n.e.: nicht ermittelt, " + hole), c.outside) << section;
        EXPECT_EQ(has(section, screws), !c.outside) << section;
        // The closing line: the hole's cause and verdict.
        EXPECT_EQ(has(section, u8"u╬\\max╬r: " + hole), c.outside) << section;
    }
}
