#include "core/print_text.h"

#include "fasteners/fastener_tables.h"
#include "fasteners/table_status.h"
#include "materials/fastener_records.h"
#include "materials/screw_catalogues.h"
#include "output/oli_paragraph.h"
#include "output/oli_writer.h"
#include "platform/os/codepage.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_'; }

}  // namespace

std::string print_cp437(const char* utf8) { return codepage::utf8_to_cp437(utf8 ? utf8 : ""); }

std::string print_held(double v, int least)
{
    constexpr int kMostHeldDecimals = 15;   // beyond these a double's decimals are its binary tail
    char buf[64];
    for (int n = std::max(least, 0); n <= kMostHeldDecimals; ++n) {
        std::snprintf(buf, sizeof buf, "%.*f", n, v);
        if (std::strtod(buf, nullptr) == v) return buf;
    }
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

std::string print_stand_in_note(const std::string& utf8, const std::string& where)
{
    std::string points;
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = codepage::next_utf8(utf8, i);
        if (codepage::list_byte(c) >= 0) continue;
        char buf[16];
        std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(c));
        if (points.find(buf) == std::string::npos) points += (points.empty() ? "" : ", ") + std::string(buf);
    }
    if (points.empty()) return std::string();
    return u8"■ steht " + where + u8" für ein Zeichen, das die Liste nicht darstellen kann: " + points;
}

std::string print_unsigned_zeros(const std::string& text)
{
    // A number that shows as zero ("-0", "-0.000") loses its sign; "-0.001", "x-0" and "-0.5" stay.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '-' && (i == 0 || !is_word(text[i - 1])) && i + 1 < text.size() && text[i + 1] == '0') {
            std::size_t j = i + 2;
            if (j < text.size() && text[j] == '.') {
                ++j;
                while (j < text.size() && text[j] == '0') ++j;
            }
            if (j == text.size() || !is_digit(text[j])) continue;   // drop the sign
        }
        out += text[i];
    }
    return out;
}

