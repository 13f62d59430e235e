#include "core/print_rules.h"

#include "core/arrangement.h"
#include "core/derived_inputs.h"
#include "core/position_fields.h"
#include "core/position_read_report.h"
#include "core/print_text.h"
#include "core/print_words.h"
#include "core/rule_limits.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "core/verdict.h"
#include "fasteners/opening_formulas.h"
#include "materials/material_codes.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

// How a rule's line says that it judges nothing.
const char kNotJudged[] = u8"nicht beurteilt";

// Lengths and spacings as the rules judge them: every decimal they carry (six at most), point as sign.
std::string mm(double v) { return method_number(v, '.') + " mm"; }

StatedRule stated(PositionRule rule, std::string line, bool holds)
{
    StatedRule r;
    r.rule = rule;
    r.line = std::move(line);
    r.broken = !holds;
    return r;
}

StatedRule not_judged(PositionRule rule, std::string line)
{
    StatedRule r;
    r.rule = rule;
    r.line = std::move(line);
    r.judged = false;
    return r;
}

struct Bars {
    bool rods = true;
    double d = 0, l = 0;   // d_r and l_e, or the screw's d and l (mm)
    bool from_bottom = false;
    int count = 0;
    std::string l_sym;     // "l_e" or "l"
    std::string of_bars;   // whose d and length a line names
};

Bars bars_of(const TAVO52_DATA& d)
{
    Bars b;
    b.rods = d.verst_typ == REINFORCEMENT_RODS;
    b.d = b.rods ? d.d_r : d.sc_d;
    b.l = b.rods ? d.l_e : d.sc_l;
    b.from_bottom = (b.rods ? d.unten_gs : d.unten_sc) != 0;
    b.count = b.rods ? d.n_gs : d.n_sc;
    b.l_sym = b.rods ? "l_e" : "l";
    b.of_bars = b.rods ? "der Gewindestangen" : "der Schraube";
    return b;
}

// The formulas of l_ad,o and l_ad,u as the check forms them (the crack lines of a round opening lie
// 0.15 h_d inside its outline), and of the length at which the bar reaches its far crack line.
struct EmbeddedFormulas {
    std::string o, u, crossing;
};

EmbeddedFormulas embedded_formulas(const TAVO52_DATA& d, const Bars& b)
{
    const bool round = d.typ_durchbruch == OPENING_CIRCULAR;
    const std::string inset = method_number(static_cast<double>(kCrackLineInset), '.') + " h_d";
    const std::string far = round ? method_number(kCrackLineFarSide, '.') + " h_d" : std::string("h_d");
    const std::string entry = b.from_bottom ? "h_ru" : "h_ro";
    const std::string fixed = round ? entry + " + " + inset : entry;
    EmbeddedFormulas f;
    f.crossing = entry + " + " + far;
    // A bar longer than the beam counts only inside it: with h.
    const std::string inside = rule_above(b.l, d.h) ? std::string("h") : b.l_sym;
    const std::string reaching = inside + " - " + entry + " - " + far;
    f.o = b.from_bottom ? reaching : fixed;
    f.u = b.from_bottom ? fixed : reaching;
    return f;
}

// One side of the bar: its length beyond the crack line with its formula; a side that does not reach the
// line is no negative length but a bar ending before it.
std::string embedded_side(const char* symbol, const std::string& formula, double length, bool upper)
{
    if (length > 0.0) return std::string(symbol) + " = " + formula + " = " + mm(length);
    return std::string(symbol) + ": " + formula + u8" ≤ 0 (endet vor der " + (upper ? "oberen" : "unteren") +
           " Risslinie)";
}

}  // namespace

StatedRule carbon_screws_rule(const TAVO52_DATA& d, double screw_d)
{
    // The rule in words formed from the fastener library's own limits, both halves: carbon steel by
    // diameter and class, stainless in every class; the values name the half the screws are judged by.
    const std::string rule = carbon_screws_rule_text('.') + u8", aus rostfreiem Stahl in jeder NKL" +
                             screw_service_class_citation(d.typ_schraube) + ": ";
    const std::string nkl = "NKL " + std::to_string(d.nkl);
    if (d.rostfrei) return stated(PositionRule::CarbonScrewsServiceClass3, rule + "rostfreier Stahl, " + nkl, true);
    if (!(screw_d > 0.0))
        return not_judged(PositionRule::CarbonScrewsServiceClass3,
                          rule + u8"Kohlenstoffstahl, " + nkl + u8": nicht beurteilt, ohne d der Schraube");
    // Within the classes every carbon screw is admitted; beyond them the diameter decides.
    if (d.nkl <= SCREW_CARBON_SERVICE_CLASS_MAX)
        return stated(PositionRule::CarbonScrewsServiceClass3, rule + "Kohlenstoffstahl, " + nkl, true);
    const bool thick = screw_d > SCREW_CARBON_MAX_D;
    return stated(PositionRule::CarbonScrewsServiceClass3,
                  rule + "Kohlenstoffstahl, " + nkl + ", d = " + mm(screw_d) + (thick ? " > " : u8" ≤ ") + mm(SCREW_CARBON_MAX_D),
                  !carbon_screws_barred(d.nkl, false, screw_d));
}

