// Hints the window derives from the inputs on screen.
#include "gui/main_window.h"

#include "core/tavo52_data.h"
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

// The core's verdict on the arrangement of the rods or screws on screen. An unreadable screw table is
// no rule: the checks that need no table are made, and the opening's check names the table.
bool MainWindow::arrangement_rejected() const
{
    if (!gb_Verstaerkung->isChecked() || !(rb_verst_schrauben->isChecked() || rb_verst_gewindestangen->isChecked()))
        return false;
    return evaluate_geometry_rules(form_derived()).arrangement_rejected;
}

// Every rule the core names as broken, in its words with its values.
QStringList MainWindow::rule_violations() const
{
    return evaluate_geometry_rules(form_derived()).violations;
}

void MainWindow::apply_rules()
{
    const GeometryRuleResult r = evaluate_geometry_rules(form_derived());
    show_geometry_rules(*this, r, style_regel_ok, style_regel_verletzt);
    show_further_rules(*this, r, style_regel_ok, style_regel_verletzt);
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