namespace {

// True when the format holds a conversion of a floating-point value (%f, %.3lf, %e, %g, ...).
bool has_decimal_conversion(const std::string& format)
{
    for (std::size_t i = format.find('%'); i != std::string::npos; i = format.find('%', i)) {
        std::size_t j = format.find_first_not_of("0123456789.-+ #lL*", i + 1);
        if (j == std::string::npos) return false;
        if (format[j] == '%' && j == i + 1) {
            i = j + 1;   // "%%"
            continue;
        }
        if (std::strchr("fFeEgGaA", format[j]) != nullptr) return true;
        i = j + 1;
    }
    return false;
}

std::string fill(const char* utf8_format, va_list ap)
{
    const std::string format = print_cp437(utf8_format);
    va_list copy;
    va_copy(copy, ap);
    const int n = std::vsnprintf(nullptr, 0, format.c_str(), copy);
    va_end(copy);
    if (n <= 0) return std::string();
    std::vector<char> buf(std::size_t(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format.c_str(), ap);
    std::string text(buf.data(), std::size_t(n));
    // Only a line that formats a decimal number can print "-0.000"; the texts a line takes through
    // %s alone (a load's or a set's name, "Wind -0,5") stay as written.
    return has_decimal_conversion(format) ? print_unsigned_zeros(text) : text;
}

}  // namespace

namespace {

// Stands for a blank the writer may not break at while it splits; no text of the print holds it.
constexpr char kHeldBlank = '\x01';

bool relation_byte(char c)
{
    // '=', '<', '>' and code page 437's ≥ and ≤.
    return c == '=' || c == '<' || c == '>' || c == '\xF2' || c == '\xF3';
}

bool is_number(const std::string& token)
{
    const std::size_t at = token.find_first_not_of("+-");
    return at != std::string::npos && at < token.size() && is_digit(token[at]);
}

// In the clause [begin, end) too long to stay whole: each "=" holds its left side's last word, and its value
// with the unit after it.
void hold_equals(std::string& text, std::size_t begin, std::size_t end)
{
    for (std::size_t at = text.find(" = ", begin); at != std::string::npos && at + 3 <= end; at = text.find(" = ", at + 1)) {
        text[at] = text[at + 2] = kHeldBlank;
        const std::size_t value = at + 3, blank = text.find(' ', value);
        if (blank < end && is_number(text.substr(value, blank - value))) text[blank] = kHeldBlank;
    }
}

}  // namespace

std::vector<std::string> print_pieces(const std::string& list_bytes, std::size_t limit)
{
    if (list_bytes.find(kHeldBlank) != std::string::npos) return oli_paragraph_pieces(list_bytes, limit);
    // Room for the writer's own codes a piece may open with.
    const std::size_t room = limit > 15 ? limit - 15 : limit;
    std::string held = list_bytes;
    // The clauses (", " or "; " outside brackets) break nowhere while one fits a piece: a paragraph goes on
    // in the next after a clause, so that a formula stays with its value and a remark with its words.
    std::size_t begin = 0;
    int depth = 0;
    for (std::size_t i = 0; i <= held.size(); ++i) {
        const bool end = i == held.size() || (depth == 0 && (held[i] == ',' || held[i] == ';') && i + 1 < held.size() &&
                                              held[i + 1] == ' ');
        if (i < held.size()) depth += (held[i] == '(' || held[i] == '{') - (held[i] == ')' || held[i] == '}');
        if (!end) continue;
        const bool formula = std::any_of(held.begin() + long(begin), held.begin() + long(i), relation_byte);
        if (i - begin <= room) std::replace(held.begin() + long(begin), held.begin() + long(i), ' ', kHeldBlank);
        else if (formula) hold_equals(held, begin, i);
        begin = i + 2;   // after the separator and its blank
    }
    std::vector<std::string> pieces = oli_paragraph_pieces(held, limit);
    for (std::string& piece : pieces) std::replace(piece.begin(), piece.end(), kHeldBlank, ' ');
    return pieces;
}

void print_paragraphs(FILE* file, const std::string& list_bytes)
{
    for (const std::string& piece : print_pieces(list_bytes, OLI_TEXT_LIMIT)) oli_text(file, "%s", piece.c_str());
}

void print_text(FILE* file, const char* utf8_format, ...)
{
    va_list ap;
    va_start(ap, utf8_format);
    const std::string text = fill(utf8_format, ap);
    va_end(ap);
    // A paragraph holds 255 bytes: a longer line (a cause naming a file) goes on in the next, so no
    // verdict at its end is ever cut, nor a formula from its value.
    print_paragraphs(file, text);
}

void print_clauses(FILE* file, const std::string& list_bytes)
{
    // Room for the writer's own codes a piece may open with.
    constexpr std::size_t kRoom = OLI_TEXT_LIMIT - 15;
    std::size_t start = 0;
    while (list_bytes.size() - start > kRoom) {
        std::size_t cut = std::string::npos;
        int depth = 0;
        for (std::size_t i = start; i + 1 < list_bytes.size() && i - start < kRoom; ++i) {
            const char c = list_bytes[i];
            depth += (c == '(' || c == '{') - (c == ')' || c == '}');
            if (depth == 0 && (c == ',' || c == ';') && list_bytes[i + 1] == ' ') cut = i + 1;
        }
        if (cut == std::string::npos) break;
        print_paragraphs(file, list_bytes.substr(start, cut - start));
        start = cut + 1;
    }
    print_paragraphs(file, list_bytes.substr(start));
}

void print_heading(FILE* file, int level, const char* utf8_format, ...)
{
    va_list ap;
    va_start(ap, utf8_format);
    const std::string text = fill(utf8_format, ap);
    va_end(ap);
    oli_heading(file, level, "%s", text.c_str());
}

namespace {

// A path longer than this many bytes is shortened in its middle: its file name and the ends of its folder stay.
constexpr std::size_t kPathShownMax = 80;
const char* const kPathGap = "...";

bool utf8_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

std::string print_short_path(const std::string& path)
{
    if (path.size() <= kPathShownMax) return path;
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return path;
    const std::string name = path.substr(slash);   // with its separator
    const std::size_t gap = std::strlen(kPathGap);
    if (name.size() + gap + 2 >= kPathShownMax) return path.substr(0, 1) + kPathGap + name;
    const std::size_t keep = kPathShownMax - name.size() - gap;
    std::size_t head = keep / 2, tail = slash - (keep - keep / 2);
    while (head > 0 && utf8_continuation(path[head])) --head;
    while (tail < slash && utf8_continuation(path[tail])) ++tail;
    return path.substr(0, head) + kPathGap + path.substr(tail, slash - tail) + name;
}

std::string print_symbols(const std::string& utf8)
{
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    auto index_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == ','; };
    // A word that names a file (a path from the root, two folder separators, or a full stop before a
    // letter as in ".dat") keeps its underscores: they are no indices. A quotient such as "a/h_d" is none.
    auto file_word_end = [&](std::size_t at) {
        std::size_t end = at;
        bool file = at < utf8.size() && utf8[at] == '/';
        int separators = 0;
        while (end < utf8.size() && utf8[end] != ' ' && utf8[end] != '(' && utf8[end] != ')') {
            separators += utf8[end] == '/';
            file = file || separators > 1 || (utf8[end] == '.' && end + 1 < utf8.size() && letter(utf8[end + 1]));
            ++end;
        }
        return file ? end : at;
    };
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (i == 0 || utf8[i - 1] == ' ' || utf8[i - 1] == '(') {
            const std::size_t end = file_word_end(i);
            if (end > i) {
                out += print_short_path(utf8.substr(i, end - i));
                i = end - 1;
                continue;
            }
        }
        const bool symbol = utf8[i] == '_' && i > 0 && letter(utf8[i - 1]) && i + 1 < utf8.size() &&
                            std::isalnum(static_cast<unsigned char>(utf8[i + 1]));
        if (!symbol) {
            out += utf8[i];
            continue;
        }
        std::size_t end = i + 1;
        while (end < utf8.size() && index_char(utf8[end])) ++end;
        while (utf8[end - 1] == ',') --end;   // a comma after the index belongs to the sentence
        out += u8"╬\\" + utf8.substr(i + 1, end - i - 1) + u8"╬r";
        i = end - 1;
    }
    return print_cp437(out.c_str());
}

