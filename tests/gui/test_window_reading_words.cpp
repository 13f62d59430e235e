// The window over what the core read of a file: the least free k_mod calculated on the panel and in the
// print, a force with two signs left out and named, a position whose every load was left out said so on
// the panel with each load named, and one headline for one kind of finding in the opening and save boxes.
#include "window_fixture.h"

#include "core/position_fields.h"
#include "core/verdict.h"
#include "common/position_lines.h"
#include "gui/results_panel.h"
#include "platform/os/codepage.h"

#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>

namespace {

class WindowReadingWords : public ListedWindowTest {
protected:
    // GL24h 160/600, a rectangular opening 200 x 90 in the middle (h_ro = h_ru = 255), unreinforced, NKL 1:
    // every rule of the method kept.
    static TAVO52_DATA* gl24h(const std::vector<LoadRow>& loads)
    {
        TAVO52_DATA* d = base_position();
        d->holzguete = 2;
        d->b = 160, d->h = 600, d->h_ro = 255, d->h_ru = 255, d->a = 200;
        d->biegung = 1, d->schub = 1;
        d->lasten = QVector<LoadRow>(loads.begin(), loads.end());
        return d;
    }
    // The position's file with each text `from` replaced by its `to`.
    // Writes the position `d` with values of its loads changed: by the load (from 0), the values by
    // their places on the load's values line.
    void write_with(const TAVO52_DATA& d, const std::map<int, std::map<size_t, std::string>>& changes)
    {
        std::string bytes = position_data_text(d);
        for (const auto& [k, values] : changes) bytes = testutil::with_load_values(bytes, k, values);
        ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    }
    const size_t v_l = testutil::load_force_place(&LoadRow::v_l);
    void calculate()
    {
        find<QAction>("actionCalculation")->trigger();
        QCoreApplication::processEvents();
    }
    QString status() { return find<QLabel>("erg_status")->text(); }
    // A text as the panel shows it (symbols with their indices).
    static QString shown(const std::string& text) { return symbols_rich_text(QString::fromStdString(text)); }
    // The summary's line of the total utilisation.
    static std::string total_line(const std::string& list)
    {
        const size_t at = list.find(u8"Gesamtausnutzung aller Nachweise", list.find("Zusammenfassung"));
        return at == std::string::npos ? std::string() : list.substr(at, list.find('\n', at) - at);
    }
};

}  // namespace

// The least free k_mod on the window's paths: GL24h 160/600, opening 200 x 90, V_d 20 kN and M_d 10 kNm at
// both edges; "frei" loads with k_mod 0.001, 0.002 and 0.003 beside a "kurz" load; γ_M of glulam 1.3.
// DIN EN 1995-1-1/NA, NCI NA.6.7:
//   F_t,90,d = 20 * 90 / 2400 * (3 - 90²/600²) + 0.008 * 10000 / 255 = 2.233125 + 0.313725 = 2.546850 kN
//   R_t,90,d = 0.5 * 345 * 160 * (450/600)^0.5 * 0.5 k_mod / 1.3 = 23902.30 * 0.384615 k_mod N = 9193.193 k_mod N
//   k_mod 0.001: R = 0.009193 kN, u = 277.0366;  0.002: u = 138.5183;  0.003: u = 92.3455
// Each load keeps its number on the panel and in the print, the opening's verdict is "nicht ok" on 277.037,
// and a save and a new opening give the same; a k_mod of 0.001 typed into the "kurz" load's row, made "frei",
// too.
TEST_F(WindowReadingWords, TheLeastFreeKmodIsCalculatedOnThePanelAndInThePrint)
{
    std::unique_ptr<TAVO52_DATA> d(gl24h({load("F1", 20, 10, LOAD_CLASS_FREE, 0.001), load("F2", 20, 10, LOAD_CLASS_FREE, 0.002),
                                          load("F3", 20, 10, LOAD_CLASS_FREE, 0.003), load("K", 20, 10, 3, 0.9)}));
    open(*d);
    ASSERT_TRUE(w->rule_violations().isEmpty()) << w->rule_violations().join(QLatin1Char('|')).toStdString();
    const double u[] = {277.0366, 138.5183, 92.34552};
    std::string first_total;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "opened" : "saved and opened again");
        if (round == 1) save_and_reopen();
        calculate();
        ASSERT_EQ(data_object.zeilen_durchbruch.size(), 4);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(data_object.lasten[i].kmod, 0.001 * (i + 1));
            EXPECT_EQ(data_object.zeilen_durchbruch[i].gamma_m, 1.3);
            EXPECT_NEAR(data_object.zeilen_durchbruch[i].rt90d, 0.009193193 * (i + 1), 1e-9);
            EXPECT_NEAR(data_object.zeilen_durchbruch[i].eta, u[i], 1e-5 * u[i]);
        }
        EXPECT_NEAR(data_object.eta_durchbruch, u[0], 1e-5 * u[0]);
        EXPECT_EQ(percents()[0], verdict_percent(data_object.eta_durchbruch) + " %");
        EXPECT_FALSE(status().contains(QString::fromUtf8(VERDICT_NOT_VERIFIABLE))) << status().toStdString();
        const std::string list = preview();
        EXPECT_FALSE(list.find("nicht nachweisbar") != std::string::npos) << list;
        const std::string total = total_line(list);
        EXPECT_NE(total.find(verdict_printed(data_object.eta_max)), std::string::npos) << total;
        EXPECT_NE(total.find("nicht ok"), std::string::npos) << total;
        if (round == 0) first_total = total;
        else EXPECT_EQ(total, first_total);
    }
    // Typed: the "kurz" row made "frei" with k_mod 0.001 gives the first load's utilisation.
    w->loads_model()->item(3, 7)->setData(QStringLiteral("frei"), Qt::EditRole);
    type_into_cell(3, 8, QStringLiteral("0.001"));
    EXPECT_EQ(cell_value(3, 8), 0.001);
    calculate();
    EXPECT_NEAR(data_object.zeilen_durchbruch[3].eta, u[0], 1e-5 * u[0]);
}

