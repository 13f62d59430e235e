// Choices the window keeps across changes of other inputs: the grade of each wood kind and the
// screw diameter.
#include "gui/main_window.h"
#include "platform/env/qt_message_box.h"
#include "core/arrangement.h"
#include "core/tavo52_data.h"
#include "gui/main_window_bindings.h"
#include "gui/typed_number.h"
#include "materials/material_codes.h"
#include <string>

namespace {


} // namespace

int MainWindow::holzart_index() const
{
    for (const RadioChoice& k : wood_kind_buttons())
        if ((this->*k.first)->isChecked()) return k.second;
    return -1;
}

bool MainWindow::choose_wood_kind(int holzart)
{
    for (const RadioChoice& k : wood_kind_buttons())
        if (k.second == holzart) {
            (this->*k.first)->setChecked(true);
            return true;
        }
    return false;
}

void MainWindow::remember_grade_choice()
{
    if (grade_list_kind >= 0 && grade_list_kind < 4 && cb_holzguete->currentIndex() >= 0)
        grade_choice[grade_list_kind] = cb_holzguete->currentIndex();
}

bool MainWindow::restore_grade_choice(int kind)
{
    grade_list_kind = kind;
    if (kind < 0 || kind >= 4 || grade_choice[kind] < 0 || grade_choice[kind] >= cb_holzguete->count())
        return false;
    cb_holzguete->setCurrentIndex(grade_choice[kind]);
    return true;
}

void MainWindow::keep_screw_diameter(double old_d)
{
    const int keep = old_d > 0.0 ? cob_d_schraube->findData(old_d) : -1;
    cob_d_schraube->setCurrentIndex(keep);
    d_schraube_check_click();
    // No diameter fits: the first is shown and the check blocks calculating.
    if (cob_d_schraube->currentIndex() < 0 && cob_d_schraube->count() > 0)
        cob_d_schraube->setCurrentIndex(0);
    if (old_d > 0.0 && keep < 0 && cob_d_schraube->currentIndex() >= 0)
        qt_message_box(QMessageBox::Information, QStringLiteral("Wert angepasst"),
                       QString::fromStdString(screw_diameter_replaced(cob_typ_schraube->currentText().toStdString(), old_d,
                                                                      current_item_data(cob_d_schraube).toDouble())));
}

void MainWindow::show_file_screw_diameter(TAVO52_DATA& d)
{
    fill_d_schraube(0);
    // The core's reading brought a file's index into the product's list (name_out_of_range_values);
    // without a readable table the list is empty and the position keeps its choice.
    const int n = cob_d_schraube->count();
    if (d.d_schraube < 0)
        d.d_schraube = 0;
    cob_d_schraube->setCurrentIndex(d.d_schraube < n ? d.d_schraube : -1);
}

namespace {

template <class Box, typename T>
void named_range(Box* box, T lo, T hi, int decimals)
{
    const T before = box->value();
    box->setRange(lo, hi);
    const T after = box->value();
    if (after == before) return;
    const QString name = box->property("feldname").toString();
    qt_message_box(QMessageBox::Information, QStringLiteral("Wert angepasst"),
                   QStringLiteral("%1: %2 liegt nicht mehr im erlaubten Bereich von %3 bis %4.\nDer Wert ist jetzt %5.")
                       .arg(name, plain_number_text(before, decimals), plain_number_text(box->minimum(), decimals),
                            plain_number_text(box->maximum(), decimals), plain_number_text(after, decimals)));
}

} // namespace

void MainWindow::set_named_range(QSpinBox* box, int lo, int hi)
{
    named_range(box, lo, hi, 0);
}

void MainWindow::set_named_range(QDoubleSpinBox* box, double lo, double hi)
{
    named_range(box, lo, hi, box->decimals());
}
