// The one verdict rule of a utilisation, shared by the printed calculation and the results panel.
#pragma once
#include "core/method_rules.h"
#include <string>
#include <vector>

// A check passes when its utilisation, as computed, is at most VERDICT_ETA_LIMIT: a small excess
// over 1 is tolerated. The limit is compared with the value itself, never with its rounding (1.009
// passes, 1.0091 fails).
constexpr double VERDICT_ETA_LIMIT = 1.009;
constexpr int VERDICT_DECIMALS = 3;

// The utilisation as the printed calculation shows it, with a decimal point whatever the locale:
// VERDICT_DECIMALS decimals ("0.875"), more where those would hide on which side of 1 or of the limit
// the value lies ("1.0003", "1.0093"), so that the printed number never contradicts its verdict;
// "" for a value that is no finite number.
std::string verdict_printed(double eta);

// The same value in percent for the results panel, by the same rule: two decimals at least
// ("87.50", "100.93"), more where those would hide the side of a limit ("100.901").
std::string verdict_percent(double eta);

// True when the value is at most VERDICT_ETA_LIMIT; false for NaN and infinity, so a value that
// could not be computed never passes.
bool verdict_passes(double eta);

// True when the value passes only by the tolerance: above 1, at most VERDICT_ETA_LIMIT.
bool verdict_within_tolerance(double eta);

// The relation between the printed value and the limit, in UTF-8: "≤ 1", "≤ 1.009 (...)" for a value
// within the tolerance, "> 1.009" for one that fails; "" for a value that is no finite number.
std::string verdict_relation(double eta);

// The one name of a check (RESULT_KIND_*), in UTF-8: the result list, the results panel, the print's
// heading and its summary all name it so (a round opening's shear adds where it is checked, printed_check_name);
// "" for no check.
const char* check_name(int kind);

class TAVO52_DATA;
class UnconfirmedValuesHeld;

// A check as the print heads its section, in UTF-8: its one name, a round opening's shear with where it is checked
// ("Schub am reduzierten Querschnitt in Kreismitte"). The summary names a check by this heading.
std::string printed_check_name(const TAVO52_DATA& d, int kind);
struct OpeningCheckRow;

// The utilisation the checks set where a detailing rule is not met or the screws have no capacity:
// above every limit, so the check fails; shown by its cause, never as a number.
constexpr double kCheckMark = 2.0;
// A screws' design capacity (kN) at or below this is none: their edges carry the mark.
constexpr double kScrewNoCapacity = 1e-10;

// A detailing rule of the reinforcement that the last calculation found not met. The checks then
// set the opening's utilisation to 2.0 (rods) or every edge's to 2.0 (screws): a mark, no
// utilisation, so the panel and the print name the rule with its values instead.
enum class DetailingRule {
    None,
    RodAnchorage,    // glued-in rods: l_ad >= max{0.5 d_r^2; 10 d_r}
    ScrewEmbedment,  // fully threaded screws: embedded at least 4 d on both sides of the crack line
};

struct DetailingBreach {
    DetailingRule rule = DetailingRule::None;
    double have = 0.0;   // mm: the governing anchorage or embedded length
    double need = 0.0;   // mm: its minimum
    explicit operator bool() const { return rule != DetailingRule::None; }
};

DetailingBreach detailing_breach(const TAVO52_DATA& d);

// The rule not met with its values, in UTF-8 with symbols written "l_ad", for the panel (sep ',') and
// the print (sep '.') alike: "Einbindelänge l_ad ≥ 4 d nicht eingehalten (l_ad = -69 mm < 4 d = 24 mm)";
// "" for no breach. The lengths keep the decimals the inputs give them (hundredths at most).
std::string detailing_breach_text(const DetailingBreach& b, char sep = ',');

// Why a screw-reinforced position has no screw data (no diameter d), naming the screw table that could not be
// read, with its path and fault, or the row it lacks; "" when the data are there or no screws are used.
std::string screw_data_missing_cause(const TAVO52_DATA& d);

// A result the checks could not verify is no utilisation, whatever number stands for it: +inf
// (undefined forces, a resistance or factor that is not positive) or the 2.0 of screw edges
// without capacity. Such a result is shown as "nicht nachweisbar" with its cause; it fails.
// A detailing rule not met is named by detailing_breach() instead.

