// The window's panel gives no verdict on a value the reading put in place of the file's: neither a green
// nor a red frame, the status line naming each replaced field with the file's text, until the user types
// the field (or clicks the switch); then the verdict stands on the value typed.
#include "replaced_file_window.h"
#include "common/added_field_widget.h"
#include "common/position_lines.h"
#include "core/unconfirmed_values.h"
#include "fasteners/opening_formulas.h"
#include "gui/results_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>

namespace {

class ReplacedValuesWindowTest : public ReplacedFileWindow {
protected:
    static std::string with(std::string s, const std::string& from, const std::string& to)
    {
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    }

    // Calculates the inputs as they stand, an entry left unfinished left so (the tool bar's action would end it
    // first, as Enter does).
    void calculate()
    {
        w->display_nachweise();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QString frame() { return find<QGroupBox>("gb_ergebnisse")->styleSheet(); }
};

}  // namespace

TEST_F(ReplacedValuesWindowTest, TheOpeningsLengthWithACommaWithholdsTheVerdictUntilTyped)
{
    // The file as it stands: a green frame.
    ASSERT_TRUE(testutil::write_file(inp_path, file()));
    open_file();
    calculate();
    ASSERT_TRUE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString();
    w.reset();

    // "200,0": the reading takes a = 0 (a hole of h_d = 80 only), which no verdict may rest on.
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "a", "200,0")));
    open_file();
    calculate();
    EXPECT_EQ(data_object.a, 0.0);
    EXPECT_FALSE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString();
    EXPECT_FALSE(frame().contains(QStringLiteral("color : red"))) << frame().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("Kein Urteil"))) << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("a: in der Datei &quot;200,0&quot;, übernommen 0")) ||
                status().contains(QStringLiteral("a: in der Datei \"200,0\", übernommen 0")))
        << status().toStdString();

    // Typed: the verdict stands on the value the user gave.
    type_into(find<QAbstractSpinBox>("ed_Balken_a"), QStringLiteral("200"));
    calculate();
    EXPECT_EQ(data_object.a, 200.0);
    EXPECT_TRUE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString() << status().toStdString();
    EXPECT_FALSE(status().contains(QStringLiteral("Kein Urteil"))) << status().toStdString();
}

TEST_F(ReplacedValuesWindowTest, ASwitchOutsideItsListIsConfirmedByAClick)
{
    // "ja" for the shear check: kept as a new position holds it (on), named, no verdict.
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "schub", "ja")));
    open_file();
    calculate();
    EXPECT_TRUE(find<QCheckBox>("cb_Schub")->isChecked());
    EXPECT_FALSE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("Schub: in der Datei"))) << status().toStdString();
    // Off and on again by the user's clicks: the check is the user's, and so is the verdict.
    click(find<QCheckBox>("cb_Schub"));
    click(find<QCheckBox>("cb_Schub"));
    calculate();
    EXPECT_TRUE(find<QCheckBox>("cb_Schub")->isChecked());
    EXPECT_TRUE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString() << status().toStdString();
}

TEST_F(ReplacedValuesWindowTest, AForceBeyondTheTableIsConfirmedByTypingItsCell)
{
    // M_d at the left edge written 1e7: the table holds 9999 in its place, and no verdict rests on it.
    ASSERT_TRUE(testutil::write_file(inp_path, with(file(), "0 5 10 0 5 10 0 0.6\n", "0 5 1e7 0 5 10 0 0.6\n")));
    open_file();
    calculate();
    EXPECT_EQ(cell_value(0, LOADS_COLUMN_FIRST_FORCE + 2), 9999.0);
    EXPECT_FALSE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString();
    EXPECT_FALSE(frame().contains(QStringLiteral("color : red"))) << frame().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("Last 1 M_d links: in der Datei 1e7, übernommen 9999")) ||
                status().contains(QStringLiteral("Last 1 M<sub>d</sub> links: in der Datei 1e7, übernommen 9999")))
        << status().toStdString();
    // The user types the force the load has: the verdict stands on it.
    type_into_cell(0, LOADS_COLUMN_FIRST_FORCE + 2, QStringLiteral("10"));
    calculate();
    EXPECT_EQ(cell_value(0, LOADS_COLUMN_FIRST_FORCE + 2), 10.0);
    EXPECT_TRUE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString() << status().toStdString();
}

