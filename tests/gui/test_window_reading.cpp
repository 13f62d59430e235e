// A position is read once, by the core: opened in the window it shows, judges, names and prints the
// values the core's reading took, as a print through the core alone does; lengths hold tenths.
#include "window_fixture.h"
#include "common/position_lines.h"
#include "core/method_rules.h"
#include "../core/out_of_range_case.h"
#include "../fasteners/product_rows.h"
#include "core/derived_inputs.h"
#include "core/print_rules.h"
#include "core/unconfirmed_values.h"
#include "platform/os/codepage.h"
#include <QComboBox>
#include <QRadioButton>
#include <QLineEdit>
#include <algorithm>
#include <functional>

namespace {

class WindowReading : public WindowTest {
protected:
    std::string oli_text()
    {
        return codepage::cp437_to_utf8(testutil::read_file(oli_path));
    }

    // The printed input data: from the heading to the partial factors.
    static std::string inputs(const std::string& list)
    {
        const size_t from = list.find("Eingabedaten");
        const size_t to = list.find("Teilsicherheitsbeiwerte", from);
        EXPECT_NE(from, std::string::npos);
        return from == std::string::npos ? std::string() : list.substr(from, to - from);
    }

    static std::vector<std::string> named(const PositionReadReport& report)
    {
        std::vector<std::string> out;
        for (const PositionReadReport::Finding& f : report.findings) out.push_back(opening_finding_text(f.field, f.found, f.taken));
        return out;
    }
};

} // namespace

// Typed with a German comma as a user types it, a tenth of a millimetre is shown, judged and saved.
TEST_F(WindowReading, ATenthTypedIntoALengthIsShownAndSaved)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    open(*d);
    type_into(w->ed_Balken_hro, QStringLiteral("143,5"));
    EXPECT_EQ(w->ed_Balken_hro->value(), 143.5);
    EXPECT_EQ(w->ed_Balken_hro->findChild<QLineEdit*>()->text(), QStringLiteral("143.5"));
    EXPECT_EQ(w->ed_Balken_hro_2->value(), 143.5) << "both tabs";
    EXPECT_EQ(w->ed_Balken_h->findChild<QLineEdit*>()->text(), QStringLiteral("240")) << "whole millimetres without decimals";
    w->actionDaten_sichern->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(testutil::holds_fields(testutil::read_file(inp_path), {{"b", 120}, {"h", 240}, {"h_ro", 143.5}, {"h_ru", 70}, {"a", 100}}));
    // A finer decimal is no tenth: refused with what the field takes.
    calllog::clear();
    type_into(w->ed_Balken_hro, QStringLiteral("143,55"));
    EXPECT_EQ(w->ed_Balken_hro->value(), 143.5);
    EXPECT_TRUE(calllog::contains("h_ro [mm]: \"143,55\" hat mehr als eine Nachkommastelle.\nErlaubt sind Zahlen von 20 bis "
                                  "9999 mit höchstens einer Nachkommastelle."));
}

