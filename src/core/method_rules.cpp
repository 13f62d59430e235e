#include "core/method_rules.h"

#include "core/value_forms.h"
#include "fasteners/opening_formulas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A number with at most `decimals` decimals, trailing zeros dropped, with the decimal sign `sep`.
std::string decimal_number(double v, int decimals, char sep)
{
    std::string s = plain_decimal(v, decimals);
    std::replace(s.begin(), s.end(), '.', sep);
    return s;
}

// Lengths of these rules to the resolution they are judged at: a limit prints with all its decimals
// (0,35 h of h = 403 is 141,05 mm), so a breach never shows two equal sides.
constexpr int kRuleDecimals = 6;
std::string rule_mm(double v, char sep) { return decimal_number(v, kRuleDecimals, sep) + " mm"; }

// A share of the beam's depth as the rules write it: "0,35 h", and the whole depth "h".
std::string share_of_h(double k, char sep) { return k == 1.0 ? "h" : method_number(k, sep) + " h"; }

MethodRule held(PositionRule rule, std::string text)
{
    MethodRule r;
    r.rule = rule;
    r.text = std::move(text);
    return r;
}

void break_with(MethodRule& r, const std::string& values)
{
    r.broken = true;
    r.breach = r.text + " (" + values + ")";
}

// A rule formed once by `make` for a decimal sign: the window's form with a comma, the output list's
// with a point.
template <class Make>
MethodRule both_forms(Make make)
{
    MethodRule r = make(',');
    const MethodRule list = make('.');
    r.list_text = list.text;
    r.list_breach = list.breach;
    r.list_values = list.values;
    return r;
}

MethodRule chord_rule(PositionRule rule, const char* symbol, double depth, double k, double h)
{
    return both_forms([&](char sep) {
        MethodRule r = held(rule, std::string(symbol) + u8" ≥ " + share_of_h(k, sep));
        r.values = std::string(symbol) + " = " + rule_mm(depth, sep) + (rule_at_least(depth, k * h) ? u8" ≥ " : " < ") +
                   share_of_h(k, sep) + " = " + rule_mm(k * h, sep);
        if (!rule_at_least(depth, k * h))
            break_with(r, std::string(symbol) + " = " + rule_mm(depth, sep) + " < " + rule_mm(k * h, sep));
        return r;
    });
}

MethodRule length_rule(double a, double k, double h)
{
    return both_forms([&](char sep) {
        MethodRule r = held(PositionRule::OpeningLength, u8"a ≤ " + share_of_h(k, sep));
        r.values = "a = " + rule_mm(a, sep) + (rule_at_most(a, k * h) ? u8" ≤ " : " > ") + share_of_h(k, sep) + " = " +
                   rule_mm(k * h, sep);
        if (!rule_at_most(a, k * h)) break_with(r, "a = " + rule_mm(a, sep) + " > " + rule_mm(k * h, sep));
        return r;
    });
}

// An opening without depth (h_ro + h_ru ≥ h) lies under every upper limit: the rule it breaks is
// that it lies in the beam.
MethodRule depth_rule(const OpeningGeometry& g, double h_d, double k)
{
    return both_forms([&](char sep) {
        if (!rule_above(h_d, 0.0)) {
            MethodRule r = held(PositionRule::OpeningDepth, OPENING_DEPTH_LEFT_RULE);
            r.values = "h_ro + h_ru = " + rule_mm(g.h_ro + g.h_ru, sep) + u8" ≥ h = " + rule_mm(g.h, sep);
            break_with(r, "h_ro + h_ru = " + rule_mm(g.h_ro + g.h_ru, sep) + ", h = " + rule_mm(g.h, sep));
            return r;
        }
        MethodRule r = held(PositionRule::OpeningDepth, u8"h_d ≤ " + share_of_h(k, sep));
        r.values = "h_d = " + rule_mm(h_d, sep) + (rule_at_most(h_d, k * g.h) ? u8" ≤ " : " > ") + share_of_h(k, sep) +
                   " = " + rule_mm(k * g.h, sep);
        if (!rule_at_most(h_d, k * g.h)) break_with(r, "h_d = " + rule_mm(h_d, sep) + " > " + rule_mm(k * g.h, sep));
        return r;
    });
}

// A value under a power as a reader writes it: a negative base in brackets, "(-450)²", never "-450²".
std::string squared(double v, char sep)
{
    const std::string n = method_number(v, sep);
    return (n[0] == '-' ? "(" + n + ")" : n) + u8"²";
}

