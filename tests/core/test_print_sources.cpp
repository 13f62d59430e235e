// Every value the screws', rods' and plates' sections print carries its formula or its source where it
// stands: a value with a unit is the result of a formula on its line, a value printed before, an input, or
// its line names where it comes from (a table and row, a clause, the fastener design, a ruling).
#include "golden_positions.h"
#include "test_print_fixture.h"

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Texts that name a source: a clause or table of a standard, the product table's file and row, the
// fastener design's rules, the program's own table or ruling, the user's own value.
const std::regex kSource(u8"DIN EN|DIN 488|ISO 898|NCI NA\\.|Tabelle NA|Tab\\. |Schraubenbemessung|"
                         u8"Festlegung des Programms|\\.dat, Zeile|Festigkeitstabelle|eigener Wert");

// The exceptions, each a value whose source is not its line's business:
// - the position's inputs printed as "symbol = value" (the user typed them; the input data show them);
const std::set<std::string> kInputs = {"h", "b", "a", "hro", "hru", "l", "le", "dr", "ar", "h1", "tr"};
// - the method's limits under "Anwendungsgrenzen nach … NCI …:", whose heading cites their clause.
const char* const kRulesHeading = "Anwendungsgrenzen nach";

// A paragraph without its inline codes: "f╬\\ax,k╬r" reads "fax,k", "N/mm╬/2╬r" reads "N/mm2".
std::string plain(std::string s)
{
    s = std::regex_replace(s, std::regex(u8"╬\\{[^}]*\\}"), "");
    return std::regex_replace(s, std::regex(u8"╬[\\\\/rbH@]"), "");
}

bool is_operator_text(const std::string& expr)
{
    // An operator, or a coefficient before a symbol ("0.15 hd", "7 d").
    return std::regex_search(expr, std::regex(u8"[-+/∙*{}()²π]|\\d [A-Za-z]"));
}

// Where a clause starts before `at`: after ", ", "; ", ": " or "(" outside braces.
std::size_t clause_start(const std::string& s, std::size_t at)
{
    int depth = 0;
    for (std::size_t i = at; i-- > 0;) {
        if (s[i] == '}') ++depth;
        else if (s[i] == '{') --depth;
        else if (depth == 0 && s[i] == '(') return i + 1;
        else if (depth == 0 && (s[i] == ',' || s[i] == ';' || s[i] == ':') && i + 1 < at && s[i + 1] == ' ') return i + 2;
    }
    return 0;
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

using Value = std::pair<double, std::string>;
const std::regex kValue(u8"(^|[^A-Za-z0-9.,])(-?\\d+(?:\\.\\d+)?) ?(N/mm2|mm2|mm|kNm|kN|kg/m3|cm4|cm3)(?![A-Za-z0-9])");

// The values of a line that have neither formula nor source; those that have go into `seen`.
std::vector<std::string> unsourced_values(const std::string& line, std::set<Value>& seen)
{
    std::vector<std::string> bad;
    const bool sourced = std::regex_search(line, kSource);
    for (auto it = std::sregex_iterator(line.begin(), line.end(), kValue); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        const Value v{std::stod(m[2]), m[3]};
        const std::size_t at = static_cast<std::size_t>(m.position(2));
        bool ok = sourced || seen.count(v) > 0;
        const std::string before = line.substr(0, at);
        const std::size_t eq = before.find_last_not_of(' ');
        const std::string after = trim(line.substr(static_cast<std::size_t>(m.position(0) + m.length(0))));
        const bool operand = !after.empty() && std::string("∙*/+-x").find(after[0]) != std::string::npos;
        if (!ok && eq != std::string::npos && before[eq] == '=' && !operand) {
            // A result: "lhs = value", a formula when the clause has another "=" or an expression before it.
            const std::size_t start = clause_start(line, eq);
            const std::string lhs = trim(line.substr(start, eq - start));
            ok = lhs.find('=') != std::string::npos || is_operator_text(lhs) || kInputs.count(lhs) > 0;
        }
        if (ok) seen.insert(v);
        else bad.push_back(m[2].str() + " " + m[3].str() + "  in: " + line);
    }
    return bad;
}

// Every unsourced value of the reinforcement's input section and of the opening check of a list.
std::vector<std::string> unsourced_in_list(const std::string& list)
{
    std::vector<std::string> bad;
    std::set<Value> seen;
    const bool reinforced = list.find(u8"Verstärkung durch") != std::string::npos;
    bool tested = false, rules = false;
    for (const std::string& paragraph : PrintTest::paragraph_list(list)) {
        const std::string line = plain(paragraph);
        if (paragraph.find(u8"╬@") != std::string::npos) {   // a heading starts a section
            tested = reinforced && (line.find(u8"Verstärkung durch") != std::string::npos ||
                                    line.find("Querzug am Durchbruch") != std::string::npos);
            rules = false;
            continue;
        }
        if (line.find(kRulesHeading) != std::string::npos) rules = true;
        // The block ends with the notes below it; a long rule may go on over two paragraphs.
        else if (rules && (line.find("Bitte beachten") != std::string::npos ||
                           line.find(u8"Nicht bestätigte Werte") != std::string::npos))
            rules = false;
        if (!tested) {
            // The input data above: the position's values the sections may print again.
            for (auto it = std::sregex_iterator(line.begin(), line.end(), kValue); it != std::sregex_iterator(); ++it)
                seen.insert({std::stod((*it)[2]), (*it)[3]});
            continue;
        }
        if (rules) continue;
        for (const std::string& b : unsourced_values(line, seen)) bad.push_back(b);
    }
    return bad;
}

}  // namespace

// The golden prints of every reinforcement: screws with and without a washer, where the head or the steel
// governs, too short; rods; plates, also beyond the chord.
TEST(PrintSources, EveryReinforcementValueOfTheGoldenPrintsHasItsFormulaOrSource)
{
    const std::string dir = std::filesystem::path(TAVO_TEST_DATA_DIR "/../golden").lexically_normal().string();
    int reinforced = 0;
    for (const GoldenCase& c : kGoldenCases) {
        SCOPED_TRACE(c.name);
        const std::string list = codepage::cp437_to_utf8(testutil::read_file(dir + "/" + c.name + ".oli"));
        if (list.find(u8"Verstärkung durch") == std::string::npos) continue;
        ++reinforced;
        for (const std::string& b : unsourced_in_list(list)) ADD_FAILURE() << "no formula or source: " << b;
    }
    EXPECT_GE(reinforced, 10);
}

// Fresh prints of what the golden positions do not show: a stainless screw (its own steel values), a
// screw whose washer is wider than the head rules count, reinforcing bars, the set without a country.
TEST_F(PrintTest, EveryReinforcementValueOfAFreshPrintHasItsFormulaOrSource)
{
    const char* const cases[] = {"stainless screws", "washer beyond 32 mm", "reinforcing bars", "threaded rods 3.6"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(cases[i]);
        SetUp();
        if (i < 2) {
            use_screw_position();
            d.d_schraube = -1;   // keep the screw data, whatever tables are loaded
        } else {
            use_rods();
        }
        if (i == 0) d.rostfrei = 1;
        if (i == 1) d.mit_unterleg = 1, d.d_unterleg = 40;
        if (i == 2) d.fest_gs = 1044;
        if (i == 3) d.fest_gs = 22;   // FK 3.6
        const std::string list = print();
        ASSERT_NE(list.find(u8"Verstärkung durch"), std::string::npos);
        for (const std::string& b : unsourced_in_list(list)) ADD_FAILURE() << "no formula or source: " << b;
    }
}
