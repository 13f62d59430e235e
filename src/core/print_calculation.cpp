// Printed calculation of a position: the print slots of the data object, the start of the output
// list with header and input data, and the forces table.
#include "core/print_calculation.h"

#include "core/arrangement.h"
#include "core/derived_inputs.h"
#include "core/method_rules.h"
#include "core/position_files.h"
#include "core/print_rules.h"
#include "core/print_section_parts.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/print_verdict_lines.h"
#include "core/print_words.h"
#include "core/tavo52_data.h"
#include "core/unconfirmed_values.h"
#include "core/value_forms.h"
#include "core/verdict.h"
#include "fasteners/opening_formulas.h"
#include "fasteners/partial_factors.h"
#include "materials/fastener_type_names.h"
#include "materials/material_codes.h"
#include "materials/material_names.h"
#include "materials/screw_catalogues.h"
#include "materials/steel_grades.h"
#include "materials/timber_factors.h"
#include "materials/timber_strengths.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec5_block.h"
#include "output/grf_state.h"
#include "output/oli_glyphs.h"
#include "output/oli_paragraph.h"
#include "output/oli_table.h"
#include "output/oli_writer.h"
#include "platform/env/message_box.h"
#include "platform/layout/oli_layout.h"
#include "platform/os/atomic_file.h"
#include "platform/os/c_numeric.h"
#include "platform/viewer/oli_viewer.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>

#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

std::string input_mm(double v);

// Cells of the text columns of the forces table: 15 bytes and the terminator.
constexpr int kCell = 16;

// The heading naming the design situation and the method it evaluates: the opening checks are those
// of the German annex (NCI NA.6.7, reinforced NA.6.8.4) whatever set supplies the factors.
std::string design_situation(int typ_durchbruch, int verstaerkt, int verst_typ)
{
    static const char* const kind[4] = {u8"unverstärkt", u8"mit aufgeklebten Verstärkungen",
                                        u8"mit eingeklebten Stahlstäben",
                                        u8"mit Verstärkungen durch Vollgewindeschrauben"};
    int k = 0;
    if (verstaerkt && verst_typ >= REINFORCEMENT_PLATES && verst_typ <= REINFORCEMENT_SCREWS) k = verst_typ + 1;
    std::string text = typ_durchbruch == OPENING_CIRCULAR ? u8"Trägerdurchbruch kreisförmig " : u8"Trägerdurchbruch rechteckig ";
    text += kind[k];
    text += k == 0 ? u8" gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.6.7" : u8" gemäß DIN EN 1995-1-1/NA:2013-08, NCI NA.6.8.4";
    return text;
}

// The country of the German national annex in the sets' country index.
constexpr int kGermanCountry = 1;

bool german_annex_active()
{
    return cur_ec5_params && cur_ec5_params->country == kGermanCountry;
}

// A text of the Qt side in the DOS code page, cut to fit a cell of the forces table.
void dos_cell(char* cell, const QString& text)
{
    char* dos = qstring_to_dos_cstr(text);
    print_cell_text(cell, kCell, dos);
    std::free(dos);
}

// The note naming what stood where the list prints its stand-in "■" in a user's text; nothing where it draws all.
void print_stand_in_line(FILE* file, const QString& text, const std::string& where)
{
    const std::string note = print_stand_in_note(text.toStdString(), where);
    if (!note.empty()) print_text(file, "%s", print_cp437(note.c_str()).c_str());
}

// Below the forces table, once: the number and whole name of every load whose name the table
// cut, so that each row of the result tables can be traced to its load.
void print_cut_name_legend(FILE* file, const QVector<LoadRow>& loads, const std::vector<QString>& shown)
{
    bool heading = false;
    for (int i = 0; i < loads.size(); ++i) {
        if (shown[size_t(i)] == loads[i].name) continue;
        if (!heading) print_text(file, u8"Gekürzte Lastnamen vollständig:");
        heading = true;
        char* dos = qstring_to_dos_cstr(loads[i].name);
        print_text(file, "Nr %d: %s", i + 1, dos ? dos : "");
        std::free(dos);
    }
}

std::string trimmed_number(double v);
std::string fixed(double v, int decimals);

