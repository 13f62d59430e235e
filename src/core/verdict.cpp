#include "core/verdict.h"
#include "core/arrangement.h"
#include "core/method_rules.h"
#include "core/print_text.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"

#include "fasteners/connection_messages.h"
#include "fasteners/fastener_tables.h"
#include "fasteners/opening_formulas.h"
#include "materials/fastener_records.h"
#include "materials/screw_catalogues.h"
#include "platform/env/vyk_env.h"
#include "platform/os/paths.h"
#include "platform/os/codepage.h"
#include "national_annex/nad_ec5_block.h"

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// eta in fixed notation with the given decimals; a decimal point whatever the locale.
std::string fixed_text(double eta, int decimals)
{
    char buf[400];   // room for the largest double in fixed notation
    const auto r = std::to_chars(buf, buf + sizeof buf, eta, std::chars_format::fixed, decimals);
    return std::string(buf, r.ptr);
}

double value_of(const std::string& text)
{
    double v = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

// The fewest decimals, at least `least`, whose text lies on the same side of 1 and of the limit as
// eta itself: 1.0003 is no "1.000", 1.00931 no "1.009". 17 decimals tell every double apart.
int decimals_shown(double eta, int least)
{
    const int kAllDigits = 17;
    for (int n = least; n < kAllDigits; ++n) {
        const double shown = value_of(fixed_text(eta, n));
        if ((shown > 1.0) == (eta > 1.0) && (shown > VERDICT_ETA_LIMIT) == (eta > VERDICT_ETA_LIMIT)) return n;
    }
    return kAllDigits;
}

}  // namespace

std::string verdict_printed(double eta)
{
    if (!std::isfinite(eta)) return std::string();
    return fixed_text(eta, decimals_shown(eta, VERDICT_DECIMALS));
}

std::string verdict_percent(double eta)
{
    if (!std::isfinite(eta)) return std::string();
    // The digits of the value itself with the point moved, so that percent and print round alike.
    const int kPercentDecimals = 2;
    std::string s = fixed_text(eta, decimals_shown(eta, kPercentDecimals + 2));
    const std::string sign = s[0] == '-' ? "-" : "";
    s.erase(0, sign.size());
    const std::size_t point = s.find('.');
    std::string whole = s.substr(0, point) + s.substr(point + 1, kPercentDecimals);
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    return sign + whole + "." + s.substr(point + 1 + kPercentDecimals);
}

bool verdict_passes(double eta)
{
    return std::isfinite(eta) && eta <= VERDICT_ETA_LIMIT;
}

bool verdict_within_tolerance(double eta)
{
    return verdict_passes(eta) && eta > 1.0;
}

std::string verdict_relation(double eta)
{
    if (!std::isfinite(eta)) return std::string();
    // A value that fails is stated against the limit it passes: 1.005 > 1 passes.
    if (!verdict_passes(eta)) return u8"> " + verdict_printed(VERDICT_ETA_LIMIT);
    if (!verdict_within_tolerance(eta)) return u8"≤ 1";
    return u8"≤ " + verdict_printed(VERDICT_ETA_LIMIT) + u8" (Überschreitung innerhalb der Toleranz)";
}

DetailingBreach detailing_breach(const TAVO52_DATA& d)
{
    DetailingBreach b;
    // Lengths beside an opening without depth anchor across no crack line: its depth rule names it.
    if (d.verstaerkt != 1 || opening_without_depth(d.h, d.h_ro, d.h_ru)) return b;
    if (d.verst_typ == REINFORCEMENT_RODS && d.lad_zu_kurz) {
        b.rule = DetailingRule::RodAnchorage;
        b.have = d.l_ad;
        b.need = d.l_ad_min;
    } else if (d.verst_typ == REINFORCEMENT_SCREWS && d.sc_d > 0.0) {
        const double need = arrangement_anchorage(REINFORCEMENT_SCREWS, d.sc_d);
        // A screw that ends before a crack line has no length beyond it, not a negative one.
        const double have = std::max(0.0, std::min(d.l_ad_o, d.l_ad_u));
        if (have < need) {
            b.rule = DetailingRule::ScrewEmbedment;
            b.have = have;
            b.need = need;
        }
    }
    return b;
}

