// What the print states of a record or a limit, it takes from there: no text or code of the core writes
// such a number again, in whatever form it is written (a text, a number as code, a number touching its
// unit, a single digit of a formula) and however the record or limit is declared (constexpr, const,
// static const, auto, a member with a brace initialiser), the material records the print states among
// them. The records and limits are read from the sources, so a new one is guarded as it is declared.
#include "core/method_rules.h"
#include "core/verdict.h"
#include "fasteners/axial_capacity.h"
#include "fasteners/opening_formulas.h"
#include "source_code.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

fs::path sources_root() { return fs::path(TAVO_SOURCE_DATA_DIR) / ".." / "src"; }

// A constant as the print writes it (at most six decimals, no trailing zeros).
std::string shown(double v)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s;
}

using source_code::code_of;
using source_code::text_of;

// A string literal of code: its contents as written between the quotes, the code before it on its line,
// and its line.
struct Literal {
    std::string text, before;
    int line = 0;
};

// The string literals of code (code_of), and the code with every literal blanked.
std::vector<Literal> string_literals(const std::string& code, std::string* blanked = nullptr)
{
    std::vector<Literal> out;
    if (blanked) *blanked = code;
    int line = 1;
    const auto digit = [&code](std::size_t at) { return at < code.size() && std::isdigit(static_cast<unsigned char>(code[at])); };
    const auto blank = [&](std::size_t at) {
        if (blanked && code[at] != '\n') (*blanked)[at] = ' ';
    };
    for (std::size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\n') ++line;
        if (code[i] == '\'' && !(i > 0 && digit(i - 1) && digit(i + 1))) {
            for (blank(i++); i < code.size() && code[i] != '\''; ++i) {
                blank(i);
                if (code[i] == '\\') blank(++i);
            }
            if (i < code.size()) blank(i);
        } else if (code[i] == '"') {
            const std::size_t start = code.rfind('\n', i);
            const std::size_t from = start == std::string::npos ? 0 : start + 1;
            Literal l{std::string(), code.substr(from, i - from), line};
            for (blank(i++); i < code.size() && code[i] != '"'; ++i) {
                blank(i);
                if (code[i] == '\\') {
                    l.text += code[i++];
                    blank(i);
                }
                if (i < code.size()) l.text += code[i];
            }
            if (i < code.size()) blank(i);
            out.push_back(l);
        }
    }
    return out;
}

// Works out a constant's initialiser from numbers, the constants known so far, + - * / and brackets
// (static_cast<...> and the suffixes L and f dropped); false where it names anything else.
class Initialiser {
public:
    Initialiser(std::string text, const std::map<std::string, double>& known) : known_(known)
    {
        const std::regex cast("static_cast<[^>]*>");
        text_ = std::regex_replace(text, cast, "");
    }
    bool value(double& v)
    {
        ok_ = true;
        at_ = 0;
        v = sum();
        skip();
        return ok_ && at_ == text_.size() && std::isfinite(v);
    }

private:
    void skip()
    {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }
    bool next(char c)
    {
        skip();
        if (at_ < text_.size() && text_[at_] == c) return ++at_, true;
        return false;
    }
    double sum()
    {
        double v = product();
        for (;;) {
            if (next('+')) v += product();
            else if (next('-')) v -= product();
            else return v;
        }
    }
    double product()
    {
        double v = unit();
        for (;;) {
            if (next('*')) v *= unit();
            else if (next('/')) v /= unit();
            else return v;
        }
    }
    double unit()
    {
        if (next('(')) {
            const double v = sum();
            ok_ = ok_ && next(')');
            return v;
        }
        if (next('-')) return -unit();
        skip();
        std::size_t end = at_;
        while (end < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[end])) || text_[end] == '_' ||
                                      text_[end] == '.' || text_[end] == ':'))
            ++end;
        const std::string word = text_.substr(at_, end - at_);
        at_ = end;
        if (!word.empty() && std::isdigit(static_cast<unsigned char>(word[0]))) {
            char* stop = nullptr;
            const double v = std::strtod(word.c_str(), &stop);
            const std::string suffix = stop;
            ok_ = ok_ && (suffix.empty() || suffix == "L" || suffix == "f" || suffix == "F" || suffix == "u" ||
                          suffix == "U");
            return v;
        }
        const auto it = known_.find(word);
        ok_ = ok_ && it != known_.end();
        return it == known_.end() ? 0.0 : it->second;
    }
    std::string text_;
    const std::map<std::string, double>& known_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

