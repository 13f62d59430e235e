// The print's verdict lines: the closing line of each check section and the summary of all checks,
// with what the results covered handed to the summary as a value.
#ifndef TAVO_CORE_PRINT_VERDICT_LINES_H
#define TAVO_CORE_PRINT_VERDICT_LINES_H

#include "core/tavo52_data.h"
#include "core/verdict.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

class TAVO52_DATA;
struct RulesFound;

// Closing line of a check section: the utilisation as printed with its relation and verdict by the
// verdict rule (core/verdict.h), and "not verifiable" with the red verdict for a value that is no number.
void print_closing_line(FILE* file, double eta);
// Closing line of a check that could not be verified, with its cause (UTF-8) and the red verdict.
void print_closing_line_not_verifiable(FILE* file, const std::string& cause);

// What the results printed covered, for the summary that follows them: which checks were switched on,
// whether a detailing rule was not met, why checks could not be verified, which fail by their number and
// which loads the verdict is reached without. The default speaks of all checks.
struct SummaryScope {
    bool bending = true;
    bool shear = true;
    std::string shear_name = check_name(RESULT_KIND_SHEAR);  // the shear section's heading, which names it switched off
    DetailingBreach breach;
    std::vector<std::string> causes;  // UTF-8: why checks could not be verified, none when all could
    std::vector<std::pair<std::string, double>> failed;  // checks whose utilisation fails (by their headings), with it
    std::vector<std::string> left_out;  // UTF-8: the loads opening left out, which the verdict is reached without
    // UTF-8: the values opening replaced in fields the checks use, not confirmed: no verdict while any stands.
    std::vector<std::string> unconfirmed;
};
// What the results of d print, judged with the rules the print derived.
SummaryScope summary_scope(const TAVO52_DATA& d, const RulesFound& rules);

// Summary with the overall utilisation of the checks the scope covers, judged like a closing line.
void print_summary(FILE* file, double eta_max, const SummaryScope& scope);

namespace print_part {

// The closing line of a section: its cause when the check could not be verified.
void closing_line(FILE* file, double eta, const std::string& cause);
// The closing line of a section whose utilisation is the checks' mark for a rule not met.
void print_closing_line_breach(FILE* file);

}  // namespace print_part

#endif
