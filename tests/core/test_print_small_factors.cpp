// Prints at the least free k_mod (0.001, 0.002, 0.009), alone and beside a load of k_mod 0.6, of every opening
// kind and reinforcement: every strength and resistance a table prints shows significant digits (never 0.00
// beside a utilisation), and every cell, utilisation and legend line reworks within one unit of its last digit
// from what the print shows.
#include "table_reworks.h"

#include "core/print_table.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <regex>

namespace {

// The headings of the strengths and resistances a utilisation is worked against.
bool strength_heading(const std::string& h)
{
    return h.rfind(u8"f╬\\", 0) == 0 || h.rfind(u8"zul F╬\\t,90,d", 0) == 0 || h.rfind(u8"R╬\\ax,d", 0) == 0 ||
           h.rfind(u8"F╬\\t90R,d", 0) == 0 || h.rfind(u8"N╬\\R,d", 0) == 0;
}

// Every strength or resistance cell beside a utilisation that shows a number shows one that is not zero, with at
// least three significant digits.
std::vector<std::string> strengths_without_digits(const std::string& list)
{
    std::vector<std::string> faults;
    for (const ListTable& t : list_tables(list)) {
        if (t.has("KLED")) continue;
        for (std::size_t c = 0; c < t.headings.size(); ++c) {
            if (!strength_heading(t.headings[c])) continue;
            for (std::size_t i = 0; i < t.rows.size(); ++i) {
                // A row whose utilisation the section cannot verify ("n.n.") works nothing from its strength.
                if (c >= t.rows[i].size() || std::find(t.rows[i].begin(), t.rows[i].end(), "n.n.") != t.rows[i].end()) continue;
                const Printed p = printed_number(t.rows[i][c]);
                if (!p.ok) continue;
                // Significant digits: the digits after the leading zeros.
                const std::string digits = std::regex_replace(p.text, std::regex("[-.]"), "");
                const std::size_t first = digits.find_first_not_of('0');
                const std::size_t significant = first == std::string::npos ? 0 : digits.size() - first;
                if (p.value == 0.0 || significant < 3)
                    faults.push_back("row " + std::to_string(i + 1) + " " + t.headings[c] + " printed " + p.text);
            }
        }
    }
    return faults;
}

// The lines a table's cells rework from, worked again from their own printed values: A_ef = b h_ef k_cr, and
// the rods' f_k1,d = k_mod f_k1,k / γ_M from the printed f_k1,k and the forces table's k_mod and γ_M.
std::vector<std::string> legend_reworks(const std::string& list)
{
    std::vector<std::string> faults;
    std::string text;
    for (const std::string& p : PrintTest::paragraph_list(list)) text += p + "\n";
    const std::string num = "(-?[0-9]+(?:\\.[0-9]+)?)";
    const auto value = [&](const std::string& pattern) {
        std::smatch m;
        return std::regex_search(text, m, std::regex(pattern)) ? printed_number(m[m.size() - 1]) : Printed();
    };
    const Printed b = value("Balkenbreite b = " + num + " mm");
    const Printed h_ef = value(u8"h╬\\\\ef╬r = h╬\\\\ro╬r \\+ h╬\\\\ru╬r = " + num + " mm");
    const Printed k_cr = value(u8"k╬\\\\cr╬r = [^\\n]*?" + num + u8" (?:\\(|ê)");
    const Printed a_ef = value(u8"A╬\\\\ef╬r = b h╬\\\\ef╬r k╬\\\\cr╬r = " + num);
    if (a_ef.ok && b.ok && h_ef.ok && k_cr.ok && std::fabs(b.value * h_ef.value * k_cr.value - a_ef.value) > a_ef.unit * (1.0 + 1e-6))
        faults.push_back("A_ef printed " + a_ef.text + " reworks from k_cr " + k_cr.text + " as " +
                         std::to_string(b.value * h_ef.value * k_cr.value));
    const Printed fk1k = value(u8"f╬\\\\k1,k╬r = [^\\n]*?" + num + u8" N/mm╬/2╬r \\(");
    if (fk1k.ok) {
        const std::vector<PrintedLoad> loads = printed_loads(list);
        for (const ListTable& t : list_tables(list)) {
            const int c = t.column(u8"f╬\\k1,d╬r");
            for (std::size_t i = 0; c >= 0 && i < t.rows.size() && i < loads.size(); ++i) {
                const Printed cell = printed_number(t.rows[i][std::size_t(c)]);
                const double again = loads[i].kmod * fk1k.value / loads[i].gamma_m;
                if (cell.ok && std::fabs(again - cell.value) > cell.unit * (1.0 + 1e-6))
                    faults.push_back("row " + std::to_string(i + 1) + " f_k1,d printed " + cell.text + " reworks from f_k1,k " +
                                     fk1k.text + " as " + std::to_string(again));
            }
        }
    }
    // The screws' R_ax1,k = f_ax,k d l_ef,1 k_ρ and R_ax2,k = f_ax,k d l_ef,2 k_ρ of each crack line (kN), from the
    // printed f_ax,k, d, k_ρ and the line's l_ef above them.
    const Printed fax = value(u8"f╬\\\\ax,k╬r = " + num + u8" N/mm╬/2╬r für d = ");
    const Printed d_screw = value(u8"N/mm╬/2╬r für d = " + num + " mm");
    const Printed krho = value(u8"k╬\\\\╦╬r = \\(╦╬\\\\k╬r / 350\\)╬/0.8╬r = " + num);
    const std::vector<std::string> ps = PrintTest::paragraph_list(list);
    for (std::size_t i = 1; fax.ok && d_screw.ok && krho.ok && i < ps.size(); ++i) {
        for (const char* which : {"1", "2"}) {
            std::smatch r, l;
            const std::string r_key = std::string(u8"R╬\\\\ax") + which + u8",k╬r = f╬\\\\ax,k╬r d l╬\\\\ef," + which + u8"╬r k╬\\\\╦╬r = ";
            if (!std::regex_search(ps[i], r, std::regex(r_key + num)) ||
                !std::regex_search(ps[i - 1], l, std::regex(std::string(u8"l╬\\\\ef,") + which + u8"╬r = (?:[^=,]*= )?" + num)))
                continue;
            const Printed shown = printed_number(r[1]);
            const double again = 0.001 * fax.value * d_screw.value * std::stod(l[1]) * krho.value;
            if (std::fabs(again - shown.value) > shown.unit * (1.0 + 1e-6))
                faults.push_back(std::string("R_ax") + which + ",k printed " + shown.text + " reworks from k_rho " + krho.text +
                                 " as " + std::to_string(again));
        }
    }
    return faults;
}

}  // namespace