namespace {

// A diameter as the tables write it, every digit it holds and no trailing zero ("8", "6.5").
std::string table_mm(double d) { return print_held(d, 0); }

// The listed products of the same maker: the fastener design keeps one rule for each family ("14/15").
std::string maker_codes(const ScrewProduct& product)
{
    int count = 0;
    const ScrewProduct* products = screw_products(&count);
    std::string codes;
    for (int i = 0; i < count; ++i)
        if (products[i].listed && products[i].maker == product.maker)
            codes += (codes.empty() ? "" : "/") + std::to_string(products[i].code);
    return codes.empty() ? std::to_string(product.code) : codes;
}

}  // namespace

std::string screw_document(int typ_schraube)
{
    const ScrewProduct* p = screw_product(typ_schraube);
    if (!p || !p->approval_ec5) return std::string();
    // The row keeps the document as the connection list appends it (", ETA-11/0190").
    const std::string text = p->approval_ec5;
    const std::size_t at = text.find_first_not_of(", ");
    return at == std::string::npos ? std::string() : text.substr(at);
}

std::string screw_design_source(int typ_schraube)
{
    const ScrewProduct* p = screw_product(typ_schraube);
    if (!p) return u8"Schraubenbemessung, nicht gegen die ETA geprüft";
    const std::string doc = screw_document(typ_schraube);
    return u8"Schraubenbemessung Typ " + maker_codes(*p) + ", nicht gegen " + (doc.empty() ? "die ETA" : doc) +
           u8" geprüft";
}

std::string screw_table_row(int typ_schraube, double d)
{
    const ScrewProduct* p = screw_product(typ_schraube);
    if (!p || p->table == FAMILY_COUNT) return u8"Produktwerte ohne Tabelle";
    return std::string(fastener_family_file(p->table)) + ", Zeile d = " + table_mm(d) + " mm";
}

std::string screw_table_source(int typ_schraube, double d)
{
    const ScrewProduct* p = screw_product(typ_schraube);
    if (!p || p->table == FAMILY_COUNT) return u8"Produktwerte ohne Tabelle";
    const std::string doc = screw_document(typ_schraube);
    const std::string where = screw_table_row(typ_schraube, d);
    if (fastener_table_confirmed(p->table))
        return where + " (mit " + (doc.empty() ? "der ETA" : doc) + " verglichen, README-screws.md)";
    return where + " (Arbeitswerte, nicht mit " + (doc.empty() ? "der ETA" : doc) + " verglichen, README-screws.md)";
}
