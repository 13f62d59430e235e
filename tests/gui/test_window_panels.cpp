// The main window's second half driven as a user drives it: geometry rules block the three
// actions, the side view follows the form, fonts and colours are chosen, stored and restored,
// the options reach the loads table, and the national-annex dialog switches the set the next
// calculation uses.
#include "window_fixture.h"
#include "common/added_field_widget.h"
#include "gui/loads_delegates.h"
#include "gui/na_select_dialog.h"
#include "gui/options_dialog.h"
#include "gui/exit_dialog.h"
#include "gui/window_settings.h"
#include "core/method_rules.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_list.h"
#include "national_annex/nad_set_files.h"
#include "platform/os/atomic_file.h"
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <algorithm>
#include <set>
#include <QDialogButtonBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QToolBar>
#include <sys/stat.h>

namespace {

const std::string kShipped = std::string(TAVO_SOURCE_DATA_DIR) + "/DATA/NAD/";
const char* const kSalmon = "#fa8072";
const char* const kLightGreen = "#90ee90";

class WindowPanelsTest : public WindowTest {
protected:
    // Unreinforced glulam, h = 240, h_d on its limit 0.15 h = 36: h_ro = h_ru = (240 - 36) / 2 = 102 >=
    // 0.35 h = 84, a = 90 <= 0.4 h = 96, d = sqrt(90^2 + 36^2) = 96.9 > 50: every rule holds.
    static TAVO52_DATA* valid_position()
    {
        TAVO52_DATA* d = base_position();
        d->h_ro = d->h_ru = valid_chord(*d);
        d->a = 90;
        return d;
    }
    // The opening's depth at its limit and the chords that leave it.
    static double limit_depth(const TAVO52_DATA& d) { return UNREINFORCED_DEPTH_MAX * d.h; }
    static double valid_chord(const TAVO52_DATA& d) { return (d.h - limit_depth(d)) / 2; }

    void open_valid()
    {
        std::unique_ptr<TAVO52_DATA> d(valid_position());
        open(*d);
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        nad_forget_state();   // no set of this test's folders stays active for the next one
    }

    bool actions_enabled()
    {
        const bool c = find<QAction>("actionCalculation")->isEnabled();
        EXPECT_EQ(find<QAction>("actionDruckvorschau")->isEnabled(), c);
        EXPECT_EQ(find<QAction>("actionDrucken")->isEnabled(), c);
        return c;
    }
};

} // namespace

TEST_F(WindowPanelsTest, ViolatedRuleBlocksTheActionsUntilCorrected)
{
    open_valid();
    EXPECT_TRUE(actions_enabled());
    auto* hd = find<QLabel>("lb_kommentar_hd");
    EXPECT_TRUE(hd->styleSheet().contains("LightGreen"));

    // One millimetre less of h_ru: h_d = 37 > 36.
    std::unique_ptr<TAVO52_DATA> valid(valid_position());
    const double chord = valid_chord(*valid);
    type_into(find<QDoubleSpinBox>("ed_Balken_hru"), QString::number(chord - 1));
    EXPECT_TRUE(hd->styleSheet().contains("Salmon"));
    EXPECT_TRUE(find<QLabel>("lb_kommentar_hd_2")->styleSheet().contains("Salmon"));
    EXPECT_TRUE(find<QLabel>("lb_kommentar_hro")->styleSheet().contains("LightGreen"));
    EXPECT_FALSE(actions_enabled());
    const int before = w->calculations_run();
    find<QAction>("actionCalculation")->trigger();
    EXPECT_EQ(w->calculations_run(), before);

    // The picture: inside the violated label salmon, inside a fulfilled one light green.
    const QImage shot = w->grab().toImage();
    if (const char* keep = std::getenv("TAVO_KEEP_SHOT")) shot.save(QString::fromLocal8Bit(keep));
    auto colour_in = [&](const char* name) {
        auto* l = find<QLabel>(name);
        const QPoint p = l->mapTo(w.get(), QPoint(4, 4)) * shot.devicePixelRatio();
        return shot.pixelColor(p).name().toStdString();
    };
    EXPECT_EQ(colour_in("lb_kommentar_hd"), kSalmon);
    EXPECT_EQ(colour_in("lb_kommentar_hru"), kLightGreen);

    type_into(find<QDoubleSpinBox>("ed_Balken_hru"), QString::number(chord));
    EXPECT_TRUE(hd->styleSheet().contains("LightGreen"));
    EXPECT_TRUE(actions_enabled());
}

