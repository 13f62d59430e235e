// No line of the print is cut: a cause that names a file under a long folder goes on in the next
// paragraph or names the path shortened in its middle, and every verdict stands whole.
#include "test_print_fixture.h"

#include "core/print_text.h"
#include "fasteners/fastener_tables.h"
#include "materials/fastener_records.h"
#include "platform/env/vyk_env.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::string kNotOk = u8"╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}";

}  // namespace

class PrintWholeLines : public PrintTest {};

// A damaged SPAX table under a private folder 200 bytes deep: the table's fault makes the opening check
// not verifiable. The list keeps every paragraph within the writer's 255 bytes, names the file with its
// path shortened in the middle (its name and its fault whole), and every line that gives a verdict gives
// it whole: the closing line of the opening section and the summary. The washer the file kept is "n.e.".
TEST_F(PrintWholeLines, ADamagedTableUnderALongFolderCutsNoVerdict)
{
    std::string folder = dir.file("Projekte");
    for (int i = 0; folder.size() < 200; ++i) folder += "/Bauvorhaben_Halle_Nord_Abschnitt_" + std::to_string(i);
    folder += "/PRIVATE";
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(testutil::write_file(folder + "/ec5_spax_s_vg.dat", "# damaged\n1\n1\n6.0 4.0 12.0 0 8 8 8 8O.0\n"));
    SpaxTableFrom table(folder);
    EXPECT_EQ(table.read_result(), 0);
    const std::string fault = fastener_family_fault(FAMILY_SPAX_S_VG);

    // Glulam 200/600, round opening h_d 140, two SPAX 13 per side from a table that cannot be read.
    round_opening_with_two_screws();
    d.d_schraube = 0;
    d.sc_d = d.sc_d1 = d.sc_dk = d.sc_l = d.sc_lef = 0.0;
    // The file keeps a washer of 20 mm; without the table its size follows from nothing.
    d.mit_unterleg = 1;
    d.d_unterleg = 20;
    print();
    const std::string bytes = testutil::read_file(oli_path);
    table.restore();

    const std::vector<std::string> raw = testutil::oli_paragraphs(bytes);
    ASSERT_FALSE(raw.empty());
    for (const std::string& p : raw) EXPECT_LE(p.size(), 255u) << p;
    const std::string full = folder + "/ec5_spax_s_vg.dat";
    const std::string shown = print_short_path(full);
    EXPECT_LT(shown.size(), full.size());
    EXPECT_EQ(shown.substr(shown.size() - 26), "/PRIVATE/ec5_spax_s_vg.dat") << shown;
    EXPECT_EQ(shown.substr(0, 10), full.substr(0, 10));
    EXPECT_NE(shown.find("..."), std::string::npos);

    // The paragraphs as read, joined where one went on in the next.
    const std::vector<std::string> ps = paragraph_list(list());
    std::string all;
    for (const std::string& p : ps) all += p + " ";
    const std::string named = "Schraubentabelle " + codepage::cp437_to_utf8(print_cp437(shown.c_str())) + " nicht lesbar";
    EXPECT_TRUE(has(all, named)) << all;
    EXPECT_TRUE(has(all, "Unterlegscheibe D n.e. (folgt aus d der Schraubentabelle)")) << all;
    EXPECT_FALSE(has(all, "Unterlegscheibe D = ")) << all;
    ASSERT_FALSE(fault.empty());
    EXPECT_TRUE(has(all, codepage::cp437_to_utf8(print_cp437(fault.c_str())))) << fault;

    // Every paragraph that opens a red verdict holds it whole, and so does each line that gives one.
    int verdicts = 0;
    for (const std::string& p : ps) {
        if (!has(p, u8"╬{C 1 230 0 0}")) continue;
        ++verdicts;
        EXPECT_TRUE(has(p, kNotOk)) << p;
    }
    EXPECT_GE(verdicts, 2);
    const std::string closing = paragraph_having(ps, u8"u╬\\max╬r nicht nachweisbar: Schraubentabelle");
    const std::string summary = paragraph_having(ps, u8"Gesamtausnutzung aller Nachweise");
    EXPECT_FALSE(closing.empty());
    EXPECT_FALSE(summary.empty());
    // The verdict of each follows in its own paragraph or the same, after the fault's last words.
    const std::size_t c = all.find(u8"u╬\\max╬r nicht nachweisbar: Schraubentabelle");
    const std::size_t s = all.find(u8"Gesamtausnutzung aller Nachweise");
    EXPECT_NE(all.find(kNotOk, c), std::string::npos);
    EXPECT_LT(all.find(kNotOk, c), all.find(u8"Biegung am Durchbruch"));
    EXPECT_NE(all.find(kNotOk, s), std::string::npos);
}