// A force with two signs is no number: the load is left out and named with the file's text in the opening's
// box, on the panel and in the print; "+150" is 150. Load 1 "G" holds "+150", load 2 "W" each of the others.
TEST_F(WindowReadingWords, AForceWithTwoSignsLeavesItsLoadOutAndOneSignIsTheNumber)
{
    std::unique_ptr<TAVO52_DATA> d(gl24h({load("G", 150, 10, 3, 0.9), load("W", 15, 10, 3, 0.9)}));
    for (const char* signs : {"+-", "-+", "++"}) {
        SCOPED_TRACE(signs);
        w.reset();
        calllog::clear();
        ASSERT_NO_FATAL_FAILURE(write_with(*d, {{0, {{v_l, "+150"}}}, {1, {{v_l, std::string(signs) + "15"}}}}));
        open_file();
        ASSERT_EQ(w->loads_model()->rowCount(), 1);
        EXPECT_EQ(cell_value(0, 2), 150.0);
        const std::string named = "Last \"W\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 3) + " und " + std::to_string(POSITION_LOADS_LINE + 4) +
                                  "): in der Datei V_d links \"" + signs + "15\" (keine Zahl), weggelassen";
        EXPECT_TRUE(calllog::contains(named));
        calculate();
        EXPECT_TRUE(status().contains(shown("Ermittelt ohne " + named))) << status().toStdString();
        const std::string list = preview();
        const std::string by_name = "Ermittelt ohne Last \"W\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 3) + " und " + std::to_string(POSITION_LOADS_LINE + 4) + ")";
        EXPECT_NE(list.find(by_name, list.find("Zusammenfassung")), std::string::npos);
        // Saved (the question to replace the file answered yes), the file holds G with 150 alone.
        calllog::push_answer(QMessageBox::Yes);
        save_and_reopen();
        ASSERT_EQ(w->loads_model()->rowCount(), 1);
        EXPECT_EQ(cell_value(0, 2), 150.0);
        EXPECT_FALSE(calllog::contains("in der Datei"));
    }
}

