// Internal-force import into the loads table, end to end with the stand-in component selection
// and internal-force tool: rows, classes and k_mod, the count check, material and dimension takeover.
#include "../core/import_fixture.h"
#include "../environment/tool_fixture.h"
#include "core/import_forces.h"
#include "core/method_rules.h"
#include "gui/main_window_import.h"
#include "materials/grade_list_index.h"
#include "platform/env/qt_message_box.h"
#include "window_fixture.h"
#include "common/position_lines.h"

#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QComboBox>
#include <QHeaderView>
#include <QTableView>
#include <QMessageBox>
#include <QRadioButton>
#include <QSpinBox>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

using importfix::row;

namespace {

class WindowImport : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        open(*std::unique_ptr<TAVO52_DATA>(base_position()));
        env = std::make_unique<toolfix::ScratchEnvironment>();
        last_component = nullptr;
        calllog::clear();
        w->loads_model()->removeRows(0, w->loads_model()->rowCount());
    }
    void TearDown() override
    {
        env.reset();
        last_component = nullptr;
        WindowTest::TearDown();
    }
    void component(int grade, double b_cm, double h_cm, const std::vector<int>& counts,
                   const std::vector<importfix::Row>& rows)
    {
        testutil::write_file(env->components() + "/BALKEN.EX2",
                             importfix::component_export(importfix::two_cuts(grade, b_cm, h_cm), counts, rows));
    }
    void switches(bool sni, bool mat, bool geo)
    {
        w->cb_import_sni->setChecked(sni);
        w->cb_import_mat->setChecked(mat);
        w->cb_import_geo->setChecked(geo);
    }
    QString cell(int r, int c) const { return w->loads_model()->item(r, c)->text(); }
    // h 240, h_ro = h_ru = 102, a 90: an unreinforced opening in glulam keeps every rule.
    void keeping_rules()
    {
        w->ed_Balken_h->setValue(240);
        w->ed_Balken_hro->setValue(102);
        w->ed_Balken_hru->setValue(102);
        w->ed_Balken_a->setValue(90);
    }
    std::unique_ptr<toolfix::ScratchEnvironment> env;
};

} // namespace

// Both cuts lie on one beam along x: the common system is (x, -y, -z), so every V (force along z)
// and M (moment about y) changes its sign and N stays (hand-derived in the geometry tests).
TEST_F(WindowImport, PairsLeftAndRightRowsIntoLoadsWithClassAndKmod)
{
    component(2006, 12.5, 30.0, {2, 2},
              {row(6.5, 4.2, 0, 0, 0, 0.9, "LK 1"), row(9.1, 5.9, 0, 0, 1, 1.1, "LK 2: Schnee \x84"),
               row(0, 0, 6.4, 4.8, 1, 0.5, "rechts"), row(0, 0, 9.0, 6.7, 0, 0.6, "rechts")});
    switches(true, true, true);
    ASSERT_TRUE(run_force_import(*w));
    ASSERT_EQ(w->loads_model()->rowCount(), 2);
    // Left names, markers and k_mod; right N, V, M.
    EXPECT_EQ(cell(0, 0), QStringLiteral("LK 1"));
    EXPECT_EQ(cell(1, 0), QString::fromUtf8("LK 2: Schnee ä"));
    const char* want[2][6] = {{"0.000", "-6.500", "-4.200", "0.000", "-6.400", "-4.800"},
                              {"0.000", "-9.100", "-5.900", "0.000", "-9.000", "-6.700"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 6; ++c) EXPECT_EQ(cell(r, c + 1), QString::fromLatin1(want[r][c])) << r << " " << c;
    EXPECT_EQ(cell(0, 7), QStringLiteral("frei"));
    EXPECT_EQ(cell(0, 8), QStringLiteral("0.900"));
    EXPECT_EQ(cell(1, 7), QString::fromUtf8("außergewöhnlich"));
    EXPECT_EQ(cell(1, 8), QStringLiteral("1.100"));

    // Grade code 2006 (D18, hardwood by the old standard): hardwood, grade index (6 + 2) mod 8 = 0.
    EXPECT_TRUE(w->rb_holzart_LH->isChecked());
    EXPECT_EQ(w->cb_holzguete->currentIndex(), 0);
    // 12.5 cm and 30.0 cm: 125 mm and 300 mm.
    EXPECT_EQ(w->ed_Balken_b->value(), 125);
    EXPECT_EQ(w->ed_Balken_h->value(), 300);
    EXPECT_TRUE(calllog::contains("QMessageBox: Info: Materialdaten importiert\nQuerschnittsabmessungen importiert\n"
                                  "2 Schnittgrößenkombinationen importiert\n"));
    // The imported table is cleared once taken over.
    EXPECT_EQ(imported_force_rows_of_set(0), 0);
    EXPECT_EQ(imported_force_header(0), nullptr);

    // The rows reach the data object as loads entered by hand do.
    w->maske2data();
    ASSERT_EQ(data_object.lasten.size(), 2);
    EXPECT_DOUBLE_EQ(data_object.lasten[0].v_l, -6.5);
    EXPECT_EQ(data_object.lasten[0].kled, 8);
    EXPECT_DOUBLE_EQ(data_object.lasten[0].kmod, 0.9);
    EXPECT_EQ(data_object.lasten[1].kled, 6);
}

// Dimensions the answer file may carry: one the field does not take (outside its range) leaves the
// beam as it was and is named in the message, as a typed one would be. One that is no finite number
// refuses the whole file, named with its line; the beam and the loads stay as they were.
TEST_F(WindowImport, DimensionsThatAreNoLengthLeaveTheBeamAsItWas)
{
    const int b0 = w->ed_Balken_b->value(), h0 = w->ed_Balken_h->value();
    const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
    struct Case {
        double b_cm, h_cm;
        int b_mm, h_mm;
        const char* refused;   // the word the "Fehler" box names, empty when the import goes on
    } cases[] = {
        {inf, 30.0, b0, h0, "inf"},
        {14.0, -inf, b0, h0, "-inf"},
        {nan, 30.0, b0, h0, "nan"},
        {0.5, 5000.0, b0, h0, ""},   // 5 mm, 50,000 mm
        {14.0, 5000.0, 140, h0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.b_cm) + " " + std::to_string(c.h_cm));
        w->ed_Balken_b->setValue(b0);
        w->ed_Balken_h->setValue(h0);
        last_component = nullptr;
        calllog::clear();
        component(4005, c.b_cm, c.h_cm, {1, 1}, {row(1, 1, 0, 0, 0, 0.9, "a"), row(0, 0, 1, 1, 0, 0.9, "x")});
        switches(true, false, true);
        EXPECT_EQ(run_force_import(*w), !*c.refused);
        EXPECT_EQ(w->ed_Balken_b->value(), c.b_mm);
        EXPECT_EQ(w->ed_Balken_h->value(), c.h_mm);
        EXPECT_EQ(w->loads_model()->rowCount(), *c.refused ? 0 : 1);
        w->loads_model()->removeRows(0, w->loads_model()->rowCount());
        if (*c.refused) {
            // The first set's section values stand on the line after its "5 8 1".
            const std::string result = testutil::read_file(env->temp() + "/Trobavex.res");
            const long line = long(std::count(result.begin(), result.begin() + long(result.find("\n5 8 1\n")), '\n')) + 4;
            EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Ergebnisdatei des Schnittgrößenwerkzeugs\n" +
                                          env->temp() + "/Trobavex.res\nist in Zeile " + std::to_string(line) +
                                          " beschädigt (Beschreibung des Satzes 1: \"" + c.refused +
                                          "\" ist keine endliche Zahl).\nEs wurden keine Schnittgrößen importiert.\n"))
                << [] { std::string all; for (const auto& e : calllog::entries()) all += e + "|"; return all; }();
        }
        if (c.b_cm == 0.5) {
            EXPECT_TRUE(calllog::contains("b = 0.5 cm nicht übernommen (erlaubt sind 40 bis 999 mm)\n"));
            EXPECT_TRUE(calllog::contains("h = 5000 cm nicht übernommen (erlaubt sind 60 bis 9999 mm)\n"));
        }
    }
}

