// One value, one form: a value the print shows in two places shows the same digits in both. The scan reads a
// whole list as a checking engineer does: every "symbol = number" of its lines under the symbol's name, and
// every table cell under its heading and row, a force-bound cell under the edge whose forces it comes from
// (both edges' alike where the forces table prints the same forces at both). Two texts of one key that are
// the same number at different digits ("0.50" and "0.500", "15.0" and "15") are a fault.
#include "list_tables.h"
#include "test_print_fixture.h"
#include "golden_positions.h"

#include <filesystem>
#include <functional>
#include <typeinfo>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

int decimals_of_text(const std::string& t)
{
    const std::size_t point = t.find('.');
    return point == std::string::npos ? 0 : int(t.size() - point - 1);
}

bool is_number(const std::string& t)
{
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    return std::regex_match(t, number);
}

// Two texts of one number at different digits: the deeper one rounded to the other's digits gives it.
bool one_number_two_forms(const std::string& a, const std::string& b)
{
    if (a == b || !is_number(a) || !is_number(b) || decimals_of_text(a) == decimals_of_text(b)) return false;
    const std::string& shallow = decimals_of_text(a) < decimals_of_text(b) ? a : b;
    const std::string& deep = decimals_of_text(a) < decimals_of_text(b) ? b : a;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals_of_text(shallow), std::stod(deep));
    return std::string(buf) == shallow || (std::string(buf) == "-" + shallow) || ("-" + std::string(buf) == shallow);
}

// A list's lines, the writer's split pieces joined again.
std::vector<std::string> lines_of(const std::string& list)
{
    std::vector<std::string> out;
    for (const std::string& p : PrintTest::paragraph_list(list)) {
        if (!out.empty() && p.rfind("  ", 0) == 0) out.back() += p;
        else out.push_back(p);
    }
    return out;
}

