// A check's verdict depends on what it is handed: the state of the position's rules comes in as an
// argument, and no print leaves it behind for the next caller.
#include "test_print_fixture.h"
#include "core/derived_inputs.h"
#include "core/verdict.h"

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
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_BENDING), "");
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_BENDING, true), u8"Regel nicht eingehalten");
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_SHEAR, true), "");
    // The print judges with the rules it derived; afterwards a caller that hands none gets none.
    d.cal_Print(nullptr);
    EXPECT_NE(list().find("Regel nicht eingehalten"), std::string::npos);
    EXPECT_EQ(not_verifiable_cause(d, RESULT_KIND_BENDING), "");
}