class PrintSmallFactors : public PrintTest {
protected:
    void expect_sound(const std::string& what)
    {
        SCOPED_TRACE(what);
        const std::string s = list();
        if (const char* dump = std::getenv("H2_DUMP"))
            if (what == dump) std::fprintf(stderr, "%s\n", s.c_str());
        for (const std::string& f : strengths_without_digits(s)) ADD_FAILURE() << f;
        for (const std::string& f : table_reworks(s)) ADD_FAILURE() << f;
        for (const std::string& f : legend_reworks(s)) ADD_FAILURE() << f;
    }
};

// Every kind at k_mod 0.001, 0.002 and 0.009 of a free class, alone and beside a load of k_mod 0.6.
// By hand, GL24h (f_v,k 3.5, f_t,90,k 0.5, γ_M 1.3): at k_mod 0.001 f_v,d = 0.001 * 3.5 / 1.3 = 0.0026923 and
// f_t,90,d = 0.001 * 0.5 / 1.3 = 0.00038462; at 0.009 f_v,d = 0.024231; beside them k_mod 0.6 gives 1.6154.
TEST_F(PrintSmallFactors, EveryStrengthShowsItsDigitsAndEveryCellReworks)
{
    struct Kind {
        const char* what;
        std::function<void()> position;
    };
    const Kind kinds[] = {
        {"rectangular, unreinforced", [&] { d.holzart = 2; d.holzguete = 2; d.h_ro = d.h_ru = 102; d.a = 90; }},
        {"round, unreinforced", [&] { d.holzart = 2; d.holzguete = 2; d.h_ro = d.h_ru = 90; d.a = 60; d.typ_durchbruch = 1; }},
        {"rectangular, plates", [&] { d.verstaerkt = 1; d.verst_typ = 0; d.ftk_laschen = 10; d.h_ro = d.h_ru = 84; d.a_r = 50; d.h_1 = 50; d.t_r = 20; }},
        {"round, plates", [&] { d.verstaerkt = 1; d.verst_typ = 0; d.ftk_laschen = 10; d.h_ro = d.h_ru = 84; d.a = 72; d.a_r = 50; d.h_1 = 50; d.t_r = 20; d.typ_durchbruch = 1; }},
        {"rectangular, rods", [&] { use_rods(); d.h_ro = d.h_ru = 84; }},
        {"round, rods", [&] { use_rods(); d.h_ro = d.h_ru = 84; d.a = 72; d.typ_durchbruch = 1; }},
        {"round, rods of a linear bond row", [&] { use_rods(); d.h = 600; d.h_ro = d.h_ru = 237.5; d.a = 125; d.l_e = 600; d.typ_durchbruch = 1; }},
        {"rectangular, screws", [&] { use_screw_position(); d.h_ro = 100, d.h_ru = 130; d.d_schraube = -1; }},
    };
    for (const Kind& k : kinds)
        for (const double kmod : {0.001, 0.002, 0.009})
            for (const bool beside : {false, true}) {
                SetUp();
                k.position();
                d.lasten = {load(10, 5, kmod, LOAD_CLASS_FREE)};
                if (beside) d.lasten.append(load(12, -6, 0.6, LOAD_CLASS_FREE));
                print();
                expect_sound(std::string(k.what) + ", k_mod " + std::to_string(kmod) + (beside ? " beside 0.6" : ""));
            }
    // Several small factors in one table beside a usual one: each row takes its own digits.
    SetUp();
    d.holzart = 2, d.holzguete = 2, d.b = 160, d.h = 600, d.h_ro = d.h_ru = 255, d.a = 200;
    d.lasten = {load(20, 10, 0.001, LOAD_CLASS_FREE), load(20, 10, 0.002, LOAD_CLASS_FREE), load(20, 10, 0.003, LOAD_CLASS_FREE),
                load(20, 10, 0.9, 3)};
    print();
    expect_sound("four loads of k_mod 0.001, 0.002, 0.003 and 0.9");
    // The usual row keeps the digits it needs alone: f_m,d = 0.9 * 24 / 1.3 = 16.615 shows 16.62, f_v,d = 0.9 * 3.5 /
    // 1.3 = 2.423 shows 2.42, f_t,90,d = 0.9 * 0.5 / 1.3 = 0.34615 at most four or five decimals, not the eight of
    // the small rows above it.
    for (const ListTable& t : list_tables(list()))
        for (const char* heading : {u8"f╬\\m,d╬r", u8"f╬\\v,d╬r", u8"f╬\\t,90,d╬r", u8"zul F╬\\t,90,d╬r"}) {
            const int c = t.column(heading);
            if (c < 0 || t.rows.size() != 4u) continue;
            const Printed usual = printed_number(t.rows[3][std::size_t(c)]);
            EXPECT_GE(usual.unit, 1e-5) << heading << " " << usual.text;
        }
}