TEST_F(WindowImport, DifferentRowCountsOfTheEdgesAppendNothing)
{
    component(4005, 14.0, 28.0, {3, 2},
              {row(1, 1, 0, 0, 0, 0.9, "a"), row(2, 2, 0, 0, 0, 0.9, "b"), row(3, 3, 0, 0, 0, 0.9, "c"),
               row(0, 0, 1, 1, 0, 0.9, "x"), row(0, 0, 2, 2, 0, 0.9, "y")});
    switches(true, false, true);
    EXPECT_FALSE(run_force_import(*w));
    EXPECT_EQ(w->loads_model()->rowCount(), 0);
    EXPECT_TRUE(calllog::contains(
        "QMessageBox: Fehler: Fehler! 3 Zeilen am linken Rand, 2 Zeilen am rechten Rand!\n Import abgebrochen\n"));
    EXPECT_EQ(qt_last_message_box_icon(), QMessageBox::Critical) << "an error box carries the error icon";
    // The dimensions taken over before the count check stay.
    EXPECT_EQ(w->ed_Balken_b->value(), 140);
    EXPECT_EQ(w->ed_Balken_h->value(), 280);
}

TEST_F(WindowImport, SwitchesChooseWhatIsTakenOver)
{
    const std::vector<importfix::Row> rows = {row(1, 1, 0, 0, 0, 0.9, "a"), row(0, 0, 1, 1, 0, 0.9, "b")};
    // Loads unticked, material ticked: grade code 7009 (GL24c) is taken, nothing else.
    component(7009, 20.0, 40.0, {1, 1}, rows);
    w->rb_holzart_BSH_EC->setChecked(true);
    w->cb_holzguete->setCurrentIndex(0);
    switches(false, true, false);
    const int b_before = w->ed_Balken_b->value();
    EXPECT_TRUE(run_force_import(*w));
    EXPECT_EQ(w->loads_model()->rowCount(), 0);
    EXPECT_TRUE(w->rb_holzart_BSH_EC->isChecked());
    EXPECT_EQ(w->cb_holzguete->currentText(), QStringLiteral("GL24c"));
    EXPECT_EQ(w->ed_Balken_b->value(), b_before);
    EXPECT_TRUE(calllog::contains("QMessageBox: Info: Materialdaten importiert\n0 Schnittgrößenkombinationen importiert\n"));

    // Loads only: neither material nor dimensions change.
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);   // same component as before
    component(1007, 20.0, 40.0, {1, 1}, rows);
    switches(true, false, false);
    EXPECT_TRUE(run_force_import(*w));
    EXPECT_EQ(w->loads_model()->rowCount(), 1);
    EXPECT_TRUE(w->rb_holzart_BSH_EC->isChecked());
    EXPECT_EQ(w->ed_Balken_b->value(), b_before);
    EXPECT_TRUE(calllog::contains("QMessageBox: Info: 1 Schnittgrößenkombinationen importiert\n"));
}

