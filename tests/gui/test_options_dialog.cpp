// The options dialog driven as a user drives it: OK stores the six values into the data object,
// Cancel stores nothing, the help button opens the topic "optionen".
#include "gui/options_dialog.h"
#include "window_fixture.h"
#include "gui/loads_delegates.h"
#include "core/position_files.h"
#include "core/position_fields.h"
#include "core/tavo52_data.h"
#include "platform/os/calllog.h"
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class OptionsDialogTest : public ::testing::Test {
protected:
    TAVO52_DATA saved_values;

    void SetUp() override
    {
        calllog::clear();
        data_object.graf_breite = 17.0;
        data_object.graf_hoehe = 12.0;
        data_object.masstab_optimal = 1;
        data_object.grafik_drucken = 1;
        data_object.ausfuehrlich = 0;
        data_object.nk_sni = 2;
    }

    template <typename T>
    static T* find(QDialog& d, const char* name)
    {
        T* t = d.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(t, nullptr) << name;
        return t;
    }

    static void type_into(QAbstractSpinBox* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }

    static void press(QDialog& d, QDialogButtonBox::StandardButton which)
    {
        QTest::mouseClick(find<QDialogButtonBox>(d, "buttonBox")->button(which), Qt::LeftButton);
    }
};

} // namespace

TEST_F(OptionsDialogTest, StartsWithTheDataObjectsValues)
{
    OptionsDialog d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Einstellungen"));
    EXPECT_DOUBLE_EQ(find<QDoubleSpinBox>(d, "sb_graf_breite")->value(), 17.0);
    EXPECT_DOUBLE_EQ(find<QDoubleSpinBox>(d, "sb_graf_hoehe")->value(), 12.0);
    EXPECT_TRUE(find<QCheckBox>(d, "cb_masstab_optimal")->isChecked());
    EXPECT_TRUE(find<QGroupBox>(d, "gb_grafik")->isChecked());
    EXPECT_EQ(find<QSpinBox>(d, "sb_nk_sni")->value(), 2);
    // No more decimals than a force is held to (0.001 kN).
    EXPECT_EQ(find<QSpinBox>(d, "sb_nk_sni")->maximum(), 3);
    auto* box = find<QDialogButtonBox>(d, "buttonBox");
    for (auto b : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::Help}) {
        ASSERT_TRUE(box->button(b));
        EXPECT_TRUE(box->button(b)->text().isEmpty());
        EXPECT_FALSE(box->button(b)->icon().isNull());
    }
}

