// The geometry rules of the opening as the core judges them and the window shows them: each rule
// just inside and just outside its limit, the texts of the unreinforced and reinforced rules, and
// their display with the three design actions.
#include "../core/method_limit_cases.h"
#include "core/method_rules.h"
#include "gui/geometry_rules.h"
#include "gui/main_window_form.h"
#include "materials/material_codes.h"
#include <QMainWindow>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A position as the form would hold it: glued-laminated timber (no solid-timber rule) unless said.
struct RuleInput {
    double h = 0, h_ro = 0, h_ru = 0, a = 0;
    bool circular = false, reinforced = false, plates = false;
    double h_1 = 0, a_r = 0, t_r = 0;
    bool service_class_3 = false, solid_timber = false;
    int bars = REINFORCEMENT_NONE;   // rods or screws; a reinforcement without plates takes rods
    double bar_length = 0, bar_d = 0;
    bool bars_from_top = true;
};

// What the core derives and judges from the position, as the labels show it. Screws of no listed
// product keep their own d and l.
GeometryRuleResult evaluate(const RuleInput& r)
{
    DerivationInput in;
    in.holzart = r.solid_timber ? MAT_SOFTWOOD : MAT_GLULAM_EC;
    in.nkl = r.service_class_3 ? 3 : 1;
    in.typ_durchbruch = r.circular ? 1 : 0;
    in.b = 400, in.h = r.h, in.h_ro = r.h_ro, in.h_ru = r.h_ru, in.a = r.a;
    in.verstaerkt = r.reinforced ? 1 : 0;
    in.verst_typ = r.plates ? REINFORCEMENT_PLATES : r.bars == REINFORCEMENT_SCREWS ? REINFORCEMENT_SCREWS : REINFORCEMENT_RODS;
    in.h_1 = r.h_1, in.a_r = r.a_r, in.t_r = r.t_r;
    in.d_r = r.bar_d, in.l_e = r.bar_length, in.n_gs = 1, in.unten_gs = r.bars_from_top ? 0 : 1;
    in.typ_schraube = -1, in.sc_d = r.bar_d, in.sc_l = r.bar_length, in.n_sc = 1, in.unten_sc = r.bars_from_top ? 0 : 1;
    return evaluate_geometry_rules(derive_inputs(in));
}

struct RuleCase {
    const char* what;
    double h, h_ro, h_ru, a;
    bool circular, reinforced, plates;
    const char* violated;   // hro hru a hd d
};

std::string mask(const GeometryRuleResult& r)
{
    std::string m;
    for (bool v : r.violated) m += v ? '1' : '0';
    return m;
}

} // namespace

