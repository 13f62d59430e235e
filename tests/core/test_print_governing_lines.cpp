// The lines and rows of loads whose V_d changes sign (or is zero at one edge), read as a checking engineer
// reads them: each row names the forces its values come from, also where its section cannot be verified,
// every utilisation of a line reworks from the printed values to its verdict's side of 1 and of 1.009, and
// the print says why a load is checked at its edges.
#include "test_print_fixture.h"

#include "core/verdict.h"

#include <cmath>
#include <regex>
#include <string>
#include <vector>

namespace {

// Where a utilisation lies against the verdict: at most 1, within the tolerance, or beyond the limit.
int side_of(double eta) { return eta <= 1.0 + 1e-9 ? 0 : eta <= 1.009 + 1e-9 ? 1 : 2; }

// The unit of a printed number's last digit.
double unit_of(const std::string& text)
{
    const std::size_t point = text.find('.');
    return std::pow(10.0, -(point == std::string::npos ? 0 : int(text.size() - point - 1)));
}

// A printed value worked again from other printed values: within one unit of its last digit.
::testing::AssertionResult reworks(const std::string& printed, double again)
{
    const double shown = std::stod(printed);
    if (std::fabs(shown - again) <= unit_of(printed) * (1.0 + 1e-6)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << printed << " reworks as " << again;
}

// A line's utilisations: the mean's, the left edge's and the right edge's, as printed.
struct GoverningLine {
    int load = 0;
    std::string u[3];
};

std::vector<GoverningLine> governing_lines(const std::string& section_text)
{
    std::vector<GoverningLine> lines;
    const std::regex line(u8"Last ([0-9]+) \\(V╬\\\\d╬r = [^)]* kN\\): u = ([0-9.]+) \\(Mittel\\), ([0-9.]+) \\(linker Rand\\), "
                          u8"([0-9.]+) \\(rechter Rand\\)");
    for (auto it = std::sregex_iterator(section_text.begin(), section_text.end(), line); it != std::sregex_iterator(); ++it)
        lines.push_back({std::stoi((*it)[1]) - 1, {(*it)[2], (*it)[3], (*it)[4]}});
    return lines;
}

}  // namespace

class PrintGoverningLines : public PrintTest {
protected:
    // The text of one section: from its heading to the next section's.
    static std::string section(const std::string& joined, const std::string& heading)
    {
        const std::size_t from = joined.find(heading);
        if (from == std::string::npos) return std::string();
        const std::size_t to = joined.find(u8"╬@2.", from + heading.size());
        return joined.substr(from, to == std::string::npos ? std::string::npos : to - from);
    }

    // Each edge's printed N_d, V_d and M_d of every load: the forces table's row from its third cell.
    struct EdgeForces {
        double n[2], v[2], m[2];
        // The forces of a row's column "Kräfte": the mean of both printed edges or one edge's own.
        double at(const double (&f)[2], const std::string& which) const
        {
            return which == "links" ? f[0] : which == "rechts" ? f[1] : (f[0] + f[1]) / 2.0;
        }
    };
    std::vector<EdgeForces> printed_forces(const std::string& list_text)
    {
        std::vector<EdgeForces> out;
        for (const auto& r : table_rows(list_text, u8"Schnittgr")) {
            EXPECT_GE(r.size(), 8u);
            if (r.size() < 8) continue;
            out.push_back({{std::stod(r[2]), std::stod(r[5])}, {std::stod(r[3]), std::stod(r[6])}, {std::stod(r[4]), std::stod(r[7])}});
        }
        return out;
    }