TEST_F(ReplacedValuesWindowTest, ASaveSaysWhichValuesItWritesAndTheVerdictThenStandsOnThem)
{
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "a", "200,0")));
    open_file();
    calculate();
    ASSERT_FALSE(frame().contains(QStringLiteral("color : green")));
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);   // replace the file by the values shown
    find<QAction>("actionDaten_sichern")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(calllog::contains("Gespeichert werden dabei diese Werte statt der Datei:\n- a: in der Datei \"200,0\", übernommen 0"));
    calculate();
    // Saved, the file holds a = 0 and the verdict rests on it (a hole of h_d = 80 within every rule).
    EXPECT_TRUE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString() << status().toStdString();
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{"h_ro", 260}, {"h_ru", 260}, {"a", 0}}));
}

TEST_F(ReplacedValuesWindowTest, ALoadRemovedTakesItsReplacedValueWithItAndTheOthersKeepTheirs)
{
    // Two loads, the second's M_d written 1e7. Removing the first: the second is load 1 now and still holds
    // the value the file does not; removing it too leaves the verdict to the file's own values.
    std::string bytes = with(file(), "\n1\nG\n0 5 10 0 5 10 0 0.6\n", "\n2\nG\n0 5 10 0 5 10 0 0.6\nW\n0 5 1e7 0 5 10 0 0.6\n");
    ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    open_file();
    ASSERT_EQ(w->loads_model()->rowCount(), 2);
    w->loads_model()->removeRow(0);
    calculate();
    EXPECT_FALSE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("Last 1 M")) && !status().contains(QStringLiteral("Last 2 M")))
        << status().toStdString();
    w->newLast(load("G", 5, 10, 0, 0.6));
    w->loads_model()->removeRow(0);
    calculate();
    EXPECT_FALSE(status().contains(QStringLiteral("Kein Urteil"))) << status().toStdString();
    EXPECT_TRUE(frame().contains(QStringLiteral("color : green"))) << frame().toStdString() << status().toStdString();
}

namespace {

// One thing the user does to a field whose value the reading replaced.
struct UserEntry {
    const char* what;
    std::function<void()> act;
};

class GivenValuesWindowTest : public ReplacedValuesWindowTest {
protected:
    bool judged() { return frame().contains(QStringLiteral("color : green")) || frame().contains(QStringLiteral("color : red")); }

    // After each entry but the last the verdict stays withheld; the last gives it.
    void expect_withheld_until_the_last(const std::vector<UserEntry>& entries)
    {
        calculate();
        ASSERT_TRUE(withheld()) << status().toStdString();
        for (size_t i = 0; i < entries.size(); ++i) {
            SCOPED_TRACE(entries[i].what);
            entries[i].act();
            QCoreApplication::processEvents();
            calculate();
            const bool last = i + 1 == entries.size();
            EXPECT_EQ(withheld(), !last) << status().toStdString();
            EXPECT_EQ(judged(), last) << frame().toStdString();
        }
    }

    // A key in a number field that changes nothing in it (at its start, nothing before to delete), then Enter.
    void key_changing_nothing(QAbstractSpinBox* box)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Shift);
        QTest::keyClick(box, Qt::Key_Return);
    }

    // A text typed over the field's and left there: no Enter, the focus stays.
    void typed_unfinished(QAbstractSpinBox* box, const QString& text)
    {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
    }

    std::vector<UserEntry> number_entries(const char* name, const QString& refused, const QString& accepted)
    {
        auto* box = find<QAbstractSpinBox>(name);
        return {{"a key that changes nothing", [this, box] { key_changing_nothing(box); }},
                {"a refused entry", [this, box, refused] { type_into(box, refused); }},
                {"an entry left unfinished", [this, box, accepted] { typed_unfinished(box, accepted); }},
                {"an accepted entry", [this, box, accepted] { type_into(box, accepted); }}};
    }
};

}  // namespace

// a written "+-240" is taken as 0: typed again it is refused as no number, and the verdict stays withheld.
TEST_F(GivenValuesWindowTest, TheOpeningsLengthIsConfirmedOnlyByANumberItTakes)
{
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "a", "+-240")));
    open_file();
    ASSERT_EQ(data_object.a, 0.0);
    expect_withheld_until_the_last(number_entries("ed_Balken_a", QStringLiteral("+-240"), QStringLiteral("200")));
    EXPECT_TRUE(calllog::contains(u8"\"+-240\" ist keine Zahl"));
    EXPECT_EQ(data_object.a, 200.0);
}