TEST_F(WindowPanelsTest, RulesFollowTheReinforcementAndTheOpeningKind)
{
    open_valid();
    // Reinforcement on while its tab is shown: the reinforced texts at once.
    find<QTabWidget>("tabWidget")->setCurrentIndex(1);
    auto* gb = find<QGroupBox>("gb_Verstaerkung");
    gb->setChecked(true);
    EXPECT_TRUE(find<QLabel>("lb_kommentar_d_2")->text().contains(QStringLiteral("a/h")));
    find<QTabWidget>("tabWidget")->setCurrentIndex(0);
    gb->setChecked(false);
    // A circle: the length follows h_d = 36 and is locked; d = 36 <= 50 breaks the rule.
    click(find<QRadioButton>("rb_typ_durchbruch_kreis"));
    EXPECT_FALSE(find<QDoubleSpinBox>("ed_Balken_a")->isEnabled());
    std::unique_ptr<TAVO52_DATA> valid(valid_position());
    EXPECT_EQ(find<QDoubleSpinBox>("ed_Balken_a")->value(), limit_depth(*valid));
    EXPECT_TRUE(find<QLabel>("lb_kommentar_d")->styleSheet().contains("Salmon"));
    EXPECT_FALSE(actions_enabled());
}

// The added-field runs' field on the first tab stands where it takes none of the room the recipe's fields
// have in the widest row (README, "Adding a field"): with that row filled to just short of the screen's
// width, as the recipe's fields may fill it, a field put there leaves the window as wide and as high.
TEST_F(WindowPanelsTest, TheAddedFieldOfTheFirstTabTakesNoRoomOfTheRecipes)
{
    open_valid();
    settle();
    QWidget* last = find<QWidget>(testutil::kAddedFieldAfterOnTheFirstTab);
    QBoxLayout* row = nullptr;
    for (auto* layout : last->parentWidget()->findChildren<QBoxLayout*>())
        if (layout->indexOf(last) >= 0) row = layout;
    ASSERT_NE(row, nullptr);
    row->addSpacing(1280 - 20 - w->frameGeometry().width() + row->geometry().width() - row->minimumSize().width());
    settle();
    const QSize full = w->frameGeometry().size();
    ASSERT_GT(full.width(), 1280 - 40);
    ASSERT_TRUE(testutil::add_added_field_to_the_first_tab(w.get()));
    settle();
    EXPECT_EQ(w->frameGeometry().size(), full);
}

// Toggling the reinforcement, its kind, the opening type or a check twenty times leaves the window
// as high as it was, within a 1280 x 1024 screen; the five rule labels share one font size.
TEST_F(WindowPanelsTest, TogglesKeepTheWindowsHeight)
{
    // The smallest screen the window must fit (README, "Adding a field": where a field goes once the widest row is full).
    const QSize kScreen(1280, 1024);
    open_valid();
    settle();
    const int height = w->height();
    RecordProperty("window_width", w->frameGeometry().width());
    RecordProperty("window_height", w->frameGeometry().height());
    EXPECT_LE(w->frameGeometry().height(), kScreen.height());
    EXPECT_LE(w->frameGeometry().width(), kScreen.width())
        << "the widest row (the service class's, first tab) is full: README's \"Adding a field\" says where a field goes then";
    auto* gb = find<QGroupBox>("gb_Verstaerkung");
    for (int i = 0; i < 20; ++i) {
        gb->setChecked(!gb->isChecked());
        click(find<QRadioButton>(i % 2 ? "rb_verst_laschen" : "rb_verst_schrauben"));
        click(find<QRadioButton>(i % 2 ? "rb_typ_durchbruch_recht" : "rb_typ_durchbruch_kreis"));
        click(find<QCheckBox>("cb_Biegung"));
        settle();
    }
    gb->setChecked(false);
    settle();
    // No taller than before (a wrapped status line may settle one line shorter once the window is laid out).
    EXPECT_LE(w->height(), height);
    EXPECT_LE(w->frameGeometry().height(), kScreen.height());

    for (const char* tab : {"", "_2"}) {
        std::vector<int> sizes;
        for (const char* rule : {"lb_kommentar_hro", "lb_kommentar_hru", "lb_kommentar_a", "lb_kommentar_hd",
                                 "lb_kommentar_d"})
            sizes.push_back(find<QLabel>((std::string(rule) + tab).c_str())->fontInfo().pixelSize());
        EXPECT_EQ(std::set<int>(sizes.begin(), sizes.end()).size(), 1u) << tab;
    }
}