// Every key printed with two texts of one number, named with both.
std::vector<std::string> two_forms(const std::string& list)
{
    std::map<std::string, std::set<std::string>> seen;
    // The lines: a number after the last " = " of a clause belongs to the clause's first symbol.
    const std::regex value(" = (-?[0-9]+(?:\\.[0-9]+)?)(?![0-9.])");
    std::smatch heights;
    const bool symmetric = std::regex_search(list, heights, std::regex(u8"h╬\\\\ro╬r = ([0-9.]+) mm, h╬\\\\ru╬r = ([0-9.]+) mm")) &&
                           heights[1] == heights[2];
    const std::map<std::string, std::string> mirrored = {{u8"W╬\\nu╬r", u8"W╬\\no╬r"}, {u8"W╬\\u╬r", u8"W╬\\o╬r"},
                                                         {u8"A╬\\u╬r", u8"A╬\\o╬r"}};
    for (const std::string& l : lines_of(list)) {
        for (auto it = std::sregex_iterator(l.begin(), l.end(), value); it != std::sregex_iterator(); ++it) {
            const std::size_t at = std::size_t(it->position(0));
            std::size_t start = 0;
            for (const char* boundary : {", ", "; ", "(", ": ", " mit ", " für ", " und "}) {
                const std::size_t b = l.rfind(boundary, at);
                if (b != std::string::npos && b + std::strlen(boundary) > start && b < at) start = b + std::strlen(boundary);
            }
            // Every symbol the chain sets equal to the number ("d_h = d_k = 10"); a term of more than one word
            // ("I_nz / z_s") is none. The chain's first symbol may follow a word ("Zeile d").
            std::vector<std::string> symbols;
            for (std::size_t from = start, eq = l.find(" = ", from); eq != std::string::npos && eq <= at;
                 from = eq + 3, eq = l.find(" = ", from)) {
                std::string term = l.substr(from, eq - from);
                if (from == start && term.rfind(' ') != std::string::npos) term = term.substr(term.rfind(' ') + 1);
                if (!term.empty() && term.find(' ') == std::string::npos && !is_number(term)) symbols.push_back(term);
            }
            for (std::string symbol : symbols) {
                // A utilisation takes the digits of its own verdict.
                if (symbol[0] == 'u') continue;
                // A symmetric section's lower values are its upper ones.
                if (symmetric && mirrored.count(symbol)) symbol = mirrored.at(symbol);
                seen[symbol].insert((*it)[1]);
            }
        }
    }
    // The tables: the forces table tells which loads have the same forces at both edges.
    const std::vector<ListTable> tables = list_tables(list);
    std::map<std::size_t, std::map<std::string, std::string>> forces;   // row -> "V,l" -> text
    for (const ListTable& t : tables) {
        if (t.column("KLED") < 0) continue;
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const std::vector<std::string>& r = t.rows[i];
            // From the right: γ_M, k_mod, the class's words, then the six forces.
            std::size_t k = r.size() >= 3 ? r.size() - 3 : 0;
            while (k > 0 && !is_number(r[k])) --k;
            if (k < 6) continue;
            const auto magnitude = [](std::string s) { return s[0] == '-' ? s.substr(1) : s; };
            forces[i] = {{"N,l", r[k - 5]}, {"V,l", magnitude(r[k - 4])}, {"M,l", magnitude(r[k - 3])},
                         {"N,r", r[k - 2]}, {"V,r", magnitude(r[k - 1])}, {"M,r", magnitude(r[k])}};
            for (const auto& f : forces[i]) seen[f.first + "@" + std::to_string(i)].insert(f.second);
        }
    }
    // The forces a heading's cell comes from.
    const std::map<std::string, std::vector<std::string>> bound = {
        {u8"F╬\\tV,d╬r", {"V"}}, {u8"F╬\\tM,d╬r", {"M"}}, {u8"F╬\\t,90,d╬r", {"V", "M"}},
        {u8"╓╬\\ef,d╬r", {"V", "M"}}, {u8"╠╬\\t,d╬r", {"V", "M"}}, {u8"╓╬\\m,d╬r", {"V"}}};
    for (const ListTable& t : tables) {
        if (t.column("KLED") >= 0) continue;
        const int kraefte = t.column(u8"Kräfte");
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const std::vector<std::string>& r = t.rows[i];
            if (r.size() != t.headings.size()) continue;   // a row the scan cannot split
            const auto same_at_both = [&](const std::vector<std::string>& of) {
                for (const std::string& f : of)
                    if (!forces.count(i) || forces[i][f + ",l"] != forces[i][f + ",r"]) return false;
                return true;
            };
            for (std::size_t c = 0; c < t.headings.size(); ++c) {
                const std::string& h = t.headings[c];
                if (!is_number(r[c]) || h == "Nr" || h.rfind("u", 0) == 0) continue;
                std::string key = h + "@" + std::to_string(i);
                if (h == u8"|V╬\\d╬r|") {
                    // An edge's own V_d, or the mean of equal edges, is the forces table's V_d.
                    std::string edge = t.edges[c];
                    if (edge.empty() && kraefte >= 0) edge = r[std::size_t(kraefte)] == "links" ? "l" : r[std::size_t(kraefte)] == "rechts" ? "r" : "";
                    if (edge.empty() && same_at_both({"V"})) edge = "l";
                    if (edge.empty()) continue;
                    key = "V," + edge + "@" + std::to_string(i);
                } else if (bound.count(h) && !same_at_both(bound.at(h))) {
                    key += "," + t.edges[c];
                }
                seen[key].insert(r[c]);
            }
        }
    }
    std::vector<std::string> faults;
    for (const auto& k : seen)
        for (const std::string& a : k.second)
            for (const std::string& b : k.second)
                if (a < b && one_number_two_forms(a, b)) faults.push_back(k.first + ": " + a + " and " + b);
    return faults;
}

}  // namespace