// l_e written "abc" is taken within 463 to 500: a length beyond the beam is refused, and the verdict stays withheld.
TEST_F(GivenValuesWindowTest, TheRodsLengthIsConfirmedOnlyByANumberItTakes)
{
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(rods_file(), "l_e", "abc")));
    open_file();
    w->tabWidget->setCurrentIndex(1);
    expect_withheld_until_the_last(number_entries("ed_GS_le", QStringLiteral("600"), QStringLiteral("480")));
    EXPECT_TRUE(calllog::contains(u8"\"600\" liegt außerhalb des erlaubten Bereichs"));
    EXPECT_EQ(data_object.l_e, 480.0);
}

// The shear check's switch written "ja": keys and a press released off the box are no click.
TEST_F(GivenValuesWindowTest, ASwitchIsConfirmedOnlyByAClick)
{
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "schub", "ja")));
    open_file();
    auto* box = find<QCheckBox>("cb_Schub");
    expect_withheld_until_the_last(
        {{"keys that change nothing", [box] {
              box->setFocus();
              QTest::keyClick(box, Qt::Key_Shift);
              QTest::keyClick(box, Qt::Key_Home);
          }},
         {"a press released off the switch", [box] {
              QTest::mousePress(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
              QTest::mouseRelease(box, Qt::LeftButton, Qt::NoModifier, QPoint(-40, -40));
          }},
         {"two clicks, off and on", [this, box] {
              click(box);
              click(box);
          }}});
    EXPECT_TRUE(box->isChecked());
}

// The beam's grade written as an index beyond its list: a key at the list's end, and the list opened and
// closed without a choice, choose nothing.
TEST_F(GivenValuesWindowTest, AListFieldIsConfirmedOnlyByAChoice)
{
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "holzguete", "99")));
    open_file();
    auto* box = find<QComboBox>("cb_holzguete");
    ASSERT_GT(box->count(), 1);
    const int taken = box->currentIndex();
    ASSERT_GE(taken, 0);
    expect_withheld_until_the_last(
        {{"a key past the list's end", [box, taken] {
              box->setFocus();
              QTest::keyClick(box, taken == 0 ? Qt::Key_Up : taken == box->count() - 1 ? Qt::Key_Down : Qt::Key_Shift);
          }},
         {"the list opened and closed", [box] {
              box->showPopup();
              QCoreApplication::processEvents();
              QTest::keyClick(box->view(), Qt::Key_Escape);
          }},
         {"another grade chosen", [box, taken] {
              box->setFocus();
              QTest::keyClick(box, taken == 0 ? Qt::Key_Down : Qt::Key_Up);
          }}});
    EXPECT_NE(box->currentIndex(), taken);
}

// M_d written 1e7 is 9999 in its cell: a refused entry, an editor left with Escape or with nothing typed
// leave it; 9999 typed as the cell shows it is the user's own value.
TEST_F(GivenValuesWindowTest, AForceCellIsConfirmedOnlyByANumberTyped)
{
    ASSERT_TRUE(testutil::write_file(inp_path, with(file(), "0 5 10 0 5 10 0 0.6\n", "0 5 1e7 0 5 10 0 0.6\n")));
    open_file();
    const int column = LOADS_COLUMN_FIRST_FORCE + 2;
    const auto editor = [this, column]() -> QAbstractSpinBox* {
        QTableView* tv = w->tv_lasten;
        const QModelIndex index = tv->model()->index(0, column);
        tv->setCurrentIndex(index);
        tv->edit(index);
        return qobject_cast<QAbstractSpinBox*>(tv->indexWidget(index));
    };
    const auto closed = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    expect_withheld_until_the_last(
        {{"an editor left with nothing typed", [&] {
              QAbstractSpinBox* e = editor();
              ASSERT_NE(e, nullptr);
              QTest::keyClick(e, Qt::Key_Home);
              QTest::keyClick(e, Qt::Key_Return);
              closed();
          }},
         {"a refused entry", [this, column] { type_into_cell(0, column, QStringLiteral("abc")); }},
         {"an entry left with Escape", [&] {
              QAbstractSpinBox* e = editor();
              ASSERT_NE(e, nullptr);
              e->findChild<QLineEdit*>()->selectAll();
              QTest::keyClicks(e, QStringLiteral("10"));
              QTest::keyClick(e, Qt::Key_Escape);
              closed();
          }},
         {"9999 typed as the cell shows it", [this, column] { type_into_cell(0, column, QStringLiteral("9999")); }}});
    EXPECT_EQ(cell_value(0, column), 9999.0);
}

