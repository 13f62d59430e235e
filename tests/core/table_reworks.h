// Every table cell of a printed list worked again from the values the list prints (its row, its section's lines,
// the forces table and the input data's strengths), as a checking engineer reworks it: the faults are each cell
// more than one unit of its last digit off, and each utilisation on another side of 1 or of 1.009.
#pragma once
#include "list_tables.h"
#include "test_print_fixture.h"

#include "core/tavo52_data.h"
#include "output/oli_glyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

// A printed number's value and the unit of its last digit.
struct Printed {
    std::string text;
    double value = std::nan("");
    double unit = 1.0;
    bool ok = false;
};

inline Printed printed_number(const std::string& text)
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
inline int side_of(double eta) { return eta <= 1.0 + 1e-9 ? 0 : eta <= 1.009 + 1e-9 ? 1 : 2; }

// The number the list prints first after the pattern's last group; NaN where it prints none.
inline double list_value(const std::string& text, const std::string& pattern)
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

inline std::vector<PrintedLoad> printed_loads(const std::string& list)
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
inline std::vector<std::string> table_reworks(const std::string& list)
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
    // A fit below 1 is stated against 1, and the value taken follows the arrow.
    const double kappa_taken = list_value(text, u8"ê ╒╬\\\\max╬r = " + num + ": nicht kleiner als");
    if (std::isfinite(kappa_taken)) kappa = kappa_taken;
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
        const std::string with = "(?: < 1)? mit a = ";   // a fit below 1 is stated against 1
        const double ka = list_value(text, kp + with + num), kh_ = list_value(text, kp + with + "[0-9.]+ mm, h = " + num),
                     khd = list_value(text, kp + with + u8"[0-9.]+ mm, h = [0-9.]+ mm, h╬\\\\d╬r = " + num);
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