// The scan itself: two forms of one number are found, under a symbol and in a table row; two numbers are not.
TEST(PrintOneForm, TheScanTellsTwoFormsOfOneNumberFromTwoNumbers)
{
    EXPECT_TRUE(one_number_two_forms("0.50", "0.500"));
    EXPECT_TRUE(one_number_two_forms("15", "15.0"));
    EXPECT_TRUE(one_number_two_forms("5992", "5991.6"));
    EXPECT_TRUE(one_number_two_forms("-22.700", "-22.7000"));
    EXPECT_FALSE(one_number_two_forms("5992", "5993.6"));
    EXPECT_FALSE(one_number_two_forms("2.62", "2.63"));
    EXPECT_FALSE(one_number_two_forms("2.62", "2.62"));
    const std::string list = "#SHOWPARA\n0x0\n7\n-1\n f╬\\t,90,k╬r = 0.50 N/mm, a = 3 mm\n#END_OF_TEXT\n"
                             "#SHOWPARA\n0x0\n7\n-1\n l = 2 mm, f╬\\t,90,k╬r = 0.500 N/mm\n#END_OF_TEXT\n";
    EXPECT_EQ(two_forms(list), std::vector<std::string>({u8"f╬\\t,90,k╬r: 0.50 and 0.500"}));
}

class PrintOneFormTest : public PrintTest {};

// Every golden print shows each value in one form.
TEST_F(PrintOneFormTest, EveryGoldenPrintShowsEachValueInOneForm)
{
    const std::string dir_golden = std::filesystem::path(TAVO_TEST_DATA_DIR "/../golden").lexically_normal().string();
    int scanned = 0;
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        const std::string list = codepage::cp437_to_utf8(testutil::read_file(dir_golden + "/" + c.name + ".oli"));
        ASSERT_FALSE(list.empty());
        for (const std::string& f : two_forms(list)) ADD_FAILURE() << f;
        ++scanned;
    }
    EXPECT_EQ(scanned, int(std::size(kGoldenCases)));
}