// a written "1e400" is 9999, beyond 0.4 h: nothing is calculated, and the panel names the value first, the
// rule that rests on it after. A withheld calculation shows no percentage, as the print shows none.
TEST_F(GivenValuesWindowTest, ThePanelNamesTheReplacedValuesFirstAndShowsNoPercentage)
{
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "a", "1e400")));
    open_file();
    calculate();
    const QString shown = status();
    const int named = shown.indexOf(QStringLiteral("a: in der Datei"));
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Kein Urteil"))) << shown.toStdString();
    EXPECT_GE(named, 0) << shown.toStdString();
    const int rule = shown.indexOf(QStringLiteral("Regel verletzt"));
    EXPECT_TRUE(rule < 0 || rule > named) << shown.toStdString();
    EXPECT_FALSE(judged()) << frame().toStdString();
    w.reset();

    ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "a", "200,0")));
    open_file();
    calculate();
    ASSERT_TRUE(withheld()) << status().toStdString();
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(find<QLabel>(("erg_prozent_" + std::to_string(i)).c_str())->text(), QString());
        auto* bar = find<QProgressBar>(("erg_balken_" + std::to_string(i)).c_str());
        EXPECT_EQ(bar->value(), 0);
        EXPECT_EQ(bar->format(), QStringLiteral("kein Urteil"));
    }
    // The print as the window writes it: no utilisation either.
    const std::string list = preview();
    EXPECT_NE(list.find("n.n."), std::string::npos);
}

// A save of a file whose reading replaced values a check uses and values none waits for (a load's class, the
// kind of an unused reinforcement) names every value it writes in place of the file's text, except one the user
// gave since; opened again, the file holds what was named.
TEST_F(GivenValuesWindowTest, ASaveNamesEveryValueItWritesInPlaceOfTheFile)
{
    std::string bytes = with_text(file(), "a", "200,0");
    bytes = with_text(bytes, "h_ro", "260,0");
    bytes = with_text(bytes, "verst_typ", "7");
    bytes = with(bytes, " 0 0.6\n", " 99 0.6\n");
    ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    open_file();
    calculate();
    // What the reading replaced, as the core names it; more than the verdict waits for.
    std::vector<std::string> named;
    for (const PositionReadReport::Finding& f : data_object.open_report.findings)
        named.push_back(opening_finding_text(f.field, f.found, f.taken));
    ASSERT_GT(named.size(), replaced_values_unconfirmed(data_object).size());
    const std::string reinforcement = std::string(position_field("verst_typ")->label) + ": in der Datei";
    ASSERT_TRUE(std::any_of(named.begin(), named.end(), [&](const std::string& n) { return n.rfind(reinforcement, 0) == 0; }));
    // The user gives h_ro its value: it is the user's, no longer the reading's.
    type_into(find<QAbstractSpinBox>("ed_Balken_hro"), QStringLiteral("260"));
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);
    find<QAction>("actionDaten_sichern")->trigger();
    QCoreApplication::processEvents();
    const std::string heading = "Gespeichert werden dabei diese Werte statt der Datei:";
    ASSERT_TRUE(calllog::contains(heading));
    for (const std::string& n : named) {
        const bool user_gave = n.rfind(std::string(position_field("h_ro")->label) + ":", 0) == 0;
        EXPECT_EQ(calllog::contains("\n- " + n), !user_gave) << n;
    }
    // Opened again: the values named are the file's, nothing is named, and the verdict rests on them.
    w.reset();
    calllog::clear();
    open_file();
    EXPECT_TRUE(data_object.open_report.findings.empty());
    EXPECT_FALSE(calllog::contains("in der Datei"));
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{"h_ro", 260}, {"a", 0}}));
}