TEST(GeometryRules, EachRuleAtItsBoundary)
{
    // Each case sits on a limit or a millimetre beside it, taken from the limit's constant.
    // Unreinforced, h = 400: h_ro, h_ru >= 140; a <= 160; h_d <= 0.15 h = 60; d > 50.
    // Reinforced, h = 400: h_ro, h_ru >= 100; a <= 400; h_d <= 160 (plates) or 120 (rods, screws); a/h_d <= 2.5.
    const double h = 400;
    const double u_chord = UNREINFORCED_CHORD_MIN * h, u_length = UNREINFORCED_LENGTH_MAX * h;
    const double u_depth = UNREINFORCED_DEPTH_MAX * h, u_deep = (h - u_depth) / 2;   // 60, h_ro = h_ru = 170
    const double r_chord = REINFORCED_CHORD_MIN * h, r_length = REINFORCED_LENGTH_MAX * h;
    const double b_depth = BARS_DEPTH_MAX * h, b_deep = (h - b_depth) / 2;           // 120, h_ro = h_ru = 140
    const double p_depth = PLATES_DEPTH_MAX * h, p_deep = (h - p_depth) / 2;         // 160, h_ro = h_ru = 120
    const double between = (h - (b_depth + p_depth) / 2) / 2;   // h_d = 140: past the bars' limit, inside the plates'
    // d = 50 as a rectangle a 30 x h_d 40 and as a circle.
    const double size = OPENING_SIZE_MIN, square = (h - 0.8 * size) / 2, circle = (h - size) / 2;
    const double ratio_depth = 100, ratio_length = REINFORCED_LENGTH_PER_DEPTH_MAX * ratio_depth;   // a/h_d = 250/100
    // h 406: h_d 61, a millimetre past 0.15 h = 60.9 when rounded up (the label's limit).
    const double odd_h = 406, odd_depth = std::floor(UNREINFORCED_DEPTH_MAX * odd_h) + 1;
    const RuleCase cases[] = {
        {"unreinforced, all hold (h_d 60, d = sqrt(100^2 + 60^2) = 116.6)", h, u_deep, u_deep, 100, false, false, false, "00000"},
        {"h_ro 140 = 0.35 h holds", h, u_chord, h - u_chord - u_depth, 100, false, false, false, "00000"},
        {"h_ro 139 < 140", h, u_chord - 1, h - u_chord - u_depth + 1, 100, false, false, false, "10000"},
        {"h_ru 140 holds", h, h - u_chord - u_depth, u_chord, 100, false, false, false, "00000"},
        {"h_ru 139 < 140", h, h - u_chord - u_depth + 1, u_chord - 1, 100, false, false, false, "01000"},
        {"a 160 = 0.4 h holds", h, u_deep, u_deep, u_length, false, false, false, "00000"},
        {"a 161 > 160", h, u_deep, u_deep, u_length + 1, false, false, false, "00100"},
        {"h_d 61 > 60", h, u_deep, u_deep - 1, 100, false, false, false, "00010"},
        {"h_ro = h_ru = 0.35 h: h_d 120 > 60 only", h, u_chord, u_chord, 100, false, false, false, "00010"},
        {"h 406, h_d 61 > 0.15 * 406 = 60.9 (the label's limit)", odd_h, 172, odd_h - 172 - odd_depth, 100, false, false,
         false, "00010"},
        {"h_d 0 is no opening", h, 200, 200, 100, false, false, false, "00010"},
        {"h_d -20 is no opening", h, 210, 210, 100, false, false, false, "00010"},
        {"a 30, h_d 40: d = 50 not > 50", h, square, square, 0.6 * size, false, false, false, "00001"},
        {"a 30, h_d 41: d = 50.99", h, square, square - 1, 0.6 * size, false, false, false, "00000"},
        {"circle h_d 50: d = 50", h, circle, circle, 999, true, false, false, "00001"},
        {"circle h_d 51", h, circle, circle - 1, 999, true, false, false, "00000"},
        {"rods, all hold (h_d 120 = 0.3 h, a/h_d 1.67)", h, b_deep, b_deep, 200, false, true, false, "00000"},
        {"rods, h_ro 100 = 0.25 h holds", h, r_chord, h - r_chord - b_depth, 200, false, true, false, "00000"},
        {"rods, h_ro 99 < 100", h, r_chord - 1, h - r_chord - b_depth + 1, 200, false, true, false, "10000"},
        {"rods, h_ru 99 < 100", h, h - r_chord - b_depth + 1, r_chord - 1, 200, false, true, false, "01000"},
        {"rods, h_d 121 > 120", h, b_deep, b_deep - 1, 200, false, true, false, "00010"},
        {"plates, h_d 121 <= 160", h, b_deep, b_deep - 1, 200, false, true, true, "00000"},
        {"rods, h_d 140 = 0.35 h > 0.3 h", h, between, between, 200, false, true, false, "00010"},
        {"plates, h_d 140 = 0.35 h <= 0.4 h", h, between, between, 200, false, true, true, "00000"},
        {"plates, h_d 161 > 160", h, p_deep, p_deep - 1, 200, false, true, true, "00010"},
        {"plates, a 400 = h, a/h_d = 400/160 = 2.5", h, p_deep, p_deep, r_length, false, true, true, "00000"},
        {"plates, a 401 > h, a/h_d = 2.506", h, p_deep, p_deep, r_length + 1, false, true, true, "00101"},
        {"rods, a/h_d = 250/100 = 2.5 holds", h, (h - ratio_depth) / 2, (h - ratio_depth) / 2, ratio_length, false, true,
         false, "00000"},
        {"rods, a/h_d = 251/100 > 2.5", h, (h - ratio_depth) / 2, (h - ratio_depth) / 2, ratio_length + 1, false, true,
         false, "00001"},
        {"rods, h_d -20 is no opening", h, 210, 210, 100, false, true, false, "00010"},
        // A circle without depth breaks its depth rule alone, as a rectangle does: its size rests on the depth it lacks.
        {"screws, circle h_d 0", h, 200, 200, 0, true, true, false, "00010"},
        // A reinforced hole of d ≤ 50 lies outside the method: a 30 x h_d 40 is d = 50, a 30 x h_d 41 holds.
        {"rods, 30 x 40: d = 50", h, 180, 180, 30, false, true, false, "00001"},
        {"plates, round h_d 30", h, 185, 185, 0, true, true, true, "00001"},
        {"rods, 30 x 41: d = 50.8", h, 180, 179, 30, false, true, false, "00000"},
    };
    for (const RuleCase& c : cases) {
        RuleInput in;
        in.h = c.h; in.h_ro = c.h_ro; in.h_ru = c.h_ru; in.a = c.a;
        in.circular = c.circular; in.reinforced = c.reinforced; in.plates = c.plates;
        // Plates lying on the beam in the annex's proportions: a_r = h_1 = 0.25 a (a = 401: 100.25 <= 120 = h_ro
        // and <= 0.6 * 0.5 (160 + 400) = 168).
        in.h_1 = 0.25 * c.a; in.a_r = 0.25 * c.a; in.t_r = 15;
        // Rods d_r 6 through the whole depth: h_ru >= 60 beyond the lower crack line.
        in.bar_d = 6; in.bar_length = c.h;
        const GeometryRuleResult r = evaluate(in);
        EXPECT_EQ(mask(r), c.violated) << c.what;
        EXPECT_EQ(r.any_violated(), std::string(c.violated) != "00000") << c.what;
    }
}