// A derived size (a diagonal's root) with the digits a reader writes: two decimals, more only where fewer
// would put it on the other side of the limit it is judged against (50.000001 mm is no "50 mm").
std::string size_mm(double d, char sep)
{
    const bool above = rule_above(d, OPENING_SIZE_MIN);
    constexpr int kSizeDecimals = 2;
    const int n = decimals_on_side(d, kSizeDecimals, kRuleDecimals,
                                   [&](double printed) { return rule_above(printed, OPENING_SIZE_MIN) == above; });
    return decimal_number(d, n, sep) + " mm";
}

// The clear size has a symbol of its own in the printed values (d is the screw's diameter there), with
// its formula: a rectangle's diagonal, a circle's diameter h_d.
MethodRule size_rule(double d, double a, double h_d, bool circular)
{
    return both_forms([&](char sep) {
        MethodRule r = held(PositionRule::OpeningSize, "d > " + method_number(OPENING_SIZE_MIN, sep));
        const std::string formula = circular ? std::string("h_d")
                                             : u8"√(a² + h_d²) = √(" + squared(a, sep) + " + " + squared(h_d, sep) + ") mm";
        // The rule first, as it is judged: a smaller hole does not keep it, whatever the comparison reads.
        // A circle's size is its h_d, exact as the inputs give it; a rectangle's a root.
        const std::string size = circular ? rule_mm(d, sep) : size_mm(d, sep);
        r.values = "d_D > " + rule_mm(OPENING_SIZE_MIN, sep) + ": d_D = " + formula + " = " + size +
                   (rule_above(d, OPENING_SIZE_MIN) ? " > " : u8" ≤ ") + rule_mm(OPENING_SIZE_MIN, sep);
        if (!rule_above(d, OPENING_SIZE_MIN)) break_with(r, "d = " + size);
        return r;
    });
}

// a/h_d ≤ 2,5 judged as a ≤ 2,5 h_d: a length against a length, at the rules' resolution. The ratio is
// printed to three decimals, more where fewer would put it on the other side of 2,5 than the lengths are.
MethodRule proportion_rule(double a, double h_d)
{
    return both_forms([&](char sep) {
        MethodRule r = held(PositionRule::OpeningProportion, u8"a/h_d ≤ " + method_number(REINFORCED_LENGTH_PER_DEPTH_MAX, sep));
        const bool holds = !rule_above(h_d, 0.0) || rule_at_most(a, REINFORCED_LENGTH_PER_DEPTH_MAX * h_d);
        constexpr int kRatioDecimals = 3, kRatioMostDecimals = 12;
        const double ratio = a / h_d;
        const int n = !rule_above(h_d, 0.0) ? kRatioDecimals
                      : decimals_on_side(ratio, kRatioDecimals, kRatioMostDecimals, [&](double printed) {
                            return (printed <= REINFORCED_LENGTH_PER_DEPTH_MAX) == holds;
                        });
        const std::string values = "a/h_d = " + rule_mm(a, sep) + " / " + rule_mm(h_d, sep) + " = " + decimal_number(ratio, n, sep);
        r.values = rule_above(h_d, 0.0) ? values + (holds ? u8" ≤ " : " > ") + method_number(REINFORCED_LENGTH_PER_DEPTH_MAX, sep)
                                        : "a/h_d: ohne h_d nicht bestimmt";
        // Without depth the opening breaks the depth rule; its proportion is no number.
        r.judged = rule_above(h_d, 0.0);
        if (rule_above(h_d, 0.0) && !holds) break_with(r, values);
        return r;
    });
}

// A rule whose values rest on h_d, for an opening without depth: there is nothing to judge, and its line says
// so instead of comparing lengths of a depth that does not exist. The rule `r` keeps its words (the window's
// label); `lead(sep)` opens the line of values.
template <class Lead>
MethodRule without_depth(MethodRule r, Lead lead)
{
    const auto values = [&](char sep) { return lead(sep) + ": ohne h_d nicht bestimmt"; };
    r.judged = false;
    r.broken = false;
    r.breach.clear();
    r.list_breach.clear();
    r.values = values(',');
    r.list_values = values('.');
    return r;
}

}  // namespace

std::string method_number(double v, char sep) { return decimal_number(v, 6, sep); }

namespace {

// "NKL 1", "NKL 2 und 3", "NKL 1, 2 und 3": the classes from `first` to `last`.
std::string service_classes(int first, int last)
{
    std::string classes = "NKL " + std::to_string(first);
    for (int c = first + 1; c <= last; ++c) classes += (c == last ? " und " : ", ") + std::to_string(c);
    return classes;
}

}  // namespace

std::string service_classes_up_to(int max) { return service_classes(1, std::min(max, SERVICE_CLASS_LAST)); }

std::string service_classes_beyond(int max)
{
    return max >= SERVICE_CLASS_LAST ? std::string() : service_classes(std::max(max, 0) + 1, SERVICE_CLASS_LAST);
}

std::string unreinforced_every_class_text(int max) { return u8"unverstärkt in jeder NKL (" + service_classes_up_to(max) + ")"; }