namespace {

class BroughtIntoUseWindowTest : public GivenValuesWindowTest {
protected:
    // file() with a round opening: a = h_d = 600 - 260 - 260 = 80 (a circle's length is its depth).
    static std::string round_file(int shear)
    {
        std::unique_ptr<TAVO52_DATA> d(base_position());
        d->b = 200, d->h = 600, d->h_ro = d->h_ru = 260, d->a = 80;
        d->typ_durchbruch = OPENING_CIRCULAR;
        d->schub = shear;
        d->lasten = {load("G", 5, 10, 0, 0.6)};
        return position_data_text(*d);
    }
    // The file with κ's line in its older form of three fields: κ left out.
    static std::string without_kappa(const std::string& bytes)
    {
        return testutil::with_words(bytes, testutil::written_place("schub_kappa_kreis", 1).line, {}, 3);
    }
};

}  // namespace

// κ left out of its line is named from the opening on; it withholds the verdict once the user brings it into use
// (shear switched on in a round opening, a rectangle with shear made round), until the user gives κ.
TEST_F(BroughtIntoUseWindowTest, KappaLeftOutWithholdsOnceTheUserBringsItIntoUse)
{
    const struct {
        const char* what;
        std::string file;
        const char* bring_into_use;
    } cases[] = {{"round, shear switched on", without_kappa(round_file(0)), "cb_Schub"},
                 {"rectangle with shear, made round", without_kappa(file()), "rb_typ_durchbruch_kreis"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testutil::write_file(inp_path, c.file));
        open_file();
        calculate();
        ASSERT_TRUE(judged()) << status().toStdString();
        EXPECT_FALSE(data_object.open_report.findings.empty());
        click(find<QAbstractButton>(c.bring_into_use));
        calculate();
        EXPECT_TRUE(withheld()) << status().toStdString();
        EXPECT_FALSE(judged()) << frame().toStdString();
        EXPECT_TRUE(status().contains(QStringLiteral("Schub kappa Kreis: in der Datei fehlt"))) << status().toStdString();
        // The user gives κ (on, then off again): the verdict stands on it.
        auto* kappa = find<QCheckBox>("cb_Schub_kappa_kreis");
        ASSERT_TRUE(kappa->isEnabled());
        click(kappa);
        click(kappa);
        calculate();
        EXPECT_FALSE(withheld()) << status().toStdString();
        EXPECT_TRUE(judged()) << frame().toStdString();
        w.reset();
    }
}

// The rods' l_e written 450 is taken as 463 (463 <= l_e <= 500 in rods_file()). The user types h = 540: the lower
// crack line lies at h - h_ru = 540 - 137 = 403, so 403 + l_ad = 403 + 100 = 503 <= l_e <= 540 (h_ru = 137 >=
// 0.25 h = 135, h_d = 140) and the window moves l_e to 503. The panel, the print's verdict line and the save's list
// name 503, and the file then holds what the list says.
TEST_F(GivenValuesWindowTest, AValueTheWindowMovesIsNamedAsItStands)
{
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(rods_file(), "l_e", "450")));
    open_file();
    calculate();
    ASSERT_TRUE(status().contains(QStringLiteral("in der Datei 450, übernommen 463"))) << status().toStdString();
    type_into(find<QAbstractSpinBox>("ed_Balken_h"), QStringLiteral("540"));
    EXPECT_TRUE(calllog::contains("Der Wert ist jetzt 503"));
    // Not yet calculated: the panel names the value the field holds.
    QCoreApplication::processEvents();
    EXPECT_TRUE(status().contains(QStringLiteral("in der Datei 450, übernommen 503"))) << status().toStdString();
    calculate();
    EXPECT_TRUE(withheld()) << status().toStdString();
    EXPECT_TRUE(status().contains(QStringLiteral("in der Datei 450, übernommen 503"))) << status().toStdString();
    EXPECT_FALSE(status().contains(QStringLiteral("übernommen 463"))) << status().toStdString();
    const std::string list = preview();
    EXPECT_NE(list.find(u8"in der Datei 450, übernommen 503"), std::string::npos) << list;
    EXPECT_EQ(list.find(u8"übernommen 463"), std::string::npos) << list;
    calllog::clear();
    calllog::push_answer(QMessageBox::Yes);
    find<QAction>("actionDaten_sichern")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(calllog::contains("Gespeichert werden dabei diese Werte statt der Datei:"));
    EXPECT_TRUE(calllog::contains(u8"\n- l_e: in der Datei 450, übernommen 503"));
    EXPECT_FALSE(calllog::contains(u8"übernommen 463"));
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{"h", 540}, {"l_e", 503}}));
}

