// The forms the check sections share: how a value, a length and a formula print, how a printed
// value is read back, and the lines on loads whose V_d changes sign between the edges.

#include "core/print_section_parts.h"

#include "core/position_reading.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/value_forms.h"
#include "core/verdict.h"
#include "fasteners/opening_formulas.h"
#include "output/oli_glyphs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace print_part;

namespace print_part {

int print_force_decimals(const TAVO52_DATA& d)
{
    constexpr int kHeld = FORCE_DECIMALS_HELD;
    // The choice offers no decimal beyond those a force is held to.
    static_assert(FORCE_DECIMALS_MAX <= FORCE_DECIMALS_HELD, "a chosen decimal no force holds");
    int decimals = d.nk_sni;
    for (const LoadRow& l : d.lasten)
        for (double v : {l.n_l, l.v_l, l.m_l, l.n_r, l.v_r, l.m_r})
            decimals = std::max(decimals, decimals_needed(v, d.nk_sni, std::max(d.nk_sni, kHeld)));
    return decimals;
}

// A value with at most `decimals` decimals, without trailing zeros.
std::string trimmed(double v, int decimals)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

// A length the reader works with again: as exact as the inputs give it (0.15 h_d and 0.7 h_d of a round
// opening end in hundredths of whole millimetres), without trailing zeros.
std::string exact_mm(double v) { return trimmed(v, 2); }

// Whether two values print alike with `decimals` decimals.
bool prints_alike(double a, double b, int decimals)
{
    char x[40], y[40];
    std::snprintf(x, sizeof x, "%.*f", decimals, a);
    std::snprintf(y, sizeof y, "%.*f", decimals, b);
    return std::strcmp(x, y) == 0;
}

// NA.6.7: the crack lines' inset and far side of a round opening as the check uses them, with the digits
// they have ("0.15", "0.85").
std::string crack_inset() { return trimmed(static_cast<double>(kCrackLineInset), 6); }
std::string crack_far_side() { return trimmed(kCrackLineFarSide, 6); }

// The load-duration classes whose design situation takes the accidental factors, by the core's own rule,
// as the forces table names them ("außergewöhnlich, Erdbeben"), in list bytes.
std::string accidental_classes()
{
    std::string names;
    for (int k = 0; k <= LOAD_CLASS_FREE; ++k)
        if (kled_is_accidental(k))
            names += (names.empty() ? "" : ", ") + TAVO52_DATA::kled_text_from_index(k, 1).toUtf8().toStdString();
    return print_cp437(names.c_str());
}

// "1.25 (KLED außergewöhnlich, Erdbeben: 1.15)": a factor and its value for the accidental classes.
std::string with_accidental(double usual, double accidental)
{
    return print_held(usual, 2) + " (KLED " + accidental_classes() + ": " + print_held(accidental, 2) + ")";
}

// NA.6.7 (NA.90): the factor of F_tM,d as the check takes it ("0.008").
std::string ftm_factor() { return trimmed(static_cast<double>(kFtMFactor), 6); }

// A formula as the computation's record writes it (UTF-8, "h_d", "x^0.5", "κ_max", "ρ_k") as list bytes:
// its powers raised, its indices set, a Greek letter's index too.
std::string formula_symbols(const std::string& utf8)
{
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '^') {
            out += utf8[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < utf8.size() && (std::isdigit(static_cast<unsigned char>(utf8[end])) || utf8[end] == '.')) ++end;
        out += u8"╬/" + utf8.substr(i + 1, end - i - 1) + u8"╬r";
        i = end - 1;
    }
    // The list's font draws κ and ρ at the places of ╒ and ╦.
    for (const auto& greek : {std::make_pair(u8"κ_max", u8"╒╬\\max╬r"), std::make_pair(u8"k_ρ", u8"k╬\\╦╬r"),
                              std::make_pair(u8"ρ_k", u8"╦╬\\k╬r")})
        for (std::size_t at = out.find(greek.first); at != std::string::npos; at = out.find(greek.first, at))
            out.replace(at, std::strlen(greek.first), greek.second);
    return print_symbols(out);
}

// A value as printf prints it with `decimals` decimals, read back.
double at_decimals(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return std::strtod(buf, nullptr);
}

// A value as the print shows it, read back.
double as_printed(const std::string& text) { return std::strtod(text.c_str(), nullptr); }

// The decimals of a number's text.
int decimals_of(const std::string& text)
{
    const std::size_t point = text.find('.');
    return point == std::string::npos ? 0 : int(text.size() - point - 1);
}

// Whether `again` lies within the reader's unit of the last digit of `printed`.
bool reworks_to(double again, const std::string& printed)
{
    return std::fabs(again - as_printed(printed)) <= kReworkUnits * std::pow(10.0, -decimals_of(printed));
}

// Whether `again`, worked from printed values, gives the utilisation `eta` as printed: within a unit of its
// last digit, and on the side of 1 and of the limit that its verdict takes.
bool utilisation_reworks_to(double again, double eta)
{
    return reworks_to(again, verdict_printed(eta)) && print_verdict_side(again) == print_verdict_side(eta);
}