namespace {

// The members whose values a rule's line states or judges by: what the opening's shape is, the beam and
// opening for every rule, and the fields of the reinforcement the rule is about.
std::vector<const char*> rule_members(PositionRule rule, const TAVO52_DATA& d)
{
    std::vector<const char*> m = {"verstaerkt", "verst_typ"};
    const bool rods = d.verst_typ == REINFORCEMENT_RODS;
    const auto add = [&m](std::initializer_list<const char*> more) { m.insert(m.end(), more.begin(), more.end()); };
    switch (rule) {
    case PositionRule::ServiceClass3Unreinforced: add({"nkl"}); break;
    case PositionRule::SolidTimberUnreinforced: add({"holzart"}); break;
    case PositionRule::CarbonScrewsServiceClass3: add({"nkl", "rostfrei", "typ_schraube", "d_schraube"}); break;
    case PositionRule::BarAnchorage:
    case PositionRule::BarLength:
        add({"typ_durchbruch", "h", "h_ro", "h_ru"});
        if (rods) add({"l_e", "d_r", "unten_gs"});
        else add({"typ_schraube", "d_schraube", "l_schraube", "unten_sc"});
        break;
    case PositionRule::BarCount:
        add({"b"});
        if (rods) add({"d_r", "n_gs"});
        else add({"typ_schraube", "d_schraube", "n_sc", "vorgebohrt"});
        break;
    case PositionRule::PlateEdge: case PositionRule::PlateSize: case PositionRule::PlateWidth: case PositionRule::PlateDepth:
        add({"typ_durchbruch", "h", "h_ro", "h_ru", "a", "a_r", "h_1", "t_r"});
        break;
    default:   // the opening's geometry
        add({"typ_durchbruch", "h", "h_ro", "h_ru", "a"});
        break;
    }
    return m;
}

// A rule whose values rest on a value the reading replaced and the user has not confirmed is not judged:
// its line says which values it waits for.
StatedRule judged_on_the_files_values(StatedRule r, const TAVO52_DATA& d)
{
    const std::vector<std::string> waiting = rule_waits_for(r.rule, d, d.open_report);
    if (waiting.empty()) return r;
    const std::string waits = rule_waiting_text(waiting);
    // A rule already not judged for a reason of its own says "nicht beurteilt" once, then what it waits for.
    r.line += r.judged ? ": " + waits : waits.substr(sizeof kNotJudged - 1);
    r.judged = false;
    return r;
}

StatedRule anchorage_rule(const TAVO52_DATA& d)
{
    const Bars b = bars_of(d);
    const int kind = b.rods ? REINFORCEMENT_RODS : REINFORCEMENT_SCREWS;
    const std::string name = b.rods ? u8"Verankerungslänge " : u8"Einbindelänge ";
    const std::string rule = name + anchorage_rule_text(kind, '.') + " je Risslinie";
    if (!(b.d > 0.0) || !(b.l > 0.0))
        return not_judged(PositionRule::BarAnchorage, rule + u8": nicht beurteilt, ohne d und " + b.l_sym + " " + b.of_bars);
    // Without depth the crack lines lie nowhere: no length beyond them is judged.
    if (opening_without_depth(d.h, d.h_ro, d.h_ru)) return not_judged(PositionRule::BarAnchorage, rule + ": ohne h_d nicht bestimmt");
    const double need = arrangement_anchorage(kind, b.d);
    double o = 0.0, u = 0.0;
    embedded_lengths(d.typ_durchbruch, d.h, d.h_ro, d.h_ru, b.l, b.from_bottom ? 1 : 0, &o, &u);
    const EmbeddedFormulas f = embedded_formulas(d, b);
    // The shorter side governs; both alike, the upper line, as the check takes it.
    const bool lower = u < o;
    const double governing = lower ? u : o;
    const std::string at = std::string(" an der ") + (lower ? "unteren" : "oberen") + " Risslinie";
    // The screws' 4 d is the program's own rule; the rods' stands in the clause the block's heading cites.
    const std::string source = b.rods ? "" : " (Festlegung des Programms, Klausel nicht belegt)";
    std::string line = name + anchorage_rule_text(kind, '.') + " = " + mm(need) + source + " je Risslinie: " +
                       embedded_side("l_ad,o", f.o, o, true) + ", " + embedded_side("l_ad,u", f.u, u, false);
    const bool holds = anchorage_holds(o, need) && anchorage_holds(u, need);
    // The far side grows with the length: its limit is a length, with its formula.
    const double far = b.from_bottom ? o : u;
    const double l_min = std::min(b.l, d.h) - far + need;
    const std::string length_limit = f.crossing + " + " + anchorage_need_text(kind, '.');
    // The least length that anchors beyond the far line, or, where it is longer than the beam, that none
    // that fits the beam does: no remedy beyond h.
    const bool fits = rule_at_most(l_min, d.h);
    // The side the bar enters is fixed by the chord, whatever its length: where it is too short, no length helps.
    const double entry = b.from_bottom ? u : o;
    const bool entry_holds = anchorage_holds(entry, need);
    const std::string remedy =
        !entry_holds ? u8", keine Länge " + b.l_sym + u8" verankert: " + (b.from_bottom ? "l_ad,u = " + f.u : "l_ad,o = " + f.o) +
                           " = " + mm(entry) + " < " + mm(need) + u8" auf der Eintrittsseite, unabhängig von " + b.l_sym
        : fits ? ", " + b.l_sym + u8" ≥ " + length_limit + " = " + mm(l_min)
               : u8", keine Länge " + b.l_sym + u8" ≤ h verankert: " + length_limit + " = " + mm(l_min) + " > h = " + mm(d.h);
    StatedRule r = stated(PositionRule::BarAnchorage, line, holds);
    if (holds) {
        r.line += "; l_ad = min{l_ad,o; l_ad,u} = " + mm(governing) + at;
        return r;
    }
    // Broken: the governing length against its minimum; a bar that ends before a crack line, its length
    // against the least one that reaches l_ad beyond it.
    if (governing > 0.0) {
        r.line += "; l_ad = min{l_ad,o; l_ad,u}" + at;
        if (!anchorage_holds(far, need) || !entry_holds) r.line += remedy;
        r.breach = "(l_ad = " + mm(governing) + " < " + mm(need) + ")";
    } else {
        r.line += remedy;
        r.breach = fits && entry_holds ? "(" + b.l_sym + " = " + mm(b.l) + " < " + mm(l_min) + ")" : "";
    }
    return r;
}

}  // namespace

