// Hints the window derives from the inputs on screen.
#include "gui/main_window.h"

#include "core/tavo52_data.h"
#include "core/position_read_report.h"
#include "core/print_rules.h"
#include "core/unconfirmed_values.h"
#include "gui/geometry_rules.h"
#include <QTimer>

void MainWindow::update_unconfirmed_hint()
{
    const int tab = tabWidget->indexOf(tab_verstaerkung);
    if (tab < 0) return;
    // The note looks its values up in the active set's files: made again only when what it reads changes.
    const QByteArray inputs = QByteArray::fromStdString(unconfirmed_values_inputs(data_object));
    if (inputs == hint_inputs_shown) return;
    tabWidget->setTabToolTip(tab, QString::fromStdString(unconfirmed_values_note(data_object)));
    hint_inputs_shown = inputs;
}

// The rules of the form as the core judges them; a rule resting on a value the reading replaced and the user has
// not confirmed is not judged.
GeometryRuleResult MainWindow::form_rules() const
{
    // The findings a rule can rest on: a field's, not yet confirmed (a load's forces are no rule's values).
    PositionReadReport fields;
    for (const PositionReadReport::Finding& f : data_object.open_report.findings)
        if (!f.confirmed && f.value_key().compare(0, 5, "Last ") != 0) fields.findings.push_back(f);
    const DerivedInputs x = form_derived();
    if (fields.findings.empty()) return evaluate_geometry_rules(x);
    const TAVO52_DATA& form = form_data();
    return evaluate_geometry_rules(x, [&fields, &form](PositionRule rule) { return rule_waits_for(rule, form, fields); });
}

// The core's verdict on the arrangement of the rods or screws on screen. An unreadable screw table is
// no rule: the checks that need no table are made, and the opening's check names the table.
bool MainWindow::arrangement_rejected() const
{
    if (!gb_Verstaerkung->isChecked() || !(rb_verst_schrauben->isChecked() || rb_verst_gewindestangen->isChecked()))
        return false;
    return form_rules().arrangement_rejected;
}

// Every rule the core names as broken, in its words with its values.
QStringList MainWindow::rule_violations() const
{
    return form_rules().violations;
}

void MainWindow::apply_rules()
{
    const GeometryRuleResult r = form_rules();
    show_geometry_rules(*this, r, style_regel_ok, style_regel_verletzt, style_regel_offen);
    show_further_rules(*this, r, style_regel_ok, style_regel_verletzt, style_regel_offen);
    const bool was = actionCalculation->isEnabled();
    enable_design_actions(*this, !r.any_violated() && !r.arrangement_rejected);
    const QStringList& reasons = r.violations;
    explain_design_actions(*this, reasons);
    // The panel says why nothing can be calculated: it follows the rules, also where no input changed
    // (another parameter set) or a value was moved into its range.
    if (was != actionCalculation->isEnabled() || reasons != rules_shown) {
        rules_shown = reasons;
        QTimer::singleShot(0, this, [this] { show_results(); });
    }
}
