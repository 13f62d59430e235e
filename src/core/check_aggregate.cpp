// The calculation of a position: screw data from the screw tables, the opening check, bending and
// shear at the opening, and the result list with the largest utilisation.
#include "core/arrangement.h"
#include "core/derived_inputs.h"
#include "core/tavo52_data.h"
#include "core/verdict.h"


#include <limits>

namespace {

void add_result(TAVO52_DATA& d, const QString& name, double eta, int kind)
{
    CheckResult r;
    r.name = name;
    r.eta = eta;
    r.kind = kind;
    d.nachweise.append(r);
    if (eta > d.eta_max) d.eta_max = eta;
}

}  // namespace

int TAVO52_DATA::cal_nachweise(int* err_vm)
{
    eta_max = 0.0;
    n_nachweise = 0;
    if (verstaerkt == 1 && verst_typ == REINFORCEMENT_SCREWS) apply_screw_table(*this);
    nachweise.clear();

    const int r = cal_Durchbruch();
    if (err_vm) *err_vm = r;
    if (r == 0) add_result(*this, QString::fromUtf8(check_name(RESULT_KIND_OPENING)), eta_durchbruch, RESULT_KIND_OPENING);
    ++n_nachweise;
    // A switched-off check keeps no result of an earlier run: nothing may name it as performed.
    if (biegung != 1) {
        eta_biegung = 0.0;
        zeilen_biegung.clear();
    } else if (check_bending_at_opening() == 0) {
        add_result(*this, QString::fromUtf8(check_name(RESULT_KIND_BENDING)), eta_biegung, RESULT_KIND_BENDING);
    }
    ++n_nachweise;
    if (schub != 1) {
        eta_schub = 0.0;
        zeilen_schub.clear();
    } else if (check_shear_reduced_section() == 0) {
        add_result(*this, QString::fromUtf8(check_name(RESULT_KIND_SHEAR)), eta_schub, RESULT_KIND_SHEAR);
    }
    // A check that could not be performed (no loads) leaves nothing that may show as fulfilled.
    if (r != 0) eta_max = std::numeric_limits<double>::infinity();
    return r;
}
