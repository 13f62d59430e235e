// The words of the service-class rules are formed from their limits: under another limit the same
// functions that judge and print the rule name other classes and judge by them, so that a limit changed
// in one place never prints "nur in NKL 1 und 2" beside a judgement by another class.
#include "core/derived_inputs.h"
#include "core/method_rules.h"
#include "core/verdict.h"

#include <gtest/gtest.h>

TEST(RuleWordsFollowLimits, UnreinforcedServiceClass)
{
    struct Case {
        int max, nkl;
        const char* text;     // the rule as the window and the print state it
        const char* values;   // the print's line with the position's class
        bool broken;
    };
    const Case cases[] = {
        // The method's own limit: NKL 1 and 2 only.
        {2, 1, u8"unverstärkt nur in NKL 1 und 2", u8"unverstärkt nur in NKL 1 und 2: NKL 1 ≤ 2", false},
        {2, 2, u8"unverstärkt nur in NKL 1 und 2", u8"unverstärkt nur in NKL 1 und 2: NKL 2 ≤ 2", false},
        {2, 3, u8"unverstärkt nur in NKL 1 und 2", u8"unverstärkt nur in NKL 1 und 2: NKL 3 > 2", true},
        // A limit at the last class admits every class and says so; a limit of 1 names NKL 1 alone.
        {3, 3, u8"unverstärkt in jeder NKL (NKL 1, 2 und 3)", u8"unverstärkt in jeder NKL (NKL 1, 2 und 3): NKL 3 ≤ 3", false},
        {1, 1, u8"unverstärkt nur in NKL 1", u8"unverstärkt nur in NKL 1: NKL 1 ≤ 1", false},
        {1, 2, u8"unverstärkt nur in NKL 1", u8"unverstärkt nur in NKL 1: NKL 2 > 1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("limit " + std::to_string(c.max) + ", NKL " + std::to_string(c.nkl));
        const MethodRule r = unreinforced_service_class_rule(c.nkl, c.max);
        EXPECT_EQ(r.rule, PositionRule::ServiceClass3Unreinforced);
        EXPECT_EQ(r.text, c.text);
        EXPECT_EQ(r.list_values, c.values);
        EXPECT_EQ(r.broken, c.broken);
    }
    EXPECT_EQ(UNREINFORCED_SERVICE_CLASS_MAX, 2);
    // The window's rule on the service class names the classes beyond the limit, never one beyond the last.
    EXPECT_EQ(service_class3_unreinforced_text(2), u8"NKL 3 nur bei verstärkten Querschnitten");
    EXPECT_EQ(service_class3_unreinforced_text(1), u8"NKL 2 und 3 nur bei verstärkten Querschnitten");
    EXPECT_EQ(service_class3_unreinforced_text(3), u8"unverstärkt in jeder NKL (NKL 1, 2 und 3)");
}

TEST(RuleWordsFollowLimits, CarbonScrewsServiceClass)
{
    EXPECT_EQ(carbon_screws_rule_text('.'), "Schrauben aus Kohlenstoffstahl mit d > 4 mm nur in NKL 1 und 2");
    EXPECT_EQ(carbon_screws_rule_text(',', 6.5, 1), "Schrauben aus Kohlenstoffstahl mit d > 6,5 mm nur in NKL 1");
    EXPECT_EQ(carbon_screws_rule_text('.', 4.0, 3), "Schrauben aus Kohlenstoffstahl mit d > 4 mm nur in NKL 1, 2 und 3");

    struct Case {
        int nkl;
        bool stainless;
        double d, max_d;
        int max_class;
        bool barred;
    };
    const Case cases[] = {
        {3, false, 8.0, 4.0, 2, true},    // the method's limits: d = 8 > 4 in NKL 3
        {3, false, 4.0, 4.0, 2, false},   // d = 4 is not thicker than 4
        {2, false, 8.0, 4.0, 2, false},   // NKL 2 is admitted
        {3, true, 8.0, 4.0, 2, false},    // stainless in every class
        {2, false, 8.0, 4.0, 1, true},    // a limit of NKL 1 bars NKL 2
        {3, false, 8.0, 4.0, 3, false},   // a limit of NKL 3 bars none
        {3, false, 6.0, 6.0, 2, false},   // a limit of 6 mm admits d = 6
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("NKL " + std::to_string(c.nkl) + ", d " + std::to_string(c.d) + ", limits " +
                     std::to_string(c.max_d) + " mm, NKL " + std::to_string(c.max_class));
        EXPECT_EQ(carbon_screws_barred(c.nkl, c.stainless, c.d, c.max_d, c.max_class), c.barred);
        // The verdict's own question is the method's rule under its limits.
        if (c.max_d == SCREW_CARBON_MAX_D && c.max_class == SCREW_CARBON_SERVICE_CLASS_MAX) {
            EXPECT_EQ(screws_barred_by_service_class(c.nkl, c.stainless, c.d), c.barred);
        }
    }
}
