// The closing line of each check section, the summary of all checks, the error section and the
// results as a whole, with what they covered handed from the results to the summary.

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

#include "core/print_section_parts.h"

using namespace print_part;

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

// The verdict of a hole the method does not cover, coloured as a broken rule's: never "nicht ok".
std::string outside_method_verdict()
{
    return std::string(print_color_red()) + "\xCEH" + print_cp437(VERDICT_OUTSIDE_METHOD) + " !!" + print_color_reset();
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
    if (cause == outside_method_cause()) {
        print_text(file, u8"u╬\\max╬r: %s " OLI_ARROW_U8 u8" %s", print_symbols(cause).c_str(),
                   outside_method_verdict().c_str());
        return;
    }
    // Arguments are not converted with the format: the cause goes in as list bytes.
    print_text(file, u8"u╬\\max╬r nicht nachweisbar: %s " OLI_ARROW_U8 u8" %s", print_symbols(cause).c_str(),
               print_not_ok_text());
}

namespace print_part {

// The closing line of a section: its cause when the check could not be verified.
void closing_line(FILE* file, double eta, const std::string& cause)
{
    if (cause.empty()) print_closing_line(file, eta);
    else print_closing_line_not_verifiable(file, cause);
}

}  // namespace print_part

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
