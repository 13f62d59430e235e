// The closing line of each check section and the summary of all checks, with what the results covered
// handed to the summary as a value.

#include "core/print_verdict_lines.h"

#include "core/method_rules.h"
#include "core/tavo52_data.h"
#include "core/print_text.h"
#include "core/print_words.h"
#include "core/unconfirmed_values.h"
#include "output/oli_glyphs.h"
#include "platform/os/c_numeric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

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

// No verdict while values of the file are replaced and not confirmed: neither "ok" nor "nicht ok".
std::string unconfirmed_verdict()
{
    return std::string(print_color_red()) + "\xCEH" + print_cp437(VERDICT_UNCONFIRMED) + " !!" + print_color_reset();
}

// Causes whose verdict is no "nicht ok": the position is not judged at all.
bool withholding_cause(const std::string& cause)
{
    return cause == outside_method_cause() || cause == unconfirmed_values_cause();
}

std::string withheld_verdict(const std::string& cause)
{
    return cause == outside_method_cause() ? outside_method_verdict() : unconfirmed_verdict();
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
    if (withholding_cause(cause)) {
        print_text(file, u8"u╬\\max╬r: %s " OLI_ARROW_U8 u8" %s", print_symbols(cause).c_str(),
                   withheld_verdict(cause).c_str());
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

void print_closing_line_breach(FILE* file)
{
    print_text(file, u8"u╬\\max╬r nicht nachweisbar: Konstruktionsregel nicht eingehalten " OLI_ARROW_U8 u8" %s",
               print_not_ok_text());
}

}  // namespace print_part

SummaryScope summary_scope(const TAVO52_DATA& d, const RulesFound& rules)
{
    SummaryScope scope;
    scope.bending = d.biegung == 1;
    scope.shear = d.schub == 1;
    scope.shear_name = printed_check_name(d, RESULT_KIND_SHEAR);
    scope.breach = rules.outside_method ? DetailingBreach() : detailing_breach(d);
    scope.left_out = loads_left_out(d);
    scope.unconfirmed = replaced_values_unconfirmed(d);
    struct Check {
        int kind;
        bool on;
        double eta;
    };
    const Check checks[] = {{RESULT_KIND_OPENING, true, scope.breach ? NAN : d.eta_durchbruch},
                            {RESULT_KIND_BENDING, scope.bending, d.eta_biegung},
                            {RESULT_KIND_SHEAR, scope.shear, d.eta_schub}};
    for (const Check& c : checks) {
        if (!c.on) continue;
        // A check that could not be verified is named by its cause, not by the number it left.
        const std::string cause = not_verifiable_cause(d, c.kind, rules);
        if (cause.empty()) {
            if (std::isfinite(c.eta) && !verdict_passes(c.eta)) scope.failed.emplace_back(printed_check_name(d, c.kind), c.eta);
        } else if (std::find(scope.causes.begin(), scope.causes.end(), cause) == scope.causes.end()) {
            scope.causes.push_back(cause);
        }
    }
    return scope;
}

void print_summary(FILE* file, double eta_max, const SummaryScope& scope)
{
    const CNumericScope c_numbers;
    print_heading(file, 1, "Zusammenfassung");
    const bool all = scope.bending && scope.shear;
    // Arguments are not converted with the format: the words go in as list bytes.
    const std::string words = print_cp437(all ? "aller Nachweise" : u8"der geführten Nachweise");
    const char* const checks = words.c_str();
    if (!scope.unconfirmed.empty() || (!scope.breach && !scope.causes.empty() && withholding_cause(scope.causes.front()))) {
        // Replaced values withhold every verdict, a detailing rule's too: each is named, one to a line.
        const std::string cause = scope.unconfirmed.empty() ? scope.causes.front() : unconfirmed_values_cause();
        print_text(file, u8"╬bGesamtausnutzung %s u╬\\max,Ges╬r╬b: %s " OLI_ARROW_U8 u8" %s", checks,
                   print_symbols(cause).c_str(), withheld_verdict(cause).c_str());
        for (const std::string& value : scope.unconfirmed)
            print_text(file, "Ersetzt: %s", print_symbols(value).c_str());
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
        failed += (failed.empty() ? "" : "; ") + f.first + u8" u╬\\max╬r = " + verdict_printed(f.second) +
                  " " + verdict_relation(f.second);
    if (!failed.empty()) print_text(file, u8"Nicht erfüllt: %s", print_cp437(failed.c_str()).c_str());
    if (!all) {
        std::string off;
        if (!scope.bending) off = check_name(RESULT_KIND_BENDING);
        if (!scope.shear) off += std::string(off.empty() ? "" : ", ") + scope.shear_name;
        print_text(file, u8"Nicht geführt (ausgeschaltet): %s", off.c_str());
    }
}

