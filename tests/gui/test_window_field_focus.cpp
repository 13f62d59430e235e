// The field the user is in owns what changes a value: the wheel turns a number field or a list only while it
// has the focus, and an action (save, print, calculate, the exit dialog) first ends the edit there as Enter
// does. Escape ends an edit without taking it, and a window destroyed with an entry unfinished takes nothing.
#include "replaced_file_window.h"
#include "gui/exit_dialog.h"
#include "gui/na_select_dialog.h"
#include "gui/options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/qtestspontaneevent.h>

namespace {

class WindowFieldFocus : public ReplacedFileWindow {
protected:
    // One notch of the wheel over the field, up or down, as the window gets it from the mouse (a spontaneous event:
    // the application gives the focus by the field's policy and offers the event to its parents when it is left);
    // whether the field took it.
    static bool wheel(QWidget* field, int notches)
    {
        const QPoint at = field->rect().center();
        QWheelEvent e(QPointF(at), QPointF(field->mapToGlobal(at)), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::sendEvent(field, &e);
        QCoreApplication::processEvents();
        return e.isAccepted();
    }

    // Every message shown, for a failure's report.
    static std::string said()
    {
        std::string all;
        for (const std::string& e : calllog::entries()) all += e + "\n";
        return all;
    }

    // What the field holds: a number field's value, a list's chosen row.
    static double held(QWidget* field)
    {
        if (auto* box = qobject_cast<QDoubleSpinBox*>(field)) return box->value();
        if (auto* box = qobject_cast<QSpinBox*>(field)) return box->value();
        return qobject_cast<QComboBox*>(field)->currentIndex();
    }

    // A text typed over the field's and left there: no Enter, the focus stays.
    void typed_unfinished(QAbstractSpinBox* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    // The tool bar's button of an action, pressed with the mouse: it takes no focus from the field.
    void press(QAction* action)
    {
        QWidget* button = w->toolBar->widgetForAction(action);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
};

}  // namespace

// Over a number field or a list without the focus the wheel changes nothing, confirms nothing and gives no focus;
// it is left to the form. In the field the user is in, it steps, and that step is a value he gave.
TEST_F(WindowFieldFocus, TheWheelTurnsOnlyTheFieldWithTheFocus)
{
    const struct {
        const char* what;
        bool rods;
        const char* member;     // the field written as `text` in the file; none for a file read as it stands
        const char* text;
        const char* widget;
    } cases[] = {
        {"a = \"+-240\", taken as 0", false, "a", "+-240", "ed_Balken_a"},
        {"the grade's index beyond its list", false, "holzguete", "99", "cb_holzguete"},
        {"a rod count of 100", true, "n_gs", "100", "ed_Verst_n_GS"},
        {"the rods' l_e written \"abc\"", true, "l_e", "abc", "ed_GS_le"},
        {"h of a file read whole", false, nullptr, "", "ed_Balken_h"},
        {"the grade of a file read whole", false, nullptr, "", "cb_holzguete"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testutil::write_file(inp_path, with_text(c.rods ? rods_file() : file(), c.member, c.text)));
        open_file();
        w->activateWindow();
        if (c.rods) w->tabWidget->setCurrentIndex(1);
        calculate();
        const bool replaced = c.member != nullptr;
        ASSERT_EQ(withheld(), replaced) << status().toStdString();
        auto* field = find<QWidget>(c.widget);
        // The wheel gives no number field or list the focus (a click or Tab does).
        EXPECT_EQ(field->focusPolicy(), Qt::StrongFocus);
        QWidget* elsewhere = find<QCheckBox>("cb_Biegung");
        elsewhere->setFocus();
        ASSERT_TRUE(elsewhere->hasFocus());
        const double before = held(field);
        const int runs = w->calculations_run();
        for (int notches : {1, -1, 1, 1}) EXPECT_FALSE(wheel(field, notches)) << notches;
        calculate();
        EXPECT_EQ(held(field), before);
        EXPECT_TRUE(elsewhere->hasFocus());
        EXPECT_EQ(withheld(), replaced) << status().toStdString();
        EXPECT_EQ(w->calculations_run(), runs + 1);

        // In the field: one notch is a step of the user's.
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
        bool moved = false;
        for (int notches : {1, -1}) {
            if (moved) break;
            EXPECT_TRUE(wheel(field, notches));
            moved = held(field) != before;
        }
        EXPECT_TRUE(moved);
        calculate();
        EXPECT_FALSE(withheld()) << status().toStdString();
        w.reset();
    }
}

// An action pressed while a typed text waits in the field takes it first as Enter would: the file, the print and
// the panel hold the typed value; a text the field refuses is named, and the action works with the value kept.
// Every number field and list of the window and its dialogs takes the focus by a click or Tab, never by the wheel.
TEST_F(WindowFieldFocus, NoFieldTakesTheFocusByTheWheel)
{
    ASSERT_TRUE(testutil::write_file(inp_path, file()));
    open_file();
    for (QWidget* root : {static_cast<QWidget*>(w.get()), static_cast<QWidget*>(w->optionsDialog()),
                          static_cast<QWidget*>(w->exitDialog()), static_cast<QWidget*>(w->naSelectDialog())}) {
        QList<QWidget*> fields;
        for (QAbstractSpinBox* box : root->findChildren<QAbstractSpinBox*>()) fields << box;
        for (QComboBox* box : root->findChildren<QComboBox*>()) fields << box;
        for (QWidget* f : fields)
            EXPECT_NE(f->focusPolicy() & Qt::WheelFocus, Qt::WheelFocus) << f->objectName().toStdString() << " in "
                                                                          << root->objectName().toStdString();
    }
}

TEST_F(WindowFieldFocus, AnActionEndsTheEntryInTheFieldFirst)
{
    const struct {
        const char* action;
        const char* typed;
        double a;            // what the field and the data object then hold
    } cases[] = {
        {"actionDaten_sichern", "210", 210}, {"actionDruckvorschau", "210", 210}, {"actionCalculation", "210", 210},
        {"actionEnde", "210", 210},          {"actionDaten_sichern", "abc", 200}, {"actionCalculation", "2e", 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " after \"" + c.typed + "\"");
        ASSERT_TRUE(testutil::write_file(inp_path, file()));
        open_file();
        w->activateWindow();
        auto* a = find<QAbstractSpinBox>("ed_Balken_a");
        typed_unfinished(a, QString::fromLatin1(c.typed));
        calllog::clear();
        if (std::string(c.action) == "actionDruckvorschau") std::filesystem::remove(oli_path);
        press(find<QAction>(c.action));
        EXPECT_EQ(qobject_cast<QDoubleSpinBox*>(a)->value(), c.a);
        EXPECT_EQ(data_object.a, c.a);
        EXPECT_EQ(calllog::contains("Eingabe nicht übernommen"), c.a == 200) << said();
        const std::string action = c.action;
        if (action == "actionDaten_sichern") {
            EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{"a", c.a}}));
        }
        if (action == "actionDruckvorschau") {
            EXPECT_NE(codepage::cp437_to_utf8(testutil::read_file(oli_path)).find("a = 210 mm"), std::string::npos);
        }
        if (action == "actionCalculation") {
            EXPECT_TRUE(w->results_current());
            EXPECT_TRUE(green()) << status().toStdString();
        }
        if (action == "actionEnde") w->exitDialog()->hide();
        w.reset();
    }
}

