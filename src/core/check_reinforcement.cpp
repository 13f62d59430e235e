// Reinforcement of an opening: glued-on plates, glued-in steel rods or fully threaded screws
// carry the tension force perpendicular to the grain (DIN EN 1995-1-1/NA, NCI NA.6.8.4).
#include "core/arrangement.h"
#include "core/check_opening.h"
#include "core/tavo52_data.h"
#include "core/verdict.h"

#include "fasteners/axial_capacity.h"
#include "fasteners/connection_records.h"
#include "fasteners/fastener_capacity.h"
#include "fasteners/opening_formulas.h"
#include "fasteners/partial_factors.h"
#include "materials/screw_catalogues.h"
#include "materials/steel_grades.h"
#include "materials/timber_factors.h"
#include "national_annex/nad_ec3_block.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Reinforcing bar ("B500A/B"): full section, f = 500 N/mm².
const int kReinforcingBarGrade = 1044;

// EN 1993-1-1, 6.1: γ_M2 of the rod and screw steel from the current EC3 block; the block's defaults when no
// set is current (only outside a calculation).
double steel_gamma_m2(int accidental)
{
    if (!cur_ec3_params) return 1.25;
    return accidental ? cur_ec3_params->ec3_1.gamma_m2_accidental : cur_ec3_params->ec3_1.gamma_m2;
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: anchorage length of the glued-in rods, its minimum
// max(0.5 d², 10 d) and the bond strength f_k1,k.
void prepare_rods(TAVO52_DATA& d)
{
    embedded_lengths(d.typ_durchbruch, d.h, d.h_ro, d.h_ru, d.l_e, d.unten_gs, &d.l_ad_o, &d.l_ad_u);
    // A side that ends before its crack line has no length there, not a negative one.
    d.l_ad = std::max(0.0, d.l_ad_u > d.l_ad_o ? d.l_ad_o : d.l_ad_u);
    d.l_ad_min = arrangement_anchorage(REINFORCEMENT_RODS, d.d_r);
    d.fk1k = glued_rod_fk1k(d.l_ad);
    if (!anchorage_holds(d.l_ad, d.l_ad_min)) {
        // The check goes on; the loads can only raise the utilisation above the mark.
        d.eta_durchbruch = kCheckMark;
        d.lad_zu_kurz = 1;
    }
    // Rod steel: strength, stress area, effective diameter and tensile capacity of one rod (N).
    if (d.fest_gs == kReinforcingBarGrade) {
        d.fuk_gs = 500.0;
    } else {
        const SteelGradeRecord* rec = steel_grade_record(d.fest_gs);
        d.fuk_gs = rec ? rec->f_u : 0.0;
    }
    d.as_gs = rod_stress_area(d.d_r, d.fest_gs);
    d.d_ef = std::sqrt(1.2732395447350788 * d.as_gs);   // the diameter of A_s: √(4 A_s / π)
    d.ft_gs = d.as_gs * d.fuk_gs;
}

// DIN EN 1995-1-1, 8.7.2 (8.40a) withdrawal and (8.40b) pull-through, capped by the steel's F_t,k (8.40c):
// the axial capacity of one screw across one crack line (kN), the part of the beam on the head's side,
// t1 deep from the face the screw enters, joined to the part beyond the line.
int screw_joint(const TAVO52_DATA& d, double t1, ScrewLineResult* out)
{
    ConnectionDescription cd;
    std::memset(&cd, 0, sizeof cd);
    cd.fastener_type = d.typ_schraube;
    cd.table_row = d.d_schraube;
    cd.predrilled = d.vorgebohrt;
    cd.fastener_count = d.n_sc;
    cd.spruce_fir_pine = 1;
    cd.steel_grade = d.fest_gs;
    cd.service_class_1 = d.nkl;
    cd.service_class_2 = d.nkl;
    cd.d = d.sc_d;
    cd.d_core = d.sc_d1;
    cd.d_ef = d.sc_d;
    cd.d_head = d.sc_dk;
    cd.length = d.sc_l;
    cd.thread_length = d.sc_lef;
    cd.bolt_d = 0.0;
    cd.shear_planes = 1;
    cd.method = 1;
    cd.rope_effect = 1;
    cd.material_1 = d.holzart;
    cd.material_2 = d.holzart;
    cd.grade_1 = d.holzguete;
    cd.grade_2 = d.holzguete;
    cd.stainless = d.rostfrei;
    cd.t1 = t1;
    cd.t2 = d.h - t1;
    cd.axis_angle = 90.0;
    cd.gamma_m_1 = cd.gamma_m_2 = material_gamma_m(d.holzart, d.holzguete, 0);
    cd.gamma_m_steel = steel_gamma_m2(0);
    const ScrewProduct* product = screw_product(d.typ_schraube);
    cd.washer_d = (d.mit_unterleg && !(product && product->disc_head)) ? d.d_unterleg : -1.0;
    cd.f_u = 600.0;
    cd.kmod_given = -1.0;
    cd.compute_kmod = 1;

    FastenerResult res;
    std::memset(&res, 0, sizeof res);
    const int rc = fastener_capacity_from_record(cd, &res);
    if (rc != 0) return rc;
    out->t1 = t1;
    out->rax1k = 0.001 * res.r_ax_head_thread;
    out->rax2k = 0.001 * res.r_ax_point;
    out->raxheadk = 0.001 * res.r_ax_head;
    out->status = res.axial_mode;
    out->raxk = std::min(out->rax2k, std::max(out->rax1k, out->raxheadk));
    // The library applies its group factor to the capacity only; none is asked for here (n^0 = 1).
    out->rax2_holz_k = 0.001 * res.r_ax_point_timber;
    out->ftk = 0.001 * res.f_t_used;
    out->rax_holz_k = std::min(out->rax2_holz_k, std::max(out->rax1k, out->raxheadk));
    out->fax = res.f_ax_used;
    out->krho = res.rho_k_2 > 0.0 ? withdrawal_density_factor(res.rho_k_2) : 0.0;
    out->lef1 = res.l_ef_head;
    out->lef2 = res.l_ef_point;
    out->fhead = res.f_head_used;
    out->dh = res.d_head_used;
    out->krho_head = res.k_rho_head;
    out->head_factor = res.head_factor;
    return 0;
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: axial capacity of the fully threaded screws beside the opening.
// Either crack line may open, so the screw must hold at both: at each it joins the part of the beam
// on its head's side to the part beyond, and the smaller capacity governs (the upper line where
// both are equal). Embedded at least 4 d on both sides of both lines.
int prepare_screws(TAVO52_DATA& d)
{
    embedded_lengths(d.typ_durchbruch, d.h, d.h_ro, d.h_ru, d.sc_l, d.unten_sc, &d.l_ad_o, &d.l_ad_u);
    d.l_ad = arrangement_anchorage(REINFORCEMENT_SCREWS, d.sc_d);
    d.rax1k = d.rax2k = d.raxheadk = d.sc_status = d.raxk = 0.0;
    d.rax_holz_k = d.rax2_holz_k = d.sc_ftk = d.sc_fax = d.sc_krho = d.sc_lef1 = d.sc_lef2 = 0.0;
    d.sc_fhead = d.sc_dh = d.sc_krho_head = d.sc_head_factor = 0.0;
    d.sc_riss_unten = 0;
    d.sc_linien[0] = d.sc_linien[1] = ScrewLineResult();
    // Without a design the timber's density factor is still given for the print.
    const auto timber_density_factor = [&d] {
        double rho = 0.0;
        if (get_rho_k(d.holzart, d.holzguete, 0.0, &rho, nullptr) && rho > 0.0) d.sc_krho = withdrawal_density_factor(rho);
    };
    // Without the screw's data (its table unread) there is no design and no length to judge.
    if (!(d.sc_d > 0.0)) {
        timber_density_factor();
        return 0;
    }
    // Embedded less than 4 d on a side: no capacity, every edge fails with the checks' mark.
    if (!(anchorage_holds(d.l_ad_o, d.l_ad) && anchorage_holds(d.l_ad_u, d.l_ad))) {
        timber_density_factor();
        return 0;
    }
    // The line next to the head lies the head-side embedded length deep; the far line leaves the
    // point-side embedded length beyond it. From the top the upper line is next to the head.
    const double head_side = d.unten_sc ? d.l_ad_u : d.l_ad_o;
    const double point_side = d.unten_sc ? d.l_ad_o : d.l_ad_u;
    ScrewLineResult& near_line = d.sc_linien[d.unten_sc ? 1 : 0];
    ScrewLineResult& far_line = d.sc_linien[d.unten_sc ? 0 : 1];
    int rc = screw_joint(d, head_side, &near_line);
    if (rc != 0) return rc;
    rc = screw_joint(d, std::min(d.sc_l, d.h) - point_side, &far_line);
    if (rc != 0) return rc;
    // The timber decides which line governs: the steel's cap is the same at both and is designed
    // with its own factor (EN 1993-1-1, 6.2.3: F_t,k / gamma_M2, no k_mod).
    d.sc_riss_unten = d.sc_linien[1].rax_holz_k < d.sc_linien[0].rax_holz_k;
    const ScrewLineResult& g = d.sc_linien[d.sc_riss_unten];
    d.rax1k = g.rax1k;
    d.rax2k = g.rax2k;
    d.raxheadk = g.raxheadk;
    d.sc_status = g.status;
    d.raxk = g.raxk;
    d.rax_holz_k = g.rax_holz_k;
    d.rax2_holz_k = g.rax2_holz_k;
    d.sc_ftk = g.ftk;
    d.sc_fax = g.fax;
    d.sc_krho = g.krho;
    d.sc_lef1 = g.lef1;
    d.sc_lef2 = g.lef2;
    d.sc_fhead = g.fhead;
    d.sc_dh = g.dh;
    d.sc_krho_head = g.krho_head;
    d.sc_head_factor = g.head_factor;
    return 0;
}

}  // namespace

// ISO 898-1: stress area A_s of a threaded rod; a reinforcing bar counts with its full section.
double rod_stress_area(double d_r, int fest_gs)
{
    const double full = 0.7853981633975 * d_r * d_r;
    if (fest_gs == kReinforcingBarGrade) return full;
    // ISO 898-1 stress areas of the metric threads M6 to M30.
    if (d_r <= 6.001) return 20.1;
    if (d_r <= 8.001) return 36.6;
    if (d_r <= 10.001) return 58.0;
    if (d_r <= 12.001) return 84.3;
    if (d_r <= 14.001) return 115.0;
    if (d_r <= 16.001) return 157.0;
    if (d_r <= 20.001) return 245.0;
    if (d_r <= 24.001) return 353.0;
    if (d_r <= 30.001) return 561.0;
    return full;
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: the load-independent design values of rods or screws.
int reinforcement_prepare(TAVO52_DATA& d)
{
    if (d.verst_typ == REINFORCEMENT_RODS) prepare_rods(d);
    else if (d.verst_typ == REINFORCEMENT_SCREWS) return prepare_screws(d);
    return 0;
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: the load-independent values of the reinforcement design.
ReinforcementTerms reinforcement_terms(const TAVO52_DATA& d)
{
    ReinforcementTerms t;
    t.kind = d.verst_typ;
    t.ftk = d.ftk_laschen;
    t.fk2k = d.fk2k;
    t.glue_area = d.a_r * d.h_1;
    t.plate_area = d.a_r * d.t_r;
    t.fk1k = d.fk1k;
    t.l_ad = d.l_ad;
    t.d_r = d.d_r;
    t.rods = d.n_gs;
    // EN 1993-1-8, Table 3.4: a threaded rod's steel carries k_2 f_ub A_s / γ_M2, a reinforcing bar f A / γ_M2.
    const int bar = d.fest_gs == kReinforcingBarGrade;
    t.rod_k2 = glued_rod_tension_factor(bar);
    for (int accidental = 0; accidental < 2; ++accidental) {
        t.gamma_m2[accidental] = steel_gamma_m2(accidental);
        t.rt_d_rod[accidental] = 0.001 * glued_rod_tension_resist(d.fuk_gs, d.as_gs, t.gamma_m2[accidental], bar);
    }
    t.raxk = d.raxk;
    t.rax_holz_k = d.rax_holz_k;
    t.ftk_screw = d.sc_ftk;
    t.screws = d.n_sc;
    return t;
}