// The spacings of rods or screws along and across the grain with their multiple of d and their rule:
// rods as dowels (DIN EN 1995-1-1, Table 8.5), the screws as pre-drilled nails (Table 8.2), both with the
// force along the grain (alpha = 0), as the arrangement asks the fastener design for them.
void spacing_line(FILE* file, const TAVO52_DATA& d, double diameter, bool rods)
{
    if (!(diameter > 0.0)) return;
    const char* const dn = rods ? u8"d╬\\r╬r" : "d";
    const auto term = [&](const char* name, double a) {
        std::string factor = fixed(a / diameter, 3);
        while (factor.back() == '0') factor.pop_back();
        if (factor.back() == '.') factor.pop_back();
        // The spacing as the count across the width takes it, with every decimal it carries.
        return std::string(name) + " = " + factor + " " + dn + " = " + method_number(a, '.') + " mm";
    };
    // The rules of the tables hold for solid and glued-laminated timber; another beam takes the design's own.
    const bool timber = d.holzart == MAT_SOFTWOOD || d.holzart == MAT_HARDWOOD || d.holzart == MAT_GLULAM_EC ||
                        d.holzart == MAT_GLULAM_DIN;
    std::string rule;
    if (!timber) rule = rods ? u8"Mindestabstände der Verbindungsmittelbemessung" : u8"Mindestabstände der Schraubenbemessung";
    else if (rods) rule = u8"Mindestabstände von Stabdübeln, DIN EN 1995-1-1, Tab. 8.5, α = 0";
    else rule = u8"Mindestabstände vorgebohrter Nägel nach der Schraubenbemessung, DIN EN 1995-1-1, Tab. 8.2, α = 0";
    const std::string text = term(u8"a╬\\3,c╬r", d.a_3c) + ", " + term(u8"a╬\\2╬r", d.a_2) + ", " +
                             term(u8"a╬\\4,c╬r", d.a_4c) + " (" + rule + ")";
    print_text(file, "%s", print_cp437(text.c_str()).c_str());
}

void screw_lines(FILE* file, const TAVO52_DATA& d)
{
    const ScrewProduct* product = screw_product(d.typ_schraube);
    if (!product) return;
    // A product whose table gives d_1 and d_k prints them with their file and row; without its table
    // they are not known.
    const std::string missing = screw_data_missing_cause(d);
    if (product->listed && missing.empty()) {
        // As the screws' lines print d_k = d_h: one length, one form.
        const std::string text = u8"d╬\\1╬r = " + input_mm(d.sc_d1) + u8" mm, d╬\\k╬r = " + input_mm(d.sc_dk) + " mm aus " +
                                 screw_table_source(d.typ_schraube, d.sc_d);
        print_text(file, "%s", print_cp437(text.c_str()).c_str());
        spacing_line(file, d, d.sc_d, false);
    } else if (product->listed) {
        print_text(file, u8"d, l, d╬\\1╬r, d╬\\k╬r und die Abstände n.e. (nicht ermittelt): %s",
                   print_symbols(missing).c_str());
    }
    print_text(file, "%s, %s", d.rostfrei ? "aus rostfreiem Stahl" : "aus Kohlenstoffstahl",
               d.vorgebohrt ? "vorgebohrt" : "nicht vorgebohrt");
    // The washer's size follows from the screw's d: without the table it is not known either, whatever the file kept.
    if (product->listed && !missing.empty()) {
        if (d.mit_unterleg) print_text(file, "Unterlegscheibe D n.e. (folgt aus d der Schraubentabelle)");
        return;
    }
    if (!d.mit_unterleg || !(d.d_unterleg > 1.0)) return;
    // D is the washer series' value for the screw's d; a product whose washers come in kinds names the kind.
    const int series = screw_washer_series(d.typ_schraube, d.unterleg_art);
    std::string kind;
    if (product->washer_series == WASHER_CHOSEN) kind = d.unterleg_art == WASHER_PRESSED ? "gepresste " : "gedrehte ";
    char value[64];
    std::snprintf(value, sizeof value, "Unterlegscheibe D = %.0f mm", d.d_unterleg);
    const std::string text = kind + value + u8" für d = " + trimmed_number(d.sc_d) + u8" mm: Reihe " +
                             std::to_string(series) + u8" der Scheibentabelle der Schraubenbemessung (Herkunft der Reihe "
                             u8"nicht belegt)";
    print_text(file, "%s", print_cp437(text.c_str()).c_str());
}

// The list, the file it was to be and the reason, and the plot file when it failed too: the user
// can mend what failed.
void abort_box(const std::string& cause, const std::string& plot_cause)
{
    QString text = QStringLiteral("Die Druckliste kann nicht erzeugt werden!\n") + QString::fromStdString(cause);
    if (!plot_cause.empty())
        text += QStringLiteral("\nAuch die Zeichnungsdatei kann nicht geschrieben werden:\n") +
                QString::fromStdString(plot_cause);
    message_box(BoxIcon::Warning, QStringLiteral("ABBRUCH"), text, BoxAnswer::Yes);
}