namespace {

QLineEdit* line_of(QAbstractSpinBox* box) { return box->findChild<QLineEdit*>(); }

// An edit that ends on the text the field showed when it began.
const struct {
    const char* what;
    void (*edit)(QAbstractSpinBox* box);
} kTakenBack[] = {
    {"typed, then undone",
     [](QAbstractSpinBox* box) {
         const QString shown = line_of(box)->text();
         QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(box, QStringLiteral("2"));
         ASSERT_NE(line_of(box)->text(), shown);
         // Ctrl+Z takes the typing back, a step at a press, until the field shows its text again.
         for (int i = 0; i < 5 && line_of(box)->text() != shown; ++i) QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
         ASSERT_EQ(line_of(box)->text(), shown);
     }},
    {"a digit, then Backspace",
     [](QAbstractSpinBox* box) {
         const QString shown = line_of(box)->text();
         QTest::keyClick(box, Qt::Key_Home);
         QTest::keyClick(box, Qt::Key_0);
         ASSERT_NE(line_of(box)->text(), shown);
         QTest::keyClick(box, Qt::Key_Backspace);
     }},
    {"its own text copied and pasted back",
     [](QAbstractSpinBox* box) {
         QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
         QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
     }},
    {"its own text deleted and typed again",
     [](QAbstractSpinBox* box) {
         const QString shown = line_of(box)->text();
         QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
         QTest::keyClick(box, Qt::Key_Delete);
         QTest::keyClicks(box, shown);
     }},
};

// How an edit ends: the focus moved on by Tab, or Enter.
const struct {
    const char* what;
    Qt::Key key;
} kEditEnds[] = {{"the focus moved on", Qt::Key_Tab}, {"Enter", Qt::Key_Return}};

}  // namespace

// An edit that ends on the text the field showed when it began gives nothing, however the text went there and
// back and however the edit ends: the verdict stays withheld and the value named. A save then lists the value
// and writes it, and the next opening judges it without a word; a different text the field takes confirms.
TEST_F(GivenValuesWindowTest, AnEditTakenBackGivesNothingUntilASaveListsTheValue)
{
    const bool added = testutil::hand_added_field() != nullptr;
    const struct {
        const char* member;
        const char* widget;
        int tab;
        std::string file;   // with the field written as the reading cannot take it
        const char* named;  // how the reading names it
        const char* other;  // a text the field takes, another than it shows
    } fields[] = {
        // "+-240" is no number: a is 0.
        {"a", "ed_Balken_a", 0, with_text(file(), "a", "+-240"), "a: in der Datei \"+-240\", übernommen 0", "200"},
        // "abc" for the rods' length: the least of its range, 463.
        {"l_e", "ed_GS_le", 1, with_text(rods_file(), "l_e", "abc"), "in der Datei \"abc\", übernommen 463", "480"},
        // 100 rods a side: as many as fit across the width.
        {"n_gs", "ed_Verst_n_GS", 1, with_text(rods_file(), "n_gs", "100"), "in der Datei 100, übernommen", "1"},
        // A field added by the recipe (in the runs over one): a plain number field of the form.
        {added ? "k_h" : nullptr, testutil::kAddedFieldWidget, testutil::added_field_on_the_first_tab() ? 0 : 1,
         added ? with_text(testutil::added_field_on_the_first_tab() ? file() : rods_file(), "k_h", "abc") : "",
         "in der Datei \"abc\"", "1.5"},
    };
    for (const auto& f : fields) {
        if (!f.member) continue;
        SCOPED_TRACE(f.member);
        ASSERT_TRUE(testutil::write_file(inp_path, f.file));
        open_file();
        w->tabWidget->setCurrentIndex(f.tab);
        auto* box = find<QAbstractSpinBox>(f.widget);
        ASSERT_NE(box, nullptr);
        calculate();
        // The value as the save must list it, and where a check uses it as the status line names it: as the form
        // holds it.
        const auto written_now = [this] {
            w->maske2data();
            return values_written_in_place(data_object);
        };
        const std::vector<std::string> written = written_now();
        ASSERT_EQ(written.size(), 1u);
        ASSERT_NE(written[0].find(f.named), std::string::npos) << written[0];
        const bool withholds = member_withholds_verdict(data_object, f.member);
        EXPECT_TRUE(withholds || std::string(f.member) == "k_h") << f.member;
        EXPECT_EQ(withheld(), withholds) << status().toStdString();
        if (withholds) {
            EXPECT_TRUE(status().contains(symbols_rich_text(QString::fromStdString(written[0])))) << status().toStdString();
        }
        const QString held = line_of(box)->text();
        for (const auto& edit : kTakenBack)
            for (const auto& end : kEditEnds) {
                SCOPED_TRACE(std::string(edit.what) + ", " + end.what);
                box->setFocus();
                ASSERT_NO_FATAL_FAILURE(edit.edit(box));
                QTest::keyClick(box, end.key);
                QCoreApplication::processEvents();
                calculate();
                EXPECT_EQ(line_of(box)->text(), held);
                EXPECT_EQ(withheld(), withholds) << status().toStdString();
                EXPECT_EQ(judged(), !withholds) << frame().toStdString();
                EXPECT_EQ(written_now(), written);
            }
        // The save lists the value, and the file holds what it lists.
        calllog::clear();
        calllog::push_answer(QMessageBox::Yes);
        find<QAction>("actionDaten_sichern")->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(calllog::contains("Gespeichert werden dabei diese Werte statt der Datei:\n- " + written[0]));
        const double value = qobject_cast<QDoubleSpinBox*>(box) ? qobject_cast<QDoubleSpinBox*>(box)->value()
                                                                 : double(qobject_cast<QSpinBox*>(box)->value());
        EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{f.member, value}}));
        // Opened again: the file's own value, judged without a word.
        w.reset();
        calllog::clear();
        open_file();
        calculate();
        EXPECT_TRUE(data_object.open_report.findings.empty());
        EXPECT_FALSE(calllog::contains("in der Datei"));
        EXPECT_TRUE(judged()) << status().toStdString();
        // From the file as it was: a different text the field takes is the user's value, and the verdict rests on it.
        w.reset();
        ASSERT_TRUE(testutil::write_file(inp_path, f.file));
        open_file();
        w->tabWidget->setCurrentIndex(f.tab);
        box = find<QAbstractSpinBox>(f.widget);
        type_into(box, QString::fromLatin1(f.other));
        calculate();
        EXPECT_FALSE(withheld()) << status().toStdString();
        EXPECT_TRUE(judged()) << frame().toStdString();
        EXPECT_TRUE(written_now().empty());
        w.reset();
    }
}

