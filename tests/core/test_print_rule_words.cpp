// The words of the printed rules and values say what the position is: a stainless screw is judged as
// stainless, a rule that could not be judged is never called kept, a note on product values stands only
// where the design read one, a hardwood beam is hardwood, and a circle's length is the tenth it holds.
#include "test_print_fixture.h"

#include "core/position_file.h"
#include "fasteners/fastener_tables.h"
#include "output/oli_glyphs.h"

#include <algorithm>
#include <filesystem>

namespace {

// The list's paragraphs with a clause split after ", " or "; " joined again to the line it belongs to.
std::vector<std::string> logical_lines(const std::string& list)
{
    std::vector<std::string> lines;
    for (const std::string& p : PrintTest::paragraph_list(list)) {
        if (!lines.empty() && lines.back().size() > 1 && (lines.back().back() == ',' || lines.back().back() == ';'))
            lines.back() += p;
        else
            lines.push_back(p);
    }
    return lines;
}

std::vector<std::string> lines_having(const std::vector<std::string>& lines, const std::string& what)
{
    std::vector<std::string> out;
    for (const std::string& l : lines)
        if (l.find(what) != std::string::npos) out.push_back(l);
    return out;
}

// What a rule line says after its name: its values and verdict ("…: Kohlenstoffstahl, NKL 1 eingehalten").
std::string after_name(const std::string& line)
{
    const size_t at = line.rfind(": ");
    return at == std::string::npos ? line : line.substr(at + 2);
}

class PrintRuleWords : public PositionFilesTest {};

}  // namespace

// GL28h 160/320, two ASSY screws d = 8 mm per edge. Stainless steel is not barred from service class 3 (only
// carbon steel with d > 4 mm is): the rule is kept and names the steel, the screw's steel line names it and
// takes the stainless tensile capacity of the fastener design, 12 kN for d = 8 mm against 22 kN of carbon steel.
// Carbon steel in NKL 3 breaks the rule with d = 8 mm > 4 mm, in the block and in the summary.
TEST_F(PrintRuleWords, StainlessScrewsAreJudgedAsStainlessInEveryServiceClass)
{
    struct Case {
        int rostfrei, nkl;
        const char* said;   // the rule line after its name: the half of the rule the screws are judged by
    };
    const Case cases[] = {
        {0, 1, "Kohlenstoffstahl, NKL 1 eingehalten"},
        {0, 2, "Kohlenstoffstahl, NKL 2 eingehalten"},
        {0, 3, u8"Kohlenstoffstahl, NKL 3, d = 8 mm > 4 mm nicht eingehalten"},
        {1, 1, "rostfreier Stahl, NKL 1 eingehalten"},
        {1, 2, "rostfreier Stahl, NKL 2 eingehalten"},
        {1, 3, "rostfreier Stahl, NKL 3 eingehalten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rostfrei " + std::to_string(c.rostfrei) + ", NKL " + std::to_string(c.nkl));
        SetUp();
        use_screw_position();
        d.d_schraube = -1;   // the fixture's screw data, whatever tables are loaded
        d.rostfrei = c.rostfrei;
        d.nkl = c.nkl;
        const std::string s = print();
        const std::vector<std::string> lines = logical_lines(s);

        // The service-class rule of the screws: one line in the block, its values after the name.
        std::vector<std::string> rule = lines_having(lines, "nur in NKL 1 und 2");
        const std::vector<std::string> summary = lines_having(lines, "Nicht eingehalten:");
        rule.erase(std::remove_if(rule.begin(), rule.end(), [](const std::string& l) { return has(l, "Nicht eingehalten:"); }),
                   rule.end());
        ASSERT_EQ(rule.size(), 1u) << s;
        const std::string said = after_name(rule[0]);
        // The rule is stated whole, both halves, with the document of the screw's own row.
        EXPECT_TRUE(has(rule[0], u8"Schrauben aus Kohlenstoffstahl mit d > 4 mm nur in NKL 1 und 2, aus rostfreiem Stahl in "
                                 u8"jeder NKL (ETA-11/0190, 1.2): "))
            << rule[0];
        EXPECT_EQ(said.substr(0, said.find(" " OLI_ARROW_U8)), c.said) << rule[0];
        const bool barred = !c.rostfrei && c.nkl == 3;
        EXPECT_EQ(has(said, "Kohlenstoffstahl"), !c.rostfrei) << rule[0];
        EXPECT_EQ(has(said, "rostfrei"), c.rostfrei != 0) << rule[0];
        EXPECT_EQ(has(said, "nicht eingehalten"), barred) << rule[0];
        EXPECT_TRUE(has(said, "eingehalten")) << rule[0];
        EXPECT_EQ(has(said, "d = 8 mm > 4 mm"), barred) << rule[0];
        // The summary names the rule as broken only for carbon steel in NKL 3.
        const bool named = std::any_of(summary.begin(), summary.end(),
                                       [](const std::string& l) { return has(l, "nur in NKL 1 und 2"); });
        EXPECT_EQ(named, barred) << s;

        // The screw's material under the input data and its steel line.
        EXPECT_TRUE(has(s, c.rostfrei ? "aus rostfreiem Stahl" : "aus Kohlenstoffstahl")) << s;
        if (barred) continue;   // the fastener design refuses carbon screws in NKL 3: no steel value
        const std::vector<std::string> steel = lines_having(lines, u8"Stahl: F╬\\t,k╬r = ");
        ASSERT_EQ(steel.size(), 1u) << s;
        EXPECT_EQ(has(steel[0], "d = 8 mm, rostfrei"), c.rostfrei != 0) << steel[0];
        EXPECT_DOUBLE_EQ(number_after(steel[0], u8"F╬\\t,k╬r = "), c.rostfrei ? 12.0 : 22.0) << steel[0];
    }
}

