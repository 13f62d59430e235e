// The window states no rule of its own: every broken rule it shows, in its status line, on its actions and
// on the widgets that carry a rule, is the core's text with the core's values, for every golden position and
// every kind of rule. An unreadable screw table is no rule: panel and print agree on it check by check.
#include "window_fixture.h"
#include "core/method_rules.h"
#include "../core/golden_positions.h"

#include "core/derived_inputs.h"
#include "core/verdict.h"
#include "fasteners/fastener_tables.h"
#include "materials/fastener_records.h"
#include "platform/os/codepage.h"
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <filesystem>

namespace {

const std::string kSource = TAVO_SOURCE_DATA_DIR;

QStringList texts_of(const std::vector<RuleBreach>& breaches)
{
    QStringList out;
    for (const RuleBreach& b : breaches) out << QString::fromUtf8(b.text.c_str());
    return out;
}

} // namespace

class CoreWordsWindow : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        std::filesystem::create_directories(dir.file("DATA/NAD"));
        for (const char* f : {"Standard.NAD", "Deutschland.NAD", "Deutschland.unverified"})
            std::filesystem::copy_file(kSource + "/DATA/NAD/" + f, dir.file(std::string("DATA/NAD/") + f));
        use_shipped_screw_tables();
        saved_folder = CurOb_Privat_Datapath() ? CurOb_Privat_Datapath() : "";
        Set_CurOb_Privat_Datapath((kSource + "/PRIVATE").c_str());
    }
    void TearDown() override
    {
        Set_CurOb_Privat_Datapath(saved_folder.c_str());
        WindowTest::TearDown();
    }

    // The rules the core alone finds broken in the position file as it stands, read without a window.
    static std::vector<RuleBreach> core_breaches()
    {
        TAVO52_DATA alone;
        EXPECT_EQ(alone.read_data(), 0);
        return position_rule_breaches(alone);
    }

    // The window shows exactly the core's rules: as its list, in the status line and on the disabled actions.
    void expect_the_cores_words(const std::vector<RuleBreach>& core)
    {
        const QStringList words = texts_of(core);
        EXPECT_EQ(w->rule_violations(), words);
        // A rule that leaves the calculation open (rods no length anchors) is named by the check.
        if (find<QAction>("actionCalculation")->isEnabled()) return;
        const QString status = find<QLabel>("erg_status")->text();
        const QString tip = find<QAction>("actionCalculation")->toolTip();
        for (const QString& text : words) {
            EXPECT_TRUE(status.contains(symbols_rich_text(text))) << status.toStdString();
            EXPECT_TRUE(tip.contains(symbols_rich_text(text))) << tip.toStdString();
        }
    }

    std::string saved_folder;
};

TEST_F(CoreWordsWindow, EveryGoldenPositionShowsTheCoresRules)
{
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(testutil::write_file(inp_path, testutil::read_file(kSource + "/../tests/core/data/golden/" + c.name +
                                                                       ".inp")));
        const std::vector<RuleBreach> core = core_breaches();
        EXPECT_EQ(!core.empty(), c.breaks_rule);
        calllog::clear();
        open_file();
        QCoreApplication::processEvents();
        expect_the_cores_words(core);
        if (find<QAction>("actionCalculation")->isEnabled()) {
            find<QAction>("actionCalculation")->trigger();
            QCoreApplication::processEvents();
            // A detailing rule the calculation finds not met is the core's text too.
            const std::string breach = detailing_breach_text(detailing_breach(data_object));
            if (!breach.empty()) {
                EXPECT_TRUE(find<QLabel>("erg_status")->text().contains(symbols_rich_text(QString::fromStdString(breach))));
            }
        }
        w.reset();
    }
}