// The list after the input data: the error section for a calculation that was not performed
// (error word r, connection message code e), or the results and the summary.
void write_results(TAVO52_DATA& d, const DerivedInputs& x, FILE* file, int r)
{
    if (r != 0) {
        d.print_error_messages(file, r);
        return;
    }
    // A position that breaks a rule: no check of it is fulfilled, and the summary names each rule
    // with its values.
    const std::vector<RuleBreach>& breaches = x.rules;
    const RulesFound found = rules_found(x);
    const SummaryScope scope = summary_scope(d, found);
    d.print_results(file, found);
    print_summary(file, d.eta_max, scope);
    // Each broken rule in the words and values of the input data's block: one name, one value.
    const std::vector<StatedRule> rules = stated_rules(d, x);
    const auto stated_broken = [&](PositionRule rule) {
        return std::any_of(rules.begin(), rules.end(), [&](const StatedRule& r) { return r.broken && r.rule == rule; });
    };
    for (const StatedRule& r : rules)
        if (r.judged && r.broken)
            print_clauses(file, "Nicht eingehalten: " + print_symbols(stated_rule_breach(r)) + " " + print_cp437(OLI_ARROW_U8) +
                                    " " + stated_rule_verdict(r));
    // A length too short for the anchorage is that rule; any other breach the block does not state is named as found.
    for (const RuleBreach& b : breaches) {
        const bool stated = stated_broken(b.rule) || (b.rule == PositionRule::BarLength && stated_broken(PositionRule::BarAnchorage));
        if (!stated)
            print_text(file, "Nicht eingehalten: %s " OLI_ARROW_U8 " %s", print_symbols(b.list_text).c_str(),
                       print_not_ok_text());
    }
}

// Writes the whole list through a temporary file beside it, renamed into place only when complete
// and flushed: a failed or killed write leaves the old list, and a reader never sees half of one.
// Returns "" when the list was written, else the message naming the file and the reason. The rules
// are stated from x, what the calculation derived from the inputs, not derived again. *plot_error
// receives what went wrong with the drawing's plot file, "" when it was written or none was drawn.
std::string write_list(TAVO52_DATA& d, const DerivedInputs& x, int r, std::string* plot_error)
{
    int write_errno = 0;
    if (plot_error) plot_error->clear();
    const std::string refused = print_file_refusal(oli_path);
    if (!refused.empty()) return write_failure_message(oli_path, refused);
    const bool ok = save_file_atomically(oli_path, [&](FILE* file) {
        const std::string plot_failed = d.print_input_section(file, &x);
        if (plot_error) *plot_error = plot_failed;
        write_results(d, x, file, r);
        oli_close_bookmarks(file);
        const bool written = std::fflush(file) == 0 && !std::ferror(file);
        if (!written) write_errno = errno;
        return written;
    });
    if (ok) return std::string();
    return write_failure_message(oli_path, write_errno ? save_failure_reason(write_errno) : last_save_failure_reason());
}

// Preview and print: calculate, write the list, hand it on. Nothing is handed on when the list
// could not be written in full.
void print_position(TAVO52_DATA& d, bool to_printer)
{
    if (rule_solid_timber_unreinforced(d.holzart, d.verstaerkt != 0)) {
        message_box(BoxIcon::Information, QStringLiteral("Info"),
                    QString::fromStdString(solid_timber_unreinforced_text() + "!"));
    }
    const CNumericScope c_numbers;
    // The values the window derives are derived here too: whatever calls the print, it prints the same.
    const DerivedInputs x = derive_position_inputs(d);
    const int r = d.cal_nachweise();
    std::string plot_failed;
    const std::string failed = write_list(d, x, r, &plot_failed);
    if (!failed.empty()) {
        abort_box(failed, plot_failed);
        return;
    }
    if (!plot_failed.empty())
        message_box(BoxIcon::Warning, QStringLiteral("Zeichnung"),
                    QStringLiteral("Die Zeichnungsdatei kann nicht geschrieben werden!\n") +
                        QString::fromStdString(plot_failed));
    if (to_printer)
        Quick_OLI_Print(component_id.c_str(), oli_path.c_str());
    else
        Quick_OLI_View(component_id.c_str(), oli_path.c_str());
}

}  // namespace

std::string print_file_refusal(const std::string& path)
{
    // Another user's link is named as what it is, before anything behind it is looked at.
    const std::string foreign = foreign_link_refusal(path);
    if (!foreign.empty()) return foreign;
    // A save renames its temporary file over the path: over a device, a pipe or a folder that
    // would replace what is there, not write into it.
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return std::string();
    return S_ISDIR(st.st_mode) ? "an ihrer Stelle steht ein Ordner" : "an ihrer Stelle steht keine gewöhnliche Datei";
}

void TAVO52_DATA::Print_OliView() { print_position(*this, false); }

void TAVO52_DATA::Print_OliPrint() { print_position(*this, true); }