// A force cell, a list and a radio button that hold a replaced value: the cell's edit taken back, the entry the list
// shows chosen again from its list and the button already chosen clicked again give nothing.
TEST_F(GivenValuesWindowTest, ACellAListAndAButtonTakenBackGiveNothing)
{
    // M_d written 1e7 is 9999 in its cell.
    ASSERT_TRUE(testutil::write_file(inp_path, with(file(), "0 5 10 0 5 10 0 0.6\n", "0 5 1e7 0 5 10 0 0.6\n")));
    open_file();
    calculate();
    ASSERT_TRUE(withheld()) << status().toStdString();
    const int column = LOADS_COLUMN_FIRST_FORCE + 2;
    QTableView* tv = w->tv_lasten;
    for (const auto& edit : kTakenBack)
        for (const auto& end : kEditEnds) {
            SCOPED_TRACE(std::string(edit.what) + ", " + end.what);
            const QModelIndex index = tv->model()->index(0, column);
            tv->setCurrentIndex(index);
            tv->edit(index);
            auto* editor = qobject_cast<QAbstractSpinBox*>(tv->indexWidget(index));
            ASSERT_NE(editor, nullptr);
            editor->setFocus();
            ASSERT_NO_FATAL_FAILURE(edit.edit(editor));
            QTest::keyClick(editor, end.key);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            calculate();
            EXPECT_EQ(cell_value(0, column), 9999.0);
            EXPECT_TRUE(withheld()) << status().toStdString();
        }
    w.reset();

    // The beam's grade written as an index beyond its list, and the service class as none of the three (taken as 1,
    // whose k_mod the load holds).
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(with_text(file(), "holzguete", "99"), "nkl", "0")));
    open_file();
    calculate();
    ASSERT_TRUE(withheld()) << status().toStdString();
    const std::vector<std::string> written = values_written_in_place(data_object);
    ASSERT_EQ(written.size(), 2u) << ::testing::PrintToString(written);
    auto* list = find<QComboBox>("cb_holzguete");
    const int shown = list->currentIndex();
    ASSERT_GE(shown, 0);
    // The list opened and its own entry chosen again.
    list->setFocus();
    list->showPopup();
    QCoreApplication::processEvents();
    list->view()->setCurrentIndex(list->model()->index(shown, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(list->currentIndex(), shown);
    // The class's button already chosen, clicked again.
    QAbstractButton* chosen = nullptr;
    for (const char* name : {"rb_Balken_NKL1", "rb_Balken_NKL2", "rb_Balken_NKL3"})
        if (find<QAbstractButton>(name)->isChecked()) chosen = find<QAbstractButton>(name);
    ASSERT_NE(chosen, nullptr);
    click(chosen);
    EXPECT_TRUE(chosen->isChecked());
    calculate();
    EXPECT_TRUE(withheld()) << status().toStdString();
    EXPECT_EQ(values_written_in_place(data_object), written);
    // Another entry and another class are the user's.
    QTest::keyClick(list, shown == 0 ? Qt::Key_Down : Qt::Key_Up);
    click(find<QAbstractButton>(chosen->objectName() == "rb_Balken_NKL2" ? "rb_Balken_NKL1" : "rb_Balken_NKL2"));
    calculate();
    EXPECT_TRUE(values_written_in_place(data_object).empty());
    EXPECT_FALSE(withheld()) << status().toStdString();
}

// Rods from the top with h_ro = 100 mm anchor l_ad,o = h_ro = 100 mm < 10 d_r = 120 mm above the opening, whatever
// their length; 100 rods a side are taken as many as fit across the width. Calculated,
// no verdict rests on it. Confirmed after that calculation and before the next, by the same number in another
// spelling or by a save that lists it, the panel judges at once what the window shows: the rule broken in every
// row, no percentage, a red frame.
TEST_F(GivenValuesWindowTest, ThePanelJudgesAValueConfirmedAfterTheLastCalculation)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    d->holzguete = 4;
    d->b = 200, d->h = 400, d->h_ro = 100, d->h_ru = 180, d->a = 100;
    d->verstaerkt = 1, d->verst_typ = REINFORCEMENT_RODS, d->unten_gs = 0;
    d->d_r = 12, d->l_e = 380, d->n_gs = 1, d->fest_gs = 23;
    d->lasten = {load("G", 5, 10, 0, 0.6)};
    const std::string bytes = with_text(position_data_text(*d), "n_gs", "100");
    const struct {
        const char* what;
        std::function<void()> confirm;
    } ways[] = {
        {"the same number in another spelling",
         [this] {
             auto* box = find<QAbstractSpinBox>("ed_Verst_n_GS");
             type_into(box, line_of(box)->text() + QStringLiteral(".0"));
         }},
        {"a save that lists it",
         [this] {
             calllog::clear();
             calllog::push_answer(QMessageBox::Yes);
             find<QAction>("actionDaten_sichern")->trigger();
             EXPECT_TRUE(calllog::contains(u8"Gespeichert werden dabei diese Werte statt der Datei:\n- Anzahl"));
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        ASSERT_TRUE(testutil::write_file(inp_path, bytes));
        open_file();
        w->tabWidget->setCurrentIndex(1);
        calculate();
        ASSERT_TRUE(withheld()) << status().toStdString();
        const int count = data_object.n_gs;
        ASSERT_LT(count, 100);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(find<QProgressBar>(("erg_balken_" + std::to_string(i)).c_str())->format(), QStringLiteral("kein Urteil"));
        const int calculated = w->calculations_run();
        ASSERT_NO_FATAL_FAILURE(way.confirm());
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->calculations_run(), calculated);
        EXPECT_EQ(data_object.n_gs, count);
        EXPECT_FALSE(withheld()) << status().toStdString();
        EXPECT_TRUE(frame().contains(QStringLiteral("color : red"))) << frame().toStdString();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(find<QLabel>(("erg_prozent_" + std::to_string(i)).c_str())->text(), QStringLiteral("Regel verletzt"));
            EXPECT_FALSE(find<QProgressBar>(("erg_balken_" + std::to_string(i)).c_str())->isTextVisible());
        }
        EXPECT_TRUE(status().contains(QStringLiteral("l<sub>ad</sub> = 100 mm &lt; 120 mm"))) << status().toStdString();
        w.reset();
    }
}