std::string detailing_breach_text(const DetailingBreach& b, char sep)
{
    // A length to the hundredth, as a round opening's 0.15 h_d gives it, without trailing zeros.
    const auto mm = [sep](double v) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.2f", v);
        std::string s = buf;
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        if (s == "-0") s = "0";
        std::replace(s.begin(), s.end(), '.', sep);
        return s + " mm";
    };
    switch (b.rule) {
    case DetailingRule::RodAnchorage:
        return u8"Verankerungslänge " + anchorage_rule_text(REINFORCEMENT_RODS, sep) + " nicht eingehalten (l_ad = " +
               mm(b.have) + " < " + mm(b.need) + ")";
    case DetailingRule::ScrewEmbedment:
        return u8"Einbindelänge " + anchorage_rule_text(REINFORCEMENT_SCREWS, sep) + " nicht eingehalten (l_ad = " +
               mm(b.have) + " < " + anchorage_need_text(REINFORCEMENT_SCREWS, sep) + " = " + mm(b.need) +
               u8"; Festlegung des Programms, Klausel nicht belegt)";
    case DetailingRule::None: break;
    }
    return std::string();
}

std::string screw_data_missing_cause(const TAVO52_DATA& d)
{
    if (d.verstaerkt != 1 || d.verst_typ != REINFORCEMENT_SCREWS || d.sc_d > 0.0) return std::string();
    const ScrewProduct* product = screw_product(d.typ_schraube);
    const char* file = product && product->table != FAMILY_COUNT ? fastener_family_file(product->table) : nullptr;
    if (!file) return u8"Schraubendaten d und l fehlen";
    const char* folder = CurOb_Privat_Datapath();
    const std::string path = folder && *folder ? path_join(folder, file) : std::string(file);
    const FastenerTable* table = fastener_table_of(d.typ_schraube);
    if (table && table->row_count > 0)
        return u8"Schraube Nr. " + std::to_string(d.d_schraube + 1) + " nicht in der Schraubentabelle " + path;
    const std::string fault = fastener_family_fault(product->table);
    return "Schraubentabelle " + path + " nicht lesbar" + (fault.empty() ? std::string() : " (" + fault + ")");
}

bool screws_barred_by_service_class(int nkl, bool stainless, double d_mm)
{
    return carbon_screws_barred(nkl, stainless, d_mm);
}

bool screws_barred_by_service_class(const TAVO52_DATA& d)
{
    return d.verstaerkt == 1 && d.verst_typ == REINFORCEMENT_SCREWS &&
           screws_barred_by_service_class(d.nkl, d.rostfrei != 0, d.sc_d);
}

std::string screw_service_class_text(int typ_schraube)
{
    const char* text = connection_message_text(SCREW_SERVICE_CLASS_CODE);
    if (!text) return std::string();
    const std::string rule = codepage::cp437_to_utf8(text);
    // The library's message cites one product's document in its closing parenthesis; a rule taken from a
    // product's document cites the one of the product in use, from its own row.
    const std::size_t open = rule.rfind(" (");
    if (open == std::string::npos || rule.back() != ')') return rule;
    const std::string cited = rule.substr(open + 2, rule.size() - open - 3);
    const std::string own = screw_document(typ_schraube);
    if (own.empty()) return rule.substr(0, open) + u8" (kein Dokument in der Produktzeile)";
    if (cited.compare(0, own.size(), own) == 0 && (cited.size() == own.size() || cited[own.size()] == ','))
        return rule;
    return rule.substr(0, open) + " (" + own + ")";
}

std::string screw_service_class_citation(int typ_schraube)
{
    const std::string own = screw_service_class_text(typ_schraube);
    const std::size_t open = own.rfind(" (");
    return open == std::string::npos || own.empty() || own.back() != ')' ? std::string() : own.substr(open);
}