TEST(GeometryRules, CircleTakesItsHeightAsLengthAndDiameter)
{
    RuleInput in;
    in.h = 500; in.h_ro = 150; in.h_ru = 150; in.a = 17; in.circular = true;
    const GeometryRuleResult r = evaluate(in);
    EXPECT_EQ(r.h_d, 200);
    EXPECT_EQ(r.a, 200);
    EXPECT_DOUBLE_EQ(r.d, 200.0);
}

TEST(GeometryRules, Texts)
{
    RuleInput in;
    in.h = 400; in.h_ro = 170; in.h_ru = 170; in.a = 100;
    GeometryRuleResult r = evaluate(in);
    const QString sub = QStringLiteral("<span style=\" vertical-align:sub;\">");
    EXPECT_EQ(r.text[RULE_HRO], QStringLiteral("<html><head/><body><p>h") + sub +
                                    QStringLiteral("ro</span> \u2265 0,35 h</p></body></html>"));
    // The opening's length a, not a height: no subscript.
    EXPECT_EQ(r.text[RULE_A], QStringLiteral("<html><head/><body><p>a \u2264 0,4 h</p></body></html>"));
    EXPECT_EQ(r.text[RULE_D], QStringLiteral(" d > 50"));

    in.reinforced = true;
    r = evaluate(in);
    EXPECT_TRUE(r.text[RULE_HRU].contains(QStringLiteral("ru</span> \u2265 0,25 h")));
    EXPECT_TRUE(r.text[RULE_A].contains(QStringLiteral("<p>a \u2264 h</p>")));
    EXPECT_TRUE(r.text[RULE_HD].contains(QStringLiteral("d</span> \u2264 0,3 h")));
    // A reinforced opening's last label states its proportion and its size.
    EXPECT_EQ(r.text[RULE_D], QStringLiteral("<html><head/><body><p>a/h") + sub +
                                  QStringLiteral("d</span> \u2264 2,5; d > 50</p></body></html>"));
    in.plates = true;
    r = evaluate(in);
    EXPECT_TRUE(r.text[RULE_HD].contains(QStringLiteral("d</span> \u2264 0,4 h")));
    EXPECT_EQ(r.plate_text, QStringLiteral("<html><head/><body><p>h") + sub + QStringLiteral("1</span> \u2264 min(h") + sub +
                                QStringLiteral("ro</span>; h") + sub + QStringLiteral("ru</span>); h") + sub +
                                QStringLiteral("1</span> \u2265 0,25 a</p></body></html>"));
    EXPECT_EQ(r.plate_width_text, QStringLiteral("<html><head/><body><p>0,25 a \u2264 a") + sub +
                                      QStringLiteral("r</span> \u2264 0,6 l") + sub + QStringLiteral("t,90</span></p></body></html>"));
}