// *err_vm receives 1 when the list could not be written in full (the old list then stays), else 0.
int TAVO52_DATA::cal_Print(int* err_vm)
{
    const CNumericScope c_numbers;
    if (err_vm) *err_vm = 0;
    const DerivedInputs x = derive_position_inputs(*this);
    const int r = cal_nachweise();
    if (!write_list(*this, x, r, nullptr).empty() && err_vm) *err_vm = 1;
    return r;
}

namespace {

// The start of the list: its layout, the contents line with the position's title, the program's version.
void print_list_start(FILE* file)
{
    grf_set_colour_mode(1);
    OLI_setFlags(file, OLI_LIST_FLAGS_NORMAL);
    OLI_setLayout(file, 4115);
    oli_writer_init(3, 2, 1);

    char* title = qstring_to_dos_cstr(position_title);
    std::fprintf(file, "#CONTENTS\n");
    std::fprintf(file, " %s", title ? title : "");
    std::fprintf(file, " \n");
    std::free(title);
    oli_version_line(file, "k7-tvo52");
}

// Whose partial factors and k_mod the design takes, and the design situation, under a current set.
void print_annex_and_situation(FILE* file, const TAVO52_DATA& d)
{
    const bool german = german_annex_active();
    if (cur_ec5_params) {
        // Whose partial factors and k_mod the design takes: the set that applies, by its name in the
        // selection dialog (code page 437 already), and its annex; a refused choice is named beside it.
        const char* set = nad_applied_display_name();
        const int country = cur_ec5_params->country;
        const std::string annex = country == 0 ? "ohne nationalen Anhang"
                                  : german     ? "DIN EN 1995-1-1/NA:2013-08"
                                               : "nationaler Anhang des Landes " + std::to_string(country);
        print_text(file, u8"Teilsicherheitsbeiwerte und k╬\\mod╬r: %s, %s", set ? set : "", annex.c_str());
        const std::string refused = nad_refusal_note();
        if (!refused.empty()) print_text(file, "%s", refused.c_str());
        const std::string situation = design_situation(d.typ_durchbruch, d.verstaerkt, d.verst_typ);
        print_heading(file, 2, "%s", print_cp437(situation.c_str()).c_str());
    }
}

// An input length as the position holds it: whole millimetres as ever, a decimal input with the
// decimals of its file, so that the lengths the results print (h_r, h_d, l) follow from it.
std::string input_mm(double v)
{
    if (std::isfinite(v) && v == std::floor(v)) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.0f", v);
        return buf;
    }
    return format_file_double(v);
}

// A constant as a formula prints it: at most six decimals, no trailing zeros ("0.1", "1.3", "150").
std::string trimmed_number(double v)
{
    std::string s = format_file_double(v);
    return s;
}

std::string fixed(double v, int decimals)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// The fewest decimals, from three on, with which k_h gives each raised strength again from its table value as both
// are printed: to the printed digits where those are reached, else to within kReworkUnits of their last one; the
// digits a strength shows (seven where a small k_mod deepened f_m,k) decide them. Never a padded zero.
struct RaisedStrength {
    double table;     // the material's table value f_k, printed with two decimals
    double raised;    // k_h f_k
    int decimals;     // the decimals the raised value is printed with
};
// Whether the exact product of two printed decimals lies halfway between two values at `decimals`: a reader
// rounds it up, the print may have rounded the factor's own product down ("1.0915 ∙ 30.00 = 32.745").
bool product_on_tie(const std::string& k, const std::string& f, int decimals)
{
    const auto scaled = [](const std::string& t, int* places) {
        const std::size_t point = t.find('.');
        *places = point == std::string::npos ? 0 : int(t.size() - point - 1);
        std::string digits = t;
        if (point != std::string::npos) digits.erase(point, 1);
        return std::strtoll(digits.c_str(), nullptr, 10);
    };
    int pk = 0, pf = 0;
    // Two numbers of at most 17 digits each: their product fits 128 bits whole.
    const __int128 product = static_cast<__int128>(scaled(k, &pk)) * scaled(f, &pf);
    const int dropped = pk + pf - decimals;
    if (dropped <= 0) return false;
    __int128 unit = 1;
    for (int i = 0; i < dropped; ++i) unit *= 10;
    const __int128 rest = product % unit;
    return (rest < 0 ? -rest : rest) * 2 == unit;
}

