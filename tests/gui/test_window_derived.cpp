// What the window derives before a print (the screws' table data, ρ_k, the spacings of rods and
// screws, the loads' k_mod) is what the core derives: each golden position printed through the window
// and through the core alone gives its golden list byte for byte.
#include "window_fixture.h"
#include "../core/golden_positions.h"

#include "core/position_files.h"
#include "platform/env/vyk_env.h"

#include <filesystem>
#include <set>

TEST_F(WindowTest, PrintThroughTheWindowEqualsTheCoreAloneAndTheGoldenList)
{
    const std::string source = std::string(TAVO_SOURCE_DATA_DIR);
    std::filesystem::create_directories(dir.file("DATA/NAD"));
    for (const char* f : {"Standard.NAD", "Deutschland.NAD", "Deutschland.unverified"})
        std::filesystem::copy_file(source + "/DATA/NAD/" + f, dir.file(std::string("DATA/NAD/") + f));
    use_shipped_screw_tables();
    const char* p = CurOb_Privat_Datapath();
    const std::string saved = p ? p : "";
    Set_CurOb_Privat_Datapath((source + "/PRIVATE").c_str());
    // The version line reads the program's version file of the shipped data.
    setenv("EXEC", (source + "/EXEC").c_str(), 1);
    const std::string saved_id = component_id, saved_oli = oli_path;
    // Every golden list of the folder, by its position's title (that of the core's golden test).
    const auto& cases = kGoldenCases;
    std::set<std::string> listed;
    for (const auto& c : cases) listed.insert(c.name);
    std::set<std::string> in_folder;
    for (const auto& e : std::filesystem::directory_iterator(source + "/../tests/core/golden"))
        if (e.path().extension() == ".oli") in_folder.insert(e.path().stem().string());
    EXPECT_EQ(in_folder.size(), sizeof kGoldenCases / sizeof kGoldenCases[0]) << "one golden list per position";
    EXPECT_EQ(listed, in_folder) << "each golden list is printed through the window too";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string golden = testutil::read_file(source + "/../tests/core/golden/" + c.name + ".oli");
        ASSERT_FALSE(golden.empty());
        ASSERT_TRUE(testutil::write_file(inp_path, testutil::read_file(source + "/../tests/core/data/golden/" + c.name +
                                                                       ".inp")));
        component_id = "GOLD";
        position_title = QString::fromUtf8(c.title);

        // Through the window: opened, then previewed as the user does; a position that breaks a rule
        // offers no preview.
        oli_path = dir.file("GOLD_01.oli");
        open_file();
        QAction* preview = find<QAction>("actionDruckvorschau");
        EXPECT_EQ(preview->isEnabled(), !c.breaks_rule);
        if (preview->isEnabled()) {
            preview->trigger();
            QCoreApplication::processEvents();
            EXPECT_TRUE(testutil::read_file(oli_path) == golden) << "the window's list differs from the golden list";
        }
        w.reset();

        // Through the core alone: read and printed without a window.
        TAVO52_DATA alone;
        ASSERT_EQ(alone.read_data(), 0);
        oli_path = dir.file("CORE_01.oli");
        int e = -1;
        alone.cal_Print(&e);
        EXPECT_EQ(e, 0);
        EXPECT_TRUE(testutil::read_file(oli_path) == golden) << "the core's list differs from the golden list";
    }
    component_id = saved_id;
    oli_path = saved_oli;
    unsetenv("EXEC");
    Set_CurOb_Privat_Datapath(saved.c_str());
}

// A load's k_mod that the file holds other than its class gives (service class 3: kurz 0.7 and
// außergewöhnlich 0.9, EN 1995-1-1 Table 3.1, instantaneous for accidental) is named in the report on
// the opened file with both values, and the calculation takes the class's value; "frei" keeps its own.
TEST_F(WindowTest, LoadKmodOfTheFileThatDiffersFromItsClassIsNamedAndReplaced)
{
    std::unique_ptr<TAVO52_DATA> p(base_position());
    p->nkl = 3;
    p->verstaerkt = 1;   // reinforced: service class 3 admits it
    p->verst_typ = REINFORCEMENT_PLATES;
    p->lasten.clear();
    const struct { const char* name; int kled; double kmod; } loads[] = {
        {"Q Schnee kurz", 3, 0.9}, {"A Anprall", 6, 1.1}, {"F frei", 8, 0.8}, {"G passt", 0, 0.5}};
    for (const auto& l : loads) {
        LoadRow r;
        r.name = QString::fromUtf8(l.name);
        r.v_l = r.v_r = 10;
        r.kled = l.kled;
        r.kmod = l.kmod;
        p->lasten.append(r);
    }
    open(*p);
    std::string report;
    for (const std::string& entry : calllog::entries())
        if (entry.find("Positionsdatei") != std::string::npos) report += entry;
    EXPECT_NE(report.find(u8"Last 1 \"Q Schnee kurz\" k_mod der Klasse kurz in NKL 3: in der Datei 0.9, übernommen 0.7"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(u8"Last 2 \"A Anprall\" k_mod der Klasse außergewöhnlich in NKL 3: in der Datei 1.1, "
                          u8"übernommen 0.9"),
              std::string::npos)
        << report;
    // Neither the free load nor one whose k_mod is its class's is named.
    EXPECT_EQ(report.find("Last 3"), std::string::npos) << report;
    EXPECT_EQ(report.find("Last 4"), std::string::npos) << report;
    w->maske2data();
    ASSERT_EQ(data_object.lasten.size(), 4);
    EXPECT_DOUBLE_EQ(data_object.lasten[0].kmod, 0.7);
    EXPECT_DOUBLE_EQ(data_object.lasten[1].kmod, 0.9);
    EXPECT_DOUBLE_EQ(data_object.lasten[2].kmod, 0.8);
    EXPECT_DOUBLE_EQ(data_object.lasten[3].kmod, 0.5);
}
