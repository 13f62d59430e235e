// The rules of the form's position as the core judges them (core/derived_inputs.h), on the form:
// each rule's label and whether it is broken, the bars' admissible lengths, and every broken rule's text.
#pragma once
#include "core/derived_inputs.h"
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QWidget;
class Ui_MainWindow;

// The labels of the core's opening rules (core/method_rules.h), in its order.
enum GeometryRule {
    RULE_HRO = OPENING_RULE_HRO,
    RULE_HRU = OPENING_RULE_HRU,
    RULE_A = OPENING_RULE_A,
    RULE_HD = OPENING_RULE_HD,
    RULE_D = OPENING_RULE_D,
    RULE_COUNT = OPENING_RULE_COUNT
};

struct GeometryRuleResult {
    double h_d = 0;   // opening height h - h_ro - h_ru (mm)
    double a = 0;     // opening length; h_d for a circular opening (mm)
    double d = 0;     // diagonal of a rectangular opening, diameter of a circular one
    QString text[RULE_COUNT];
    bool violated[RULE_COUNT] = {};
    // Glued-on plates reaching beyond a chord, or without width or thickness: the label beside h_1.
    QString plate_text;      // rich text of the rule; empty without plates
    bool plate_violated = false;
    // The plates' proportions of the annex: a_r between 0,25 a and 0,6 l_t,90 (its own label), h_1 ≥ 0,25 a
    // (with the edge's rule beside h_1).
    QString plate_width_text;
    bool plate_width_violated = false;
    // An unreinforced opening in service class 3.
    bool inadmissible = false;
    // An unreinforced opening in solid softwood or hardwood.
    bool solid_unreinforced = false;
    // Rods or screws are anchored beyond both crack lines and stay inside the beam: the admissible
    // lengths of the core arrangement.
    QString bar_text;        // rich text of the admissible range; empty without rods or screws
    bool bar_violated = false;
    bool bar_unmet = false;  // no length anchors the bars beyond both crack lines (the core's rule)
    // Carbon-steel screws with d > 4 mm in service class 3 (the fastener library's input check).
    bool screws_barred_nkl3 = false;
    // The core's verdict on the rods' or screws' arrangement: none to design (core/method_rules.h).
    bool arrangement_rejected = false;
    // A label whose rule rests on a value the reading replaced and the user has not confirmed judges nothing:
    // neither kept nor broken, it says what it waits for ("nicht beurteilt, bis …"); empty where it is judged.
    QString waits[RULE_COUNT];
    QString plate_waits, plate_width_waits, bar_waits, nkl3_waits, wood_kind_waits;
    bool size_waits = false;   // the rule d > 50 mm of every opening is not judged
    // Every violated rule in the core's words with the values that break it, for messages and tool tips; a rule
    // that is not judged is none of them.
    QStringList violations;
    std::vector<PositionRule> violated_rules;   // the rule of each of violations
    // A rule's words with its values, "" while it holds.
    QString breach(PositionRule rule) const;
    bool any_violated() const;
};

// The labels of the replaced values a rule rests on while they are not confirmed (core's rule_waits_for).
using RuleWaits = std::function<std::vector<std::string>(PositionRule)>;

// The labels' texts and verdicts of what the core derived and judged from the form; with `waits` a rule that
// rests on a replaced value is not judged.
GeometryRuleResult evaluate_geometry_rules(const DerivedInputs& x, const RuleWaits& waits = RuleWaits());

// Gives the five rule labels of both tabs their texts and styles: kept, broken, and not judged (its tool tip says
// what it waits for).
void show_geometry_rules(Ui_MainWindow& ui, const GeometryRuleResult& r, const QString& style_ok,
                         const QString& style_violated, const QString& style_waiting = QString());

// The rule labels of the system tab take the texts and styles of the reinforcement tab's, or the other
// way round.
void copy_rule_labels(Ui_MainWindow& ui, bool to_reinforcement_tab);

// A rule counts as violated while its system-tab label carries the violated style.
bool geometry_rule_shown_violated(const Ui_MainWindow& ui, const QString& style_violated);

// The service-class, wood-kind, bar-length and plate rules on the form: the service class 3 button,
// the chosen solid wood kind's button and a rule label beside the rod length, the screw lengths and
// the plates' edge h_1 (made on first use), in the rules' styles.
void show_further_rules(Ui_MainWindow& ui, const GeometryRuleResult& r, const QString& style_ok,
                        const QString& style_violated, const QString& style_waiting = QString());

// The calculate, preview and print actions' tool tips: their own text, and while they are
// disabled the rules that stop them.
void explain_design_actions(Ui_MainWindow& ui, const QStringList& reasons);

// Calculate, preview and print are enabled and disabled together.
void enable_design_actions(Ui_MainWindow& ui, bool enabled);

// Gives a widget a style sheet unless it has that one already: applying a sheet re-polishes the
// widget and its children, which costs more than the rest of a redisplay.
void set_style_sheet(QWidget* w, const QString& style);