std::string depth_factor_text(double kh, const std::vector<RaisedStrength>& raised)
{
    constexpr int kLeast = 3, kMost = 15;   // beyond fifteen decimals a double of about 1 holds no digit more
    const auto reworks = [&](const std::string& k, bool exactly) {
        const double kp = std::strtod(k.c_str(), nullptr);
        for (const RaisedStrength& r : raised) {
            const double f0 = std::strtod(fixed(r.table, 2).c_str(), nullptr);
            const int decimals = r.decimals;
            const std::string shown = fixed(r.raised, decimals);
            if (product_on_tie(k, fixed(r.table, 2), decimals)) return false;
            if (exactly ? fixed(kp * f0, decimals) != shown
                        : std::fabs(kp * f0 - std::strtod(shown.c_str(), nullptr)) > kReworkUnits * std::pow(10.0, -decimals))
                return false;
        }
        return true;
    };
    std::string k;
    for (bool exactly : {true, false}) {
        for (int n = kLeast; n <= kMost && k.empty(); ++n)
            if (reworks(fixed(kh, n), exactly)) k = fixed(kh, n);
        if (!k.empty()) break;
    }
    if (k.empty()) k = fixed(kh, kMost);
    // A last zero adds no digit: the value is the same with one decimal less.
    while (k.size() > 2 && k.back() == '0' && k[k.size() - 2] != '.') k.pop_back();
    return k;
}

// k_h with its rule and the strengths it raised, before and after (DIN EN 1995-1-1, 3.2(3) and 3.3(3)).
// The switch takes k_h out of f_m,k of glulam only; f_t,0,k keeps it (3.3(3)).
void print_depth_factor(FILE* file, const TAVO52_DATA& d, double kh, double fm, double ft, const StrengthDecimals& sd)
{
    double fm0 = 0, ft0 = 0;
    get_strengths(d.holzart, d.holzguete, 1, 6, d.b, d.h, &fm0, &ft0, nullptr, nullptr, nullptr, nullptr);
    fm0 *= 0.001;
    ft0 *= 0.001;
    const bool fm_raised = !(is_glulam_material(d.holzart) && d.mit_kh == 0);
    std::vector<RaisedStrength> raised{{ft0, ft, sd.ft}};
    if (fm_raised) raised.push_back({fm0, fm, sd.fm});
    const std::string k = depth_factor_text(kh, raised);
    const DepthFactorRule rule = depth_factor_rule(d.holzart, d.b, d.h);
    if (rule.applies && std::fabs(depth_factor(rule) - kh) < 1e-12) {
        const std::string ref = input_mm(rule.reference), e = trimmed_number(rule.exponent),
                          cap = trimmed_number(rule.cap);
        // The rule takes the larger side of the section; a beam wider than deep names it as that, since h is
        // the beam's depth in every other line.
        const std::string side = rule.depth == d.h ? "h" : "max{b; h}";
        const std::string depth = side + " = " + input_mm(rule.depth) + " mm";
        print_text(file,
                   u8"k╬\\h╬r = min{(%s mm / %s)╬/%s╬r; %s} = min{(%s / %s)╬/%s╬r; %s} = %s mit %s (%s)", ref.c_str(),
                   side.c_str(), e.c_str(), cap.c_str(), ref.c_str(), input_mm(rule.depth).c_str(), e.c_str(), cap.c_str(),
                   k.c_str(), depth.c_str(), rule.clause);
    } else {
        print_text(file, u8"k╬\\h╬r = %s (Größenfaktor der Festigkeitswerte des Materials)", k.c_str());
    }
    if (fm_raised)
        print_text(file,
                   u8"f╬\\m,k╬r und f╬\\t,k╬r wurden mit k╬\\h╬r = %s erhöht: f╬\\m,k╬r = %s ∙ %s = %s N/mm╬/2╬r, "
                   u8"f╬\\t,k╬r = %s ∙ %s = %s N/mm╬/2╬r",
                   k.c_str(), k.c_str(), fixed(fm0, 2).c_str(), fixed(fm, sd.fm).c_str(), k.c_str(), fixed(ft0, 2).c_str(),
                   fixed(ft, sd.ft).c_str());
    else
        print_text(file,
                   u8"f╬\\t,k╬r wurde mit k╬\\h╬r = %s erhöht: f╬\\t,k╬r = %s ∙ %s = %s N/mm╬/2╬r; f╬\\m,k╬r = %s "
                   u8"N/mm╬/2╬r ohne k╬\\h╬r (der Schalter \"Erhöhung mit k╬\\h╬r\" gilt nur für f╬\\m,k╬r)",
                   k.c_str(), k.c_str(), fixed(ft0, 2).c_str(), fixed(ft, sd.ft).c_str(), fixed(fm, sd.fm).c_str());
}

// γ_M of a load as the forces table prints it: as the opening check took it.
double printed_gamma_m(const TAVO52_DATA& d, int i)
{
    return i < d.zeilen_durchbruch.size() ? d.zeilen_durchbruch[i].gamma_m
                                          : material_gamma_m(d.holzart, d.holzguete, kled_is_accidental(d.lasten[i].kled));
}

