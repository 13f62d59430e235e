// Check sections of the printed calculation: tension perpendicular to the grain at the opening
// (DIN EN 1995-1-1/NA, NCI NA.6.7 and NA.6.8.4), bending and shear at the opening, the error
// section and the summary. Every number comes from the rows and values the checks left in the
// data object; nothing is computed again here.
#include "core/check_opening.h"
#include "core/print_calculation.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/tavo52_data.h"
#include "core/verdict.h"

#include "fasteners/axial_capacity.h"
#include "fasteners/connection_messages.h"
#include "fasteners/fastener_types.h"
#include "fasteners/formula_constants.h"
#include "fasteners/opening_formulas.h"
#include "helpers/text_tools.h"
#include "output/oli_glyphs.h"
#include "output/grf_state.h"
#include "output/oli_paragraph.h"
#include "platform/os/c_numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* colour_code(char* buf, std::size_t size, const char* format, int n)
{
    std::snprintf(buf, size, format, n);
    return buf;
}

}  // namespace

const char* print_color_green()
{
    static char buf[40];
    return colour_code(buf, sizeof buf, "\xCE{C %d 0 160 0}", 1);
}

const char* print_color_red()
{
    static char buf[40];
    return colour_code(buf, sizeof buf, "\xCE{C %d 230 0 0}", 1);
}

const char* print_color_reset()
{
    static char buf[40];
    return colour_code(buf, sizeof buf, "\xCE{C %d}", 768);
}

namespace {

// The four verdict texts, each between its colour code and the colour reset. Each keeps its own
// buffer, so a caller may hold all four at once.
enum VerdictText { kOkText, kNotOkText, kFulfilledText, kFailedText, kVerdictTexts };

const char* verdict_text(VerdictText which)
{
    static const struct {
        bool green;
        const char* text;
    } kTexts[kVerdictTexts] = {
        {true, "\xCEHok."},
        {false, "\xCEHnicht ok. !!"},
        {true, "Nachweis erf\x81llt"},
        {false, "Nachweis nicht erf\x81llt !!"},
    };
    static char bufs[kVerdictTexts][80];
    const char* colour = kTexts[which].green ? print_color_green() : print_color_red();
    std::snprintf(bufs[which], sizeof bufs[which], "%s%s%s", colour, kTexts[which].text, print_color_reset());
    return bufs[which];
}

}  // namespace

const char* print_ok_text() { return verdict_text(kOkText); }
const char* print_not_ok_text() { return verdict_text(kNotOkText); }
const char* print_check_fulfilled_text() { return verdict_text(kFulfilledText); }
const char* print_check_failed_text() { return verdict_text(kFailedText); }

namespace {

// "<value> <relation> → <verdict>": the number as printed, and a relation and verdict judged on it.
std::string judged(double eta)
{
    const char* verdict = verdict_passes(eta) ? print_ok_text() : print_not_ok_text();
    const std::string relation = " = " + verdict_printed(eta) + " " + verdict_relation(eta) + u8" " OLI_ARROW_U8 u8" ";
    return print_cp437(relation.c_str()) + verdict;
}

}  // namespace

void print_closing_line(FILE* file, double eta)
{
    const CNumericScope c_numbers;
    if (!std::isfinite(eta))
        print_text(file, u8"u╬\\max╬r nicht nachweisbar " OLI_ARROW_U8 u8" %s", print_not_ok_text());
    else
        print_text(file, u8"u╬\\max╬r%s", judged(eta).c_str());
}

void print_closing_line_not_verifiable(FILE* file, const std::string& cause)
{
    // Arguments are not converted with the format: the cause goes in as list bytes.
    print_text(file, u8"u╬\\max╬r nicht nachweisbar: %s " OLI_ARROW_U8 u8" %s", print_symbols(cause).c_str(),
               print_not_ok_text());
}

namespace {

// The closing line of a section: its cause when the check could not be verified.
void closing_line(FILE* file, double eta, const std::string& cause)
{
    if (cause.empty()) print_closing_line(file, eta);
    else print_closing_line_not_verifiable(file, cause);
}

// What the results just printed covered, for the summary that follows them: which checks were
// switched on and whether a detailing rule was not met. Set by print_results, used up by the
// summary; a summary printed without results speaks of all checks.
struct SummaryScope {
    bool bending = true;
    bool shear = true;
    DetailingBreach breach;
    std::vector<std::string> causes;  // UTF-8: why checks could not be verified, none when all could
};
SummaryScope g_summary_scope;

}  // namespace

void print_summary(FILE* file, double eta_max)
{
    const CNumericScope c_numbers;
    const SummaryScope scope = g_summary_scope;
    g_summary_scope = SummaryScope();
    print_heading(file, 1, "Zusammenfassung");
    const bool all = scope.bending && scope.shear;
    // Arguments are not converted with the format: the words go in as list bytes.
    const std::string words = print_cp437(all ? "aller Nachweise" : u8"der geführten Nachweise");
    const char* const checks = words.c_str();
    if (!scope.breach && !scope.causes.empty()) {
        // A paragraph holds 255 bytes: one cause to a line.
        print_text(file, u8"╬bGesamtausnutzung %s u╬\\max,Ges╬r╬b nicht nachweisbar: %s " OLI_ARROW_U8 u8" %s", checks,
                   print_symbols(scope.causes.front()).c_str(), print_not_ok_text());
        for (std::size_t i = 1; i < scope.causes.size(); ++i)
            print_text(file, u8"Ebenfalls nicht nachweisbar: %s", print_symbols(scope.causes[i]).c_str());
    } else if (scope.breach)
        print_text(file,
                   u8"╬bGesamtausnutzung %s u╬\\max,Ges╬r╬b nicht nachweisbar: Konstruktionsregel nicht "
                   u8"eingehalten " OLI_ARROW_U8 u8" %s",
                   checks, print_not_ok_text());
    else if (!std::isfinite(eta_max))
        print_text(file, u8"╬bGesamtausnutzung %s u╬\\max,Ges╬r╬b nicht nachweisbar " OLI_ARROW_U8 u8" %s", checks,
                   print_not_ok_text());
    else
        print_text(file, u8"╬bGesamtausnutzung %s u╬\\max,Ges╬r╬b%s", checks, judged(eta_max).c_str());
    if (!all) {
        std::string off;
        if (!scope.bending) off = "Biegung am Durchbruch";
        if (!scope.shear) off += std::string(off.empty() ? "" : ", ") + "Schub am reduzierten Querschnitt";
        print_text(file, u8"Nicht geführt (ausgeschaltet): %s", off.c_str());
    }
}