// Fresh prints of every kind show each value in one form, and the values the issue named by hand:
//   a round opening's |V_d| of a load with -22.7 kN at both edges is the forces table's 22.700 (the forces hold
//   thousandths for the other load), while the mean of 10.001 and 10.002, 10.0015, takes its fourth decimal;
//   f_t,90,k 0.5 prints 0.500 in the input data as in the tension section; the screw's d_k 10 mm prints 10 in its
//   row and as d_h; a symmetric section's W_no = W_nu = I_nz / 300 and W_o = W_u = b h_ro² / 6.
TEST_F(PrintOneFormTest, FreshPrintsShowEachValueInOneForm)
{
    struct Case {
        const char* what;
        std::function<void()> position;
    };
    const auto round_mean = [this] {
        d.holzart = 2, d.holzguete = 2;
        d.b = 120, d.h = 600, d.h_ro = d.h_ru = 255, d.a = 90, d.typ_durchbruch = 1;
        LoadRow mean = load(10.001, 5, 0.9, 3);
        mean.v_r = 10.002;
        LoadRow changing = load(-14.1, 3, 0.9, 3);
        changing.v_r = 15.7;
        d.lasten = {load(-22.7, 8, 0.9, 3), mean, changing};
    };
    const Case cases[] = {
        {"round opening, a mean of four decimals", round_mean},
        {"rectangular opening, symmetric", [this] { d.holzart = 2, d.holzguete = 2, d.h_ro = d.h_ru = 84; }},
        // GL24h 140/360, h_ro = h_ru = 153, a = 144: W_o = W_u = 140 * 153² / 6 = 546,210 mm³, whose Δσ_M,o,d and
        // Δσ_M,u,d of these loads take W_o and W_u at different digits (546 and 546.2) unless one gives the other.
        {"symmetric chords of moduli of one value", [this] {
             d.holzart = 2, d.holzguete = 2, d.b = 140, d.h = 360, d.h_ro = d.h_ru = 153, d.a = 144;
             LoadRow dead = load(15, 20, 0.6, 0, 5), live = load(25, 35, 0.8, 2);
             dead.m_r = 22, live.m_r = 38;
             d.lasten = {dead, live};
         }},
        {"plates", [this] { d.verstaerkt = 1, d.verst_typ = 0, d.ftk_laschen = 10, d.h_ro = d.h_ru = 84; }},
        {"rods", [this] { use_rods(); d.h_ro = d.h_ru = 84; }},
        {"screws", [this] { use_screw_position(); d.h_ro = 100, d.h_ru = 130; d.d_schraube = -1; }},
        {"screws, same forces at both edges", [this] {
             use_screw_position();
             d.d_schraube = -1;
             d.lasten = {load(12.5, 4, 0.9, 3), load(25, 8, 0.9, 3)};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        c.position();
        const std::string list_text = print();
        for (const std::string& f : two_forms(list_text)) ADD_FAILURE() << f;
        const std::string s = joined_paragraphs(list_text);
        if (c.position.target_type() == typeid(round_mean)) {
            // GL24h: f_t,90,k = 0.5 in the input data as in the tension section.
            EXPECT_TRUE(has(s, u8"f╬\\v,k╬r = 3.50 N/mm╬/2╬r, f╬\\t,90,k╬r = 0.500 N/mm╬/2╬r")) << s;
            EXPECT_TRUE(has(s, u8"f╬\\t,90,k╬r = 0.500 N/mm╬/2╬r, zul F╬\\t,90,d╬r")) << s;
            const auto shear = table_rows(list_text, "Schub am reduzierten Querschnitt in Kreismitte");
            ASSERT_EQ(shear.size(), 3u);
            // Nr, Kräfte, f_v,d, |V_d|, τ_m,d, u
            EXPECT_EQ(shear[0][3], "22.700");
            EXPECT_EQ(shear[1][3], "10.0015");
            EXPECT_EQ(shear[2][3], "15.700");   // the right edge's own, as its column "Kräfte" says
            EXPECT_EQ(shear[2][1], "rechts");
            const auto forces = table_rows(list_text, u8"Schnittgr");
            ASSERT_EQ(forces.size(), 3u);
            EXPECT_EQ(forces[0][3], "-22.700");
        }
        if (std::string(c.what) == "rectangular opening, symmetric") {
            const double w_no = number_after(s, u8"W╬\\no╬r = I╬\\nz╬r / z╬\\s╬r = ");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(s, m, std::regex(u8"W╬\\\\no╬r = I╬\\\\nz╬r / z╬\\\\s╬r = ([0-9.]+) cm╬/3╬r, W╬\\\\nu╬r = "
                                                           u8"I╬\\\\nz╬r / \\(h - z╬\\\\s╬r\\) = ([0-9.]+) cm╬/3╬r, W╬\\\\o╬r = b h╬\\\\ro╬r╬/2╬r / 6 = "
                                                           u8"([0-9.]+) cm╬/3╬r, W╬\\\\u╬r = b h╬\\\\ru╬r╬/2╬r / 6 = ([0-9.]+) cm")))
                << s;
            EXPECT_EQ(m[1], m[2]);
            EXPECT_EQ(m[3], m[4]);
            // 120/240, h_ro = h_ru = 84: I_nz = 120 (2 * 84³ / 12 + 2 * 84 * 78²) = 120 (98,784 + 1,022,112) =
            // 134,507,520 mm⁴, W_n = I_nz / 120 = 1,120,896 mm³ = 1120.9 cm³; W_o = 120 * 84² / 6 = 141,120 mm³ = 141.12 cm³.
            EXPECT_NEAR(w_no, 1120.896, 0.5);
            EXPECT_NEAR(std::stod(m[3]), 141.12, 0.5);
        }
        if (has(s, u8"d╬\\k╬r = ")) {
            EXPECT_TRUE(has(s, u8"d╬\\1╬r = 5.3 mm, d╬\\k╬r = 10 mm aus ")) << s;
            EXPECT_TRUE(has(s, ", 8 x 300 mm")) << s;
        }
    }
}
