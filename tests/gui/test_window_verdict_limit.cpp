// At the limit 1.009 the window and the print judge the utilisation itself, not its rounding, and
// a position that opening did not read whole is printed with a word about it until it is saved.
#include "window_fixture.h"

#include "platform/os/codepage.h"
#include "core/print_text.h"
#include "../core/out_of_range_case.h"
#include <QRadioButton>

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <cmath>

namespace {

class VerdictLimitTest : public ListedWindowTest {
protected:
    // Unreinforced glulam 200/600 within every rule of the method (h_d = 80 <= 0.15 h, h_ro = h_ru =
    // 260 >= 0.35 h, a = 200 <= 0.4 h); one load without shear force, so every utilisation is
    // proportional to M_d.
    static TAVO52_DATA* position(double m_d)
    {
        TAVO52_DATA* d = base_position();
        d->b = 200;
        d->h = 600;
        d->h_ro = 260;
        d->h_ru = 260;
        d->a = 200;
        d->biegung = 1;
        d->schub = 1;
        LoadRow load;
        load.name = QStringLiteral("G");
        load.m_l = load.m_r = m_d;
        load.kled = 0;
        load.kmod = 0.6;
        d->lasten = {load};
        return d;
    }

    // Opens the position and calculates it as the user does; the largest utilisation.
    double calculate(double m_d)
    {
        w.reset();
        std::unique_ptr<TAVO52_DATA> d(position(m_d));
        open(*d);
        find<QAction>("actionCalculation")->trigger();
        QCoreApplication::processEvents();
        return data_object.eta_max;
    }

    bool frame_green()
    {
        const QString s = find<QGroupBox>("gb_ergebnisse")->styleSheet();
        EXPECT_TRUE(s.contains("color : green") || s.contains("color : red")) << s.toStdString();
        return s.contains("color : green");
    }
};

}  // namespace

// Utilisations that three decimals print as "1.000" or "1.009": the frame, the percentage and the
// print's summary say the same, and the print shows the digits that tell a failing value from 1.009.
TEST_F(VerdictLimitTest, FrameAndPrintAgreeAroundTheLimit)
{
    // Every utilisation is proportional to M_d: one calculation gives the moment of each target.
    const double per_knm = calculate(100.0) / 100.0;
    ASSERT_GT(per_knm, 0.001);
    const std::string tolerated = u8"≤ 1.009 (Überschreitung innerhalb der Toleranz, Festlegung des Programms)";
    const struct {
        double target;
        const char* percent;
        std::string line;   // the summary's value and relation
        bool passes;
    } cases[] = {
        {1.0003, "100.03 %", "= 1.0003 " + tolerated, true},
        {1.0089, "100.89 %", "= 1.009 " + tolerated, true},
        {1.0091, "100.91 %", u8"= 1.0091 > 1.009", false},
        {1.00931, "100.93 %", u8"= 1.0093 > 1.009", false},
    };
    const std::string ok = u8"╬{C 1 0 160 0}╬Hok.╬{C 768}";
    const std::string not_ok = u8"╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        // The loads table keeps three decimals of a force: M_d to 0.001 kNm moves u by less than 5e-6.
        const double m_d = std::round(c.target / per_knm * 1000.0) / 1000.0;
        const double eta = calculate(m_d);
        ASSERT_NEAR(eta, c.target, 5e-6) << m_d;
        EXPECT_EQ(frame_green(), c.passes);
        const std::vector<std::string> shown = percents();
        EXPECT_NE(std::find(shown.begin(), shown.end(), c.percent), shown.end()) << shown[0] << " " << shown[1];
        const std::string list = preview();
        const std::string summary = u8"Gesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b " + c.line + u8" ê " +
                                    (c.passes ? ok : not_ok);
        EXPECT_NE(list.find(summary), std::string::npos) << summary << "\n" << list.substr(list.find("Zusammenfassung"));
    }
}

