// The window holds, shows, calculates and saves every value of a load as the core read it: a free k_mod
// with its three decimals, a force the reading could not take as a number left out and named on the
// panel and in the print, and one number per load in every message, the table and the print.
#include "window_fixture.h"

#include "core/position_fields.h"
#include "core/verdict.h"
#include "common/position_lines.h"
#include "platform/os/codepage.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

class WindowHeldValues : public ListedWindowTest {
protected:
    // Unreinforced glulam 200/600 within every rule of the method, loads without shear force: every
    // utilisation is proportional to M_d and, its resistances all k_mod f_k / gamma_M, to 1 / k_mod.
    static TAVO52_DATA* position(const std::vector<LoadRow>& loads)
    {
        TAVO52_DATA* d = base_position();
        d->b = 200, d->h = 600, d->h_ro = 260, d->h_ru = 260, d->a = 200;
        d->biegung = 1, d->schub = 1;
        d->lasten = QVector<LoadRow>(loads.begin(), loads.end());
        return d;
    }
    static LoadRow load(const char* name, double m_d, int kled, double kmod)
    {
        LoadRow l;
        l.name = QString::fromUtf8(name);
        l.m_l = l.m_r = m_d;
        l.kled = kled;
        l.kmod = kmod;
        return l;
    }

    // The position's file with the text `from` of its loads block replaced by `to`.
    // Writes the position `d` with values of its load `k` (from 0) changed by their places on the load's
    // values line.
    void write_with(const TAVO52_DATA& d, int k, const std::map<size_t, std::string>& values)
    {
        ASSERT_TRUE(testutil::write_file(inp_path, testutil::with_load_values(position_data_text(d), k, values)));
    }

    void calculate()
    {
        find<QAction>("actionCalculation")->trigger();
        QCoreApplication::processEvents();
    }

    // The position file as the core alone reads and prints it, with its largest utilisation.
    std::string core_print(double* eta_max)
    {
        TAVO52_DATA core;
        EXPECT_EQ(core.read_data(), 0);
        std::filesystem::remove(oli_path);
        int e = -1;
        core.cal_Print(&e);
        EXPECT_EQ(e, 0);
        *eta_max = core.eta_max;
        return codepage::cp437_to_utf8(testutil::read_file(oli_path));
    }

    // The summary's line of the total utilisation.
    static std::string total_line(const std::string& list)
    {
        const size_t at = list.find(u8"Gesamtausnutzung aller Nachweise", list.find("Zusammenfassung"));
        return at == std::string::npos ? std::string() : list.substr(at, list.find('\n', at) - at);
    }


};

}  // namespace

// A "frei" k_mod read from a file through the three paths, a save and a new opening: the window's cell,
// calculation, panel and print take what the core reads, and the save writes it. One load G, M_d 100,
// kled "frei"; every utilisation is proportional to 1 / k_mod, so u k_mod is one number for all five
// (0.7555 is taken down to 0.755, named): a k_mod held to two decimals (0.76, 0.13, 0.01, 0) breaks it.
TEST_F(WindowHeldValues, AFreeKmodFromAFileHoldsThroughEveryPathAndASave)
{
    const struct {
        const char* text;
        double held;
        bool named;
    } cases[] = {{"0.755", 0.755, false}, {"0.125", 0.125, false}, {"0.005", 0.005, false},
                 {"0.004", 0.004, false}, {"0.7555", 0.755, true}};
    double u_kmod = 0.0;   // u k_mod of the first case, the same for every k_mod
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.reset();
        calllog::clear();
        std::unique_ptr<TAVO52_DATA> d(position({load("G", 100, LOAD_CLASS_FREE, 0.5)}));
        ASSERT_NO_FATAL_FAILURE(write_with(*d, 0, {{testutil::LOAD_KMOD_PLACE, c.text}}));
        double core_eta = 0.0;
        const std::string core_list = core_print(&core_eta);
        open_file();
        EXPECT_EQ(calllog::contains(std::string(u8"in der Datei ") + c.text + u8", übernommen 0.755"), c.named);
        ASSERT_EQ(w->loads_model()->rowCount(), 1);
        EXPECT_EQ(cell_value(0, 8), c.held);
        calculate();
        // The window's calculation is the core's, and u k_mod stays one number.
        EXPECT_EQ(data_object.eta_max, core_eta);
        if (u_kmod == 0.0) u_kmod = core_eta * c.held;
        EXPECT_NEAR(core_eta * c.held, u_kmod, 1e-9 * u_kmod);
        const std::vector<std::string> shown = percents();
        EXPECT_NE(std::find(shown.begin(), shown.end(), verdict_percent(core_eta) + " %"), shown.end()) << shown[0];
        const std::string line = total_line(preview());
        EXPECT_FALSE(line.empty());
        EXPECT_EQ(line, total_line(core_list));
        EXPECT_NE(line.find(verdict_printed(core_eta)), std::string::npos) << line;
        // Saved and opened again: the file holds the k_mod calculated, the load is there, nothing is named.
        calllog::push_answer(QMessageBox::Yes);   // a named value made the file damaged: kept beside
        save_and_reopen();
        const std::vector<std::string> saved =
            testutil::position_file_fields(testutil::read_file(inp_path), testutil::load_values_line(0));
        ASSERT_EQ(saved.size(), testutil::LOAD_VALUES_COUNT);
        EXPECT_EQ(saved[testutil::LOAD_CLASS_PLACE], std::to_string(LOAD_CLASS_FREE));
        EXPECT_EQ(saved[testutil::LOAD_KMOD_PLACE], format_file_double(c.held));
        EXPECT_FALSE(calllog::contains(u8"in der Datei"));
        ASSERT_EQ(w->loads_model()->rowCount(), 1);
        EXPECT_EQ(cell_value(0, 8), c.held);
        calculate();
        EXPECT_EQ(data_object.eta_max, core_eta);
    }
}