// Whether a load's V_d changes sign between the edges, so that its row may hold an edge's own forces.
bool any_shear_changes_sign(const TAVO52_DATA& d)
{
    for (const LoadRow& l : d.lasten)
        if (shear_changes_sign(l)) return true;
    return false;
}

// The forces a row holds: the mean of both edges, or the governing edge's own where V_d changes sign. A
// section that cannot be verified still shows the stresses of the forces the check took: they are named too.
const char* row_forces(const TAVO52_DATA& d, int i, int forces_at)
{
    if (i >= d.lasten.size() || !shear_changes_sign(d.lasten[i])) return "Mittel";
    return forces_at == FORCES_LEFT ? "links" : forces_at == FORCES_RIGHT ? "rechts" : "Mittel";
}

// The legend of the forces a table's rows hold: `which` ("N_d, V_d, M_d"), the mean alone, or by the column
// "Kräfte" where a load's V_d changes sign (UTF-8).
std::string forces_legend(const TAVO52_DATA& d, const std::string& which)
{
    if (!any_shear_changes_sign(d)) return which + ": Mittel aus linkem und rechtem Rand";
    return which + u8" je Zeile nach Spalte \"Kräfte\": Mittel aus linkem und rechtem Rand, links / rechts die "
                   u8"Kräfte dieses Randes (maßgebend, wo V_d das Vorzeichen wechselt oder an nur einem Rand null ist, s. u.)";
}

// A load whose V_d changes sign between the edges is also checked with each edge's own forces (`forces`
// names them): the rule once, then per such load its three utilisations and the one that governs, whose
// forces and stresses the table shows.
template <class Row>
void print_governing_forces(FILE* file, const TAVO52_DATA& d, const QVector<Row>& rows, const char* forces,
                            bool not_verifiable)
{
    const int n = std::min(rows.size(), d.lasten.size());
    bool any = false;
    for (int i = 0; i < n; ++i) any = any || shear_changes_sign(d.lasten[i]);
    if (!any) return;
    print_text(file, "%s",
               print_cp437((u8"Wechselt V╬\\d╬r zwischen den Rändern das Vorzeichen oder ist es an nur einem Rand null, so wird die Last auch mit " +
                            std::string(forces) +
                            u8" jedes Randes nachgewiesen; die größte Ausnutzung ist maßgebend, die Tabelle zeigt ihre Werte.")
                               .c_str())
                   .c_str());
    const int decimals = print_force_decimals(d);
    const auto force = [decimals](double v) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return print_unsigned_zeros(buf);
    };
    // A section that is not verifiable shows no utilisation, as its table does.
    const auto u = [not_verifiable](double eta) {
        return std::isfinite(eta) && !not_verifiable ? verdict_printed(eta) : std::string("n.n.");
    };
    const char* const where[3] = {"Mittel", "linker Rand", "rechter Rand"};
    const char* const shown[3] = {"dem Mittel beider Ränder", "den Kräften des linken Randes", "den Kräften des rechten Randes"};
    for (int i = 0; i < n; ++i) {
        const LoadRow& l = d.lasten[i];
        if (!shear_changes_sign(l)) continue;
        const Row& r = rows[i];
        const int at = r.forces_at >= FORCES_MEAN && r.forces_at <= FORCES_RIGHT ? r.forces_at : FORCES_MEAN;
        // A section that cannot be verified has no utilisation, and so no edge that governs; its row's values
        // are those of the forces the check took.
        if (not_verifiable) {
            const std::string line = "Last " + std::to_string(i + 1) + u8" (V╬\\d╬r = " + force(l.v_l) + " / " + force(l.v_r) +
                                     u8" kN): Mittel und beide Ränder nicht nachweisbar; die Tabelle zeigt die Werte mit " +
                                     shown[at];
            print_text(file, "%s", print_cp437(line.c_str()).c_str());
            continue;
        }
        const std::string line = "Last " + std::to_string(i + 1) + u8" (V╬\\d╬r = " + force(l.v_l) + " / " + force(l.v_r) +
                                 " kN): u = " + u(r.eta_at[FORCES_MEAN]) + " (" + where[FORCES_MEAN] + "), " +
                                 u(r.eta_at[FORCES_LEFT]) + " (" + where[FORCES_LEFT] + "), " + u(r.eta_at[FORCES_RIGHT]) +
                                 " (" + where[FORCES_RIGHT] + ") " OLI_ARROW_U8 u8" maßgebend: " + where[at];
        print_text(file, "%s", print_cp437(line.c_str()).c_str());
    }
}

}  // namespace print_part

template void print_part::print_governing_forces<BendingCheckRow>(FILE*, const TAVO52_DATA&, const QVector<BendingCheckRow>&, const char*, bool);
template void print_part::print_governing_forces<ShearCheckRow>(FILE*, const TAVO52_DATA&, const QVector<ShearCheckRow>&, const char*, bool);