// The shear table at k_mod 0.001 in GL24h: f_v,d = 0.001 * 3.5 / 1.3 = 0.0026923 N/mm², printed with its
// significant digits, and u = τ_m,d / f_v,d worked from the printed two as printed.
TEST_F(PrintSmallFactors, TheLeastShearStrengthIsPrintedWithItsDigits)
{
    d.holzart = 2;
    d.holzguete = 2;
    d.h_ro = d.h_ru = 102;
    d.a = 90;
    d.lasten = {load(10, 5, 0.001, LOAD_CLASS_FREE)};
    print();
    const std::string s = list();
    const std::vector<ListTable> tables = list_tables(s);
    const auto shear = std::find_if(tables.begin(), tables.end(), [](const ListTable& t) { return t.has(u8"f╬\\v,d╬r"); });
    ASSERT_NE(shear, tables.end());
    ASSERT_EQ(shear->rows.size(), 1u);
    const Printed fvd = printed_number(shear->rows[0][std::size_t(shear->column(u8"f╬\\v,d╬r"))]);
    ASSERT_TRUE(fvd.ok) << shear->rows[0][1];
    EXPECT_NEAR(fvd.value, 0.001 * 3.5 / 1.3, fvd.unit);
    EXPECT_LE(fvd.unit, 1e-6) << fvd.text;   // five significant digits at least
    const Printed tau = printed_number(shear->rows[0][std::size_t(shear->column(OLI_TAU_U8 u8"╬\\m,d╬r"))]);
    const Printed u = printed_number(shear->rows[0][std::size_t(shear->column("u", 3))]);
    EXPECT_GT(u.value, 100.0);
    EXPECT_NEAR(tau.value / fvd.value, u.value, u.unit) << tau.text << " / " << fvd.text << " = " << u.text;
}

