// What the check sections of the print share (the tension, bending and shear sections): how a value, a
// length and a formula print, how a printed value is read back, the lines on loads whose V_d changes sign,
// and the screws' lines the tension section prints.
#ifndef TAVO_CORE_PRINT_SECTION_PARTS_H
#define TAVO_CORE_PRINT_SECTION_PARTS_H

#include "core/tavo52_data.h"

#include <QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

struct ReinforcementTerms;

namespace print_part {

// The decimals the loads' forces are printed with wherever they are printed: the position's setting, more
// where a force holds more (the loads are held to 0.001 kN), so that one force has one value.
int print_force_decimals(const TAVO52_DATA& d);

// The list's unit of a stress.
inline const char* const kStress = u8"N/mm╬/2╬r";

// A value with at most `decimals` decimals, without trailing zeros.
std::string trimmed(double v, int decimals);
// A length the reader works with again: as exact as the inputs give it, without trailing zeros.
std::string exact_mm(double v);
// Whether two values print alike with `decimals` decimals.
bool prints_alike(double a, double b, int decimals);

// The most decimals a legend value takes: as many as the deepest cell or line that reworks from it may need (a
// cell at the least k_mod shows eight significant digits, 0.0026923077).
constexpr int kMostLegendDecimals = 10;

// A factor printed with the fewest decimals (from `least` up to kMostLegendDecimals) with which the results of
// the next lines, worked from the printed factor, print as they do: one rounding per value.
template <class Reproduces>
std::string enough_digits(double v, int least, Reproduces reproduces)
{
    char buf[40] = "";
    for (int n = least; n <= kMostLegendDecimals; ++n) {
        std::snprintf(buf, sizeof buf, "%.*f", n, v);
        if (reproduces(std::strtod(buf, nullptr))) break;
    }
    return buf;
}

// A factor of a legend (k_cr, κ_max, k_ρ, k_t,90) as enough_digits finds it, without a padded zero: a last zero
// adds no digit, so the value and every rework from it stay the same without it ("0.67", never "0.670"; "1").
template <class Reproduces>
std::string legend_digits(double v, int least, Reproduces reproduces)
{
    std::string s = enough_digits(v, least, reproduces);
    if (s.find('.') == std::string::npos) return s;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

// NA.6.7: the crack lines' inset and far side of a round opening as the check uses them.
std::string crack_inset();
std::string crack_far_side();
// "1.25 (KLED außergewöhnlich, Erdbeben: 1.15)": a factor and its value for the accidental classes.
std::string with_accidental(double usual, double accidental);
// NA.6.7 (NA.90): the factor of F_tM,d as the check takes it.
std::string ftm_factor();
// A formula as the computation's record writes it (UTF-8) as list bytes.
std::string formula_symbols(const std::string& utf8);

// A value as printf prints it with `decimals` decimals, read back.
double at_decimals(double v, int decimals);
// A value as the print shows it, read back.
double as_printed(const std::string& text);
// The decimals of a number's text.
int decimals_of(const std::string& text);
// Whether `again` lies within the reader's unit of the last digit of `printed`.
bool reworks_to(double again, const std::string& printed);
// Whether a utilisation worked from printed values gives `eta` as printed and on its verdict's side.
bool utilisation_reworks_to(double again, double eta);

// Whether a load's V_d changes sign between the edges, so that its row may hold an edge's own forces.
bool any_shear_changes_sign(const TAVO52_DATA& d);
// The forces a row holds ("Mittel", "links", "rechts"), also where its section cannot be verified.
const char* row_forces(const TAVO52_DATA& d, int i, int forces_at);
// The legend of the forces a table's rows hold (UTF-8).
std::string forces_legend(const TAVO52_DATA& d, const std::string& which);
// The lines of the loads whose V_d changes sign: each one's three utilisations and the one that governs.
template <class Row>
void print_governing_forces(FILE* file, const TAVO52_DATA& d, const QVector<Row>& rows, const char* forces,
                            bool not_verifiable);

// The loads whose V_d changes sign and each of their utilisations (load, ForcesAt) that a line prints.
template <class Row>
std::vector<std::pair<int, int>> governing_line_values(const TAVO52_DATA& d, const QVector<Row>& rows)
{
    std::vector<std::pair<int, int>> lines;
    const int n = std::min(rows.size(), d.lasten.size());
    for (int i = 0; i < n; ++i)
        if (shear_changes_sign(d.lasten[i]))
            for (int at = FORCES_MEAN; at <= FORCES_RIGHT; ++at)
                if (std::isfinite(rows[i].eta_at[at])) lines.emplace_back(i, at);
    return lines;
}

// The digits of the values a line reworks from (`fields` of Digits), from `least`: all deepened alike up to `most`
// until `all(digits)` holds, then each given back, in the order of `fields`, what it does not need.
template <class Digits, class All>
Digits digits_that_rework(const Digits& least, const Digits& most, std::initializer_list<int Digits::*> fields, All all)
{
    Digits s = least;
    const auto below_most = [&] {
        for (int Digits::*f : fields)
            if (s.*f < most.*f) return true;
        return false;
    };
    while (!all(s) && below_most())
        for (int Digits::*f : fields) s.*f = std::min(s.*f + 1, most.*f);
    for (int Digits::*f : fields) {
        while (s.*f > least.*f) {
            Digits fewer = s;
            --(fewer.*f);
            if (!all(fewer)) break;
            s = fewer;
        }
    }
    return s;
}

// How the tension section's table forms one rod's capacities (list bytes): a threaded rod's steel with k_2 as the
// record holds it, every digit (EN 1993-1-8, Table 3.4), a reinforcing bar's without.
std::string rod_capacity_line(const ReinforcementTerms& terms);

// The screws of the tension section.
bool screw_design_made(const TAVO52_DATA& d);
// Why the screws' capacities were not determined; a hole outside the method names itself, not a cause of the screws.
std::string screw_undetermined_cause(const TAVO52_DATA& d, bool outside_method);
void print_screw_capacity(FILE* file, const TAVO52_DATA& d, int rax_d_decimals, bool outside_method);

}  // namespace print_part

#endif
