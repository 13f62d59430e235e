// The declaration of a position's fields with one field added as README's "Adding a field" adds one
// (TAVO_ADDED_FIELD=A<n>: optional at the end of line n of the file; TAVO_ADDED_FIELD=B: on a line of
// its own, read from the next format version on), for the tests and for the copy of the program the
// program's tests run over it. k_h (a new position's 1.0) stands in for the new member: a decimal
// field of the window under the object name ed_k_h, built with its caption in the glued-in rods' group,
// which is on only with that kind of reinforcement (added_field_widget.h).
#pragma once
#include "core/position_fields.h"
#include "core/position_file.h"
#include "core/tavo52_data.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace testutil {

constexpr const char* kAddedFieldWidget = "ed_k_h";
constexpr const char* kAddedFieldCaption = "k_h [-]";

// The stand-in field on `line`, declared as the recipe declares a decimal field of the window.
inline PositionField added_k_h(int line)
{
    PositionField k_h{"k_h", "k_h", line};
    k_h.d = &TAVO52_DATA::k_h;
    k_h.ranged = true;
    k_h.lo = 0.5, k_h.hi = 5.0;
    k_h.decimals = 3;   // a new spin box shows two
    k_h.widget = kAddedFieldWidget;
    k_h.screen_name = "k_h";
    return k_h;
}

// The declaration with the stand-in added by `route` ("A<n>" or "B"); empty for any other route.
inline std::vector<PositionField> declaration_with_added_field(const std::vector<PositionField>& shipped,
                                                                const std::string& route)
{
    std::vector<PositionField> declared = shipped;
    int last_line = 0;
    for (const PositionField& f : shipped) last_line = std::max(last_line, f.line);
    if (route == "B") {
        PositionField k_h = added_k_h(last_line + 1);
        k_h.from_version = position_format_version(shipped) + 1;
        declared.push_back(k_h);
        return declared;
    }
    if (route.size() < 2 || route[0] != 'A') return {};
    const int line = std::atoi(route.c_str() + 1);
    // After the last field of its line: the rows run in the file's order.
    const auto after = std::find_if(declared.rbegin(), declared.rend(),
                                    [&](const PositionField& f) { return f.line == line; });
    if (after == declared.rend()) return {};
    PositionField k_h = added_k_h(line);
    k_h.optional = true;
    declared.insert(after.base(), k_h);
    return declared;
}

// The route TAVO_ADDED_FIELD asks for; empty when it is not set.
inline std::string added_field_route()
{
    const char* route = std::getenv("TAVO_ADDED_FIELD");
    return route ? route : "";
}

// Hands the declaration TAVO_ADDED_FIELD asks for on the first call, for the whole run of a test
// program; called from a static initialiser too, so that what a test file derives from the declaration
// at start-up sees the added field as it would see a field added by the recipe. Null when not asked.
inline const std::vector<PositionField>* hand_added_field()
{
    static const std::vector<PositionField>* handed = []() -> const std::vector<PositionField>* {
        if (added_field_route().empty()) return nullptr;
        static const std::vector<PositionField> declared =
            declaration_with_added_field(position_fields(), added_field_route());
        if (declared.empty()) {
            std::fprintf(stderr, "TAVO_ADDED_FIELD=%s: A<line of a declared field> or B\n", added_field_route().c_str());
            std::abort();
        }
        hand_position_fields(&declared);
        return &declared;
    }();
    return handed;
}

} // namespace testutil