namespace {

// The line naming a detailing rule that is not met, with its values.
void print_detailing_breach(FILE* file, const DetailingBreach& b)
{
    if (b.rule == DetailingRule::RodAnchorage)
        print_text(file,
                   u8"l╬\\ad╬r ≥ max{0.5 d╬\\r╬r²; 10 d╬\\r╬r} nicht eingehalten "
                   u8"(l╬\\ad╬r = %.0lf mm < %.0lf mm) " OLI_ARROW_U8 u8" %s",
                   b.have, b.need, print_not_ok_text());
    else if (b.rule == DetailingRule::ScrewEmbedment)
        print_text(file,
                   u8"Einbindelänge l╬\\ad╬r ≥ 4 d nicht eingehalten (l╬\\ad╬r = %.0lf mm < 4 d = %.0lf mm) "
                   OLI_ARROW_U8 u8" %s",
                   b.have, b.need, print_not_ok_text());
}

// A length as the screw lines print it: whole millimetres, a tenth where the length has one (a
// circular opening's crack lines lie 0.15 h_d inside it), so that the products can be worked again.
std::string length_mm(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, std::fabs(v - std::round(v)) < 0.05 ? "%.0f" : "%.1f", v);
    return buf;
}

// A length the reader works with again: as exact as the inputs give it (0.15 h_d and 0.7 h_d of a round
// opening end in hundredths of whole millimetres), without trailing zeros.
std::string exact_mm(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// DIN EN 1995-1-1/NA, NCI NA.6.7: how the table forms F_tV,d and F_tM,d of an edge from its V_d and
// M_d, with the h_d and h_r the check uses (a round opening enters F_tV,d with 0.7 h_d).
void print_tension_forces(FILE* file, const TAVO52_DATA& d)
{
    const double h_d = d.h - d.h_ro - d.h_ru;
    const std::string common = u8"h = " + exact_mm(d.h) + u8" mm, h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = " +
                               exact_mm(h_d) + " mm";
    if (d.typ_durchbruch == OPENING_CIRCULAR) {
        print_text(file, u8"F╬\\tV,d╬r = V╬\\d╬r h╬\\d,V╬r / (4 h) (3 - h╬\\d,V╬r² / h²), "
                         u8"F╬\\tM,d╬r = 0.008 M╬\\d╬r / h╬\\r╬r (NA.6.7; Kreis: h╬\\d,V╬r = %.1lf h╬\\d╬r)",
                   d.fak_hd);
        char factor[16];
        std::snprintf(factor, sizeof factor, "%.1f", d.fak_hd);
        const std::string values = common + u8", h╬\\d,V╬r = " + factor + u8" h╬\\d╬r = " + exact_mm(d.fak_hd * h_d) +
                                   u8" mm, h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} + 0.15 h╬\\d╬r = " + exact_mm(d.h_r) + " mm";
        print_text(file, "%s", print_cp437(values.c_str()).c_str());
    } else {
        print_text(file, u8"F╬\\tV,d╬r = V╬\\d╬r h╬\\d╬r / (4 h) (3 - h╬\\d╬r² / h²), F╬\\tM,d╬r = 0.008 M╬\\d╬r / h╬\\r╬r "
                         u8"(NA.6.7)");
        const std::string values = common + u8", h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} = " + exact_mm(d.h_r) + " mm";
        print_text(file, "%s", print_cp437(values.c_str()).c_str());
    }
}

// The mechanism that gives the timber's R_ax,Holz,k = min{R_ax2,k; max{R_ax1,k; R_ax,head,k}}; none
// for a capacity of zero, which no mechanism gives.
const char* screw_timber_mechanism(const TAVO52_DATA& d)
{
    if (!(d.rax_holz_k > 0.0)) return nullptr;
    if (d.rax2_holz_k <= std::max(d.rax1k, d.raxheadk)) return "Ausziehen, Gewinde spitzenseitig";
    if (d.raxheadk > d.rax1k) return "Kopfdurchziehen";
    return "Ausziehen, Gewinde kopfseitig";
}

// How the fastener design forms l_ef,1 and l_ef,2 at the crack line that governs: the screw is t_1 deep
// on the head's side of the line and p beyond it; the table's thread l_g is l less its allowance, which
// the head side loses (the point side counts its whole length). The axis is square to the grain.
void print_screw_lengths(FILE* file, const TAVO52_DATA& d)
{
    // Embedded too short there is no fastener design; without capacity at either line neither governs.
    if (detailing_breach(d) || !(d.raxk > 0.0)) return;
    const bool lower = d.sc_riss_unten != 0;
    // From the top the head lies above the line; from the bottom below it.
    const double above = lower ? d.sc_l - d.l_ad_u : d.l_ad_o;
    const double t1 = d.unten_sc ? d.sc_l - above : above;
    const double p = d.sc_l - t1;
    const std::string where = std::string(u8"An der ") + (lower ? "unteren" : "oberen") +
                              u8" Risslinie: t╬\\1╬r = " + length_mm(t1) + u8" mm kopfseitig, p = " + length_mm(p) +
                              u8" mm spitzenseitig; l = " + length_mm(d.sc_l) + u8" mm, l╬\\g╬r = " +
                              length_mm(d.sc_lef) + u8" mm (Gewinde der Tabelle: l - l╬\\g╬r = " +
                              length_mm(d.sc_l - d.sc_lef) + u8" mm kopfseitig abgezogen)";
    print_text(file, "%s", print_cp437(where.c_str()).c_str());
    std::string head_thread;
    if (d.typ_schraube == FT_SPAX_S_VG)
        head_thread = u8"l╬\\ef,1╬r = l╬\\g╬r - l╬\\ef,2╬r";
    else
        head_thread = u8"l╬\\ef,1╬r = min{l╬\\g╬r + t╬\\1╬r - l; t╬\\1╬r - " + length_mm(kAssyHeadThreadAllowance) + " mm}";
    const std::string lengths = u8"l╬\\ef,2╬r = min{l╬\\g╬r; p} = " + length_mm(d.sc_lef2) + " mm, " + head_thread +
                                " = " + length_mm(d.sc_lef1) + " mm";
    print_text(file, "%s", print_cp437(lengths.c_str()).c_str());
}

// How R_ax,head,k of a screw is formed from f_head,k: the head's (or washer's) diameter d_h squared
// and the density factor under it, 1.3 times for a countersunk head at least 3 d_h deep.
void print_screw_head(FILE* file, const TAVO52_DATA& d)
{
    if (!(d.sc_dh > 0.0)) {   // no product (a capped head): the capacity alone
        print_text(file, u8"f╬\\head,k╬r = %.2lf N/mm╬/2╬r, R╬\\ax,head,k╬r = %.3lf kN (Kopfdurchziehen)", d.sc_fhead,
                   d.raxheadk);
        return;
    }
    // d_h: the head, the washer, or the largest diameter the rules count.
    std::string dh;
    if (d.sc_dh == d.sc_dk) dh = u8"d╬\\h╬r = d╬\\k╬r = " + length_mm(d.sc_dh) + " mm";
    else if (d.mit_unterleg && d.sc_dh == d.d_unterleg) dh = u8"d╬\\h╬r = D = " + length_mm(d.sc_dh) + " mm";
    else dh = u8"d╬\\h╬r = " + length_mm(d.sc_dh) + u8" mm (höchstens " + length_mm(kHeadDiameterCap) + " mm)";
    // The density factor under the head is that of the threads unless the head's rules cap the density.
    const bool own_krho = std::fabs(d.sc_krho_head - d.sc_krho) > 5e-7;
    const std::string krho = own_krho ? u8"k╬\\╦,Kopf╬r" : u8"k╬\\╦╬r";
    char extra[80] = "";
    if (own_krho) std::snprintf(extra, sizeof extra, ", %s = %.3f", print_cp437(krho.c_str()).c_str(), d.sc_krho_head);
    // A head without capacity (no head parameter in the set) is no deep head either.
    const bool deep = d.sc_head_factor != 1.0 && d.raxheadk > 0.0;
    char factor[16] = "";
    if (deep) std::snprintf(factor, sizeof factor, "%.1f ", d.sc_head_factor);
    print_text(file, u8"R╬\\ax,head,k╬r = %sf╬\\head,k╬r d╬\\h╬r² %s = %.3lf kN mit f╬\\head,k╬r = %.2lf N/mm╬/2╬r, %s%s%s",
               factor, print_cp437(krho.c_str()).c_str(), d.raxheadk, d.sc_fhead, print_cp437(dh.c_str()).c_str(),
               extra, deep ? print_cp437(u8" (t╬\\1╬r ≥ 3 d╬\\h╬r)").c_str() : "");
}

// What the axial capacity of a screw is made of at the governing crack line: the withdrawal of both
// threads and the head's pull-through, the timber's R_ax,Holz,k with the mechanism that gives it and
// the steel's F_t,k beside it. Which of the two gives R_ax,d depends on k_mod and γ_M of the load, so
// the lines name neither as governing; the table says it per load.
void print_screw_capacity(FILE* file, const TAVO52_DATA& d)
{
    const ReinforcementTerms terms = reinforcement_terms(d);
    print_text(file, u8"f╬\\ax,k╬r = %.2lf N/mm╬/2╬r, k╬\\╦╬r = (╦╬\\k╬r / 350)╬/0.8╬r = %.3lf", d.sc_fax, d.sc_krho);
    print_screw_lengths(file, d);
    print_text(file,
               u8"R╬\\ax1,k╬r = f╬\\ax,k╬r d l╬\\ef,1╬r k╬\\╦╬r = %.3lf kN (Gewinde kopfseitig), "
               u8"R╬\\ax2,k╬r = f╬\\ax,k╬r d l╬\\ef,2╬r k╬\\╦╬r = %.3lf kN (Gewinde spitzenseitig)",
               d.rax1k, d.rax2_holz_k);
    print_screw_head(file, d);
    const bool steel = d.sc_ftk > 0.0;
    char ftk[64] = "";
    if (steel) std::snprintf(ftk, sizeof ftk, u8", Stahl: F╬\\t,k╬r = %.3f kN", d.sc_ftk);
    const char* mechanism = screw_timber_mechanism(d);
    const std::string named = mechanism ? std::string(" (") + mechanism + ")" : std::string();
    print_text(file, u8"Holz: R╬\\ax,Holz,k╬r = min{R╬\\ax2,k╬r; max{R╬\\ax1,k╬r; R╬\\ax,head,k╬r}} = %.3lf kN%s%s",
               d.rax_holz_k, named.c_str(), print_cp437(ftk).c_str());
    if (steel)
        print_text(file,
                   u8"R╬\\ax,d╬r = min{k╬\\mod╬r R╬\\ax,Holz,k╬r / └╬\\M╬r; F╬\\t,k╬r / └╬\\M2╬r} mit "
                   u8"└╬\\M2╬r = %.2lf (außergewöhnlich %.2lf), je Last aus Holz oder Stahl (Spalte \"aus\")",
                   terms.gamma_m2[0], terms.gamma_m2[1]);
    else
        print_text(file, u8"R╬\\ax,d╬r = k╬\\mod╬r R╬\\ax,Holz,k╬r / └╬\\M╬r");
    print_text(file, u8"u = F╬\\t,90,d╬r / (n R╬\\ax,d╬r), n = %d je Seite", d.n_sc);
}

// The closing line of a section whose utilisation is the checks' mark for a rule not met.
void print_closing_line_breach(FILE* file)
{
    print_text(file, u8"u╬\\max╬r nicht nachweisbar: Konstruktionsregel nicht eingehalten " OLI_ARROW_U8 u8" %s",
               print_not_ok_text());
}

}  // namespace