TEST(GeometryRules, LabelsOfBothTabsAndTheActions)
{
    const QString ok = QStringLiteral("border: 1px solid DimGrey; background-color: LightGreen ; qproperty-alignment: AlignCenter;");
    const QString bad = QStringLiteral("border: 1px solid DimGrey; background-color: Salmon ; qproperty-alignment: AlignCenter;");
    QMainWindow mw;
    Ui_MainWindow ui;
    ui.setupUi(&mw);

    RuleInput in;
    in.h = 400; in.h_ro = 170; in.h_ru = 169; in.a = 100;   // h_d 61 > 60
    GeometryRuleResult r = evaluate(in);
    show_geometry_rules(ui, r, ok, bad);
    EXPECT_EQ(ui.lb_kommentar_hd->styleSheet(), bad);
    EXPECT_EQ(ui.lb_kommentar_hd_2->styleSheet(), bad);
    EXPECT_EQ(ui.lb_kommentar_hro->styleSheet(), ok);
    EXPECT_EQ(ui.lb_kommentar_d_2->text(), QStringLiteral(" d > 50"));
    EXPECT_TRUE(geometry_rule_shown_violated(ui, bad));

    in.h_ru = 170;
    show_geometry_rules(ui, evaluate(in), ok, bad);
    EXPECT_FALSE(geometry_rule_shown_violated(ui, bad));
    EXPECT_EQ(ui.lb_kommentar_hd_2->styleSheet(), ok);

    enable_design_actions(ui, false);
    EXPECT_FALSE(ui.actionCalculation->isEnabled());
    EXPECT_FALSE(ui.actionDruckvorschau->isEnabled());
    EXPECT_FALSE(ui.actionDrucken->isEnabled());
    enable_design_actions(ui, true);
    EXPECT_TRUE(ui.actionCalculation->isEnabled() && ui.actionDruckvorschau->isEnabled() && ui.actionDrucken->isEnabled());
}