// Load names arrive in code page 437, whose Greek letters and signs the position file (Windows-1252)
// lacks: each such character becomes "?" at once, one message names every load and character, and a
// save and open then changes nothing.
TEST_F(WindowImport, NamesTheFileCannotHoldTakeStandInsInOneMessage)
{
    // 0xE0 α, 0xF3 ≤, 0xFE ■ are not in Windows-1252; 0xF8 ° and 0xE1 ß are.
    component(4005, 12.0, 24.0, {3, 3},
              {row(1, 1, 0, 0, 0, 0.9, "LK 1: \xE0 \xF3 2"), row(2, 2, 0, 0, 0, 0.9, "LK 2 \xFE"),
               row(3, 3, 0, 0, 0, 0.9, "LK 3 20\xF8 Sto\xE1"), row(0, 0, 1, 1, 0, 0.9, "r"),
               row(0, 0, 2, 2, 0, 0.9, "r"), row(0, 0, 3, 3, 0, 0.9, "r")});
    switches(true, false, false);
    ASSERT_TRUE(run_force_import(*w));
    const char* kept[] = {"LK 1: ? ? 2", "LK 2 ?", "LK 3 20° Stoß"};
    ASSERT_EQ(w->loads_model()->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(r, 0).toStdString(), kept[r]);
    std::vector<std::string> boxes;
    for (const std::string& e : calllog::entries())
        if (e.rfind("QMessageBox:", 0) == 0) boxes.push_back(e);
    ASSERT_EQ(boxes.size(), 1u);
    // The fixture's beam breaks rules of its own, which the message names after the loads.
    const std::string loads = "QMessageBox: Info: 3 Schnittgrößenkombinationen importiert\n"
                        "Kombination 1 \"LK 1: α ≤ 2\" übernommen als \"LK 1: ? ? 2\": die Positionsdatei kann die "
                        "Zeichen α, ≤ nicht speichern\n"
                        "Kombination 2 \"LK 2 ■\" übernommen als \"LK 2 ?\": die Positionsdatei kann das Zeichen ■ "
                        "nicht speichern\n\n";
    EXPECT_EQ(boxes[0].substr(0, loads.size()), loads);
    w->maske2data();
    ASSERT_EQ(data_object.lasten.size(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(data_object.lasten[r].name.toStdString(), kept[r]);

    save_and_reopen();
    EXPECT_FALSE(calllog::contains("die Positionsdatei kann"));
    ASSERT_EQ(w->loads_model()->rowCount(), 3);
    for (int r = 0; r < 3; ++r) EXPECT_EQ(cell(r, 0).toStdString(), kept[r]);
}

TEST_F(WindowImport, NothingImportedShowsTheCountZero)
{
    switches(true, true, true);
    EXPECT_TRUE(run_force_import(*w));
    EXPECT_EQ(w->loads_model()->rowCount(), 0);
    EXPECT_TRUE(calllog::contains("QMessageBox: Info: 0 Schnittgrößenkombinationen importiert\n"));
}

TEST(GradeIndex, CodesMapToTheWindowsGradeLists)
{
    const int cases[][2] = {{0, 0},    {1000, 0}, {1011, 11}, {1012, 5}, {2000, 2}, {2005, 7}, {2006, 0},
                            {2007, 1}, {3007, 7}, {4005, 5},  {5006, 0}, {6003, 3}, {7013, 13}, {8003, 5}};
    for (const auto& c : cases) EXPECT_EQ(grade_index_of_code(c[0]), c[1]) << c[0];
}

TEST_F(WindowImport, DemoComponentGivesTheDemoLoads)
{
    std::filesystem::copy_file(std::string(TAVO_SOURCE_DATA_DIR) + "/../demo/DATA/BAUTEILE/DECKENBALKEN.EX2",
                               env->components() + "/DECKENBALKEN.EX2");
    switches(true, true, true);
    ASSERT_TRUE(run_force_import(*w));
    ASSERT_EQ(w->loads_model()->rowCount(), 2);
    EXPECT_EQ(cell(0, 0), QStringLiteral("LK 1: g + s"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("6.500"));
    EXPECT_EQ(cell(0, 3), QStringLiteral("4.200"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("4.800"));
    EXPECT_EQ(cell(1, 0), QString::fromUtf8("LK 2: außergewöhnlich"));
    EXPECT_EQ(cell(1, 7), QString::fromUtf8("außergewöhnlich"));
    // C24 by the Eurocode (grade code 4005): softwood, grade index 5; 12 x 24 cm.
    EXPECT_TRUE(w->rb_holzart_NH->isChecked());
    EXPECT_EQ(w->cb_holzguete->currentIndex(), 5);
    EXPECT_EQ(w->ed_Balken_b->value(), 120);
    EXPECT_EQ(w->ed_Balken_h->value(), 240);
}

TEST_F(WindowImport, MoreThanTenThousandValuesAreAllRead)
{
    // 420 rows per edge, 840 in all, 12 values each: 10080 values, past a buffer of 10000 slots.
    std::vector<importfix::Row> rows;
    for (int i = 0; i < 420; ++i) rows.push_back(row(i, 0, 0, 0, 0, 0.9, "L"));
    for (int i = 0; i < 420; ++i) rows.push_back(row(0, 0, i, 0, 0, 0.9, "R"));
    component(4005, 12.0, 24.0, {420, 420}, rows);
    switches(true, false, false);
    ASSERT_TRUE(run_force_import(*w));
    ASSERT_EQ(w->loads_model()->rowCount(), 420);
    EXPECT_EQ(cell(419, 2), QStringLiteral("-419.000"));
    EXPECT_EQ(cell(419, 5), QStringLiteral("-419.000"));
}

TEST_F(WindowImport, CutWithoutCrossSectionKeepsTheBeamSize)
{
    component(4005, 0.0, 0.0, {1, 1}, {row(1, 1, 0, 0, 0, 0.9, "a"), row(0, 0, 1, 1, 0, 0.9, "b")});
    switches(true, false, true);
    const int b = w->ed_Balken_b->value(), h = w->ed_Balken_h->value();
    EXPECT_TRUE(run_force_import(*w));
    EXPECT_EQ(w->ed_Balken_b->value(), b);
    EXPECT_EQ(w->ed_Balken_h->value(), h);
    EXPECT_EQ(w->loads_model()->rowCount(), 1);
}

TEST_F(WindowImport, ToolBarActionRunsTheImport)
{
    std::filesystem::copy_file(std::string(TAVO_SOURCE_DATA_DIR) + "/../demo/DATA/BAUTEILE/DECKENBALKEN.EX2",
                               env->components() + "/DECKENBALKEN.EX2");
    switches(true, false, false);
    w->actionSchnittgr_import->trigger();
    EXPECT_EQ(w->loads_model()->rowCount(), 2);
    EXPECT_TRUE(calllog::contains("QMessageBox: Info: 2 Schnittgrößenkombinationen importiert\n"));
}

// A large import lands as a whole: every row in order with its numbers, the loads of the data object
// in step with the table, and with automatic calculation on a single calculation for all of it.
TEST_F(WindowImport, TwoThousandRowsLandInOrderWithOneCalculation)
{
    const int n = 2000;
    std::vector<importfix::Row> rows;
    for (int k = 0; k < n; ++k) rows.push_back(row(0.001 * k, 0.5 + 0.002 * k, 0, 0, k % 3 == 0, 0.8, "L" + std::to_string(k)));
    for (int k = 0; k < n; ++k) rows.push_back(row(0, 0, 1.0 + 0.001 * k, 0.003 * k, 0, 0.9, "r"));
    component(4005, 12.0, 24.0, {n, n}, rows);
    switches(true, false, false);
    // Inside the geometry limits (as in the window tests), so that calculating is enabled.
    w->ed_Balken_hro->setValue(102);
    w->ed_Balken_hru->setValue(102);
    w->ed_Balken_a->setValue(90);
    w->action_cal_auto->setChecked(true);
    ASSERT_TRUE(w->actionCalculation->isEnabled());
    const int before = w->calculations_run();
    ASSERT_TRUE(run_force_import(*w));
    EXPECT_EQ(w->calculations_run() - before, 1);
    ASSERT_EQ(w->loads_model()->rowCount(), n);
    // As in the two-row case: N stays, V and M change sign; the left rows give name, class and k_mod.
    w->maske2data();
    ASSERT_EQ(data_object.lasten.size(), n);
    for (int k = 0; k < n; k += 199) {
        EXPECT_EQ(cell(k, 0), QString::fromStdString("L" + std::to_string(k)));
        EXPECT_EQ(cell(k, 2), QString::number(-0.001 * k, 'f', 3)) << k;
        EXPECT_EQ(cell(k, 6), QString::number(-0.003 * k, 'f', 3)) << k;
        EXPECT_EQ(cell(k, 7), k % 3 == 0 ? QString::fromUtf8("außergewöhnlich") : QStringLiteral("frei"));
        const LoadRow& l = data_object.lasten[k];
        EXPECT_DOUBLE_EQ(l.v_l, cell(k, 2).toDouble());
        EXPECT_DOUBLE_EQ(l.m_l, cell(k, 3).toDouble());
        EXPECT_DOUBLE_EQ(l.v_r, cell(k, 5).toDouble());
        EXPECT_DOUBLE_EQ(l.m_r, cell(k, 6).toDouble());
        EXPECT_EQ(l.kled, k % 3 == 0 ? 6 : 8);
        if (l.kled == 8) {
            EXPECT_DOUBLE_EQ(l.kmod, 0.8);
        }
    }
    // Every row is sized and shown: the view knows all rows after the batch.
    EXPECT_EQ(w->tv_lasten->model()->rowCount(), n);
    EXPECT_EQ(w->tv_lasten->rowHeight(n - 1), w->tv_lasten->rowHeight(0));
    EXPECT_EQ(w->tv_lasten->horizontalHeader()->sectionResizeMode(0), QHeaderView::Stretch);
    EXPECT_EQ(w->tv_lasten->horizontalHeader()->sectionResizeMode(9), QHeaderView::ResizeToContents);

    // The same rows appended one at a time, as rows entered by hand are, give the same table and the
    // same results as the batch.
    std::vector<QStringList> batched(n);
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 9; ++c) batched[size_t(k)] << cell(k, c);
    const QVector<CheckResult> batch_results = data_object.nachweise;
    ASSERT_FALSE(batch_results.isEmpty());
    w->loads_model()->removeRows(0, n);
    for (const QStringList& r : batched) {
        LoadRow typed;
        typed.name = r[0];
        double* forces[] = {&typed.n_l, &typed.v_l, &typed.m_l, &typed.n_r, &typed.v_r, &typed.m_r};
        for (int c = 0; c < 6; ++c) *forces[c] = r[c + 1].toDouble();
        typed.kled = TAVO52_DATA::kled_index_from_text(r[7]);
        typed.kmod = r[8].toDouble();
        w->newLast(typed);
    }
    w->display_nachweise(1);
    ASSERT_EQ(w->loads_model()->rowCount(), n);
    for (int k = 0; k < n; ++k)
        for (int c = 0; c < 9; ++c) ASSERT_EQ(cell(k, c), batched[size_t(k)][c]) << k << " " << c;
    EXPECT_EQ(w->tv_lasten->rowHeight(n - 1), w->tv_lasten->rowHeight(0));
    ASSERT_EQ(data_object.nachweise.size(), batch_results.size());
    for (int i = 0; i < batch_results.size(); ++i) {
        EXPECT_EQ(data_object.nachweise[i].name, batch_results[i].name);
        EXPECT_EQ(data_object.nachweise[i].eta, batch_results[i].eta) << i;
    }

    // A cell edited afterwards reaches the next calculation; deleting a row drops exactly that load.
    w->loads_model()->item(5, 2)->setData(QStringLiteral("-7.250"), Qt::EditRole);
    w->loads_model()->removeRow(0);
    w->maske2data();
    ASSERT_EQ(data_object.lasten.size(), n - 1);
    EXPECT_DOUBLE_EQ(data_object.lasten[4].v_l, -7.25);
    EXPECT_EQ(data_object.lasten[0].name, QStringLiteral("L1"));
}

// Loads appended in one go give the table, the sizes and the parsed loads that the same loads added
// one by one give, down to the sign of a zero: wide numbers that set the column widths, repeated
// and distinct cells, negatives that round to zero, halves, and a class out of range.
TEST_F(WindowImport, LoadsAppendedAtOnceMatchLoadsAddedOneByOne)
{
    QVector<LoadRow> loads;
    const double numbers[] = {-12345.678, 0.0, -0.0, -0.0001, 0.0625, 1.0005, 9876.54321, -0.375};
    for (int k = 0; k < 300; ++k) {
        LoadRow l;
        l.name = QStringLiteral("Lastfall %1").arg(k % 7);
        l.n_l = numbers[k % 8];
        l.v_l = 0.001 * k - 0.15;
        l.m_l = numbers[(k / 3) % 8];
        l.n_r = 0.0;
        l.v_r = -k * 1.125;
        l.m_r = numbers[(k + 5) % 8];
        l.kled = k % 11 - 1;  // -1 and 9 are out of range
        l.kmod = k % 4 == 0 ? 0.125 : 0.8 + 0.01 * (k % 5);
        loads.append(l);
    }
    struct Table {
        std::vector<QStringList> cells;
        std::vector<bool> kmod_enabled;
        std::vector<int> widths;
        QVector<LoadRow> parsed;
    };
    const auto table = [&] {
        QCoreApplication::processEvents();
        Table t;
        for (int r = 0; r < w->loads_model()->rowCount(); ++r) {
            t.cells.emplace_back();
            for (int c = 0; c < 9; ++c) t.cells.back() << cell(r, c);
            t.kmod_enabled.push_back(w->loads_model()->item(r, 8)->isEnabled());
        }
        // The columns sized by their contents; the name column takes what is left.
        for (int c = 1; c < 10; ++c) t.widths.push_back(w->tv_lasten->columnWidth(c));
        w->maske2data();
        t.parsed = data_object.lasten;
        return t;
    };
    {
        const MainWindow::LoadsBatch batch(*w);
        w->append_loads(loads);
    }
    const Table at_once = table();
    // Rows 1 and 21 hold the same class and k_mod, rows 0 to 2 the same M at the left edge; a cell
    // edited in one stays in its row.
    ASSERT_EQ(cell(21, 8), cell(1, 8));
    ASSERT_EQ(cell(2, 3), cell(1, 3));
    w->loads_model()->item(1, 8)->setData(QStringLiteral("1.23"), Qt::EditRole);
    w->loads_model()->item(1, 7)->setData(QStringLiteral("frei"), Qt::EditRole);
    w->loads_model()->item(1, 3)->setData(QStringLiteral("4.000"), Qt::EditRole);
    EXPECT_EQ(cell(21, 8), at_once.cells[21][8]);
    EXPECT_EQ(cell(21, 7), at_once.cells[21][7]);
    EXPECT_EQ(cell(2, 3), at_once.cells[2][3]);
    EXPECT_EQ(cell(0, 3), at_once.cells[0][3]);
    w->loads_model()->removeRows(0, w->loads_model()->rowCount());
    for (const LoadRow& l : loads) w->newLast(l);
    // Rows added one by one leave the columns as they were; the header sizes them afresh here, each
    // cell laid out on its own.
    ASSERT_TRUE(QMetaObject::invokeMethod(w->tv_lasten->horizontalHeader(), "resizeSections"));
    const Table one_by_one = table();

    ASSERT_EQ(at_once.cells.size(), size_t(loads.size()));
    EXPECT_EQ(at_once.cells, one_by_one.cells);
    EXPECT_EQ(at_once.kmod_enabled, one_by_one.kmod_enabled);
    EXPECT_EQ(at_once.widths, one_by_one.widths);
    // Spot checks by hand: -0.0001 is held as 0 (a file's reading holds it so, with no minus), -0.0 shows
    // "0.000", 0.0625 rounds up to "0.063".
    EXPECT_EQ(at_once.cells[3][1], QStringLiteral("0.000"));
    EXPECT_EQ(at_once.cells[2][1], QStringLiteral("0.000"));
    EXPECT_EQ(at_once.cells[4][1], QStringLiteral("0.063"));
    EXPECT_EQ(at_once.cells[20][8], QStringLiteral("0.125"));  // "frei" keeps its k_mod 0.125
    // Any other class shows the k_mod the calculation takes: GL30h, NKL 1, permanent 0.60, not 0.125.
    EXPECT_EQ(at_once.cells[0][8], QStringLiteral("0.600"));
    ASSERT_EQ(at_once.parsed.size(), one_by_one.parsed.size());
    for (int k = 0; k < loads.size(); ++k) {
        const LoadRow& a = at_once.parsed[k];
        const LoadRow& b = one_by_one.parsed[k];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.kled, b.kled) << k;
        const double av[] = {a.n_l, a.v_l, a.m_l, a.n_r, a.v_r, a.m_r, a.kmod};
        const double bv[] = {b.n_l, b.v_l, b.m_l, b.n_r, b.v_r, b.m_r, b.kmod};
        EXPECT_EQ(std::memcmp(av, bv, sizeof av), 0) << k;
    }
    EXPECT_EQ(at_once.parsed[3].n_l, 0.0);
    EXPECT_FALSE(std::signbit(at_once.parsed[3].n_l));
    EXPECT_EQ(at_once.parsed[20].kmod, 0.125);
    EXPECT_EQ(at_once.parsed[0].kled, 0);              // class -1 is taken as "ständig"
}

// A cross-section taken over that leaves the opening no room breaks a rule: the message says so
// with the rule and its values, as the form's labels and the disabled actions do.
TEST_F(WindowImport, ImportThatBreaksARuleSaysSo)
{
    // h = 600 with h_ro = h_ru = 255: h_d = 90 = 0.15 h, a = 90, every rule holds.
    const double chord = (600 - UNREINFORCED_DEPTH_MAX * 600) / 2;
    w->ed_Balken_a->setValue(90);
    w->ed_Balken_h->setValue(600);
    w->ed_Balken_hro->setValue(chord);
    w->ed_Balken_hru->setValue(chord);
    ASSERT_TRUE(w->actionCalculation->isEnabled());
    const std::vector<importfix::Row> rows = {row(1, 1, 0, 0, 0, 0.9, "a"), row(0, 0, 1, 1, 0, 0.9, "x")};
    component(4005, 12.0, 60.0, {1, 1}, rows);
    switches(true, false, true);
    ASSERT_TRUE(run_force_import(*w));
    EXPECT_FALSE(calllog::contains("Achtung"));

    // A 120/240 section: h_ro + h_ru = 510 >= 240.
    calllog::clear();
    last_component = nullptr;
    component(4005, 12.0, 24.0, {1, 1}, rows);
    ASSERT_TRUE(run_force_import(*w));
    EXPECT_EQ(w->ed_Balken_h->value(), 240);
    EXPECT_FALSE(w->actionCalculation->isEnabled());
    EXPECT_TRUE(calllog::contains("Querschnittsabmessungen importiert\n1 Schnittgrößenkombinationen importiert\n\n"
                                  "Achtung: die Eingaben verletzen eine Regel; Berechnen, Vorschau und Drucken sind "
                                  "gesperrt:\nh_ro + h_ru < h (h_ro + h_ru = " +
                                  QString::number(2 * chord).toStdString() + " mm, h = 240 mm)\n"))
        << [] { std::string all; for (const auto& e : calllog::entries()) all += e + "|"; return all; }();
}

// Forces beyond what a typed cell takes, and a free k_mod that is no positive number, are refused: the
// combination is named in the message and not appended, the others are. A free k_mod above the bound of
// the service class (1.1 in NKL 1, EN 1995-1-1 Table 3.1), whatever its size, is taken as the bound and
// named; an accidental combination takes its class's k_mod (C24, NKL 1: 1.1) and names the tool's.
TEST_F(WindowImport, ValuesBeyondTheLimitsOfATypedLoadAreRefusedAndNamed)
{
    component(4005, 12.0, 24.0, {7, 7},
              {row(12000, 1, 0, 0, 0, 0.9, "E"), row(2, 3, 0, 0, 0, 0.8, "D"), row(1, 1, 0, 0, 0, 1.11, "F"),
               row(1, 1, 0, 0, 1, 1.5, "G"), row(1, 1, 0, 0, 0, 2.0, "H"), row(1, 1, 0, 0, 0, 0.0, "I"),
               row(1, 1, 0, 0, 0, 1.10, "J"),
               row(0, 0, 1, 1, 0, 0.9, "r"), row(0, 0, 4, 5, 0, 0.9, "r"), row(0, 0, 1, 1, 0, 0.9, "r"),
               row(0, 0, 1, 1, 0, 0.9, "r"), row(0, 0, 1, 1, 0, 0.9, "r"), row(0, 0, 1, 1, 0, 0.9, "r"),
               row(0, 0, 1, 1, 0, 0.9, "r")});
    switches(true, false, false);
    ASSERT_TRUE(run_force_import(*w));
    ASSERT_EQ(w->loads_model()->rowCount(), 5);
    EXPECT_EQ(cell(0, 0), QStringLiteral("D"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("-2.000"));
    EXPECT_EQ(cell(0, 6), QStringLiteral("-5.000"));
    EXPECT_EQ(cell(4, 0), QStringLiteral("J"));
    EXPECT_EQ(cell(4, 8), QStringLiteral("1.100"));
    const std::string allowed = " (erlaubt sind Kräfte und Momente von -9999 bis 9999, k_mod frei eine positive Zahl)\n";
    const std::string bound = u8" (k_mod frei höchstens 1.1 in NKL 1 (EN 1995-1-1, Tabelle 3.1))\n";
    EXPECT_TRUE(calllog::contains("QMessageBox: Info: 5 Schnittgrößenkombinationen importiert\nKombination 1 \"E\" "
                                  "nicht übernommen: V_d links = -12000" + allowed));
    EXPECT_TRUE(calllog::contains("Kombination 6 \"I\" nicht übernommen: k_mod = 0" + allowed));
    EXPECT_TRUE(calllog::contains(u8"Kombination 3 \"F\": k_mod 1.11 übernommen als 1.1" + bound));
    EXPECT_TRUE(calllog::contains(u8"Kombination 4 \"G\": k_mod 1.5 übernommen als 1.1 (k_mod der Klasse außergewöhnlich in NKL 1)\n"));
    EXPECT_TRUE(calllog::contains(u8"Kombination 5 \"H\": k_mod 2 übernommen als 1.1" + bound));
    EXPECT_FALSE(calllog::contains("Kombination 2"));
    EXPECT_FALSE(calllog::contains("Kombination 7"));
    w->maske2data();
    ASSERT_EQ(data_object.lasten.size(), 5);
    EXPECT_DOUBLE_EQ(data_object.lasten[0].kmod, 0.8);
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(data_object.lasten[i].kmod, 1.1) << i;
}

// A free k_mod from the tool above what EN 1995-1-1 Table 3.1 gives the beam in its service class (0.9 in
// NKL 3) is taken as 0.9 and named; one within it stands.
TEST_F(WindowImport, AFreeKmodAboveTheServiceClassIsTakenAsItsBoundAndNamed)
{
    click(w->rb_Balken_NKL3);
    component(4005, 12.0, 24.0, {5, 5},
              {row(1, 1, 0, 0, 0, 1.1, "S"), row(1, 1, 0, 0, 0, 0.95, "T"), row(1, 1, 0, 0, 0, 0.8, "U"),
               row(1, 1, 0, 0, 1, 1.1, "V"), row(1, 1, 0, 0, 0, 1.2, "W"),
               row(0, 0, 1, 1, 0, 0.9, "r"), row(0, 0, 1, 1, 0, 0.9, "r"), row(0, 0, 1, 1, 0, 0.9, "r"),
               row(0, 0, 1, 1, 0, 0.9, "r"), row(0, 0, 1, 1, 0, 0.9, "r")});
    switches(true, false, false);
    ASSERT_TRUE(run_force_import(*w));
    ASSERT_EQ(w->loads_model()->rowCount(), 5);
    EXPECT_EQ(cell(0, 8), QStringLiteral("0.900"));
    EXPECT_EQ(cell(1, 8), QStringLiteral("0.900"));
    EXPECT_EQ(cell(2, 8), QStringLiteral("0.800"));
    const std::string bound = u8" (k_mod frei höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1))\n";
    EXPECT_TRUE(calllog::contains(u8"Kombination 1 \"S\": k_mod 1.1 übernommen als 0.9" + bound));
    EXPECT_TRUE(calllog::contains(u8"Kombination 2 \"T\": k_mod 0.95 übernommen als 0.9" + bound));
    EXPECT_FALSE(calllog::contains("Kombination 3"));
    // The accidental combination's class gives 0.9 in NKL 3 (instantaneous, EN 1995-1-1 Table 3.1), named.
    EXPECT_TRUE(calllog::contains(u8"Kombination 4 \"V\": k_mod 1.1 übernommen als 0.9 (k_mod der Klasse außergewöhnlich in NKL 3)\n"));
    EXPECT_TRUE(calllog::contains(u8"Kombination 5 \"W\": k_mod 1.2 übernommen als 0.9" + bound));
    w->maske2data();
    ASSERT_EQ(data_object.lasten.size(), 5);
    EXPECT_EQ(data_object.lasten[0].kmod, 0.9);
    EXPECT_EQ(data_object.lasten[2].kmod, 0.8);
    EXPECT_EQ(data_object.lasten[3].kmod, 0.9);
    EXPECT_EQ(data_object.lasten[4].kmod, 0.9);
}

// A force the tool wrote as no finite number (inf, -inf, nan, a value beyond single precision) is
// refused with the whole file: the "Fehler" box names the file, the line, the field and the word as
// written ("inf", never the "nan" a turned infinity gives), and nothing comes in.
TEST_F(WindowImport, NonFiniteValuesRefuseTheFileWithLineAndField)
{
    const double nan = std::nan(""), inf = std::numeric_limits<double>::infinity();
    const struct {
        double vz_left, kmod;
        const char* named;
    } cases[] = {
        {inf, 0.9, "Satz 1, Kraft z: \"inf\" ist keine Dezimalzahl"},
        {-inf, 0.9, "Satz 1, Kraft z: \"-inf\" ist keine Dezimalzahl"},
        {nan, 0.9, "Satz 1, Kraft z: \"nan\" ist keine Dezimalzahl"},
        {1, 1e308, "k_mod: \"10000000000000000109...\" liegt nicht zwischen -3.40282e+38 und 3.40282e+38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        last_component = nullptr;
        calllog::clear();
        component(4005, 12.0, 24.0, {2, 2},
                  {row(2, 3, 0, 0, 0, 0.8, "D"), row(c.vz_left, 1, 0, 0, 0, c.kmod, "A"),
                   row(0, 0, 1, 1, 0, 0.9, "r"), row(0, 0, 1, 1, 0, 0.9, "r")});
        switches(true, false, false);
        // The first through the tool bar, as the user starts it.
        if (&c == &cases[0]) w->actionSchnittgr_import->trigger();
        else EXPECT_FALSE(run_force_import(*w));
        EXPECT_EQ(w->loads_model()->rowCount(), 0);
        const std::string result = testutil::read_file(env->temp() + "/Trobavex.res");
        // Row 2 of the file's rows: two lines after the row counts behind "RESULTS".
        const long line = long(std::count(result.begin(), result.begin() + long(result.find("RESULTS")), '\n')) + 1 + 3;
        EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Ergebnisdatei des Schnittgrößenwerkzeugs\n" + env->temp() +
                                      "/Trobavex.res\nist in Zeile " + std::to_string(line) + " beschädigt (" + c.named +
                                      ").\nEs wurden keine Schnittgrößen importiert.\n"))
            << [] { std::string all; for (const auto& e : calllog::entries()) all += e + "|"; return all; }();
        EXPECT_FALSE(calllog::contains("nicht übernommen"));
        if (const char* keep = std::getenv("TAVO_KEEP_SHOT")) {
            const std::string prefix = "QMessageBox: Fehler: ";
            std::string shown;
            for (const auto& e : calllog::entries())
                if (e.compare(0, prefix.size(), prefix) == 0) shown = e;
            ASSERT_FALSE(shown.empty());
            auto box = qt_make_message_box(QMessageBox::Critical, QStringLiteral("Fehler"),
                                           QString::fromStdString(shown.substr(prefix.size())), QMessageBox::Ok);
            box->show();
            box->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_import_refused.png"));
            break;
        }
    }
}

// A section taken over gives the rod length the range of the new beam at once: the value it moves
// is named, and the rule label, the status line and the side view show the moved value; the user
// then types a length of the new range and it is taken.
TEST_F(WindowImport, ImportedSectionGivesTheRodLengthItsRange)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    d->b = 200; d->h = 400; d->h_ro = 150; d->h_ru = 150; d->a = 100;
    d->verstaerkt = 1; d->verst_typ = 1; d->unten_gs = 0; d->d_r = 8; d->l_e = 380; d->n_gs = 1;
    open(*d);
    auto* le = w->ed_GS_le;
    // d_r = 8: l_ad = max(10 d, d²/2) = 80; from the top l_e runs from h_ro + h_d + l_ad = 150 + 100 + 80 = 330 to 400.
    ASSERT_DOUBLE_EQ(le->minimum(), 330.0);
    ASSERT_DOUBLE_EQ(le->maximum(), 400.0);
    calllog::clear();
    component(4005, 12.0, 24.0, {1, 1}, {row(1, 1, 0, 0, 0, 0.9, "a"), row(0, 0, 1, 1, 0, 0.9, "x")});
    switches(true, false, true);
    ASSERT_TRUE(run_force_import(*w));
    ASSERT_EQ(w->ed_Balken_h->value(), 240);
    // h = 240 with h_ro = h_ru = 150 kept: h_d = -60, l_e from 150 - 60 + 80 = 170 to 240.
    EXPECT_DOUBLE_EQ(le->minimum(), 170.0);
    EXPECT_DOUBLE_EQ(le->maximum(), 240.0);
    EXPECT_DOUBLE_EQ(le->value(), 240.0);
    EXPECT_TRUE(calllog::contains("Wert angepasst: l_e [mm]: 380 liegt nicht mehr im erlaubten Bereich von 170 bis "
                                  "240.\nDer Wert ist jetzt 240."));
    QCoreApplication::processEvents();
    const auto rod_length_drawn = [&] {
        for (QGraphicsItem* item : w->gv_plot->scene()->items())
            if (auto* rect = qgraphicsitem_cast<QGraphicsRectItem*>(item))
                if (rect->brush().color() == QColor(20, 180, 240)) return rect->rect().height();
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(rod_length_drawn(), 240.0);
    auto* status = w->findChild<QLabel*>(QStringLiteral("erg_status"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().indexOf(QStringLiteral("380")), -1) << status->text().toStdString();
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("lb_kommentar_le"))->styleSheet().contains("Salmon"));

    // Reinforced rules at h = 240: h_ro, h_ru >= 60, h_d = 240 - 84 - 84 = 72 <= 0.3 h = 72; l_e from
    // 84 + 72 + 80 = 236 to 240.
    const double deepest = (240 - BARS_DEPTH_MAX * 240) / 2, shortest = 240 - deepest + 80;
    type_into(w->ed_Balken_hro, QString::number(deepest));
    type_into(w->ed_Balken_hru, QString::number(deepest));
    EXPECT_DOUBLE_EQ(le->minimum(), shortest);
    calllog::clear();
    type_into(le, QStringLiteral("238"));
    EXPECT_DOUBLE_EQ(le->value(), 238.0);
    EXPECT_FALSE(calllog::contains("Eingabe nicht übernommen"));
    EXPECT_DOUBLE_EQ(rod_length_drawn(), 238.0);
    EXPECT_TRUE(w->actionCalculation->isEnabled());
    type_into(le, QStringLiteral("200"));
    EXPECT_DOUBLE_EQ(le->value(), 238.0);
    EXPECT_TRUE(calllog::contains("von " + QString::number(shortest).toStdString() + " bis 240")) << [] { std::string all; for (const auto& e : calllog::entries()) all += e + "|"; return all; }();
}

// A result file the import cannot read brings nothing in: the "Fehler" box names the file by its
// absolute path and the line where it is damaged, instead of "0 Schnittgrößenkombinationen importiert".
TEST_F(WindowImport, ADamagedResultFileIsNamedInTheErrorBox)
{
    std::string bytes = importfix::component_export(importfix::two_cuts(), {1, 1},
                                                     {row(1, 2, 0, 0, 0, 0.9, "L"), row(0, 0, 3, 4, 0, 0.9, "R")});
    bytes.replace(bytes.rfind("0.900000"), 8, "x");   // k_mod of the right edge's row
    testutil::write_file(env->components() + "/BALKEN.EX2", bytes);
    switches(true, false, false);
    EXPECT_FALSE(run_force_import(*w));
    EXPECT_EQ(w->loads_model()->rowCount(), 0);
    const std::string result = testutil::read_file(env->temp() + "/Trobavex.res");
    const size_t at = result.find(" x ");
    ASSERT_NE(at, std::string::npos);
    const long line = long(std::count(result.begin(), result.begin() + long(at), '\n')) + 1;
    EXPECT_TRUE(calllog::contains("QMessageBox: Fehler: Die Ergebnisdatei des Schnittgrößenwerkzeugs\n" + env->temp() +
                                  "/Trobavex.res\nist in Zeile " + std::to_string(line) +
                                  " beschädigt (k_mod: \"x\" ist keine Dezimalzahl).\nEs wurden keine Schnittgrößen importiert.\n"))
        << (calllog::entries().empty() ? std::string() : calllog::entries().back());
    EXPECT_FALSE(calllog::contains("0 Schnittgrößenkombinationen importiert"));
}

// The cross-section is taken to the tenth, as the fields hold it, and the rules judge that value.
// Glued-in rods with h_ro = h_ru = 144.1 ask h_d = h - 288.2 ≤ 0.3 h, that is h ≤ 288.2 / 0.7 = 411.71:
// 41.15 cm gives h 411.5 (h_d 123.3 ≤ 123.45) and holds; whole millimetres, 412, would break it
// (h_d 123.8 > 123.6), as 41.2 cm does. A finer value is named with the tenth taken. Rods d_r 8 from
// the top with l_e 400 stay anchored: 144.1 + 123.8 + 80 = 347.9 ≤ 400 ≤ h.
TEST_F(WindowImport, ACrossSectionIsTakenToTheTenthAndTheRulesJudgeIt)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    d->verstaerkt = 1, d->verst_typ = 1, d->d_r = 8, d->unten_gs = 0, d->n_gs = 1, d->l_e = 400;
    d->h = 412, d->h_ro = d->h_ru = 144.1;
    open(*d);
    const std::vector<importfix::Row> rows = {row(1, 1, 0, 0, 0, 0.9, "a"), row(0, 0, 1, 1, 0, 0.9, "b")};
    struct Case {
        double b_cm, h_cm, b_mm, h_mm;
        bool holds;
        const char* named;
    } cases[] = {
        {14.35, 41.15, 143.5, 411.5, true, ""},
        {14.35, 41.2, 143.5, 412, false, ""},
        {24.05, 41.153, 240.5, 411.5, true, "  h: importiert 41.153 cm, übernommen 411.5 mm\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.h_cm);
        last_component = nullptr;
        calllog::clear();
        component(5005, c.b_cm, c.h_cm, {1, 1}, rows);
        switches(false, false, true);
        EXPECT_TRUE(run_force_import(*w));
        EXPECT_EQ(w->ed_Balken_b->value(), c.b_mm);
        EXPECT_EQ(w->ed_Balken_h->value(), c.h_mm);
        EXPECT_EQ(w->rule_violations().isEmpty(), c.holds) << w->rule_violations().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(w->actionCalculation->isEnabled(), c.holds);
        if (*c.named) {
            EXPECT_TRUE(calllog::contains(c.named));
        }
        EXPECT_FALSE(calllog::contains("importiert 14.35 cm")) << "a tenth is no finer value";
        // The core reads back what the fields hold.
        w->maske2data();
        EXPECT_EQ(data_object.h, c.h_mm);
        EXPECT_EQ(data_object.b, c.b_mm);
    }
}

// A grade the lists do not hold is not taken over: the position keeps its wood kind and grade, and the
// box names the code and why; "Materialdaten importiert" only where the grade shown is the component's.
// Each wood kind of the beam meets each kind of code: veneer lumber (8000), an older name without
// values (7, "BS11"), a code beyond its class (1012: class 0 ends at 1011) and a listed one (2001, D35).
TEST_F(WindowImport, AGradeTheListsDoNotHoldKeepsThePositionsGrade)
{
    const std::vector<importfix::Row> rows = {row(1, 1, 0, 0, 0, 0.9, "a"), row(0, 0, 1, 1, 0, 0.9, "b")};
    struct Start {
        QRadioButton* kind;
        int grade;
    };
    const Start starts[] = {{w->rb_holzart_NH, 5}, {w->rb_holzart_LH, 2}, {w->rb_holzart_BSH_DIN, 1}, {w->rb_holzart_BSH_EC, 5}};
    // An opening of glulam that keeps every rule at h = 240: h_ro = h_ru = 102 >= 0.35 h = 84, h_d = 36 <= 0.15 h,
    // a = 90 <= 2.5 h_d; solid timber breaks the rule of the wood kind.
    keeping_rules();
    int without_rules = 0;
    const struct {
        int code;
        const char* why;
    } refused[] = {
        {8000, u8"Gütecode 8000 (Träger GL70): Furnierschichtholz, für den Balken ohne Güteliste"},
        {7, u8"Gütecode 7 (BS11): ältere Gütebezeichnung für Brettschichtholz, ohne Festigkeitswerte"},
        {1012, u8"Gütecode 1012: liegt außerhalb seiner Güteklasse (Codes 1000 bis 1011)"},
    };
    for (const Start& st : starts) {
        for (const auto& c : refused) {
            SCOPED_TRACE(st.kind->objectName().toStdString() + " " + std::to_string(c.code));
            calllog::clear();
            if (last_component) calllog::push_answer(QMessageBox::Yes);   // same component as before
            component(c.code, 20.0, 40.0, {1, 1}, rows);
            st.kind->setChecked(true);
            w->cb_holzguete->setCurrentIndex(st.grade);
            const QString grade = w->cb_holzguete->currentText();
            switches(false, true, false);
            EXPECT_TRUE(run_force_import(*w));
            EXPECT_TRUE(st.kind->isChecked());
            EXPECT_EQ(w->cb_holzguete->currentIndex(), st.grade);
            EXPECT_TRUE(calllog::contains(std::string("QMessageBox: Info: Materialdaten nicht importiert: ") + c.why));
            EXPECT_TRUE(calllog::contains(std::string(u8"Holzart und Güte bleiben wie gewählt (") +
                                          st.kind->text().remove('&').toStdString() + ", " + grade.toStdString() + ")"));
            EXPECT_FALSE(calllog::contains("Materialdaten importiert"));
            // A grade not taken is told in a warning, not in the box of a clean import; without a rule
            // broken, only the grade makes it one.
            EXPECT_EQ(qt_last_message_box_icon(), QMessageBox::Warning);
            without_rules += w->rule_violations().isEmpty();
        }
        // A listed code is the component's grade: D35 of hardwood, whatever the kind before.
        SCOPED_TRACE(st.kind->objectName().toStdString() + " 2001");
        calllog::clear();
        calllog::push_answer(QMessageBox::Yes);
        component(2001, 20.0, 40.0, {1, 1}, rows);
        st.kind->setChecked(true);
        w->cb_holzguete->setCurrentIndex(st.grade);
        EXPECT_TRUE(run_force_import(*w));
        EXPECT_TRUE(w->rb_holzart_LH->isChecked());
        EXPECT_EQ(w->cb_holzguete->currentText(), QStringLiteral("D35"));
        EXPECT_TRUE(calllog::contains("QMessageBox: Info: Materialdaten importiert\n"));
        if (w->rule_violations().isEmpty()) { EXPECT_EQ(qt_last_message_box_icon(), QMessageBox::Information); }
    }
    EXPECT_GT(without_rules, 0);
}

// What an import was asked to take and did not is named with the value kept, in a warning: a cut of width 0
// keeps b (the box says so, not "Querschnittsabmessungen importiert" alone), a cut without any section
// keeps both, and a cut whose data hold no grade code says that it holds none (not "Gütecode 0").
TEST_F(WindowImport, WhatTheImportKeepsIsNamedWithItsValue)
{
    const std::vector<importfix::Row> rows = {row(1, 1, 0, 0, 0, 0.9, "a"), row(0, 0, 1, 1, 0, 0.9, "b")};
    // The cuts' section data with three whole numbers: no fourth, the grade code.
    const auto without_grade = [](std::vector<VYKExportObject*> cuts) {
        for (VYKExportObject* o : cuts) param_list_resize(&static_cast<VYKExportData*>(o->data)->params, 3, 8, 1);
        return cuts;
    };
    const struct {
        const char* what;
        std::vector<VYKExportObject*> cuts;
        bool mat, geo;
        double b, h;   // the fields after the import
        std::vector<std::string> named, not_named;
    } cases[] = {
        {"width 0", importfix::two_cuts(4005, 0.0, 24.0), false, true, 140, 240,
         {"  b = 0 cm in der Exportdatei: kein Maß, nicht übernommen\n",
          u8"Querschnittsabmessungen teilweise importiert: h = 240 mm übernommen, b = 140 mm bleibt wie gewählt\n"},
         {"Querschnittsabmessungen importiert"}},
        {"no section", importfix::two_cuts(4005, 0.0, 0.0), false, true, 140, 240,
         {u8"Querschnittsabmessungen nicht importiert: b = 140 mm und h = 240 mm bleiben wie gewählt\n"},
         {"Querschnittsabmessungen importiert"}},
        {"no grade code", without_grade(importfix::two_cuts(4005, 14.0, 24.0)), true, false, 140, 240,
         {u8"Materialdaten nicht importiert: die Exportdatei enthält für den Schnitt keinen Gütecode; Holzart und Güte "
          u8"bleiben wie gewählt ("},
         {"Gütecode 0", "Materialdaten importiert"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        calllog::clear();
        last_component = nullptr;
        w->rb_holzart_BSH_EC->setChecked(true);   // glulam: the opening breaks no rule
        w->ed_Balken_b->setValue(140);
        keeping_rules();
        testutil::write_file(env->components() + "/BALKEN.EX2", importfix::component_export(c.cuts, {1, 1}, rows));
        switches(false, c.mat, c.geo);
        EXPECT_TRUE(run_force_import(*w));
        EXPECT_EQ(w->ed_Balken_b->value(), c.b);
        EXPECT_EQ(w->ed_Balken_h->value(), c.h);
        EXPECT_TRUE(w->rb_holzart_BSH_EC->isChecked());
        for (const std::string& n : c.named) EXPECT_TRUE(calllog::contains(n)) << n;
        for (const std::string& n : c.not_named) EXPECT_FALSE(calllog::contains(n)) << n;
        ASSERT_TRUE(w->rule_violations().isEmpty()) << w->rule_violations().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(qt_last_message_box_icon(), QMessageBox::Warning);
    }
}

// Free k_mod from the tool as the window holds them: each taken as the core takes it (0.7555 down to 0.755,
// named), calculated, saved and opened again as it was, and the saved position calculated by the core alone
// gives the window's utilisation. Five combinations of V 1, M 1 at each edge, one load each time.
TEST_F(WindowImport, AnImportedFreeKmodHoldsThroughTheCalculationASaveAndANewOpening)
{
    const struct {
        double tool;   // as the tool writes it, in single precision
        double held;
    } cases[] = {{0.755, 0.755}, {0.125, 0.125}, {0.005, 0.005}, {0.004, 0.004}, {0.7555, 0.755}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool);
        w->loads_model()->removeRows(0, w->loads_model()->rowCount());
        calllog::clear();
        component(4005, 12.0, 24.0, {1, 1}, {row(1, 1, 0, 0, 0, c.tool, "E"), row(0, 0, 1, 1, 0, 0.9, "r")});
        switches(true, false, false);
        keeping_rules();
        ASSERT_TRUE(run_force_import(*w));
        ASSERT_EQ(w->loads_model()->rowCount(), 1);
        EXPECT_EQ(w->loads_model()->item(0, 8)->data(Qt::EditRole).toDouble(), c.held);
        EXPECT_EQ(calllog::contains(u8"Kombination 1 \"E\": k_mod 0.7555 übernommen als 0.755 (k_mod frei auf 3 "
                                    u8"Nachkommastellen abgerundet, mindestens 0.001)"),
                  c.held != c.tool);
        w->maske2data();
        EXPECT_EQ(data_object.lasten[0].kmod, c.held);
        w->actionCalculation->trigger();
        QCoreApplication::processEvents();
        const double window_eta = data_object.eta_max;
        ASSERT_GT(window_eta, 0.0);
        w->actionDaten_sichern->trigger();
        QCoreApplication::processEvents();
        const std::vector<std::string> saved =
            testutil::position_file_fields(testutil::read_file(inp_path), testutil::load_values_line(0));
        ASSERT_EQ(saved.size(), testutil::LOAD_VALUES_COUNT);
        EXPECT_EQ(saved[testutil::LOAD_CLASS_PLACE], std::to_string(LOAD_CLASS_FREE));
        EXPECT_EQ(saved[testutil::LOAD_KMOD_PLACE], format_file_double(c.held));
        TAVO52_DATA core;
        ASSERT_EQ(core.read_data(), 0);
        EXPECT_TRUE(core.open_report.findings.empty());
        core.cal_nachweise();
        EXPECT_EQ(core.eta_max, window_eta);
        w.reset();
        open_file();
        ASSERT_EQ(w->loads_model()->rowCount(), 1);
        EXPECT_EQ(w->loads_model()->item(0, 8)->data(Qt::EditRole).toDouble(), c.held);
    }
}

// Imported forces with four and more decimals are held as the loads table holds them, to 0.001 kN (kNm), so
// that the window calculates what its cells show and a save writes: the print before the save and after a
// new opening agree, and the core's reading of the saved file gives the window's utilisation. The common
// system turns V and M (see above): the left edge's V 12.34567, M 7.89012 become -12.346 and -7.890, the
// right edge's 3.45678 and 1.23456 -3.457 and -1.235 (to the nearest 0.001, in single precision as the tool
// writes them).
TEST_F(WindowImport, ImportedForcesAreHeldAsTheTableHoldsThemThroughASaveAndANewOpening)
{
    component(4005, 12.0, 24.0, {1, 1}, {row(12.34567, 7.89012, 0, 0, 0, 0.8, "E"), row(0, 0, 3.45678, 1.23456, 0, 0.9, "r")});
    switches(true, false, false);
    keeping_rules();
    ASSERT_TRUE(run_force_import(*w));
    ASSERT_EQ(w->loads_model()->rowCount(), 1);
    const double held[] = {-12.346, -7.890, -3.457, -1.235};
    const int columns[] = {2, 3, 5, 6};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(w->loads_model()->item(0, columns[k])->data(Qt::EditRole).toDouble(), held[k]) << k;
    w->maske2data();
    const LoadRow& l = data_object.lasten[0];
    EXPECT_EQ((std::vector<double>{l.v_l, l.m_l, l.v_r, l.m_r}), (std::vector<double>(held, held + 4)));
    w->actionCalculation->trigger();
    QCoreApplication::processEvents();
    const double window_eta = data_object.eta_max;
    ASSERT_GT(window_eta, 0.0);
    const std::string oli = dir.file("T1_01.oli");
    struct KeptListPath {
        std::string path = oli_path;
        ~KeptListPath() { oli_path = path; }
    } kept;
    oli_path = oli;
    const auto preview = [&] {
        std::filesystem::remove(oli);
        find<QAction>("actionDruckvorschau")->trigger();
        QCoreApplication::processEvents();
        // From the loads table on: the notes above name the scratch environment's folders, which the import moves.
        const std::string list = testutil::read_file(oli);
        const size_t loads = list.find("Schnittgr");
        return loads == std::string::npos ? list : list.substr(loads);
    };
    const std::string before = preview();
    ASSERT_FALSE(before.empty());
    calllog::push_answer(QMessageBox::Yes);
    w->actionDaten_sichern->trigger();
    QCoreApplication::processEvents();
    // The file holds what was calculated: the forces held, the free class and the tool's k_mod.
    LoadRow calculated;
    calculated.v_l = held[0], calculated.m_l = held[1], calculated.v_r = held[2], calculated.m_r = held[3];
    calculated.kled = LOAD_CLASS_FREE, calculated.kmod = 0.8;
    EXPECT_EQ(testutil::file_line(testutil::read_file(inp_path), testutil::load_values_line(0)),
              testutil::written_load_values(calculated))
        << testutil::read_file(inp_path);
    TAVO52_DATA core;
    ASSERT_EQ(core.read_data(), 0);
    EXPECT_TRUE(core.open_report.findings.empty());
    core.cal_nachweise();
    EXPECT_EQ(core.eta_max, window_eta);
    w.reset();
    open_file();
    w->actionCalculation->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(data_object.eta_max, window_eta);
    EXPECT_EQ(preview(), before);
}