    // GL24h 120/600, h_ro = h_ru = 255 (h_d 90 = 0.15 h), a = 90: no rule broken, rectangular or round.
    void glulam_beam(int shape)
    {
        d.holzart = 2, d.holzguete = 2;
        d.b = 120, d.h = 600, d.h_ro = 255, d.h_ru = 255, d.a = 90;
        d.typ_durchbruch = shape;
    }
};

// A section that cannot be verified still shows each row's stresses: the row names the forces they come from.
// C24 (solid softwood) breaks the rule of the wood kind of an unreinforced opening; 120/600, h_ro = h_ru = 255,
// a = 90. W_n = I_nz / 300 = 120 (2 * 255³ / 12 + 2 * 255 * 172.5²) / 300 = 2,152,710,000 / 300 = 7,175,700 mm³,
// W_o = W_u = 120 * 255² / 6 = 1,300,500 mm³, ΔM = 0.0005 * 90 * 255 / 510 |V_d| = 0.0225 |V_d| kNm;
// k_cr = 2.0 / 4.0 = 0.5, A_ef = 120 * 510 * 0.5 = 30600 mm².
//   Round, V -14.1 / 15.7, M -9.8 / 11.3: the right edge's forces (the larger |M| and |V|) are the row's:
//     σ_M,o,d = -11.3e6 / 7175700 = -1.574759 (the mean M 0.75 gives -0.104520, the left -9.8 +1.365720);
//     τ_m,d = 1.5 * 15.7e3 / 30600 = 0.769608 without κ_max (the mean 0.8 kN gives 0.039216), |V_d| 15.70.
//   Rectangular, V 15.7 / -14.1, M -11.3 / 9.8: the left edge's:
//     σ_M,o,d = 1.574759, Δσ_M,o,d = 15.7 * 0.0225e6 / 1300500 = 0.271626 (ΔM with the sign of M_d, negative),
//     σ_o,d = 1.846385; the right edge would give 1.365720 + 0.243945 = 1.609665.
TEST_F(PrintGoverningLines, RowsOfASectionNotVerifiableNameTheForcesTheirValuesComeFrom)
{
    struct Case {
        int shape;
        double v_l, v_r, m_l, m_r;
        const char* forces;   // the edge the row's values come from
        double sigma_m_o, tau;
    };
    const Case cases[] = {
        {1, -14.1, 15.7, -9.8, 11.3, "rechts", -1.574759, 0.769608},
        {0, 15.7, -14.1, -11.3, 9.8, "links", 1.574759, NAN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.forces);
        SetUp();
        d.b = 120, d.h = 600, d.h_ro = 255, d.h_ru = 255, d.a = 90;
        d.typ_durchbruch = c.shape;
        d.schub_kappa_kreis = 0;
        LoadRow l = load(0, 0, 0.9, 3);
        l.v_l = c.v_l, l.v_r = c.v_r, l.m_l = c.m_l, l.m_r = c.m_r;
        d.lasten = {l};
        const std::string list_text = print();
        const std::string s = joined_paragraphs(list_text);
        const std::vector<EdgeForces> f = printed_forces(list_text);
        ASSERT_EQ(f.size(), 1u);
        const double w_no = number_after(s, u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = "), w_o = number_after(s, u8"W╬\\o╬r = b h╬\\ro╬r╬/2╬r / 6 = ");
        EXPECT_NEAR(w_no, 7175.7, 0.5);
        // Nr, Kräfte, f_m,d, f_t,d, f_c,d, σ_N,d, σ_M,o,d, σ_M,u,d, [Δσ_M,o,d, Δσ_M,u,d,] σ_o,d, σ_u,d, u_o,d, u_u,d, u
        const auto bending = table_rows(list_text, "Biegung am Durchbruch");
        ASSERT_EQ(bending.size(), 1u);
        const std::vector<std::string>& r = bending[0];
        ASSERT_GE(r.size(), 13u);
        EXPECT_EQ(r[1], c.forces);
        EXPECT_EQ(std::vector<std::string>(r.end() - 3, r.end()), std::vector<std::string>(3, "n.n."));
        // The stresses from the forces the row names, with the printed moduli (kNm / cm³ -> N/mm²).
        const double m = f[0].at(f[0].m, r[1]), v = std::fabs(f[0].at(f[0].v, r[1]));
        EXPECT_TRUE(reworks(r[6], -1000.0 * m / w_no));
        EXPECT_NEAR(std::stod(r[6]), c.sigma_m_o, unit_of(r[6]));
        if (c.shape == 0) {
            const double delta = std::copysign(v * 45.0 * 0.5 / 1000.0, m);   // |V_d| a/2 h_ro / (h_ro + h_ru), kNm
            EXPECT_TRUE(reworks(r[8], -1000.0 * delta / w_o));
            EXPECT_TRUE(reworks(r[10], std::stod(r[5]) + std::stod(r[6]) + std::stod(r[8])));
            EXPECT_NEAR(std::stod(r[10]), 1.846385, unit_of(r[10]));
        }
        EXPECT_TRUE(has(s, u8"Mittel und beide Ränder nicht nachweisbar; die Tabelle zeigt die Werte mit den Kräften des " +
                               std::string(c.forces == std::string("links") ? "linken" : "rechten") + " Randes"))
            << s;
        EXPECT_TRUE(has(section(s, "Biegung am Durchbruch"), "n.n.: nicht nachweisbar")) << s;
        if (c.shape != 1) continue;
        // Nr, Kräfte, f_v,d, |V_d|, τ_m,d, u
        const auto shear = table_rows(list_text, "Schub am reduzierten Querschnitt in Kreismitte");
        ASSERT_EQ(shear.size(), 1u);
        ASSERT_EQ(shear[0].size(), 6u);
        EXPECT_EQ(shear[0][1], c.forces);
        EXPECT_EQ(shear[0][3], "15.70");
        const double a_ef = number_after(s, u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = ");
        EXPECT_EQ(a_ef, 30600);
        EXPECT_TRUE(reworks(shear[0][4], 1500.0 * std::fabs(f[0].at(f[0].v, shear[0][1])) / a_ef));
        EXPECT_NEAR(std::stod(shear[0][4]), c.tau, unit_of(shear[0][4]));
        EXPECT_EQ(shear[0][5], "n.n.");
    }
}

// The print says why a load whose V_d is zero at one edge is checked at its edges, in bending and in a round
// opening's shear. GL24h 120/600 as above, k_mod 0.9: f_m,d = 24 * 0.9 / 1.3 = 16.615385, f_v,d = 3.5 * 0.9 / 1.3
// = 2.423077, A_ef = 120 * 510 * 2.5 / 3.5 = 43714.29 mm² (κ_max left out of the round opening's stress).
//   Rectangular, V 0 / 30, M 10 / 10: σ_M = 10e6 / 7175700 = 1.393592, ΔM / W_o = 0.0225 |V_d| / 1.3005:
//     mean (1.393592 + 0.259516) / 16.615385 = 0.099; left 1.393592 / 16.615385 = 0.084;
//     right (1.393592 + 0.519031) / 16.615385 = 0.115, which governs.
//   Round, V 0 / 30: τ = 1500 |V_d| / 43714.29: mean 15 -> 0.514706, u 0.212; left 0 -> 0.000;
//     right 30 -> 1.029412, u 0.425, which governs.
TEST_F(PrintGoverningLines, ALoadWithZeroShearAtOneEdgeIsCheckedAtItsEdgesForAReasonTheLineGives)
{
    const std::string reason = u8"Wechselt V╬\\d╬r zwischen den Rändern das Vorzeichen oder ist es an nur einem Rand null, so wird "
                               u8"die Last auch mit ";
    const std::string legend = u8"links / rechts die Kräfte dieses Randes (maßgebend, wo V╬\\d╬r das Vorzeichen wechselt oder an nur "
                               u8"einem Rand null ist, s. u.)";
    struct Case {
        int shape;
        const char* section;
        const char* forces;   // the forces each edge is checked with
        const char* line;     // the load's line, where the test pins it
    };
    const Case cases[] = {
        {0, "Biegung am Durchbruch", u8"N╬\\d╬r, |V╬\\d╬r| und M╬\\d╬r",
         u8"kN): u = 0.099 (Mittel), 0.084 (linker Rand), 0.115 (rechter Rand) ê maßgebend: rechter Rand"},
        {1, "Biegung am Durchbruch", u8"N╬\\d╬r, |V╬\\d╬r| und M╬\\d╬r", nullptr},
        {1, "Schub am reduzierten Querschnitt in Kreismitte", u8"|V╬\\d╬r|",
         u8"kN): u = 0.212 (Mittel), 0.000 (linker Rand), 0.425 (rechter Rand) ê maßgebend: rechter Rand"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        SetUp();
        glulam_beam(c.shape);
        d.schub_kappa_kreis = 0;
        LoadRow l = load(0, 10, 0.9, 3);
        l.v_r = 30;
        d.lasten = {l};
        const std::string text = section(joined_paragraphs(print()), c.section);
        EXPECT_TRUE(has(text, reason + c.forces + u8" jedes Randes nachgewiesen; die größte Ausnutzung ist maßgebend, die Tabelle "
                                                  u8"zeigt ihre Werte."))
            << text;
        EXPECT_TRUE(has(text, legend)) << text;
        if (c.line) {
            EXPECT_TRUE(has(text, c.line)) << text;
        }
    }
}

// Utilisations tuned to within 2·10⁻⁵ below 1 and below 1.009 at the governing edge of a load whose V_d changes
// sign: each line's value and the table row that shows the governing edge rework from the printed values to the
// verdict's side, not only to within a unit of the last digit. A check's utilisation is linear in the governing
// edge's force (the other forces kept): s = (target - u) / slope of one more kNm (or kN) moves it onto the target,
// the force held to 0.001.
//   Bending, GL24h 120/600 rectangular as above, k_mod 0.9 and 1.1: u = (|M| / W_n + 0.0225 |V| / W_o) / f_m,d,
//   slope 1e6 / 7175700 / 16.615385 = 0.0083870 per kNm at k_mod 0.9 (8.4·10⁻⁶ per 0.001 kNm).
//   Shear, the round opening with κ_max = 1.84 (1 + 90/600) (90/600)^0.2 = 1.4479, b = 240: A_ef = 240 * 510 / 1.4 =
//   87428.57 mm², u = 1.5 κ_max |V_d| / A_ef / f_v,d, slope 1500 * 1.4479 / 87428.57 / 2.423077 = 0.010252 per kN
//   at k_mod 0.9 (1.03·10⁻⁵ per 0.001 kN).
TEST_F(PrintGoverningLines, LinesTunedJustBelowOneAndTheLimitReworkToTheirVerdictsSide)
{
    const double limits[] = {1.0, 1.009};
    const double below[] = {0.3e-5, 0.7e-5, 1.1e-5, 1.5e-5, 1.9e-5};
    // f_m,d = 24 k_mod / 1.3 and f_v,d = 3.5 k_mod / 1.3 at two decimals: 0.7 gives 12.92 (12.923077) and 1.88
    // (1.884615), 1.0 gives 18.46 (18.461538) and 2.69 (2.692308), both taken down, so that the rework from the
    // table's first digits lands above the value; 0.9 takes both up (16.62, 2.42).
    const double kmods[] = {0.7, 1.0, 0.9};
    const std::pair<int, bool> settings[] = {{0, true}, {0, false}, {1, true}, {1, false}};   // shape, tuned edge governs
    for (const auto& setting : settings) {
        const int shape = setting.first;
        const bool tuned_governs = setting.second;
        SCOPED_TRACE(shape ? "round, shear" : "rectangular, bending");
        SCOPED_TRACE(tuned_governs ? "the tuned edge governs" : "the other edge governs");
        SetUp();
        glulam_beam(shape);
        if (shape == 1) d.b = 240, d.schub_kappa_kreis = 1, d.biegung = 0;
        else d.schub = 0;
        // One load per target, the tuned edge alternating. The tuned edge governs, or the other edge governs with 1.3
        // times its forces: the line's value of an edge the table does not show reworks to its side too, where no row
        // of the table needs deeper strengths.
        struct Target {
            double u;
            int edge, governs;
        };
        std::vector<Target> targets;
        d.lasten.clear();
        for (double limit : limits)
            for (double gap : below)
                for (double kmod : kmods) {
                    const int edge = targets.size() % 2 ? FORCES_RIGHT : FORCES_LEFT;
                    const int other = edge == FORCES_LEFT ? FORCES_RIGHT : FORCES_LEFT;
                    targets.push_back({limit - gap, edge, tuned_governs ? edge : other});
                    LoadRow l = load(0, 0, kmod, LOAD_CLASS_FREE);   // a free k_mod, as given
                    // V_d changes sign between the edges; the other edge's forces 0.55 or 1.3 times the tuned one's.
                    const double tuned = shape ? 120.0 : 30.0, beside = (tuned_governs ? -0.55 : -1.3) * tuned;
                    l.v_l = edge == FORCES_LEFT ? tuned : beside, l.v_r = edge == FORCES_LEFT ? beside : tuned;
                    const double m = shape ? 1.0 : -80.0, m_beside = shape ? 1.0 : (tuned_governs ? 40.0 : 104.0);
                    l.m_l = edge == FORCES_LEFT ? m : m_beside, l.m_r = edge == FORCES_LEFT ? m_beside : m;
                    d.lasten.append(l);
                }
        // The tuned force: the bending's |M| or the round shear's |V| at the governing edge.
        const auto force = [&](LoadRow& l, int edge) -> double& {
            if (shape) return edge == FORCES_LEFT ? l.v_l : l.v_r;
            return edge == FORCES_LEFT ? l.m_l : l.m_r;
        };
        const auto eta = [&](int i) {
            d.cal_nachweise();
            return shape ? d.zeilen_schub[i].eta_at[targets[i].edge] : d.zeilen_biegung[i].eta_at[targets[i].edge];
        };
        for (int i = 0; i < d.lasten.size(); ++i) {
            double& f = force(d.lasten[i], targets[i].edge);
            const double sign = f < 0 ? -1.0 : 1.0;
            const double u0 = eta(i);
            f += sign;
            const double slope = eta(i) - u0;
            f -= sign;
            f = sign * std::floor((std::fabs(f) + (targets[i].u - u0) / slope) * 1000.0) / 1000.0;
            while (eta(i) > targets[i].u) f -= sign * 0.001;
            const double u = eta(i);
            ASSERT_GT(u, targets[i].u - 2e-5) << i;
            ASSERT_LE(u, targets[i].u) << i;
            // The other edge that governs: 1.3 times the tuned force, of the other sign (its own utilisation alone).
            if (targets[i].governs != targets[i].edge) force(d.lasten[i], targets[i].governs) = -1.3 * f;
        }
        d.cal_nachweise();
        for (int i = 0; i < d.lasten.size(); ++i) {
            const int forces_at = shape ? d.zeilen_schub[i].forces_at : d.zeilen_biegung[i].forces_at;
            ASSERT_EQ(forces_at, targets[i].governs) << i;
        }
        const std::string list_text = print();
        const std::string s = joined_paragraphs(list_text);
        const std::vector<EdgeForces> f = printed_forces(list_text);
        ASSERT_EQ(f.size(), targets.size());
        const std::string heading = shape ? "Schub am reduzierten Querschnitt in Kreismitte" : "Biegung am Durchbruch";
        const std::vector<GoverningLine> lines = governing_lines(section(s, heading));
        ASSERT_EQ(lines.size(), targets.size());
        const auto rows = table_rows(list_text, heading);
        ASSERT_EQ(rows.size(), targets.size());
        // The section's printed values a line reworks from.
        const auto unless_round = [&](const char* key) { return shape ? NAN : number_after(s, key); };
        const double w_no = unless_round(u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = "),
                     w_nu = unless_round(u8"W╬\\nu╬r = I╬\\nz╬r / (h - z╬\\s╬r) = "),
                     w_o = unless_round(u8"W╬\\o╬r = b h╬\\ro╬r╬/2╬r / 6 = "), w_u = unless_round(u8"W╬\\u╬r = b h╬\\ru╬r╬/2╬r / 6 = ");
        const double kappa = shape ? number_after(s, u8"╒╬\\max╬r = 1.84 (1 + a/h) (h╬\\d╬r/h)╬/0.2╬r = ") : NAN;
        const double a_ef = shape ? number_after(s, u8"A╬\\ef╬r = b h╬\\ef╬r k╬\\cr╬r = ") : NAN;
        int near_limit = 0;
        for (const GoverningLine& line : lines) {
            SCOPED_TRACE("load " + std::to_string(line.load + 1));
            const EdgeForces& e = f[std::size_t(line.load)];
            const std::vector<std::string>& r = rows[std::size_t(line.load)];
            const char* which[3] = {"Mittel", "links", "rechts"};
            for (int at = FORCES_MEAN; at <= FORCES_RIGHT; ++at) {
                double again = 0.0;
                if (shape) {
                    // Nr, Kräfte, f_v,d, |V_d|, τ_m,d, u
                    again = 1.5 * kappa * std::fabs(e.at(e.v, which[at])) * 1000.0 / a_ef / std::stod(r[2]);
                } else {
                    // Nr, Kräfte, f_m,d, ...: N_d is 0, so u = max(|σ_o|, |σ_u|) / f_m,d; ΔM = |V_d| a/2 shared by the
                    // chords (a/2 = 45 mm, h_ro = h_ru), with the sign of M_d; kNm / cm³ -> N/mm².
                    const double m = e.at(e.m, which[at]), v = std::fabs(e.at(e.v, which[at]));
                    const double delta = std::copysign(v * 45.0 * 0.5 / 1000.0, m);
                    const double upper = -1000.0 * m / w_no - 1000.0 * delta / w_o, lower = 1000.0 * m / w_nu + 1000.0 * delta / w_u;
                    again = std::max(std::fabs(upper), std::fabs(lower)) / std::stod(r[2]);
                }
                EXPECT_TRUE(reworks(line.u[at], again)) << which[at];
                EXPECT_EQ(side_of(again), side_of(std::stod(line.u[at]))) << which[at] << " " << line.u[at] << " reworks as "
                                                                          << std::to_string(again);
            }
            // The table's row shows the governing edge's values: its u reworks from its printed stresses and strength
            // by the printed formula, u = σ_N,d / f_t,d + |σ_M,d + Δσ_M,d| / f_m,d with σ_N,d = 0 (Nr, Kräfte, f_m,d,
            // f_t,d, f_c,d, σ_N,d, σ_M,o,d, σ_M,u,d, Δσ_M,o,d, Δσ_M,u,d, ...), or τ_m,d / f_v,d.
            EXPECT_EQ(r[1], which[targets[std::size_t(line.load)].governs]);
            const std::string& u = r.back();
            const auto cell = [&](std::size_t c) { return std::stod(r[c]); };
            const double from_row = shape ? cell(4) / cell(2)
                                          : std::max(std::fabs(cell(6) + cell(8)), std::fabs(cell(7) + cell(9))) / cell(2);
            EXPECT_TRUE(reworks(u, from_row));
            EXPECT_EQ(side_of(from_row), side_of(std::stod(u))) << u << " reworks as " << std::to_string(from_row);
            const std::string& tuned = line.u[targets[std::size_t(line.load)].edge];
            near_limit += side_of(std::stod(tuned)) == 1 || std::stod(tuned) > 0.99;
        }
        EXPECT_EQ(near_limit, int(targets.size()));
    }
}