// A "frei" load (its k_mod its own) whose k_mod reads "0.9x" is left out on opening: until the position is saved, the print says
// under its input data that the file was not read whole and names the load; a save clears it.
TEST_F(VerdictLimitTest, PrintOfAPositionReadInPartSaysSoUntilSaved)
{
    std::unique_ptr<TAVO52_DATA> d(position(100.0));
    LoadRow wind = d->lasten[0];
    wind.name = QStringLiteral("Wind Sog");
    wind.kled = LOAD_CLASS_FREE;
    wind.kmod = 0.9;
    d->lasten.append(wind);
    std::string bytes = position_data_text(*d);
    const std::string kmod = " 8 0.9\n";
    ASSERT_NE(bytes.find(kmod), std::string::npos);
    bytes.replace(bytes.find(kmod), kmod.size(), " 8 0.9x\n");
    ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    open_file();
    ASSERT_EQ(data_object.lasten.size(), 1);

    const std::string note = u8"Hinweis: Die Positionsdatei wurde beim Öffnen nicht vollständig gelesen.";
    // Left out, the load holds no row: it is named by its name's line in the file.
    const std::string named = u8"- Last \"Wind Sog\" (Dateizeilen 7 und 8): in der Datei k╬\\mod╬r \"0.9x\" (keine positive Zahl), weggelassen";
    std::string list = preview();
    const size_t at = list.find(note);
    ASSERT_NE(at, std::string::npos) << list;
    EXPECT_LT(list.find("Eingabedaten"), at);
    EXPECT_LT(at, list.find("Balken aus"));   // under the heading, before the beam
    EXPECT_NE(list.find(named), std::string::npos) << list.substr(at, 600);
    // The verdict says it was reached without the load, in the print's summary and on the panel.
    EXPECT_NE(list.find("Ermittelt ohne " + named.substr(2), list.find("Zusammenfassung")), std::string::npos)
        << list.substr(list.find("Zusammenfassung"));
    find<QAction>("actionCalculation")->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(find<QLabel>("erg_status")->text().contains(QStringLiteral("Ermittelt ohne Last &quot;Wind Sog&quot; (Dateizeilen 7 und 8)")) ||
                find<QLabel>("erg_status")->text().contains(QStringLiteral("Ermittelt ohne Last \"Wind Sog\" (Dateizeilen 7 und 8)")))
        << find<QLabel>("erg_status")->text().toStdString();

    // Saved (the damaged file kept beside it, as the user agrees), the position is its file.
    calllog::push_answer(QMessageBox::Yes);
    find<QAction>("actionDaten_sichern")->trigger();
    QCoreApplication::processEvents();
    ASSERT_TRUE(std::filesystem::exists(inp_path + ".bak"));
    list = preview();
    EXPECT_NE(list.find("Eingabedaten"), std::string::npos);
    EXPECT_EQ(list.find("Positionsdatei"), std::string::npos);
    EXPECT_EQ(list.find("Wind Sog"), std::string::npos);
    find<QAction>("actionCalculation")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(find<QLabel>("erg_status")->text().contains(QStringLiteral("Ermittelt ohne")));
}

// The same values out of their ranges opened in the window: the core's reading replaces them, the window
// shows its report and replaces nothing of its own, and the print names them as the core's print does.
TEST_F(VerdictLimitTest, ValuesOutOfTheirRangesAreTheCoresReport)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    ASSERT_TRUE(testutil::write_file(inp_path, out_of_range_file(*d)));
    calllog::clear();
    open_file();
    EXPECT_TRUE(find<QRadioButton>("rb_Balken_NKL3")->isChecked());
    EXPECT_DOUBLE_EQ(find<QDoubleSpinBox>("ed_GS_le")->value(), 463.0);
    EXPECT_EQ(data_object.lasten[0].kled, 0);
    EXPECT_FALSE(calllog::contains("Wert angepasst"));
    EXPECT_TRUE(calllog::contains(u8"wurden Werte angepasst."));
    EXPECT_FALSE(calllog::contains(u8"nicht vollständig gelesen"));
    const std::string list = preview();
    for (const std::string& line : out_of_range_named()) {
        EXPECT_TRUE(calllog::contains(line.substr(2) + "\n")) << line;
        // The list sets the symbols' indices as everywhere in it.
        EXPECT_NE(list.find(" " + codepage::cp437_to_utf8(print_symbols(line)) + "\n"), std::string::npos) << line;
    }
}