// A position without a load to calculate reaches no verdict. Where its file defined loads and opening left
// every one of them out (no load read was kept, and the window added none since), the position says so
// instead of "Keine Lasten definiert!", and names each load as loads_left_out() does.
bool every_load_left_out(const TAVO52_DATA& d);
// The words of such a position (UTF-8), the panel's and the print's: "Keine Lasten definiert!" where no load
// is defined; "Keine Last berechnet: alle 3 Lasten der Datei wurden beim Öffnen weggelassen." (one load: "die
// Last der Datei wurde ...") where every load was left out; "" where loads are calculated.
std::string no_loads_text(const TAVO52_DATA& d);
// The lines that follow it: one per load left out, as loads_left_out() names it; none where the file
// defined no load.
std::vector<std::string> no_loads_lines(const TAVO52_DATA& d);

// The words for a result that is no utilisation (UTF-8), the panel's and the print's.
constexpr const char* VERDICT_NOT_VERIFIABLE = u8"nicht nachweisbar";
constexpr const char* VERDICT_RULE_BROKEN = u8"Regel verletzt";
constexpr const char* VERDICT_SWITCHED_OFF = u8"nicht geführt (ausgeschaltet)";

// A position whose file's values the reading replaced in a field a check uses, until the user confirms
// them (replaced_values_unconfirmed, core/unconfirmed_values.h): its checks, the summary and the panel give
// no verdict, never "ok" nor "nicht ok" (UTF-8).
constexpr const char* VERDICT_UNCONFIRMED = u8"kein Urteil, bis die ersetzten Werte bestätigt sind";
// Its cause, for every check of such a position.
std::string unconfirmed_values_cause();

// A hole of OPENING_SIZE_MIN or less is no opening of the method (NCI NA.6.7): the method does not
// verify it, so its checks, the summary and the panel give this verdict, never "nicht ok" (UTF-8).
constexpr const char* VERDICT_OUTSIDE_METHOD = u8"außerhalb des Verfahrens, nicht nachgewiesen";
// Its cause, for every check of such a position: "Öffnung mit d ≤ 50 mm, kein Durchbruch im Sinne des Verfahrens".
std::string outside_method_cause();

// An opening without depth (h_ro + h_ru ≥ h, opening_without_depth in core/method_rules.h) breaks its depth
// rule: every check names that rule as its cause, never a cause of the numbers no depth leaves (UTF-8):
// "h_ro + h_ru < h nicht eingehalten (Durchbruch ohne Höhe h_d)".
std::string no_depth_cause();

// True when the row's utilisation is the checks' mark, not a number to show.
bool opening_row_not_verifiable(const TAVO52_DATA& d, const OpeningCheckRow& row);

// Why the check of the given kind (RESULT_KIND_*) could not be verified, in UTF-8 for the panel
// and the print alike; "" when its result is a utilisation (or a detailing rule names it).
// An opening without depth names no_depth_cause() for every check.
// With rules.broken (a position that breaks a rule; RulesFound, core/method_rules.h), a check whose
// utilisation would pass names as its cause "Regel nicht eingehalten"; with rules.outside_method every
// check names outside_method_cause(), whatever its number: whatever calls the print, such a position is
// never printed with an "ok". The print derives the rules once and hands them on; the panel, whose
// actions the rules disable, names them itself.
// A caller that asks for every check in one refresh hands the replaced values it worked once (`unconfirmed`,
// core/unconfirmed_values.h); without them each question works them again.
std::string not_verifiable_cause(const TAVO52_DATA& d, int kind, const RulesFound& rules,
                                 const UnconfirmedValuesHeld* unconfirmed = nullptr);

// Carbon-steel screws thicker than the method's SCREW_CARBON_MAX_D only up to its
// SCREW_CARBON_SERVICE_CLASS_MAX (core/method_rules.h; the fastener library's input check, its code
// SCREW_SERVICE_CLASS_CODE); stainless ones in every class. Rods and plates keep service class 3.
constexpr int SCREW_SERVICE_CLASS_CODE = 59;
bool screws_barred_by_service_class(int nkl, bool stainless, double d_mm);
bool screws_barred_by_service_class(const TAVO52_DATA& d);

// The fastener library's own text of that rule, in UTF-8, citing the document of the product's own row
// (typ_schraube), or saying that the row names none.
std::string screw_service_class_text(int typ_schraube);
// The document the screw product's own row cites for its service classes, as " (ETA-11/0190, 1.2)"; empty
// where the fastener library states the rule without one.
std::string screw_service_class_citation(int typ_schraube);
