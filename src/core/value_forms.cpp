#include "core/value_forms.h"

#include "materials/material_codes.h"
#include "materials/timber_grades.h"
#include "platform/os/codepage.h"

#include <charconv>
#include <cmath>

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

int decimals_needed(double v, int least, int most)
{
    if (most <= least) return least;
    const double scaled = std::fabs(v) * std::pow(10.0, most);
    // Beyond 2^53 a double holds no digit after its point.
    constexpr double kWholeDigits = 9007199254740992.0;
    if (!std::isfinite(scaled) || scaled >= kWholeDigits) return least;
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