// The files whose records and limits the print states: every header of the core and the fasteners, and
// each module (header and source) of a library below that the print's sources include (the materials'
// timber strengths with k_h's and k_cr's numbers).
std::vector<fs::path> declaring_files()
{
    const fs::path src = sources_root();
    std::set<fs::path> files;
    for (const char* library : {"core", "fasteners"})
        for (const auto& e : fs::directory_iterator(src / library))
            if (e.path().extension() == ".h") files.insert(e.path());
    const std::regex include(R"re(#\s*include\s*"(materials/\w+)\.h")re");
    for (const auto& e : fs::directory_iterator(src / "core")) {
        if (e.path().filename().string().rfind("print_", 0) != 0) continue;
        const std::string code = text_of(e.path());
        for (std::sregex_iterator it(code.begin(), code.end(), include), end; it != end; ++it)
            for (const char* ext : {".h", ".cpp"})
                if (fs::exists(src / ((*it)[1].str() + ext))) files.insert(src / ((*it)[1].str() + ext));
    }
    return {files.begin(), files.end()};
}

// The body of the braces that open at `open` in code, brace-matched.
std::string braced(const std::string& code, std::size_t open)
{
    int depth = 0;
    for (std::size_t i = open; i < code.size(); ++i) {
        depth += code[i] == '{' ? 1 : code[i] == '}' ? -1 : 0;
        if (depth == 0) return code.substr(open + 1, i - open - 1);
    }
    return code.substr(open + 1);
}

// A number's type as a declaration writes it.
const char* const kNumberType =
    R"((?:auto|long\s+double|double|float|(?:unsigned\s+|signed\s+)?(?:long\s+long|long|int|short)|unsigned|(?:std::)?size_t))";

// Every number a record or a named limit holds, by name: each constant number of the declaring files,
// however declared (constexpr, const, static const, inline, auto; "= v" or "{v}"; worked out where it is
// formed from others), and each member of a formula's record (`struct ...Formula`, "= v" or "{v}"), so
// that a constant added there is followed without a list.
std::map<std::string, double> record_numbers(const std::vector<fs::path>& files = declaring_files())
{
    std::vector<std::pair<std::string, std::string>> pending;   // name, initialiser
    std::map<std::string, double> known;
    const std::regex constant(std::string(R"(\b(?:(?:static|inline)\s+)*(?:constexpr|const)\s+(?:(?:static|inline|const|constexpr)\s+)*)") +
                              kNumberType + R"(\s+((?:[^;{}]|\{[^{}]*\})*);)");
    const std::regex declarator(R"(^\s*(\w+)\s*(?:=\s*(.+?)|\{\s*(.+?)\s*\})\s*$)");
    const std::regex record(R"(struct\s+(\w+Formula)\s*\{)");
    const std::regex member(std::string(kNumberType) + R"(\s+((?:[^;{}]|\{[^{}]*\})*);)");
    for (const fs::path& file : files) {
        const std::string code = code_of(text_of(file));
        // Declarators split at the commas outside braces: "a = 1, b{2}".
        const auto declare = [&](const std::string& list, const std::string& prefix) {
            std::vector<std::string> parts(1);
            int depth = 0;
            for (const char c : list) {
                depth += c == '{' ? 1 : c == '}' ? -1 : 0;
                if (c == ',' && depth == 0) parts.emplace_back();
                else parts.back() += c;
            }
            for (const std::string& part : parts) {
                std::smatch m;
                if (std::regex_match(part, m, declarator))
                    pending.emplace_back(prefix + m[1].str(), m[2].matched ? m[2].str() : m[3].str());
            }
        };
        for (std::sregex_iterator it(code.begin(), code.end(), constant), end; it != end; ++it) declare((*it)[1].str(), "");
        for (std::sregex_iterator it(code.begin(), code.end(), record), end; it != end; ++it) {
            const std::string body = braced(code, static_cast<std::size_t>(it->position(0) + it->length(0) - 1));
            for (std::sregex_iterator m(body.begin(), body.end(), member); m != end; ++m) declare((*m)[1].str(), (*it)[1].str() + "::");
        }
    }
    // A constant formed from another is worked out once that one is known.
    for (bool progress = true; progress;) {
        progress = false;
        for (auto it = pending.begin(); it != pending.end();) {
            double v = 0.0;
            if (Initialiser(it->second, known).value(v)) {
                known[it->first] = v;
                it = pending.erase(it);
                progress = true;
            } else {
                ++it;
            }
        }
    }
    return known;
}

bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// A number of a text: its digits and where it stands.
struct TextNumber {
    std::string digits;
    std::size_t at = 0;
};

// The numbers a text holds as numbers of their own, a unit touching them or not ("50mm"): none within a
// word, an escape, a format or another number.
std::vector<TextNumber> numbers_in(const std::string& text)
{
    std::vector<TextNumber> out;
    const auto before_part_of_word = [&](std::size_t at) {
        const char c = text[at];
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '\\' || c == '%';
    };
    for (std::size_t i = 0; i < text.size();) {
        if (!is_digit(text[i]) || (i > 0 && before_part_of_word(i - 1))) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && (is_digit(text[end]) || (text[end] == '.' && end + 1 < text.size() && is_digit(text[end + 1]))))
            ++end;
        // A number runs into a word only as a unit does: letters, never a digit's or an index's continuation.
        if (end == text.size() || !(text[end] == '_' || text[end] == '.' || is_digit(text[end]))) out.push_back({text.substr(i, end - i), i});
        i = end;
    }
    return out;
}

// Whether the single digit at `at` of text opens or closes a bracketed sum of a formula ("(3 - h_d",
// "(h - 3)"), not a count beside a symbol ("2 a_4,c"), a part of a reference ("1995-1-1", "6.1.7(2)"), a
// power, an index or a count ("NKL 3").
bool in_formula(const std::string& text, std::size_t at)
{
    const auto sum = [](char c) { return c == '+' || c == '-'; };
    std::size_t b = at;
    while (b > 0 && text[b - 1] == ' ') --b;
    std::size_t a = at + 1;
    while (a < text.size() && text[a] == ' ') ++a;
    if (b == 0 || a >= text.size()) return false;
    const bool opens = text[b - 1] == '(' && sum(text[a]) && a > at + 1;
    const bool closes = text[a] == ')' && sum(text[b - 1]) && b < at;
    return opens || closes;
}

// The sources that write what the print states: every source and header of the core, and each source of the
// fasteners that writes a formula's text from its record.
std::vector<fs::path> stating_sources()
{
    const fs::path src = sources_root();
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(src / "core"))
        if (e.path().extension() == ".cpp" || e.path().extension() == ".h") files.push_back(e.path());
    for (const auto& e : fs::directory_iterator(src / "fasteners"))
        if (e.path().extension() == ".cpp" && text_of(e.path()).find("Formula& f") != std::string::npos)
            files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The numbers of the records and named limits no text may state again, as the print writes them, with a
// name that holds each (zero, which no record states, left out).
struct Guarded {
    std::map<std::string, std::string> all;
    // The numbers of one digit that a formula's record holds: guarded where they stand in a formula's
    // sum, as a bare digit (a limit's count, code or decimals of one digit is every text's index).
    std::map<std::string, std::string> formula_digits;
};
Guarded guarded_numbers(const std::map<std::string, double>& records)
{
    Guarded guarded;
    for (const auto& [name, value] : records) {
        const std::string printed = shown(std::fabs(value));
        if (printed == "0") continue;
        guarded.all.emplace(printed, name);
        if (printed.size() == 1 && name.find("::") != std::string::npos) guarded.formula_digits.emplace(printed, name);
    }
    return guarded;
}

