// Check sections of the printed calculation: tension perpendicular to the grain at the opening
// (DIN EN 1995-1-1/NA, NCI NA.6.7 and NA.6.8.4), bending and shear at the opening, the error
// section and the summary. Every number comes from the rows and values the checks left in the
// data object; nothing is computed again here.
#include "core/check_opening.h"
#include "core/print_calculation.h"
#include "core/print_rules.h"
#include "core/unconfirmed_values.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/print_words.h"
#include "core/tavo52_data.h"
#include "core/value_forms.h"
#include "core/verdict.h"

#include "fasteners/axial_capacity.h"
#include "fasteners/connection_messages.h"
#include "fasteners/fastener_types.h"
#include "fasteners/formula_constants.h"
#include "fasteners/opening_formulas.h"
#include "helpers/text_tools.h"
#include "materials/annex_link.h"
#include "materials/material_codes.h"
#include "materials/screw_catalogues.h"
#include "materials/steel_grades.h"
#include "materials/timber_strengths.h"
#include "fasteners/axial_parameters.h"
#include "national_annex/nad_ec5_block.h"
#include "output/oli_glyphs.h"
#include "output/grf_state.h"
#include "output/oli_paragraph.h"
#include "platform/os/c_numeric.h"

#include <algorithm>
#include <tuple>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// "<value> <relation> → <verdict>": the number as printed, and a relation and verdict judged on it.
std::string judged(double eta)
{
    const char* verdict = verdict_passes(eta) ? print_ok_text() : print_not_ok_text();
    std::string limit = verdict_relation(eta);
    // The tolerance over 1 is the program's own ruling, no clause of the standard.
    if (verdict_within_tolerance(eta)) limit = u8"≤ " + verdict_printed(VERDICT_ETA_LIMIT) +
                                               u8" (Überschreitung innerhalb der Toleranz, Festlegung des Programms)";
    const std::string relation = " = " + verdict_printed(eta) + " " + limit + u8" " OLI_ARROW_U8 u8" ";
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

namespace {

// The verdict of a hole the method does not cover, coloured as a broken rule's: never "nicht ok".
std::string outside_method_verdict()
{
    return std::string(print_color_red()) + "\xCEH" + print_cp437(VERDICT_OUTSIDE_METHOD) + " !!" + print_color_reset();
}

}  // namespace

void print_closing_line_not_verifiable(FILE* file, const std::string& cause)
{
    if (cause == outside_method_cause()) {
        print_text(file, u8"u╬\\max╬r: %s " OLI_ARROW_U8 u8" %s", print_symbols(cause).c_str(),
                   outside_method_verdict().c_str());
        return;
    }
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
    std::vector<std::pair<const char*, double>> failed;  // checks whose utilisation fails, with it
    std::vector<std::string> left_out;  // UTF-8: the loads opening left out, which the verdict is reached without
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
    if (!scope.breach && !scope.causes.empty() && scope.causes.front() == outside_method_cause()) {
        print_text(file, u8"╬bGesamtausnutzung %s u╬\\max,Ges╬r╬b: %s " OLI_ARROW_U8 u8" %s", checks,
                   print_symbols(scope.causes.front()).c_str(), outside_method_verdict().c_str());
    } else if (!scope.breach && !scope.causes.empty()) {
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
    // The verdict holds only for the loads calculated: one line to each load left out.
    for (const std::string& load : scope.left_out) print_text(file, "Ermittelt ohne %s", print_symbols(load).c_str());
    // Every check that fails by its number is named, also beside a cause or a rule that fails the whole.
    std::string failed;
    for (const auto& f : scope.failed)
        failed += (failed.empty() ? "" : "; ") + std::string(f.first) + u8" u╬\\max╬r = " + verdict_printed(f.second) +
                  " " + verdict_relation(f.second);
    if (!failed.empty()) print_text(file, u8"Nicht erfüllt: %s", print_cp437(failed.c_str()).c_str());
    if (!all) {
        std::string off;
        if (!scope.bending) off = check_name(RESULT_KIND_BENDING);
        if (!scope.shear) off += std::string(off.empty() ? "" : ", ") + check_name(RESULT_KIND_SHEAR);
        print_text(file, u8"Nicht geführt (ausgeschaltet): %s", off.c_str());
    }
}

namespace {

std::string exact_mm(double v);
std::string trimmed(double v, int decimals);

// The line naming the anchorage or embedment rule not met, as the input data's block states it.
void print_detailing_breach(FILE* file, const TAVO52_DATA& d)
{
    const StatedRule r = bar_anchorage_rule(d);
    print_clauses(file, print_symbols(stated_rule_text(r)) + " " + print_cp437(OLI_ARROW_U8) + " " + print_not_ok_text());
}

// A value with at most `decimals` decimals, without trailing zeros.
std::string trimmed(double v, int decimals)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// A length the reader works with again: as exact as the inputs give it (0.15 h_d and 0.7 h_d of a round
// opening end in hundredths of whole millimetres), without trailing zeros.
std::string exact_mm(double v) { return trimmed(v, 2); }

// Whether two values print alike with `decimals` decimals.
bool prints_alike(double a, double b, int decimals)
{
    char x[40], y[40];
    std::snprintf(x, sizeof x, "%.*f", decimals, a);
    std::snprintf(y, sizeof y, "%.*f", decimals, b);
    return std::strcmp(x, y) == 0;
}

// A factor printed with the fewest decimals (from `least` up to 6) with which the results of the
// next lines, worked from the printed factor, print as they do: one rounding per value.
template <class Reproduces>
std::string enough_digits(double v, int least, Reproduces reproduces)
{
    char buf[40] = "";
    for (int n = least; n <= 6; ++n) {
        std::snprintf(buf, sizeof buf, "%.*f", n, v);
        if (reproduces(std::strtod(buf, nullptr))) break;
    }
    return buf;
}

// NA.6.7: the crack lines' inset and far side of a round opening as the check uses them ("0.15", "0.85").
std::string crack_inset() { return trimmed(static_cast<double>(kCrackLineInset), 2); }
std::string crack_far_side() { return trimmed(kCrackLineFarSide, 2); }

// The load-duration classes whose design situation takes the accidental factors, by the core's own rule,
// as the forces table names them ("außergewöhnlich, Erdbeben"), in list bytes.
std::string accidental_classes()
{
    std::string names;
    for (int k = 0; k <= LOAD_CLASS_FREE; ++k)
        if (kled_is_accidental(k))
            names += (names.empty() ? "" : ", ") + TAVO52_DATA::kled_text_from_index(k, 1).toUtf8().toStdString();
    return print_cp437(names.c_str());
}

// "1.25 (KLED außergewöhnlich, Erdbeben: 1.15)": a factor and its value for the accidental classes.
std::string with_accidental(double usual, double accidental)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.2f (KLED %s: %.2f)", usual, accidental_classes().c_str(), accidental);
    return text;
}

// NA.6.7 (NA.90): the factor of F_tM,d as the check takes it ("0.008").
std::string ftm_factor() { return trimmed(static_cast<double>(kFtMFactor), 6); }

// A formula as the computation's record writes it (UTF-8, "h_d", "x^0.5", "κ_max", "ρ_k") as list bytes:
// its powers raised, its indices set, a Greek letter's index too.
std::string formula_symbols(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '^') {
            out += utf8[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < utf8.size() && (std::isdigit(static_cast<unsigned char>(utf8[end])) || utf8[end] == '.')) ++end;
        out += u8"╬/" + utf8.substr(i + 1, end - i - 1) + u8"╬r";
        i = end - 1;
    }
    // The list's font draws κ and ρ at the places of ╒ and ╦.
    for (const auto& greek : {std::make_pair(u8"κ_max", u8"╒╬\\max╬r"), std::make_pair(u8"k_ρ", u8"k╬\\╦╬r"),
                              std::make_pair(u8"ρ_k", u8"╦╬\\k╬r")})
        for (std::size_t at = out.find(greek.first); at != std::string::npos; at = out.find(greek.first, at))
            out.replace(at, std::strlen(greek.first), greek.second);
    return print_symbols(out);
}

// DIN EN 1995-1-1/NA, NCI NA.6.7: how the table forms F_tV,d and F_tM,d of an edge from its V_d and
// M_d, with the h_d and h_r the check uses (a round opening enters F_tV,d with 0.7 h_d).
void print_tension_forces(FILE* file, const TAVO52_DATA& d)
{
    const double h_d = d.h - d.h_ro - d.h_ru;
    const std::string common = u8"h = " + exact_mm(d.h) + u8" mm, h╬\\d╬r = h - h╬\\ro╬r - h╬\\ru╬r = " +
                               exact_mm(h_d) + " mm";
    if (d.typ_durchbruch == OPENING_CIRCULAR) {
        print_text(file, u8"%s, F╬\\tM,d╬r = %s |M╬\\d╬r| / h╬\\r╬r (NA.6.7; Kreis: h╬\\d,V╬r = %.1lf h╬\\d╬r)",
                   print_symbols(durchbruch_FtV_formula("h_d,V")).c_str(), ftm_factor().c_str(), d.fak_hd);
        char factor[16];
        std::snprintf(factor, sizeof factor, "%.1f", d.fak_hd);
        const std::string values = common + u8", h╬\\d,V╬r = " + factor + u8" h╬\\d╬r = " + exact_mm(d.fak_hd * h_d) +
                                   u8" mm, h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} + " + crack_inset() + u8" h╬\\d╬r = " +
                                   exact_mm(d.h_r) + " mm";
        print_text(file, "%s", print_cp437(values.c_str()).c_str());
    } else {
        print_text(file, u8"%s, F╬\\tM,d╬r = %s |M╬\\d╬r| / h╬\\r╬r (NA.6.7)",
                   print_symbols(durchbruch_FtV_formula("h_d")).c_str(), ftm_factor().c_str());
        const std::string values = common + u8", h╬\\r╬r = min{h╬\\ro╬r; h╬\\ru╬r} = " + exact_mm(d.h_r) + " mm";
        print_text(file, "%s", print_cp437(values.c_str()).c_str());
    }
    print_text(file, u8"F╬\\t,90,d╬r = F╬\\tV,d╬r + F╬\\tM,d╬r je Rand (DIN EN 1995-1-1/NA, NCI NA.6.7)");
}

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
std::string screw_undetermined_cause(const TAVO52_DATA& d)
{
    const std::string missing = screw_data_missing_cause(d);
    if (!missing.empty()) return missing;
    // The rule is stated once with its values, in the line below the table.
    if (detailing_breach(d)) return u8"Einbindelänge nicht eingehalten: keine Bemessung der Schrauben";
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
        text = u8"f╬\\head,k╬r nach der Schraubenbemessung Typ " + codes + ": " + trimmed(kHeadParameterSmallHead, 2) +
               u8" N/mm╬/2╬r ohne Unterlegscheibe bei d╬\\h╬r ≤ " + trimmed(kHeadParameterSmallHeadMax, 2) +
               " mm, sonst " + trimmed(kHeadParameterOther, 2) + u8" N/mm╬/2╬r, mit jedem Parametersatz";
    else
        text = u8"f╬\\head,k╬r nach der Schraubenbemessung";
    if (deep) {
        char factor[16];
        std::snprintf(factor, sizeof factor, "%.1f", product.deep_head_factor);
        text += u8"; Faktor " + std::string(factor) + u8" für t╬\\1╬r ≥ " + trimmed(kDeepHeadDepth, 2) +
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
        print_text(file, u8"f╬\\head,k╬r = %.2lf N/mm╬/2╬r nach der Schraubenbemessung, R╬\\ax,head,k╬r = %.*lf kN "
                   u8"(Kopfdurchziehen)", s.fhead, r_digits, s.raxheadk);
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
    if (own_krho) std::snprintf(extra, sizeof extra, ", %s = %.3f", print_cp437(krho.c_str()).c_str(), s.krho_head);
    // A head without capacity (no head parameter in the set) is no deep head either.
    const bool deep = s.head_factor != 1.0 && s.raxheadk > 0.0;
    char factor[16] = "";
    if (deep) std::snprintf(factor, sizeof factor, "%.1f ", s.head_factor);
    print_text(file,
               u8"R╬\\ax,head,k╬r = %sf╬\\head,k╬r d╬\\h╬r² %s = %.*lf kN mit f╬\\head,k╬r = %.2lf N/mm╬/2╬r nach der "
               u8"Schraubenbemessung, %s%s",
               factor, print_cp437(krho.c_str()).c_str(), r_digits, s.raxheadk, s.fhead, print_cp437(dh.c_str()).c_str(), extra);
}

// k_ρ with the digits that give R_ax1,k and R_ax2,k at both crack lines again from the printed f_ax,k,
// d and l_ef (and R_ax,head,k where the head shares k_ρ): one rounding per value.
std::string screw_density_factor_text(const TAVO52_DATA& d, int r_digits)
{
    const double fax = std::strtod(trimmed(d.sc_fax, 2).c_str(), nullptr);
    const double kN = 0.001;
    return enough_digits(d.sc_krho, 3, [&](double k) {
        for (const ScrewLineResult& s : d.sc_linien) {
            const double lef1 = std::strtod(exact_mm(s.lef1).c_str(), nullptr);
            const double lef2 = std::strtod(exact_mm(s.lef2).c_str(), nullptr);
            const bool head_shares = !(std::fabs(s.krho_head - s.krho) > 5e-7) && s.raxheadk > 0.0;
            const double head_factor = s.head_factor > 0.0 ? s.head_factor : 1.0;
            const double fhead = std::strtod(trimmed(s.fhead, 2).c_str(), nullptr);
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

// A value as printf prints it with `decimals` decimals, read back.
double at_decimals(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return std::strtod(buf, nullptr);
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
            all = std::fabs(again - at_decimals(r.rax_d_screw, rax_d_decimals)) <= 0.9 * unit;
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
void print_screw_capacity(FILE* file, const TAVO52_DATA& d, int rax_d_decimals)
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
        print_text(file, u8"f╬\\ax,k╬r = %.2lf N/mm╬/2╬r%s, %s = %s", d.sc_fax, print_cp437(source.c_str()).c_str(),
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
        const std::string why = u8"n.e.: nicht ermittelt, " + screw_undetermined_cause(d);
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

// The closing line of a section whose utilisation is the checks' mark for a rule not met.
void print_closing_line_breach(FILE* file)
{
    print_text(file, u8"u╬\\max╬r nicht nachweisbar: Konstruktionsregel nicht eingehalten " OLI_ARROW_U8 u8" %s",
               print_not_ok_text());
}

}  // namespace

namespace {

const char* const kStress = u8"N/mm╬/2╬r";
constexpr double kPi = 3.14159265358979323846;

// The columns of one edge: F_tV, F_tM, F_t90 and the edge's utilisation.
struct EdgeColumns {
    double *ftv, *ftm, *ft90, *eta;
};

// The two edge groups of the opening table: F_tV, F_tM, F_t90 and the edge's utilisation; F_t,90,d
// reworks as the sum of the two printed forces.
EdgeColumns edge_columns(PrintTable& t, const TAVO52_DATA& d, bool left, bool made_up_eta)
{
    const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
    const int n = rows.size();
    double* ftv = t.numbers(left ? "linker Rand" : "rechter Rand", u8"F╬\\tV,d╬r", "kN", 6, 2);
    double* ftm = t.numbers("=", u8"F╬\\tM,d╬r", "kN", 6, 2);
    double* ft90 = t.numbers("=", u8"F╬\\t,90,d╬r", "kN", 6, 2);
    double* eta = t.utilisations("=", left ? u8"u╬\\l╬r" : u8"u╬\\r╬r", 6);
    for (int i = 0; i < n; ++i) {
        const OpeningCheckRow& r = rows[i];
        ftv[i] = left ? r.ftv_l : r.ftv_r;
        ftm[i] = left ? r.ftm_l : r.ftm_r;
        ft90[i] = left ? r.ft90_l : r.ft90_r;
        // Screws without the embedded length or without capacity: their 2.0 is no utilisation.
        eta[i] = made_up_eta || opening_row_not_verifiable(d, r) ? PRINT_CELL_NOT_VERIFIABLE : left ? r.eta_l : r.eta_r;
    }
    t.reworks(ft90, {ftv, ftm}, [=](int, const PrintTable::Printed& at) { return at(ftv) + at(ftm); });
    return {ftv, ftm, ft90, eta};
}

// A value as the print shows it, read back.
double as_printed(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// One of the two plate tables: the strengths, then the edge's forces, stresses and utilisations. Every
// stress and utilisation reworks from the printed values its formula names.
class PlateTable {
public:
    PlateTable(const TAVO52_DATA& d, bool left, const RulesFound& rules) : t_(left ? 12 : 13, d.zeilen_durchbruch.size())
    {
        const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
        const int n = rows.size();
        t_.row_numbers("Nr", 3);
        ft90d = t_.numbers(" ", u8"f╬\\t,90,d╬r", kStress, 6, 3);
        fk2d = t_.numbers(" ", u8"f╬\\k2,d╬r", kStress, 5, 3);
        ftd = t_.numbers(" ", u8"f╬\\t,d╬r", kStress, 6, 2);
        double* ftv = t_.numbers(left ? "linker Rand" : "rechter Rand", u8"F╬\\tV,d╬r", "kN", 6, 2);
        double* ftm = t_.numbers("=", u8"F╬\\tM,d╬r", "kN", 6, 2);
        double* ft90 = t_.numbers("=", u8"F╬\\t,90,d╬r", "kN", 6, 2);
        double* tau = t_.numbers("=", OLI_TAU_U8 u8"╬\\ef,d╬r", kStress, 6, 3);
        double* sigma = t_.numbers("=", OLI_SIGMA_U8 u8"╬\\t,d╬r", kStress, 6, 2);
        double* eta_tau = t_.utilisations("=", u8"u╬\\" OLI_TAU_U8 u8"ef,d╬r", 6);
        double* eta_sigma = t_.utilisations("=", u8"u╬\\" OLI_SIGMA_U8 u8",d╬r", 6);
        double* eta_edge = t_.utilisations("=", left ? u8"u╬\\l╬r" : u8"u╬\\r╬r", 6);
        double* eta = left ? nullptr : t_.utilisations(" ", "u", 6);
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
        // NA.6.8.4: one plate on each face shares F_t,90,d (N/mm² from kN and mm).
        const double a_r = as_printed(exact_mm(d.a_r)), h_1 = as_printed(exact_mm(d.h_1)), t_r = as_printed(exact_mm(d.t_r));
        t_.reworks(ft90, {ftv, ftm}, [=](int, const PrintTable::Printed& at) { return at(ftv) + at(ftm); });
        const double* fk2 = fk2d;
        const double* ft = ftd;
        t_.reworks(tau, {ft90}, [=](int, const PrintTable::Printed& at) { return 1000.0 * at(ft90) / (2.0 * a_r * h_1); });
        t_.reworks(sigma, {ft90}, [=](int, const PrintTable::Printed& at) { return 1000.0 * at(ft90) / (2.0 * a_r * t_r); });
        t_.reworks(eta_tau, {tau, fk2}, [=](int, const PrintTable::Printed& at) { return at(tau) / at(fk2); });
        t_.reworks(eta_sigma, {sigma, ft},
                   [=](int, const PrintTable::Printed& at) { return kPlateTensionFactorKk * at(sigma) / at(ft); });
        t_.reworks(eta_edge, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(eta_tau), at(eta_sigma)); });
        if (!not_verifiable_cause(d, RESULT_KIND_OPENING, rules).empty()) t_.not_verifiable();
    }
    PrintTable& table() { return t_; }
    double *ft90d, *fk2d, *ftd;

private:
    PrintTable t_;
};

// The plates' two tables: a strength both print has one form in both.
void plate_tables(FILE* file, const TAVO52_DATA& d, const RulesFound& rules)
{
    PlateTable left(d, true, rules), right(d, false, rules);
    for (int round = 0; round < 2; ++round)
        for (double* PlateTable::*column : {&PlateTable::ft90d, &PlateTable::fk2d, &PlateTable::ftd}) {
            const int most = std::max(left.table().decimals(left.*column), right.table().decimals(right.*column));
            left.table().at_least(left.*column, most);
            right.table().at_least(right.*column, most);
        }
    left.table().write(file);
    right.table().write(file);
}

}  // namespace

namespace {

// Where a rod or screw of length l beside the opening is embedded (DIN EN 1995-1-1/NA, NCI NA.6.8.4):
// l_ad,o above the upper crack line, l_ad,u below the lower one, each with its formula. The crack lines
// of a round opening lie 0.15 h_d inside its outline, so its lengths are measured from there.
void print_embedded_lengths(FILE* file, const TAVO52_DATA& d, double l, bool from_bottom)
{
    // The rods' length is l_e, the screws' l, as the input data name them.
    const std::string l_sym = d.verst_typ == REINFORCEMENT_RODS ? u8"l╬\\e╬r" : "l";
    const double h_d = d.h - d.h_ro - d.h_ru;
    // A bar longer than the beam counts only inside it: the far side is formed with h.
    const bool beyond = rule_above(l, d.h);
    const std::string reach = beyond ? std::string("h") : l_sym;
    std::string o, u;
    if (d.typ_durchbruch == OPENING_CIRCULAR) {
        const double inset = static_cast<double>(kCrackLineInset);
        const std::string in = crack_inset() + u8" h╬\\d╬r", far = crack_far_side() + u8" h╬\\d╬r";
        const std::string lines = u8"Risslinien " + in + " = " + exact_mm(inset * h_d) +
                                  u8" mm innerhalb des Durchbruchs: die obere h╬\\ro╬r + " + in + " = " +
                                  exact_mm(d.h_ro + inset * h_d) + u8" mm unter der Oberkante, die untere h╬\\ru╬r + " +
                                  in + " = " + exact_mm(d.h_ru + inset * h_d) + u8" mm über der Unterkante";
        print_text(file, "%s", print_cp437(lines.c_str()).c_str());
        o = from_bottom ? reach + u8" - h╬\\ru╬r - " + far : u8"h╬\\ro╬r + " + in;
        u = from_bottom ? u8"h╬\\ru╬r + " + in : reach + u8" - h╬\\ro╬r - " + far;
    } else {
        o = from_bottom ? reach + u8" - h╬\\ru╬r - h╬\\d╬r" : u8"h╬\\ro╬r";
        u = from_bottom ? u8"h╬\\ru╬r" : reach + u8" - h╬\\ro╬r - h╬\\d╬r";
    }
    // A side that does not reach its crack line has no length there: no negative length is printed.
    const auto side = [](const char* symbol, const std::string& formula, double length, bool upper) {
        const std::string line = upper ? "oberen" : "unteren";
        if (length > 0.0)
            return std::string(symbol) + " = " + formula + " = " + exact_mm(length) + (upper ? u8" mm über der " : " mm unter der ") +
                   line + " Risslinie";
        return std::string(symbol) + ": " + formula + u8" ≤ 0, endet vor der " + line + " Risslinie";
    };
    const std::string text = l_sym + " = " + exact_mm(l) + (from_bottom ? " mm von unten" : " mm von oben") +
                             (beyond ? u8" > h, im Balken h = " + exact_mm(d.h) + " mm" : std::string()) + ": " +
                             side(u8"l╬\\ad,o╬r", o, d.l_ad_o, true) + ", " + side(u8"l╬\\ad,u╬r", u, d.l_ad_u, false);
    print_text(file, "%s", print_cp437(text.c_str()).c_str());
}

// The screws: where they are embedded and how the axial capacity of one screw is formed at both crack
// lines. Without the screw's data there are no embedded lengths to print.
void print_screw_terms(FILE* file, const TAVO52_DATA& d, int rax_d_decimals)
{
    if (screw_data_missing_cause(d).empty()) print_embedded_lengths(file, d, d.sc_l, d.unten_sc != 0);
    print_screw_capacity(file, d, rax_d_decimals);
}

// DIN EN 1995-1-1/NA, Table NA.12: the row of f_k1,k that l_ad falls in, with its formula and value, as the
// computation's record writes it.
std::string rod_fk1k_row(double l_ad)
{
    const BondRowText row = glued_rod_fk1k_row(l_ad);
    const std::string value = (row.constant ? std::string() : " = " + trimmed(glued_rod_fk1k(l_ad), 4)) + u8" N/mm╬/2╬r";
    return print_symbols(row.formula) + print_cp437(value.c_str()) + " (" + print_symbols(row.range);
}

// The rods' anchorage: both sides of each crack line, the shorter side of the line that governs,
// and f_k1,k of that length.
void print_rod_anchorage(FILE* file, const TAVO52_DATA& d)
{
    print_embedded_lengths(file, d, d.l_e, d.unten_gs != 0);
    // A rod that ends before a crack line has no anchorage there: the rule's line below says so.
    if (!(d.l_ad_o > 0.0 && d.l_ad_u > 0.0)) return;
    // Beyond the upper line the rod is l_ad,o long and l - l_ad,o on the other side; at the lower line
    // l_ad,u and l - l_ad,u. The shortest of the four is l_ad,o or l_ad,u.
    const bool lower = d.l_ad_u < d.l_ad_o;
    // A rod longer than the beam lies in it with h.
    const bool beyond = rule_above(d.l_e, d.h);
    const std::string in = beyond ? std::string("h") : std::string(u8"l╬\\e╬r");
    const double in_beam = beyond ? d.h : d.l_e;
    const std::string sides = u8"obere Risslinie: l╬\\ad,o╬r = " + exact_mm(d.l_ad_o) + u8" mm oberhalb, " + in + u8" - l╬\\ad,o╬r = " +
                              exact_mm(in_beam - d.l_ad_o) + u8" mm unterhalb; untere Risslinie: " + in + u8" - l╬\\ad,u╬r = " +
                              exact_mm(in_beam - d.l_ad_u) + u8" mm oberhalb, l╬\\ad,u╬r = " + exact_mm(d.l_ad_u) +
                              " mm unterhalb";
    print_text(file, "%s", print_cp437(sides.c_str()).c_str());
    // Both sides alike: the upper line is named, as the anchorage takes l_ad,o then.
    const std::string tie = d.l_ad_o == d.l_ad_u ? u8" (l╬\\ad,o╬r = l╬\\ad,u╬r, bei Gleichheit gilt die obere)" : "";
    const std::string text = std::string(u8"maßgebend ") + (lower ? "untere" : "obere") + u8" Risslinie " +
                             (lower ? "unterhalb" : "oberhalb") + u8": l╬\\ad╬r = min{l╬\\ad,o╬r; l╬\\ad,u╬r} = " +
                             exact_mm(d.l_ad) + " mm" + tie;
    print_text(file, "%s", print_cp437(text.c_str()).c_str());
    const std::string rest = u8", DIN EN 1995-1-1/NA, Tabelle NA.12), f╬\\t,90,k╬r = " +
                             enough_digits(d.ft90k, 3, [](double) { return true; }) + u8" N/mm╬/2╬r, n = " +
                             std::to_string(d.n_gs) + " je Seite";
    print_text(file, "%s%s", rod_fk1k_row(d.l_ad).c_str(), print_cp437(rest.c_str()).c_str());
}

// The rods: the anchorage, the steel's tensile value and how the table's capacities of one rod are formed.
void print_rod_terms(FILE* file, const TAVO52_DATA& d, const ReinforcementTerms& terms, int nrd_decimals)
{
    print_rod_anchorage(file, d);
    // A_s with the digits that give the product again (a bar's π d² / 4 is no table value).
    // f A with the digits that give every row's N_R,d = k_2 f A / γ_M2 again (γ_M2 of the load's class).
    const double product = 0.001 * d.ft_gs;
    const std::string product_text = enough_digits(product, 2, [&](double p) {
        for (int i = 0; i < d.zeilen_durchbruch.size() && i < d.lasten.size(); ++i) {
            const double gamma = as_printed(trimmed(terms.gamma_m2[kled_is_accidental(d.lasten[i].kled)], 2));
            // N_R,d as the table prints it, with the digits its utilisations gave it.
            const double unit = std::pow(10.0, -nrd_decimals);
            const double shown = std::round(d.zeilen_durchbruch[i].rt_d_rod / unit) * unit;
            if (std::fabs(terms.rod_k2 * p / gamma - shown) > 0.9 * unit) return false;
        }
        return true;
    });
    const int product_decimals = int(product_text.size() - product_text.find('.') - 1);
    const std::string as = enough_digits(d.as_gs, 1, [&](double a) { return prints_alike(0.001 * d.fuk_gs * a, product, product_decimals); });
    // f A of the steel is its tensile value before k_2, no N_R,k. Where f and A_s come from: a bolt's property
    // class (EN 1993-1-8, Table 3.1; class 3.6 only in the older ISO 898-1) and the thread's stress area
    // (ISO 898-1); a reinforcing bar's f_yk (DIN 488-1) on its full section, as a rod beyond the thread table.
    const bool full_section = d.as_gs == 0.7853981633975 * d.d_r * d.d_r;
    const std::string area = full_section ? u8"A╬\\s╬r = π d╬\\r╬r²/4" : u8"A╬\\s╬r: Spannungsquerschnitt, ISO 898-1";
    std::string strength;
    if (terms.rod_k2 == 1.0) strength = u8"f╬\\yk╬r: B500, DIN 488-1";
    else if (std::strstr(steel_grade_name(d.fest_gs), "3.6"))
        strength = u8"f╬\\ub╬r: Festigkeitsklasse 3.6, ISO 898-1:1999, nicht in DIN EN 1993-1-8, Tab. 3.1";
    else strength = std::string(u8"f╬\\ub╬r: ") + steel_grade_name(d.fest_gs) + u8", DIN EN 1993-1-8, Tab. 3.1";
    const std::string sources = strength + "; " + area;
    if (terms.rod_k2 != 1.0)
        print_text(file, u8"Stahl: f╬\\ub╬r ∙ A╬\\s╬r = %s N/mm╬/2╬r ∙ %s mm╬/2╬r = %s kN (Zugwert vor k╬\\2╬r; %s)",
                   trimmed(d.fuk_gs, 2).c_str(), as.c_str(), product_text.c_str(), print_cp437(sources.c_str()).c_str());
    else
        print_text(file, u8"Stahl: f╬\\yk╬r ∙ A╬\\s╬r = %s N/mm╬/2╬r ∙ %s mm╬/2╬r = %s kN (%s)", trimmed(d.fuk_gs, 2).c_str(),
                   as.c_str(), product_text.c_str(), print_cp437(sources.c_str()).c_str());
    // How the table's capacities of one rod and its utilisation are formed: a threaded rod's steel
    // with k_2 (EN 1993-1-8, Table 3.4), a reinforcing bar's without.
    if (terms.rod_k2 != 1.0)
        print_text(file,
                   u8"F╬\\t90R,d╬r = π d╬\\r╬r l╬\\ad╬r f╬\\k1,d╬r, N╬\\R,d╬r = k╬\\2╬r f╬\\ub╬r A╬\\s╬r / └╬\\M2╬r mit "
                   u8"k╬\\2╬r = %.1lf (DIN EN 1993-1-8, Tab. 3.4), └╬\\M2╬r = %s",
                   terms.rod_k2, with_accidental(terms.gamma_m2[0], terms.gamma_m2[1]).c_str());
    else
        print_text(file,
                   u8"F╬\\t90R,d╬r = π d╬\\r╬r l╬\\ad╬r f╬\\k1,d╬r, N╬\\R,d╬r = f╬\\yk╬r A╬\\s╬r / └╬\\M2╬r mit "
                   u8"└╬\\M2╬r = %s",
                   with_accidental(terms.gamma_m2[0], terms.gamma_m2[1]).c_str());
    print_text(file, u8"u = F╬\\t,90,d╬r / (n min{F╬\\t90R,d╬r; N╬\\R,d╬r})");
}

// l_t,90 as exact as its inputs give it (0.353 h_d of a tenth of a millimetre ends in ten-thousandths).
std::string lt90_text(const TAVO52_DATA& d) { return trimmed(d.l_t90, 4); }

// zul F_t,90,d in kN from l_t,90 and b (mm), k_t,90 and f_t,90,d (N/mm²), by the computation's own factor.
double resistance_kN(double l_t90, double b, double k_t90, double f_t90d)
{
    return 0.001 * static_cast<double>(kOpeningResistanceFactor) * l_t90 * b * k_t90 * f_t90d;
}

// k_t,90 with the digits that give every row's zul F_t,90,d again at the table's decimals of it (three,
// more where a utilisation near 1 deepened it); the table's f_t,90,d then takes the digits that its own
// rework needs.
std::string kt90_text(const TAVO52_DATA& d, int zul_decimals)
{
    const double l_printed = as_printed(lt90_text(d));
    if (d.k_t90 == 1.0) return "1";
    return enough_digits(d.k_t90, 3, [&](double k) {
        for (const OpeningCheckRow& r : d.zeilen_durchbruch)
            if (!prints_alike(resistance_kN(l_printed, d.b, k, r.ft90d), r.rt90d, zul_decimals)) return false;
        return true;
    });
}

// The unreinforced opening: the tension zone and how the table's resistance is formed.
void print_unreinforced_terms(FILE* file, const TAVO52_DATA& d, int zul_decimals)
{
    // l_t,90 as exact as its inputs give it (0.353 h_d ends in thousandths); k_t,90 with the digits
    // that give every row's zul F_t,90,d again from the row's f_t,90,d.
    const std::string lt90 = lt90_text(d);
    const std::string kt90 = kt90_text(d, zul_decimals);
    // The formulas as the computation's records write them.
    print_text(file, u8"l╬\\t,90╬r = %s = %s mm, k╬\\t,90╬r = %s = %s (DIN EN 1995-1-1/NA, NCI NA.6.7)",
               formula_symbols(durchbruch_lt90_formula(d.typ_durchbruch)).c_str(), lt90.c_str(),
               formula_symbols(durchbruch_kt90_formula()).c_str(), kt90.c_str());
    print_text(file, u8"f╬\\t,90,k╬r = %.3lf N/mm╬/2╬r, zul F╬\\t,90,d╬r = %s mit b = %s mm, u = F╬\\t,90,d╬r / zul F╬\\t,90,d╬r",
               d.ft90k, formula_symbols(durchbruch_Ft90_resist_formula()).c_str(), exact_mm(d.b).c_str());
}

// The table of the opening check, one row per load, with its legend; the breach a screw rule left
// shows no made-up utilisation. It is made before the lines above it, which print what its resistances
// rework from with the digits the table gives them.
class OpeningTable {
public:
    // `zul_decimals`: those of zul F_t,90,d that k_t,90 is printed for.
    OpeningTable(const TAVO52_DATA& d, const ReinforcementTerms& terms, bool rods, bool screws, const DetailingBreach& breach,
                 const RulesFound& rules, int zul_decimals);
    // The decimals of the screws' R_ax,d, the rods' N_R,d or the unreinforced zul F_t,90,d.
    int resistance_decimals() { return t_.decimals(resistance_); }
    void write(FILE* file) { t_.write(file); }

private:
    PrintTable t_;
    const double* resistance_ = nullptr;
};

OpeningTable::OpeningTable(const TAVO52_DATA& d, const ReinforcementTerms& terms, bool rods, bool screws,
                           const DetailingBreach& breach, const RulesFound& rules, int zul_decimals)
    : t_(rods || screws ? 14 : 12, d.zeilen_durchbruch.size())
{
    PrintTable& t = t_;
    const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
    const int n = rows.size();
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
        t.legend("n.n.", "nicht nachweisbar");
        if (!screw_design_made(d)) t.undetermined_cause(screw_undetermined_cause(d));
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
            // Without a design of the screws their R_ax,d was not determined.
            c1[i] = screw_design_made(d) ? r.rax_d_screw : std::nan("");
            // γ_M2 only where the steel's F_t,k enters R_ax,d, as the formula above says; else not determined.
            const bool steel_used = screw_design_made(d) && d.sc_ftk > 0.0;
            c2[i] = !steel_used ? std::nan("")
                    : i < d.lasten.size() ? terms.gamma_m2[kled_is_accidental(d.lasten[i].kled)]
                                          : r.gamma_m2;
            // A row without capacity takes its R_ax,d from nothing: it is not verifiable.
            const char* from = opening_row_not_verifiable(d, r) ? "n.n." : r.gamma_m2 > 0.0 ? "Stahl" : "Holz";
            print_cell_text(steel + 8 * i, 8, from);
        } else {
            c1[i] = r.rt90d;
        }
    }
    const bool made_up = breach.rule == DetailingRule::ScrewEmbedment;
    const EdgeColumns left = edge_columns(t, d, true, made_up);
    const EdgeColumns right = edge_columns(t, d, false, made_up);
    double* eta = t.utilisations(" ", "u", 6);
    for (int i = 0; i < n; ++i)
        eta[i] = made_up || opening_row_not_verifiable(d, rows[i]) ? PRINT_CELL_NOT_VERIFIABLE : rows[i].eta;
    // Each printed utilisation and resistance reworks from the printed values its formula names.
    const double n_per_side = rods ? d.n_gs : d.n_sc;
    for (const EdgeColumns& e : {left, right}) {
        if (rods)
            t.reworks(e.eta, {e.ft90, c2, c3}, [=](int, const PrintTable::Printed& at) {
                return at(e.ft90) / (n_per_side * std::min(at(c2), at(c3)));
            });
        else if (screws)
            t.reworks(e.eta, {e.ft90, c1}, [=](int, const PrintTable::Printed& at) { return at(e.ft90) / (n_per_side * at(c1)); });
        else
            t.reworks(e.eta, {e.ft90, c1}, [=](int, const PrintTable::Printed& at) { return at(e.ft90) / at(c1); });
    }
    t.reworks(eta, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(left.eta), at(right.eta)); });
    if (rods) {
        // F_t90R,d = π d_r l_ad f_k1,d with the printed d_r and l_ad.
        const double d_r = as_printed(exact_mm(d.d_r)), l_ad = as_printed(exact_mm(d.l_ad));
        t.reworks(c2, {c1}, [=](int, const PrintTable::Printed& at) { return kPi * d_r * l_ad * at(c1) / 1000.0; });
    } else if (!screws) {
        const double l_t90 = as_printed(lt90_text(d)), b = as_printed(exact_mm(d.b)), k_t90 = as_printed(kt90_text(d, zul_decimals));
        t.reworks(c1, {ft90d}, [=](int, const PrintTable::Printed& at) { return resistance_kN(l_t90, b, k_t90, at(ft90d)); });
    }
    // A section the closing line calls not verifiable shows no utilisation.
    if (breach || !not_verifiable_cause(d, RESULT_KIND_OPENING, rules).empty()) t.not_verifiable();
    resistance_ = rods ? c3 : c1;
}

}  // namespace

int TAVO52_DATA::print_tension_perp_section(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    print_heading(file, 2, "%s", check_name(RESULT_KIND_OPENING));
    if (verstaerkt && verst_typ == REINFORCEMENT_PLATES) {
        print_plate_reinforcement_table(file, rules);
        return 0;
    }
    const bool rods = verstaerkt && verst_typ == REINFORCEMENT_RODS;
    const bool screws = verstaerkt && verst_typ == REINFORCEMENT_SCREWS;
    const ReinforcementTerms reinf_terms = reinforcement_terms(*this);
    // A hole outside the method has no detailing of the method either: its closing line says so.
    const DetailingBreach breach = rules.outside_method ? DetailingBreach() : detailing_breach(*this);
    // A deepened zul F_t,90,d takes k_t,90 with more digits, and these may deepen it again.
    int zul_decimals = 3;
    std::unique_ptr<OpeningTable> table;
    for (int pass = 0; pass < PrintTable::kMostDecimals; ++pass) {
        table = std::make_unique<OpeningTable>(*this, reinf_terms, rods, screws, breach, rules, zul_decimals);
        if (rods || screws || table->resistance_decimals() <= zul_decimals) break;
        zul_decimals = table->resistance_decimals();
    }
    // The heights first: every line after them works with h, h_d and h_r.
    print_tension_forces(file, *this);
    if (screws) print_screw_terms(file, *this, table->resistance_decimals());
    else if (rods) print_rod_terms(file, *this, reinf_terms, table->resistance_decimals());
    else print_unreinforced_terms(file, *this, zul_decimals);
    table->write(file);

    if (breach) {
        print_detailing_breach(file, *this);
        print_closing_line_breach(file);
    } else {
        closing_line(file, eta_durchbruch, not_verifiable_cause(*this, RESULT_KIND_OPENING, rules));
    }
    return 0;
}

int TAVO52_DATA::print_plate_reinforcement_table(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    print_text(file, u8"f╬\\k2,k╬r = %.2lf N/mm╬/2╬r (Tabelle NA.12), u╬\\" OLI_SIGMA_U8 u8",d╬r = k╬\\k╬r "
               OLI_SIGMA_U8 u8"╬\\t,d╬r / f╬\\t,d╬r mit k╬\\k╬r = %.0lf (DIN EN 1995-1-1/NA, NCI NA.6.8.4)", fk2k, kPlateTensionFactorKk);
    // One plate on each face of the beam shares F_t,90,d.
    print_text(file,
               OLI_TAU_U8 u8"╬\\ef,d╬r = F╬\\t,90,d╬r / (2 a╬\\r╬r h╬\\1╬r), " OLI_SIGMA_U8
               u8"╬\\t,d╬r = F╬\\t,90,d╬r / (2 a╬\\r╬r t╬\\r╬r), u╬\\" OLI_TAU_U8 u8"ef,d╬r = " OLI_TAU_U8
               u8"╬\\ef,d╬r / f╬\\k2,d╬r");
    print_tension_forces(file, *this);
    plate_tables(file, *this, rules);
    closing_line(file, eta_durchbruch, not_verifiable_cause(*this, RESULT_KIND_OPENING, rules));
    return 0;
}

namespace {

// A value of the net section with at most `decimals` decimals; a section without area has no centroid, its
// values are not determinable.
std::string section_value(double v, int decimals)
{
    return std::isfinite(v) ? trimmed(v, decimals) : std::string("n.e.");
}

// The decimals of a number's text.
int decimals_of(const std::string& text)
{
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

// Whether `again` lies within the reader's unit of the last digit of `printed`.
bool reworks_to(double again, const std::string& printed)
{
    return std::fabs(again - as_printed(printed)) <= 0.9 * std::pow(10.0, -decimals_of(printed));
}

// The net section's values as printed: the areas as exact as b and the heights give them, the moduli with
// the digits that give every row's stresses again at their three decimals, I_nz and z_s with the digits
// that give the moduli again.
struct NetSectionTexts {
    std::string a_o, a_u, a_n, z_s, i_nz, w_no, w_nu, w_o, w_u;
};

// The decimals the bending table prints its stresses with.
struct StressDecimals {
    int sigma_m_o = 3, sigma_m_u = 3, delta_sigma_o = 3, delta_sigma_u = 3;
};

NetSectionTexts net_section_texts(const TAVO52_DATA& d, const StressDecimals& stress_decimals)
{
    NetSectionTexts t;
    t.a_o = section_value(d.flaeche_o, 2);
    t.a_u = section_value(d.flaeche_u, 2);
    t.a_n = section_value(d.flaeche_o + d.flaeche_u, 2);
    const auto modulus = [&](double w_mm3, double BendingCheckRow::*stress, double BendingCheckRow::*moment, double sign,
                             int decimals) {
        if (!std::isfinite(w_mm3) || !(w_mm3 > 0.0)) return section_value(0.001 * w_mm3, 0);
        return enough_digits(0.001 * w_mm3, 0, [&](double w) {
            for (const BendingCheckRow& r : d.zeilen_biegung) {
                char printed[40];
                std::snprintf(printed, sizeof printed, "%.*f", decimals, r.*stress);
                // kNm / cm³ -> N/mm²
                if (!reworks_to(sign * r.*moment * 1000.0 / w, printed)) return false;
            }
            return true;
        });
    };
    t.w_no = modulus(d.w_no, &BendingCheckRow::sigma_m_o, &BendingCheckRow::m, -1.0, stress_decimals.sigma_m_o);
    t.w_nu = modulus(d.w_nu, &BendingCheckRow::sigma_m_u, &BendingCheckRow::m, 1.0, stress_decimals.sigma_m_u);
    t.w_o = modulus(d.w_o, &BendingCheckRow::delta_sigma_o, &BendingCheckRow::m_o, -1.0, stress_decimals.delta_sigma_o);
    t.w_u = modulus(d.w_u, &BendingCheckRow::delta_sigma_u, &BendingCheckRow::m_u, 1.0, stress_decimals.delta_sigma_u);
    // I_nz and z_s deep enough that I_nz / z_s and I_nz / (h - z_s) print as W_no and W_nu.
    t.z_s = std::isfinite(d.z_s) ? exact_mm(d.z_s) : std::string("n.e.");
    t.i_nz = section_value(0.0001 * d.i_nz, 0);
    if (std::isfinite(d.z_s) && std::isfinite(d.i_nz) && d.z_s > 0.0 && d.h - d.z_s > 0.0) {
        for (int n = 0; n <= PrintTable::kMostDecimals; ++n) {
            t.z_s = trimmed(d.z_s, n + 2);
            t.i_nz = trimmed(0.0001 * d.i_nz, n);
            const double i = as_printed(t.i_nz) * 10.0, z = as_printed(t.z_s);   // cm^4 / mm -> cm^3
            if (reworks_to(i / z, t.w_no) && reworks_to(i / (d.h - z), t.w_nu)) break;
        }
    }
    return t;
}

// The net section's values with the formulas the check evaluates, written from its own divisors: the
// chords' areas, the centroid from the top edge, the second moment of area and the section moduli.
void print_net_section(FILE* file, const TAVO52_DATA& d, const StressDecimals& stress_decimals)
{
    const std::string c = trimmed(kChordCentroidDivisor, 6), i = trimmed(kChordInertiaDivisor, 6),
                      w = trimmed(kChordModulusDivisor, 6);
    const NetSectionTexts v = net_section_texts(d, stress_decimals);
    const std::string centroid = u8"z╬\\s╬r = (A╬\\u╬r (h - h╬\\ru╬r/" + c + u8") + A╬\\o╬r h╬\\ro╬r/" + c +
                                 u8") / (A╬\\o╬r + A╬\\u╬r) = " + v.z_s + u8" mm ab Oberkante mit A╬\\o╬r = b h╬\\ro╬r = " +
                                 v.a_o + u8" mm╬/2╬r, A╬\\u╬r = b h╬\\ru╬r = " + v.a_u + u8" mm╬/2╬r";
    print_text(file, "%s", print_cp437(centroid.c_str()).c_str());
    const std::string inertia = u8"I╬\\nz╬r = b [(h╬\\ro╬r╬/3╬r + h╬\\ru╬r╬/3╬r) / " + i + u8" + h╬\\ro╬r (z╬\\s╬r - h╬\\ro╬r/" +
                                c + u8")² + h╬\\ru╬r (h - z╬\\s╬r - h╬\\ru╬r/" + c + u8")²] = " + v.i_nz + u8" cm╬/4╬r";
    print_text(file, "%s", print_cp437(inertia.c_str()).c_str());
    const std::string moduli = u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = " + v.w_no + u8" cm╬/3╬r, W╬\\nu╬r = I╬\\nz╬r / (h - z╬\\s╬r) = " +
                               v.w_nu + u8" cm╬/3╬r, W╬\\o╬r = b h╬\\ro╬r² / " + w + " = " + v.w_o +
                               u8" cm╬/3╬r, W╬\\u╬r = b h╬\\ru╬r² / " + w + " = " + v.w_u + u8" cm╬/3╬r";
    print_text(file, "%s", print_cp437(moduli.c_str()).c_str());
}

// Whether a load's V_d changes sign between the edges, so that its row may hold an edge's own forces.
bool any_shear_changes_sign(const TAVO52_DATA& d)
{
    for (const LoadRow& l : d.lasten)
        if (shear_changes_sign(l)) return true;
    return false;
}

// The forces a row holds: the mean of both edges, or the governing edge's own where V_d changes sign;
// none named where the section cannot be verified.
const char* row_forces(const TAVO52_DATA& d, int i, int forces_at, bool not_verifiable)
{
    if (i >= d.lasten.size() || !shear_changes_sign(d.lasten[i])) return "Mittel";
    if (not_verifiable) return "n.n.";
    return forces_at == FORCES_LEFT ? "links" : forces_at == FORCES_RIGHT ? "rechts" : "Mittel";
}

// The legend of the forces a table's rows hold: `which` ("N_d, V_d, M_d"), the mean alone, or by the column
// "Kräfte" where a load's V_d changes sign (UTF-8).
std::string forces_legend(const TAVO52_DATA& d, const std::string& which)
{
    if (!any_shear_changes_sign(d)) return which + ": Mittel aus linkem und rechtem Rand";
    return which + u8" je Zeile nach Spalte \"Kräfte\": Mittel aus linkem und rechtem Rand, links / rechts die "
                   u8"Kräfte dieses Randes (maßgebend, wo V_d das Vorzeichen wechselt oder an nur einem Rand null ist, s. u.)";
}

// How the table's stresses are formed from the forces at the opening's middle.
void print_bending_stresses(FILE* file, const TAVO52_DATA& d, bool rectangular)
{
    const std::string forces = forces_legend(d, "N_d, V_d, M_d") + "; A_n = b (h_ro + h_ru) = " +
                               section_value(d.flaeche_o + d.flaeche_u, 2) + u8" mm²";
    print_text(file, "%s", print_symbols(forces).c_str());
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
                   OLI_DELTA_U8 u8"M╬\\o,d╬r = |V╬\\d╬r| a/2 h╬\\ro╬r / (h╬\\ro╬r + h╬\\ru╬r), " OLI_DELTA_U8
                   u8"M╬\\u,d╬r = |V╬\\d╬r| a/2 h╬\\ru╬r / (h╬\\ro╬r + h╬\\ru╬r)");
        print_text(file,
                   OLI_SIGMA_U8 u8"╬\\o,d╬r = " OLI_SIGMA_U8 u8"╬\\N,d╬r + " OLI_SIGMA_U8 u8"╬\\M,o,d╬r + " OLI_DELTA_U8
                   OLI_SIGMA_U8 u8"╬\\M,o,d╬r, " OLI_SIGMA_U8 u8"╬\\u,d╬r = " OLI_SIGMA_U8 u8"╬\\N,d╬r + " OLI_SIGMA_U8
                   u8"╬\\M,u,d╬r + " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r");
    } else {
        // The round opening is checked at its centre: no chord carries V_d over a length, no added moment.
        print_text(file,
                   OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r = " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r = 0 "
                   u8"(kreisförmiger Durchbruch: kein Zusatzmoment der Gurte)");
        print_text(file,
                   OLI_SIGMA_U8 u8"╬\\o,d╬r = " OLI_SIGMA_U8 u8"╬\\N,d╬r + " OLI_SIGMA_U8 u8"╬\\M,o,d╬r, " OLI_SIGMA_U8
                   u8"╬\\u,d╬r = " OLI_SIGMA_U8 u8"╬\\N,d╬r + " OLI_SIGMA_U8 u8"╬\\M,u,d╬r");
    }
}

// The strengths' decimals of the bending table: f_m,d, f_t,d and f_c,d.
struct BendingStrengthDecimals {
    int fm, ft, fc;
};

// A load's utilisation in bending with its forces at `at` (ForcesAt), as a reader works it from the print:
// the forces table's N_d, V_d and M_d of each edge at their printed decimals (the mean of both printed), the
// net section's printed values and the row's strengths at their decimals.
double bending_reworked(const TAVO52_DATA& d, const NetSectionTexts& t, const LoadRow& l, int at,
                        const BendingCheckRow& r, const BendingStrengthDecimals& decimals)
{
    const int fd = print_force_decimals(d);
    const auto edge = [&](double left, double right) {
        const double pl = at_decimals(left, fd), pr = at_decimals(right, fd);
        return at == FORCES_LEFT ? pl : at == FORCES_RIGHT ? pr : (pl + pr) / 2.0;
    };
    const double n = edge(l.n_l, l.n_r), m = edge(l.m_l, l.m_r), v = std::fabs(edge(l.v_l, l.v_r));
    const bool rectangular = d.typ_durchbruch != OPENING_CIRCULAR;
    // kN / mm² and kNm / cm³ -> N/mm²; ΔM = |V_d| a/2 (kNm) shared by the chords, with the sign of M_d
    const double sigma_n = 1000.0 * n / as_printed(t.a_n);
    const double delta_m = rectangular ? std::copysign(v * d.a / 2.0 / 1000.0, m) : 0.0;
    const double height = d.h_ro + d.h_ru;
    const double upper = -1000.0 * m / as_printed(t.w_no) -
                         (rectangular ? 1000.0 * delta_m * d.h_ro / height / as_printed(t.w_o) : 0.0);
    const double lower = 1000.0 * m / as_printed(t.w_nu) +
                         (rectangular ? 1000.0 * delta_m * d.h_ru / height / as_printed(t.w_u) : 0.0);
    const double fm = at_decimals(r.fmd, decimals.fm), ft = at_decimals(r.ft0d, decimals.ft),
                 fc = at_decimals(r.fc0d, decimals.fc);
    const double axial = bending_axial_is_compression(sigma_n) ? (sigma_n / fc) * (sigma_n / fc) : sigma_n / ft;
    return std::max(std::fabs(upper), std::fabs(lower)) / fm + axial;
}

// The decimals of f_m,d, f_t,d and f_c,d, from the table's own, with which every utilisation the lines of
// the loads whose V_d changes sign print (the mean's and each edge's, governing or not) reworks from printed
// values. A value that forces printed with fewer decimals than they hold keep from reworking at any depth
// deepens nothing.
BendingStrengthDecimals governing_bending_strength_decimals(const TAVO52_DATA& d, const NetSectionTexts& t,
                                                            BendingStrengthDecimals least)
{
    const int n = std::min(d.zeilen_biegung.size(), d.lasten.size());
    const auto reworks = [&](int i, int at, const BendingStrengthDecimals& decimals) {
        const BendingCheckRow& r = d.zeilen_biegung[i];
        return reworks_to(bending_reworked(d, t, d.lasten[i], at, r, decimals), verdict_printed(r.eta_at[at]));
    };
    const BendingStrengthDecimals most{PrintTable::kMostDecimals, PrintTable::kMostDecimals, PrintTable::kMostDecimals};
    std::vector<std::pair<int, int>> lines;   // (load, ForcesAt) that can rework
    for (int i = 0; i < n; ++i) {
        if (!shear_changes_sign(d.lasten[i])) continue;
        for (int at = FORCES_MEAN; at <= FORCES_RIGHT; ++at)
            if (std::isfinite(d.zeilen_biegung[i].eta_at[at]) && reworks(i, at, most)) lines.emplace_back(i, at);
    }
    const auto all = [&](const BendingStrengthDecimals& decimals) {
        for (const auto& line : lines)
            if (!reworks(line.first, line.second, decimals)) return false;
        return true;
    };
    // All three deepened alike until every line reworks, then each given back what it does not need.
    BendingStrengthDecimals s = least;
    while (!all(s) && (s.fm < most.fm || s.ft < most.ft || s.fc < most.fc)) {
        s.fm = std::min(s.fm + 1, most.fm);
        s.ft = std::min(s.ft + 1, most.ft);
        s.fc = std::min(s.fc + 1, most.fc);
    }
    for (int BendingStrengthDecimals::*field : {&BendingStrengthDecimals::ft, &BendingStrengthDecimals::fc,
                                                &BendingStrengthDecimals::fm}) {
        while (s.*field > least.*field) {
            BendingStrengthDecimals fewer = s;
            --(fewer.*field);
            if (!all(fewer)) break;
            s = fewer;
        }
    }
    return s;
}

// The table of the bending check, one row per load: each stress and utilisation reworks from the printed
// stresses and strengths its formula names.
class BendingTable {
public:
    BendingTable(const TAVO52_DATA& d, bool rectangular, bool not_verifiable)
        : t_((rectangular ? 14 : 12) + (any_shear_changes_sign(d) ? 1 : 0), d.zeilen_biegung.size())
    {
        const QVector<BendingCheckRow>& rows = d.zeilen_biegung;
        const int n = rows.size();
        t_.row_numbers("Nr", 3);
        // Which forces each row holds, where a load's may be an edge's own.
        if (any_shear_changes_sign(d)) {
            char* forces = t_.texts(" ", u8"Kräfte", 7, 8);
            t_.legend("n.n.", "nicht nachweisbar");
            for (int i = 0; i < n; ++i) print_cell_text(forces + 8 * i, 8, row_forces(d, i, rows[i].forces_at, not_verifiable));
        }
        double* fmd = fmd_ = t_.numbers(" ", u8"f╬\\m,d╬r", kStress, 6, 2);
        double* ft0d = ft0d_ = t_.numbers(" ", u8"f╬\\t,d╬r", kStress, 6, 2);
        double* fc0d = fc0d_ = t_.numbers(" ", u8"f╬\\c,d╬r", kStress, 6, 2);
        double* sn = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\N,d╬r", kStress, 6, 3);
        smo_ = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\M,o,d╬r", kStress, 6, 3);
        smu_ = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\M,u,d╬r", kStress, 6, 3);
        dso_ = rectangular ? t_.numbers(" ", OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r", kStress, 6, 3) : nullptr;
        dsu_ = rectangular ? t_.numbers(" ", OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r", kStress, 6, 3) : nullptr;
        double* so = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\o,d╬r", kStress, 6, 3);
        double* su = t_.numbers(" ", OLI_SIGMA_U8 u8"╬\\u,d╬r", kStress, 6, 3);
        double* eo = t_.utilisations(" ", u8"u╬\\o,d╬r", 6);
        double* eu = t_.utilisations(" ", u8"u╬\\u,d╬r", 6);
        double* eta = t_.utilisations(" ", "u", 6);
        std::vector<bool> compression(std::size_t(n), false);
        for (int i = 0; i < n; ++i) {
            const BendingCheckRow& r = rows[i];
            fmd[i] = r.fmd;
            ft0d[i] = r.ft0d;
            fc0d[i] = r.fc0d;
            sn[i] = r.sigma_n;
            smo_[i] = r.sigma_m_o;
            smu_[i] = r.sigma_m_u;
            if (dso_) dso_[i] = r.delta_sigma_o;
            if (dsu_) dsu_[i] = r.delta_sigma_u;
            so[i] = r.sigma_o;
            su[i] = r.sigma_u;
            eo[i] = r.eta_o;
            eu[i] = r.eta_u;
            eta[i] = r.eta;
            compression[std::size_t(i)] = bending_axial_is_compression(r.sigma_n);
        }
        // σ = σ_N + σ_M + Δσ_M; DIN EN 1995-1-1, (6.17)/(6.18) in tension, (6.19)/(6.20) in compression.
        for (const auto& edge : {std::make_tuple(so, smo_, dso_, eo), std::make_tuple(su, smu_, dsu_, eu)}) {
            double* sigma = std::get<0>(edge);
            const double* sm = std::get<1>(edge);
            const double* ds = std::get<2>(edge);
            double* u = std::get<3>(edge);
            const auto delta = [ds](const PrintTable::Printed& at) { return ds ? at(ds) : 0.0; };
            std::vector<const double*> parts = {sn, sm};
            if (ds) parts.push_back(ds);
            t_.reworks(sigma, parts, [=](int, const PrintTable::Printed& at) { return at(sn) + at(sm) + delta(at); });
            std::vector<const double*> inputs = parts;
            inputs.insert(inputs.end(), {fmd, ft0d, fc0d});
            t_.reworks(u, inputs, [=](int row, const PrintTable::Printed& at) {
                const double bending = std::fabs(at(sm) + delta(at)) / at(fmd);
                if (!compression[std::size_t(row)]) return at(sn) / at(ft0d) + bending;
                const double axial = at(sn) / at(fc0d);
                return axial * axial + bending;
            });
        }
        t_.reworks(eta, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(eo), at(eu)); });
        if (not_verifiable) {
            t_.not_verifiable();
            return;
        }
        // The governing lines' utilisations of every edge rework from the strengths of the row too.
        const BendingStrengthDecimals least{t_.decimals(fmd_), t_.decimals(ft0d_), t_.decimals(fc0d_)};
        const BendingStrengthDecimals deep = governing_bending_strength_decimals(d, net_section_texts(d, stress_decimals()), least);
        t_.at_least(fmd_, deep.fm);
        t_.at_least(ft0d_, deep.ft);
        t_.at_least(fc0d_, deep.fc);
    }
    StrengthDecimals strength_decimals()
    {
        StrengthDecimals s;
        s.fm = t_.decimals(fmd_);
        s.ft = t_.decimals(ft0d_);
        s.fc = t_.decimals(fc0d_);
        return s;
    }
    // The decimals of the stresses the section moduli give.
    StressDecimals stress_decimals()
    {
        StressDecimals s;
        s.sigma_m_o = t_.decimals(smo_);
        s.sigma_m_u = t_.decimals(smu_);
        if (dso_) s.delta_sigma_o = t_.decimals(dso_);
        if (dsu_) s.delta_sigma_u = t_.decimals(dsu_);
        return s;
    }
    void write(FILE* file) { t_.write(file); }

private:
    PrintTable t_;
    double *smo_, *smu_, *dso_, *dsu_;
    double *fmd_, *ft0d_, *fc0d_;
};

}  // namespace

// Built as the section builds it, every utilisation verifiable: a section that shows none takes no more digits.
StrengthDecimals print_bending_strength_decimals(const TAVO52_DATA& d)
{
    BendingTable table(d, d.typ_durchbruch != OPENING_CIRCULAR, false);
    return table.strength_decimals();
}

namespace {

// The axial stress's own sign chooses the interaction of a row, for both chords alike.
void print_bending_interaction(FILE* file)
{
    print_text(file,
               OLI_SIGMA_U8 u8"╬\\N,d╬r ≥ 0: u = " OLI_SIGMA_U8 u8"╬\\N,d╬r / f╬\\t,d╬r + |" OLI_SIGMA_U8
               u8"╬\\M,d╬r + " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,d╬r| / f╬\\m,d╬r (DIN EN 1995-1-1, Gl. 6.17/6.18)");
    print_text(file,
               OLI_SIGMA_U8 u8"╬\\N,d╬r < 0: u = (" OLI_SIGMA_U8 u8"╬\\N,d╬r / f╬\\c,d╬r)² + |" OLI_SIGMA_U8
               u8"╬\\M,d╬r + " OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,d╬r| / f╬\\m,d╬r (DIN EN 1995-1-1, Gl. 6.19/6.20)");
}

}  // namespace

namespace {

// A load whose V_d changes sign between the edges is also checked with each edge's own forces (`forces`
// names them): the rule once, then per such load its three utilisations and the one that governs, whose
// forces and stresses the table shows.
template <class Row>
void print_governing_forces(FILE* file, const TAVO52_DATA& d, const QVector<Row>& rows, const char* forces,
                            bool not_verifiable)
{
    const int n = std::min(rows.size(), d.lasten.size());
    bool any = false;
    for (int i = 0; i < n; ++i) any = any || shear_changes_sign(d.lasten[i]);
    if (!any) return;
    print_text(file, "%s",
               print_cp437((u8"Wechselt V╬\\d╬r zwischen den Rändern das Vorzeichen oder ist es an nur einem Rand null, so wird die Last auch mit " +
                            std::string(forces) +
                            u8" jedes Randes nachgewiesen; die größte Ausnutzung ist maßgebend, die Tabelle zeigt ihre Werte.")
                               .c_str())
                   .c_str());
    const int decimals = print_force_decimals(d);
    const auto force = [decimals](double v) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return print_unsigned_zeros(buf);
    };
    // A section that is not verifiable shows no utilisation, as its table does.
    const auto u = [not_verifiable](double eta) {
        return std::isfinite(eta) && !not_verifiable ? verdict_printed(eta) : std::string("n.n.");
    };
    const char* const where[3] = {"Mittel", "linker Rand", "rechter Rand"};
    for (int i = 0; i < n; ++i) {
        const LoadRow& l = d.lasten[i];
        if (!shear_changes_sign(l)) continue;
        const Row& r = rows[i];
        // A section that cannot be verified has no utilisation, and so no edge that governs.
        if (not_verifiable) {
            const std::string line = "Last " + std::to_string(i + 1) + u8" (V╬\\d╬r = " + force(l.v_l) + " / " + force(l.v_r) +
                                     " kN): Mittel und beide Ränder nicht nachweisbar";
            print_text(file, "%s", print_cp437(line.c_str()).c_str());
            continue;
        }
        const int at = r.forces_at >= FORCES_MEAN && r.forces_at <= FORCES_RIGHT ? r.forces_at : FORCES_MEAN;
        const std::string line = "Last " + std::to_string(i + 1) + u8" (V╬\\d╬r = " + force(l.v_l) + " / " + force(l.v_r) +
                                 " kN): u = " + u(r.eta_at[FORCES_MEAN]) + " (" + where[FORCES_MEAN] + "), " +
                                 u(r.eta_at[FORCES_LEFT]) + " (" + where[FORCES_LEFT] + "), " + u(r.eta_at[FORCES_RIGHT]) +
                                 " (" + where[FORCES_RIGHT] + ") " OLI_ARROW_U8 u8" maßgebend: " + where[at];
        print_text(file, "%s", print_cp437(line.c_str()).c_str());
    }
}

}  // namespace

int TAVO52_DATA::print_bending_section(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    print_heading(file, 2, "%s", check_name(RESULT_KIND_BENDING));
    const bool rectangular = typ_durchbruch != OPENING_CIRCULAR;
    const std::string cause = not_verifiable_cause(*this, RESULT_KIND_BENDING, rules);
    // The table's digits first: the section's moduli are printed with the digits its stresses take.
    BendingTable table(*this, rectangular, !cause.empty());
    print_net_section(file, *this, table.stress_decimals());
    print_bending_stresses(file, *this, rectangular);
    // The edges' own forces are explained before the table whose rows hold them.
    print_governing_forces(file, *this, zeilen_biegung, u8"N╬\\d╬r, |V╬\\d╬r| und M╬\\d╬r", !cause.empty());
    table.write(file);
    print_bending_interaction(file);
    closing_line(file, eta_biegung, cause);
    return 0;
}

namespace {

// k_cr with the rule of the set that gives it: under the German crack factors 2.0 / f_v,k of solid
// softwood and 2.5 / f_v,k of glued-laminated timber (DIN EN 1995-1-1/NA, NCI to 6.1.7(2)), else the
// set's value. k_cr is printed with the digits that give A_ef again as printed (`a_ef_decimals`).
std::string kcr_rule(const TAVO52_DATA& d, int a_ef_decimals)
{
    const std::string k =
        enough_digits(d.k_cr, 3, [&](double kcr) { return prints_alike(d.b * d.h_ef * kcr, d.a_ef, a_ef_decimals); });
    if (!ec5_current()) return u8"k╬\\cr╬r = " + k + " (ohne Parametersatz)";
    const double numerator = ec5_kcr_mode() == 2 ? german_kcr_numerator(d.holzart) : 0.0;
    if (numerator > 0.0 && d.k_cr > 0.0) {
        // f_v,k as the input data print it (two decimals), more where the grade's value has them.
        const double fvk = numerator / d.k_cr;
        std::string f = trimmed(fvk, 3);
        if (f.size() < trimmed(fvk, 0).size() + 3) f = enough_digits(fvk, 2, [](double) { return true; });
        char num[16];
        std::snprintf(num, sizeof num, "%.1f", numerator);
        return u8"k╬\\cr╬r = " + std::string(num) + u8" / f╬\\v,k╬r = " + num + " / " + f + " = " + k +
               " (DIN EN 1995-1-1/NA, NCI zu 6.1.7(2))";
    }
    return u8"k╬\\cr╬r = " + k + (ec5_kcr_mode() == 2 ? " (Parametersatz, DIN EN 1995-1-1/NA, NCI zu 6.1.7(2))"
                                                         : " (Parametersatz, DIN EN 1995-1-1, 6.1.7(2))");
}

// A_ef as printed: whole mm² where every row's τ_m,d reworks from it (with κ_max as the check takes it and
// the printed |V_d|), else with the decimals it takes.
std::string a_ef_text(const TAVO52_DATA& d, int tau_decimals, int v_decimals)
{
    const bool circular = d.typ_durchbruch == OPENING_CIRCULAR;
    const double factor = kPeakShearFactor * 1000.0 * (circular && d.schub_kappa_kreis != 1 ? 1.0 : d.kappa_max);   // kN -> N
    const auto printed = [tau_decimals](double tau) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*f", tau_decimals, tau);
        return std::string(buf);
    };
    return enough_digits(d.a_ef, 0, [&](double a_ef) {
        for (const ShearCheckRow& r : d.zeilen_schub) {
            if (!reworks_to(factor * at_decimals(r.v_l, v_decimals) / a_ef, printed(r.tau_l))) return false;
            if (!circular && !reworks_to(factor * at_decimals(r.v_r, v_decimals) / a_ef, printed(r.tau_r)))
                return false;
        }
        return true;
    });
}

// κ_max with the digits that give every row's τ_m,d again at the table's decimals, from the printed |V_d|
// and A_ef.
std::string kappa_text(const TAVO52_DATA& d, int tau_decimals, int v_decimals, const std::string& a_ef_printed)
{
    const bool circular = d.typ_durchbruch == OPENING_CIRCULAR;
    // A round opening's stress without κ_max takes nothing from it.
    if (circular && d.schub_kappa_kreis != 1) return enough_digits(d.kappa_max, 3, [](double) { return true; });
    const double kPeak = kPeakShearFactor * 1000.0;   // kN -> N
    const double a_ef = as_printed(a_ef_printed);
    const auto at = [](double v, int decimals) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return std::string(buf);
    };
    return enough_digits(d.kappa_max, 3, [&](double k) {
        for (const ShearCheckRow& r : d.zeilen_schub) {
            if (!reworks_to(kPeak * k * as_printed(at(r.v_l, v_decimals)) / a_ef, at(r.tau_l, tau_decimals))) return false;
            if (!circular && !reworks_to(kPeak * k * as_printed(at(r.v_r, v_decimals)) / a_ef, at(r.tau_r, tau_decimals)))
                return false;
        }
        return true;
    });
}

// The shear table: |V_d| with the decimals the loads carry, τ_m,d and f_v,d with the digits that give
// every utilisation again.
class ShearTable {
public:
    ShearTable(const TAVO52_DATA& d, bool not_verifiable)
        : circular_(d.typ_durchbruch == OPENING_CIRCULAR),
          t_(circular_ ? 5 + (any_shear_changes_sign(d) ? 1 : 0) : 9, d.zeilen_schub.size())
    {
        const QVector<ShearCheckRow>& rows = d.zeilen_schub;
        const int n = rows.size();
        // |V_d| as the forces table prints V_d; a round opening's mean of two edges may take one decimal more.
        const int kForceDecimals = print_force_decimals(d);
        t_.row_numbers("Nr", 3);
        // Which force each row of a round opening holds, where a load's may be an edge's own.
        if (circular_ && any_shear_changes_sign(d)) {
            char* forces = t_.texts(" ", u8"Kräfte", 7, 8);
            t_.legend("n.n.", "nicht nachweisbar");
            for (int i = 0; i < n; ++i) print_cell_text(forces + 8 * i, 8, row_forces(d, i, rows[i].forces_at, not_verifiable));
        }
        fvd_ = t_.numbers(" ", u8"f╬\\v,d╬r", kStress, 6, 2);
        if (circular_) {
            vl_ = t_.numbers(" ", u8"|V╬\\d╬r|", "kN", kForceDecimals + 5, kForceDecimals);
            tl_ = t_.numbers(" ", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
            double* eta = t_.utilisations(" ", "u", 7);
            for (int i = 0; i < n; ++i) {
                fvd_[i] = rows[i].fvd;
                vl_[i] = rows[i].v_l;
                tl_[i] = rows[i].tau_l;
                eta[i] = rows[i].eta;
                // The mean of two forces of d decimals is whole in units of 5·10^-(d+1).
                t_.at_least(vl_, decimals_needed(rows[i].v_l, kForceDecimals, kForceDecimals + 1));
            }
            edge(eta, tl_);
        } else {
            vl_ = t_.numbers("linker Rand", u8"|V╬\\d╬r|", "kN", kForceDecimals + 5, kForceDecimals);
            tl_ = t_.numbers("=", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
            double* el = t_.utilisations("=", "u", 7);
            vr_ = t_.numbers("rechter Rand", u8"|V╬\\d╬r|", "kN", kForceDecimals + 5, kForceDecimals);
            tr_ = t_.numbers("=", OLI_TAU_U8 u8"╬\\m,d╬r", kStress, 7, 3);
            double* er = t_.utilisations("=", "u", 7);
            double* eta = t_.utilisations(" ", "u", 7);
            for (int i = 0; i < n; ++i) {
                const ShearCheckRow& r = rows[i];
                fvd_[i] = r.fvd;
                vl_[i] = r.v_l;
                tl_[i] = r.tau_l;
                el[i] = r.eta_l;
                vr_[i] = r.v_r;
                tr_[i] = r.tau_r;
                er[i] = r.eta_r;
                eta[i] = r.eta;
            }
            edge(el, tl_);
            edge(er, tr_);
            t_.reworks(eta, {}, [=](int, const PrintTable::Printed& at) { return std::max(at(el), at(er)); });
        }
        if (not_verifiable) t_.not_verifiable();
    }
    int tau_decimals() { return std::max(t_.decimals(tl_), vr_ ? t_.decimals(tr_) : 0); }
    int fvd_decimals() { return t_.decimals(fvd_); }
    void fvd_at_least(int decimals) { t_.at_least(fvd_, decimals); }
    int v_decimals() { return t_.decimals(vl_); }
    void write(FILE* file) { t_.write(file); }

private:
    // u = τ_m,d / f_v,d from the printed two.
    void edge(double* eta, double* tau)
    {
        const double* fvd = fvd_;
        t_.reworks(eta, {tau, fvd}, [=](int, const PrintTable::Printed& at) { return at(tau) / at(fvd); });
    }
    bool circular_;
    PrintTable t_;
    double *fvd_ = nullptr, *vl_ = nullptr, *tl_ = nullptr, *vr_ = nullptr, *tr_ = nullptr;
};

}  // namespace

namespace {

// The decimals of f_v,d, from `least`, with which every utilisation the lines of a round opening's loads
// whose V_d changes sign print (the mean's and each edge's, governing or not) reworks from the values
// printed: V_d of the line, κ_max where it enters, A_ef and the table's f_v,d.
int governing_shear_strength_decimals(const TAVO52_DATA& d, const std::string& kappa, const std::string& a_ef_printed,
                                      int least)
{
    const double peak = (d.schub_kappa_kreis == 1 ? as_printed(kappa) : 1.0) * kPeakShearFactor * 1000.0;   // kN -> N
    const double a_ef = as_printed(a_ef_printed);
    const int force_decimals = print_force_decimals(d);
    const int n = std::min(d.zeilen_schub.size(), d.lasten.size());
    for (int decimals = least; decimals < PrintTable::kMostDecimals; ++decimals) {
        bool all = true;
        for (int i = 0; i < n && all; ++i) {
            const LoadRow& l = d.lasten[i];
            const ShearCheckRow& r = d.zeilen_schub[i];
            if (!shear_changes_sign(l)) continue;
            const double v_l = at_decimals(l.v_l, force_decimals), v_r = at_decimals(l.v_r, force_decimals);
            const double v[3] = {std::fabs(v_l + v_r) / 2.0, std::fabs(v_l), std::fabs(v_r)};
            for (int at = FORCES_MEAN; at <= FORCES_RIGHT && all; ++at)
                all = !std::isfinite(r.eta_at[at]) ||
                      reworks_to(peak * v[at] / a_ef / at_decimals(r.fvd, decimals), verdict_printed(r.eta_at[at]));
        }
        if (all) return decimals;
    }
    return PrintTable::kMostDecimals;
}

}  // namespace

int TAVO52_DATA::print_shear_section(FILE* file, const RulesFound& rules)
{
    const CNumericScope c_numbers;
    grf_set_colour_mode(1);
    const bool circular = typ_durchbruch == OPENING_CIRCULAR;
    print_heading(file, 2, "%s%s", check_name(RESULT_KIND_SHEAR), circular ? " in Kreismitte" : "");
    const std::string cause = not_verifiable_cause(*this, RESULT_KIND_SHEAR, rules);
    // The table's digits first: κ_max is printed with the digits its stresses take.
    ShearTable table(*this, !cause.empty());
    print_text(file,
               u8"Balkenbreite b = %s mm, Höhe des reduzierten Querschnitts h╬\\ef╬r = h╬\\ro╬r + h╬\\ru╬r = %s mm",
               exact_mm(b).c_str(), exact_mm(h_ef).c_str());
    const std::string a_ef_printed = a_ef_text(*this, table.tau_decimals(), table.v_decimals());
    print_text(file, u8"%s " OLI_ARROW_U8 u8" A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = %s mm╬/2╬r",
               print_cp437(kcr_rule(*this, decimals_of(a_ef_printed)).c_str()).c_str(), a_ef_printed.c_str());
    const std::string kappa = kappa_text(*this, table.tau_decimals(), table.v_decimals(), a_ef_printed);
    print_text(file, u8"%s = %s mit a = %s mm, h = %s mm, h╬\\d╬r = %s mm (DIN EN 1995-1-1/NA, NCI NA.6.7)",
               formula_symbols(durchbruch_kappa_max_formula()).c_str(), kappa.c_str(), exact_mm(a).c_str(),
               exact_mm(h).c_str(), exact_mm(h - h_ro - h_ru).c_str());
    if (circular && schub_kappa_kreis == 0)
        print_text(file, u8"Die Erhöhung der Schubspannungen durch ╒╬\\max╬r = %s wird nicht berücksichtigt!",
                   kappa.c_str());
    // The table's stress as the check forms it, from the magnitude of the shear force; a round opening is
    // checked at its centre.
    const std::string peak = trimmed(kPeakShearFactor, 2);
    if (!circular)
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = ╒╬\\max╬r %s |V╬\\d╬r| / A╬\\ef╬r", peak.c_str());
    else if (schub_kappa_kreis == 1)
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = ╒╬\\max╬r %s |V╬\\d╬r| / A╬\\ef╬r; %s", peak.c_str(),
                   print_symbols(forces_legend(*this, "V_d")).c_str());
    else
        print_text(file, OLI_TAU_U8 u8"╬\\m,d╬r = %s |V╬\\d╬r| / A╬\\ef╬r; %s", peak.c_str(),
                   print_symbols(forces_legend(*this, "V_d")).c_str());
    print_text(file, u8"u = " OLI_TAU_U8 u8"╬\\m,d╬r / f╬\\v,d╬r");
    // An edge's utilisation that the table does not show reworks from the line's values and the table's f_v,d.
    if (circular && cause.empty()) table.fvd_at_least(governing_shear_strength_decimals(*this, kappa, a_ef_printed, table.fvd_decimals()));
    // The edges' own forces are explained before the table whose rows hold them.
    if (circular) print_governing_forces(file, *this, zeilen_schub, u8"|V╬\\d╬r|", !cause.empty());
    table.write(file);
    closing_line(file, eta_schub, cause);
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

int TAVO52_DATA::print_bending_section_if_on(FILE* file, const RulesFound& rules)
{
    if (biegung == 0) return 1;
    print_bending_section(file, rules);
    return 0;
}

int TAVO52_DATA::print_shear_section_if_on(FILE* file, const RulesFound& rules)
{
    if (schub == 0) return 1;
    print_shear_section(file, rules);
    return 0;
}

int TAVO52_DATA::print_results(FILE* file, const RulesFound& rules)
{
    g_summary_scope.bending = biegung == 1;
    g_summary_scope.shear = schub == 1;
    g_summary_scope.breach = rules.outside_method ? DetailingBreach() : detailing_breach(*this);
    g_summary_scope.left_out = loads_left_out(*this);
    std::vector<std::string>& causes = g_summary_scope.causes;
    std::vector<std::pair<const char*, double>>& failed = g_summary_scope.failed;
    causes.clear();
    failed.clear();
    struct Check {
        const char* name;
        int kind;
        bool on;
        double eta;
    };
    const Check checks[] = {
        {check_name(RESULT_KIND_OPENING), RESULT_KIND_OPENING, true, g_summary_scope.breach ? NAN : eta_durchbruch},
        {check_name(RESULT_KIND_BENDING), RESULT_KIND_BENDING, biegung == 1, eta_biegung},
        {check_name(RESULT_KIND_SHEAR), RESULT_KIND_SHEAR, schub == 1, eta_schub}};
    for (const Check& c : checks) {
        if (!c.on) continue;
        // A check that could not be verified is named by its cause, not by the number it left.
        const std::string cause = not_verifiable_cause(*this, c.kind, rules);
        if (cause.empty()) {
            if (std::isfinite(c.eta) && !verdict_passes(c.eta)) failed.emplace_back(c.name, c.eta);
        } else if (std::find(causes.begin(), causes.end(), cause) == causes.end()) {
            causes.push_back(cause);
        }
    }
    grf_set_colour_mode(1);
    print_heading(file, 1, "Ergebnisse");
    print_tension_perp_section(file, rules);
    print_bending_section_if_on(file, rules);
    print_shear_section_if_on(file, rules);
    return 0;
}