namespace {

const char* const kStress = u8"N/mm╬/2╬r";

// The two edge groups of the opening table: F_tV, F_tM, F_t90 and the edge's utilisation.
void edge_columns(PrintTable& t, const TAVO52_DATA& d, bool left, bool made_up_eta)
{
    const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
    const int n = rows.size();
    double* ftv = t.numbers(left ? "linker Rand" : "rechter Rand", u8"F╬\\tV,d╬r", "kN", 6, 2);
    double* ftm = t.numbers("=", u8"F╬\\tM,d╬r", "kN", 6, 2);
    double* ft90 = t.numbers("=", u8"F╬\\t,90,d╬r", "kN", 6, 2);
    double* eta = t.numbers("=", left ? u8"u╬\\l╬r" : u8"u╬\\r╬r", "-", 6, 3);
    for (int i = 0; i < n; ++i) {
        const OpeningCheckRow& r = rows[i];
        ftv[i] = left ? r.ftv_l : r.ftv_r;
        ftm[i] = left ? r.ftm_l : r.ftm_r;
        ft90[i] = left ? r.ft90_l : r.ft90_r;
        // Screws without the embedded length or without capacity: their 2.0 is no utilisation.
        eta[i] = made_up_eta || opening_row_not_verifiable(d, r) ? std::nan("") : left ? r.eta_l : r.eta_r;
    }
}

// One of the two plate tables: the strengths, then the edge's forces, stresses and utilisations.
void plate_table(FILE* file, const QVector<OpeningCheckRow>& rows, bool left)
{
    const int n = rows.size();
    PrintTable t(left ? 12 : 13, n);
    t.row_numbers("Nr", 3);
    double* ft90d = t.numbers(" ", u8"f╬\\t,90,d╬r", kStress, 6, 3);
    double* fk2d = t.numbers(" ", u8"f╬\\k2,d╬r", kStress, 5, 3);
    double* ftd = t.numbers(" ", u8"f╬\\t,d╬r", kStress, 6, 2);
    double* ftv = t.numbers(left ? "linker Rand" : "rechter Rand", u8"F╬\\tV,d╬r", "kN", 6, 2);
    double* ftm = t.numbers("=", u8"F╬\\tM,d╬r", "kN", 6, 2);
    double* ft90 = t.numbers("=", u8"F╬\\t,90,d╬r", "kN", 6, 2);
    double* tau = t.numbers("=", OLI_TAU_U8 u8"╬\\ef,d╬r", kStress, 6, 3);
    double* sigma = t.numbers("=", OLI_SIGMA_U8 u8"╬\\t,d╬r", kStress, 6, 2);
    double* eta_tau = t.numbers("=", u8"u╬\\" OLI_TAU_U8 u8"ef,d╬r", "-", 5, 3);
    double* eta_sigma = t.numbers("=", u8"u╬\\" OLI_SIGMA_U8 u8",d╬r", "-", 5, 3);
    double* eta_edge = t.numbers("=", left ? u8"u╬\\l╬r" : u8"u╬\\r╬r", "-", 6, 3);
    double* eta = left ? nullptr : t.numbers(" ", "u", "-", 6, 3);
    for (int i = 0; i < n; ++i) {
        const OpeningCheckRow& r = rows[i];
        ft90d[i] = r.ft90d;
        fk2d[i] = r.fk2d;
        ftd[i] = r.ftd;
        ftv[i] = left ? r.ftv_l : r.ftv_r;
        ftm[i] = left ? r.ftm_l : r.ftm_r;
        ft90[i] = left ? r.ft90_l : r.ft90_r;
        tau[i] = left ? r.tau_ef_l : r.tau_ef_r;
        sigma[i] = left ? r.sigma_t_l : r.sigma_t_r;
        eta_tau[i] = left ? r.eta_tau_l : r.eta_tau_r;
        eta_sigma[i] = left ? r.eta_sigma_l : r.eta_sigma_r;
        eta_edge[i] = left ? r.eta_l : r.eta_r;
        if (eta) eta[i] = r.eta;
    }
    t.write(file);
}

}  // namespace