TEST_F(WindowPanelsTest, SideViewFollowsTheForm)
{
    open_valid();
    auto* view = find<QGraphicsView>("gv_plot");
    ASSERT_TRUE(view->scene());
    // Rectangle: L = max(h, 3 a) = max(240, 270) = 270: beam, two cut lines, opening.
    QList<QGraphicsItem*> items = view->scene()->items(Qt::AscendingOrder);
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(qgraphicsitem_cast<QGraphicsRectItem*>(items[0])->rect(), QRectF(0, 0, 270, 240));
    EXPECT_TRUE(view->mapToScene(view->viewport()->rect()).boundingRect().adjusted(-5, -5, 5, 5).contains(
        view->scene()->itemsBoundingRect()));

    // One more millimetre of h_ro lowers the opening's top edge by 1 mm, its bottom edge staying;
    // the beam stays the same item and the view keeps its scale.
    auto* hro = find<QDoubleSpinBox>("ed_Balken_hro");
    const QRectF opening = items[3]->boundingRect();
    const QTransform scale = view->transform();
    hro->setValue(hro->value() + 1);
    QList<QGraphicsItem*> moved = view->scene()->items(Qt::AscendingOrder);
    ASSERT_EQ(moved.size(), 4);
    EXPECT_EQ(moved[0], items[0]);
    EXPECT_EQ(moved[3]->boundingRect(), opening.adjusted(0, 1, 0, 0));
    EXPECT_EQ(view->transform(), scale);
    hro->setValue(hro->value() - 1);
    EXPECT_EQ(view->scene()->items(Qt::AscendingOrder)[3]->boundingRect(), opening);

    click(find<QRadioButton>("rb_typ_durchbruch_kreis"));
    items = view->scene()->items(Qt::AscendingOrder);
    ASSERT_EQ(items.size(), 4);
    // Circle of h_d = 36: L = max(240, 3 * 36) = 240, centred at 120: from 102 to 138, below h_ro = 102.
    std::unique_ptr<TAVO52_DATA> valid(valid_position());
    const double hd = limit_depth(*valid), length = std::max(valid->h, 3 * hd);
    auto* circle = qgraphicsitem_cast<QGraphicsEllipseItem*>(items[3]);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->rect(), QRectF(length / 2 - hd / 2, valid->h_ro, hd, hd));
}

TEST_F(WindowPanelsTest, FirstStartTakesTheResetColours)
{
    open_valid();
    EXPECT_TRUE(find<QToolBar>("toolBar")->styleSheet().contains("#d0d0d0"));
    find<QAction>("actionCalculation")->trigger();   // the frame's colour is a passing calculation's
    EXPECT_TRUE(find<QGroupBox>("gb_ergebnisse")->styleSheet().contains("#bcffcf"));
    EXPECT_TRUE(w->styleSheet().contains("#e1e1e1"));
}

TEST_F(WindowPanelsTest, ColoursAndFontsChosenSavedAndRestored)
{
    open_valid();
    find<QAction>("actionEinstellungen")->trigger();
    OptionsDialog* options = w->optionsDialog();
    ASSERT_TRUE(options->isVisible());
    auto* pb_but = options->findChild<QPushButton*>(QStringLiteral("pb_color_but"));
    calllog::push_answer(0x112233);
    click(pb_but);
    EXPECT_TRUE(find<QToolBar>("toolBar")->styleSheet().contains("#112233"));
    // Cancelled: the colour stays, it does not turn black.
    click(pb_but);
    EXPECT_TRUE(find<QToolBar>("toolBar")->styleSheet().contains("#112233"));

    // Shown twice, the font button opens the choice once.
    options->hide();
    find<QAction>("actionEinstellungen")->trigger();
    calllog::clear();
    calllog::push_answer(13);
    click(options->findChild<QPushButton*>(QStringLiteral("pb_bildschirmfont")));
    int dialogs = 0;
    for (const std::string& e : calllog::entries()) dialogs += e.rfind("QFontDialog", 0) == 0;
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(find<QDoubleSpinBox>("ed_Balken_h")->font().pointSize(), 13);
    options->hide();

    find<QAction>("actionDaten_sichern")->trigger();
    {
        QSettings s(QString::fromStdString(fonts_path), QSettings::IniFormat);
        EXPECT_EQ(s.value(QStringLiteral("ToolBarBackground")).value<QColor>(), QColor(0x11, 0x22, 0x33));
        QSettings ini(QString::fromStdString(ini_path), QSettings::IniFormat);
        EXPECT_TRUE(ini.contains(QStringLiteral("mainwindowGeometry")));
    }
    w.reset();
    open_file();
    EXPECT_TRUE(find<QToolBar>("toolBar")->styleSheet().contains("#112233"));
    find<QAction>("actionCalculation")->trigger();
    EXPECT_TRUE(find<QGroupBox>("gb_ergebnisse")->styleSheet().contains("#bcffcf"));
}

