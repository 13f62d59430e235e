// A field added to the position's declaration as README's "Adding a field" adds one, for the file,
// reading and window tests to run over (the added_field_* tests of ctest): TAVO_ADDED_FIELD=A<n> adds
// it optional at the end of line n of the file, TAVO_ADDED_FIELD=B on a line of its own, read from
// the next format version on. k_h (a new position's 1.0) stands in for the new member: a decimal
// field of the window under the object name ed_k_h, which the window tests' form extension builds
// with its caption.
#pragma once
#include "core/position_fields.h"
#include "core/position_file.h"
#include "core/tavo52_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Keeps the added field for the run and lets `extend` add what else the run needs (the window's
// widget), once the tests start.
class AddedFieldEnvironment : public ::testing::Environment {
public:
    explicit AddedFieldEnvironment(void (*extend)(bool on)) : extend_(extend) {}
    void SetUp() override
    {
        hand_added_field();
        if (extend_) extend_(true);
    }
    void TearDown() override
    {
        if (extend_) extend_(false);
    }

private:
    void (*extend_)(bool on);
};

// Hands the added field when TAVO_ADDED_FIELD asks for it; call from a namespace-scope initialiser of
// every test file whose constants come from the declaration, before them. `extend` is registered
// once per program.
inline bool register_added_field(void (*extend)(bool on) = nullptr)
{
    if (!hand_added_field()) return false;
    static bool registered = false;
    if (!registered || extend) ::testing::AddGlobalTestEnvironment(new AddedFieldEnvironment(extend));
    registered = true;
    return true;
}

// Where the writer puts `member` in a file with `loads` loads: its line (from 1) and its place in the
// line (from 0), as the declaration orders the fields.
struct WrittenPlace {
    int line;
    size_t place;
};
inline WrittenPlace written_place(const char* member, int loads)
{
    const PositionField* f = position_field(member);
    EXPECT_NE(f, nullptr) << member;
    if (!f) return {0, 0};
    size_t place = 0;
    for (const PositionField& g : position_fields()) {
        if (&g == f) break;
        if (g.line == f->line) ++place;
    }
    return {f->line + (f->line > POSITION_LOADS_LINE ? 2 * loads : 0), place};
}

// Whether the run already declares k_h (a test that adds the stand-in itself steps aside).
inline bool k_h_declared() { return position_field("k_h") != nullptr; }

} // namespace testutil