std::vector<std::string> rule_waits_for(PositionRule rule, const TAVO52_DATA& d, const PositionReadReport& report)
{
    std::vector<std::string> waiting;
    if (report.findings.empty()) return waiting;
    for (const char* member : rule_members(rule, d)) {
        const PositionField* field = position_field(member);
        if (!field) continue;
        for (const PositionReadReport::Finding& f : report.findings)
            if (f.value_key() == field->label && finding_withholds_verdict(d, f) &&
                std::find(waiting.begin(), waiting.end(), field->label) == waiting.end())
                waiting.push_back(field->label);
    }
    return waiting;
}

std::string rule_waiting_text(const std::vector<std::string>& waiting)
{
    std::string names;
    for (const std::string& w : waiting) names += (names.empty() ? "" : ", ") + w;
    return kNotJudged + (waiting.size() == 1 ? u8", bis der ersetzte Wert " + names + u8" bestätigt ist"
                                             : u8", bis die ersetzten Werte " + names + u8" bestätigt sind");
}

StatedRule bar_anchorage_rule(const TAVO52_DATA& d) { return judged_on_the_files_values(anchorage_rule(d), d); }

std::string stated_rule_text(const StatedRule& r)
{
    if (!r.judged) return r.line;
    if (!r.broken) return r.line + " eingehalten";
    return r.line + " nicht eingehalten" + (r.breach.empty() ? "" : " " + r.breach);
}

std::string stated_rule_verdict(const StatedRule& r)
{
    if (r.follows.empty()) return print_not_ok_text();
    return std::string(print_color_red()) + "\xCEH" + print_cp437(r.follows.c_str()) + " !!" + print_color_reset();
}

std::string stated_rule_breach(const StatedRule& r) { return r.breach.empty() ? r.line : r.line + " " + r.breach; }

std::vector<StatedRule> stated_rules(const TAVO52_DATA& d) { return stated_rules(d, derive_inputs(d)); }