// One position for each kind of rule a file can break, each opened as a user opens it. (Plates without width
// or thickness come from no field: a_r and t_r are at least 10 and 1 mm.)
TEST_F(CoreWordsWindow, EveryKindOfRuleIsShownInTheCoresWords)
{
    struct Case {
        PositionRule rule;
        const char* what;
        void (*make)(TAVO52_DATA&);
        const char* widget;   // the widget whose tool tip states the rule, nullptr: none
    };
    // Unreinforced GL24h h 600, h_ro = h_ru = 255 (h_d 90 <= 0.15 h), a 200 <= 0.4 h: inside every limit.
    static const auto unreinforced_s = [](TAVO52_DATA& d) {
        d.holzart = 2, d.holzguete = 2, d.b = 160, d.h = 600, d.a = 200;
        d.h_ro = d.h_ru = (d.h - UNREINFORCED_DEPTH_MAX * d.h) / 2;
    };
    // Reinforced h 400, h_ro = h_ru = 140 (h_d 120 <= 0.3 h), a 120.
    static const auto reinforced = [](TAVO52_DATA& d, int kind) {
        d.holzart = 2, d.holzguete = 2, d.b = 160, d.h = 400, d.a = 120;
        d.h_ro = d.h_ru = (d.h - BARS_DEPTH_MAX * d.h) / 2;
        d.verstaerkt = 1, d.verst_typ = kind;
    };
    const Case cases[] = {
        {PositionRule::ServiceClass3Unreinforced, "unreinforced in NKL 3", [](TAVO52_DATA& d) { unreinforced_s(d); d.nkl = 3; },
         "rb_Balken_NKL3"},
        {PositionRule::SolidTimberUnreinforced, "unreinforced softwood",
         [](TAVO52_DATA& d) { unreinforced_s(d); d.holzart = 0, d.holzguete = 5; }, "rb_holzart_NH"},
        // SPAX d 8 of carbon steel in NKL 3.
        {PositionRule::CarbonScrewsServiceClass3, "carbon screws in NKL 3",
         [](TAVO52_DATA& d) {
             reinforced(d, REINFORCEMENT_SCREWS);
             d.nkl = 3, d.typ_schraube = 13, d.d_schraube = 1, d.l_schraube = 0, d.n_sc = 1;
         },
         "cb_rostfrei"},
        // Rods d_r 20 from the top beside a round opening h_d 110 need l_ad >= max(0.5 * 20², 10 * 20) = 200
        // beyond each crack line, 0.15 h_d = 16.5 mm inside the outline: above it 145 + 16.5 = 161.5 mm, below
        // it 400 - 145 - 0.85 * 110 = 161.5 mm. The half millimetre stays in the texts.
        {PositionRule::BarAnchorage, "rods no length anchors",
         [](TAVO52_DATA& d) {
             reinforced(d, REINFORCEMENT_RODS);
             d.typ_durchbruch = 1, d.h_ro = d.h_ru = 145, d.a = 110, d.d_r = 20, d.l_e = 400, d.n_gs = 1;
         },
         nullptr},
        // SPAX d 6 (lengths up to 300) from the top in h 600: l >= 600 - 230 + 24 = 394.
        {PositionRule::BarLength, "screws too short",
         [](TAVO52_DATA& d) {
             reinforced(d, REINFORCEMENT_SCREWS);
             d.h = 600, d.h_ro = 230, d.h_ru = 230, d.a = 140, d.typ_schraube = 13, d.d_schraube = 0, d.l_schraube = 0;
             d.n_sc = 1;
         },
         nullptr},
        // Rods d_r 12 in b 60: (60 - 2 * 36) / 48 + 1 < 1.
        {PositionRule::BarCount, "rods wider than the beam",
         [](TAVO52_DATA& d) {
             reinforced(d, REINFORCEMENT_RODS);
             d.b = 60, d.d_r = 12, d.l_e = 390, d.n_gs = 1;
         },
         nullptr},
        {PositionRule::ChordTop, "upper chord", [](TAVO52_DATA& d) { unreinforced_s(d); d.h_ro = 200, d.h_ru = 310; }, nullptr},
        {PositionRule::ChordBottom, "lower chord", [](TAVO52_DATA& d) { unreinforced_s(d); d.h_ro = 310, d.h_ru = 200; },
         nullptr},
        {PositionRule::OpeningLength, "opening too long", [](TAVO52_DATA& d) { unreinforced_s(d); d.a = 250; }, nullptr},
        {PositionRule::OpeningDepth, "opening too deep", [](TAVO52_DATA& d) { unreinforced_s(d); d.h_ro = d.h_ru = 250; },
         nullptr},
        // d = sqrt(40² + 30²) = 50, not above 50.
        {PositionRule::OpeningSize, "no opening", [](TAVO52_DATA& d) { unreinforced_s(d); d.h_ro = 275, d.h_ru = 295, d.a = 40; },
         nullptr},
        // Reinforced too: rods beside a round hole of h_d = 400 - 2 * 185 = 30 ≤ 50, plates at a 30 x h_d 40 (d = 50).
        {PositionRule::OpeningSize, "reinforced, no opening",
         [](TAVO52_DATA& d) {
             reinforced(d, REINFORCEMENT_RODS);
             d.typ_durchbruch = 1, d.h_ro = d.h_ru = 185, d.a = 30, d.d_r = 6, d.l_e = 300, d.n_gs = 1;
         },
         nullptr},
        {PositionRule::OpeningSize, "plates, no opening",
         [](TAVO52_DATA& d) {
             reinforced(d, REINFORCEMENT_PLATES);
             d.h_ro = d.h_ru = 180, d.a = 30;
             d.mat_laschen = 6, d.guete_laschen = 1, d.a_r = 80, d.h_1 = 100, d.t_r = 15;
         },
         nullptr},
        {PositionRule::PlateEdge, "plates beyond the chord",
         [](TAVO52_DATA& d) {
             reinforced(d, REINFORCEMENT_PLATES);
             d.h = 600, d.h_ro = d.h_ru = 200, d.a = 300;
             d.mat_laschen = 6, d.guete_laschen = 1, d.a_r = 80, d.h_1 = 210, d.t_r = 15;
         },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TAVO52_DATA> d(base_position());
        c.make(*d);
        ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(*d)));
        const std::vector<RuleBreach> core = core_breaches();
        ASSERT_TRUE(std::any_of(core.begin(), core.end(), [&](const RuleBreach& b) { return b.rule == c.rule; }))
            << texts_of(core).join('|').toStdString();
        open_file();
        QCoreApplication::processEvents();
        expect_the_cores_words(core);
        EXPECT_FALSE(find<QAction>("actionCalculation")->isEnabled() && c.rule != PositionRule::BarAnchorage);
        // A hole of the method's size or less lies outside it: the panel says so, not that a rule fails.
        if (c.rule == PositionRule::OpeningSize) {
            const QString status = find<QLabel>("erg_status")->text();
            EXPECT_TRUE(status.contains(QString::fromUtf8(VERDICT_OUTSIDE_METHOD))) << status.toStdString();
            EXPECT_FALSE(status.contains(QString::fromUtf8(VERDICT_RULE_BROKEN))) << status.toStdString();
            EXPECT_FALSE(status.contains(QStringLiteral("nicht ok"))) << status.toStdString();
        }
        if (c.widget) {
            const auto breach = std::find_if(core.begin(), core.end(), [&](const RuleBreach& b) { return b.rule == c.rule; });
            EXPECT_EQ(find<QWidget>(c.widget)->toolTip(), QString::fromUtf8(breach->text.c_str()) + QLatin1Char('.'));
        }
        // Rods that no length anchors are calculated: the check names their anchorage, in the core's words.
        if (c.rule == PositionRule::BarAnchorage) {
            find<QAction>("actionCalculation")->trigger();
            QCoreApplication::processEvents();
            const DetailingBreach b = detailing_breach(data_object);
            ASSERT_EQ(b.rule, DetailingRule::RodAnchorage);
            EXPECT_DOUBLE_EQ(b.have, 161.5);
            EXPECT_DOUBLE_EQ(b.need, 200);
            EXPECT_TRUE(find<QLabel>("erg_status")->text().contains(
                symbols_rich_text(QString::fromStdString(detailing_breach_text(b)))))
                << find<QLabel>("erg_status")->text().toStdString();
        }
        w.reset();
    }
}

