// A checking engineer's review of every golden print and of fresh prints of every kind: every rule of the
// position's kind stated in the input data with its values, one rule with one name and one value wherever
// it is printed, the plates' utilisations reworked from their printed stresses, no "= 0" beside an "n.e.",
// the classes of the accidental factors named where the factors are given, and the printed formulas of the
// net section and of F_tM,d those the check evaluates.
#include "golden_positions.h"
#include "list_tables.h"
#include "table_reworks.h"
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
        // An opening without depth states the rules that rest on h_d as not determined and names its depth rule
        // as every check's cause: PrintNoDepth holds those lines; its numbers are reworked below.
        if (std::string(c.name).rfind("rule_no_depth", 0) != 0)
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
        // h_d 3 in h 240: κ_max = 1.84 (1 + 60/240) (3/240)^0.2 = 2.3 * 0.416277 = 0.957 < 1, 1 taken.
        {"unreinforced, shallow opening", [&] { glulam(); d.h_ro = d.h_ru = 118.5; d.a = 60; }},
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
// checks not fulfilled (the heading's own words, a round opening's shear "... in Kreismitte").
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
        // The summary names each by its heading: a round opening's shear with where it is checked.
        for (const std::string& n : names) {
            const std::string heading = n + (shape && n == check_name(RESULT_KIND_SHEAR) ? " in Kreismitte" : "");
            EXPECT_TRUE(has(failed, heading + u8" u╬\\max╬r = ")) << failed;
        }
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

namespace {

// Every "number relation number" a list states in its paragraphs (a length may carry " mm" before the relation;
// a share of the depth such as "0.3 h" is no number), judged on the numbers as printed: the false ones, with the
// count of those judged added to `judged`.
std::vector<std::string> false_relations(const std::string& list, int& judged)
{
    static const std::regex relation(u8"(-?[0-9]+(?:\\.[0-9]+)?)(?: mm)? (≤|≥|<|>) (-?[0-9]+(?:\\.[0-9]+)?)(?![0-9.]| h\\b)");
    std::vector<std::string> out;
    for (const std::string& p : PrintTest::paragraph_list(list))
        for (std::sregex_iterator it(p.begin(), p.end(), relation), end; it != end; ++it) {
            const double l = std::stod((*it)[1]), r = std::stod((*it)[3]);
            const std::string op = (*it)[2];
            const bool holds = op == u8"≤" ? l <= r : op == u8"≥" ? l >= r : op == "<" ? l < r : l > r;
            ++judged;
            if (!holds) out.push_back(it->str() + " in: " + p);
        }
    return out;
}

}  // namespace

// Every golden list, and positions whose numbers lie a hair from their limits (a/h_d 0.1 mm past 2.5 h_d with
// h_d 300, a shallow opening whose κ_max fit lies just below 1, a utilisation within the tolerance), state no
// relation that is false of the numbers they print.
TEST_F(PrintReview, EveryStatedRelationIsTrueOfItsPrintedNumbers)
{
    const std::string dir_golden = std::filesystem::path(TAVO_TEST_DATA_DIR "/../golden").lexically_normal().string();
    int relations = 0;
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        const std::string list = codepage::cp437_to_utf8(testutil::read_file(dir_golden + "/" + c.name + ".oli"));
        for (const std::string& f : false_relations(list, relations)) ADD_FAILURE() << f;
    }
    const std::function<void()> positions[] = {
        [this] { use_rods(); d.holzart = 2; d.h = 1200; d.h_ro = d.h_ru = 450; d.a = 750.1; d.unten_gs = 0; d.l_e = 810; },
        // κ_max fit 1.84 (1 + 60/1000) (35.4/1000)^0.2 = 0.999826
        [this] { d.holzart = 2; d.holzguete = 2; d.b = 140; d.h = 1000; d.h_ro = d.h_ru = 482.3; d.a = 60; },
        // u = 1.005 of the checkpoint's shear (1.410899 at V 10): V = 10 * 1.005 / 1.410899 = 7.123
        [this] { d.biegung = 0; d.lasten[0] = load(7.123, 1, 0.9, 3); },
    };
    for (const auto& position : positions) {
        SetUp();
        position();
        const std::string list = print();
        int judged = 0;
        for (const std::string& f : false_relations(list, judged)) ADD_FAILURE() << f;
        EXPECT_GT(judged, 0);
        relations += judged;
    }
    EXPECT_GT(relations, 0);
}