// Admissibility and the bars' length: each at its boundary, with the text that names the violation.
TEST(GeometryRules, ServiceClassAndBarLengthAtTheirBoundaries)
{
    struct Case {
        const char* what;
        bool reinforced, nkl3, circular, from_top;
        int bars;
        double d, length;
        bool violated;
        const char* names;   // part of the violation text, or ""
        const char* label;   // part of the label's range, or ""
    };
    // h = 400, h_ro = 150, h_ru = 130: h_d = 120. Beyond each crack line rods need max(10 d, 0.5 d²)
    // (d 12: 120, d 16: 160), screws 4 d (d 8: 32). From the top: l_min = 150 + 120 + 120 = 390 for rods 12
    // (circle: 150 + 0.85 * 120 + 120 = 372), screws 8: 150 + 120 + 32 = 302; from the bottom rods 12:
    // 130 + 120 + 120 = 370. At most h = 400. Rods 16 from the top keep only h_ro = 150 < 160 above the line.
    const Case cases[] = {
        // The method admits unreinforced openings in service classes 1 and 2 only, whatever set is active.
        {"NKL 3 unreinforced", false, true, false, true, REINFORCEMENT_NONE, 0, 0, true,
         "NKL 3 nur bei verstärkten Querschnitten", ""},
        {"NKL 2 unreinforced", false, false, false, true, REINFORCEMENT_NONE, 0, 0, false, "", ""},
        {"NKL 3 reinforced", true, true, false, true, REINFORCEMENT_RODS, 12, 395, false, "", "390 mm"},
        {"rods 400 = h", true, false, false, true, REINFORCEMENT_RODS, 12, 400, false, "", "h = 400 mm"},
        {"rods 401 > h", true, false, false, true, REINFORCEMENT_RODS, 12, 401, true,
         "Gewindestangen länger als der Träger: l_e = 401 mm > h = 400 mm", ""},
        {"rods 390 reach l_min", true, false, false, true, REINFORCEMENT_RODS, 12, 390, false, "", ""},
        {"rods 389 short of l_min", true, false, false, true, REINFORCEMENT_RODS, 12, 389, true,
         "Gewindestangen zu kurz: l_e = 389 mm < 390 mm (Verankerungslänge l_ad ≥ 120 mm hinter jeder Risslinie)",
         "390 mm"},
        {"rods 372 from the top of a circle", true, false, true, true, REINFORCEMENT_RODS, 12, 372, false, "",
         "372 mm"},
        {"rods 371 from the top of a circle", true, false, true, true, REINFORCEMENT_RODS, 12, 371, true,
         "l_e = 371 mm < 372 mm", ""},
        {"rods 370 from the bottom", true, false, false, false, REINFORCEMENT_RODS, 12, 370, false, "", "370 mm"},
        // No length anchors them: the label says so and the core's rule is named; the length itself is held
        // only to crossing the opening (h_ro + h_d = 270) inside the beam.
        {"rods 16 from the top: no length", true, false, false, true, REINFORCEMENT_RODS, 16, 400, false,
         "Gewindestangen: Verankerungslänge l_ad ≥ max{0,5 d_r²; 10 d_r} = 160 mm passt nicht: oberhalb der "
         "Risslinie bleiben nur 150 mm",
         "keine Länge"},
        {"rods 16 from the top ending at the opening", true, false, false, true, REINFORCEMENT_RODS, 16, 270, true,
         "Gewindestangen kreuzen den Durchbruch nicht: l_e = 270 mm ≤ 270 mm", "keine Länge"},
        {"screws 302 reach l_min", true, false, false, true, REINFORCEMENT_SCREWS, 8, 302, false, "", "302 mm"},
        {"screws 301 short of l_min", true, false, false, true, REINFORCEMENT_SCREWS, 8, 301, true,
         "Schrauben zu kurz: l = 301 mm < 302 mm (Verankerungslänge l_ad ≥ 32 mm", ""},
        {"screws 400.5 > h", true, false, false, true, REINFORCEMENT_SCREWS, 8, 400.5, true,
         "Schrauben länger als der Träger: l = 400,5 mm > h = 400 mm", ""},
    };
    for (const Case& c : cases) {
        RuleInput in;
        in.h = 400; in.h_ro = 150; in.h_ru = 130; in.a = 100;
        in.reinforced = c.reinforced; in.service_class_3 = c.nkl3;
        in.circular = c.circular; in.bars_from_top = c.from_top; in.bars = c.bars; in.bar_length = c.length;
        in.bar_d = c.d;
        const GeometryRuleResult r = evaluate(in);
        if (c.reinforced) { EXPECT_EQ(mask(r), "00000") << c.what; }
        EXPECT_EQ(r.inadmissible || r.bar_violated, c.violated) << c.what;
        EXPECT_EQ(r.violations.join("|").contains(QString::fromUtf8(c.names)), true)
            << c.what << ": " << r.violations.join("|").toStdString();
        EXPECT_TRUE(r.bar_text.contains(QString::fromUtf8(c.label))) << c.what << ": " << r.bar_text.toStdString();
        EXPECT_EQ(r.bar_unmet, c.d == 16) << c.what;
        // Only a rule that cannot be met is named beside lengths that stop nothing.
        if (!c.violated && c.reinforced) { EXPECT_EQ(r.violations.isEmpty(), !r.bar_unmet) << c.what; }
    }
}