// The table's cell editor, too: a save takes the force typed and not yet entered.
TEST_F(WindowFieldFocus, ASaveTakesTheForceTypedIntoACell)
{
    ASSERT_TRUE(testutil::write_file(inp_path, file()));
    open_file();
    w->activateWindow();
    QTableView* tv = w->tv_lasten;
    const int column = LOADS_COLUMN_FIRST_FORCE + 2;
    const QModelIndex index = tv->model()->index(0, column);
    tv->setCurrentIndex(index);
    tv->edit(index);
    auto* editor = qobject_cast<QAbstractSpinBox*>(tv->indexWidget(index));
    ASSERT_NE(editor, nullptr);
    editor->findChild<QLineEdit*>()->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12"));
    press(w->actionDaten_sichern);
    EXPECT_EQ(cell_value(0, column), 12.0);
    EXPECT_NE(testutil::read_file(inp_path).find("0 5 12 0 5 10 0 0.6\n"), std::string::npos)
        << testutil::read_file(inp_path);
}

// Escape ends the edit without taking it: the field shows its value again, and the focus moving on takes nothing,
// confirms nothing and names nothing.
TEST_F(WindowFieldFocus, EscapeDropsTheEntry)
{
    for (const char* typed : {"210", "abc"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "a", "200,0")));
        open_file();
        w->activateWindow();
        calculate();
        ASSERT_TRUE(withheld());
        auto* a = qobject_cast<QDoubleSpinBox*>(find<QAbstractSpinBox>("ed_Balken_a"));
        const double before = a->value();
        calllog::clear();
        typed_unfinished(a, QString::fromLatin1(typed));
        QTest::keyClick(a, Qt::Key_Escape);
        EXPECT_EQ(a->findChild<QLineEdit*>()->text(), a->textFromValue(before));
        find<QAbstractSpinBox>("ed_Balken_b")->setFocus();
        calculate();
        EXPECT_EQ(a->value(), before);
        EXPECT_EQ(data_object.a, before);
        EXPECT_TRUE(withheld()) << status().toStdString();
        EXPECT_FALSE(calllog::contains("Eingabe nicht übernommen")) << said();
        w.reset();
    }
}

// The program asked to end, or the window closed by its frame, while a typed text waits in a field: the window
// goes without a crash, and takes, names and sets off nothing of the entry.
TEST_F(WindowFieldFocus, TheWindowGoesWithAnEntryUnfinished)
{
    for (const char* typed : {"210", "abc", "closed 210", "closed abc"}) {
        SCOPED_TRACE(typed);
        const bool closed = std::string(typed).rfind("closed ", 0) == 0;
        if (closed) typed += 7;
        ASSERT_TRUE(testutil::write_file(inp_path, file()));
        open_file();
        w->activateWindow();
        for (const char* name : {"ed_Balken_hro", "ed_Balken_a"}) typed_unfinished(find<QAbstractSpinBox>(name), QString::fromLatin1(typed));
        ASSERT_TRUE(find<QAbstractSpinBox>("ed_Balken_a")->hasFocus());
        calllog::clear();
        data_object.a = 200;
        if (closed) {
            w->close();
            QCoreApplication::processEvents();
            EXPECT_EQ(qobject_cast<QDoubleSpinBox*>(find<QAbstractSpinBox>("ed_Balken_a"))->value(), 200.0);
        }
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_EQ(data_object.a, 200.0);
        EXPECT_FALSE(calllog::contains("Eingabe nicht übernommen")) << said();
    }
}