// The number a code literal writes (1.009, 50, 2.0L, 5e1, 1'000), or NAN where the word is none.
double code_number(std::string word)
{
    word.erase(std::remove(word.begin(), word.end(), '\''), word.end());
    char* stop = nullptr;
    const double v = std::strtod(word.c_str(), &stop);
    const std::string suffix = stop;
    static const std::set<std::string> suffixes = {"", "L", "l", "f", "F", "u", "U", "ul", "UL", "LL", "ll"};
    if (word.size() > 1 && word[0] == '0' && std::isalpha(static_cast<unsigned char>(word[1]))) return NAN;   // 0x1F
    return suffixes.count(suffix) ? v : NAN;
}

// Whether `name` is a function that turns what it is given into a text: one that any source declares to
// return a text (std::string, QString, const char*), std::to_string, or one of the printf family.
bool text_function(const std::string& name)
{
    static const std::set<std::string> names = [] {
        std::set<std::string> found = {"to_string", "QString", "arg", "number"};
        const std::regex declared(R"((?:std::string|QString|const\s+char\s*\*)\s*&?\s+(?:\w+::)*(\w+)\s*\()");
        for (const auto& e : fs::recursive_directory_iterator(sources_root())) {
            if (e.path().extension() != ".h" && e.path().extension() != ".cpp") continue;
            const std::string code = code_of(text_of(e.path()));
            for (std::sregex_iterator it(code.begin(), code.end(), declared), end; it != end; ++it) found.insert((*it)[1].str());
        }
        return found;
    }();
    return names.count(name) > 0 || (name.size() >= 6 && name.compare(name.size() - 6, 6, "printf") == 0);
}

// Every number of a record or named limit that a text or the code of the stating sources writes again, with
// the file, its line and the text: a number of a string literal (a unit touching it or not, a single digit
// where a formula holds it) and a number written as code where a text is made of it (verdict_printed(1.009),
// method_number(50, sep)), where a number of one digit is an index or a count, never guarded.
std::vector<std::string> restated_numbers(const std::vector<fs::path>& files, const Guarded& guarded)
{
    std::vector<std::string> found;
    for (const fs::path& file : files) {
        std::string blanked;
        const std::vector<Literal> literals = string_literals(code_of(text_of(file)), &blanked);
        for (const Literal& l : literals) {
            const std::string& literal = l.text;
            const std::vector<TextNumber> numbers = numbers_in(literal);
            // A list's entry that shows its own value ({12, "12"}) states no record.
            if (numbers.size() == 1 && literal.find_first_not_of(" ") == numbers[0].at &&
                literal.find_last_not_of(" ") + 1 == numbers[0].at + numbers[0].digits.size() &&
                std::regex_search(l.before, std::regex("\\{\\s*" + numbers[0].digits + "\\s*,\\s*$")))
                continue;
            for (const TextNumber& n : numbers) {
                const std::string value = shown(std::strtod(n.digits.c_str(), nullptr));
                // One digit: written with its decimals ("2.0") it is a number of its own; bare, only in a sum.
                const bool bare_digit = n.digits.size() == 1;
                const auto& in = bare_digit ? guarded.formula_digits : guarded.all;
                const auto it = in.find(value);
                if (it == in.end() || (bare_digit && !in_formula(literal, n.at)) ||
                    (value.size() == 1 && !bare_digit && n.digits.find('.') == std::string::npos))
                    continue;
                found.push_back(file.filename().string() + ":" + std::to_string(l.line) + ": \"" + literal + "\" states " +
                                n.digits + " of " + it->second);
            }
        }
        // A number as code where a text is made of it: an argument of a function that returns a text.
        for (std::size_t at = 0; at < blanked.size(); ++at) {
            if (!(std::isalpha(static_cast<unsigned char>(blanked[at])) || blanked[at] == '_') ||
                (at > 0 && (std::isalnum(static_cast<unsigned char>(blanked[at - 1])) || blanked[at - 1] == '_')))
                continue;
            std::size_t end = at;
            while (end < blanked.size() && (std::isalnum(static_cast<unsigned char>(blanked[end])) || blanked[end] == '_')) ++end;
            const std::string name = blanked.substr(at, end - at);
            std::size_t open = end;
            while (open < blanked.size() && blanked[open] == ' ') ++open;
            const bool in_std = at >= 5 && blanked.compare(at - 5, 5, "std::") == 0 && name != "to_string";
            if (open >= blanked.size() || blanked[open] != '(' || in_std || !text_function(name)) continue;
            int depth = 0;
            for (std::size_t i = open; i < blanked.size(); ++i) {
                const char c = blanked[i];
                if (c == '(') ++depth;
                if (c == ')' && --depth == 0) break;
                const bool starts = depth == 1 && (is_digit(c) || (c == '.' && i + 1 < blanked.size() && is_digit(blanked[i + 1]))) &&
                                    !(std::isalnum(static_cast<unsigned char>(blanked[i - 1])) || blanked[i - 1] == '_' || blanked[i - 1] == '.');
                if (!starts) continue;
                std::size_t stop = i;
                while (stop < blanked.size() && (std::isalnum(static_cast<unsigned char>(blanked[stop])) || blanked[stop] == '.' ||
                                                 blanked[stop] == '\'' || blanked[stop] == '_' ||
                                                 ((blanked[stop] == '+' || blanked[stop] == '-') && (blanked[stop - 1] == 'e' || blanked[stop - 1] == 'E'))))
                    ++stop;
                const std::string word = blanked.substr(i, stop - i);
                // The number is a whole argument (a sign or a cast around it at most): a text made of it.
                std::size_t from = i, to = stop;
                while (from > open && blanked[from - 1] != ',' && blanked[from - 1] != '(') --from;
                while (to < blanked.size() && blanked[to] != ',' && blanked[to] != ')') ++to;
                std::string whole = blanked.substr(from, to - from);
                whole.erase(std::remove(whole.begin(), whole.end(), ' '), whole.end());
                const std::regex alone("[-+]?(?:static_cast<[^>]*>\\()?" + std::regex_replace(word, std::regex(R"([.+'])"), "\\$&") + "\\)?");
                i = stop - 1;
                const double v = code_number(word);
                if (std::isnan(v) || shown(std::fabs(v)).size() < 2 || !std::regex_match(whole, alone)) continue;
                const auto g = guarded.all.find(shown(std::fabs(v)));
                if (g != guarded.all.end())
                    found.push_back(file.filename().string() + ":" + std::to_string(1 + std::count(blanked.begin(), blanked.begin() + long(i), '\n')) +
                                    ": " + name + "(...) is given " + word + " of " + g->second);
            }
        }
    }
    return found;
}

}  // namespace