// Residual heights that fill the beam name the rule they break, with their values.
TEST(GeometryRules, OpeningThatDoesNotFitTheBeam)
{
    RuleInput in;
    in.h = 240; in.h_ro = 9999; in.h_ru = 102; in.a = 90;
    const GeometryRuleResult r = evaluate(in);
    EXPECT_TRUE(r.violated[RULE_HD]);
    EXPECT_TRUE(r.text[RULE_HD].contains(QStringLiteral("ro</span> + h<span style=\" vertical-align:sub;\">ru</span> &lt; h")));
    EXPECT_EQ(r.violations, QStringList{QStringLiteral("h_ro + h_ru < h (h_ro + h_ru = 10101 mm, h = 240 mm)")});
}

// The method's limits on the window's rule labels: the positions the core prints in its own table,
// each label of both tabs in the violated style exactly where the core names a broken rule.
TEST(GeometryRules, TheMethodsLimitsOnTheLabels)
{
    const QString ok = QStringLiteral("background-color: LightGreen;");
    const QString bad = QStringLiteral("background-color: Salmon;");
    QMainWindow mw;
    Ui_MainWindow ui;
    ui.setupUi(&mw);
    QLabel* const sys[RULE_COUNT] = {ui.lb_kommentar_hro, ui.lb_kommentar_hru, ui.lb_kommentar_a, ui.lb_kommentar_hd,
                                     ui.lb_kommentar_d};
    QLabel* const verst[RULE_COUNT] = {ui.lb_kommentar_hro_2, ui.lb_kommentar_hru_2, ui.lb_kommentar_a_2,
                                       ui.lb_kommentar_hd_2, ui.lb_kommentar_d_2};
    for (const LimitCase& c : limit_cases()) {
        SCOPED_TRACE(c.what);
        RuleInput in;
        in.h = c.h; in.h_ro = c.h_ro; in.h_ru = c.h_ru; in.a = c.a;
        in.circular = c.circular;
        in.reinforced = c.kind >= 0;
        in.plates = c.kind == REINFORCEMENT_PLATES;
        in.h_1 = c.h_1; in.a_r = c.a_r; in.t_r = 15;
        if (c.kind == REINFORCEMENT_RODS || c.kind == REINFORCEMENT_SCREWS) {
            // d_r 6 (l_ad 60) or d 8 (4 d = 32) from the top, reaching l_ad beyond the lower crack line
            in.bars = c.kind;
            in.bar_d = c.kind == REINFORCEMENT_RODS ? 6 : 8;
            in.bar_length = c.h - c.h_ru + (c.kind == REINFORCEMENT_RODS ? 60 : 32);
        }
        ui.rb_verst_laschen->setChecked(in.plates);
        const GeometryRuleResult r = evaluate(in);
        show_geometry_rules(ui, r, ok, bad);
        show_further_rules(ui, r, ok, bad);
        std::string shown;
        for (int i = 0; i < RULE_COUNT; ++i) {
            shown += sys[i]->styleSheet() == bad ? '1' : '0';
            EXPECT_EQ(verst[i]->styleSheet(), sys[i]->styleSheet()) << i;
        }
        EXPECT_EQ(shown, c.labels);
        QStringList named;
        for (const char* b : c.broken) named << QString::fromUtf8(b);
        EXPECT_EQ(r.violations, named);
        EXPECT_EQ(r.any_violated(), !c.broken.empty());
        // The plates' label beside h_1 carries their own rules.
        auto* plate = ui.gb_laschen->findChild<QLabel*>(QStringLiteral("lb_kommentar_h1"));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->isHidden(), !in.plates);
        // The rules beside h_1: its edge, its depth 0,25 a and the plates' size; the width a_r has its own label.
        const QString all = named.join('|');
        const bool plate_broken = all.contains(QStringLiteral("h_1 ")) || all.contains(QStringLiteral("a_r > 0"));
        const bool width_broken = all.contains(QString::fromUtf8(u8"≤ a_r ≤"));
        auto* width = ui.gb_laschen->findChild<QLabel*>(QStringLiteral("lb_kommentar_a_r"));
        ASSERT_NE(width, nullptr);
        EXPECT_EQ(width->isHidden(), !in.plates);
        if (in.plates) {
            EXPECT_EQ(plate->styleSheet() == bad, plate_broken);
            EXPECT_EQ(width->styleSheet() == bad, width_broken);
            EXPECT_TRUE(width->text().contains(QString::fromUtf8(u8"0,6 l<span style=\" vertical-align:sub;\">t,90</span>")))
                << width->text().toStdString();
        }
    }
}