// A screw table missing or damaged: the window calculates what needs no table and says the same as its print,
// check by check; neither names a broken rule.
// The tables are read once a process: this test reads them from its own folder (ctest runs each test alone).
TEST_F(WindowTest, AnUnreadableScrewTableIsNamedAlikeByPanelAndPrint)
{
    const std::string folder = dir.file("PRIVATE");
    std::filesystem::create_directories(folder);
    const std::string table = folder + "/" + fastener_family_file(FAMILY_SPAX_S_VG);
    Set_CurOb_Privat_Datapath(folder.c_str());
    oli_path = dir.file("T1_01.oli");
    for (const char* damage : {static_cast<const char*>(nullptr), "# damaged\n6.0 x\n"}) {
        SCOPED_TRACE(damage ? "damaged" : "missing");
        std::filesystem::remove(table);
        if (damage) { ASSERT_TRUE(testutil::write_file(table, damage)); }
        if (read_ec5_spax_s_vg() != 0) GTEST_SKIP() << "the screw table was read whole earlier in this process";
        fastener_table_spax_s_vg.row_count = 0;
        // GL24h b 160, h 400, h_ro = h_ru = 140, two SPAX per edge; V 20 kN, M 10 kNm.
        std::unique_ptr<TAVO52_DATA> d(base_position());
        d->holzart = 2, d->holzguete = 2, d->b = 160, d->h = 400, d->h_ro = d->h_ru = 140, d->a = 120;
        d->verstaerkt = 1, d->verst_typ = REINFORCEMENT_SCREWS, d->typ_schraube = 13, d->d_schraube = 2;
        d->l_schraube = 6, d->n_sc = 2;
        d->lasten[0].v_l = d->lasten[0].v_r = 20;
        d->lasten[0].m_l = d->lasten[0].m_r = 10;
        d->biegung = d->schub = 1;
        // No screw data of an earlier window in this process: a position keeps none without its table.
        data_object.sc_d = data_object.sc_d1 = data_object.sc_dk = data_object.sc_l = data_object.sc_lef = 0.0;
        open(*d);
        ASSERT_TRUE(find<QAction>("actionDruckvorschau")->isEnabled()) << w->rule_violations().join('|').toStdString();
        find<QAction>("actionCalculation")->trigger();
        QCoreApplication::processEvents();
        const QString status = find<QLabel>("erg_status")->text();
        const std::string cause = screw_data_missing_cause(data_object);
        ASSERT_NE(cause.find("nicht lesbar"), std::string::npos) << cause;
        // Read before the print, which calculates again from the same inputs.
        const double bending = data_object.eta_biegung, shear = data_object.eta_schub;
        find<QAction>("actionDruckvorschau")->trigger();
        QCoreApplication::processEvents();
        const std::string list = codepage::cp437_to_utf8(testutil::read_file(oli_path));

        // The opening: not verifiable, the table its cause, on the panel and in the print.
        EXPECT_EQ(find<QLabel>("erg_prozent_0")->text(), QStringLiteral("nicht nachweisbar"));
        EXPECT_TRUE(status.contains(symbols_rich_text(QString::fromStdString("Querzug am Durchbruch nicht nachweisbar: " + cause))))
            << status.toStdString();
        EXPECT_NE(list.find(u8"u╬\\max╬r nicht nachweisbar: Schraubentabelle " + table + " nicht lesbar"), std::string::npos)
            << list;
        // Bending and shear: the same utilisation on the panel's bar and in the print's section.
        const struct { int row; double eta; const char* section; } checks[] = {
            {1, bending, "Biegung am Durchbruch"}, {2, shear, "Schub am reduzierten Querschnitt"}};
        for (const auto& k : checks) {
            SCOPED_TRACE(k.section);
            EXPECT_EQ(find<QLabel>(QString("erg_prozent_%1").arg(k.row).toLatin1().constData())->text(),
                      QString::fromStdString(verdict_percent(k.eta)) + " %");
            EXPECT_GT(find<QProgressBar>(QString("erg_balken_%1").arg(k.row).toLatin1().constData())->value(), 0);
            const size_t at = list.find(k.section);
            ASSERT_NE(at, std::string::npos);
            EXPECT_EQ(list.find(u8"u╬\\max╬r", at), list.find(u8"u╬\\max╬r = " + verdict_printed(k.eta), at));
        }
        // Neither calls the table a rule.
        EXPECT_FALSE(status.contains("Regel")) << status.toStdString();
        EXPECT_EQ(list.find("Nicht eingehalten"), std::string::npos);
        EXPECT_EQ(list.find("Regel nicht eingehalten"), std::string::npos);
        if (const char* keep = std::getenv("TAVO_KEEP_SHOT"); keep && damage)   // a picture for a person
            w->grab().save(QString::fromLocal8Bit(keep));
        w.reset();
    }
    Set_CurOb_Privat_Datapath(nullptr);
}