// The decimals of f_m,k, f_t,k and f_c,k (two at least) with which every load's f_d = k_mod f_k / γ_M of the
// bending table reworks from the printed f_k, k_mod (three decimals) and γ_M (two) to within 0.9 of a unit of
// its last printed digit.
StrengthDecimals strength_decimals(const TAVO52_DATA& d, double fm, double ft, double fc)
{
    const StrengthDecimals table = print_bending_strength_decimals(d);
    const auto enough = [&](double fk, int table_decimals, double BendingCheckRow::*fd) {
        for (int n = 2; n <= print_part::kMostLegendDecimals; ++n) {
            const double fk_printed = std::strtod(fixed(fk, n).c_str(), nullptr);
            bool all = true;
            for (int i = 0; i < d.zeilen_biegung.size() && i < d.lasten.size() && all; ++i) {
                const double kmod = std::strtod(fixed(d.lasten[i].kmod, 3).c_str(), nullptr);
                const double gamma = std::strtod(fixed(printed_gamma_m(d, i), 2).c_str(), nullptr);
                const double shown = std::strtod(fixed(d.zeilen_biegung[i].*fd, table_decimals).c_str(), nullptr);
                all = std::fabs(kmod * fk_printed / gamma - shown) <= 0.9 * std::pow(10.0, -table_decimals);
            }
            if (all) return n;
        }
        return print_part::kMostLegendDecimals;
    };
    StrengthDecimals s;
    s.fm = enough(fm, table.fm, &BendingCheckRow::fmd);
    s.ft = enough(ft, table.ft, &BendingCheckRow::ft0d);
    s.fc = enough(fc, table.fc, &BendingCheckRow::fc0d);
    return s;
}

// The beam: its material, section, opening and strengths.
void print_beam_input(FILE* file, const TAVO52_DATA& d)
{
    print_heading(file, 2, "Balken");
    double rho = 0.0;
    get_rho_k(d.holzart, d.holzguete, 0.0, &rho, nullptr);
    double fm = 0, ft = 0, fc = 0, fv = 0, fc90 = 0, kh = 1.0;
    get_strengths(d.holzart, d.holzguete, 1, 6, d.b, d.h, &fm, &ft, &fc, &fv, &fc90, &kh);
    if (is_glulam_material(d.holzart) && d.mit_kh == 0) fm /= kh;
    fm *= 0.001;
    ft *= 0.001;
    fc *= 0.001;
    fv *= 0.001;
    const double ft90 = get_ft90k(d.holzart, d.holzguete);
    const char* nkl_text = d.nkl == 1 ? "NKL 1" : d.nkl == 2 ? "NKL 2" : d.nkl == 3 ? "NKL 3" : "undefiniert";
    print_text(file, u8"Balken aus %s ╬b%s/%s mm╬r, ╦╬\\k╬r = %.0lf kg/m╬/3╬r, %s",
               material_long_name(d.holzart, d.holzguete), input_mm(d.b).c_str(), input_mm(d.h).c_str(), rho, nkl_text);
    // A round opening's length is its depth: without depth it has none to print.
    const std::string length = d.typ_durchbruch == OPENING_CIRCULAR && opening_without_depth(d.h, d.h_ro, d.h_ru)
                                   ? std::string(u8"a = h╬\\d╬r: ohne h╬\\d╬r nicht bestimmt")
                                   : u8"a = " + input_mm(d.a) + " mm";
    print_text(file,
               u8"h╬\\ro╬r = %s mm, h╬\\ru╬r = %s mm, %s (Bezeichnungen gemäß NA:2013-08, NCI NA.6.7 "
               u8"Bild NA.7)",
               input_mm(d.h_ro).c_str(), input_mm(d.h_ru).c_str(), print_cp437(length.c_str()).c_str());
    const StrengthDecimals sd = strength_decimals(d, fm, ft, fc);
    print_text(file,
               u8"f╬\\m,k╬r = %s N/mm╬/2╬r, f╬\\t,k╬r = %s N/mm╬/2╬r, f╬\\c,k╬r = %s N/mm╬/2╬r, "
               u8"f╬\\v,k╬r = %.2lf N/mm╬/2╬r, f╬\\t,90,k╬r = %.3lf N/mm╬/2╬r",
               fixed(fm, sd.fm).c_str(), fixed(ft, sd.ft).c_str(), fixed(fc, sd.fc).c_str(), fv, ft90);
    if (d.typ_durchbruch != OPENING_CIRCULAR) print_text(file, u8"Die Ecken des Durchbruchs sind auszurunden mit r ≥ 15 mm");
    // Every strength the size factor raised is named; k_h = 1 raised nothing.
    if (kh > 1.0) print_depth_factor(file, d, kh, fm, ft, sd);
}