namespace {

bool positive_finite(double x) { return x > 0.0 && std::isfinite(x); }

bool screws(const TAVO52_DATA& d) { return d.verstaerkt && d.verst_typ == REINFORCEMENT_SCREWS; }

// A load whose k_mod or partial factor is not a positive number: no design value exists.
template <class Row>
bool factors_missing(const TAVO52_DATA& d, const QVector<Row>& rows)
{
    for (int i = 0; i < rows.size() && i < d.lasten.size(); ++i)
        if (!positive_finite(d.lasten[i].kmod) || !positive_finite(rows[i].gamma_m)) return true;
    return false;
}

const char* const kRuleNotMet = u8"Regel nicht eingehalten";
const char* const kFactorsMissing = u8"k_mod oder Teilsicherheitsbeiwert einer Last nicht positiv";
const char* const kUndetermined = u8"Ausnutzung nicht bestimmbar";

std::string opening_cause(const TAVO52_DATA& d)
{
    const QVector<OpeningCheckRow>& rows = d.zeilen_durchbruch;
    bool marked = !std::isfinite(d.eta_durchbruch);
    for (const OpeningCheckRow& r : rows) marked = marked || opening_row_not_verifiable(d, r);
    if (!marked || detailing_breach(d)) return std::string();
    if (factors_missing(d, rows)) return kFactorsMissing;
    for (const OpeningCheckRow& r : rows)
        for (double f : {r.ftv_l, r.ftm_l, r.ftv_r, r.ftm_r})
            if (!(f >= 0.0) || !std::isfinite(f))
                return u8"Querzugkraft F_t,90 nicht bestimmbar (Trägerhöhe h oder Resthöhe h_r nicht positiv)";
    if (!d.verstaerkt) {
        for (const OpeningCheckRow& r : rows)
            if (!positive_finite(r.rt90d))
                return u8"Querzugtragfähigkeit R_t,90,d nicht positiv (f_t,90,k, b, k_t,90 oder l_t,90)";
        return kUndetermined;
    }
    switch (d.verst_typ) {
    case REINFORCEMENT_SCREWS:
        if (const std::string missing = screw_data_missing_cause(d); !missing.empty()) return missing;
        for (const OpeningCheckRow& r : rows) {
            if (r.rax_d_screw > kScrewNoCapacity) continue;
            // Without the German annex no withdrawal parameter of the screws applies: R_ax,k is not
            // determined, and the print says "n.e." for it, not 0.
            if (cur_ec5_params && cur_ec5_params->country == 0)
                return u8"ohne deutschen nationalen Anhang gilt kein Ausziehparameter der Schraube (R_ax,k n.e.)";
            return u8"Axialtragfähigkeit der Schraube R_ax,k = 0";
        }
        if (!(d.n_sc > 0)) return u8"keine Schrauben je Seite";
        break;
    case REINFORCEMENT_RODS:
        if (!(d.n_gs > 0)) return u8"keine Stahlstäbe je Seite";
        for (const OpeningCheckRow& r : rows) {
            if (!positive_finite(r.rt_d_rod))
                return u8"Zugtragfähigkeit der Stahlstäbe nicht positiv (d_r oder Stahlgüte)";
            if (!positive_finite(r.rax_d_rod)) return u8"Verbundtragfähigkeit der Stahlstäbe nicht positiv";
        }
        break;
    case REINFORCEMENT_PLATES:
        for (const OpeningCheckRow& r : rows)
            if (!positive_finite(r.ftd) || !positive_finite(r.fk2d) || !positive_finite(d.a_r * d.h_1) ||
                !positive_finite(d.a_r * d.t_r))
                return u8"Laschen ohne Fläche oder Festigkeit (a_r, h_1, t_r oder f_t,k nicht positiv)";
        break;
    default:
        break;
    }
    return kUndetermined;
}

std::string bending_cause(const TAVO52_DATA& d)
{
    if (std::isfinite(d.eta_biegung)) return std::string();
    const bool rectangular = d.typ_durchbruch != OPENING_CIRCULAR;
    if (!positive_finite(d.flaeche_o + d.flaeche_u) || !positive_finite(d.w_no) || !positive_finite(d.w_nu) ||
        (rectangular && (!positive_finite(d.w_o) || !positive_finite(d.w_u))))
        return u8"Restquerschnitt ohne Fläche oder Widerstandsmoment (b, h_ro oder h_ru nicht positiv)";
    if (factors_missing(d, d.zeilen_biegung)) return kFactorsMissing;
    for (const BendingCheckRow& r : d.zeilen_biegung)
        if (!positive_finite(r.fmd) || !positive_finite(r.ft0d) || !positive_finite(r.fc0d))
            return u8"Festigkeit f_m,k, f_t,0,k oder f_c,0,k des Balkens nicht positiv";
    return kUndetermined;
}

std::string shear_cause(const TAVO52_DATA& d)
{
    if (std::isfinite(d.eta_schub)) return std::string();
    if (!(d.h > 0.001) || !positive_finite(d.a_ef) || !positive_finite(d.kappa_max))
        return u8"reduzierter Querschnitt ohne Fläche (b, h_ef oder k_cr nicht positiv)";
    if (factors_missing(d, d.zeilen_schub)) return kFactorsMissing;
    for (const ShearCheckRow& r : d.zeilen_schub)
        if (!positive_finite(r.fvd)) return u8"Schubfestigkeit f_v,k des Balkens nicht positiv";
    return kUndetermined;
}

}  // namespace