// Without the screw table the position keeps no d and no l of its screw: every rule that needs them says
// "nicht beurteilt" and gives no verdict, none is judged with a length or diameter of 0 mm, and the
// summary calls no rule kept or broken for it; no note claims product values that the design never read.
TEST_F(PrintRuleWords, WithoutTheScrewTableNoRuleIsCalledKeptAndNoProductValueNoted)
{
    const std::string folder = dir.file("PRIVATE");
    std::filesystem::create_directories(folder);
    const std::string table = folder + "/" + fastener_family_file(FAMILY_SPAX_S_VG);
    for (const char* bytes : {static_cast<const char*>(nullptr), "# status: not confirmed\n# damaged\n6.0 x\n"}) {
        SCOPED_TRACE(bytes ? "damaged" : "missing");
        SetUp();
        std::filesystem::remove(table);
        if (bytes) { ASSERT_TRUE(testutil::write_file(table, bytes)); }
        SpaxTableFrom spax(folder);
        ASSERT_EQ(spax.read_result(), 0);
        // GL24h 200/600, a round opening h_d 140; two SPAX screws per edge from row 2, length 6 of the table.
        round_opening_with_two_screws();
        d.d_schraube = 2;
        d.l_schraube = 6;
        d.sc_d = d.sc_d1 = d.sc_dk = d.sc_l = d.sc_lef = 0.0;
        const std::string s = print();
        spax.restore();
        const std::vector<std::string> lines = logical_lines(s);

        const std::vector<std::string> unjudged = lines_having(lines, "nicht beurteilt");
        EXPECT_GE(unjudged.size(), 3u) << s;   // embedment, length against h, count across the width
        for (const std::string& l : unjudged) EXPECT_FALSE(has(l, "eingehalten")) << l;
        EXPECT_FALSE(has(s, " = 0 mm")) << s;
        EXPECT_FALSE(has(s, "d = 0 ")) << s;
        for (const std::string& l : lines_having(lines, u8"Länge l ≤ h")) EXPECT_TRUE(has(l, "nicht beurteilt")) << l;
        for (const std::string& l : lines_having(lines, "Nicht eingehalten:")) EXPECT_FALSE(has(l, "nicht beurteilt")) << l;

        EXPECT_FALSE(has(s, "Produktwerte")) << s;
    }
    // The same position with its table read: the rules are judged, and the table's values are noted.
    SetUp();
    std::filesystem::remove(table);
    std::filesystem::copy_file(TAVO_SOURCE_DATA_DIR "/PRIVATE/ec5_spax_s_vg.dat", table);
    SpaxTableFrom spax(folder);
    ASSERT_NE(spax.read_result(), 0);
    round_opening_with_two_screws();
    d.d_schraube = 2;
    d.l_schraube = 6;
    const std::string s = print();
    spax.restore();
    EXPECT_FALSE(has(s, "nicht beurteilt")) << s;
    EXPECT_TRUE(has(s, "Produktwerte der Vollgewindeschraube")) << s;
}

// An unreinforced opening in solid timber breaks the method's rule; the beam's wood is named as it is,
// in the rule's values and in the summary: hardwood is "Laubholz", never "Nadelholz", and the other way.
TEST_F(PrintRuleWords, AnUnreinforcedSolidBeamIsNamedByItsOwnWood)
{
    struct Case {
        int holzart;
        const char* own;
        const char* other;
    };
    for (const Case c : {Case{1, "Laubholz", "Nadelholz"}, Case{0, "Nadelholz", "Laubholz"}}) {
        SCOPED_TRACE(c.own);
        SetUp();
        d.holzart = c.holzart;
        d.holzguete = c.holzart == 1 ? 3 : 5;
        d.h_ro = d.h_ru = 102;   // within the geometry rules of an unreinforced opening: only the wood breaks one
        d.a = 90;
        const std::string s = print();
        const std::vector<std::string> lines = logical_lines(s);
        const std::vector<std::string> rule = lines_having(lines, u8"unverstärkt nicht in");
        ASSERT_EQ(rule.size(), 2u) << s;   // the block and the summary
        for (const std::string& l : rule) {
            const std::string said = after_name(l);
            EXPECT_TRUE(has(said, c.own)) << l;
            EXPECT_FALSE(has(said, c.other)) << l;
        }
        if (c.holzart == 1) { EXPECT_FALSE(has(s, "Nadelholz")) << s; }
    }
}

// A circle is as long as it is deep, to the tenth its fields hold: h = 600, h_ro = 255.1, h_ru = 255.2 give
// h_d = 600 - 255.1 - 255.2 = 89.7 mm (89.69999999999999 in binary). The print states a = 89.7 mm, and so
// does the note that opening took the file's other a over, never binary digits.
TEST_F(PrintRuleWords, ACirclesLengthIsItsTenth)
{
    d.typ_durchbruch = 1;
    d.h = 600;
    d.b = 200;
    d.h_ro = 255.1;
    d.h_ru = 255.2;
    d.a = 140;
    d.holzart = 2;
    d.holzguete = 2;
    ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(d)));
    ASSERT_EQ(d.read_data(), 0);
    cur_ec5_params = &ec5_;   // the fixture's annex, not the set the file names
    cur_ec3_params = &ec3_;
    EXPECT_EQ(d.a, 89.7);
    const std::string s = print();
    EXPECT_TRUE(has(s, u8"h╬\\ru╬r = 255.2 mm, a = 89.7 mm")) << s;
    EXPECT_TRUE(has(s, u8"a: in der Datei 140, übernommen 89.7")) << s;
    for (const char* binary : {"89.69", "89.70", "0.0000000", "9999999"}) EXPECT_FALSE(has(s, binary)) << binary << "\n" << s;
}