MethodRule unreinforced_service_class_rule(int nkl, int max)
{
    return both_forms([&](char) {
        // A limit at the last class bars none: the words say every class, never one beyond the last.
        const std::string text = max >= SERVICE_CLASS_LAST ? unreinforced_every_class_text(max)
                                                           : u8"unverstärkt nur in " + service_classes_up_to(max);
        MethodRule r = held(PositionRule::ServiceClass3Unreinforced, text);
        const bool holds = nkl <= max;
        r.values = r.text + ": NKL " + std::to_string(nkl) + (holds ? u8" ≤ " : " > ") + std::to_string(max);
        if (!holds) break_with(r, "NKL " + std::to_string(nkl));
        return r;
    });
}

bool carbon_screws_barred(int nkl, bool stainless, double d_mm, double max_d, int max_class)
{
    return nkl > max_class && !stainless && d_mm > max_d;
}

std::string carbon_screws_rule_text(char sep, double max_d, int max_class)
{
    return "Schrauben aus Kohlenstoffstahl mit d > " + method_number(max_d, sep) + " mm nur in " +
           service_classes_up_to(max_class);
}

bool rejects_arrangement(PositionRule rule, int bars)
{
    return rule == PositionRule::BarCount || rule == PositionRule::BarLength ||
           (rule == PositionRule::BarAnchorage && bars == REINFORCEMENT_SCREWS);
}

OpeningRules opening_rules(const OpeningGeometry& g)
{
    OpeningRules o;
    o.h_d = g.h - g.h_ro - g.h_ru;
    o.a = g.circular ? o.h_d : g.a;
    o.d = g.circular ? o.h_d : std::sqrt(o.a * o.a + o.h_d * o.h_d);
    const bool reinforced = g.reinforcement != REINFORCEMENT_NONE;
    const double chord = reinforced ? REINFORCED_CHORD_MIN : UNREINFORCED_CHORD_MIN;
    o.rule[OPENING_RULE_HRO] = chord_rule(PositionRule::ChordTop, "h_ro", g.h_ro, chord, g.h);
    o.rule[OPENING_RULE_HRU] = chord_rule(PositionRule::ChordBottom, "h_ru", g.h_ru, chord, g.h);
    o.rule[OPENING_RULE_A] = length_rule(o.a, reinforced ? REINFORCED_LENGTH_MAX : UNREINFORCED_LENGTH_MAX, g.h);
    const double depth = !reinforced ? UNREINFORCED_DEPTH_MAX
                         : g.reinforcement == REINFORCEMENT_PLATES ? PLATES_DEPTH_MAX
                                                                   : BARS_DEPTH_MAX;
    o.rule[OPENING_RULE_HD] = depth_rule(g, o.h_d, depth);
    o.size = size_rule(o.d, o.a, o.h_d, g.circular);
    // Without depth a circle has no length and no opening a size: those lines judge nothing.
    if (opening_without_depth(g.h, g.h_ro, g.h_ru)) {
        const double k = reinforced ? REINFORCED_LENGTH_MAX : UNREINFORCED_LENGTH_MAX;
        if (g.circular)
            o.rule[OPENING_RULE_A] =
                without_depth(o.rule[OPENING_RULE_A], [&](char sep) { return u8"a = h_d ≤ " + share_of_h(k, sep); });
        o.size = without_depth(o.size, [](char sep) { return "d_D > " + rule_mm(OPENING_SIZE_MIN, sep); });
    }
    o.rule[OPENING_RULE_D] = reinforced ? proportion_rule(o.a, o.h_d) : o.size;
    return o;
}

MethodRule plate_edge_rule(double h_1, double h_ro, double h_ru)
{
    return both_forms([&](char sep) {
        MethodRule r = held(PositionRule::PlateEdge, u8"h_1 ≤ min(h_ro; h_ru)");
        const double chord = std::min(h_ro, h_ru);
        r.values = "h_1 = " + rule_mm(h_1, sep) + (rule_at_most(h_1, chord) ? u8" ≤ " : " > ") + "min(h_ro; h_ru) = " +
                   rule_mm(chord, sep);
        if (!rule_at_most(h_1, chord)) break_with(r, "h_1 = " + rule_mm(h_1, sep) + " > " + rule_mm(chord, sep));
        return r;
    });
}

MethodRule plate_size_rule(double a_r, double t_r)
{
    return both_forms([&](char sep) {
        MethodRule r = held(PositionRule::PlateSize, "a_r > 0, t_r > 0");
        r.values = "a_r = " + rule_mm(a_r, sep) + (rule_above(a_r, 0.0) ? " > 0" : u8" ≤ 0") + ", t_r = " +
                   rule_mm(t_r, sep) + (rule_above(t_r, 0.0) ? " > 0" : u8" ≤ 0");
        if (!rule_above(a_r, 0.0) || !rule_above(t_r, 0.0))
            break_with(r, "a_r = " + rule_mm(a_r, sep) + ", t_r = " + rule_mm(t_r, sep));
        return r;
    });
}

