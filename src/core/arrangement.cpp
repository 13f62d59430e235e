#include "core/arrangement.h"
#include "core/check_opening.h"
#include "materials/fastener_type_names.h"
#include "fasteners/minimum_spacings.h"
#include "fasteners/opening_formulas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// The anchorage lengths' factors (kRodAnchorage*, kScrewEmbedmentDiameters) are shared with the print.

// A length for a rule text: whole millimetres as they are, others with one decimal and a comma.
std::string arrangement_mm(double v)
{
    char buf[64];
    if (std::fabs(v - std::round(v)) < 1e-9)
        std::snprintf(buf, sizeof buf, "%.0f mm", v);
    else {
        std::snprintf(buf, sizeof buf, "%.1f mm", v);
        for (char* p = buf; *p; ++p)
            if (*p == '.') *p = ',';
    }
    return buf;
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: the anchorage each side of a crack line, rods max(0.5 d², 10 d), screws 4 d.
double arrangement_anchorage(int bars, double d)
{
    if (bars == REINFORCEMENT_SCREWS) return kScrewEmbedmentDiameters * d;
    return std::max(kRodAnchorageDiameters * d, kRodAnchorageSquare * d * d);
}

// DIN EN 1995-1-1/NA, NCI NA.6.8.4: the bar lengths anchored l_ad beyond both crack lines within the depth h.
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
    const std::string rule = (in.bars == REINFORCEMENT_SCREWS ? "Verankerungslänge l_ad ≥ 4 d = "
                                                            : "Verankerungslänge l_ad ≥ max{0,5 d_r²; 10 d_r} = ") +
                             arrangement_mm(a.need) + " passt nicht: ";
    if (a.fixed_side < a.need)
        a.rule = rule + (in.from_bottom ? "unterhalb" : "oberhalb") + " der Risslinie bleiben nur " + arrangement_mm(a.fixed_side);
    else if (a.l_min > a.l_max)
        a.rule = rule + l + " ≥ " + arrangement_mm(a.l_min) + " > h = " + arrangement_mm(a.l_max);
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