// A file whose three loads were all left out: the panel says so, names each as the print does, and reaches
// no verdict; with one load kept the verdict is reached without the others.
TEST_F(WindowReadingWords, APanelOfAPositionWhoseEveryLoadIsLeftOutSaysSo)
{
    std::unique_ptr<TAVO52_DATA> d(gl24h({load("G", 20, 10, 3, 0.9), load("S frei", 21, 10, LOAD_CLASS_FREE, 0.5),
                                          load("W", 22, 10, 3, 0.9)}));
    const std::string g = "Last \"G\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 1) + " und " + std::to_string(POSITION_LOADS_LINE + 2) + u8"): in der Datei V_d links \"5B\" (keine Zahl), weggelassen";
    const std::string s = "Last \"S frei\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 3) + " und " + std::to_string(POSITION_LOADS_LINE + 4) + u8"): in der Datei k_mod \"abc\" (keine positive Zahl), weggelassen";
    const std::string w3 = "Last \"W\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 5) + " und " + std::to_string(POSITION_LOADS_LINE + 6) + u8"): in der Datei V_d links \"\" (keine Zahl), weggelassen";
    for (bool keep_w : {false, true}) {
        SCOPED_TRACE(keep_w);
        w.reset();
        ASSERT_NO_FATAL_FAILURE(write_with(*d, {{0, {{v_l, "5B"}}},
                                                {1, {{testutil::LOAD_KMOD_PLACE, "abc"}}},
                                                {2, keep_w ? std::map<size_t, std::string>() : std::map<size_t, std::string>{{v_l, ""}}}}));
        open_file();
        ASSERT_EQ(w->loads_model()->rowCount(), keep_w ? 1 : 0);
        calculate();
        const QString panel = status();
        EXPECT_FALSE(panel.contains(QStringLiteral("Keine Lasten definiert"))) << panel.toStdString();
        if (keep_w) {
            EXPECT_TRUE(panel.contains(shown("Ermittelt ohne " + g + "; " + s))) << panel.toStdString();
            EXPECT_FALSE(percents()[0].empty());
            continue;
        }
        // The words and each load on a line of its own.
        EXPECT_TRUE(panel.startsWith(shown(u8"Keine Last berechnet: alle 3 Lasten der Datei wurden beim Öffnen weggelassen.\n" + g +
                                           "\n" + s + "\n" + w3)))
            << panel.toStdString();
        EXPECT_FALSE(panel.contains(QStringLiteral("Ermittelt ohne"))) << panel.toStdString();
        // No verdict: no utilisation, no colour of a verdict.
        for (const std::string& p : percents()) EXPECT_EQ(p, "");
        const QString frame = find<QGroupBox>("gb_ergebnisse")->styleSheet();
        EXPECT_FALSE(frame.contains(QStringLiteral("red")) || frame.contains(QStringLiteral("green"))) << frame.toStdString();
    }
}

// One kind of finding, one headline: a force beyond the range however written (1e400 beyond a double, 1e7,
// 10000, +1.2e4, 10000.50) opens with "wurden Werte angepasst" and is named by the file's own text, and the
// save's question says the same; a length that is no number opens "nicht vollständig gelesen" and is asked so.
TEST_F(WindowReadingWords, OneKindOfFindingHasOneHeadlineInTheOpeningAndTheSaveBoxes)
{
    std::unique_ptr<TAVO52_DATA> d(gl24h({load("G", 20, 10, 3, 0.9)}));
    const struct {
        const char* text;
        const char* named;
        bool adjusted;
    } cases[] = {{"1e400", u8"Last 1 M_d links: in der Datei \"1e400\", übernommen 9999", true},
                 {"1e7", u8"Last 1 M_d links: in der Datei 1e7, übernommen 9999", true},
                 {"10000", u8"Last 1 M_d links: in der Datei 10000, übernommen 9999", true},
                 {"+1.2e4", u8"Last 1 M_d links: in der Datei +1.2e4, übernommen 9999", true},
                 {"10000.50", u8"Last 1 M_d links: in der Datei 10000.50, übernommen 9999", true},
                 {"", u8"", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.reset();
        calllog::clear();
        if (c.adjusted)
            ASSERT_NO_FATAL_FAILURE(write_with(*d, {{0, {{testutil::load_force_place(&LoadRow::m_l), c.text}}}}));
        else
            ASSERT_TRUE(testutil::write_file(inp_path, testutil::with_field_text(position_data_text(*d), "b", "16O")));
        open_file();
        const std::string file = dir.file(inp_path);
        const std::string opened = c.adjusted ? "QMessageBox: Positionsdatei: Beim Öffnen der Positionsdatei\n" + file +
                                                    "\nwurden Werte angepasst."
                                              : "QMessageBox: Positionsdatei: Die Positionsdatei\n" + file +
                                                    u8"\nwurde nicht vollständig gelesen.";
        EXPECT_TRUE(calllog::contains(opened)) << ::testing::PrintToString(calllog::entries());
        if (c.adjusted) {
            EXPECT_TRUE(calllog::contains(c.named)) << c.named;
        }
        calllog::clear();
        w->actionDaten_sichern->trigger();   // no answer: the question is cancelled, nothing saved
        QCoreApplication::processEvents();
        const std::string asked = c.adjusted ? "QMessageBox: Speichern: Beim Öffnen der Positionsdatei\n" + file +
                                                   "\nwurden Werte angepasst. Soll sie"
                                             : "QMessageBox: Speichern: Die Positionsdatei\n" + file +
                                                   u8"\nwurde beim Öffnen nicht vollständig gelesen. Soll sie";
        EXPECT_TRUE(calllog::contains(asked)) << ::testing::PrintToString(calllog::entries());
    }
}