// The dialogs are built on first use, after the start gave every widget the stored font and
// background: they take both as if they had been there all along.
TEST_F(WindowPanelsTest, DialogsBuiltLaterTakeTheStoredFontAndBackground)
{
    FontsColors fc = reset_fonts_colors();
    fc.has_font = true;
    fc.font = QFont(QStringLiteral("Arial"), 13);
    fc.font_table = QFont(QStringLiteral("Arial"), 9);
    fc.background = QColor(0x44, 0x55, 0x66);
    // Written as at a fresh start: a note of a file seen by a test before, in a folder that had this
    // one's device and inode, would turn the write into a conflict and leave the file unwritten.
    forget_file_seen(fonts_path);
    ASSERT_TRUE(write_fonts_colors(QString::fromStdString(fonts_path), fc));
    ASSERT_EQ(read_fonts_colors(QString::fromStdString(fonts_path)).font.pointSize(), 13);
    open_valid();
    ASSERT_EQ(find<QDoubleSpinBox>("ed_Balken_h")->font().pointSize(), 13);

    // This window's own dialogs, not a visible one another test's window may have left.
    find<QAction>("actionEinstellungen")->trigger();
    OptionsDialog* options = w->optionsDialog();
    ASSERT_TRUE(options->isVisible());
    EXPECT_TRUE(options->styleSheet().contains("#445566"));
    EXPECT_EQ(options->findChild<QPushButton*>(QStringLiteral("pb_color_but"))->font().pointSize(), 13);
    // The one button that shows the default font keeps its own.
    EXPECT_NE(options->findChild<QPushButton*>(QStringLiteral("pb_font_default"))->font().pointSize(), 13);
    options->hide();

    ExitDialog* exit = w->exitDialog();
    EXPECT_TRUE(exit->styleSheet().contains("#445566"));
    EXPECT_EQ(exit->butExitSave->font().pointSize(), 13);

    find<QAction>("actionNationalerAnhang")->trigger();
    NA_SelectDialog* na = w->naSelectDialog();
    ASSERT_TRUE(na->isVisible());
    EXPECT_EQ(na->parentWidget(), w.get());
    EXPECT_EQ(na->findChild<QDialogButtonBox*>()->font().pointSize(), 13);
    EXPECT_TRUE(na->styleSheet().isEmpty());
    na->hide();
}