// No text of the core (a sentence, a formula, a table's header, in a source or a header) nor a record's own
// formula text, nor its code, writes a number that a record or a named limit holds: the print takes each
// from where it is declared.
TEST(PrintFormulaSources, NoTextStatesANumberOfARecordOrLimit)
{
    // The sources are read as the compiler reads them: a formula's members, the limits, one formed from
    // another, the material records the print states.
    const std::map<std::string, double> records = record_numbers();
    const auto held = [&](const std::string& name) { return records.count(name) ? records.at(name) : NAN; };
    EXPECT_EQ(held("DensityFactorFormula::reference_density"), kWithdrawalDensity.reference_density);
    EXPECT_EQ(held("DensityFactorFormula::exponent"), kWithdrawalDensity.exponent);
    EXPECT_EQ(held("GluedRodBondFormula::middle_a"), static_cast<double>(kGluedRodBond.middle_a));
    EXPECT_EQ(held("GluedRodBondFormula::middle_b"), static_cast<double>(kGluedRodBond.middle_b));
    EXPECT_EQ(held("PeakShearFormula::exponent"), static_cast<double>(kPeakShear.exponent));
    EXPECT_EQ(held("OpeningShearFormula::shape_term"), static_cast<double>(kOpeningShear.shape_term));
    EXPECT_EQ(held("VERDICT_ETA_LIMIT"), VERDICT_ETA_LIMIT);
    EXPECT_EQ(held("OPENING_SIZE_MIN"), OPENING_SIZE_MIN);
    EXPECT_EQ(shown(held("kCrackLineFarSide")), shown(kCrackLineFarSide));
    EXPECT_EQ(held("SCREW_CARBON_MAX_D"), SCREW_CARBON_MAX_D);
    // k_h's and k_cr's numbers, which the print states from the material's rule.
    EXPECT_EQ(held("kGlulamDepthReference"), 600.0);
    EXPECT_EQ(held("kGlulamDepthExponentDin"), 0.14);
    EXPECT_EQ(held("kSolidDepthReference"), 150.0);
    EXPECT_EQ(held("kSolidDepthCap"), 1.3);
    EXPECT_EQ(held("kCrackFactorSoftwood"), 2.0);
    const std::vector<fs::path> files = stating_sources();
    ASSERT_GT(files.size(), 40u);
    for (const std::string& f : restated_numbers(files, guarded_numbers(records))) ADD_FAILURE() << f;
}

