// A field added to the position's declaration as README's "Adding a field" adds one, for the file,
// reading and window tests to run over (the added_field_* tests of ctest): TAVO_ADDED_FIELD=A<n> adds
// it optional at the end of line n of the file, TAVO_ADDED_FIELD=B on a line of its own, read from
// the next format version on. k_h (a new position's 1.0) stands in for the new member: a decimal
// field of the window under the object name ed_k_h, which the window tests' form extension builds
// with its caption.
#pragma once
#include "common/added_field_declaration.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace testutil {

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
