// What the results panel shows for a result list: a row per check and a verdict for the frame.
// A verdict is given only for a calculation of the inputs on screen; a value that was not
// computed shows no number and no bar.
#pragma once
#include <QString>
#include <QVector>
#include "core/tavo52_data.h"
#include "core/verdict.h"

struct ResultRowView {
    QString text;          // "45.75 %", "nicht nachweisbar", or empty when nothing was computed
    int bar = 0;           // 0 .. 120
    bool failed = false;   // the check does not pass (or could not be verified)
};

// One row for a utilisation as the checks leave it: a negative value is the checks' mark for
// "not computed" (no loads), a value that is no finite number could not be verified.
ResultRowView result_row_view(double eta);

enum class PanelVerdict { None, Passed, Failed };

class UnconfirmedValuesHeld;

// What every row of one refresh of the panel rests on.
struct PanelFacts {
    const UnconfirmedValuesHeld* unconfirmed = nullptr;   // the replaced values, worked once for the refresh
    bool calculated = false;               // a calculation ran
    bool current = false;                  // of the inputs on screen
    bool calculated_on_replaced = false;   // on a replaced value the user had not confirmed
    bool withheld = false;                 // replaced values not confirmed: no verdict
    bool breach = false;                   // a detailing rule not met (the checks' 2.0)
    RulesFound rules;                      // the rules the inputs of the results break, as the print finds them
    bool on[3] = {};                       // the opening check, bending and shear switched on
};

// What a check's row shows: a percentage with its bar, or a word on the bar in their place.
struct PanelRow {
    ResultRowView view;
    QString word;   // "nicht geführt (ausgeschaltet)", "kein Urteil"; empty where the view shows the row
};

// The row of the panel's check `row` (0 opening, 1 bending, 2 shear) for the results of d. A check the print
// does not judge (its section's "n.n.") shows no percentage: a rule the inputs break ("Regel verletzt") or
// "nicht nachweisbar" in its place.
PanelRow panel_row(const TAVO52_DATA& d, int row, const PanelFacts& facts);

// The frame's verdict. None unless the results belong to the inputs on screen and something was
// computed; Failed when any check fails, could not be verified, or a check switched on is missing
// from the list (the opening check that could not run).
// A detailing rule not met (rule_breached) fails the verdict whatever the utilisations.
PanelVerdict panel_verdict(bool current, const QVector<CheckResult>& results, bool bending_on, bool shear_on,
                           double eta_max, bool rule_breached = false);

// The status line for the checks of the list that could not be verified, one line each with the
// check and its cause (core's not_verifiable_cause); empty when every listed check was verified. A refresh
// hands on the replaced values it worked once.
QString not_verifiable_status(const TAVO52_DATA& d, const RulesFound& rules, bool bending_on, bool shear_on,
                              const UnconfirmedValuesHeld* unconfirmed = nullptr);

// A status text of the program's own (symbols written "R_ax,k", lines split by '\n') as rich text,
// each symbol's index set as a subscript the way the print sets it; with symbols false (a text
// holding names) only escaped.
QString symbols_rich_text(const QString& plain, bool symbols = true);