double plate_rule_lt90(const OpeningGeometry& g)
{
    return durchbruch_lt90(g.circular ? OPENING_CIRCULAR : OPENING_RECTANGULAR, g.h - g.h_ro - g.h_ru, g.h);
}

MethodRule plate_width_rule(double a_r, double a, double l_t90)
{
    return both_forms([&](char sep) {
        const std::string lo = method_number(PLATE_WIDTH_MIN_PER_LENGTH, sep) + " a";
        const std::string hi = method_number(PLATE_WIDTH_MAX_PER_LT90, sep) + " l_t,90";
        MethodRule r = held(PositionRule::PlateWidth, lo + u8" ≤ a_r ≤ " + hi);
        const double least = PLATE_WIDTH_MIN_PER_LENGTH * a, most = PLATE_WIDTH_MAX_PER_LT90 * l_t90;
        const bool wide = rule_at_least(a_r, least), narrow = rule_at_most(a_r, most);
        r.values = "a_r = " + rule_mm(a_r, sep) + (wide ? u8" ≥ " : " < ") + lo + " = " + rule_mm(least, sep) + ", a_r" +
                   (narrow ? u8" ≤ " : " > ") + hi + " = " + rule_mm(most, sep) + " (l_t,90 = " + rule_mm(l_t90, sep) + ")";
        if (!wide) break_with(r, "a_r = " + rule_mm(a_r, sep) + " < " + rule_mm(least, sep));
        else if (!narrow) break_with(r, "a_r = " + rule_mm(a_r, sep) + " > " + rule_mm(most, sep));
        return r;
    });
}

MethodRule plate_depth_rule(double h_1, double a)
{
    return both_forms([&](char sep) {
        const std::string lo = method_number(PLATE_DEPTH_MIN_PER_LENGTH, sep) + " a";
        MethodRule r = held(PositionRule::PlateDepth, u8"h_1 ≥ " + lo);
        const double least = PLATE_DEPTH_MIN_PER_LENGTH * a;
        const bool holds = rule_at_least(h_1, least);
        r.values = "h_1 = " + rule_mm(h_1, sep) + (holds ? u8" ≥ " : " < ") + lo + " = " + rule_mm(least, sep);
        if (!holds) break_with(r, "h_1 = " + rule_mm(h_1, sep) + " < " + rule_mm(least, sep));
        return r;
    });
}

MethodRule plate_width_rule(const OpeningGeometry& g, double a_r)
{
    // l_t,90 = 0.5 (h_d + h) rests on h_d.
    const MethodRule r = plate_width_rule(a_r, g.circular ? g.h - g.h_ro - g.h_ru : g.a, plate_rule_lt90(g));
    if (!opening_without_depth(g.h, g.h_ro, g.h_ru)) return r;
    return without_depth(r, [](char sep) {
        return method_number(PLATE_WIDTH_MIN_PER_LENGTH, sep) + u8" a ≤ a_r ≤ " + method_number(PLATE_WIDTH_MAX_PER_LT90, sep) +
               " l_t,90";
    });
}

MethodRule plate_depth_rule(const OpeningGeometry& g, double h_1)
{
    // A circle's a is its h_d.
    const MethodRule r = plate_depth_rule(h_1, g.circular ? g.h - g.h_ro - g.h_ru : g.a);
    if (!g.circular || !opening_without_depth(g.h, g.h_ro, g.h_ru)) return r;
    return without_depth(r, [](char sep) { return u8"h_1 ≥ " + method_number(PLATE_DEPTH_MIN_PER_LENGTH, sep) + " a"; });
}

void method_rule_breaches(const OpeningGeometry& g, double h_1, double a_r, double t_r, std::vector<RuleBreach>& out)
{
    const OpeningRules o = opening_rules(g);
    std::vector<MethodRule> rules(std::begin(o.rule), std::end(o.rule));
    // A reinforced opening's last slot is its proportion: its size is judged too.
    if (g.reinforcement != REINFORCEMENT_NONE) rules.push_back(o.size);
    if (g.reinforcement == REINFORCEMENT_PLATES) {
        rules.push_back(plate_edge_rule(h_1, g.h_ro, g.h_ru));
        rules.push_back(plate_size_rule(a_r, t_r));
        rules.push_back(plate_width_rule(g, a_r));
        rules.push_back(plate_depth_rule(g, h_1));
    }
    for (const MethodRule& r : rules)
        if (r.broken) out.push_back({r.rule, r.breach, r.list_breach});
}
