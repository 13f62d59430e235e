// The screw and rod arrangement: whether the chosen count, diameter and length fit the section, the
// lists of admissible diameters and lengths, and the rods' length range.
#include "gui/main_window.h"
#include <QStandardItemModel>
#include <algorithm>
#include <cmath>
#include "core/position_reading.h"
#include "core/position_fields.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "gui/gui_services.h"
#include "materials/fastener_records.h"
#include "materials/screw_catalogues.h"
#include "platform/env/qt_message_box.h"

// The core writes what it derived from the inputs on screen into the data object: ρ_k, the screw
// data and the spacings (with the plates' f_t,k and a circle's a, as the calculation takes them).
// The loads' k_mod are the loads table's to write, so they are left out.
void MainWindow::store_derived_bars(DerivedInputs x)
{
    x.kmod.clear();
    apply_derived_inputs(data_object, x);
}

// The only writer of schraube_passt: after a check that applies to the form, the core's verdict on the
// arrangement (the lists' own findings only choose and enable their items).
void MainWindow::store_screw_fit(std::optional<bool> applies)
{
    if (applies)
        schraube_passt = arrangement_rejected() ? 0 : 1;
}

void MainWindow::b_check_click()
{
    int range_max = -1;
    const std::optional<bool> fits = width_fit(&range_max);
    store_screw_fit(fits);
    if (range_max < 0)
        return;
    QSpinBox* count = rb_verst_gewindestangen->isChecked() ? ed_Verst_n_GS : ed_Verst_n_SC;
    const QSignalBlocker block(count);
    set_named_range(count, count->minimum(), range_max);
}

void MainWindow::d_schraube_check_click()
{
    store_screw_fit(diameter_fit());
}

void MainWindow::l_schraube_check_click()
{
    store_screw_fit(length_fit());
}

std::optional<bool> MainWindow::width_fit(int* range_max)
{
    *range_max = -1;
    if (!gb_Verstaerkung->isChecked() || !(rb_verst_gewindestangen->isChecked() || rb_verst_schrauben->isChecked()))
        return std::nullopt;
    if (rb_verst_gewindestangen->isChecked()) {
        const DerivedInputs x = form_derived();
        store_derived_bars(x);
        const int n = x.spacings.across;
        // Fewer than one rod across the width is no arrangement: keep the field at 1, block calculating.
        *range_max = n <= 0 ? 1 : n;
        return n > 0;
    }
    // The diameters that fit are chosen from first; the count across the width is then that of the
    // chosen one.
    bool fits = diameter_fit().value_or(true);
    if (cob_d_schraube->currentIndex() < 0)
        return false;
    const DerivedInputs x = form_derived();
    store_derived_bars(x);
    const int n = x.spacings.across;
    if (n <= 0)
        return false;
    *range_max = n;
    return fits;
}

std::optional<bool> MainWindow::diameter_fit()
{
    if (!gb_Verstaerkung->isChecked() || !rb_verst_schrauben->isChecked())
        return std::nullopt;
    const auto across = [](const DerivedInputs& x) { return x.spacings.known ? x.spacings.across : 0; };
    const TAVO52_DATA& form = form_data();
    bool fits = cob_d_schraube->currentIndex() >= 0 && across(derive_inputs(form)) > 0;
    const QSignalBlocker block(cob_d_schraube);
    auto* model = qobject_cast<QStandardItemModel*>(cob_d_schraube->model());
    for (int i = 0; i < cob_d_schraube->count(); ++i) {
        // Each diameter is asked of the core as a trial; only the chosen one's values reach the data object.
        const int ni = across(derive_inputs(form, i));
        if (model && model->item(i))
            model->item(i)->setEnabled(ni > 0);
        // A chosen diameter stays chosen when it no longer fits: the check then blocks
        // calculating. Only a list without a choice gets the first diameter that fits.
        if (!fits && ni > 0 && cob_d_schraube->currentIndex() < 0) {
            cob_d_schraube->setCurrentIndex(i);
            fits = true;
        }
    }
    if (cob_d_schraube->currentIndex() >= 0)
        store_derived_bars(form_derived());
    return fits;
}

std::optional<bool> MainWindow::length_fit()
{
    if (!gb_Verstaerkung->isChecked() || !rb_verst_schrauben->isChecked())
        return std::nullopt;
    const DerivedInputs x = form_derived();
    store_derived_bars(x);
    const BarArrangement a = x.arrangement;
    const int before = cob_l_schraube->currentIndex();
    if (before >= 0)
        unlisted_screw_index.reset();
    // The length to keep: the one shown, or the one a refilled list no longer has (0: none chosen).
    double wanted = before >= 0 ? current_item_data(cob_l_schraube).toDouble() : lost_screw_length;
    lost_screw_length = 0.0;
    // A file's index the list does not have stands for the length the core takes it for.
    const bool unlisted = before < 0 && unlisted_screw_index;
    const int unlisted_at = unlisted ? *unlisted_screw_index : 0;
    std::vector<double> lengths;
    for (int i = 0; i < cob_l_schraube->count(); ++i)
        lengths.push_back(cob_l_schraube->itemData(i).toDouble());
    if (unlisted)
        wanted = screw_place_length(lengths.data(), int(lengths.size()), unlisted_at);
    const QSignalBlocker block(cob_l_schraube);
    if (auto* model = qobject_cast<QStandardItemModel*>(cob_l_schraube->model()))
        for (int i = 0; i < int(lengths.size()); ++i)
            if (model->item(i))
                model->item(i)->setEnabled(a.admits(lengths[size_t(i)]));
    const int nearest = nearest_admissible_length(lengths.data(), int(lengths.size()), wanted, a);
    if (before >= 0 && cob_d_schraube->currentIndex() >= 0 && a.admits(wanted))
        return true;
    // No admissible length: the choice stays; the core names the rule that blocks calculating.
    if (nearest < 0)
        return false;
    cob_l_schraube->setCurrentIndex(nearest);
    store_derived_bars(form_derived());
    // A chosen length the program replaced is named in the core's words; a list without a choice only gets one.
    const std::string field = screw_length_field(current_item_data(cob_d_schraube).toDouble(), cob_l_schraube->count(), a);
    const double taken = current_item_data(cob_l_schraube).toDouble();
    std::string said;
    if (unlisted) {
        said = opening_finding_text(field, screw_list_place(unlisted_at), screw_length_value(taken));
        unlisted_screw_index.reset();
    } else if (before >= 0 || wanted > 0.0) {
        said = screw_length_replaced(field, wanted, before >= 0, taken);
    }
    if (!said.empty())
        qt_message_box(QMessageBox::Information, QStringLiteral("Wert angepasst"), QString::fromStdString(said));
    return true;
}