TEST_F(OptionsDialogTest, OkStoresTheValues)
{
    // The size fields have no locale of their own: they follow the German default the program
    // sets, not whatever default the environment's LC_NUMERIC would give.
    struct GermanDefault {
        QLocale old;
        GermanDefault() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
        ~GermanDefault() { QLocale::setDefault(old); }
    } german;
    OptionsDialog d;
    d.show_options();
    ASSERT_TRUE(d.isVisible());
    EXPECT_FALSE(find<QCheckBox>(d, "cb_ausfuehrlich")->isVisible());
    type_into(find<QDoubleSpinBox>(d, "sb_graf_breite"), QStringLiteral("21,5"));
    type_into(find<QDoubleSpinBox>(d, "sb_graf_hoehe"), QStringLiteral("9"));
    QTest::mouseClick(find<QCheckBox>(d, "cb_masstab_optimal"), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    type_into(find<QSpinBox>(d, "sb_nk_sni"), QStringLiteral("3"));
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(d.isVisible());
    EXPECT_DOUBLE_EQ(data_object.graf_breite, 21.5);
    EXPECT_DOUBLE_EQ(data_object.graf_hoehe, 9.0);
    EXPECT_EQ(data_object.masstab_optimal, 0);
    EXPECT_EQ(data_object.grafik_drucken, 1);
    EXPECT_EQ(data_object.ausfuehrlich, 0);   // hidden, stored as read
    EXPECT_EQ(data_object.nk_sni, 3);
}

TEST_F(OptionsDialogTest, UncheckedDrawingDisablesItsFieldsAndStoresZero)
{
    OptionsDialog d;
    d.show_options();
    auto* gb = find<QGroupBox>(d, "gb_grafik");
    gb->setFocus();
    QTest::keyClick(gb, Qt::Key_Space);
    EXPECT_FALSE(gb->isChecked());
    EXPECT_FALSE(find<QDoubleSpinBox>(d, "sb_graf_breite")->isEnabled());
    EXPECT_FALSE(find<QCheckBox>(d, "cb_masstab_optimal")->isEnabled());
    press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(data_object.grafik_drucken, 0);
}

TEST_F(OptionsDialogTest, CancelStoresNothingButKeepsTheWidgets)
{
    OptionsDialog d;
    d.show_options();
    type_into(find<QDoubleSpinBox>(d, "sb_graf_breite"), QStringLiteral("25"));
    press(d, QDialogButtonBox::Cancel);
    EXPECT_FALSE(d.isVisible());
    EXPECT_DOUBLE_EQ(data_object.graf_breite, 17.0);
    // Shown again, the dialog still holds what the user left; OK now stores it.
    d.show_options();
    EXPECT_DOUBLE_EQ(find<QDoubleSpinBox>(d, "sb_graf_breite")->value(), 25.0);
    press(d, QDialogButtonBox::Ok);
    EXPECT_DOUBLE_EQ(data_object.graf_breite, 25.0);
}

TEST_F(OptionsDialogTest, DrawingFrameAboveZero)
{
    OptionsDialog d;
    d.show_options();
    type_into(find<QDoubleSpinBox>(d, "sb_graf_breite"), QStringLiteral("0"));
    type_into(find<QDoubleSpinBox>(d, "sb_graf_hoehe"), QStringLiteral("0"));
    press(d, QDialogButtonBox::Ok);
    EXPECT_GT(data_object.graf_breite, 0.0);
    EXPECT_GT(data_object.graf_hoehe, 0.0);
}

TEST_F(OptionsDialogTest, HelpOpensTheTopicAndLeavesTheDialogOpen)
{
    OptionsDialog d;
    d.show_options();
    press(d, QDialogButtonBox::Help);
    EXPECT_TRUE(calllog::contains("Helpview: optionen"));
    EXPECT_TRUE(d.isVisible());
}

// Every print option the declaration gives this dialog has its widget here, with the core's range
// and decimals (the drawing's size PLOT_SIZE_MIN to PLOT_SIZE_MAX cm); each one's value goes into the
// widget and back into its member on OK.
TEST_F(OptionsDialogTest, EveryDeclaredOptionHasItsWidgetWithTheCoresRange)
{
    OptionsDialog d;
    int options = 0;
    for (const PositionField& f : position_fields()) {
        if (!f.option_widget) continue;
        ++options;
        SCOPED_TRACE(f.member);
        QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(f.option_widget));
        ASSERT_NE(w, nullptr) << "the dialog has no widget " << f.option_widget;
        if (auto* sb = qobject_cast<QDoubleSpinBox*>(w)) {
            ASSERT_TRUE(f.d);
            EXPECT_EQ(sb->minimum(), f.lo);
            EXPECT_EQ(sb->maximum(), f.hi);
            EXPECT_EQ(sb->decimals(), f.decimals);
            sb->setValue(f.hi);
        } else if (auto* ib = qobject_cast<QSpinBox*>(w)) {
            ASSERT_TRUE(f.i);
            EXPECT_EQ(ib->minimum(), int(f.lo));
            EXPECT_EQ(ib->maximum(), int(f.hi));
            ib->setValue(int(f.hi));
        } else if (auto* gb = qobject_cast<QGroupBox*>(w)) {
            gb->setChecked(!gb->isChecked());
        } else {
            auto* b = qobject_cast<QAbstractButton*>(w);
            ASSERT_NE(b, nullptr);
            b->setChecked(!b->isChecked());
        }
    }
    EXPECT_EQ(options, 6);
    const double frame = position_field("graf_breite")->hi;
    EXPECT_EQ(frame, PLOT_SIZE_MAX);
    d.storedata();
    EXPECT_EQ(data_object.graf_breite, PLOT_SIZE_MAX);
    EXPECT_EQ(data_object.graf_hoehe, PLOT_SIZE_MAX);
    EXPECT_EQ(data_object.nk_sni, FORCE_DECIMALS_MAX);
    EXPECT_EQ(data_object.masstab_optimal, 0);
    EXPECT_EQ(data_object.grafik_drucken, 0);
    EXPECT_EQ(data_object.ausfuehrlich, 1);
}

