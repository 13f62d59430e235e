// The fully threaded screws of the tension section: the thread rule, the head, the capacity at both
// crack lines and which of them governs (DIN EN 1995-1-1/NA, NCI NA.6.8.4).

#include "core/check_opening.h"
#include "core/method_rules.h"
#include "core/print_rules.h"
#include "core/print_section_parts.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/tavo52_data.h"
#include "core/verdict.h"
#include "fasteners/axial_capacity.h"
#include "fasteners/axial_parameters.h"
#include "fasteners/formula_constants.h"
#include "materials/screw_catalogues.h"
#include "national_annex/nad_ec5_block.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace print_part;

namespace print_part {

// The mechanism that gives the timber's R_ax,Holz,k = min{R_ax2,k; max{R_ax1,k; R_ax,head,k}} at a
// crack line; none for a capacity of zero, which no mechanism gives.
const char* screw_timber_mechanism(const ScrewLineResult& s)
{
    if (!(s.rax_holz_k > 0.0)) return nullptr;
    if (s.rax2_holz_k <= std::max(s.rax1k, s.raxheadk)) return "Ausziehen, Gewinde spitzenseitig";
    if (s.raxheadk > s.rax1k) return "Kopfdurchziehen";
    return "Ausziehen, Gewinde kopfseitig";
}

// The row of the screw product; an empty row for a code that is none.
const ScrewProduct& screw_row(const TAVO52_DATA& d)
{
    static const ScrewProduct kNone{};
    const ScrewProduct* p = screw_product(d.typ_schraube);
    return p ? *p : kNone;
}

// The type codes of the listed products that share a rule of the fastener design ("14/15"): the
// print names the rule by them, so a product with a rule of its own is named alone.
template <class Same>
std::string product_codes(Same same)
{
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    std::string codes;
    for (int i = 0; i < count; ++i)
        if (products[i].listed && same(products[i]))
            codes += (codes.empty() ? "" : "/") + std::to_string(products[i].code);
    return codes;
}

// Whether the screws' fastener design gave their capacities: with the screw's data, embedded 4 d on every
// side, and a withdrawal parameter f_ax,k under the set (a set without a country gives none).
bool screw_design_made(const TAVO52_DATA& d)
{
    return screw_data_missing_cause(d).empty() && !detailing_breach(d) && d.sc_fax > 0.0;
}

// Why the screws' capacities were not determined: the table that gave no data, the embedment rule, or no
// withdrawal parameter.
std::string screw_undetermined_cause(const TAVO52_DATA& d, bool outside_method)
{
    // A hole the method does not cover: its screws are judged by no rule of the method, so no rule of theirs is the cause.
    if (outside_method) return outside_method_cause();
    const std::string missing = screw_data_missing_cause(d);
    if (!missing.empty()) return missing;
    // The rule is stated once with its values, in the line below the table; while it waits for a replaced
    // value, that is why no design was made, not a rule broken.
    if (detailing_breach(d)) {
        const std::vector<std::string> waiting = rule_waits_for(PositionRule::BarAnchorage, d, d.open_report);
        if (!waiting.empty()) return u8"Einbindelänge " + rule_waiting_text(waiting) + ": keine Bemessung der Schrauben";
        return u8"Einbindelänge nicht eingehalten: keine Bemessung der Schrauben";
    }
    if (cur_ec5_params && cur_ec5_params->country == 0)
        return u8"ohne deutschen nationalen Anhang gilt kein Ausziehparameter f_ax,k der Schraube";
    return u8"kein Ausziehparameter f_ax,k der Schraube";
}

// How the fastener design forms l_ef,1 and l_ef,2 at a crack line: the screw is t_1 deep on the head's
// side of the line and p beyond it; the table's thread l_g is l less its allowance, which the head side
// loses (the point side counts its whole length). The axis is square to the grain.
void print_screw_thread_rule(FILE* file, const TAVO52_DATA& d)
{
    const ScrewProduct& product = screw_row(d);
    const std::string where = u8"l = " + exact_mm(d.sc_l) + u8" mm, l╬\\g╬r = " + exact_mm(d.sc_lef) +
                              u8" mm (Gewinde aus " + screw_table_row(d.typ_schraube, d.sc_d) +
                              u8": l - l╬\\g╬r = " + exact_mm(d.sc_l - d.sc_lef) +
                              u8" mm kopfseitig abgezogen), t╬\\1╬r kopfseitig und p spitzenseitig der Risslinie";
    print_text(file, "%s", print_cp437(where.c_str()).c_str());
    std::string head_thread;
    if (product.head_thread == HEAD_THREAD_REST)
        head_thread = u8", l╬\\ef,1╬r = l╬\\g╬r - l╬\\ef,2╬r";
    else if (product.head_thread == HEAD_THREAD_ALLOWANCE)
        head_thread = u8", l╬\\ef,1╬r = min{l╬\\g╬r + t╬\\1╬r - l; t╬\\1╬r - " + exact_mm(kAssyHeadThreadAllowance) + " mm}";
    std::string lengths = u8"l╬\\ef,2╬r = min{l╬\\g╬r; p}" + head_thread;
    // The allowance is the fastener design's own rule for these screws; no assessment at hand confirms it.
    if (product.head_thread == HEAD_THREAD_ALLOWANCE)
        lengths += u8" (" + exact_mm(kAssyHeadThreadAllowance) + u8" mm: Gewindeende kopfseitig nach der "
                   u8"Schraubenbemessung Typ " +
                   product_codes([](const ScrewProduct& p) { return p.head_thread == HEAD_THREAD_ALLOWANCE; }) +
                   u8", nicht gegen " + (screw_document(d.typ_schraube).empty() ? std::string("die ETA")
                                                                                 : screw_document(d.typ_schraube)) +
                   u8" geprüft)";
    print_text(file, "%s", print_cp437(lengths.c_str()).c_str());
}

// Where f_head,k and the factor of a deep head come from: the fastener design's rules for the screw
// product (its assessment was not at hand to confirm them). A product whose head parameter is its
// approval's has it only under a national annex; the head-size rule holds under every set.
void print_screw_head_source(FILE* file, const TAVO52_DATA& d, bool deep)
{
    const ScrewProduct& product = screw_row(d);
    const std::string codes = product_codes([&](const ScrewProduct& p) { return p.head_rule == product.head_rule; });
    std::string text;
    if (product.head_rule == HEAD_RULE_ANNEX_ONLY)
        text = u8"f╬\\head,k╬r nach der Schraubenbemessung Typ " + codes + " (nur mit nationalem Anhang)";
    else if (product.head_rule == HEAD_RULE_HEAD_SIZE)
        text = u8"f╬\\head,k╬r nach der Schraubenbemessung Typ " + codes + ": " + print_held(kHeadParameterSmallHead, 0) +
               u8" N/mm╬/2╬r ohne Unterlegscheibe bei d╬\\h╬r ≤ " + print_held(kHeadParameterSmallHeadMax, 0) +
               " mm, sonst " + print_held(kHeadParameterOther, 0) + u8" N/mm╬/2╬r, mit jedem Parametersatz";
    else
        text = u8"f╬\\head,k╬r nach der Schraubenbemessung";
    if (deep) {
        text += u8"; Faktor " + print_held(product.deep_head_factor, 1) + u8" für t╬\\1╬r ≥ " + print_held(kDeepHeadDepth, 0) +
                u8" d╬\\h╬r nach der Schraubenbemessung Typ " +
                product_codes([&](const ScrewProduct& p) { return p.deep_head_factor == product.deep_head_factor; });
    }
    const std::string doc = screw_document(d.typ_schraube);
    text += u8"; nicht gegen " + (doc.empty() ? std::string("die ETA") : doc) + u8" geprüft";
    print_text(file, "%s", print_cp437(text.c_str()).c_str());
}

// How R_ax,head,k of a screw at a crack line is formed from f_head,k: the head's (or washer's)
// diameter d_h squared and the density factor under it, 1.3 times for a countersunk head at least
// 3 d_h deep.
void print_screw_head(FILE* file, const TAVO52_DATA& d, const ScrewLineResult& s, int r_digits)
{
    if (!(s.dh > 0.0)) {   // no product (a capped head): the capacity alone
        print_text(file, u8"f╬\\head,k╬r = %s N/mm╬/2╬r nach der Schraubenbemessung, R╬\\ax,head,k╬r = %.*lf kN "
                   u8"(Kopfdurchziehen)", print_held(s.fhead, 2).c_str(), r_digits, s.raxheadk);
        return;
    }
    // d_h: the head, the washer, or the largest diameter the rules count.
    std::string dh;
    if (s.dh == d.sc_dk) dh = u8"d╬\\h╬r = d╬\\k╬r = " + exact_mm(s.dh) + " mm";
    else if (d.mit_unterleg && s.dh == d.d_unterleg) dh = u8"d╬\\h╬r = D = " + exact_mm(s.dh) + " mm";
    else dh = u8"d╬\\h╬r = " + exact_mm(s.dh) + u8" mm (höchstens " + exact_mm(kHeadDiameterCap) + " mm nach der " +
              screw_design_source(d.typ_schraube) + ")";
    // The density factor under the head is that of the threads unless the head's rules cap the density.
    const bool own_krho = std::fabs(s.krho_head - s.krho) > 5e-7;
    const std::string krho = own_krho ? u8"k╬\\╦,Kopf╬r" : u8"k╬\\╦╬r";
    char extra[80] = "";
    if (own_krho) {
        // k_ρ,Kopf with the digits that give R_ax,head,k again from the printed f_head,k and d_h.
        const double fhead = std::strtod(print_held(s.fhead, 2).c_str(), nullptr);
        const double dh_mm = std::strtod(exact_mm(s.dh).c_str(), nullptr);
        const double factor = s.head_factor > 0.0 ? s.head_factor : 1.0;
        const std::string k = legend_digits(s.krho_head, 3, [&](double k_head) {
            return !(s.raxheadk > 0.0) || prints_alike(0.001 * factor * fhead * dh_mm * dh_mm * k_head, s.raxheadk, r_digits);
        });
        std::snprintf(extra, sizeof extra, ", %s = %s", print_cp437(krho.c_str()).c_str(), k.c_str());
    }
    // A head without capacity (no head parameter in the set) is no deep head either.
    const bool deep = s.head_factor != 1.0 && s.raxheadk > 0.0;
    const std::string factor = deep ? print_held(s.head_factor, 1) + " " : std::string();
    print_text(file,
               u8"R╬\\ax,head,k╬r = %sf╬\\head,k╬r d╬\\h╬r² %s = %.*lf kN mit f╬\\head,k╬r = %s N/mm╬/2╬r nach der "
               u8"Schraubenbemessung, %s%s",
               factor.c_str(), print_cp437(krho.c_str()).c_str(), r_digits, s.raxheadk, print_held(s.fhead, 2).c_str(), print_cp437(dh.c_str()).c_str(), extra);
}

// k_ρ with the digits that give R_ax1,k and R_ax2,k at both crack lines again from the printed f_ax,k,
// d and l_ef (and R_ax,head,k where the head shares k_ρ): one rounding per value.
std::string screw_density_factor_text(const TAVO52_DATA& d, int r_digits)
{
    const double fax = std::strtod(print_held(d.sc_fax, 2).c_str(), nullptr);
    const double kN = 0.001;
    return legend_digits(d.sc_krho, 3, [&](double k) {
        for (const ScrewLineResult& s : d.sc_linien) {
            const double lef1 = std::strtod(exact_mm(s.lef1).c_str(), nullptr);
            const double lef2 = std::strtod(exact_mm(s.lef2).c_str(), nullptr);
            const bool head_shares = !(std::fabs(s.krho_head - s.krho) > 5e-7) && s.raxheadk > 0.0;
            const double head_factor = s.head_factor > 0.0 ? s.head_factor : 1.0;
            const double fhead = std::strtod(print_held(s.fhead, 2).c_str(), nullptr);
            const double dh = std::strtod(exact_mm(s.dh).c_str(), nullptr);
            if (s.rax1k > 0.0 && !prints_alike(kN * fax * d.sc_d * lef1 * k, s.rax1k, r_digits)) return false;
            if (s.rax2_holz_k > 0.0 && !prints_alike(kN * fax * d.sc_d * lef2 * k, s.rax2_holz_k, r_digits)) return false;
            if (head_shares && !prints_alike(kN * head_factor * fhead * dh * dh * k, s.raxheadk, r_digits)) return false;
        }
        return true;
    });
}

// One crack line: where the screw lies, its effective lengths, the three capacities and the timber's.
void print_screw_line(FILE* file, const TAVO52_DATA& d, const ScrewLineResult& s, bool lower, int r_digits)
{
    // t_1 is the part on the head's side of the line: the embedded length beyond it, or l less the one
    // beyond the other side, as the screw comes from the top or the bottom.
    const bool head_side_beyond = lower == (d.unten_sc != 0);
    const std::string t1 = head_side_beyond ? (lower ? u8"l╬\\ad,u╬r" : u8"l╬\\ad,o╬r")
                                            : (lower ? u8"l - l╬\\ad,u╬r" : u8"l - l╬\\ad,o╬r");
    const ScrewProduct& product = screw_row(d);
    std::string lef1 = u8"l╬\\ef,1╬r = ";
    if (product.head_thread == HEAD_THREAD_REST) lef1 += u8"l╬\\g╬r - l╬\\ef,2╬r = ";
    else if (product.head_thread == HEAD_THREAD_ALLOWANCE)
        lef1 += u8"min{l╬\\g╬r + t╬\\1╬r - l; t╬\\1╬r - " + exact_mm(kAssyHeadThreadAllowance) + " mm} = ";
    const std::string where = std::string(u8"An der ") + (lower ? "unteren" : "oberen") + u8" Risslinie: t╬\\1╬r = " + t1 +
                              " = " + exact_mm(s.t1) + u8" mm, p = l - t╬\\1╬r = " + exact_mm(d.sc_l - s.t1) +
                              u8" mm, l╬\\ef,2╬r = min{l╬\\g╬r; p} = " + exact_mm(s.lef2) + " mm, " + lef1 +
                              exact_mm(s.lef1) + " mm";
    print_text(file, "%s", print_cp437(where.c_str()).c_str());
    print_text(file,
               u8"R╬\\ax1,k╬r = f╬\\ax,k╬r d l╬\\ef,1╬r k╬\\╦╬r = %.*lf kN (Gewinde kopfseitig), "
               u8"R╬\\ax2,k╬r = f╬\\ax,k╬r d l╬\\ef,2╬r k╬\\╦╬r = %.*lf kN (Gewinde spitzenseitig)",
               r_digits, s.rax1k, r_digits, s.rax2_holz_k);
    print_screw_head(file, d, s, r_digits);
    const char* mechanism = screw_timber_mechanism(s);
    const std::string named = mechanism ? std::string(" (") + mechanism + ")" : std::string();
    print_text(file, u8"R╬\\ax,Holz,k╬r = min{R╬\\ax2,k╬r; max{R╬\\ax1,k╬r; R╬\\ax,head,k╬r}} = %.*lf kN%s", r_digits,
               s.rax_holz_k, named.c_str());
}

// The fewest decimals, from `least`, of the capacity R_ax,d is formed from (the timber's R_ax,Holz,k or
// the steel's F_t,k) with which every row of that source reworks its R_ax,d as the table prints it
// (`rax_d_decimals`): R_ax,d = k_mod R_ax,Holz,k / γ_M from the forces table's k_mod (three decimals) and
// γ_M (two), or F_t,k / γ_M2 with the table's γ_M2 (two), to within 0.9 of a unit of its last digit.
int screw_capacity_digits(const TAVO52_DATA& d, double capacity, bool steel, int least, int rax_d_decimals)
{
    constexpr int kMostDigits = 9;
    const ReinforcementTerms terms = reinforcement_terms(d);
    const double unit = std::pow(10.0, -rax_d_decimals);
    for (int n = least; n < kMostDigits; ++n) {
        const double printed = at_decimals(capacity, n);
        bool all = true;
        for (int i = 0; i < d.zeilen_durchbruch.size() && i < d.lasten.size() && all; ++i) {
            const OpeningCheckRow& r = d.zeilen_durchbruch[i];
            if (opening_row_not_verifiable(d, r) || (r.gamma_m2 > 0.0) != steel || !std::isfinite(r.rax_d_screw)) continue;
            const double again = steel ? printed / at_decimals(terms.gamma_m2[kled_is_accidental(d.lasten[i].kled)], 2)
                                       : at_decimals(d.lasten[i].kmod, 3) * printed / at_decimals(r.gamma_m, 2);
            all = std::fabs(again - at_decimals(r.rax_d_screw, rax_d_decimals)) <= kReworkUnits * unit;
        }
        if (all) return n;
    }
    return kMostDigits;
}

// The digits of the timber's capacities at both crack lines: those the table's R_ax,d reworks from, and
// those that tell the two lines' R_ax,Holz,k apart (alike to a billionth of a kN they are equal). One form
// for every line that prints them, so that R_ax,Holz,k is one value.
int screw_timber_digits(const TAVO52_DATA& d, int rax_d_decimals)
{
    const bool lower = d.sc_riss_unten != 0;
    const double here = d.sc_linien[lower].rax_holz_k, there = d.sc_linien[!lower].rax_holz_k;
    const int reworks = d.raxk > 0.0 ? screw_capacity_digits(d, here, false, 3, rax_d_decimals) : 3;
    constexpr int kMostDigits = 9;
    int digits = 3;
    while (here != there && digits < kMostDigits && prints_alike(here, there, digits)) ++digits;
    return prints_alike(here, there, digits) ? reworks : std::max(digits, reworks);
}

// Which crack line governs and why: the smaller timber capacity (the steel's F_t,k is the same at
// both); the upper line where both are equal. R_ax,Holz,k in the form the lines above print it.
void print_governing_screw_line(FILE* file, const TAVO52_DATA& d, int digits)
{
    const bool lower = d.sc_riss_unten != 0;
    const double here = d.sc_linien[lower].rax_holz_k, there = d.sc_linien[!lower].rax_holz_k;
    char text[200];
    if (here == there)
        std::snprintf(text, sizeof text,
                      u8"R╬\\ax,Holz,k╬r = %.*f kN an beiden Risslinien gleich, bei Gleichheit gilt die obere", digits, here);
    else if (prints_alike(here, there, digits))
        std::snprintf(text, sizeof text,
                      u8"R╬\\ax,Holz,k╬r = %.*f kN an beiden Risslinien gleich (Unterschied unter 0.000000001 kN)", digits, here);
    else
        std::snprintf(text, sizeof text,
                      u8"R╬\\ax,Holz,k╬r = %.*f kN < %.*f kN an der %s Risslinie (die kleinere Tragfähigkeit des Holzes)",
                      digits, here, digits, there, lower ? "oberen" : "unteren");
    const std::string line = std::string(u8"maßgebend ") + (lower ? "untere" : "obere") + u8" Risslinie: " + text;
    print_text(file, "%s", print_cp437(line.c_str()).c_str());
}

// What the axial capacity of a screw is made of at both crack lines: the withdrawal of both threads and
// the head's pull-through, the timber's R_ax,Holz,k with the mechanism that gives it, the line that
// governs, and the steel's F_t,k beside it. Which of the two gives R_ax,d depends on k_mod and γ_M of
// the load, so the lines name neither as governing; the table says it per load. Without a design
// every capacity is named as not determined, with its cause; the density factor is the timber's.
void print_screw_capacity(FILE* file, const TAVO52_DATA& d, int rax_d_decimals, bool outside_method)
{
    const ReinforcementTerms terms = reinforcement_terms(d);
    const bool made = screw_design_made(d);
    const int r_digits = screw_timber_digits(d, rax_d_decimals);
    const std::string krho = d.sc_krho > 0.0 ? screw_density_factor_text(d, r_digits) : std::string("n.e.");
    if (made)
    {
        // The withdrawal parameter is the fastener design's value of the family by d, under a national annex only.
        const std::string source = u8" für d = " + exact_mm(d.sc_d) + " mm (" + screw_design_source(d.typ_schraube) +
                                   u8"; nur mit nationalem Anhang)";
        print_text(file, u8"f╬\\ax,k╬r = %s N/mm╬/2╬r%s, %s = %s", print_held(d.sc_fax, 2).c_str(), print_cp437(source.c_str()).c_str(),
                   formula_symbols(withdrawal_density_factor_formula()).c_str(), krho.c_str());
    }
    else
        print_text(file, u8"f╬\\ax,k╬r = n.e., %s = %s", formula_symbols(withdrawal_density_factor_formula()).c_str(),
                   krho.c_str());
    if (made) {
        print_screw_thread_rule(file, d);
        print_screw_line(file, d, d.sc_linien[0], false, r_digits);
        print_screw_line(file, d, d.sc_linien[1], true, r_digits);
        const bool deep = (d.sc_linien[0].head_factor != 1.0 && d.sc_linien[0].raxheadk > 0.0 && d.sc_linien[0].dh > 0.0) ||
                          (d.sc_linien[1].head_factor != 1.0 && d.sc_linien[1].raxheadk > 0.0 && d.sc_linien[1].dh > 0.0);
        if (d.sc_linien[0].dh > 0.0 || d.sc_linien[1].dh > 0.0) print_screw_head_source(file, d, deep);
        // Without capacity at either line neither governs.
        if (d.raxk > 0.0) print_governing_screw_line(file, d, r_digits);
    } else {
        print_text(file, u8"R╬\\ax1,k╬r, R╬\\ax2,k╬r, R╬\\ax,head,k╬r und R╬\\ax,Holz,k╬r an beiden Risslinien: n.e.");
        const std::string why = u8"n.e.: nicht ermittelt, " + screw_undetermined_cause(d, outside_method);
        print_text(file, "%s", print_symbols(why).c_str());
    }
    const bool steel = made && d.sc_ftk > 0.0;
    if (steel) {
        // The steel's tensile capacity is the fastener design's value of the family by d (stainless its own).
        const std::string source = u8" für d = " + exact_mm(d.sc_d) + " mm" + (d.rostfrei ? u8", rostfrei" : "") + " (" +
                                   screw_design_source(d.typ_schraube) + u8"), an beiden Risslinien gleich";
        print_text(file, u8"Stahl: F╬\\t,k╬r = %.*lf kN%s", screw_capacity_digits(d, d.sc_ftk, true, 3, rax_d_decimals), d.sc_ftk,
                   print_cp437(source.c_str()).c_str());
    }
    if (steel)
        print_text(file,
                   u8"R╬\\ax,d╬r = min{k╬\\mod╬r R╬\\ax,Holz,k╬r / └╬\\M╬r; F╬\\t,k╬r / └╬\\M2╬r} mit "
                   u8"└╬\\M2╬r = %s, je Last aus Holz oder Stahl (Spalte \"aus\")",
                   with_accidental(terms.gamma_m2[0], terms.gamma_m2[1]).c_str());
    else
        print_text(file, u8"R╬\\ax,d╬r = k╬\\mod╬r R╬\\ax,Holz,k╬r / └╬\\M╬r");
    print_text(file, u8"u = F╬\\t,90,d╬r / (n R╬\\ax,d╬r), n = %d je Seite", d.n_sc);
}

}  // namespace print_part
