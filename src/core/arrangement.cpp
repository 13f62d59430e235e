#include "core/arrangement.h"
#include "core/rule_limits.h"
#include "core/value_forms.h"
#include "materials/fastener_type_names.h"
#include "fasteners/minimum_spacings.h"
#include "fasteners/opening_formulas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>

// The anchorage lengths' factors (kRodAnchorage*, kScrewEmbedmentDiameters) are shared with the print.

namespace {

// A number for a rule text: whole as it is, else to `decimals` decimals without trailing zeros.
std::string rule_number(double v, int decimals, char sep)
{
    char buf[64];
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        std::string s = buf;
        s.erase(s.find_last_not_of('0') + 1);
        std::snprintf(buf, sizeof buf, "%s", s.c_str());
        for (char* p = buf; *p; ++p)
            if (*p == '.') *p = sep;
    }
    return buf;
}

}  // namespace

// A length for a rule text: whole millimetres as they are, others with one decimal.
std::string arrangement_mm(double v, char sep)
{
    char buf[64];
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f mm", v);
    else {
        std::snprintf(buf, sizeof buf, "%.1f mm", v);
        for (char* p = buf; *p; ++p)
            if (*p == '.') *p = sep;
    }
    return buf;
}

// A length against its limit in a breach: to the resolution the rules judge at, so that the two
// sides of a broken rule never read alike.
std::string arrangement_limit_mm(double v, char sep) { return rule_number(v, 6, sep) + " mm"; }