void MainWindow::fill_d_schraube(int)
{
    fill_d_schraube();
}

void MainWindow::fill_d_schraube()
{
    const QSignalBlocker block(cob_d_schraube);
    const double old_d = cob_d_schraube->currentIndex() >= 0 ? current_item_data(cob_d_schraube).toDouble() : 0.0;
    cob_d_schraube->clear();
    const int product = current_item_data(cob_typ_schraube).toInt();
    if (is_listed_screw(product))
        for (const ScrewRow& row : window_screw_rows(product))
            cob_d_schraube->addItem(QString::number(row.d, 'g', 6), row.d);
    keep_screw_diameter(old_d);
    fill_l_schraube();
    // The washer's kind is the user's to choose only where the product's row leaves it open.
    const ScrewProduct* row = screw_product(product);
    const bool washer_kinds = row && row->washer_series == WASHER_CHOSEN;
    rb_gedreht->setEnabled(washer_kinds);
    rb_gepresst->setEnabled(washer_kinds);
}

void MainWindow::fill_l_schraube(int)
{
    fill_l_schraube();
}

void MainWindow::fill_l_schraube()
{
    list_screw_lengths(true);
    l_schraube_check_click();
}

void MainWindow::list_screw_lengths(bool remember)
{
    const QSignalBlocker block(cob_l_schraube);
    const double old_l =
        cob_l_schraube->currentIndex() >= 0 ? current_item_data(cob_l_schraube).toDouble() : lost_screw_length;
    cob_l_schraube->clear();
    const int product = current_item_data(cob_typ_schraube).toInt();
    const int row_index = cob_d_schraube->currentIndex();
    if (is_listed_screw(product)) {
        const std::vector<ScrewRow> rows = window_screw_rows(product);
        // No current diameter (an empty table) leaves the length list empty.
        if (row_index >= 0 && row_index < static_cast<int>(rows.size()))
            for (double l : rows[static_cast<size_t>(row_index)].lengths)
                cob_l_schraube->addItem(QString::number(l, 'g', 6), l);
    }
    const int keep = old_l > 0.0 ? cob_l_schraube->findData(old_l) : -1;
    cob_l_schraube->setCurrentIndex(keep);
    lost_screw_length = remember && keep < 0 ? old_l : 0.0;
}

void MainWindow::show_file_screw_length(TAVO52_DATA& d)
{
    list_screw_lengths(false);
    const int stored = d.l_schraube;
    // The data object never keeps a negative index; the list shows none until the check chooses.
    if (d.l_schraube < 0)
        d.l_schraube = 0;
    const bool listed = stored >= 0 && stored < cob_l_schraube->count();
    cob_l_schraube->setCurrentIndex(listed ? stored : -1);
    unlisted_screw_index = listed ? std::nullopt : std::optional<int>(stored);
}

void MainWindow::GS_le_scheck()
{
    rod_length_range();
}

void MainWindow::rod_length_range()
{
    if (!gb_Verstaerkung->isChecked() || !rb_verst_gewindestangen->isChecked() ||
        (!rb_typ_durchbruch_kreis->isChecked() && !rb_typ_durchbruch_recht->isChecked()) ||
        (!rb_oben_gs->isChecked() && !rb_unten_gs->isChecked())) {
        rod_notice_shown.clear();
        return;
    }
    const DerivedInputs x = form_derived();
    const BarArrangement& a = x.arrangement;
    const double h = ed_Balken_h->value();
    const QSignalBlocker block(ed_GS_le);
    // The core's notice is a finding of the rod and the section: told once where it arises, not again
    // while it stands (a typed l_e changes neither).
    const QString notice = QString::fromStdString(rod_too_thick_notice(x));
    if (notice.isEmpty())
        rod_notice_shown.clear();
    else if (notice != rod_notice_shown) {
        rod_notice_shown = notice;
        qt_message_box(QMessageBox::Information, QStringLiteral("Info"), notice);
    }
    if (!a.fits) {
        // No length anchors the rod: the rule names it; the length is moved nowhere beyond the beam.
        set_named_range(ed_GS_le, std::min(ed_GS_le->minimum(), h), h);
        return;
    }
    // The core's admitted range in the field's tenths, as its reading of a file takes it.
    double lo = 0, hi = 0;
    if (admitted_tenths(a, &lo, &hi))
        set_named_range(ed_GS_le, lo, hi);
}
