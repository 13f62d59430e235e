// Words of data files read whole: the word is a number or none, and a message quotes it readably.
#include "platform/os/number_word.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumberWord, DecimalIsTheWholeWordOrNone)
{
    struct Case {
        const char* word;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"10.0", true, 10.0},     {"+5", true, 5.0},        {"-.5", true, -0.5},     {"1.5e2", true, 150.0},
        {"2E-1", true, 0.2},      {"1O.0", false, 0},       {"5,3", false, 0},       {"120.0mm", false, 0},
        {"0x78", false, 0},       {"inf", false, 0},        {"nan", false, 0},       {".", false, 0},
        {"1e", false, 0},         {"+-5", false, 0},        {"", false, 0},          {"5 ", false, 0},
    };
    for (const Case& c : cases) {
        double v = -1.0;
        EXPECT_EQ(decimal_word(c.word, &v), c.number) << '"' << c.word << '"';
        if (c.number) { EXPECT_DOUBLE_EQ(v, c.value) << c.word; }
    }
    // Beyond double a number is still one, as large as it gets; near 0 it is 0 and said to be tiny.
    double v = 0.0;
    bool tiny = false;
    ASSERT_TRUE(decimal_word("-1e400", &v, &tiny));
    EXPECT_EQ(v, -HUGE_VAL);
    EXPECT_FALSE(tiny);
    ASSERT_TRUE(decimal_word("1e-400", &v, &tiny));
    EXPECT_EQ(v, 0.0);
    EXPECT_TRUE(tiny);
}

TEST(NumberWord, IntegerIsTheWholeWordOrNone)
{
    long long v = 0;
    EXPECT_TRUE(integer_word("+42", &v));
    EXPECT_EQ(v, 42);
    EXPECT_TRUE(integer_word("-9223372036854775808", &v));
    EXPECT_EQ(v, std::numeric_limits<long long>::min());
    for (const char* word : {"3 rows", "2.0", "2x", "+-5", "-", "", "9223372036854775808", "0x10"})
        EXPECT_FALSE(integer_word(word, &v)) << '"' << word << '"';
}

TEST(NumberWord, QuotedWordIsPrintableAndCut)
{
    EXPECT_EQ(quoted_word("1O.0"), "\"1O.0\"");
    EXPECT_EQ(quoted_word("60.0\xB5m_and_some_more_letters"), "\"60.0?m_and_some_more...\"");
}