namespace {

// The screws: the crack line that governs and how the axial capacity of one screw is formed there.
void print_screw_terms(FILE* file, const TAVO52_DATA& d)
{
    // The screws hold at both crack lines; the line with the smaller capacity governs. Above the
    // upper line the screw is l_ad,o long, below the lower one l_ad,u.
    const bool lower = d.sc_riss_unten != 0;
    const double above = lower ? d.sc_l - d.l_ad_u : d.l_ad_o;
    const double below = lower ? d.l_ad_u : d.sc_l - d.l_ad_o;
    // Without capacity at either line neither governs.
    if (d.raxk > 0.0)
        print_text(file,
                   u8"l╬\\ad,o╬r = %.0lf mm, l╬\\ad,u╬r = %.0lf mm, maßgebend %s Risslinie: %.0lf mm oberhalb, "
                   u8"%.0lf mm unterhalb",
                   d.l_ad_o, d.l_ad_u, lower ? "untere" : "obere", above, below);
    else
        print_text(file, u8"l╬\\ad,o╬r = %.0lf mm, l╬\\ad,u╬r = %.0lf mm", d.l_ad_o, d.l_ad_u);
    print_screw_capacity(file, d);
}

// The rods: the anchorage, the steel's tensile value and how the table's capacities of one rod are formed.
void print_rod_terms(FILE* file, const TAVO52_DATA& d, const ReinforcementTerms& terms)
{
    print_text(file,
               u8"h╬\\r╬r = %.0lf mm, l╬\\t,90╬r = %.0lf mm, f╬\\t,90,k╬r = %.3lf N/mm╬/2╬r, "
               u8"f╬\\k1,k╬r = %.3lf N/mm╬/2╬r, l╬\\ad╬r = %.0lf mm, n = %d je Seite",
               d.h_r, d.l_t90, d.ft90k, d.fk1k, d.l_ad, d.n_gs);
    // f A of the steel is its tensile value before k_2, no N_R,k.
    if (terms.rod_k2 != 1.0)
        print_text(file, u8"Stahl: f╬\\ub╬r A╬\\s╬r = %.0lf N/mm╬/2╬r %.1lf mm╬/2╬r = %.2lf kN (Zugwert vor k╬\\2╬r)",
                   d.fuk_gs, d.as_gs, 0.001 * d.ft_gs);
    else
        print_text(file, u8"Stahl: f╬\\yk╬r A╬\\s╬r = %.0lf N/mm╬/2╬r %.1lf mm╬/2╬r = %.2lf kN", d.fuk_gs, d.as_gs,
                   0.001 * d.ft_gs);
    // How the table's capacities of one rod and its utilisation are formed: a threaded rod's steel
    // with k_2 (EN 1993-1-8, Table 3.4), a reinforcing bar's without.
    if (terms.rod_k2 != 1.0)
        print_text(file,
                   u8"F╬\\t90R,d╬r = π d╬\\r╬r l╬\\ad╬r f╬\\k1,d╬r, N╬\\R,d╬r = k╬\\2╬r f╬\\ub╬r A╬\\s╬r / └╬\\M2╬r mit "
                   u8"k╬\\2╬r = %.1lf (DIN EN 1993-1-8, Tab. 3.4), └╬\\M2╬r = %.2lf (außergewöhnlich %.2lf)",
                   terms.rod_k2, terms.gamma_m2[0], terms.gamma_m2[1]);
    else
        print_text(file,
                   u8"F╬\\t90R,d╬r = π d╬\\r╬r l╬\\ad╬r f╬\\k1,d╬r, N╬\\R,d╬r = f╬\\yk╬r A╬\\s╬r / └╬\\M2╬r mit "
                   u8"└╬\\M2╬r = %.2lf (außergewöhnlich %.2lf)",
                   terms.gamma_m2[0], terms.gamma_m2[1]);
    print_text(file, u8"u = F╬\\t,90,d╬r / (n min{F╬\\t90R,d╬r; N╬\\R,d╬r})");
}

// The unreinforced opening: the tension zone and how the table's resistance is formed.
void print_unreinforced_terms(FILE* file, const TAVO52_DATA& d)
{
    print_text(file, u8"h╬\\r╬r = %.0lf mm, l╬\\t,90╬r = %.0lf mm, f╬\\t,90,k╬r = %.3lf N/mm╬/2╬r", d.h_r,
               d.l_t90, d.ft90k);
    print_text(file,
               u8"zul F╬\\t,90,d╬r = 0.5 l╬\\t,90╬r b k╬\\t,90╬r f╬\\t,90,d╬r mit k╬\\t,90╬r = %.3lf, "
               u8"u = F╬\\t,90,d╬r / zul F╬\\t,90,d╬r",
               d.k_t90);
}

// The table of the opening check, one row per load, with its legend; the breach a screw rule left
// shows no made-up utilisation.
void print_opening_table(FILE* file, const TAVO52_DATA& d, const ReinforcementTerms& terms, bool rods, bool screws,
                         const DetailingBreach& breach)
{
    const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
    const int n = rows.size();
    PrintTable t(rods || screws ? 14 : 12, n);
    t.row_numbers("Nr", 3);
    double* ft90d = t.numbers(" ", u8"f╬\\t,90,d╬r", kStress, 6, 3);
    double *c1 = nullptr, *c2 = nullptr, *c3 = nullptr;
    char* steel = nullptr;
    if (rods) {
        c1 = t.numbers(" ", u8"f╬\\k1,d╬r", kStress, 5, 3);
        c2 = t.numbers(" ", u8"F╬\\t90R,d╬r", "kN", 5, 3);
        c3 = t.numbers(" ", u8"N╬\\R,d╬r", "kN", 5, 3);
    } else if (screws) {
        c1 = t.numbers(" ", u8"R╬\\ax,d╬r", "kN", 6, 3);
        c2 = t.numbers(" ", u8"└╬\\M2╬r", "-", 5, 2);
        steel = t.texts(" ", u8"aus", 6, 8);
    } else {
        c1 = t.numbers(" ", u8"zul F╬\\t,90,d╬r", "kN", 5, 3);
    }
    for (int i = 0; i < n; ++i) {
        const OpeningCheckRow& r = rows[i];
        ft90d[i] = r.ft90d;
        if (rods) {
            c1[i] = r.fk1d;
            c2[i] = r.rax_d_rod;
            c3[i] = r.rt_d_rod;
        } else if (screws) {
            // γ_M2 of the load's design situation; "Stahl" where F_t,k / γ_M2 gives R_ax,d.
            c1[i] = r.rax_d_screw;
            c2[i] = i < d.lasten.size() ? terms.gamma_m2[kled_is_accidental(d.lasten[i].kled)] : r.gamma_m2;
            // A row without capacity takes its R_ax,d from nothing: it is not verifiable.
            const char* from = opening_row_not_verifiable(d, r) ? "n.n." : r.gamma_m2 > 0.0 ? "Stahl" : "Holz";
            print_cell_text(steel + 8 * i, 8, from);
        } else {
            c1[i] = r.rt90d;
        }
    }
    const bool made_up = breach.rule == DetailingRule::ScrewEmbedment;
    edge_columns(t, d, true, made_up);
    edge_columns(t, d, false, made_up);
    double* eta = t.numbers(" ", "u", "-", 6, 3);
    bool unverified = false;
    for (int i = 0; i < n; ++i) {
        const bool none = opening_row_not_verifiable(d, rows[i]);
        eta[i] = made_up || none ? std::nan("") : rows[i].eta;
        unverified = unverified || (screws && none);
    }
    t.write(file);
    if (unverified) print_text(file, "n.n.: nicht nachweisbar");
}

}  // namespace