// The table alone: u = τ / f_v,d with f_v,d declared at two decimals. At k_mod 0.001, f_v,d = 0.001 * 3.5 / 1.3 =
// 0.0026923 prints 0.00, and τ / 0.00 is no number: the row counts as far off as a row can be, not as reworking
// from nothing, and both take the digits that give u = 0.5587 / 0.0026923 = 207.52 again within its last digit.
// Beside it a usual row (f_v,d = 0.6 * 3.5 / 1.3 = 1.6154, τ = 0.100, u = 0.0619 shows 0.062, and 0.100 / 1.62 =
// 0.0617 shows it too) keeps the column's two decimals.
TEST(PrintTableDigits, ADivisorThatShowsAsZeroIsDeepenedOnItsOwnRow)
{
    const double fvd_small = 0.001 * 3.5 / 1.3, fvd_usual = 0.6 * 3.5 / 1.3;
    const double tau_small = 0.55871234, tau_usual = 0.100;
    // f_v,d is not declared a strength here: only the rework deepens it.
    PrintTable t(4, 2);
    t.row_numbers("Nr", 3);
    double* fvd = t.numbers(" ", "f_v,d", "N/mm2", 6, 2);
    double* tau = t.numbers(" ", "tau", "N/mm2", 7, 3);
    double* u = t.utilisations(" ", "u", 7);
    fvd[0] = fvd_small, tau[0] = tau_small, u[0] = tau_small / fvd_small;
    fvd[1] = fvd_usual, tau[1] = tau_usual, u[1] = tau_usual / fvd_usual;
    t.reworks(u, {tau, fvd}, [=](int, const PrintTable::Printed& at) { return at(tau) / at(fvd); });
    EXPECT_EQ(t.decimals(fvd), 2);   // the column keeps the usual row's digits
    EXPECT_EQ(t.decimals(tau), 3);
    const int fvd_digits = t.deepest_decimals(fvd), tau_digits = t.deepest_decimals(tau);
    const auto shown = [](double v, int decimals) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
        return std::strtod(buf, nullptr);
    };
    ASSERT_GT(shown(fvd_small, fvd_digits), 0.0) << fvd_digits;
    const double again = shown(tau_small, tau_digits) / shown(fvd_small, fvd_digits);
    EXPECT_NEAR(again, shown(u[0], 3), 0.001) << tau_digits << " " << fvd_digits;
}