// A marked widget's tip names the rule it is marked for, also where rules broken before it stand in
// the list: carbon screws in NKL 3 beside a broken h_ro, solid timber beside NKL 3 unreinforced.
TEST(GeometryRules, EachTipNamesItsOwnRuleAmongOthersBroken)
{
    const QString ok = QStringLiteral("background-color: LightGreen;");
    const QString bad = QStringLiteral("background-color: Salmon;");
    QMainWindow mw;
    Ui_MainWindow ui;
    ui.setupUi(&mw);
    ui.rb_holzart_NH->setChecked(true);

    // h_ro = 100 < 0,25 h = 0,25 * 480 = 120 is broken and listed before the screws' service class.
    RuleInput screws;
    screws.h = 480; screws.h_ro = 100; screws.h_ru = 140; screws.a = 100;
    screws.reinforced = true; screws.bars = REINFORCEMENT_SCREWS; screws.service_class_3 = true;
    screws.bar_d = 8; screws.bar_length = 400;
    GeometryRuleResult r = evaluate(screws);
    ASSERT_TRUE(r.violated[RULE_HRO]);
    ASSERT_TRUE(r.screws_barred_nkl3);
    ASSERT_GE(r.violations.size(), 2);
    ASSERT_TRUE(r.violations[0].startsWith(QStringLiteral("h_ro"))) << r.violations[0].toStdString();
    show_further_rules(ui, r, ok, bad);
    for (QWidget* marked : {static_cast<QWidget*>(ui.rb_Balken_NKL3), static_cast<QWidget*>(ui.cb_rostfrei)}) {
        const std::string tip = marked->toolTip().toStdString();
        EXPECT_NE(tip.find("Kohlenstoffstahl, d = 8 mm"), std::string::npos) << tip;
        EXPECT_EQ(tip.find("h_ro"), std::string::npos) << tip;
    }

    // Unreinforced softwood in NKL 3: the service class is listed first, the wood kind's tip is its own.
    RuleInput solid;
    solid.h = 480; solid.h_ro = 100; solid.h_ru = 140; solid.a = 100;
    solid.service_class_3 = true; solid.solid_timber = true;
    r = evaluate(solid);
    ASSERT_TRUE(r.inadmissible && r.solid_unreinforced);
    show_further_rules(ui, r, ok, bad);
    EXPECT_TRUE(ui.rb_Balken_NKL3->toolTip().startsWith(QStringLiteral("NKL 3 nur bei verstärkten Querschnitten")))
        << ui.rb_Balken_NKL3->toolTip().toStdString();
    EXPECT_TRUE(ui.rb_holzart_NH->toolTip().startsWith(QString::fromUtf8("Unverstärkte Durchbrüche in Nadel- oder Laubholz")))
        << ui.rb_holzart_NH->toolTip().toStdString();
}