int TAVO52_DATA::print_tension_perp_section(FILE* file)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    print_heading(file, 2, "Querzugspannung am Durchbruch");
    if (verstaerkt && verst_typ == REINFORCEMENT_PLATES) {
        print_plate_reinforcement_table(file);
        return 0;
    }
    const bool rods = verstaerkt && verst_typ == REINFORCEMENT_RODS;
    const bool screws = verstaerkt && verst_typ == REINFORCEMENT_SCREWS;
    const ReinforcementTerms reinf_terms = reinforcement_terms(*this);
    if (screws) print_screw_terms(file, *this);
    else if (rods) print_rod_terms(file, *this, reinf_terms);
    else print_unreinforced_terms(file, *this);
    print_tension_forces(file, *this);
    const DetailingBreach breach = detailing_breach(*this);
    print_opening_table(file, *this, reinf_terms, rods, screws, breach);

    if (breach) {
        print_detailing_breach(file, breach);
        print_closing_line_breach(file);
    } else {
        closing_line(file, eta_durchbruch, not_verifiable_cause(*this, RESULT_KIND_OPENING));
    }
    return 0;
}

int TAVO52_DATA::print_plate_reinforcement_table(FILE* file)
{
    const CNumericScope c_numbers;
    print_text(file, u8"f╬\\k2,k╬r = %.2lf N/mm╬/2╬r (Tabelle NA.12), u╬\\" OLI_SIGMA_U8 u8",d╬r = k╬\\k╬r "
               OLI_SIGMA_U8 u8"╬\\t,d╬r / f╬\\t,d╬r mit k╬\\k╬r = %.0lf", fk2k, kPlateTensionFactorKk);
    // One plate on each face of the beam shares F_t,90,d.
    print_text(file,
               OLI_TAU_U8 u8"╬\\ef,d╬r = F╬\\t,90,d╬r / (2 a╬\\r╬r h╬\\1╬r), " OLI_SIGMA_U8
               u8"╬\\t,d╬r = F╬\\t,90,d╬r / (2 a╬\\r╬r t╬\\r╬r), u╬\\" OLI_TAU_U8 u8"ef,d╬r = " OLI_TAU_U8
               u8"╬\\ef,d╬r / f╬\\k2,d╬r");
    print_tension_forces(file, *this);
    plate_table(file, zeilen_durchbruch, true);
    plate_table(file, zeilen_durchbruch, false);
    closing_line(file, eta_durchbruch, not_verifiable_cause(*this, RESULT_KIND_OPENING));
    return 0;
}