namespace {

std::vector<StatedRule> each_rule_stated(const TAVO52_DATA& d, const DerivedInputs& x)
{
    std::vector<StatedRule> out;
    const auto state = [&](const MethodRule& m) {
        // Without depth a/h_d, a circle's length and the size are no numbers: the line says so and judges
        // nothing; the depth rule is broken.
        if (!m.judged) {
            out.push_back(not_judged(m.rule, m.list_values));
            return;
        }
        out.push_back(stated(m.rule, m.list_values, !m.broken));
        // The size rule says what a smaller hole is, reinforced or not: none the method covers. An opening
        // without depth is no such hole: its depth rule names it.
        if (m.broken && m.rule == PositionRule::OpeningSize && hole_outside_method(x.opening)) {
            out.back().breach = "(kein Durchbruch im Sinne des Verfahrens)";
            out.back().follows = VERDICT_OUTSIDE_METHOD;
        }
    };
    for (const MethodRule& m : x.opening.rule) state(m);
    // A reinforced opening's last label is its proportion a/h_d; its size is a rule of it too.
    if (x.reinforcement != REINFORCEMENT_NONE) state(x.opening.size);
    if (x.reinforcement == REINFORCEMENT_PLATES) {
        state(x.plate_edge);
        state(plate_size_rule(d.a_r, d.t_r));
        state(x.plate_width);
        state(x.plate_depth);
    }
    if (x.reinforcement == REINFORCEMENT_NONE) {
        // The method's own notice: unreinforced openings in solid softwood or hardwood are not permitted.
        const bool solid = rule_solid_timber_unreinforced(d.holzart, false);
        const char* kind = d.holzart == MAT_SOFTWOOD ? "Nadelholz" : d.holzart == MAT_HARDWOOD ? "Laubholz"
                           : is_glulam_material(d.holzart)                          ? "Brettschichtholz"
                                                                                    : "kein Vollholz";
        out.push_back(stated(PositionRule::SolidTimberUnreinforced,
                             std::string(u8"unverstärkt nicht in Nadel- oder Laubholz: Balken aus ") + kind, !solid));
        const MethodRule nkl = unreinforced_service_class_rule(d.nkl);
        out.push_back(stated(nkl.rule, nkl.list_values, !nkl.broken));
        return out;
    }
    if (x.bars == REINFORCEMENT_NONE) return out;

    const Bars b = bars_of(d);
    out.push_back(anchorage_rule(d));
    const std::string what = b.rods ? "Gewindestangen" : "Schrauben";
    if (b.l > 0.0) {
        const bool fits = rule_at_most(b.l, d.h);
        out.push_back(stated(PositionRule::BarLength,
                             u8"Länge " + b.l_sym + u8" ≤ h: " + b.l_sym + " = " + mm(b.l) + (fits ? u8" ≤ " : " > ") +
                                 "h = " + mm(d.h),
                             fits));
    } else {
        out.push_back(not_judged(PositionRule::BarLength, u8"Länge " + b.l_sym + u8" ≤ h: nicht beurteilt, ohne " + b.l_sym + " " + b.of_bars));
    }
    // (n - 1) a_2 + 2 a_4,c ≤ b: n bars a_2 apart, each outer one a_4,c from its edge, as the core counts them.
    const BarSpacings& s = x.spacings;
    const std::string count_rule = what + u8" je Seite über die Breite: (n - 1) a_2 + 2 a_4,c ≤ b";
    if (s.known) {
        const bool fits = b.count <= s.across;
        const double width = (b.count - 1) * s.a_2 + 2.0 * s.a_4c;
        out.push_back(stated(PositionRule::BarCount,
                             count_rule + ": n = " + std::to_string(b.count) + ", (" + std::to_string(b.count) +
                                 u8" - 1) ∙ " + mm(s.a_2) + u8" + 2 ∙ " + mm(s.a_4c) + " = " + mm(width) +
                                 (fits ? u8" ≤ " : " > ") + "b = " + mm(d.b),
                             fits));
    } else {
        out.push_back(not_judged(PositionRule::BarCount, count_rule + u8": nicht beurteilt, ohne Abstände a_2, a_4,c"));
    }
    if (!b.rods) out.push_back(carbon_screws_rule(d, b.d));
    return out;
}

}  // namespace

std::vector<StatedRule> stated_rules(const TAVO52_DATA& d, const DerivedInputs& x)
{
    std::vector<StatedRule> out = each_rule_stated(d, x);
    // A hole the method does not cover is judged by no rule of the method: a rule it breaks besides its size
    // says so too, never "nicht ok".
    const bool outside = std::any_of(out.begin(), out.end(), [](const StatedRule& r) {
        return r.broken && r.follows == VERDICT_OUTSIDE_METHOD;
    });
    if (outside)
        for (StatedRule& r : out)
            if (r.broken) r.follows = VERDICT_OUTSIDE_METHOD;
    for (StatedRule& r : out) r = judged_on_the_files_values(std::move(r), d);
    return out;
}
