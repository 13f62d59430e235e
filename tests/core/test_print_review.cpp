// A checking engineer's review of every golden print and of fresh prints of every kind: every rule of the
// position's kind stated in the input data with its values, one rule with one name and one value wherever
// it is printed, the plates' utilisations reworked from their printed stresses, no "= 0" beside an "n.e.",
// the classes of the accidental factors named where the factors are given, and the printed formulas of the
// net section and of F_tM,d those the check evaluates.
#include "golden_positions.h"
#include "list_tables.h"
#include "test_print_fixture.h"

#include "core/check_opening.h"
#include "core/verdict.h"
#include "fasteners/opening_formulas.h"
#include "output/oli_glyphs.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>

namespace {

// A list's paragraphs with the writer's split pieces joined again (a piece opens with its blank).
std::vector<std::string> logical_lines(const std::string& list)
{
    std::vector<std::string> lines;
    for (const std::string& p : PrintTest::paragraph_list(list)) {
        // A clause split after ", " or "; " goes on in the next paragraph.
        if (!lines.empty() && lines.back().size() > 1 &&
            (lines.back().back() == ',' || lines.back().back() == ';'))
            lines.back() += p;
        else
            lines.push_back(p);
    }
    return lines;
}

// The kind of the position as its heading names it.
enum class Kind { Unreinforced, Plates, Rods, Screws };

Kind kind_of(const std::string& list)
{
    if (list.find(u8"mit aufgeklebten Verstärkungen") != std::string::npos) return Kind::Plates;
    if (list.find(u8"mit eingeklebten Stahlstäben") != std::string::npos) return Kind::Rods;
    if (list.find(u8"durch Vollgewindeschrauben gemäß") != std::string::npos) return Kind::Screws;
    return Kind::Unreinforced;
}

// The rules each kind is judged by, each by the words its line starts with ("*": holds anywhere, the
// fastener library's own words before it).
std::vector<std::string> rules_of(Kind k)
{
    std::vector<std::string> r = {u8" h╬\\ro╬r = ", u8" h╬\\ru╬r = ", " a = ", u8" h╬\\d╬r = "};
    switch (k) {
    case Kind::Unreinforced:
        r.insert(r.end(), {u8" d╬\\D╬r > 50 mm: d╬\\D╬r = ", u8" unverstärkt nicht in Nadel- oder Laubholz", u8" unverstärkt nur in NKL"});
        break;
    case Kind::Plates: r.insert(r.end(), {u8" a/h╬\\d╬r = ", u8" h╬\\1╬r = ", u8" a╬\\r╬r = "}); break;
    case Kind::Rods:
        r.insert(r.end(), {u8" a/h╬\\d╬r = ", u8" Verankerungslänge", u8" Länge l╬\\e╬r ≤ h", u8" Gewindestangen je Seite über die Breite"});
        break;
    case Kind::Screws:
        r.insert(r.end(), {u8" a/h╬\\d╬r = ", u8" Einbindelänge", u8" Länge l ≤ h", u8" Schrauben je Seite über die Breite",
                           "*NKL 1 und 2"});
        break;
    }
    return r;
}

const std::string kVerdictTail = u8" ê ╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}";
// A hole too small for the method lies outside it: not verified by it.
const std::string kOutsideTail = u8" ê ╬{C 1 230 0 0}╬Haußerhalb des Verfahrens, nicht nachgewiesen !!╬{C 768}";

// The block of the input data: the lines between its heading and the notes below it.
std::vector<std::string> rule_block(const std::vector<std::string>& lines)
{
    std::vector<std::string> block;
    bool in = false;
    for (const std::string& l : lines) {
        if (l.find("Anwendungsgrenzen nach") != std::string::npos) in = true;
        else if (in && (l.find("Bitte beachten") != std::string::npos || l.find(u8"Nicht bestätigte") != std::string::npos))
            break;
        else if (in) block.push_back(l);
    }
    return block;
}

bool ends_with(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The faults a checking engineer finds in one print; none in a sound one.
std::vector<std::string> review(const std::string& list)
{
    std::vector<std::string> faults;
    const std::vector<std::string> lines = logical_lines(list);
    const std::vector<std::string> block = rule_block(lines);
    // Every rule of the kind stated with its values and its verdict (or why it could not be judged).
    for (const std::string& rule : rules_of(kind_of(list))) {
        const bool anywhere = rule[0] == '*';
        const std::string words = anywhere ? rule.substr(1) : rule;
        const auto stated = std::find_if(block.begin(), block.end(), [&](const std::string& l) {
            if (anywhere ? l.find(words) == std::string::npos : l.rfind(words, 0) != 0) return false;
            if (l.find("nicht beurteilt") != std::string::npos) return true;
            // Its values: a comparison with a number, or what a rule of kind names ("Balken aus Nadelholz").
            const bool values = std::regex_search(l, std::regex(u8"( = | < | > | ≤ | ≥ )-?[0-9]")) || l.find(": ") != std::string::npos;
            return values && (ends_with(l, " eingehalten") || ends_with(l, kVerdictTail) || ends_with(l, kOutsideTail));
        });
        if (stated == block.end()) faults.push_back("rule not stated with its values: " + rule);
    }
    // One rule, one name, one value: every rule named as broken anywhere reads as the block states it.
    std::set<std::string> broken_in_block;
    for (const std::string& l : block)
        if (ends_with(l, kVerdictTail)) broken_in_block.insert(l.substr(0, l.size() - kVerdictTail.size()));
    for (const std::string& l : lines) {
        const std::size_t at = l.find("Nicht eingehalten: ");
        if (at != std::string::npos && ends_with(l, kVerdictTail)) {
            // "Nicht eingehalten: <line> <values>" in the summary, "<line> nicht eingehalten <values>" in the block.
            const std::string named = l.substr(at + 19, l.size() - at - 19 - kVerdictTail.size());
            bool same = false;
            for (const std::string& b : broken_in_block) {
                const std::size_t v = b.find(" nicht eingehalten");
                same = same || (v != std::string::npos && b.substr(0, v) + b.substr(v + 18) == " " + named);
            }
            if (!same) faults.push_back("rule named otherwise than in the block: " + l);
        } else if (ends_with(l, kVerdictTail) && l.find(" nicht eingehalten") != std::string::npos &&
                   l.find("egel nicht eingehalten") == std::string::npos && !broken_in_block.count(l.substr(0, l.size() - kVerdictTail.size()))) {
            faults.push_back("rule stated otherwise than in the block: " + l);
        }
    }
    // A value not determined is not 0 beside it.
    for (const std::string& l : lines)
        if (l.find("n.e.") != std::string::npos && std::regex_search(l, std::regex("= 0([ )]|$|\\.0+ )")))
            faults.push_back("a zero beside n.e.: " + l);
    return faults;
}

// A value worked again, printed with the decimals of the value it is compared with.
std::string at_digits_of(double v, const std::string& printed)
{
    const std::size_t point = printed.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(printed.size() - point - 1);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

// ---- Every table cell worked again from printed values ------------------------------------------------

// A printed number's value and the unit of its last digit.
struct Printed {
    std::string text;
    double value = std::nan("");
    double unit = 1.0;
    bool ok = false;
};

Printed printed_number(const std::string& text)
{
    Printed p;
    p.text = text;
    char* end = nullptr;
    p.value = std::strtod(text.c_str(), &end);
    p.ok = end && end != text.c_str() && *end == '\0' && std::isfinite(p.value);
    const std::size_t point = text.find('.');
    p.unit = std::pow(10.0, -(point == std::string::npos ? 0 : int(text.size() - point - 1)));
    return p;
}

// Where a utilisation lies against the verdict: at most 1, within the tolerance, or beyond the limit.
int side_of(double eta) { return eta <= 1.0 + 1e-9 ? 0 : eta <= 1.009 + 1e-9 ? 1 : 2; }

// The number the list prints first after the pattern's last group; NaN where it prints none.
double list_value(const std::string& text, const std::string& pattern)
{
    std::smatch m;
    if (!std::regex_search(text, m, std::regex(pattern))) return std::nan("");
    return std::stod(m[m.size() - 1]);
}

// The loads' forces, class factors as the forces table prints them.
struct PrintedLoad {
    double n_l, v_l, m_l, n_r, v_r, m_r, kmod, gamma_m;
    bool accidental;   // its class takes the accidental γ_M2
};

std::vector<PrintedLoad> printed_loads(const std::string& list)
{
    std::vector<PrintedLoad> loads;
    for (const ListTable& t : list_tables(list)) {
        if (!t.has("KLED")) continue;
        for (const std::vector<std::string>& r : t.rows) {
            // From the right: γ_M, k_mod, the class's words, then the six forces.
            if (r.size() < 9) continue;
            std::size_t k = r.size() - 3;
            while (k > 0 && !printed_number(r[k]).ok) --k;
            if (k < 6) continue;
            const auto v = [&](std::size_t i) { return std::stod(r[i]); };
            std::string words;
            for (std::size_t w = k + 1; w + 2 < r.size(); ++w) words += r[w] + " ";
            const bool accidental = words.find(u8"außergew") != std::string::npos || words.find("Erdbeben") != std::string::npos;
            loads.push_back({v(k - 5), v(k - 4), v(k - 3), v(k - 2), v(k - 1), v(k), v(r.size() - 2), v(r.size() - 1), accidental});
        }
        break;
    }
    return loads;
}

// The faults of one list's tables: each cell worked again from the values printed in its row, its
// section and the forces table, more than one unit of its last digit off, or a utilisation on another
// side of 1 or of 1.009.
std::vector<std::string> table_reworks(const std::string& list)
{
    std::vector<std::string> faults;
    std::string text;
    for (const std::string& p : PrintTest::paragraph_list(list)) text += p + "\n";
    const std::vector<PrintedLoad> loads = printed_loads(list);
    const std::string num = "(-?[0-9]+(?:\\.[0-9]+)?)";
    // The heights and factors the sections print.
    const double h = list_value(text, u8"(?:^| )h = " + num + " mm, h╬\\\\d╬r = h - ");
    const double h_d = list_value(text, u8"h╬\\\\d╬r = h - h╬\\\\ro╬r - h╬\\\\ru╬r = " + num);
    double h_dv = list_value(text, u8"h╬\\\\d,V╬r = [0-9.]+ h╬\\\\d╬r = " + num);
    if (!std::isfinite(h_dv)) h_dv = h_d;
    const double h_r = list_value(text, u8"h╬\\\\r╬r = min\\{h╬\\\\ro╬r; h╬\\\\ru╬r\\}(?: \\+ [0-9.]+ h╬\\\\d╬r)? = " + num);
    const double ftm_factor = list_value(text, u8"F╬\\\\tM,d╬r = " + num + u8" \\|M╬\\\\d╬r\\| / h╬\\\\r╬r");
    if (text.find(u8"F╬\\tV,d╬r = ") != std::string::npos && !std::isfinite(ftm_factor))
        faults.push_back("F_tM,d not printed as evaluated, with |M_d|");
    if (text.find(u8"F╬\\tV,d╬r = ") != std::string::npos && text.find(u8"F╬\\tV,d╬r = |V╬\\d╬r| ") == std::string::npos)
        faults.push_back("F_tV,d not printed as evaluated, with |V_d|");
    const double ft90k = list_value(text, u8"f╬\\\\t,90,k╬r = " + num);
    const double plate_ftk = list_value(text, u8"t╬\\\\r╬r = [0-9.]+ mm╬r, f╬\\\\t,k╬r = " + num);
    const double fk2k = list_value(text, u8"f╬\\\\k2,k╬r = " + num);
    const double fvk = list_value(text, u8"f╬\\\\v,k╬r = " + num);
    const double l_t90 = list_value(text, u8"l╬\\\\t,90╬r = [^=]+ = " + num + " mm, k");
    const double k_t90 = list_value(text, u8"k╬\\\\t,90╬r = min\\{[^}]*\\} = " + num);
    const double b = list_value(text, u8"zul F╬\\\\t,90,d╬r = 0.5 l╬\\\\t,90╬r b k╬\\\\t,90╬r f╬\\\\t,90,d╬r mit b = " + num);
    const double d_r = list_value(text, u8"d╬\\\\r╬r = " + num + u8" mm, l╬\\\\e╬r");
    const double l_ad = list_value(text, u8"l╬\\\\ad╬r = min\\{l╬\\\\ad,o╬r; l╬\\\\ad,u╬r\\} = " + num);
    const double n_side = list_value(text, "n = ([0-9]+) je Seite");
    const double a_r = list_value(text, u8"a╬\\\\r╬r = " + num + u8" mm, h╬\\\\1╬r");
    const double h_1 = list_value(text, u8"h╬\\\\1╬r = " + num + u8" mm, t╬\\\\r╬r");
    const double t_r = list_value(text, u8"t╬\\\\r╬r = " + num + u8" mm╬r, f");
    const double k_k = list_value(text, u8"mit k╬\\\\k╬r = " + num);
    const double w_no = list_value(text, u8"W╬\\\\no╬r = I╬\\\\nz╬r / z╬\\\\s╬r = " + num);
    const double w_nu = list_value(text, u8"W╬\\\\nu╬r = I╬\\\\nz╬r / \\(h - z╬\\\\s╬r\\) = " + num);
    const double w_o = list_value(text, u8"W╬\\\\o╬r = b h╬\\\\ro╬r╬/2╬r / [0-9.]+ = " + num);
    const double w_u = list_value(text, u8"W╬\\\\u╬r = b h╬\\\\ru╬r╬/2╬r / [0-9.]+ = " + num);
    const double a_n = list_value(text, u8"A╬\\\\n╬r = b \\(h╬\\\\ro╬r \\+ h╬\\\\ru╬r\\) = " + num);
    const double h_ro = list_value(text, u8"h╬\\\\ro╬r = " + num + u8" mm, h╬\\\\ru╬r = [0-9.]+ mm, a = ");
    const double h_ru = list_value(text, u8"h╬\\\\ru╬r = " + num + " mm, a = ");
    const double a = list_value(text, u8"h╬\\\\ru╬r = [0-9.]+ mm, a = " + num);
    double kappa = list_value(text, u8"╒╬\\\\max╬r = [^=]+ = " + num + " mit");
    if (text.find(u8"wird nicht berücksichtigt") != std::string::npos) kappa = 1.0;
    const double a_ef = list_value(text, u8"A╬\\\\ef╬r = b h╬\\\\ef╬r k╬\\\\cr╬r = " + num);
    // The input data's characteristic strengths; the steel of the rods and the screws.
    const double fmk = list_value(text, u8"f╬\\\\m,k╬r = " + num + " N/mm");
    const double ftk = list_value(text, u8"f╬\\\\t,k╬r = " + num + " N/mm");
    const double fck = list_value(text, u8"f╬\\\\c,k╬r = " + num + " N/mm");
    const double steel_product = list_value(text, u8"Stahl: f╬\\\\(?:ub|yk)╬r ∙ A╬\\\\s╬r = [^=]+ = " + num + " kN");
    double k_2 = list_value(text, u8"mit k╬\\\\2╬r = " + num);
    if (!std::isfinite(k_2)) k_2 = 1.0;
    const double gamma_m2 = list_value(text, u8"└╬\\\\M2╬r = " + num + u8" \\(KLED");
    const double gamma_m2_acc = list_value(text, u8"└╬\\\\M2╬r = [0-9.]+ \\(KLED [^:]*: " + num);
    const double rax_wood_k = list_value(text, u8"maßgebend [^:]*: R╬\\\\ax,Holz,k╬r = " + num + " kN");
    const double ftk_screw = list_value(text, u8"Stahl: F╬\\\\t,k╬r = " + num + " kN");

    // The section's line values from the printed inputs: A_o = b h_ro, A_u = b h_ru, z_s, I_nz, the moduli and κ.
    {
        const auto line = [&](const std::string& what, const std::string& pattern, double again) {
            std::smatch m;
            if (!std::regex_search(text, m, std::regex(pattern)) || !std::isfinite(again)) return;
            const Printed shown = printed_number(m[m.size() - 1]);
            if (std::fabs(again - shown.value) > shown.unit * (1.0 + 1e-6))
                faults.push_back(what + " printed " + shown.text + " reworks as " + std::to_string(again));
        };
        const double b_in = list_value(text, u8"╬b" + num + "/[0-9.]+ mm╬r");
        const double a_o = list_value(text, u8"A╬\\\\o╬r = b h╬\\\\ro╬r = " + num);
        const double a_u = list_value(text, u8"A╬\\\\u╬r = b h╬\\\\ru╬r = " + num);
        line("A_o", u8"A╬\\\\o╬r = b h╬\\\\ro╬r = " + num, b_in * h_ro);
        line("A_u", u8"A╬\\\\u╬r = b h╬\\\\ru╬r = " + num, b_in * h_ru);
        const std::string zs_pattern = u8"/ \\(A╬\\\\o╬r \\+ A╬\\\\u╬r\\) = " + num + " mm";
        line("z_s", zs_pattern, (a_u * (h - h_ru / 2.0) + a_o * h_ro / 2.0) / (a_o + a_u));
        const double z_s = list_value(text, zs_pattern);
        const double i_nz = list_value(text, u8"h╬\\\\ru╬r/2\\)╬/2╬r\\] = " + num + " cm");
        line("I_nz", u8"h╬\\\\ru╬r/2\\)╬/2╬r\\] = " + num + " cm",
             1e-4 * b_in * ((h_ro * h_ro * h_ro + h_ru * h_ru * h_ru) / 12.0 + h_ro * std::pow(z_s - h_ro / 2.0, 2) +
                            h_ru * std::pow(h - z_s - h_ru / 2.0, 2)));
        line("W_no", u8"W╬\\\\no╬r = I╬\\\\nz╬r / z╬\\\\s╬r = " + num, 10.0 * i_nz / z_s);
        line("W_nu", u8"W╬\\\\nu╬r = I╬\\\\nz╬r / \\(h - z╬\\\\s╬r\\) = " + num, 10.0 * i_nz / (h - z_s));
        line("W_o", u8"W╬\\\\o╬r = b h╬\\\\ro╬r╬/2╬r / 6 = " + num, 1e-3 * b_in * h_ro * h_ro / 6.0);
        line("W_u", u8"W╬\\\\u╬r = b h╬\\\\ru╬r╬/2╬r / 6 = " + num, 1e-3 * b_in * h_ru * h_ru / 6.0);
        // κ_max = 1.84 (1 + a/h) (h_d/h)^0.2 with the a, h and h_d its line names (DIN EN 1995-1-1/NA, NCI NA.6.7).
        const std::string kp = u8"╒╬\\\\max╬r = 1.84 \\(1 \\+ a/h\\) \\(h╬\\\\d╬r/h\\)╬/0.2╬r = " + num;
        const double ka = list_value(text, kp + " mit a = " + num), kh_ = list_value(text, kp + " mit a = [0-9.]+ mm, h = " + num),
                     khd = list_value(text, kp + u8" mit a = [0-9.]+ mm, h = [0-9.]+ mm, h╬\\\\d╬r = " + num);
        line("kappa_max", kp, 1.84 * (1.0 + ka / kh_) * std::pow(khd / kh_, 0.2));
    }

    // Where a load's V_d changes sign between the edges, the bending and the round opening's shear take the
    // forces the section's line names as governing: "Last 2 (V_d = …): … maßgebend: rechter Rand".
    const auto forces_named = [&](const std::string& section, std::size_t i) {
        const std::size_t from = text.find(section);
        const std::size_t at = from == std::string::npos ? from : text.find("Last " + std::to_string(i + 1) + u8" (V╬\\d╬r = ", from);
        const std::size_t line_end = at == std::string::npos ? at : text.find('\n', at);
        const std::size_t named = at == std::string::npos ? at : text.find(u8"maßgebend: ", at);
        if (named == std::string::npos || named > line_end) return FORCES_MEAN;
        const std::string word = text.substr(named + std::string(u8"maßgebend: ").size(), 6);
        return word == "linker" ? FORCES_LEFT : word == "rechte" ? FORCES_RIGHT : FORCES_MEAN;
    };
    for (const ListTable& t : list_tables(list)) {
        if (t.has("KLED")) continue;
        const bool opening = t.has(u8"F╬\\tV,d╬r");
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const std::vector<std::string>& r = t.rows[i];
            const PrintedLoad* load = i < loads.size() ? &loads[i] : nullptr;
            const auto cell = [&](const std::string& heading, int occurrence = 1) {
                const int c = t.column(heading, occurrence);
                return c >= 0 && std::size_t(c) < r.size() ? printed_number(r[std::size_t(c)]) : Printed();
            };
            // The forces a row names in its column "Kräfte" (also where its section cannot be verified); they agree
            // with the edge its load's line names as governing.
            const auto row_forces = [&](const std::string& section) {
                const int named = forces_named(section, i);
                const int c = t.column(u8"Kräfte");
                if (c < 0 || std::size_t(c) >= r.size()) return named;
                const std::string& word = r[std::size_t(c)];
                const int at = word == "links" ? FORCES_LEFT : word == "rechts" ? FORCES_RIGHT : FORCES_MEAN;
                if (word != "links" && word != "rechts" && word != "Mittel")
                    faults.push_back("row " + std::to_string(i + 1) + " names no forces: " + word);
                const std::size_t from = text.find(section);
                const std::size_t line = from == std::string::npos ? from : text.find("Last " + std::to_string(i + 1) + u8" (V╬\\d╬r = ", from);
                const std::string words = line == std::string::npos ? "" : text.substr(line, text.find('\n', line) - line);
                if (words.find(u8"maßgebend: ") != std::string::npos && at != named)
                    faults.push_back("row " + std::to_string(i + 1) + " names other forces than its line: " + word);
                return at;
            };
            // A cell against its value worked again; nothing where a value is not printed as a number.
            const auto expect = [&](const std::string& what, const Printed& shown, double again, bool utilisation) {
                if (!shown.ok || !std::isfinite(again)) return;
                if (std::fabs(again - shown.value) > shown.unit * (1.0 + 1e-6))
                    faults.push_back("row " + std::to_string(i + 1) + " " + what + " printed " + shown.text + " reworks as " +
                                     std::to_string(again));
                else if (utilisation && side_of(again) != side_of(shown.value))
                    faults.push_back("row " + std::to_string(i + 1) + " " + what + " " + shown.text +
                                     " reworks to the other side: " + std::to_string(again));
            };
            if (opening) {
                // DIN EN 1995-1-1/NA, NCI NA.6.7, with the magnitudes of the printed forces.
                const int edges = t.column(u8"F╬\\tV,d╬r", 2) >= 0 ? 2 : 1;
                std::vector<double> u_edges;
                for (int e = 1; e <= edges; ++e) {
                    const bool left = edges == 2 ? e == 1 : t.has(u8"u╬\\l╬r");
                    const double v = load ? std::fabs(left ? load->v_l : load->v_r) : std::nan("");
                    const double m = load ? std::fabs(left ? load->m_l : load->m_r) : std::nan("");
                    const Printed ftv = cell(u8"F╬\\tV,d╬r", e), ftm = cell(u8"F╬\\tM,d╬r", e), ft90 = cell(u8"F╬\\t,90,d╬r", e);
                    expect("F_tV,d", ftv, v * h_dv / (4.0 * h) * (3.0 - h_dv * h_dv / (h * h)), false);
                    expect("F_tM,d", ftm, ftm_factor * 1000.0 * m / h_r, false);
                    expect("F_t,90,d", ft90, ftv.value + ftm.value, false);
                    Printed u_edge = cell(left ? u8"u╬\\l╬r" : u8"u╬\\r╬r");
                    double again = std::nan("");
                    if (t.has(u8"zul F╬\\t,90,d╬r")) again = ft90.value / cell(u8"zul F╬\\t,90,d╬r").value;
                    else if (t.has(u8"F╬\\t90R,d╬r"))
                        again = ft90.value / (n_side * std::min(cell(u8"F╬\\t90R,d╬r").value, cell(u8"N╬\\R,d╬r").value));
                    else if (t.has(u8"R╬\\ax,d╬r")) again = ft90.value / (n_side * cell(u8"R╬\\ax,d╬r").value);
                    else if (t.has(u8"f╬\\k2,d╬r")) {
                        const Printed tau = cell(OLI_TAU_U8 u8"╬\\ef,d╬r"), sigma = cell(OLI_SIGMA_U8 u8"╬\\t,d╬r");
                        const Printed u_tau = cell(u8"u╬\\" OLI_TAU_U8 u8"ef,d╬r"), u_sigma = cell(u8"u╬\\" OLI_SIGMA_U8 u8",d╬r");
                        expect("tau_ef,d", tau, 1000.0 * ft90.value / (2.0 * a_r * h_1), false);
                        expect("sigma_t,d", sigma, 1000.0 * ft90.value / (2.0 * a_r * t_r), false);
                        expect("u_tau", u_tau, tau.value / cell(u8"f╬\\k2,d╬r").value, true);
                        expect("u_sigma", u_sigma, k_k * sigma.value / cell(u8"f╬\\t,d╬r").value, true);
                        again = std::max(u_tau.value, u_sigma.value);
                    }
                    expect(left ? "u_l" : "u_r", u_edge, again, true);
                    u_edges.push_back(u_edge.value);
                }
                if (edges == 2) expect("u", cell("u"), std::max(u_edges[0], u_edges[1]), true);
                if (load) {
                    expect("f_t,90,d", cell(u8"f╬\\t,90,d╬r"), ft90k * load->kmod / load->gamma_m, false);
                    expect("zul F_t,90,d", cell(u8"zul F╬\\t,90,d╬r"),
                           0.0005 * l_t90 * b * (std::isfinite(k_t90) ? k_t90 : 1.0) * cell(u8"f╬\\t,90,d╬r").value, false);
                }
                if (load) {
                    // NA.6.8.4: the plates' glue line and tension, f_d = k_mod f_k / γ_M.
                    expect("f_k2,d", cell(u8"f╬\\k2,d╬r"), fk2k * load->kmod / load->gamma_m, false);
                    expect("f_t,d", cell(u8"f╬\\t,d╬r"), plate_ftk * load->kmod / load->gamma_m, false);
                }
                expect("F_t90R,d", cell(u8"F╬\\t90R,d╬r"), 3.14159265358979 * d_r * l_ad * cell(u8"f╬\\k1,d╬r").value / 1000.0, false);
                if (load) {
                    // The steel of one rod, N_R,d = k_2 f A / γ_M2 with γ_M2 of the load's class (EN 1993-1-8, Table 3.4).
                    expect("N_R,d", cell(u8"N╬\\R,d╬r"), k_2 * steel_product / (load->accidental ? gamma_m2_acc : gamma_m2), false);
                    // A screw's R_ax,d from the wood (k_mod R_ax,Holz,k / γ_M) or the steel (F_t,k / γ_M2) as its row names.
                    const int from = t.column("aus");
                    const std::string source = from >= 0 && std::size_t(from) < r.size() ? r[std::size_t(from)] : "";
                    if (source == "Holz") expect("R_ax,d", cell(u8"R╬\\ax,d╬r"), load->kmod * rax_wood_k / load->gamma_m, false);
                    if (source == "Stahl") {
                        const Printed g = cell(u8"└╬\\M2╬r");
                        expect("gamma_M2", g, load->accidental ? gamma_m2_acc : gamma_m2, false);
                        expect("R_ax,d", cell(u8"R╬\\ax,d╬r"), ftk_screw / g.value, false);
                    }
                }
            } else if (t.has(OLI_SIGMA_U8 u8"╬\\M,o,d╬r")) {
                // NCI NA.6.7 with the mean forces; ΔM of each chord with the sign of M_d.
                if (!load) continue;
                const int at = row_forces(u8"Biegung am Durchbruch");
                const auto of = [at](double left, double right) { return at == FORCES_LEFT ? left : at == FORCES_RIGHT ? right : 0.5 * (left + right); };
                const double n = of(load->n_l, load->n_r), m = of(load->m_l, load->m_r);
                const double v = at == FORCES_MEAN ? std::fabs(0.5 * (load->v_l + load->v_r)) : std::fabs(of(load->v_l, load->v_r));
                const double sign = m < 0.0 ? -1.0 : 1.0;
                const Printed sn = cell(OLI_SIGMA_U8 u8"╬\\N,d╬r"), smo = cell(OLI_SIGMA_U8 u8"╬\\M,o,d╬r"),
                              smu = cell(OLI_SIGMA_U8 u8"╬\\M,u,d╬r"), dso = cell(OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,o,d╬r"),
                              dsu = cell(OLI_DELTA_U8 OLI_SIGMA_U8 u8"╬\\M,u,d╬r");
                expect("sigma_N,d", sn, 1000.0 * n / a_n, false);
                expect("sigma_M,o,d", smo, -1000.0 * m / w_no, false);
                expect("sigma_M,u,d", smu, 1000.0 * m / w_nu, false);
                const double chords = h_ro + h_ru;
                expect("dsigma_M,o,d", dso, -sign * v * a / 2.0 * h_ro / chords / w_o, false);
                expect("dsigma_M,u,d", dsu, sign * v * a / 2.0 * h_ru / chords / w_u, false);
                const double d_o = dso.ok ? dso.value : 0.0, d_u = dsu.ok ? dsu.value : 0.0;
                const Printed so = cell(OLI_SIGMA_U8 u8"╬\\o,d╬r"), su = cell(OLI_SIGMA_U8 u8"╬\\u,d╬r");
                expect("sigma_o,d", so, sn.value + smo.value + d_o, false);
                expect("sigma_u,d", su, sn.value + smu.value + d_u, false);
                // f_d = k_mod f_k / γ_M from the input data's characteristic values. A utilisation near 1.009 takes
                // f_m,d's third decimal: f_m,k = 1.0524 * 24 = 25.2576, f_m,d = 0.9 * 25.2576 / 1.3 = 17.486, which
                // 25.26 gives as 17.4877 (1.7 units off) and 25.258 as 17.4863.
                expect("f_m,d", cell(u8"f╬\\m,d╬r"), fmk * load->kmod / load->gamma_m, false);
                expect("f_t,d", cell(u8"f╬\\t,d╬r"), ftk * load->kmod / load->gamma_m, false);
                expect("f_c,d", cell(u8"f╬\\c,d╬r"), fck * load->kmod / load->gamma_m, false);
                const double fmd = cell(u8"f╬\\m,d╬r").value, ftd = cell(u8"f╬\\t,d╬r").value, fcd = cell(u8"f╬\\c,d╬r").value;
                const auto u_of = [&](double bending) {
                    if (sn.value >= 0.0) return sn.value / ftd + std::fabs(bending) / fmd;
                    return (sn.value / fcd) * (sn.value / fcd) + std::fabs(bending) / fmd;
                };
                const Printed uo = cell(u8"u╬\\o,d╬r"), uu = cell(u8"u╬\\u,d╬r");
                expect("u_o,d", uo, u_of(smo.value + d_o), true);
                expect("u_u,d", uu, u_of(smu.value + d_u), true);
                expect("u", cell("u"), std::max(uo.value, uu.value), true);
            } else if (t.has(u8"f╬\\v,d╬r")) {
                // τ_m,d = κ_max 1.5 |V_d| / A_ef, u = τ_m,d / f_v,d.
                const Printed fvd = cell(u8"f╬\\v,d╬r");
                if (load) expect("f_v,d", fvd, fvk * load->kmod / load->gamma_m, false);
                const int edges = t.column(u8"|V╬\\d╬r|", 2) >= 0 ? 2 : 1;
                if (!t.has(u8"|V╬\\d╬r|")) faults.push_back("the shear table names V_d, not its magnitude |V_d|");
                std::vector<double> us;
                for (int e = 1; e <= edges; ++e) {
                    const Printed v = cell(u8"|V╬\\d╬r|", e), tau = cell(OLI_TAU_U8 u8"╬\\m,d╬r", e);
                    const Printed u = cell("u", e);
                    const int at = edges == 2 ? FORCES_MEAN : row_forces(u8"Schub am reduzierten Querschnitt in Kreismitte");
                    if (load)
                        expect("|V_d|", v,
                               edges == 2 ? std::fabs(e == 1 ? load->v_l : load->v_r)
                               : at == FORCES_LEFT  ? std::fabs(load->v_l)
                               : at == FORCES_RIGHT ? std::fabs(load->v_r)
                                                    : std::fabs(0.5 * (load->v_l + load->v_r)),
                               false);
                    expect("tau_m,d", tau, 1500.0 * kappa * v.value / a_ef, false);
                    expect("u", u, tau.value / fvd.value, true);
                    us.push_back(u.value);
                }
                if (edges == 2) expect("u", cell("u", 3), std::max(us[0], us[1]), true);
            }
        }
    }
    return faults;
}

}  // namespace

class PrintReview : public PrintTest {
public:
    // The plates' utilisations worked again from the two tables' printed stresses and strengths, at the
    // digits of the utilisation: u_τ = τ_ef,d / f_k2,d, u_σ = k_k σ_t,d / f_t,d.
    static std::vector<std::string> plate_reworks(const std::string& list)
    {
        std::vector<std::string> faults;
        const std::size_t first = list.find(u8"Tabelle NA.12), u");
        if (first == std::string::npos) return faults;
        const std::size_t second = list.find("#END_OF_TEXT", list.find("#SHOWTABLE", first));
        for (const auto& rows : {table_rows(list, u8"Tabelle NA.12), u"), table_rows(list.substr(second), "#SHOWTABLE")}) {
            if (rows.empty()) faults.push_back("a plate table without rows");
            for (const std::vector<std::string>& r : rows) {
                if (r.size() < 11 || r[9] == "n.n.") continue;
                const double fk2d = std::stod(r[2]), ftd = std::stod(r[3]), tau = std::stod(r[7]), sigma = std::stod(r[8]);
                // Within one unit of the printed utilisation's last digit.
                const Printed printed_tau = printed_number(r[9]), printed_sigma = printed_number(r[10]);
                const std::string u_tau = at_digits_of(tau / fk2d, r[9]);
                const std::string u_sigma = at_digits_of(kPlateTensionFactorKk * sigma / ftd, r[10]);
                if (std::fabs(tau / fk2d - printed_tau.value) > printed_tau.unit * (1.0 + 1e-6))
                    faults.push_back("u_tau " + r[9] + " reworks as " + u_tau);
                if (std::fabs(kPlateTensionFactorKk * sigma / ftd - printed_sigma.value) > printed_sigma.unit * (1.0 + 1e-6))
                    faults.push_back("u_sigma " + r[10] + " reworks as " + u_sigma);
            }
        }
        return faults;
    }

protected:
    // The review of the list just printed, with the position's kind's own check that the faults are none.
    void expect_sound(const std::string& what)
    {
        SCOPED_TRACE(what);
        const std::string s = list();
        for (const std::string& f : review(s)) ADD_FAILURE() << f;
        for (const std::string& f : plate_reworks(s)) ADD_FAILURE() << f;
        for (const std::string& f : table_reworks(s)) ADD_FAILURE() << f;
    }
};

// The golden prints: each reinforcement, rules broken and kept, limits on their edge.
TEST_F(PrintReview, EveryGoldenPrintStatesItsRulesOnceAndReworks)
{
    const std::string dir_golden = std::filesystem::path(TAVO_TEST_DATA_DIR "/../golden").lexically_normal().string();
    int plates = 0;
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        const std::string list = codepage::cp437_to_utf8(testutil::read_file(dir_golden + "/" + c.name + ".oli"));
        for (const std::string& f : review(list)) ADD_FAILURE() << f;
        for (const std::string& f : plate_reworks(list)) ADD_FAILURE() << f;
        for (const std::string& f : table_reworks(list)) ADD_FAILURE() << f;
        plates += kind_of(list) == Kind::Plates;
    }
    EXPECT_GE(plates, 2);
}

// Fresh prints: each kind, a rule broken in each family, both sets, an unreadable screw table.
TEST_F(PrintReview, FreshPrintsOfEveryKindStateTheirRulesOnce)
{
    struct Case {
        const char* what;
        std::function<void()> position;
    };
    const auto glulam = [this] { d.holzart = 2; d.holzguete = 2; d.h_ro = d.h_ru = 102; d.a = 90; };
    const auto rods = [this] { use_rods(); d.h_ro = d.h_ru = 84; };
    const auto screws = [this] { use_screw_position(); d.h_ro = 100, d.h_ru = 130; d.d_schraube = -1; };
    const auto plates = [this] { d.verstaerkt = 1; d.verst_typ = 0; d.ftk_laschen = 10; d.h_ro = d.h_ru = 84; };
    const Case cases[] = {
        {"unreinforced glulam", glulam},
        {"unreinforced glulam, set without a country", [&] { glulam(); ec5_.country = 0; }},
        {"unreinforced solid timber", [&] { d.h_ro = d.h_ru = 102; d.a = 90; }},
        {"unreinforced in service class 3", [&] { glulam(); d.nkl = 3; }},
        {"unreinforced, opening too deep", [&] { glulam(); d.h_ro = d.h_ru = 70; }},
        {"plates", plates},
        {"plates beyond the chord", [&] { plates(); d.h_1 = 90; }},
        {"rods", rods},
        {"rods too short", [&] { rods(); d.l_e = 200; }},
        {"rods from below, too short", [&] { rods(); d.unten_gs = 1; d.l_e = 150; }},
        {"more rods than fit across", [&] { rods(); d.n_gs = 9; }},
        // γ_M2 of the steel by the load's class: a regular and an accidental load side by side.
        {"rods under an accidental load", [&] { rods(); d.lasten = {load(20, 15, 0.9, 3), load(20, 15, 1.1, 6)}; }},
        {"screws", screws},
        {"screws, set without a country", [&] { screws(); ec5_.country = 0; }},
        {"screws under an accidental load", [&] { screws(); d.lasten = {load(40, 30, 0.9, 3), load(40, 30, 1.1, 6)}; }},
        {"screws longer than the beam", [&] { screws(); d.sc_l = 340; }},
        {"screws too short", [&] { screws(); d.sc_l = 200; d.sc_lef = 190; }},
        {"carbon screws in service class 3", [&] { screws(); d.nkl = 3; }},
        {"stainless screws in service class 3", [&] { screws(); d.nkl = 3; d.rostfrei = 1; }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.position();
        print();
        expect_sound(c.what);
    }

    // A damaged screw table: the rules that need the screw's data say so, none is judged with a zero.
    SetUp();
    const std::string folder = dir.file("PRIVATE");
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(testutil::write_file(folder + "/ec5_spax_s_vg.dat", "# damaged\n6.0 x\n"));
    SpaxTableFrom table(folder);
    round_opening_with_two_screws();
    d.d_schraube = 0;
    d.sc_d = d.sc_d1 = d.sc_dk = d.sc_l = d.sc_lef = 0.0;
    print();
    table.restore();
    expect_sound("an unreadable screw table");
    const std::vector<std::string> block = rule_block(logical_lines(list()));
    EXPECT_TRUE(std::any_of(block.begin(), block.end(), [](const std::string& l) {
        return l.find(u8"Einbindelänge") != std::string::npos && l.find("nicht beurteilt") != std::string::npos;
    }));
}

// γ_M2 names every class whose design situation takes its accidental value: "außergewöhnlich" and
// "Erdbeben" (classes 6 and 7) beside 1.15, as the set gives it.
TEST_F(PrintReview, TheAccidentalFactorsNameEveryAccidentalClass)
{
    for (bool screw : {false, true}) {
        SCOPED_TRACE(screw);
        SetUp();
        if (screw) use_screw_position(), d.d_schraube = -1;
        else use_rods();
        const std::vector<std::string> ps = paragraph_list(print());
        const std::string legend = paragraph_having(ps, u8"└╬\\M2╬r = ");
        ASSERT_FALSE(legend.empty());
        EXPECT_TRUE(has(legend, u8"└╬\\M2╬r = 1.25 (KLED außergewöhnlich, Erdbeben: 1.15)")) << legend;
        for (int k = 0; k <= LOAD_CLASS_FREE; ++k)
            EXPECT_EQ(has(legend, TAVO52_DATA::kled_text_from_index(k, 1).toStdString()), kled_is_accidental(k) != 0)
                << k << " " << legend;
    }
}

// The printed F_tM,d gives the check's own value from the printed factor; the printed I_n,z and section
// moduli rework from the printed formula's divisors and the printed b, h, h_ro, h_ru and z_s. GL24h 120/240,
// h_ro = h_ru = 70: z_s = 120, I_n,z = 120 (2 * 70³ / 12 + 2 * 70 (120 - 35)²) = 120 * 1068666.7
// = 128.24e6 mm⁴ = 12824 cm⁴; W_o = 120 * 70² / 6 = 98000 mm³ = 98 cm³.
TEST_F(PrintReview, PrintedFormulasAreThoseTheCheckEvaluates)
{
    d.holzart = 2;
    d.holzguete = 2;
    const std::vector<std::string> ps = paragraph_list(print());
    const std::string ftm = paragraph_having(ps, u8"F╬\\tM,d╬r = ");
    const double factor = number_after(ftm, u8"F╬\\tM,d╬r = ");
    EXPECT_DOUBLE_EQ(factor * 5000.0 / 70.0, durchbruch_FtM(5000.0, 70.0)) << ftm;

    const std::string inertia = paragraph_having(ps, u8"I╬\\nz╬r = b [");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(inertia, m, std::regex(u8"╬/3╬r\\) / ([0-9.]+) \\+ h╬\\\\ro╬r \\(z╬\\\\s╬r - h╬\\\\ro╬r/([0-9.]+)\\)")))
        << inertia;
    const double divisor = std::stod(m[1]), half = std::stod(m[2]);
    const double b = d.b, h_ro = d.h_ro, h_ru = d.h_ru, h = d.h;
    const double z_s = number_after(paragraph_having(ps, u8"z╬\\s╬r = "), u8"(A╬\\o╬r + A╬\\u╬r) = ");
    const double i = b * ((h_ro * h_ro * h_ro + h_ru * h_ru * h_ru) / divisor + h_ro * std::pow(z_s - h_ro / half, 2) +
                          h_ru * std::pow(h - z_s - h_ru / half, 2));
    EXPECT_EQ(std::lround(0.0001 * i), std::lround(number_after(inertia, "] = "))) << inertia;
    EXPECT_EQ(std::lround(0.0001 * i), 12824);
    const std::string moduli = paragraph_having(ps, u8"W╬\\no╬r = ");
    ASSERT_TRUE(std::regex_search(moduli, m, std::regex(u8"W╬\\\\o╬r = b h╬\\\\ro╬r╬/2╬r / ([0-9.]+) = ([0-9]+)"))) << moduli;
    EXPECT_EQ(std::lround(0.001 * b * h_ro * h_ro / std::stod(m[1])), std::stol(m[2])) << moduli;
    EXPECT_EQ(std::stol(m[2]), 98);
}

// Every table cell of a print reworks from the printed values; each fault the review finds, named.
#define EXPECT_TABLES_REWORK(list)                                                 \
    for (const std::string& fault : table_reworks(list)) ADD_FAILURE() << fault

// A printed cell that shows `value` within one unit of its last digit.
bool shows(const std::string& cell, double value)
{
    const Printed p = printed_number(cell);
    return p.ok && std::fabs(p.value - value) <= p.unit;
}

// A glued-laminated beam whose unreinforced opening keeps every rule of the method: GL24h 140/500,
// h_ro = 200, h_ru = 225, a = 150 (h_d = 75 = 0.15 h).
#define KEEPING_RULES()   \
    d.holzart = 2;        \
    d.holzguete = 2;      \
    d.b = 140;            \
    d.h = 500;            \
    d.h_ro = 200;         \
    d.h_ru = 225;         \
    d.a = 150

// Negative forces, and one load with mixed signs: the check takes |V_d| and |M_d|, so the print's formulas
// say so and the shear table names the magnitude. h_d = 75, h_r = 200:
// F_tV,d = 22 * 75 / 2000 * (3 - 75² / 500²) = 0.825 * 2.9775 = 2.456 kN;
// F_tM,d = 0.008 * 25000 / 200 = 1.000 kN at the left edge, 0.008 * 28000 / 200 = 1.120 kN at the right.
TEST_F(PrintReview, NegativeForcesArePrintedAsTheCheckTakesThem)
{
    KEEPING_RULES();
    d.lasten = {load(-22, -25, 0.9, 3), load(22, -25, 0.9, 3)};
    d.lasten[0].m_r = d.lasten[1].m_r = -28;
    d.lasten[1].v_r = -22;
    const std::string s = print();
    EXPECT_TABLES_REWORK(s);
    EXPECT_TRUE(has(s, u8"F╬\\tV,d╬r = |V╬\\d╬r| h╬\\d╬r / (4 h) (3 - h╬\\d╬r╬/2╬r / h╬/2╬r), F╬\\tM,d╬r = 0.008 |M╬\\d╬r| / h╬\\r╬r"));
    EXPECT_TRUE(has(s, u8"╓╬\\m,d╬r = ╒╬\\max╬r 1.5 |V╬\\d╬r| / A╬\\ef╬r"));
    EXPECT_TRUE(has(s, u8"úM╬\\o,d╬r = |V╬\\d╬r| a/2"));
    const auto opening = table_rows(s, "Querzug am Durchbruch");
    ASSERT_EQ(opening.size(), 2u);
    for (const auto& row : opening) {
        // Nr, f_t,90,d, zul F_t,90,d, then F_tV,d, F_tM,d, F_t,90,d, u_l and the same at the right edge.
        ASSERT_GE(row.size(), 11u);
        EXPECT_TRUE(shows(row[3], 2.45644)) << row[3];
        EXPECT_TRUE(shows(row[4], 1.0)) << row[4];
        EXPECT_TRUE(shows(row[7], 2.45644)) << row[7];
        EXPECT_TRUE(shows(row[8], 1.12)) << row[8];
    }
    // The shear table's |V_d|: the forces table's 22.00 without its sign, at its decimals.
    const auto shear = table_rows(s, "Schub am reduzierten Querschnitt");
    ASSERT_EQ(shear.size(), 2u);
    for (const auto& row : shear) {
        EXPECT_EQ(row[2], "22.00");
        EXPECT_EQ(row[5], "22.00");
    }
}

// A shear utilisation just within the tolerance: 1.005 < u <= 1.009 passes with the note, and the printed
// τ_m,d / f_v,d gives it again on the same side. f_v,d = 3.5 * 0.9 / 1.3 = 2.423077: with two decimals
// (2.42) the quotient would be 0.13 % larger, more than one unit of the third decimal.
TEST_F(PrintReview, AShearUtilisationWithinTheToleranceReworksToItsSide)
{
    KEEPING_RULES();
    d.biegung = 0;
    d.lasten = {load(10, 1, 0.9, 3)};
    d.cal_nachweise();
    const double per_kn = d.zeilen_schub[0].eta / 10.0;
    ASSERT_GT(per_kn, 0.0);
    d.lasten[0].v_l = d.lasten[0].v_r = std::round(1.008 / per_kn * 1000.0) / 1000.0;
    const std::string s = print();
    ASSERT_GT(d.eta_schub, 1.005);
    ASSERT_LE(d.eta_schub, 1.009);
    EXPECT_TABLES_REWORK(s);
    const auto shear = table_rows(s, "Schub am reduzierten Querschnitt");
    ASSERT_EQ(shear.size(), 1u);
    const double tau = std::stod(shear[0][3]);
    EXPECT_TRUE(shows(shear[0][1], 2.423077)) << shear[0][1];
    EXPECT_GT(std::fabs(tau / 2.42 - d.eta_schub), 0.001) << "the fixture needs f_v,d's third decimal";
    EXPECT_TRUE(has(s, u8"(Überschreitung innerhalb der Toleranz, Festlegung des Programms)"));
}

// An unreinforced opening in a deep beam: k_t,90 = (450 / 600)^0.5 = 0.866 < 1, and zul F_t,90,d =
// 0.5 l_t,90 b k_t,90 f_t,90,d reworks from the printed f_t,90,d, not from its unrounded value.
TEST_F(PrintReview, AResistanceWithKt90BelowOneReworksFromThePrintedStrength)
{
    d.holzart = 2;
    d.holzguete = 2;
    d.b = 160;
    d.h = 600;
    d.h_ro = d.h_ru = 260;
    d.a = 80;
    d.lasten = {load(30, 20, 0.9, 3), load(12.345, -7.5, 0.6, 0), load(-41, 33, 1.1, 4)};
    const std::string s = print();
    EXPECT_TABLES_REWORK(s);
    EXPECT_TRUE(has(s, u8"k╬\\t,90╬r = min{1; (450 mm / h)╬/0.5╬r} = 0.866")) << paragraph_having(paragraph_list(s), u8"k╬\\t,90");
    EXPECT_EQ(table_rows(s, "Querzug am Durchbruch").size(), 3u);
}

// Each check has one name: the result list's, the print's section heading and the summary's line of the
// checks not fulfilled.
TEST_F(PrintReview, EveryCheckHasOneNameInTheResultsThePrintAndTheSummary)
{
    for (int shape : {0, 1}) {
        SCOPED_TRACE(shape);
        SetUp();
        d.holzart = 2;
        d.holzguete = 2;
        d.typ_durchbruch = shape;
        d.lasten = {load(80, 60, 0.9, 3)};
        d.cal_nachweise();
        const std::string s = print();
        std::vector<std::string> names;
        for (const auto& r : d.nachweise) names.push_back(r.name.toStdString());
        ASSERT_EQ(names.size(), 3u);
        const std::vector<std::string> ps = paragraph_list(s);
        std::vector<std::string> headings;
        for (const std::string& p : ps) {
            std::smatch m;
            if (std::regex_search(p, m, std::regex(u8"╬@2\\.[0-9]+\\. (.*?)( in Kreismitte)?╬r$"))) headings.push_back(m[1]);
        }
        // The level-2 headings of the results: every check, by its name.
        for (const std::string& n : names)
            EXPECT_NE(std::find(headings.begin(), headings.end(), n), headings.end()) << n;
        const std::string failed = paragraph_having(ps, u8"Nicht erfüllt: ");
        for (const std::string& n : names) EXPECT_TRUE(has(failed, n + u8" u╬\\max╬r = ")) << failed;
        for (int kind : {RESULT_KIND_OPENING, RESULT_KIND_BENDING, RESULT_KIND_SHEAR})
            EXPECT_NE(std::find(names.begin(), names.end(), std::string(check_name(kind))), names.end()) << kind;
    }
}

// Opening utilisations tuned to a few ten-thousandths above 1 and above 1.009 are printed with more digits;
// every value those cells are worked from is printed deep enough to give them again: F_tV,d and F_tM,d of a
// deepened F_t,90,d (round unreinforced, plates), and the screws' R_ax,Holz,k of a deepened R_ax,d. The
// utilisation is linear in the load: s V and s M give s u, so s = target / u(V, M), forces held to 0.001 kN.
TEST_F(PrintReview, OpeningUtilisationsTunedToOneAndTheLimitReworkFromThePrint)
{
    struct Case {
        const char* what;
        std::function<void()> position;
    };
    const Case cases[] = {
        // GL24h, h 600, a round hole h_d = 600 - 2 * 255 = 90 = 0.15 h.
        {"round unreinforced", [this] { d.holzart = 2; d.holzguete = 2; d.typ_durchbruch = 1; d.h = 600; d.h_ro = d.h_ru = 255; d.a = 90; }},
        {"rectangular unreinforced", [this] { KEEPING_RULES(); }},
        {"plates", [this] { d.verstaerkt = 1; d.verst_typ = 0; d.ftk_laschen = 10; d.h_ro = d.h_ru = 84; }},
        {"screws", [this] { use_screw_position(); d.h_ro = 100, d.h_ru = 130; d.d_schraube = -1; }},
    };
    const double ratios[][2] = {{10, 5}, {7, 9}, {20, 1}, {3, 12}, {13, 4.5}};
    const double targets[] = {1.00004, 1.00013, 1.00021, 1.00029, 1.00037, 1.00046,
                              1.00904, 1.00913, 1.00921, 1.00929, 1.00937, 1.00946};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.position();
        d.biegung = d.schub = 0;
        d.lasten.clear();
        for (const auto& r : ratios) d.lasten.append(load(r[0], r[1], 0.9, 3));
        print();   // the print derives what the inputs give (the plates' f_t,k of their material) and calculates
        ASSERT_EQ(d.zeilen_durchbruch.size(), int(std::size(ratios)));
        QVector<LoadRow> tuned;
        for (int k = 0; k < int(std::size(ratios)); ++k) {
            const double per_load = d.zeilen_durchbruch[k].eta;
            ASSERT_GT(per_load, 0.0);
            for (double t : targets) {
                const double s = t / per_load;
                tuned.append(load(std::round(s * ratios[k][0] * 1000.0) / 1000.0, std::round(s * ratios[k][1] * 1000.0) / 1000.0, 0.9, 3));
            }
        }
        d.lasten = tuned;
        const std::string s = print();
        EXPECT_TABLES_REWORK(s);
        // The fixture reaches the deepened cells: most of the rows print u with four decimals or more.
        int deep = 0;
        for (const OpeningCheckRow& r : d.zeilen_durchbruch) deep += verdict_printed(r.eta).size() > 5;
        EXPECT_GT(deep, int(tuned.size()) / 2);
        EXPECT_TRUE(has(s, u8" > 1.009 ê")) << "the largest lies above the limit";
    }
}