// One value out of each list and range, and decimals on and beside a limit: the window and a print
// through the core alone read the same values, name the same, judge alike and print the same inputs.
// The demo beam is GL30h (EC), 120 x 240, h_ro = h_ru = 70, a 100, one load "A ständig" (k_mod 0.6).
TEST_F(WindowReading, TheWindowAndTheCoreAloneReadAFileAlike)
{
    struct Case {
        const char* what;
        std::function<void(TAVO52_DATA&)> change;
        std::vector<std::string> named;
    };
    const auto rods = [](TAVO52_DATA& f) {
        // h_d = 120 = 0.3 h; rods d_r 8 from the top: l_ad ≥ max(80, 32), l_e ≥ 140 + 120 + 80 = 340.
        f.h = 400, f.h_ro = f.h_ru = (f.h - BARS_DEPTH_MAX * f.h) / 2, f.verstaerkt = 1, f.verst_typ = 1, f.unten_gs = 0, f.l_e = 400, f.n_gs = 1;
    };
    const Case cases[] = {
        // The EC glued-laminated list has 14 grades.
        {"beam grade beyond its list", [](TAVO52_DATA& f) { f.holzguete = 40; }, {u8"Holzgüte: in der Datei 40, übernommen 13"}},
        {"plate grade beyond its list",
         [](TAVO52_DATA& f) { f.verstaerkt = 1, f.verst_typ = 0, f.h = 400, f.h_ro = f.h_ru = 140, f.mat_laschen = 6, f.guete_laschen = 40, f.ftk_laschen = 10; },
         {}},
        {"plate material not offered", [](TAVO52_DATA& f) { f.mat_laschen = 9; }, {"Material Laschen: in der Datei 9, übernommen 0"}},
        {"rod steel and diameter not offered", [&](TAVO52_DATA& f) { rods(f), f.fest_gs = 28, f.d_r = 7; },
         {"Stahlgüte Gewindestangen: in der Datei 28, übernommen 23", "d_r: in der Datei 7, übernommen 8"}},
        {"screw type that does not exist", [](TAVO52_DATA& f) { f.typ_schraube = 99; }, {"Schraubentyp: in der Datei 99, übernommen 13"}},
        {"b below its field", [](TAVO52_DATA& f) { f.b = 30; }, {"b: in der Datei 30, übernommen 40"}},
        // A circle of h_d = 240 - 70 - 70 = 100 mm is 100 long.
        {"a circle's a apart from its depth", [](TAVO52_DATA& f) { f.typ_durchbruch = 1, f.a = 150; },
         {"a: in der Datei 150, übernommen 100"}},
        {"count below its field", [](TAVO52_DATA& f) { f.n_gs = -2; }, {"Anzahl Gewindestangen: in der Datei -2, übernommen 1"}},
        {"k_mod apart from its class", [](TAVO52_DATA& f) { f.lasten[0].kmod = 0.5; },
         {u8"Last 1 \"A ständig\" k_mod der Klasse ständig in NKL 1: in der Datei 0.5, übernommen 0.6"}},
        // Unreinforced h 403: 0.35 h = 141.05; h_ro 141.0499 is taken to the tenth, 141, which would break it: the
        // rule waits until h_ro is confirmed.
        {"a decimal finer than a tenth beside a limit", [](TAVO52_DATA& f) { f.h = 403, f.h_ro = 141.0499, f.h_ru = 202, f.a = 90; },
         {"h_ro: in der Datei 141.0499, übernommen 141"}},
        // 0.35 h = 141.05 held only with the hundredth; 0.35 * 410 = 143.5 held in tenths.
        {"h_ro = 0.35 h in tenths", [](TAVO52_DATA& f) { f.h = 410, f.h_ro = 143.5, f.h_ru = 206.5, f.a = 90; }, {}},
        {"h_ro a tenth short of 0.35 h", [](TAVO52_DATA& f) { f.h = 410, f.h_ro = 143.4, f.h_ru = 206.5, f.a = 90; }, {}},
        // Unreinforced a ≤ 0.4 h: h 956, 0.4 h = 382.4; a 382.5 breaks it, 382.4 holds it.
        {"a a tenth past 0.4 h", [](TAVO52_DATA& f) { f.b = 200, f.h = 956, f.h_ro = 420, f.h_ru = 420, f.a = 382.5; }, {}},
        {"a = 0.4 h", [](TAVO52_DATA& f) { f.b = 200, f.h = 956, f.h_ro = 420, f.h_ru = 420, f.a = 382.4; }, {}},
    };
    use_standard_set();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<TAVO52_DATA> file(base_position());
        c.change(*file);
        ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(*file)));

        // Through the core alone: read, judge, print.
        TAVO52_DATA core;
        core.read_data();
        const std::vector<std::string> core_named = named(core.open_report);
        if (std::string(c.what) != "plate grade beyond its list") { EXPECT_EQ(core_named, c.named); }
        // A rule resting on a value the reading replaced is not judged (the print says so): it stops nothing.
        const std::vector<RuleBreach> breaches = position_rule_breaches(core);
        const bool core_passes = std::all_of(breaches.begin(), breaches.end(), [&core](const RuleBreach& b) {
            return !rule_waits_for(b.rule, core, core.open_report).empty();
        });
        std::filesystem::remove(oli_path);
        int e = -1;
        core.cal_Print(&e);
        const std::string core_inputs = inputs(oli_text());

        calllog::clear();
        open_file();
        EXPECT_EQ(named(data_object.open_report), core_named);
        for (const std::string& line : core_named) EXPECT_TRUE(calllog::contains(line + "\n") || calllog::contains(line)) << line;
        EXPECT_FALSE(calllog::contains("Wert angepasst")) << "no reading of the window's own";
        EXPECT_EQ(w->actionCalculation->isEnabled(), core_passes);
        // What the fields show is what the core read.
        w->maske2data();
        EXPECT_EQ(data_object.b, core.b);
        EXPECT_EQ(data_object.h, core.h);
        EXPECT_EQ(data_object.h_ro, core.h_ro);
        EXPECT_EQ(data_object.a, core.a);
        EXPECT_EQ(data_object.holzguete, core.holzguete);
        EXPECT_EQ(data_object.mat_laschen, core.mat_laschen);
        EXPECT_EQ(data_object.guete_laschen, core.guete_laschen);
        EXPECT_EQ(data_object.ftk_laschen, core.ftk_laschen);
        EXPECT_EQ(data_object.fest_gs, core.fest_gs);
        EXPECT_EQ(data_object.d_r, core.d_r);
        EXPECT_EQ(data_object.l_e, core.l_e);
        EXPECT_EQ(data_object.typ_schraube, core.typ_schraube);
        EXPECT_EQ(data_object.n_gs, core.n_gs);
        EXPECT_EQ(data_object.lasten[0].kmod, core.lasten[0].kmod);
        // Its print states the same inputs and names the same values (a broken rule prints nothing).
        if (w->actionDruckvorschau->isEnabled()) {
            std::filesystem::remove(oli_path);
            w->actionDruckvorschau->trigger();
            QCoreApplication::processEvents();
            EXPECT_EQ(inputs(oli_text()), core_inputs);
        }
        w.reset();
    }
}

