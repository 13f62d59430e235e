// What the window derives before a print (the screws' table data, ρ_k, the spacings of rods and
// screws, the loads' k_mod) is what the core derives: each golden position printed through the window
// and through the core alone gives its golden list byte for byte. What it shows is the core's too: a
// circle's length, the grade a list starts at, the notice on rods too thick, the side view's lengths.
#include "window_fixture.h"
#include "../core/golden_positions.h"

#include "core/derived_inputs.h"
#include "core/position_files.h"
#include "fasteners/opening_formulas.h"
#include "materials/material_codes.h"
#include "platform/env/vyk_env.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QRadioButton>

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

namespace {

// Entries of the log that carry a text, counted.
int logged(const std::string& text)
{
    int n = 0;
    for (const std::string& e : calllog::entries())
        if (e.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace

// A circle's length is the core's depth at tenths; residual heights that leave no depth keep the a
// shown (the core derives none from them), never a length of the window's own.
TEST_F(WindowTest, ACirclesLengthIsTheCoresAtTenthsAndKeptWithoutDepth)
{
    std::unique_ptr<TAVO52_DATA> p(base_position());
    p->typ_durchbruch = OPENING_CIRCULAR;
    p->h = 400.5, p->h_ro = 150.3, p->h_ru = 100.1, p->a = 150.1;
    open(*p);
    auto* a = find<QDoubleSpinBox>("ed_Balken_a");
    // 400.5 - 150.3 - 100.1 = 150.1
    EXPECT_EQ(a->value(), 150.1);
    // 420 - 150.3 - 100.1 = 169.6
    type_into(find<QDoubleSpinBox>("ed_Balken_h"), QStringLiteral("420"));
    EXPECT_EQ(a->value(), opening_extent(true, 420, 150.3, 100.1, 0).a);
    EXPECT_EQ(a->value(), 169.6);
    // 420 - 330 - 100.1 < 0: no depth, the a shown stays.
    type_into(find<QDoubleSpinBox>("ed_Balken_hro"), QStringLiteral("330"));
    ASSERT_EQ(find<QDoubleSpinBox>("ed_Balken_hro")->value(), 330);
    EXPECT_EQ(a->value(), 169.6);
    w->maske2data();
    EXPECT_EQ(derive_inputs(data_object).a, 169.6);
}

// A grade list filled anew starts at the core's default grade: C24 for softwood plates and beams.
TEST_F(WindowTest, NewGradeListsStartAtTheCoresDefault)
{
    std::unique_ptr<TAVO52_DATA> p(base_position());
    p->verstaerkt = 1;
    p->verst_typ = REINFORCEMENT_PLATES;
    p->mat_laschen = MAT_GLULAM_EC;
    p->guete_laschen = 2;
    open(*p);
    auto* material = find<QComboBox>("cob_mat_laschen");
    auto* grade = find<QComboBox>("cob_guete_laschen");
    material->setCurrentIndex(material->findData(MAT_SOFTWOOD));
    EXPECT_EQ(grade->currentIndex(), default_grade(MAT_SOFTWOOD));
    EXPECT_EQ(grade->currentText(), QStringLiteral("C24 (S10)"));
    material->setCurrentIndex(material->findData(MAT_HARDWOOD));
    EXPECT_EQ(grade->currentIndex(), default_grade(MAT_HARDWOOD));
    // The beam's softwood list, first shown now, starts at C24 too.
    click(find<QRadioButton>("rb_holzart_NH"));
    EXPECT_EQ(find<QComboBox>("cb_holzguete")->currentIndex(), default_grade(MAT_SOFTWOOD));
    EXPECT_EQ(find<QComboBox>("cb_holzguete")->currentText(), QStringLiteral("C24 (S10)"));
}

// Rods too thick for the section are told once, in the core's words, where it arises: once on opening,
// not again for a typed l_e, again when a change brings it back.
TEST_F(WindowTest, ARodTooThickIsToldOnceWhereItArisesInTheCoresWords)
{
    std::unique_ptr<TAVO52_DATA> p(base_position());
    p->b = 200, p->h = 400, p->h_ro = 150, p->h_ru = 150, p->a = 100;
    p->verstaerkt = 1;
    p->verst_typ = REINFORCEMENT_RODS;
    p->unten_gs = 0;
    p->d_r = 20;
    p->n_gs = 1;
    p->l_e = 390;
    open(*p);
    const char* kNotice = "Gewindestahldurchmesser";
    // d_r 20: l_ad = max(10 * 20, 0.5 * 20²) = 200 > h_ro = 150.
    w->maske2data();
    const std::string notice = rod_too_thick_notice(derive_inputs(data_object));
    ASSERT_FALSE(notice.empty());
    EXPECT_EQ(logged(kNotice), 1);
    EXPECT_EQ(logged("Info: " + notice), 1);
    auto* le = find<QDoubleSpinBox>("ed_GS_le");
    type_into(le, QStringLiteral("380"));
    type_into(le, QStringLiteral("385"));
    EXPECT_EQ(logged(kNotice), 1);
    // d_r 12 anchors (120 <= 150); back to 20 brings the notice back.
    auto* dr = find<QComboBox>("cob_dr_GS");
    dr->setCurrentIndex(dr->findData(12.0));
    EXPECT_EQ(logged(kNotice), 1);
    dr->setCurrentIndex(dr->findData(20.0));
    EXPECT_EQ(logged(kNotice), 2);
    // With d_r 12 a residual height of 110 < 120 is too low: told as the height is typed.
    dr->setCurrentIndex(dr->findData(12.0));
    type_into(find<QDoubleSpinBox>("ed_Balken_hro"), QStringLiteral("110"));
    EXPECT_EQ(logged(kNotice), 3);
    EXPECT_EQ(logged(u8"oberhalb der Risslinie bleiben nur 110 mm"), 1);
}

// The side view draws the lengths the fields hold, tenths included.
TEST_F(WindowTest, TheSideViewDrawsTheFieldsTenths)
{
    std::unique_ptr<TAVO52_DATA> p(base_position());
    p->h = 400.5, p->h_ro = 150.3, p->h_ru = 100.2, p->a = 120.7;
    p->verstaerkt = 1;
    p->verst_typ = REINFORCEMENT_PLATES;
    p->a_r = 50.5, p->h_1 = 40.4;
    open(*p);
    QGraphicsScene* scene = w->gv_plot->scene();
    ASSERT_NE(scene, nullptr);
    const QList<QGraphicsItem*> items = scene->items(Qt::AscendingOrder);
    ASSERT_EQ(items.size(), 5);
    // L = max(400.5, 3 * 120.7) + 2 * 50.5 = 501.5; x0 = (501.5 - 120.7) / 2 = 190.4; h_d = 150.
    const QRectF beam = qgraphicsitem_cast<QGraphicsRectItem*>(items[0])->rect();
    EXPECT_NEAR(beam.width(), 501.5, 1e-9);
    EXPECT_NEAR(beam.height(), 400.5, 1e-9);
    // Plate from (139.9, 109.9), 221.7 wide, 150 + 2 * 40.4 = 230.8 high.
    const QRectF plate = qgraphicsitem_cast<QGraphicsRectItem*>(items[3])->rect();
    EXPECT_NEAR(plate.x(), 139.9, 1e-9);
    EXPECT_NEAR(plate.y(), 109.9, 1e-9);
    EXPECT_NEAR(plate.width(), 221.7, 1e-9);
    EXPECT_NEAR(plate.height(), 230.8, 1e-9);
    const QRectF hole = qgraphicsitem_cast<QGraphicsPathItem*>(items[4])->path().boundingRect();
    EXPECT_NEAR(hole.x(), 190.4, 1e-9);
    EXPECT_NEAR(hole.y(), 150.3, 1e-9);
    EXPECT_NEAR(hole.width(), 120.7, 1e-9);
    EXPECT_NEAR(hole.height(), 150.0, 1e-9);
}
