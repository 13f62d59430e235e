// The window's panel gives no verdict on a value the reading put in place of the file's: neither a green
// nor a red frame, the status line naming each replaced field with the file's text, until the user types
// the field (or clicks the switch); then the verdict stands on the value typed.
#include "window_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>

namespace {

class ReplacedValuesWindowTest : public ListedWindowTest {
protected:
    // Unreinforced glulam 200/600 within every rule of the method (h_d = 80 <= 0.15 h, h_ro = h_ru = 260 >=
    // 0.35 h, a = 200 <= 0.4 h); one permanent load, far below every capacity.
    static std::string file()
    {
        std::unique_ptr<TAVO52_DATA> d(base_position());
        d->b = 200;
        d->h = 600;
        d->h_ro = d->h_ru = 260;
        d->a = 200;
        d->lasten = {load("G", 5, 10, 0, 0.6)};
        return position_data_text(*d);
    }

    static std::string with(std::string s, const std::string& from, const std::string& to)
    {
        const size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? s : s.replace(at, from.size(), to);
    }

    void calculate()
    {
        find<QAction>("actionCalculation")->trigger();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    QString frame() { return find<QGroupBox>("gb_ergebnisse")->styleSheet(); }
    QString status() { return find<QLabel>("erg_status")->text(); }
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
    ASSERT_TRUE(testutil::write_file(inp_path, with(file(), "260 260 200\n", "260 260 200,0\n")));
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
    ASSERT_TRUE(testutil::write_file(inp_path, with(file(), "\n1 1 0 0\n", "\n1 ja 0 0\n")));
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
    ASSERT_TRUE(testutil::write_file(inp_path, with(file(), "260 260 200\n", "260 260 200,0\n")));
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
    EXPECT_NE(testutil::read_file(inp_path).find("260 260 0\n"), std::string::npos);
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