// The reinforcement chosen, with its own heading.
void print_reinforcement_input(FILE* file, const TAVO52_DATA& d)
{
    if (!d.verstaerkt) return;
    if (d.verst_typ == REINFORCEMENT_PLATES) {
        print_heading(file, 2, u8"Verstärkung durch aufgeleimte Laschen");
        // f_t,k is the plate material's table value (plywood in its plane), or the user's own for a free material.
        std::string source;
        if (d.mat_laschen == MAT_FREE) source = u8"eigener Wert der Eingabe";
        else if (d.mat_laschen == MAT_PLYWOOD)
            source = u8"Festigkeitstabelle des Programms, Sperrholz in Plattenebene; Herkunft der Werte nicht belegt";
        else source = u8"Festigkeitstabelle des Programms";
        // The material table's names may end in a blank ("frei "): one blank parts the name from a_r.
        const char* const long_name = material_long_name(d.mat_laschen, d.guete_laschen);
        std::string name = long_name ? long_name : "";
        name.erase(name.find_last_not_of(' ') + 1);
        print_text(file,
                   u8"%s a╬\\r╬r = %s mm, h╬\\1╬r = %s mm, t╬\\r╬r = %s mm╬r, f╬\\t,k╬r = %.2lf "
                   u8"N/mm╬/2╬r╬r (%s)",
                   name.c_str(), input_mm(d.a_r).c_str(), input_mm(d.h_1).c_str(),
                   input_mm(d.t_r).c_str(), d.ftk_laschen, print_cp437(source.c_str()).c_str());
        if (d.mat_laschen == MAT_PLYWOOD) print_text(file, "parallel zur Faserrichtung der Deckfurniere");
    } else if (d.verst_typ == REINFORCEMENT_RODS) {
        // One rod is singular; none or several take the plural.
        const std::string what = print_cp437(d.n_gs != 1 ? u8"eingeklebte Stahlstäbe" : "eingeklebten Stahlstab");
        // The count is that at each edge of the opening, as the design takes it.
        print_heading(file, 2, u8"Verstärkung durch %d %s je Seite", d.n_gs, what.c_str());
        if (d.fest_gs == 1044)
            print_text(file, u8"d╬\\r╬r = %.0lf mm, l╬\\e╬r = %s mm╬r, BST500A/B", d.d_r, input_mm(d.l_e).c_str());
        else
            print_text(file, u8"d╬\\r╬r = %.0lf mm, l╬\\e╬r = %s mm╬r, %s", d.d_r, input_mm(d.l_e).c_str(),
                       steel_grade_name(d.fest_gs));
        spacing_line(file, d, d.d_r, true);
    } else if (d.verst_typ == REINFORCEMENT_SCREWS) {
        // Without its table the screw has no size: none is printed as if it were one.
        // d and l in the form every line of the print gives them ("d = 8 mm").
        std::string size = "d x l n.e.";
        if (screw_data_missing_cause(d).empty()) size = input_mm(d.sc_d) + " x " + input_mm(d.sc_l) + " mm";
        print_heading(file, 2, u8"Verstärkung durch %d %s je Seite, %s, %s", d.n_sc,
                      d.n_sc != 1 ? "Vollgewindeschrauben" : "Vollgewindeschraube", fastener_type_name(d.typ_schraube, 0),
                      size.c_str());
        screw_lines(file, d);
    }
}

// Every rule of the method the position's kind is judged by (NCI NA.6.7 unreinforced, NA.6.8.4 reinforced),
// with its values, kept or broken, as the core's rules judge them.
void print_method_rules(FILE* file, const TAVO52_DATA& d, const DerivedInputs& x)
{
    const bool reinforced = d.verstaerkt == 1 && d.verst_typ >= REINFORCEMENT_PLATES && d.verst_typ <= REINFORCEMENT_SCREWS;
    print_text(file, u8"Anwendungsgrenzen nach DIN EN 1995-1-1/NA:2013-08, NCI %s:", reinforced ? "NA.6.8.4" : "NA.6.7");
    for (const StatedRule& r : stated_rules(d, x)) {
        if (r.judged && r.broken)
            print_clauses(file, print_symbols(stated_rule_text(r)) + " " + print_cp437(OLI_ARROW_U8) + " " + stated_rule_verdict(r));
        else
            print_clauses(file, print_symbols(stated_rule_text(r)));
    }
}

// A distance as a multiple of h: "h", "0.5 h".
std::string times_h(double factor)
{
    return factor == 1.0 ? std::string("h") : method_number(factor, '.') + " h";
}