// Forces of load 2 "W" (M_d at both edges) that the reading cannot take as numbers leave it out: the
// table holds load 1 alone, and the opening's message, the panel's line and the print's summary name the
// load the verdict was reached without. A number beyond the range, however written, is 9999, named, and
// withholds the verdict until confirmed.
// Load 1 "G" ständig M_d 10, load 2 ständig: each u is proportional to M_d, so
//   left out: u = u(G);   M_d 9999 (1e7, 1e400): u = 999.9 u(G);   M_d 58: u = 5.8 u(G).
TEST_F(WindowHeldValues, AForceThatIsNoNumberLeavesItsLoadOutOnThePanelAndInThePrint)
{
    std::unique_ptr<TAVO52_DATA> d(position({load("G", 10, 0, 0.6)}));
    open(*d);
    calculate();
    const double u_g = data_object.eta_max;
    ASSERT_GT(u_g, 0.0);
    const struct {
        const char* text;
        bool left_out;
        double u;
    } cases[] = {{"58,0", true, u_g}, {"5B", true, u_g}, {"", true, u_g},
                 {"1e400", false, 999.9 * u_g}, {"1e7", false, 999.9 * u_g}, {"58", false, 5.8 * u_g}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        w.reset();
        calllog::clear();
        std::unique_ptr<TAVO52_DATA> two(position({load("G", 10, 0, 0.6), load("W", 1, 0, 0.6)}));
        ASSERT_NO_FATAL_FAILURE(
            write_with(*two, 1, {{testutil::load_force_place(&LoadRow::m_l), c.text},
                                 {testutil::load_force_place(&LoadRow::m_r), c.text}}));
        open_file();
        ASSERT_EQ(w->loads_model()->rowCount(), c.left_out ? 1 : 2);
        const std::string named = "Last \"W\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 3) + " und " + std::to_string(POSITION_LOADS_LINE + 4) + ")";
        EXPECT_EQ(calllog::contains(named + ": in der Datei M_d links \"" + c.text + "\" (keine Zahl), M_d rechts \"" +
                                    c.text + "\" (keine Zahl), weggelassen"),
                  c.left_out);
        if (!c.left_out && std::string(c.text) != "58") {
            EXPECT_EQ(cell_value(1, 3), 9999.0);
            EXPECT_TRUE(calllog::contains(u8"Last 2 M_d links: in der Datei "));
        }
        calculate();
        EXPECT_NEAR(data_object.eta_max, c.u, 1e-9 * c.u);
        const QString status = find<QLabel>("erg_status")->text();
        EXPECT_EQ(status.contains(QStringLiteral("Ermittelt ohne Last &quot;W&quot;")) ||
                      status.contains(QStringLiteral("Ermittelt ohne Last \"W\"")),
                  c.left_out)
            << status.toStdString();
        const std::string list = preview();
        const size_t summary = list.find("Zusammenfassung");
        ASSERT_NE(summary, std::string::npos);
        EXPECT_EQ(list.find("Ermittelt ohne " + named, summary) != std::string::npos, c.left_out);
        // A force beyond the table's range is a value the file does not hold: no verdict rests on it until it is
        // confirmed, and the summary names it.
        if (!c.left_out && std::string(c.text) != "58") {
            EXPECT_NE(total_line(list).find("kein Urteil"), std::string::npos) << total_line(list);
            EXPECT_NE(list.find("Ersetzt: Last 2 M", summary), std::string::npos) << list.substr(summary);
        } else {
            EXPECT_NE(total_line(list).find(verdict_printed(c.u)), std::string::npos) << total_line(list);
        }
    }
}

