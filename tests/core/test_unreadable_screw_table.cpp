// A screw table that cannot be read, missing or damaged, is a fault of the data: the print judges no rule of
// the screws without the table's values and names the table, not a length of zero, as the cause of what it
// could not determine.
#include "test_print_fixture.h"

#include "core/derived_inputs.h"
#include "fasteners/fastener_tables.h"
#include "materials/fastener_records.h"
#include "platform/env/vyk_env.h"

#include <filesystem>

class UnreadableScrewTable : public PrintTest {
protected:
    // GL24h b 160, h 400, h_ro = h_ru = 140 (h_d 120), a 120; two SPAX screws per edge from the top, d row
    // 2 and length 6 of the table that is not there: no d, d_1, d_k, l and no spacings.
    void screws_without_table()
    {
        d.holzart = 2;
        d.holzguete = 2;
        d.b = 160;
        d.h = 400;
        d.h_ro = d.h_ru = 140;
        d.a = 120;
        d.verstaerkt = 1;
        d.verst_typ = REINFORCEMENT_SCREWS;
        d.typ_schraube = FT_SPAX_S_VG;
        d.d_schraube = 2;
        d.l_schraube = 6;
        d.n_sc = 2;
        d.unten_sc = 0;
        d.sc_d = d.sc_d1 = d.sc_dk = d.sc_l = d.sc_lef = 0.0;   // what a position keeps without its table
    }

    // The list of the position with the SPAX table in `folder` read (and failed) as the program reads it.
    std::string print_with_table_folder(const std::string& folder)
    {
        SpaxTableFrom table(folder);
        loaded_before = table.read_result() != 0;
        screws_without_table();
        breaches = position_rule_breaches(d);
        return print();
    }

    std::vector<RuleBreach> breaches;
    bool loaded_before = false;   // the tables are read once a process (ctest runs each test alone)
};

TEST_F(UnreadableScrewTable, NoRuleIsJudgedWithoutTheTableAndTheTableIsTheCause)
{
    const std::string folder = dir.file("PRIVATE");
    std::filesystem::create_directories(folder);
    const std::string table = folder + "/" + fastener_family_file(FAMILY_SPAX_S_VG);
    struct Case {
        const char* what;
        const char* bytes;   // nullptr: no file
    };
    for (const Case& c : {Case{"missing", nullptr}, Case{"damaged", "# damaged\n6.0 x\n"}}) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(table);
        if (c.bytes) { ASSERT_TRUE(testutil::write_file(table, c.bytes)); }
        const std::string s = print_with_table_folder(folder);
        if (loaded_before) GTEST_SKIP() << "the screw table was read whole earlier in this process";
        const std::string named = "Schraubentabelle " + table + " nicht lesbar";

        // The count across the width needs the table's spacings a_2 and a_4,c: without them it is no
        // rule broken ("n = 2 passen nicht in die Breite b = 160 mm (höchstens 0 mit a_2 = 0 mm ...").
        EXPECT_TRUE(breaches.empty()) << breaches[0].text;
        EXPECT_FALSE(has(s, "passen nicht in die Breite")) << s;
        EXPECT_FALSE(has(s, "Nicht eingehalten")) << s;

        // The cause of every "n.e." is the table, under the screws and in the legend of the table, never
        // an embedment of 0 mm against a need of 0 mm.
        const std::vector<std::string> ps = paragraph_list(s.substr(s.find("Querzug am Durchbruch")));
        EXPECT_FALSE(has(s, u8"l╬\\ad╬r = 0 mm < 0 mm")) << s;
        int causes = 0;   // the screws' line and the table's legend
        for (const std::string& p : ps)
            if (has(p, u8"n.e.: nicht ermittelt, ")) {
                ++causes;
                EXPECT_TRUE(has(p, u8"n.e.: nicht ermittelt, " + named)) << p;
            }
        EXPECT_EQ(causes, 2) << s;
        EXPECT_TRUE(has(s, u8"u╬\\max╬r nicht nachweisbar: " + named)) << s;
        // No product value was read, so none is noted as unconfirmed.
        EXPECT_FALSE(has(s, "Produktwerte der Vollgewindeschraube")) << s;
        // Bending and shear need no table: both sections close with their utilisation.
        const size_t bending = s.find("Biegung am Durchbruch");
        const size_t shear = s.find("Schub am reduzierten Querschnitt", bending);
        ASSERT_NE(shear, std::string::npos);
        for (size_t at : {s.find(u8"u╬\\max╬r", bending), s.find(u8"u╬\\max╬r", shear)})
            EXPECT_EQ(s.compare(at, std::string(u8"u╬\\max╬r = ").size(), u8"u╬\\max╬r = "), 0) << s.substr(at, 60);
    }
}