std::string arrangement_range_text(const BarArrangement& a, int bars)
{
    const std::string l = bars == REINFORCEMENT_RODS ? "l_e" : "l";
    if (a.fits) return arrangement_mm(a.l_min) + " ≤ " + l + " ≤ h = " + arrangement_mm(a.l_max);
    return "keine Länge " + l + " verankert beidseits l_ad ≥ " + arrangement_mm(a.need);
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: the anchorage rule as the texts state it, from its constants.
std::string anchorage_need_text(int bars, char sep)
{
    if (bars == REINFORCEMENT_SCREWS) return rule_number(kScrewEmbedmentDiameters, 6, sep) + " d";
    return "max{" + rule_number(kRodAnchorageSquare, 6, sep) + " d_r²; " + rule_number(kRodAnchorageDiameters, 6, sep) +
           " d_r}";
}

std::string anchorage_rule_text(int bars, char sep) { return "l_ad ≥ " + anchorage_need_text(bars, sep); }

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: the anchorage each side of a crack line, rods max(0.5 d², 10 d), screws 4 d.
double arrangement_anchorage(int bars, double d)
{
    if (bars == REINFORCEMENT_SCREWS) return kScrewEmbedmentDiameters * d;
    return std::max(kRodAnchorageDiameters * d, kRodAnchorageSquare * d * d);
}

bool anchorage_holds(double l_ad, double need) { return rule_at_least(l_ad, need); }

bool BarArrangement::admits(double l) const
{
    return fits && anchorage_holds(l - crossing, need) && rule_at_most(l, l_max);
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: the bar lengths anchored l_ad beyond both crack lines within the depth h.
int nearest_admissible_length(const double* lengths, int n, double wanted, const BarArrangement& a)
{
    int nearest = -1;
    for (int i = 0; i < n; ++i) {
        const double l = lengths[i];
        if (!a.admits(l)) continue;
        const double gap = std::fabs(l - wanted), best = nearest < 0 ? 0.0 : std::fabs(lengths[nearest] - wanted);
        if (nearest < 0 || gap < best || (gap == best && l > lengths[nearest])) nearest = i;
    }
    return nearest;
}

double screw_place_length(const double* lengths, int n, int index)
{
    if (index >= 0 && index < n) return lengths[index];
    // No length is shorter than none; no listed length is as long as infinity.
    return index < 0 ? 0.0 : std::numeric_limits<double>::infinity();
}

std::string screw_length_field(double d, int list_count, const BarArrangement& a)
{
    // Computed bounds as a reader writes them (476.05, not the double's 476.04999999999995).
    return "Schraubenlänge (d = " + format_file_double(d) + " mm, Liste Nr. 0 bis " + std::to_string(list_count - 1) +
           ", zulässig " + plain_decimal(a.l_min) + " bis " + plain_decimal(a.l_max) + " mm)";
}

std::string screw_length_value(double l) { return "l = " + format_file_double(l) + " mm"; }

std::string screw_list_place(int index) { return "Nr. " + std::to_string(index); }

std::string screw_diameter_value(double d) { return "d = " + format_file_double(d) + " mm"; }

std::string screw_diameter_replaced(const std::string& product, double chosen, double taken)
{
    return u8"Schraubendurchmesser (\"" + product + u8"\"): gewählt " + screw_diameter_value(chosen) +
           u8" (nicht in der Liste), übernommen " + screw_diameter_value(taken);
}

std::string screw_length_replaced(const std::string& field, double chosen, bool in_list, double taken)
{
    return field + u8": gewählt " + screw_length_value(chosen) + (in_list ? "" : " (nicht in der Liste)") +
           u8", übernommen " + screw_length_value(taken);
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: lengths l_ad of a rod or screw beyond the crack lines of the opening
void embedded_lengths(int typ_durchbruch, double h, double h_ro, double h_ru, double l,
                      int from_bottom, double* l_ad_o, double* l_ad_u)
{
    const double h_d = h - h_ro - h_ru;
    // Only the part of a bar inside the beam anchors it: one longer than h counts with h.
    l = std::max(0.0, std::min(l, h));
    if (typ_durchbruch == OPENING_CIRCULAR) {
        // The crack lines of a circular opening lie 0.15 h_d inside its outline, 0.85 h_d from the
        // far side.
        constexpr double kCrackInset = static_cast<double>(kCrackLineInset), kCrackFarSide = kCrackLineFarSide;
        if (from_bottom) {
            *l_ad_o = l - h_ru - kCrackFarSide * h_d;
            *l_ad_u = h_ru + kCrackInset * h_d;
        } else {
            *l_ad_o = h_ro + kCrackInset * h_d;
            *l_ad_u = l - h_ro - kCrackFarSide * h_d;
        }
    } else {
        if (from_bottom) {
            *l_ad_o = l - h_ru - h_d;
            *l_ad_u = h_ru;
        } else {
            *l_ad_o = h_ro;
            *l_ad_u = l - h_ro - h_d;
        }
    }
}

BarArrangement bar_arrangement(const ArrangementInput& in)
{
    BarArrangement a;
    a.need = arrangement_anchorage(in.bars, in.d);
    a.l_max = in.h;
    // The embedded lengths of a bar of no length: the side it enters is fixed, the far side grows with l.
    double l_ad_o = 0.0, l_ad_u = 0.0;
    embedded_lengths(in.opening, in.h, in.h_ro, in.h_ru, 0.0, in.from_bottom ? 1 : 0, &l_ad_o, &l_ad_u);
    a.fixed_side = in.from_bottom ? l_ad_u : l_ad_o;
    // A bar of no length ends -crossing short of the far crack line.
    a.crossing = -(in.from_bottom ? l_ad_o : l_ad_u);
    a.l_min = a.crossing + a.need;
    const std::string l = in.bars == REINFORCEMENT_SCREWS ? "l" : "l_e";
    const auto unmet = [&](char sep) {
        const std::string rule = "Verankerungslänge " + anchorage_rule_text(in.bars, sep) + " = " +
                                 arrangement_mm(a.need, sep) + " passt nicht: ";
        if (!anchorage_holds(a.fixed_side, a.need))
            return rule + (in.from_bottom ? "unterhalb" : "oberhalb") + " der Risslinie bleiben nur " +
                   arrangement_limit_mm(a.fixed_side, sep);
        if (!rule_at_most(a.l_min, a.l_max))
            return rule + l + " ≥ " + arrangement_limit_mm(a.l_min, sep) + " > h = " + arrangement_limit_mm(a.l_max, sep);
        return std::string();
    };
    a.rule = unmet(',');
    a.list_rule = unmet('.');
    a.fits = a.rule.empty();
    return a;
}

// DIN EN 1995-1-1, 8.3 to 8.7 (rods as fitted bolts, 8.6 Table 8.5): a_2, a_3,c, a_4,c; n = (b - 2 a_4,c) / a_2 + 1.
BarSpacings bar_spacings(const SpacingInput& in)
{
    BarSpacings s;
    const bool rods = in.bars == REINFORCEMENT_RODS;
    // Glued-in rods keep the spacings of fitted bolts, always in a drilled hole.
    const int type = rods ? FT_BOLT : in.screw_type;
    const int predrilled = rods || in.predrilled ? 1 : 0;
    const int fitted = 1;
    const double along_grain = 0.0;
    fastener_minimum_spacings(type, predrilled, fitted, 0, 0, in.holzart, in.rho_k, in.d, in.d, along_grain, 0.0,
                              0.0, 0.0, nullptr, &s.a_2, nullptr, &s.a_3c, nullptr, &s.a_4c);
    s.known = s.a_2 > 0.0;
    if (!s.known) return s;
    // At most one fastener per millimetre of width: a tiny spacing must not overflow the count.
    const double fitting = std::min((in.b - 2.0 * s.a_4c) / s.a_2 + 1.0, in.b + 1.0);
    s.across = fitting >= 0.0 ? static_cast<int>(fitting) : 0;
    return s;
}
