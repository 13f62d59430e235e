// A character the list's font cannot draw prints as "■"; the print names what stood there by its code point,
// below the forces table for a load's name and in the input section for the title.
#include "test_print_fixture.h"

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

std::string list_bytes(const char* utf8) { return print_cp437(utf8); }

} // namespace

TEST_F(PrintTest, StandInsAreNamedByWhatStoodThere)
{
    position_title = u(u8"Pos. 4: Träger 😀");
    d.lasten.clear();
    const char* const names[] = {u8"Eigengewicht ½", u8"Schnee ☃ und ☃", u8"Wê©Àî¤"};
    for (const char* name : names) {
        LoadRow r = load(10, 5, 0.9, 3);
        r.name = u(name);
        d.lasten.append(r);
    }
    int e = 1;
    d.cal_Print(&e);
    ASSERT_EQ(e, 0);
    const std::string bytes = testutil::read_file(oli_path);
    const std::string note = u8" für ein Zeichen, das die Liste nicht darstellen kann: ";
    // The title's note stands in the input section, before the forces table.
    const std::size_t title_note = bytes.find(list_bytes((u8"■ steht im Titel" + note + "U+1F600").c_str()));
    const std::size_t table = bytes.find(list_bytes(u8"Schnittgrößen"));
    ASSERT_NE(table, std::string::npos);
    EXPECT_LT(title_note, table);
    // Each load's note below the table, by its number; a name the list draws whole has none.
    const std::string below = bytes.substr(table);
    EXPECT_EQ(below.find(list_bytes(u8"■ steht im Lastnamen Nr 1")), std::string::npos);
    EXPECT_NE(below.find(list_bytes((u8"■ steht im Lastnamen Nr 2" + note + "U+2603").c_str())), std::string::npos)
        << below;
    const std::string third = u8"■ steht im Lastnamen Nr 3" + note + "U+00EA, U+00A9, U+00C0, U+00EE, U+00A4";
    EXPECT_NE(below.find(list_bytes(third.c_str())), std::string::npos) << below;
}
