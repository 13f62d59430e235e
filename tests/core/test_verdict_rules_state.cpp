// A check's verdict depends on what it is handed: the state of the position's rules comes in as an
// argument, and no print leaves it behind for the next caller.
#include "test_print_fixture.h"
#include "core/derived_inputs.h"
#include "core/verdict.h"

#include <cstdio>
#include <type_traits>

namespace {

class RulesState : public PrintTest {};

}  // namespace

TEST_F(RulesState, ABrokenRuleIsHandedToTheCheckAndLeftNowhere)
{
    // The fixture's unreinforced opening in solid softwood breaks a rule. Its bending passes:
    // u = 0.435 (worked in test_print_calculation.cpp); its shear fails: tau_m,d = 3.907 N/mm²
    // over f_v,d = 4 * 0.9 / 1.3 = 2.769 gives u = 1.411, a verdict the rules cannot make worse.
    d.cal_nachweise();
    ASSERT_FALSE(position_rule_breaches(d).empty());
    ASSERT_LT(d.eta_biegung, 1.0);
    ASSERT_GT(d.eta_schub, 1.0);
    const RulesFound none;
    RulesFound broken;
    broken.broken = true;
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_BENDING, none), "");
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_BENDING, broken), u8"Regel nicht eingehalten");
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_SHEAR, broken), "");
    // The print judges with the rules it derived; afterwards a caller that hands none gets none.
    d.cal_Print(nullptr);
    EXPECT_NE(list().find("Regel nicht eingehalten"), std::string::npos);
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_BENDING, none), "");
}

// Whether a hole lies outside the method is what its caller derived and hands on, not derived again by the
// verdict: a 30 mm hole handed as a mere broken rule is judged as that, handed as derived it is outside.
TEST_F(RulesState, AHoleOutsideTheMethodIsWhatTheCallerDerived)
{
    d.h_ro = 185, d.h_ru = 185, d.a = 30;   // h = 400: h_d = 30, d = √(30² + 30²) = 42.43 mm ≤ 50 mm
    d.h = 400;
    d.cal_nachweise();
    const RulesFound derived = rules_found(derive_inputs(d));
    ASSERT_TRUE(derived.outside_method);
    ASSERT_TRUE(derived.broken);
    RulesFound broken;
    broken.broken = true;
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_BENDING, broken), u8"Regel nicht eingehalten");
    for (int kind : {RESULT_KIND_OPENING, RESULT_KIND_BENDING, RESULT_KIND_SHEAR})
        EXPECT_EQ(not_verifiable_cause(d, kind, derived), outside_method_cause()) << kind;
}

// No caller prints a check or names its cause without the rules it found: none of them takes a default of
// "no rule broken" (each call with the file alone, or the data and the kind alone, does not compile).
namespace {

template <class Call>
constexpr bool prints_without_rules(Call)
{
    return std::is_invocable_v<Call, TAVO52_DATA&, FILE*>;
}
static_assert(!prints_without_rules([](auto& d, FILE* f) -> decltype(d.print_results(f)) { return 0; }), "results");
static_assert(!prints_without_rules([](auto& d, FILE* f) -> decltype(d.print_tension_perp_section(f)) { return 0; }),
              "tension");
static_assert(!prints_without_rules([](auto& d, FILE* f) -> decltype(d.print_plate_reinforcement_table(f)) { return 0; }),
              "plates");
static_assert(!prints_without_rules([](auto& d, FILE* f) -> decltype(d.print_bending_section(f)) { return 0; }), "bending");
static_assert(!prints_without_rules([](auto& d, FILE* f) -> decltype(d.print_shear_section(f)) { return 0; }), "shear");
static_assert(!prints_without_rules([](auto& d, FILE* f) -> decltype(d.print_bending_section_if_on(f)) { return 0; }),
              "bending if on");
static_assert(!prints_without_rules([](auto& d, FILE* f) -> decltype(d.print_shear_section_if_on(f)) { return 0; }),
              "shear if on");
template <class Call>
constexpr bool names_cause_without_rules(Call)
{
    return std::is_invocable_v<Call, const TAVO52_DATA&, int>;
}
static_assert(!names_cause_without_rules([](const auto& d, int kind) -> decltype(not_verifiable_cause(d, kind)) { return {}; }),
              "a check's cause");

}  // namespace