namespace {

// The options dialog as the window builds it, beside the loads table.
class OptionsInWindowTest : public WindowTest {
protected:
    // Opens the dialog through the tool bar, types the decimals and presses OK.
    void choose_decimals(int decimals)
    {
        w->actionEinstellungen->trigger();
        OptionsDialog* options = w->optionsDialog();
        ASSERT_TRUE(options->isVisible());
        auto* box = options->findChild<QSpinBox*>(QStringLiteral("sb_nk_sni"));
        ASSERT_NE(box, nullptr);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QString::number(decimals));
        QTest::keyClick(box, Qt::Key_Tab);
        QTest::mouseClick(options->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        ASSERT_FALSE(options->isVisible());
        ASSERT_EQ(data_object.nk_sni, decimals);
    }

    // What a force cell of the first row shows, and whether its column is wide enough for it.
    QString shown(int column)
    {
        QTableView* tv = w->tv_lasten;
        const QModelIndex index = tv->model()->index(0, column);
        return static_cast<QStyledItemDelegate*>(tv->itemDelegateForColumn(column))->displayText(index.data(), tv->locale());
    }
    bool fits(int column)
    {
        QTableView* tv = w->tv_lasten;
        QStyleOptionViewItem option;
        option.initFrom(tv->viewport());
        option.font = tv->font();
        const QModelIndex index = tv->model()->index(0, column);
        return tv->columnWidth(column) >= tv->itemDelegateForColumn(column)->sizeHint(option, index).width();
    }
};

} // namespace

// Decimals chosen in the dialog show in the loads table once OK is pressed, without a new start: every force
// of the row with that many decimals, each in a column wide enough for it, raised and lowered alike.
TEST_F(OptionsInWindowTest, ForceDecimalsShowInTheLoadsTableAtOnce)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    LoadRow load;
    load.name = QStringLiteral("G");
    load.n_l = -1.5, load.v_l = 25.126, load.m_l = 12.5, load.n_r = 0.0, load.v_r = -3.27, load.m_r = 1000.5;
    d->lasten = {load};
    d->nk_sni = 2;
    open(*d);
    w->tabWidget->setCurrentIndex(2);
    QCoreApplication::processEvents();
    // The forces in the table's column order, none of them half-way at any of these decimals.
    const std::vector<std::pair<int, std::vector<const char*>>> steps = {
        {2, {"-1.50", "25.13", "12.50", "0.00", "-3.27", "1000.50"}},
        {3, {"-1.500", "25.126", "12.500", "0.000", "-3.270", "1000.500"}},
        {1, {"-1.5", "25.1", "12.5", "0.0", "-3.3", "1000.5"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.first);
        if (step.first != 2) choose_decimals(step.first);
        for (int c = 0; c < LOADS_FORCES; ++c) {
            EXPECT_EQ(shown(LOADS_COLUMN_FIRST_FORCE + c).toStdString(), step.second[size_t(c)]) << "column " << c;
            EXPECT_TRUE(fits(LOADS_COLUMN_FIRST_FORCE + c)) << "column " << c;
        }
    }
    if (const char* keep = std::getenv("TAVO_KEEP_SHOT")) {
        w->optionsDialog()->show();
        QCoreApplication::processEvents();
        w->optionsDialog()->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_options.png"));
        w->tv_lasten->grab().save(QString::fromLocal8Bit(keep) + QStringLiteral("_loads.png"));
        w->optionsDialog()->hide();
    }
}