// Loads 3 and 4 of a file left out before load 5, which is row 3: every message that numbers a load
// names the load of that row of the table, and a load left out is named by its name and its line in
// the file, which holds that name. A k_mod typed into row 3 is named by the same number.
TEST_F(WindowHeldValues, EveryMessageNumbersALoadByItsRowOfTheTable)
{
    std::unique_ptr<TAVO52_DATA> d(position({load("A", 10, 0, 0.6), load("B", 11, 0, 0.6), load("F2 frei abc", 12, 8, 0.5),
                                             load("F3 5B", 13, 0, 0.6), load("F4 frei 1.5", 14, 8, 0.5)}));
    std::string bytes = position_data_text(*d);
    bytes = testutil::with_load_values(bytes, 2, {{testutil::LOAD_KMOD_PLACE, "abc"}});
    bytes = testutil::with_load_values(bytes, 3, {{testutil::load_force_place(&LoadRow::v_l), "5B"}});
    bytes = testutil::with_load_values(bytes, 4, {{testutil::load_force_place(&LoadRow::m_l), "1e400"},
                                                  {testutil::LOAD_KMOD_PLACE, "1.5"}});
    ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    open_file();
    ASSERT_EQ(w->loads_model()->rowCount(), 3);
    std::vector<std::string> lines;
    for (const std::string& e : calllog::entries()) {
        std::istringstream in(e);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
    }
    std::vector<std::string> file_lines;
    {
        std::istringstream in(bytes);
        for (std::string l; std::getline(in, l);) file_lines.push_back(l);
    }
    const QRegularExpression numbered(QStringLiteral("^Last (\\d+) (\\S+)"));
    const QRegularExpression by_line(QStringLiteral("^Last \"([^\"]*)\" \\(Dateizeilen (\\d+) und \\d+\\)"));
    int told_numbered = 0, told_by_line = 0;
    const auto check = [&](const std::string& line) {
        const QString l = QString::fromStdString(line);
        if (const QRegularExpressionMatch m = numbered.match(l); m.hasMatch()) {
            const int row = m.captured(1).toInt() - 1;
            ASSERT_LT(row, w->loads_model()->rowCount()) << line;
            // Named by its field or by its name in quotes: the row's load either way.
            const QString name = w->loads_model()->item(row, 0)->text();
            EXPECT_TRUE(!m.captured(2).startsWith(QLatin1Char('"')) || l.contains(QLatin1Char('"') + name + QLatin1Char('"')))
                << line;
            ++told_numbered;
        } else if (const QRegularExpressionMatch m = by_line.match(l); m.hasMatch()) {
            const size_t at = size_t(m.captured(2).toInt()) - 1;
            ASSERT_LT(at, file_lines.size());
            EXPECT_EQ(file_lines[at], m.captured(1).toStdString()) << line;
            for (int r = 0; r < w->loads_model()->rowCount(); ++r)
                EXPECT_NE(w->loads_model()->item(r, 0)->text(), m.captured(1)) << line;
            ++told_by_line;
        }
    };
    for (const std::string& l : lines) check(l);
    EXPECT_EQ(told_numbered, 2);   // row 3's M_d and k_mod
    EXPECT_EQ(told_by_line, 2);
    EXPECT_TRUE(calllog::contains(u8"Last 3 M_d links: in der Datei \"1e400\", übernommen 9999"));
    EXPECT_TRUE(calllog::contains(u8"Last 3 \"F4 frei 1.5\" k_mod frei höchstens 1.1"));
    // The panel's line names the loads left out by their lines, the print's forces table holds row 3.
    calculate();
    const QString status = find<QLabel>("erg_status")->text().replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    EXPECT_TRUE(status.contains(QStringLiteral("Ermittelt ohne Last \"F2 frei abc\" (Dateizeilen %1 und %2)").arg(POSITION_LOADS_LINE + 5).arg(POSITION_LOADS_LINE + 6)))
        << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Last \"F3 5B\" (Dateizeilen %1 und %2)").arg(POSITION_LOADS_LINE + 7).arg(POSITION_LOADS_LINE + 8))) << status.toStdString();
    const std::string list = preview();
    EXPECT_NE(list.find(u8"- Last 3 M╬\\d╬r links: in der Datei \"1e400\", übernommen 9999"), std::string::npos);
    EXPECT_NE(list.find(QStringLiteral("   3  F4 frei 1.5").toStdString()), std::string::npos);
    // A k_mod typed into row 3 is named "Last 3" too.
    calllog::clear();
    type_into_cell(2, 8, QStringLiteral("0.7555"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(calllog::contains(u8"Last 3 \"F4 frei 1.5\": k_mod 0.7555 übernommen als 0.755"));
}

// Every number field the file fills holds at least the decimals the core's reading holds it to, so that
// no field takes a value the core read as a rounding of it; a box that held fewer would calculate and save
// another number than the core prints.
TEST_F(WindowHeldValues, EveryNumberFieldHoldsTheDecimalsTheCoreReads)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    open(*d);
    int boxes = 0;
    for (const PositionField& f : position_fields()) {
        if (!f.d || !f.widget || f.decimals < 0) continue;
        auto* box = w->findChild<QDoubleSpinBox*>(QString::fromLatin1(f.widget));
        if (!box) continue;
        ++boxes;
        EXPECT_GE(box->decimals(), f.decimals) << f.member;
    }
    EXPECT_GT(boxes, 5);
}