// Each form a number takes, read as the guard reads it: a declaration in every form gives its number, and a
// text or code in every form states it.
TEST(PrintFormulaSources, TheGuardReadsEveryFormOfANumber)
{
    const fs::path dir = fs::temp_directory_path() / ("tavo_number_forms_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* what;
        const char* code;
        const char* states;   // empty: states nothing
    };
    const Guarded guarded{{{"1.009", "VERDICT_ETA_LIMIT"}, {"50", "OPENING_SIZE_MIN"}, {"3", "OpeningShearFormula::shape_term"},
                           {"600", "kGlulamDepthReference"}, {"2", "kCrackFactorSoftwood"}},
                          {{"3", "OpeningShearFormula::shape_term"}}};
    const Case cases[] = {
        {"a number as code", "std::string s = verdict_printed(1.009);\n", "verdict_printed(...) is given 1.009"},
        {"a number as code with a suffix", "auto s = method_number(50.0L, sep);\n", "method_number(...) is given 50.0L"},
        {"a number touching its unit", "const char* t = \"d > 50mm\";\n", "states 50 of"},
        {"a single digit in a formula", "const char* t = \"F = V (3 - h_d\";\n", "states 3 of"},
        {"a number split by a line splice", "const char* t = \"(60\\\n0 / h)\";\n", "states 600 of"},
        {"a number with its decimals", "const char* t = \"k_cr = 2.0 / f_v,k\";\n", "states 2.0 of"},
        {"a number in a sum of code", "auto s = verdict_printed(1.009 * eta);\n", ""},
        {"a reference", "const char* t = \"DIN 1052-3 (2) NKL 3\";\n", ""},
        {"a single digit as an index", "const char* t = \"NKL 3 und f\\xCE\\\\3\";\n", ""},
        {"a power of the print", "const char* t = \"h\\xCE/3\";\n", ""},
        {"a number in a comment", "// d > 50 mm, u <= 1.009\n/* 600 */ int x = 0;\n", ""},
        {"a number within a word", "const char* t = \"S235 x50y A1009\";\n", ""},
    };
    // A record or limit in each form a declaration takes.
    const fs::path declared = dir / "declared.h";
    std::ofstream(declared, std::ios::binary)
        << "constexpr auto kAuto = 1.25;\nstatic const double kStatic = 2.5;\nconst double kBraced{4.75};\n"
           "inline constexpr long double kInline = 3.5L, kFormed = kInline * 2;\nconst int kSpliced = 6\\\n5;\n"
           "struct PlantedFormula {\n    long double braced{0.375};\n    double plain = 7.5;\n};\n"
           "double not_a_limit(double x);\nconst char* kText = \"9.5\";\n";
    const std::map<std::string, double> read = record_numbers({declared});
    const std::map<std::string, double> expected = {{"kAuto", 1.25}, {"kStatic", 2.5}, {"kBraced", 4.75}, {"kInline", 3.5},
                                                    {"kFormed", 7.0}, {"kSpliced", 65}, {"PlantedFormula::braced", 0.375},
                                                    {"PlantedFormula::plain", 7.5}};
    EXPECT_EQ(read, expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "planted.cpp";
        std::ofstream(file, std::ios::binary) << c.code;
        const std::vector<std::string> found = restated_numbers({file}, guarded);
        if (*c.states) {
            ASSERT_EQ(found.size(), 1u) << c.code;
            EXPECT_NE(found[0].find(c.states), std::string::npos) << found[0];
        } else {
            EXPECT_TRUE(found.empty()) << found.front();
        }
    }
    fs::remove_all(dir);
}
