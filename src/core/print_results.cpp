// The results of the print as a whole, above the check sections it calls: the tension section, the
// bending and shear sections where they are switched on, and the error section of a calculation that
// was not performed.

#include "core/print_text.h"
#include "core/method_rules.h"
#include "core/tavo52_data.h"
#include "core/verdict.h"
#include "helpers/text_tools.h"
#include "output/grf_state.h"
#include "platform/os/c_numeric.h"

#include <cstdio>
#include <string>

namespace {

// A calculation without loads: where opening the file left out every load it defines, the print says so in
// the panel's words and names each load as the input notes do; either way it reaches no verdict.
void print_no_loads(FILE* file, const TAVO52_DATA& d)
{
    print_text(file, "%s", print_cp437(no_loads_text(d).c_str()).c_str());
    for (const std::string& load : no_loads_lines(d)) print_text(file, "%s", print_symbols(load).c_str());
}

}  // namespace

// The calculation's error word says only that it had no loads (bit 0): no other bit is ever set.
int TAVO52_DATA::print_error_messages(FILE* file, int word)
{
    const CNumericScope c_numbers;
    print_heading(file, 1, "Fehlermeldungen");
    if (bit_is_set(word, 0)) print_no_loads(file, *this);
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

// What the results covered goes to the summary as summary_scope's value (core/print_verdict_lines.h).
int TAVO52_DATA::print_results(FILE* file, const RulesFound& rules)
{
    grf_set_colour_mode(1);
    print_heading(file, 1, "Ergebnisse");
    print_tension_perp_section(file, rules);
    print_bending_section_if_on(file, rules);
    print_shear_section_if_on(file, rules);
    return 0;
}