// The two tabs show the same dimensions and rule labels: a value typed on either tab is the other's when
// the user turns to it, each field and each label.
TEST_F(WindowTest, BothTabsShowTheSameDimensionsAndRules)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    d->verstaerkt = 1;   // the reinforcement tab's fields take input only for a reinforced opening
    d->verst_typ = REINFORCEMENT_PLATES;
    d->a_r = d->h_1 = 60;
    open(*d);
    auto* tabs = find<QTabWidget>("tabWidget");
    const char* const fields[] = {"ed_Balken_b", "ed_Balken_h", "ed_Balken_hro", "ed_Balken_hru", "ed_Balken_a"};
    const char* const labels[] = {"lb_kommentar_hro", "lb_kommentar_hru", "lb_kommentar_a", "lb_kommentar_hd",
                                  "lb_kommentar_d"};
    // Typed first on the reinforcement tab, then on the system tab: b 130, h 250, h_ro 75, h_ru 75, a 90, then
    // b 140, h 300, h_ro 70, h_ru 70 (h_d 160 > 0.4 h: its label turns), a 80.
    const struct { int tab; const char* values[5]; } rounds[] = {{1, {"130", "250", "75", "75", "90"}},
                                                                 {0, {"140", "300", "70", "70", "80"}}};
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.tab);
        tabs->setCurrentIndex(r.tab);
        QCoreApplication::processEvents();
        const std::string suffix = r.tab == 1 ? "_2" : "";
        for (int i = 0; i < 5; ++i)
            type_into(find<QDoubleSpinBox>((fields[i] + suffix).c_str()), QString::fromLatin1(r.values[i]));
        tabs->setCurrentIndex(1 - r.tab);
        QCoreApplication::processEvents();
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(fields[i]);
            EXPECT_EQ(find<QDoubleSpinBox>(fields[i])->value(), QString::fromLatin1(r.values[i]).toDouble());
            EXPECT_EQ(find<QDoubleSpinBox>((std::string(fields[i]) + "_2").c_str())->value(), QString::fromLatin1(r.values[i]).toDouble());
        }
        for (const char* l : labels) {
            SCOPED_TRACE(l);
            EXPECT_EQ(find<QLabel>(l)->text(), find<QLabel>((std::string(l) + "_2").c_str())->text());
            EXPECT_EQ(find<QLabel>(l)->styleSheet(), find<QLabel>((std::string(l) + "_2").c_str())->styleSheet());
        }
    }
    EXPECT_TRUE(find<QLabel>("lb_kommentar_hd_2")->styleSheet().contains("Salmon"));
}
