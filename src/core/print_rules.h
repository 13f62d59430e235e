// Every rule of the method a position's kind is judged by, stated once with its values, kept or broken:
// the geometry limits, the anchorage or embedment of rods and screws, their length against h, their count
// across the width, the service class of carbon screws and the wood kind and service class of an
// unreinforced opening. The block of the input data, the check section and the summary print these lines,
// so that one rule has one name and one value wherever it is printed.
#pragma once
#include "core/method_rules.h"

#include <string>
#include <vector>

class TAVO52_DATA;
struct DerivedInputs;
struct PositionReadReport;

// The distances the method assumes, which the print asks to keep (DIN EN 1995-1-1/NA, NCI NA.6.7 and
// NA.6.8.4), as multiples of h: to the beam's end l_v ≥ h, clear to the support's middle l_A ≥ 0.5 h, clear
// between neighbouring openings l_z ≥ max(1.5 h; 300 mm) unreinforced and max(h; 300 mm) reinforced.
constexpr double kEndDistancePerDepth = 1.0;
constexpr double kSupportDistancePerDepth = 0.5;
constexpr double kOpeningsDistancePerDepth = 1.5;
constexpr double kOpeningsDistancePerDepthReinforced = 1.0;
constexpr double kOpeningsDistanceMin = 300.0;   // mm

struct StatedRule {
    PositionRule rule = PositionRule::OpeningDepth;
    // UTF-8, symbols written "l_ad", decimal point: the rule's name or limit with its formula and values.
    std::string line;
    bool judged = true;    // false: the data to judge it are missing (the line says which)
    bool broken = false;
    // A broken rule's values against its limit, after its verdict ("(l_ad = 30 mm < 200 mm)"); "" where the
    // line holds them.
    std::string breach;
    // What follows from the broken rule where it is not "nicht ok" (UTF-8): a hole of the method's size
    // or less is no opening the method covers, so the method cannot verify it.
    std::string follows;
};

// The rules of the position's kind in the block's order: the opening's geometry, the plates' edge and size,
// the bars' anchorage, length, count and (screws) service class, an unreinforced opening's wood kind and
// service class. Judged by the core's own rule functions from what the inputs derived (x, derived
// once for the calculation and its print); without x, from what they derive now.
std::vector<StatedRule> stated_rules(const TAVO52_DATA& d, const DerivedInputs& x);
std::vector<StatedRule> stated_rules(const TAVO52_DATA& d);

// The labels of the values the reading replaced that a rule's line rests on while the user has not confirmed
// them: the rule is not judged until each is. `d` the inputs as they stand (which fields the checks use),
// `report` what the reading of the file replaced. None for a rule judged on the file's own values.
std::vector<std::string> rule_waits_for(PositionRule rule, const TAVO52_DATA& d, const PositionReadReport& report);
// What such a rule says in place of its verdict (UTF-8): "nicht beurteilt, bis der ersetzte Wert a bestätigt ist".
std::string rule_waiting_text(const std::vector<std::string>& waiting);

// The anchorage (rods) or embedment (screws) rule alone, as stated_rules() states it; judged false without
// the screw's data.
StatedRule bar_anchorage_rule(const TAVO52_DATA& d);

// The rule with its verdict as the print writes it: "<line> eingehalten", "<line> nicht eingehalten <breach>",
// the line alone where it could not be judged (UTF-8).
std::string stated_rule_text(const StatedRule& r);

// The service-class rule of fully threaded screws of diameter `screw_d`, as stated_rules() states it: its
// words formed from the fastener library's limits (SCREW_CARBON_*), its values those of the half of the
// rule the screws are judged by (carbon steel or stainless).
StatedRule carbon_screws_rule(const TAVO52_DATA& d, double screw_d);
// A broken rule as the summary names it after "Nicht eingehalten: ": "<line> <breach>".
std::string stated_rule_breach(const StatedRule& r);
// The verdict after a broken rule's arrow, in the list's code page with its colour: "nicht ok. !!" or what
// the rule says follows.
std::string stated_rule_verdict(const StatedRule& r);