// Every item the window's lists offer is one the core's reading keeps: chosen, saved and read again
// through the core alone, nothing is replaced. (A list item the core does not know would be.)
TEST_F(WindowReading, EveryItemTheWindowOffersIsOneTheCoreKeeps)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    open(*d);
    const auto core_keeps = [&](const QComboBox* box, int i) {
        w->maske2data();
        ASSERT_TRUE(testutil::write_file(inp_path, position_data_text(data_object)));
        TAVO52_DATA core;
        core.read_data();
        EXPECT_EQ(named(core.open_report), std::vector<std::string>())
            << box->objectName().toStdString() << " " << box->itemText(i).toStdString();
    };
    int lists = 0;
    for (QComboBox* box : {w->cob_dr_GS, w->cob_fest_GS, w->cob_typ_schraube})
        for (int i = 0; i < box->count(); ++i, ++lists) {
            box->setCurrentIndex(i);
            core_keeps(box, i);
        }
    for (QRadioButton* kind : {w->rb_holzart_NH, w->rb_holzart_LH, w->rb_holzart_BSH_DIN, w->rb_holzart_BSH_EC}) {
        click(kind);
        for (int i = 0; i < w->cb_holzguete->count(); ++i, ++lists) {
            w->cb_holzguete->setCurrentIndex(i);
            core_keeps(w->cb_holzguete, i);
        }
    }
    for (int m = 0; m < w->cob_mat_laschen->count(); ++m) {
        w->cob_mat_laschen->setCurrentIndex(m);
        for (int i = 0; i < w->cob_guete_laschen->count(); ++i, ++lists) {
            w->cob_guete_laschen->setCurrentIndex(i);
            core_keeps(w->cob_guete_laschen, i);
        }
    }
    // 7 diameters, 7 steels, the listed screw products; 12 + 8 + 8 + 14 grades; plates 12 + 8 + 8 + 14 + 6 + 1.
    EXPECT_EQ(lists, 7 + 7 + static_cast<int>(listed_screw_products().size()) + 42 + 49);
}

// A value replaced in two steps is named once in the opening's message box, with the file's own text
// and the value the window shows: b "160,5" (no number, then below 40) and plates' f_t,k 150 (above
// 99.99, then C24's 14.5 from the plates' grade), each put where the declaration places it.
TEST_F(WindowReading, AValueReplacedInTwoStepsIsNamedOnceInTheOpeningsBox)
{
    std::unique_ptr<TAVO52_DATA> d(base_position());
    d->verstaerkt = 1, d->verst_typ = 0, d->mat_laschen = 0, d->guete_laschen = 5;
    d->h = 400, d->h_ro = d->h_ru = 140;
    std::string bytes = testutil::with_field_text(position_data_text(*d), "b", "160,5");
    bytes = testutil::with_field_text(bytes, "ftk_laschen", "150");
    ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    calllog::clear();
    open_file();
    EXPECT_TRUE(calllog::contains("\nb: in der Datei \"160,5\", übernommen 40\n"));
    EXPECT_TRUE(calllog::contains(u8"f_t,k Laschen (Nadelvollholz, C24 (S10)): in der Datei 150, übernommen 14.5"));
    std::string all;
    for (const std::string& e : calllog::entries()) all += e + "|";
    EXPECT_EQ(all.find("in der Datei 0,"), std::string::npos) << all;
    EXPECT_EQ(all.find("in der Datei 99.99"), std::string::npos) << all;
    EXPECT_EQ(w->ed_Balken_b->value(), 40);
    EXPECT_EQ(w->sb_laschen_ftk->value(), 14.5);
}
