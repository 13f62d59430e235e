/*
 * Turns doubles into the text written to files and shown in fields, and rounds them to a number of
 * decimals. held_to rounds the binary value. held_to_text instead rounds the digits the user
 * typed, so a tie like "0.995" is settled on the text. plain_decimal prints fixed decimals without
 * trailing zeros. decimals_on_side and decimals_needed pick how many decimals a value needs.
 * beam_grade_names lists the timber grades of the beam's wood kinds in UTF-8.
 */
#include "core/value_forms.h"

#include "materials/material_codes.h"
#include "materials/timber_grades.h"
#include "platform/os/codepage.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

// Tries precisions from 6 upward and keeps the first text that reads back to exactly v, for
// example "0.1" at precision 6. Precision 17 is taken regardless, since it always reads back. A
// NaN is returned at once because it never compares equal.
std::string format_file_double(double v)
{
    char buf[64];
    for (int precision = 6; precision <= 17; ++precision) {
        auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, precision);
        std::string s(buf, r.ptr);
        double back = 0;
        std::from_chars(s.data(), s.data() + s.size(), back);
        if (back == v || precision == 17 || v != v) return s;
    }
    return "0";
}

double held_to(double v, int decimals)
{
    if (!std::isfinite(v)) return v;
    const double scale = std::pow(10.0, decimals);
    const double held = std::round(v * scale) / scale;
    return held == 0.0 ? 0.0 : held;   // no minus zero
}

std::string plain_decimal(double v, int decimals)
{
    // A huge value such as 1e308 prints over 300 digits under %f, so the buffer is sized for that.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string s = buf;
    if (s.find('.') != std::string::npos) {
        // Trailing zeros and a bare point go, so "2.500" becomes "2.5" and "3.000" becomes "3".
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
    }
    return s == "-0" ? "0" : s;
}

double held_to_text(const std::string& text, double value, int decimals)
{
    // The text's digits and the power of ten of its last one: sign, digits, one point, an exponent.
    size_t i = 0;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    std::string digits;
    long long point = 0;   // digits after the point
    bool seen_point = false, any = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
            if (seen_point) ++point;
        } else if (c == '.' && !seen_point) {
            seen_point = true;
        } else {
            break;
        }
    }
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        const std::string rest = text.substr(i + 1);
        char* end = nullptr;
        exponent = std::strtoll(rest.c_str(), &end, 10);
        // A missing, malformed or out-of-range exponent makes the text unusable, so the double
        // itself is rounded instead.
        if (rest.empty() || *end != '\0' || std::llabs(exponent) > 400) return held_to(value, decimals);
        i = text.size();
    }
    if (!any || i != text.size()) return held_to(value, decimals);
    // The value is digits * 10^-(point - exponent): keep the digits down to 10^-decimals.
    const long long shift = point - exponent - decimals;   // digits to drop
    // The text carries no more decimals than are kept, so rounding the double loses nothing.
    if (shift <= 0) return held_to(value, decimals);
    // Every digit lies below the last kept place, so the value rounds to zero. For example, "4e-5"
    // with decimals 2 has shift 3 against one digit.
    if (shift > static_cast<long long>(digits.size())) return 0.0;
    std::string kept = digits.substr(0, digits.size() - size_t(shift));
    const bool up = digits[digits.size() - size_t(shift)] >= '5';
    if (kept.empty()) kept = "0";
    if (up) {
        size_t k = kept.size();
        while (k > 0 && kept[k - 1] == '9') kept[--k] = '0';
        if (k == 0) kept.insert(kept.begin(), '1');
        else ++kept[k - 1];
    }
    const std::string held = (negative ? "-" : "") + kept + "e-" + std::to_string(decimals);
    double v = std::strtod(held.c_str(), nullptr);
    return v == 0.0 ? 0.0 : v;
}

// Returns the fewest decimals, from least below most, whose printed and re-read value satisfies
// holds. Otherwise it returns most.
int decimals_on_side(double v, int least, int most, const std::function<bool(double)>& holds)
{
    for (int n = least; n < most; ++n)
        if (holds(std::strtod(plain_decimal(v, n).c_str(), nullptr))) return n;
    return most;
}

int decimals_needed(double v, int least, int most)
{
    if (most <= least) return least;
    const double scaled = std::fabs(v) * std::pow(10.0, most);
    // Beyond 2^53 a double holds no digit after its point.
    constexpr double kWholeDigits = 9007199254740992.0;
    if (!std::isfinite(scaled) || scaled >= kWholeDigits) return least;
    // Scales to the most decimals and strips trailing zeros. Example: 2.5 with least 0 and most 3
    // gives 2500, then 250, then 25, so 1 decimal.
    long long units = std::llround(scaled);
    int decimals = most;
    while (decimals > least && units % 10 == 0) {
        units /= 10;
        --decimals;
    }
    return decimals;
}

bool beam_wood_kind(int holzart)
{
    return holzart == MAT_SOFTWOOD || holzart == MAT_HARDWOOD || holzart == MAT_GLULAM_EC || holzart == MAT_GLULAM_DIN;
}

// Other materials give an empty list. A null grade name is listed as empty.
std::vector<std::string> beam_grade_names(int holzart)
{
    std::vector<std::string> names;
    if (!beam_wood_kind(holzart)) return names;
    for (int g = 0; g < timber_grade_count(holzart); ++g) {
        const char* name = timber_grade_row(holzart, g)->name;
        names.push_back(codepage::cp437_to_utf8(name ? name : ""));
    }
    return names;
}