TEST_F(WindowPanelsTest, OptionsDecimalsReachTheLoadsTable)
{
    open_valid();
    find<QAction>("actionEinstellungen")->trigger();
    OptionsDialog* options = w->optionsDialog();
    ASSERT_TRUE(options->isVisible());
    type_into(options->findChild<QSpinBox*>(QStringLiteral("sb_nk_sni")), QStringLiteral("3"));
    QTest::mouseClick(options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(data_object.nk_sni, 3);
    auto* tv = find<QTableView>("tv_lasten");
    for (int c = 1; c <= 6; ++c) {
        auto* del = qobject_cast<SpinBoxDelegate*>(tv->itemDelegateForColumn(c));
        ASSERT_TRUE(del);
        EXPECT_EQ(del->decimals(), 3) << c;
    }
}

TEST_F(WindowPanelsTest, AnnexDialogSwitchesTheSetOfTheNextCalculation)
{
    // DATA with the shipped sets; a user set that is "Deutschland" with gamma_M of glulam 1.1.
    std::filesystem::create_directories(dir.file("DATA/NAD"));
    std::filesystem::copy_file(kShipped + "Standard.NAD", dir.file("DATA/NAD/Standard.NAD"));
    std::filesystem::copy_file(kShipped + "Deutschland.NAD", dir.file("DATA/NAD/Deutschland.NAD"));
    nad_forget_state();
    static NadSet user;
    ASSERT_EQ(nad_load_set(0, "Deutschland", &user), 1);
    std::snprintf(user.set_name, sizeof user.set_name, "%s", "Testland");
    user.flag_index = 4;
    user.ec5.gamma_m_glulam = 1.1;
    mkdir(dir.file("DRAM/NADS").c_str(), 0777);
    nad_store_user_set(1, &user);
    nad_forget_state();

    open_valid();
    find<QAction>("actionCalculation")->trigger();
    ASSERT_EQ(data_object.nachweise.size(), 3);
    std::vector<double> de;
    for (const auto& r : data_object.nachweise) de.push_back(r.eta);

    find<QAction>("actionNationalerAnhang")->trigger();
    NA_SelectDialog* na = w->naSelectDialog();
    ASSERT_TRUE(na->isVisible());
    for (QRadioButton* rb : na->radioButtons())
        if (rb->text() == QStringLiteral("Testland")) click(rb);
    QTest::mouseClick(na->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(testutil::read_file(nad_path), "\n\nACTIV_NADNAME\n\xAETestland\xAF\n0\n");
    EXPECT_FALSE(w->results_current()) << "results of the set before";

    find<QAction>("actionCalculation")->trigger();
    ASSERT_EQ(data_object.nachweise.size(), 3);
    // Every design strength is k_mod f_k / gamma_M, so each utilisation scales by 1.1 / 1.3.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(data_object.nachweise[i].eta, de[i] * 1.1 / 1.3, 1e-9) << i;

    // A set without a country: the class list offers no "kurz/sehr kurz", and a row of that class
    // shows the k_mod the calculation takes, that of short-term loads (GL, NKL 1: 1.00 -> 0.90).
    LoadRow snow;
    snow.name = QStringLiteral("Schnee");
    snow.v_l = snow.m_l = snow.v_r = snow.m_r = 1;
    snow.kled = 5, snow.kmod = 1.0;
    w->newLast(snow);
    const int row = w->loads_model()->rowCount() - 1;
    EXPECT_EQ(w->loads_model()->item(row, 8)->text().toStdString(), "1.000");
    find<QAction>("actionNationalerAnhang")->trigger();
    ASSERT_TRUE(na->isVisible());
    for (QRadioButton* rb : na->radioButtons())
        if (rb->text() == QStringLiteral("EC-Standardparameter")) click(rb);
    QTest::mouseClick(na->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(w->loads_model()->item(row, 8)->text().toStdString(), "0.900");
    auto* classes = qobject_cast<tv_ComboBoxDelegate*>(find<QTableView>("tv_lasten")->itemDelegateForColumn(7));
    ASSERT_TRUE(classes);
    EXPECT_EQ(classes->items().value(5).toStdString(), "--------------");
    w->maske2data();
    EXPECT_DOUBLE_EQ(data_object.lasten[row].kmod, 0.9);
}

// The drawing fills its view and stays inside it: for a new position once the window has its size,
// after the view is resized, and for residual heights that leave no opening.
TEST_F(WindowPanelsTest, SideViewFillsItsFrameAndStaysInside)
{
    const auto check = [&](const char* what) {
        SCOPED_TRACE(what);
        auto* view = find<QGraphicsView>("gv_plot");
        const QRect shown = view->mapFromScene(view->scene()->itemsBoundingRect()).boundingRect();
        const QRect frame = view->viewport()->rect();
        EXPECT_TRUE(frame.adjusted(-1, -1, 1, 1).contains(shown)) << shown.x() << "," << shown.y() << " " << shown.width()
                                                                 << "x" << shown.height();
        // Fitted with a tenth to spare: the drawing takes 1 / 1.1 of the view's width or height.
        EXPECT_TRUE(shown.width() >= 0.85 * frame.width() || shown.height() >= 0.85 * frame.height())
            << shown.width() << "x" << shown.height() << " in " << frame.width() << "x" << frame.height();
    };
    open_file();   // a new position
    settle();
    check("new position");
    find<QGraphicsView>("gv_plot")->resize(500, 380);
    QCoreApplication::processEvents();
    check("view resized");
    w.reset();
    open_valid();
    settle();
    type_into(find<QDoubleSpinBox>("ed_Balken_hro"), QStringLiteral("9999"));
    settle();
    EXPECT_EQ(find<QGraphicsView>("gv_plot")->scene()->items().size(), 3);   // beam and cut lines, no opening
    check("no opening");
}