bool opening_row_not_verifiable(const TAVO52_DATA& d, const OpeningCheckRow& row)
{
    if (!std::isfinite(row.eta)) return true;
    // The screws' edges without capacity carry 2.0 each: a mark, no utilisation.
    return screws(d) && !(row.rax_d_screw > kScrewNoCapacity);
}

namespace {

// The utilisation a check of the kind gives.
double check_eta(const TAVO52_DATA& d, int kind)
{
    switch (kind) {
    case RESULT_KIND_OPENING: return d.eta_durchbruch;
    case RESULT_KIND_BENDING: return d.eta_biegung;
    case RESULT_KIND_SHEAR: return d.eta_schub;
    default: return 0.0;
    }
}

}  // namespace

std::string not_verifiable_cause(const TAVO52_DATA& d, int kind, const RulesFound& rules,
                                 const UnconfirmedValuesHeld* unconfirmed)
{
    if (kind != RESULT_KIND_OPENING && kind != RESULT_KIND_BENDING && kind != RESULT_KIND_SHEAR) return std::string();
    // A hole the method does not cover has no check of it: neither its numbers nor any cause of theirs (an
    // unreadable table, no annex, no screws) is a verdict. Judged before any cause is looked for, so that no
    // order of the causes can put one of them in its place.
    // A verdict rests only on the values the file holds: while a value a check uses is replaced and not
    // confirmed, no check gives one, whatever its number or its other causes.
    if (!replaced_values_unconfirmed(d, unconfirmed).empty()) return unconfirmed_values_cause();
    // An opening without depth: the rule it breaks, not what its numbers (κ_max, F_t,90 of no depth) come to.
    if (opening_without_depth(d.h, d.h_ro, d.h_ru)) return no_depth_cause();
    if (rules.outside_method) return outside_method_cause();
    std::string cause;
    switch (kind) {
    case RESULT_KIND_OPENING: cause = opening_cause(d); break;
    case RESULT_KIND_BENDING: cause = bending_cause(d); break;
    default: cause = shear_cause(d); break;
    }
    if (!rules.broken) return cause;
    if (!cause.empty()) return cause;
    // A utilisation that would pass is no verdict of a position that breaks a rule; the opening's
    // detailing rule not met is named by detailing_breach().
    if (kind == RESULT_KIND_OPENING && detailing_breach(d)) return cause;
    return verdict_passes(check_eta(d, kind)) ? kRuleNotMet : cause;
}

std::string unconfirmed_values_cause()
{
    return u8"Werte der Datei beim Öffnen ersetzt, nicht bestätigt (Feld eingeben oder speichern)";
}

std::string no_depth_cause()
{
    return std::string(OPENING_DEPTH_LEFT_RULE) + u8" nicht eingehalten (Durchbruch ohne Höhe h_d)";
}

std::string outside_method_cause()
{
    return u8"Öffnung mit d ≤ " + method_number(OPENING_SIZE_MIN) + u8" mm, kein Durchbruch im Sinne des Verfahrens";
}

const char* check_name(int kind)
{
    switch (kind) {
    case RESULT_KIND_OPENING: return "Querzug am Durchbruch";
    case RESULT_KIND_BENDING: return "Biegung am Durchbruch";
    case RESULT_KIND_SHEAR: return "Schub am reduzierten Querschnitt";
    default: return "";
    }
}

std::string printed_check_name(const TAVO52_DATA& d, int kind)
{
    const bool circular = kind == RESULT_KIND_SHEAR && d.typ_durchbruch == OPENING_CIRCULAR;
    return std::string(check_name(kind)) + (circular ? " in Kreismitte" : "");
}

bool every_load_left_out(const TAVO52_DATA& d)
{
    return d.lasten.isEmpty() && d.open_report.loads_kept == 0 && !loads_left_out(d).empty();
}

std::string no_loads_text(const TAVO52_DATA& d)
{
    if (!d.lasten.isEmpty()) return std::string();
    if (!every_load_left_out(d)) return "Keine Lasten definiert!";
    const std::size_t n = loads_left_out(d).size();
    if (n == 1) return u8"Keine Last berechnet: die Last der Datei wurde beim Öffnen weggelassen.";
    return u8"Keine Last berechnet: alle " + std::to_string(n) + u8" Lasten der Datei wurden beim Öffnen weggelassen.";
}

std::vector<std::string> no_loads_lines(const TAVO52_DATA& d)
{
    return every_load_left_out(d) ? loads_left_out(d) : std::vector<std::string>();
}
