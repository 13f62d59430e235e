#include "fasteners/fastener_tables.h"
#include "materials/screw_catalogues.h"
#include "platform/env/vyk_env.h"
#include "common/test_util.h"
#include "platform/os/calllog.h"
#include "product_rows.h"
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

FastenerTable parsed;

int parse(FastenerFamily f, const std::string& text) { return fastener_table_parse(f, text.data(), text.size(), &parsed); }

bool empty(const FastenerTable& t)
{
    static const FastenerTable zero{};
    return std::memcmp(&t, &zero, sizeof t) == 0;
}

} // namespace

TEST(FastenerTables, RowLayoutsOfTheFamilies)
{
    // nail: d, dk, then the lengths
    ASSERT_EQ(parse(FAMILY_NAGEL, "1\n1\n4.2 9.0 60 80 100\n"), 1);
    EXPECT_EQ(parsed.kind, 1);
    EXPECT_EQ(parsed.row_count, 1);
    EXPECT_DOUBLE_EQ(parsed.rows[0].d, 4.2);
    EXPECT_DOUBLE_EQ(parsed.rows[0].dk, 9.0);
    EXPECT_EQ(parsed.rows[0].n_l, 3);
    EXPECT_DOUBLE_EQ(parsed.rows[0].lengths[2], 100.0);

    // wood screw: d, d1, dk, k, fak_lef; l_ef = 0.6 * 100
    ASSERT_EQ(parse(FAMILY_SCHRAUBE, "1\n1\n6.0 4.0 12.0 3.0 0.6 100.0\n"), 1);
    EXPECT_DOUBLE_EQ(parsed.rows[0].k, 3.0);
    EXPECT_DOUBLE_EQ(parsed.rows[0].effective_lengths[0], 60.0);

    // type 13: l - xLE100 below 100, l - xLE200 from 100, l - xGT200 from 200
    ASSERT_EQ(parse(FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 15.0 0.0 10.0 20.0 30.0 99.0 100.0 199.0 200.0\n"), 1);
    const FastenerRow& s = parsed.rows[0];
    EXPECT_EQ(s.n_l, 4);
    EXPECT_DOUBLE_EQ(s.effective_lengths[0], 89.0);
    EXPECT_DOUBLE_EQ(s.effective_lengths[1], 80.0);
    EXPECT_DOUBLE_EQ(s.effective_lengths[2], 179.0);
    EXPECT_DOUBLE_EQ(s.effective_lengths[3], 170.0);

    // ASSY kind 2: all lengths then all effective lengths
    ASSERT_EQ(parse(FAMILY_ASSY_PLUS_VG_Z, "2\n1\n8.0 5.3 10.0 0.0 0.0 100.0 120.0 60.0 80.0\n"), 1);
    EXPECT_EQ(parsed.rows[0].n_l, 2);
    EXPECT_DOUBLE_EQ(parsed.rows[0].lengths[1], 120.0);
    EXPECT_DOUBLE_EQ(parsed.rows[0].effective_lengths[0], 60.0);
    EXPECT_DOUBLE_EQ(parsed.rows[0].effective_lengths[1], 80.0);
    // ASSY kind 1: l_ef = fak_lef * l
    ASSERT_EQ(parse(FAMILY_ASSY_PLUS_VG_S, "1\n1\n8.0 5.3 15.0 0.0 0.9 200.0\n"), 1);
    EXPECT_DOUBLE_EQ(parsed.rows[0].effective_lengths[0], 180.0);

    // pair layout (d, d1, ds, dk, k then length/effective pairs); ds before dk
    ASSERT_EQ(parse(FAMILY_SPAX_S_TG, "1\n1\n6.0 4.0 4.5 12.0 0.0 100.0 60.0 120.0 70.0\n"), 1);
    EXPECT_DOUBLE_EQ(parsed.rows[0].ds, 4.5);
    EXPECT_DOUBLE_EQ(parsed.rows[0].dk, 12.0);
    EXPECT_EQ(parsed.rows[0].n_l, 2);
    EXPECT_DOUBLE_EQ(parsed.rows[0].effective_lengths[1], 70.0);

    // numbers in every decimal form, white space around the header values, CRLF line ends
    ASSERT_EQ(parse(FAMILY_NAGEL, " +1 \r\n\t1\r\n4 .85e1 +6E1 7.e1\r\n"), 1);
    EXPECT_DOUBLE_EQ(parsed.rows[0].d, 4.0);
    EXPECT_DOUBLE_EQ(parsed.rows[0].dk, 8.5);
    EXPECT_DOUBLE_EQ(parsed.rows[0].lengths[0], 60.0);
    EXPECT_DOUBLE_EQ(parsed.rows[0].lengths[1], 70.0);
}

TEST(FastenerTables, StapleRowsAndComments)
{
    const std::string text = testutil::read_file(std::string(TAVO_TEST_DATA_DIR) + "/ec5_klammer_sample.dat");
    ASSERT_EQ(parse(FAMILY_KLAMMER, text), 1);
    EXPECT_EQ(parsed.row_count, 2);
    EXPECT_EQ(parsed.rows[0].n_l, 2);
    EXPECT_DOUBLE_EQ(parsed.rows[0].effective_lengths[0], 50.0);
    EXPECT_DOUBLE_EQ(parsed.rows[0].effective_lengths[1], 70.0);
    EXPECT_DOUBLE_EQ(parsed.rows[1].effective_lengths[0], 90.0);
    // second line with fewer words than lengths
    EXPECT_EQ(parse(FAMILY_KLAMMER, "1\n1\n4.0 8.0 60.0 80.0\n50.0\n"), 0);
}

TEST(FastenerTables, FailuresLeaveTheTableEmpty)
{
    struct Case { const char* what; FastenerFamily f; const char* text; };
    const Case cases[] = {
        {"header not a number", FAMILY_NAGEL, "x\n1\n4.0 8.0 60.0\n"},
        {"empty line as header", FAMILY_NAGEL, "\n1\n4.0 8.0 60.0\n"},
        {"empty line where a row is expected", FAMILY_NAGEL, "1\n2\n4.0 8.0 60.0\n\n5.0 9.0 70.0\n"},
        {"file ends before the last row", FAMILY_NAGEL, "1\n3\n4.0 8.0 60.0\n5.0 9.0 70.0\n"},
        {"count without rows", FAMILY_NAGEL, "1\n2\n# nothing follows\n"},
        {"too few leading values", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 15.0 0.0 10.0\n"},
        {"length word not a number", FAMILY_NAGEL, "1\n1\n4.0 8.0 60.0 abc\n"},
        {"staple second line missing", FAMILY_KLAMMER, "1\n1\n4.0 8.0 60.0\n"},
        {"more rows than the table holds", FAMILY_NAGEL, "1\n31\n"},
        {"negative row count", FAMILY_NAGEL, "1\n-1\n"},
        {"more lengths than a row holds", FAMILY_NAGEL,
         "1\n1\n4.0 8.0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25 26 27 28 29 30 31\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.f, c.text), 0) << c.what;
        EXPECT_TRUE(empty(parsed)) << c.what;
    }
    // a line beyond 499 bytes is refused, not cut
    std::string longline = "1\n1\n4.0 8.0";
    while (longline.size() < 600) longline += " 1.0";
    EXPECT_EQ(parse(FAMILY_NAGEL, longline + "\n"), 0);
    EXPECT_TRUE(empty(parsed));
}

TEST(FastenerTables, EmptyTablesAndImplausibleValuesAreRefusedWithTheirLine)
{
    struct Case {
        const char* what;
        FastenerFamily f;
        const char* text;
        const char* fault;   // the whole reason
    };
    const Case cases[] = {
        {"empty file", FAMILY_SPAX_S_VG, "", "enthält keine Tabelle (Anzahl der Zeilen fehlt)"},
        {"only comments", FAMILY_SPAX_S_VG, "# only\n# comments\n", "enthält keine Tabelle (Anzahl der Zeilen fehlt)"},
        {"kind without count", FAMILY_SPAX_S_VG, "2\n", "enthält keine Tabelle (Anzahl der Zeilen fehlt)"},
        {"no rows", FAMILY_ASSY_PLUS_VG_Z, "# c\n2\n0\n", "Zeile 3: Anzahl der Zeilen 0 liegt nicht zwischen 1 und 30"},
        {"count beyond int", FAMILY_NAGEL, "1\n2147483648\n", "Zeile 2: Anzahl der Zeilen 2147483648 liegt nicht zwischen 1 und 30"},
        {"row count of int max", FAMILY_NAGEL, "1\n2147483647\n", "Zeile 2: Anzahl der Zeilen 2147483647 liegt nicht zwischen 1 und 30"},
        {"early end", FAMILY_NAGEL, "1\n2\n4.0 8.0 60.0\n", "Datei endet nach Zeile 3, vor der letzten Zeile der Tabelle"},
        // Read whole or refused: a last length "600.0" cut to "60", to "60" without its line end,
        // a table behind a UTF-8 mark.
        {"lengths fall", FAMILY_ASSY_PLUS_VG_S, "1\n1\n8.0 5.3 15.0 0.0 0.9 560.0 60\n",
         "Zeile 3: Länge = 60 mm folgt auf 560 mm (die Längen müssen steigen)"},
        {"length repeated", FAMILY_NAGEL, "1\n1\n4.0 8.0 60.0 60.0\n", "Zeile 3: Länge = 60 mm folgt auf 60 mm (die Längen müssen steigen)"},
        {"cut in the last number", FAMILY_ASSY_PLUS_VG_S, "1\n1\n8.0 5.3 15.0 0.0 0.9 560.0 600",
         "Zeile 3: die Datei endet ohne Zeilenende nach dem letzten Wert (die Datei ist abgeschnitten)"},
        {"cut after a comment", FAMILY_NAGEL, "1\n1\n4.0 8.0 60.0\n# end",
         "Zeile 4: die Datei endet ohne Zeilenende nach dem letzten Wert (die Datei ist abgeschnitten)"},
        {"UTF-8 mark", FAMILY_NAGEL, "\xEF\xBB\xBF" "1\n1\n4.0 8.0 60.0\n", "Zeile 1: die Datei beginnt mit einer UTF-8-Kennung (Byte Order Mark)"},
        {"CRLF lines", FAMILY_NAGEL, "1\r\n1\r\n4.0 8.0 60.0 70.0\r\n", ""},
        // Lengths: above 0 up to 3000 mm, on both sides of each bound.
        {"length 1e308", FAMILY_SPAX_S_VG, "1\n1\n# row\n8.0 5.3 15.0 0.0 10.0 10.0 10.0 100.0 1e308\n",
         "Zeile 4: Länge = 1e+308 mm liegt nicht über 0 bis 3000 mm"},
        {"length int max", FAMILY_ASSY_PLUS_VG_S, "1\n1\n8.0 5.3 15.0 0.0 0.9 2147483647\n",
         "Zeile 3: Länge = 2147483647 mm liegt nicht über 0 bis 3000 mm"},
        {"length 3000.001", FAMILY_NAGEL, "1\n1\n4.0 8.0 3000.001\n", "Zeile 3: Länge = 3000.001 mm liegt nicht über 0 bis 3000 mm"},
        {"length 0", FAMILY_NAGEL, "1\n1\n4.0 8.0 0\n", "Zeile 3: Länge = 0 mm liegt nicht über 0 bis 3000 mm"},
        {"length 3000", FAMILY_NAGEL, "1\n1\n4.0 8.0 3000\n", ""},
        // Diameters: d above 0 up to 30 mm, d1 and ds not above d, dk up to 100 mm.
        {"d 30", FAMILY_NAGEL, "1\n1\n30 8.0 60\n", ""},
        {"d 30.01", FAMILY_NAGEL, "1\n1\n30.01 8.0 60\n", "Zeile 3: d = 30.01 mm liegt nicht über 0 bis 30 mm"},
        {"d 0", FAMILY_NAGEL, "1\n1\n0 8.0 60\n", "Zeile 3: d = 0 mm liegt nicht über 0 bis 30 mm"},
        {"d1 above d", FAMILY_SPAX_S_VG, "1\n1\n8.0 8.1 15.0 0.0 10.0 10.0 10.0 100.0\n",
         "Zeile 3: d1 = 8.1 mm liegt nicht zwischen 0 und 8 mm"},
        {"ds above d", FAMILY_SPAX_S_TG, "1\n1\n6.0 4.0 6.5 12.0 0.0 100.0 60.0\n", "Zeile 3: ds = 6.5 mm liegt nicht zwischen 0 und 6 mm"},
        {"dk 100.5", FAMILY_NAGEL, "1\n1\n4.0 100.5 60\n", "Zeile 3: dk = 100.5 mm liegt nicht über 0 bis 100 mm"},
        // A head of no size, like a shank of none, is no product; nor are words a double cannot hold.
        {"dk 0", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 0.0 0.0 10.0 10.0 10.0 100.0\n", "Zeile 3: dk = 0 mm liegt nicht über 0 bis 100 mm"},
        {"dk 1e-400", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 1e-400 0.0 10.0 10.0 10.0 100.0\n",
         "Zeile 3: dk = \"1e-400\" ist zu klein, um dargestellt zu werden (Betrag unter 4.94066e-324, aber nicht 0)"},
        {"length 1e400", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 15.0 0.0 10.0 10.0 10.0 1e400\n",
         "Zeile 3: Länge 1 = \"1e400\" ist zu groß, um dargestellt zu werden (Betrag über 1.79769e+308)"},
        {"negative deduction", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 15.0 0.0 -1 10.0 10.0 100.0\n",
         "Zeile 3: xLE100 = -1 mm liegt nicht zwischen 0 und 100 mm"},
        {"fak_lef above 1", FAMILY_SCHRAUBE, "1\n1\n6.0 4.0 12.0 3.0 1.5 100.0\n", "Zeile 3: fak_lef = 1.5 liegt nicht zwischen 0 und 1"},
        // An effective length above 0 and not above its length: 100 - 100 = 0 is none.
        {"deduction eats the length", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 15.0 0.0 10.0 100.0 10.0 100.0\n",
         "Zeile 3: wirksame Länge = 0 mm liegt nicht über 0 bis 100 mm"},
        {"effective length above the length", FAMILY_ASSY_PLUS_VG_Z, "2\n1\n8.0 5.3 10.0 0.0 0.0 100.0 100.5\n",
         "Zeile 3: wirksame Länge = 100.5 mm liegt nicht über 0 bis 100 mm"},
        {"staple effective length on its own line", FAMILY_KLAMMER, "1\n1\n4.0 8.0 60.0\n# c\n61.0\n",
         "Zeile 5: wirksame Länge = 61 mm liegt nicht über 0 bis 60 mm"},
    };
    for (const Case& c : cases) {
        std::string fault = "not touched";
        const int ok = fastener_table_parse(c.f, c.text, std::strlen(c.text), &parsed, &fault);
        if (!*c.fault) {
            EXPECT_EQ(ok, 1) << c.what << ": " << fault;
            EXPECT_EQ(fault, "") << c.what;
            continue;
        }
        EXPECT_EQ(ok, 0) << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_TRUE(empty(parsed)) << c.what;
    }
    // Comments and empty lines after the last row are allowed.
    EXPECT_EQ(parse(FAMILY_NAGEL, "1\n2\n4.0 8.0 60.0\n5.0 9.0 70.0\n\n# end\n \t\n"), 1);
    EXPECT_EQ(parsed.row_count, 2);
}

// A table whose rows do not match its count, or whose bytes are damaged, is refused whole with the
// line: never read with the count's rows and the rest dropped, nor a row cut at a NUL byte.
TEST(FastenerTables, TablesWhoseRowsDisagreeWithTheCountAreRefusedWithTheirLine)
{
    using namespace std::string_literals;
    struct Case {
        const char* what;
        FastenerFamily f;
        std::string text;
        const char* fault;
    };
    const std::string long_row = "1\n1\n4.0 8.0" + [] { std::string s; while (s.size() < 500) s += " 1.0"; return s; }() + "\n";
    const Case cases[] = {
        {"NUL in a row", FAMILY_SPAX_S_VG, "1\n2\n6.0 4.0 12.0 0.0 8.0 8.0 8.0\0 80.0 100.0\n8.0 5.3 15.0 0.0 10.0 10.0 10.0 100.0\n"s,
         "Zeile 3: enthält ein NUL-Byte (die Datei ist beschädigt)"},
        {"NUL in the count", FAMILY_NAGEL, "1\n2\0\n4.0 8.0 60.0\n5.0 9.0 70.0\n"s, "Zeile 2: enthält ein NUL-Byte (die Datei ist beschädigt)"},
        {"NUL in a comment after the rows", FAMILY_NAGEL, "1\n1\n4.0 8.0 60.0\n# x\0y\n"s,
         "Zeile 4: enthält ein NUL-Byte (die Datei ist beschädigt)"},
        {"doubled row", FAMILY_NAGEL, "1\n2\n4.0 8.0 60.0\n5.0 9.0 70.0\n5.0 9.0 70.0\n",
         "Zeile 5: Zeile nach den 2 Zeilen der Tabelle (Anzahl in Zeile 2)"},
        {"doubled row within the count", FAMILY_ASSY_PLUS_VG_Z, "1\n# rows\n3\n6.0 4.0 8.0 0.0 0.9 80.0\n6.0 4.0 8.0 0.0 0.9 80.0\n8.0 5.3 10.0 0.0 0.9 100.0\n",
         "Zeile 5: d = 6 mm steht schon in Zeile 4 (doppelte Zeile)"},
        {"row beyond the count", FAMILY_SPAX_S_VG, "1\n1\n6.0 4.0 12.0 0.0 8.0 8.0 8.0 80.0\n\n# more\n8.0 5.3 15.0 0.0 10.0 10.0 10.0 100.0\n",
         "Zeile 6: Zeile nach den 1 Zeilen der Tabelle (Anzahl in Zeile 2)"},
        {"words after the last row", FAMILY_NAGEL, "1\n1\n4.0 8.0 60.0\nignored\n", "Zeile 4: Zeile nach den 1 Zeilen der Tabelle (Anzahl in Zeile 2)"},
        {"count larger than rows", FAMILY_NAGEL, "1\n3\n4.0 8.0 60.0\n5.0 9.0 70.0\n",
         "Datei endet nach Zeile 4, vor der letzten Zeile der Tabelle"},
        {"count larger than rows, empty line at the end", FAMILY_NAGEL, "1\n3\n4.0 8.0 60.0\n5.0 9.0 70.0\n\n",
         "Zeile 5: leere Zeile statt Zeile 3 der 3 Zeilen der Tabelle"},
        {"row longer than a line may be", FAMILY_NAGEL, long_row, "Zeile 3: ist länger als 498 Zeichen"},
        {"staple second line with NUL", FAMILY_KLAMMER, "1\n1\n4.0 8.0 60.0\n5\0\n"s, "Zeile 4: enthält ein NUL-Byte (die Datei ist beschädigt)"},
    };
    for (const Case& c : cases) {
        std::string fault = "not touched";
        EXPECT_EQ(fastener_table_parse(c.f, c.text.data(), c.text.size(), &parsed, &fault), 0) << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_TRUE(empty(parsed)) << c.what;
    }
    // The connector tables take no row cut at a NUL byte either.
    const std::string connector = "1\n1\n65.0 30.0 15.0 5.0\0 3.0 12.0 24.0 20.0\n"s;
    ConnectorTable table;
    EXPECT_EQ(connector_table_parse(CONNECTOR_RINGDUEBEL_A1, connector.data(), connector.size(), &table), 0);
}

// Every word of a table is read whole or the table is refused with the line and the word: a value
// read as its leading number ("1O.0" as 1), a value too many, a layout kind without lengths.
TEST(FastenerTables, EveryWordIsReadWholeOrTheTableIsRefused)
{
    struct Case {
        const char* what;
        FastenerFamily f;
        const char* text;
        const char* fault;
    };
    const char* const number = " ist keine Dezimalzahl (mit Punkt, ohne weitere Zeichen)";
    const std::string n = number;
    const Case cases[] = {
        {"letter O for a zero", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 15.0 0.0 1O.0 10.0 10.0 100.0\n", "Zeile 3: xLE100 = \"1O.0\""},
        {"decimal comma", FAMILY_SPAX_S_VG, "1\n1\n8.0 5,3 15.0 0.0 10.0 10.0 10.0 100.0\n", "Zeile 3: d1 = \"5,3\""},
        {"unit behind a length", FAMILY_ASSY_PLUS_VG_S, "1\n1\n8.0 5.3 15.0 0.0 0.9 100.0 120.0mm\n",
         "Zeile 3: Länge 2 = \"120.0mm\""},
        {"hexadecimal length", FAMILY_NAGEL, "1\n1\n4.0 8.0 0x78\n", "Zeile 3: Länge 1 = \"0x78\""},
        {"effective length of kind 2", FAMILY_ASSY_PLUS_VG_Z, "2\n1\n8.0 5.3 10.0 0.0 0.0 100.0 120.0 90.0 11O.0\n",
         "Zeile 3: wirksame Länge 2 = \"11O.0\""},
        {"effective length of a pair", FAMILY_SONDERNAGEL, "1\n1\n4.0 8.0 60.0 4O.0\n", "Zeile 3: wirksame Länge 1 = \"4O.0\""},
        {"staple effective length", FAMILY_KLAMMER, "1\n1\n4.0 8.0 60.0\n5O\n", "Zeile 4: wirksame Länge 1 = \"5O\""},
        {"inf", FAMILY_NAGEL, "1\n1\n4.0 8.0 inf\n", "Zeile 3: Länge 1 = \"inf\""},
        {"exponent without digits", FAMILY_NAGEL, "1\n1\n4.0 8.0e 60.0\n", "Zeile 3: dk = \"8.0e\""},
        {"a point alone", FAMILY_NAGEL, "1\n1\n. 8.0 60.0\n", "Zeile 3: d = \".\""},
    };
    const Case whole[] = {
        {"extra value of kind 2", FAMILY_ASSY_PLUS_VG_Z, "2\n1\n8.0 5.3 10.0 0.0 0.0 100.0 120.0 90.0 110.0 140.0\n",
         "Zeile 3: \"140.0\" am Ende der Zeile ist überzählig (5 Werte für Längen und wirksame Längen, eine ungerade Zahl)"},
        {"extra value of a pair row", FAMILY_SPAX_S_TG, "1\n1\n6.0 4.0 4.5 12.0 0.0 100.0 60.0 120.0 70.0 140.0\n",
         "Zeile 3: \"140.0\" am Ende der Zeile ist überzählig (eine Länge ohne wirksame Länge)"},
        {"extra staple effective length", FAMILY_KLAMMER, "1\n1\n4.0 8.0 60.0 80.0\n# c\n50.0 70.0 99.0\n",
         "Zeile 5: \"99.0\" ist überzählig (die Zeile 3 nennt 2 Längen)"},
        {"staple effective length missing", FAMILY_KLAMMER, "1\n1\n4.0 8.0 60.0 80.0\n50.0\n",
         "Zeile 4: nur 1 von 2 wirksamen Längen für die Längen der Zeile 3"},
        {"unknown kind", FAMILY_ASSY_PLUS_VG_S, "# kind\n3\n# rows\n1\n8.0 5.3 15.0 0.0 0.9 200.0\n",
         "Zeile 2: Art 3 ist unbekannt (erlaubt sind 1 und 2)"},
        {"row without a length", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 15.0 0.0 10.0 10.0 10.0\n", "Zeile 3: nennt keine Länge"},
        {"too few leading values", FAMILY_SPAX_S_VG, "1\n1\n8.0 5.3 15.0 0.0 10.0\n",
         "Zeile 3: nur 5 Werte; die Zeile beginnt mit den 7 Werten d, d1, dk, k, xLE100, xLE200, xGT200, dann folgen die Längen"},
        {"word behind the row count", FAMILY_SPAX_S_VG, "1\n3 rows\n", "Zeile 2: Anzahl der Zeilen \"3 rows\" ist keine ganze Zahl"},
        {"decimal kind", FAMILY_ASSY_PLUS_VG_Z, "2.0\n1\n", "Zeile 1: Art \"2.0\" ist keine ganze Zahl"},
        {"empty kind line", FAMILY_NAGEL, "\n1\n4.0 8.0 60.0\n", "Zeile 1: Art fehlt (leere Zeile)"},
        {"word quoted in ASCII, cut", FAMILY_NAGEL, "1\n1\n4.0 8.0 60.0\xB5m_and_some_more_letters\n",
         "Zeile 3: Länge 1 = \"60.0?m_and_some_more...\" ist keine Dezimalzahl (mit Punkt, ohne weitere Zeichen)"},
    };
    const auto check = [](const Case& c, const std::string& expected) {
        std::string fault = "not touched";
        EXPECT_EQ(fastener_table_parse(c.f, c.text, std::strlen(c.text), &parsed, &fault), 0) << c.what;
        EXPECT_EQ(fault, expected) << c.what;
        EXPECT_TRUE(empty(parsed)) << c.what;
    };
    for (const Case& c : cases) check(c, c.fault + n);
    for (const Case& c : whole) check(c, c.fault);

    // Through the loader: the file is named with the reason, and no screw of it is offered.
    testutil::ScratchDir dir;
    Set_CurOb_Privat_Datapath(dir.path().c_str());
    ASSERT_TRUE(testutil::write_file(dir.file(fastener_family_file(FAMILY_SPAX_T_TG)), "1\n1\n6.0 4.0 4.5 12.0 0.0 1O0.0 60.0\n"));
    EXPECT_EQ(read_ec5_spax_t_tg(), 0);
    EXPECT_STREQ(fastener_family_file(FAMILY_SPAX_T_TG), "ec5_spax_t_tg.dat");
    EXPECT_EQ(fastener_family_fault(FAMILY_SPAX_T_TG), "Zeile 3: Länge 1 = \"1O0.0\"" + n);
    EXPECT_EQ(fastener_table_spax_t_tg.row_count, 0);

    // The shipped type-13 table with "1O.0" typed for the allowance 10.0 of its 8 mm row (line 11).
    std::string shipped = testutil::read_file(TAVO_SOURCE_DATA_DIR "/PRIVATE/ec5_spax_s_vg.dat");
    const std::string row8 = "8.0 5.3 15.0 0.0 10.0 10.0 10.0 ";
    ASSERT_NE(shipped.find(row8), std::string::npos);
    shipped.replace(shipped.find(row8), row8.size(), "8.0 5.3 15.0 0.0 10.0 10.0 1O.0 ");
    std::string fault;
    EXPECT_EQ(fastener_table_parse(FAMILY_SPAX_S_VG, shipped.data(), shipped.size(), &parsed, &fault), 0);
    EXPECT_EQ(fault, "Zeile 11: xGT200 = \"1O.0\"" + n);
}

// The reason names its values with a point whatever numeric locale the process has.
TEST(FastenerTables, RefusalsKeepTheirPointUnderAGermanNumericLocale)
{
    testutil::GermanNumericLocale german;
    ASSERT_TRUE(german.active());
    const std::string text = "1\n1\n8.0 8.1 15.0 0.0 10.0 10.0 10.0 100.0\n";
    std::string fault;
    EXPECT_EQ(fastener_table_parse(FAMILY_SPAX_S_VG, text.data(), text.size(), &parsed, &fault), 0);
    EXPECT_EQ(fault, "Zeile 3: d1 = 8.1 mm liegt nicht zwischen 0 und 8 mm");
}

TEST(FastenerTables, ConnectorRows)
{
    ConnectorTable t;
    // B1 with kind 1 reads 10 values (he before hc), with kind 2 sixteen
    std::string b1 = "1\n1\n65.0 15.0 30.0 5.0 3.0 1.0 2.0 12.0 24.0 20.0\n";
    ASSERT_EQ(connector_table_parse(CONNECTOR_SCHDUEBEL_B1, b1.data(), b1.size(), &t), 1);
    EXPECT_DOUBLE_EQ(t.rows[0].he, 15.0);
    EXPECT_DOUBLE_EQ(t.rows[0].hc, 30.0);
    EXPECT_DOUBLE_EQ(t.rows[0].F, 20.0);
    std::string b2 = "2\n1\n65.0 15.0 30.0 5.0 3.0 1.0 2.0 12.0 24.0 20.0\n";
    EXPECT_EQ(connector_table_parse(CONNECTOR_SCHDUEBEL_B1, b2.data(), b2.size(), &t), 0);
    b2 = "2\n1\n65 15 30 5 3 1 2 3 4 5 6 7 8 12 24 20\n";
    ASSERT_EQ(connector_table_parse(CONNECTOR_SCHDUEBEL_B1, b2.data(), b2.size(), &t), 1);
    EXPECT_DOUBLE_EQ(t.rows[0].a2, 8.0);
    EXPECT_DOUBLE_EQ(t.rows[0].F, 20.0);
    // ints of C1, and a connector file that ends before its rows still loads
    std::string c1 = "1\n3\n62.0 16.0 8.0 3.0 17.0 4 7 1.5 10.0 12.0 15.0\n";
    ASSERT_EQ(connector_table_parse(CONNECTOR_SCHDUEBEL_C1, c1.data(), c1.size(), &t), 1);
    EXPECT_EQ(t.rows[0].int_2, 4);
    EXPECT_EQ(t.rows[0].int_1, 7);
    EXPECT_DOUBLE_EQ(t.rows[1].dc, 0.0);
    fill_dowel_bolt_tables();
    EXPECT_EQ(diameter_table_bolt.count, 8);
    EXPECT_DOUBLE_EQ(diameter_table_bolt.diameters[7], 30.0);
    EXPECT_EQ(diameter_table_dowel.count, 7);
}

TEST(FastenerTables, LoaderOpensOnceAndRetriesAfterAFailure)
{
    testutil::ScratchDir dir;
    Set_CurOb_Privat_Datapath(dir.path().c_str());
    EXPECT_EQ(read_ec5_nagel(), 0);                                  // no file
    ASSERT_TRUE(testutil::write_file(dir.file("ec5_nagel.dat"), "1\n2\n4.0 8.0 60.0\n"));
    EXPECT_EQ(read_ec5_nagel(), 0);                                  // ends before its second row
    EXPECT_EQ(fastener_family_fault(FAMILY_NAGEL), "Datei endet nach Zeile 3, vor der letzten Zeile der Tabelle");
    EXPECT_EQ(fastener_table_nagel.row_count, 0);
    // Gone since: nothing of the file is read, and the old reason gives way to the true one. A link
    // to nothing, a folder or a pipe is named with its cause in the table's own reason, not in a
    // message of its own as well.
    std::remove(dir.file("ec5_nagel.dat").c_str());
    EXPECT_EQ(read_ec5_nagel(), 0);
    EXPECT_EQ(fastener_family_fault(FAMILY_NAGEL), "fehlt");
    calllog::clear();
    ASSERT_EQ(::symlink("nirgends.dat", dir.file("ec5_nagel.dat").c_str()), 0);
    EXPECT_EQ(read_ec5_nagel(), 0);
    EXPECT_EQ(fastener_family_fault(FAMILY_NAGEL), "ist ein Verweis, dessen Ziel fehlt: " + dir.file("nirgends.dat"));
    std::remove(dir.file("ec5_nagel.dat").c_str());
    std::filesystem::create_directory(dir.file("ec5_nagel.dat"));
    EXPECT_EQ(read_ec5_nagel(), 0);
    EXPECT_EQ(fastener_family_fault(FAMILY_NAGEL), "ist keine Datei (ein Ordner)");
    std::filesystem::remove(dir.file("ec5_nagel.dat"));
    ASSERT_EQ(::mkfifo(dir.file("ec5_nagel.dat").c_str(), 0600), 0);
    EXPECT_EQ(read_ec5_nagel(), 0);
    EXPECT_EQ(fastener_family_fault(FAMILY_NAGEL), "ist keine Datei (eine Pipe)");
    std::remove(dir.file("ec5_nagel.dat").c_str());
    EXPECT_FALSE(calllog::contains("file refused")) << "named once, by the table";
    ASSERT_TRUE(testutil::write_file(dir.file("ec5_nagel.dat"), "1\n2\n4.0 8.0 60.0\n5.0 9.0 70.0 90.0\n"));
    EXPECT_EQ(read_ec5_nagel(), 1);                                  // read again from the start
    EXPECT_EQ(fastener_table_nagel.row_count, 2);
    EXPECT_EQ(fastener_table_nagel.rows[1].n_l, 2);
    ASSERT_TRUE(testutil::write_file(dir.file("ec5_nagel.dat"), "garbage\n"));
    EXPECT_EQ(read_ec5_nagel(), 1);                                  // loaded once: the file is not read again
    EXPECT_EQ(fastener_table_nagel.row_count, 2);
    EXPECT_STREQ(connector_family_file(CONNECTOR_SCHDUEBEL_B1), "ec5_schduebel_B1.dat");
    // Without DATA no folder is known: nothing is read from the working folder, and the reason says why.
    Set_CurOb_Privat_Datapath("");
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    ASSERT_TRUE(testutil::write_file(dir.file("ec5_klammer.dat"), "1\n1\n4.0 8.0 60.0\n60.0\n"));
    EXPECT_EQ(read_ec5_klammer(), 0);
    EXPECT_EQ(fastener_family_fault(FAMILY_KLAMMER), "die Umgebungsvariable DATA ist nicht gesetzt");
    std::filesystem::current_path(was);
}

// The environment's folder is taken as given: a backslash in it is part of a folder's name here.
TEST(FastenerTables, TablesAreFoundInAFolderWithABackslash)
{
    testutil::ScratchDir dir;
    const std::string data = dir.file("VYK\\2026");
    std::filesystem::create_directories(data + "/PRIVATE");
    ASSERT_TRUE(testutil::write_file(data + "/PRIVATE/ec5_sondernagel.dat", "1\n1\n4.0 8.0 60.0 40.0\n"));
    vyk_env_reset();
    setenv("DATA", data.c_str(), 1);
    EXPECT_EQ(read_ec5_sondernagel(), 1);
    EXPECT_DOUBLE_EQ(fastener_table_sondernagel.rows[0].effective_lengths[0], 40.0);
    unsetenv("DATA");
    vyk_env_reset();
}

TEST(FastenerTables, ConnectorLoaderFillsEachFamilysOwnTable)
{
    testutil::ScratchDir dir;
    Set_CurOb_Privat_Datapath(dir.path().c_str());
    EXPECT_EQ(read_ec5_schduebel(), 0);                                // no file
    ASSERT_TRUE(testutil::write_file(dir.file("ec5_ringduebel_a1.dat"), "1\n1\n65.0 30.0 15.0 5.0 3.0 12.0 24.0 20.0\n"));
    ASSERT_TRUE(testutil::write_file(dir.file("ec5_schduebel_c1.dat"),
                                     "1\n1\n62.0 16.0 8.0 3.0 17.0 4 7 1.5 10.0 12.0 15.0\n"));
    EXPECT_EQ(read_ec5_ringduebel_a1(), 1);
    EXPECT_EQ(read_ec5_schduebel(), 1);                                // read after the failure above
    EXPECT_DOUBLE_EQ(connector_table_ringduebel_a1.rows[0].dc, 65.0);
    EXPECT_DOUBLE_EQ(connector_table_ringduebel_a1.rows[0].F, 20.0);
    EXPECT_DOUBLE_EQ(connector_table_schduebel_c1.rows[0].dc, 62.0);
    EXPECT_EQ(connector_table_schduebel_c1.rows[0].int_2, 4);
}

namespace {

// Lengths from `from` to `to` in steps of `step`, appended.
void steps(std::vector<double>& out, double from, double to, double step)
{
    for (double l = from; l <= to; l += step) out.push_back(l);
}

struct ShippedRow {
    double d, d1, dk, allowance;   // l_ef = l - allowance
    std::vector<double> lengths;
};

// The rows as the README beside the tables lists them.
std::vector<ShippedRow> readme_rows(FastenerFamily family)
{
    std::vector<ShippedRow> rows;
    const auto row = [&rows](double d, double d1, double dk, double x, std::vector<double> l) { rows.push_back({d, d1, dk, x, l}); };
    std::vector<double> l6, l8, l10, l12;
    steps(l6, 80, 300, 20);
    steps(l12, 200, 600, 40);
    if (family == FAMILY_SPAX_S_VG) {
        steps(l8, 100, 300, 20);
        for (double l : {330, 360, 400, 440, 480}) l8.push_back(l);
        steps(l10, 120, 300, 20);
        for (double l : {330, 360}) l10.push_back(l);
        steps(l10, 400, 600, 40);
        row(6, 4.0, 12.0, 8, l6);
        row(8, 5.3, 15.0, 10, l8);
        row(10, 6.4, 18.5, 12, l10);
        row(12, 7.6, 21.0, 15, l12);
        return rows;
    }
    steps(l8, 100, 300, 20);
    steps(l8, 330, 580, 50);
    steps(l10, 120, 300, 20);
    steps(l10, 330, 580, 50);
    l10.push_back(600);
    const bool z = family == FAMILY_ASSY_PLUS_VG_Z;
    row(6, 4.0, z ? 8.0 : 12.0, 8, l6);
    row(8, 5.3, z ? 10.0 : 15.0, 10, l8);
    row(10, 6.2, z ? 12.5 : 18.5, 12, l10);
    if (z) row(12, 7.2, 14.5, 15, l12);
    return rows;
}

} // namespace

// The three shipped tables are read whole, every value as the README lists it.
TEST(FastenerTables, ShippedScrewTablesHoldTheirListedValues)
{
    for (FastenerFamily family : {FAMILY_SPAX_S_VG, FAMILY_ASSY_PLUS_VG_Z, FAMILY_ASSY_PLUS_VG_S}) {
        SCOPED_TRACE(fastener_family_file(family));
        const std::string text = testutil::read_file(std::string(TAVO_SOURCE_DATA_DIR "/PRIVATE/") + fastener_family_file(family));
        std::string fault;
        ASSERT_EQ(fastener_table_parse(family, text.data(), text.size(), &parsed, &fault), 1) << fault;
        EXPECT_EQ(parsed.kind, family == FAMILY_SPAX_S_VG ? 1 : 2);
        const std::vector<ShippedRow> rows = readme_rows(family);
        ASSERT_EQ(parsed.row_count, int(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) {
            const FastenerRow& r = parsed.rows[i];
            const ShippedRow& e = rows[i];
            EXPECT_EQ(r.d, e.d);
            EXPECT_EQ(r.d1, e.d1);
            EXPECT_EQ(r.dk, e.dk);
            EXPECT_EQ(r.k, 0.0);
            EXPECT_EQ(r.fak_lef, 0.0);
            if (family == FAMILY_SPAX_S_VG) {
                EXPECT_EQ(r.xLE100, e.allowance);
                EXPECT_EQ(r.xLE200, e.allowance);
                EXPECT_EQ(r.xGT200, e.allowance);
            }
            ASSERT_EQ(r.n_l, int(e.lengths.size())) << "d " << e.d;
            for (size_t k = 0; k < e.lengths.size(); ++k) {
                EXPECT_EQ(r.lengths[k], e.lengths[k]) << "d " << e.d;
                EXPECT_EQ(r.effective_lengths[k], e.lengths[k] - e.allowance) << "d " << e.d << ", l " << e.lengths[k];
            }
        }
    }
}

// The screw tables that ship are the listed products' tables, each loaded through its row: a product
// left out of the rows, or a row whose table does not ship or does not load, fails here.
TEST(FastenerTables, ShippedScrewTablesLoad)
{
    Set_CurOb_Privat_Datapath(TAVO_SOURCE_DATA_DIR "/PRIVATE");
    std::vector<FastenerFamily> failed;
    EXPECT_EQ(read_listed_screw_tables(&failed), 1);
    for (FastenerFamily f : failed) ADD_FAILURE() << fastener_family_file(f) << ": " << fastener_family_fault(f);
    std::set<std::string> listed, shipped;
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    for (int i = 0; i < count; ++i)
        if (products[i].listed) {
            listed.insert(fastener_family_file(products[i].table));
            EXPECT_EQ(fastener_table_of(products[i].code), fastener_family_table(products[i].table)) << products[i].code;
        }
    for (const auto& entry : std::filesystem::directory_iterator(TAVO_SOURCE_DATA_DIR "/PRIVATE")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("ec5_", 0) == 0 && name.size() > 4 && name.compare(name.size() - 4, 4, ".dat") == 0)
            shipped.insert(name);
    }
    EXPECT_EQ(listed, shipped);
    EXPECT_EQ(listed_screw_tables().size(), listed_screw_products().size());
    for (const FastenerTable* t : listed_screw_tables()) {
        ASSERT_GE(t->row_count, 3);
        for (int i = 0; i < t->row_count; ++i) {
            const FastenerRow& r = t->rows[i];
            EXPECT_GE(r.dk, 1.8 * r.d1) << "row " << i;   // otherwise the head carries nothing
            ASSERT_GT(r.n_l, 0);
            for (int k = 0; k < r.n_l; ++k) {
                EXPECT_GT(r.effective_lengths[k], 0.0);
                EXPECT_LT(r.effective_lengths[k], r.lengths[k]);
            }
        }
    }
    const FastenerRow& z8 = fastener_table_assy_plus_vg_z.rows[1];
    EXPECT_DOUBLE_EQ(z8.d, 8.0);
    EXPECT_DOUBLE_EQ(z8.d1, 5.3);
    EXPECT_DOUBLE_EQ(z8.dk, 10.0);
    EXPECT_DOUBLE_EQ(z8.lengths[10], 300.0);
    EXPECT_DOUBLE_EQ(z8.effective_lengths[10], 290.0);
    EXPECT_EQ(fastener_table_assy_plus_vg_z.kind, 2);
}

// A listed product is its row and what the row points at: each part a new product still lacks is
// named, with the step that adds it.
TEST(FastenerTables, EveryListedProductHasEachPartItNeeds)
{
    const std::string private_dir = TAVO_SOURCE_DATA_DIR "/PRIVATE/";
    const std::string seeds = std::string(TAVO_TEST_DATA_DIR) + "/../fuzz_seeds/fuzz_screw_table/";
    const std::string readme = testutil::read_file(private_dir + "README-screws.md");
    ASSERT_FALSE(listed_screw_products().empty());
    for (const ScrewProduct* p : listed_screw_products()) {
        const std::string product = "product " + std::to_string(p->code) + " (" + p->name + "): ";
        if (std::string(fastener_type_name(p->code, 0)) == "nicht definiert")
            ADD_FAILURE() << product << "no name: fastener_type_name() does not reach its row";
        if (!p->window_label) ADD_FAILURE() << product << "no label for the window's screw list (window_label)";
        if (p->table == FAMILY_COUNT || !*fastener_family_file(p->table)) {
            ADD_FAILURE() << product << "no table: an enumerator of FastenerFamily (materials/fastener_records.h) "
                          << "and its file name and row layout in fasteners/fastener_tables.cpp";
            continue;
        }
        const std::string file = fastener_family_file(p->table);
        const std::string bytes = testutil::read_file(private_dir + file);
        if (bytes.empty()) {
            ADD_FAILURE() << product << "no data file data/PRIVATE/" << file;
            continue;
        }
        static FastenerTable table;
        std::string fault;
        if (!fastener_table_parse(p->table, bytes.data(), bytes.size(), &table, &fault))
            ADD_FAILURE() << product << "data/PRIVATE/" << file << " does not load: " << fault;
        if (readme.find("`" + file + "`") == std::string::npos)
            ADD_FAILURE() << product << "data/PRIVATE/README-screws.md does not list " << file;
        if (testutil::read_file(seeds + file) != bytes)
            ADD_FAILURE() << product << "no current fuzz seed tests/fasteners/fuzz_seeds/fuzz_screw_table/" << file
                          << ": run scripts/make-fuzz-seeds.sh fuzz_screw_table";
    }
}