int TAVO52_DATA::print_bending_section(FILE* file)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    print_heading(file, 2, "Biegung am Durchbruchquerschnitt");
    // A section without area has no centroid: its values are not determinable, no number.
    const auto value = [](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return std::isfinite(v) ? std::string(buf) : std::string("n.e.");
    };
    print_text(file,
               u8"I╬\\nz╬r = %s cm╬/4╬r, z╬\\s╬r = %s mm, W╬\\no╬r = %s cm╬/3╬r, "
               u8"W╬\\nu╬r = %s cm╬/3╬r, W╬\\o╬r = %s cm╬/3╬r, W╬\\u╬r = %s cm╬/3╬r",
               value(0.0001 * i_nz).c_str(), value(z_s).c_str(), value(0.001 * w_no).c_str(),
               value(0.001 * w_nu).c_str(), value(0.001 * w_o).c_str(), value(0.001 * w_u).c_str());
    const bool rectangular = typ_durchbruch != OPENING_CIRCULAR;
    // The table's stresses as the check forms them, from the forces at the opening's middle.
    print_text(file,
               u8"N╬\\d╬r, V╬\\d╬r, M╬\\d╬r: Mittel aus linkem und rechtem Rand; A╬\\n╬r = b (h╬\\ro╬r + h╬\\ru╬r) = %s "
               u8"mm╬/2╬r",
               value(flaeche_o + flaeche_u).c_str());
    print_text(file,
               OLI_SIGMA_U8 u8"╬\\N,d╬r = N╬\\d╬r / A╬\\n╬r, " OLI_SIGMA_U8 u8"╬\\M,o,d╬r = -M╬\\d╬r / W╬\\no╬r, "
               OLI_SIGMA_U8 u8"╬\\M,u,d╬r = M╬\\d╬r / W╬\\nu╬r");
    if (rectangular) {
        // Each chord carries V_d over half the opening, shared by the chords' heights.
        print_text(file,
                   OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r = -" OLI_DELTA_U8 u8"M╬\\o,d╬r / W╬\\o╬r, " OLI_DELTA_U8
                   OLI_SIGMA_U8 u8"╬\\M,u,d╬r = " OLI_DELTA_U8 u8"M╬\\u,d╬r / W╬\\u╬r (" OLI_DELTA_U8
                   u8"M mit dem Vorzeichen von M╬\\d╬r)");
        print_text(file,
                   OLI_DELTA_U8 u8"M╬\\o,d╬r = V╬\\d╬r a/2 h╬\\ro╬r / (h╬\\ro╬r + h╬\\ru╬r), " OLI_DELTA_U8
                   u8"M╬\\u,d╬r = V╬\\d╬r a/2 h╬\\ru╬r / (h╬\\ro╬r + h╬\\ru╬r)");
    } else {
        // The round opening is checked at its centre: no chord carries V_d over a length, no added moment.
        print_text(file,
                   OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r = " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r = 0 "
                   u8"(kreisförmiger Durchbruch: kein Zusatzmoment der Gurte)");
    }

    const QVector<BendingCheckRow>& rows = zeilen_biegung;
    const int n = rows.size();
    PrintTable t(rectangular ? 14 : 12, n);
    t.row_numbers("Nr", 3);
    double* fmd = t.numbers(" ", u8"f╬\\m,d╬r", kStress, 6, 2);
    double* ft0d = t.numbers(" ", u8"f╬\\t,d╬r", kStress, 6, 2);
    double* fc0d = t.numbers(" ", u8"f╬\\c,d╬r", kStress, 6, 2);
    double* sn = t.numbers(" ", OLI_SIGMA_U8 u8"╬\\N,d╬r", kStress, 6, 3);
    double* smo = t.numbers(" ", OLI_SIGMA_U8 u8"╬\\M,o,d╬r", kStress, 6, 3);
    double* smu = t.numbers(" ", OLI_SIGMA_U8 u8"╬\\M,u,d╬r", kStress, 6, 3);
    double* dso = rectangular ? t.numbers(" ", OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r", kStress, 5, 3) : nullptr;
    double* dsu = rectangular ? t.numbers(" ", OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r", kStress, 5, 3) : nullptr;
    double* so = t.numbers(" ", OLI_SIGMA_U8 u8"╬\\o,d╬r", kStress, 6, 3);
    double* su = t.numbers(" ", OLI_SIGMA_U8 u8"╬\\u,d╬r", kStress, 6, 3);
    double* eo = t.numbers(" ", u8"u╬\\o,d╬r", "-", 6, 3);
    double* eu = t.numbers(" ", u8"u╬\\u,d╬r", "-", 6, 3);
    double* eta = t.numbers(" ", "u", "-", 6, 3);
    for (int i = 0; i < n; ++i) {
        const BendingCheckRow& r = rows[i];
        fmd[i] = r.fmd;
        ft0d[i] = r.ft0d;
        fc0d[i] = r.fc0d;
        sn[i] = r.sigma_n;
        smo[i] = r.sigma_m_o;
        smu[i] = r.sigma_m_u;
        if (dso) dso[i] = r.delta_sigma_o;
        if (dsu) dsu[i] = r.delta_sigma_u;
        so[i] = r.sigma_o;
        su[i] = r.sigma_u;
        eo[i] = r.eta_o;
        eu[i] = r.eta_u;
        eta[i] = r.eta;
    }
    t.write(file);
    // The axial stress's own sign chooses the interaction of a row, for both chords alike.
    print_text(file,
               OLI_SIGMA_U8 u8"╬\\N,d╬r ≥ 0: u = " OLI_SIGMA_U8 u8"╬\\N,d╬r / f╬\\t,d╬r + |" OLI_SIGMA_U8
               u8"╬\\M,d╬r + " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,d╬r| / f╬\\m,d╬r (DIN EN 1995-1-1, Gl. 6.17/6.18)");
    print_text(file,
               OLI_SIGMA_U8 u8"╬\\N,d╬r < 0: u = (" OLI_SIGMA_U8 u8"╬\\N,d╬r / f╬\\c,d╬r)² + |" OLI_SIGMA_U8
               u8"╬\\M,d╬r + " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,d╬r| / f╬\\m,d╬r (DIN EN 1995-1-1, Gl. 6.19/6.20)");
    closing_line(file, eta_biegung, not_verifiable_cause(*this, RESULT_KIND_BENDING));
    return 0;
}

int TAVO52_DATA::print_shear_section(FILE* file)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    const bool circular = typ_durchbruch == OPENING_CIRCULAR;
    print_heading(file, 2, "Schub am reduzierten Querschnitt%s", circular ? " in Kreismitte" : "");
    print_text(file,
               u8"Balkenbreite = %.0lf mm, Höhe des reduzierten Querschnitts h╬\\ef╬r = %.0lf mm, "
               u8"k╬\\cr╬r = %.3lf " OLI_ARROW_U8 u8" A╬\\ef╬r = %.0lf mm╬/2╬r, "
               u8"╒╬\\max╬r = %.3lf",
               b, h_ef, k_cr, a_ef, kappa_max);
    if (circular && schub_kappa_kreis == 0)
        print_text(file, u8"Die Erhöhung der Schubspannungen durch ╒╬\\max╬r = %.3lf wird nicht berücksichtigt!",
                   kappa_max);
    // The table's stress as the check forms it; a round opening is checked at its centre.
    if (!circular)
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = ╒╬\\max╬r 1.5 V╬\\d╬r / A╬\\ef╬r mit ╒╬\\max╬r = 1.84 (1 + a/h) "
                                    u8"(h╬\\d╬r/h)╬/0.2╬r");
    else if (schub_kappa_kreis == 1)
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = ╒╬\\max╬r 1.5 V╬\\d╬r / A╬\\ef╬r mit ╒╬\\max╬r = 1.84 (1 + a/h) "
                                    u8"(h╬\\d╬r/h)╬/0.2╬r; V╬\\d╬r: Mittel aus linkem und rechtem Rand");
    else
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = 1.5 V╬\\d╬r / A╬\\ef╬r; V╬\\d╬r: Mittel aus linkem und rechtem Rand");

    const QVector<ShearCheckRow>& rows = zeilen_schub;
    const int n = rows.size();
    if (circular) {
        PrintTable t(5, n);
        t.row_numbers("Nr", 3);
        double* fvd = t.numbers(" ", u8"f╬\\v,d╬r", kStress, 6, 2);
        double* v = t.numbers(" ", u8"V╬\\d╬r", "kN", 7, 2);
        double* tau = t.numbers(" ", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
        double* eta = t.numbers(" ", "u", "-", 7, 3);
        for (int i = 0; i < n; ++i) {
            fvd[i] = rows[i].fvd;
            v[i] = rows[i].v_l;
            tau[i] = rows[i].tau_l;
            eta[i] = rows[i].eta;
        }
        t.write(file);
    } else {
        PrintTable t(9, n);
        t.row_numbers("Nr", 3);
        double* fvd = t.numbers(" ", u8"f╬\\v,d╬r", kStress, 6, 2);
        double* vl = t.numbers("linker Rand", u8"V╬\\d╬r", "kN", 7, 2);
        double* tl = t.numbers("=", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
        double* el = t.numbers("=", "u", "-", 7, 3);
        double* vr = t.numbers("rechter Rand", u8"V╬\\d╬r", "kN", 7, 2);
        double* tr = t.numbers("=", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
        double* er = t.numbers("=", "u", "-", 7, 3);
        double* eta = t.numbers(" ", "u", "-", 7, 3);
        for (int i = 0; i < n; ++i) {
            const ShearCheckRow& r = rows[i];
            fvd[i] = r.fvd;
            vl[i] = r.v_l;
            tl[i] = r.tau_l;
            el[i] = r.eta_l;
            vr[i] = r.v_r;
            tr[i] = r.tau_r;
            er[i] = r.eta_r;
            eta[i] = r.eta;
        }
        t.write(file);
    }
    closing_line(file, eta_schub, not_verifiable_cause(*this, RESULT_KIND_SHEAR));
    return 0;
}

int TAVO52_DATA::print_error_messages(FILE* file, int word, int code)
{
    const CNumericScope c_numbers;
    print_heading(file, 1, "Fehlermeldungen");
    if (bit_is_set(word, 0)) print_text(file, "Keine Lasten definiert!");
    if (bit_is_set(word, 1)) print_text(file, "Keine Beplankung definiert!");
    if (bit_is_set(word, 2)) print_text(file, u8"System instabil, zu wenig Wände in y-Richtung!");
    if (bit_is_set(word, 3)) print_text(file, u8"System instabil, zu wenig Wände in x-Richtung!");
    if (bit_is_set(word, 4)) {
        // Code 0 has no message and prints nothing.
        if (const char* message = connection_message_text(code)) oli_text(file, "%s", message);
    }
    return 0;
}

int TAVO52_DATA::print_bending_section_if_on(FILE* file)
{
    if (biegung == 0) return 1;
    print_bending_section(file);
    return 0;
}

int TAVO52_DATA::print_shear_section_if_on(FILE* file)
{
    if (schub == 0) return 1;
    print_shear_section(file);
    return 0;
}

int TAVO52_DATA::print_results(FILE* file)
{
    g_summary_scope.bending = biegung == 1;
    g_summary_scope.shear = schub == 1;
    g_summary_scope.breach = detailing_breach(*this);
    std::vector<std::string>& causes = g_summary_scope.causes;
    causes.clear();
    const int kinds[] = {RESULT_KIND_OPENING, biegung == 1 ? RESULT_KIND_BENDING : -1, schub == 1 ? RESULT_KIND_SHEAR : -1};
    for (int kind : kinds) {
        const std::string cause = not_verifiable_cause(*this, kind);
        if (!cause.empty() && std::find(causes.begin(), causes.end(), cause) == causes.end()) causes.push_back(cause);
    }
    grf_set_colour_mode(1);
    print_heading(file, 1, "Ergebnisse");
    print_tension_perp_section(file);
    print_bending_section_if_on(file);
    print_shear_section_if_on(file);
    return 0;
}