// The note on product values not confirmed and the rules of position the design assumes.
void print_position_rules(FILE* file, const TAVO52_DATA& d)
{
    const std::string unconfirmed = unconfirmed_values_print_line(d);
    if (!unconfirmed.empty()) print_text(file, "%s", print_cp437(unconfirmed.c_str()).c_str());

    print_text(file, u8"Bitte beachten: Abstand zum Trägerende l╬\\v╬r ≥ %s, lichter Abstand zur Auflagermitte "
                     u8"l╬\\a╬r ≥ %s",
               times_h(kEndDistancePerDepth).c_str(), times_h(kSupportDistancePerDepth).c_str());
    // The distances are rules of the method the position is designed by.
    const double between = d.verstaerkt ? kOpeningsDistancePerDepthReinforced : kOpeningsDistancePerDepth;
    print_text(file, u8"                lichter Abstand benachbarter Durchbrüche l╬\\z╬r ≥ max(%s; %s mm) "
                     u8"(DIN EN 1995-1-1/NA, NCI %s)",
               times_h(between).c_str(), method_number(kOpeningsDistanceMin, '.').c_str(),
               d.verstaerkt ? "NA.6.8.4" : "NA.6.7");
}

// The forces of every load at both edges, with its class, k_mod and γ_M.
void print_forces_table(FILE* file, const TAVO52_DATA& d)
{
    print_heading(file, 2, u8"Schnittgrößen");
    const int n = d.lasten.size();
    // No load to tabulate: the section says why, in the words the results give (loads left out are named there).
    if (n == 0) {
        print_text(file, "%s", print_cp437(no_loads_text(d).c_str()).c_str());
        return;
    }
    const int decimals = print_part::print_force_decimals(d);
    const int w = decimals + 5;
    PrintTable t(11, n);
    t.row_numbers("Nr", 3);   // room for three-digit load numbers, as in the result tables
    char* names = t.texts(" ", "Name", kCell, kCell);
    double* nl = t.numbers("linker Rand", u8"N╬\\d╬r", "kN", w, decimals);
    double* vl = t.numbers("=", u8"V╬\\d╬r", "kN", w, decimals);
    double* ml = t.numbers("=", u8"M╬\\d╬r", "kNm", w, decimals);
    double* nr = t.numbers("rechter Rand", u8"N╬\\d╬r", "kN", w, decimals);
    double* vr = t.numbers("=", u8"V╬\\d╬r", "kN", w, decimals);
    double* mr = t.numbers("=", u8"M╬\\d╬r", "kNm", w, decimals);
    char* kled = t.texts(" ", "KLED", kCell, kCell);
    double* kmod = t.numbers(" ", u8"k╬\\mod╬r", "-", 6, 3);
    double* gamma = t.numbers(" ", u8"└╬\\M╬r", "-", 6, 2);
    std::vector<QString> shown;
    for (const LoadRow& l : d.lasten) shown.push_back(l.name);
    shown = print_cut_names(shown, kCell - 1);
    for (int i = 0; i < n; ++i) {
        const LoadRow& l = d.lasten[i];
        dos_cell(names + i * kCell, shown[size_t(i)]);
        nl[i] = l.n_l;
        vl[i] = l.v_l;
        ml[i] = l.m_l;
        nr[i] = l.n_r;
        vr[i] = l.v_r;
        mr[i] = l.m_r;
        // The class by its name under every set, as the reading's notes name it: its k_mod is that class's.
        dos_cell(kled + i * kCell, TAVO52_DATA::kled_text_from_index(l.kled, 1));
        kmod[i] = l.kmod;
        // γ_M as the opening check took it for this load.
        gamma[i] = printed_gamma_m(d, i);
    }
    t.write(file);
    print_cut_name_legend(file, d.lasten, shown);
    // A character the list cannot draw stands as "■": each name says what stood there.
    for (int i = 0; i < n; ++i)
        print_stand_in_line(file, d.lasten[i].name, "im Lastnamen Nr " + std::to_string(i + 1));
}

}  // namespace

std::string TAVO52_DATA::print_input_section(FILE* file, const DerivedInputs* derived)
{
    const CNumericScope c_numbers;
    print_list_start(file);
    print_heading(file, 1, "Eingabedaten");
    print_stand_in_line(file, position_title, "im Titel");
    // A position that differs from its file since opening says so before its inputs, until saved.
    // Symbols set with their indices, as everywhere in the list.
    for (const std::string& line : partial_read_lines(*this)) print_text(file, "%s", print_symbols(line).c_str());
    print_annex_and_situation(file, *this);
    print_beam_input(file, *this);
    print_reinforcement_input(file, *this);
    print_method_rules(file, *this, derived ? *derived : derive_inputs(*this));
    print_position_rules(file, *this);
    // Without "Grafik drucken" the view drawing is left out, its heading line with it.
    std::string plot_error;
    if (grafik_drucken) {
        print_text(file, " ");
        plot_error = print_view_drawing(file);
    }

    print_forces_table(file, *this);
    return plot_error;
}
