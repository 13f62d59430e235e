// The file's texts of an opened position found by the field's name: the last text read of a field is its text,
// and forgetting the texts of a line not applied brings back what they hid.
#include "core/position_read_report.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const PositionReadReport& r, const std::string& field)
{
    const std::string* t = r.text_of(field);
    return t ? *t : "(none)";
}

}  // namespace

TEST(PositionReadTexts, TheLastTextOfAFieldIsItsTextAndForgettingBringsBackTheOneBefore)
{
    PositionReadReport r;
    r.texts.push_back({"Last 1 V_d links", "+1.2e4"});
    r.texts.push_back({"h", "400"});
    r.texts.push_back({"Last 1 V_d links", "10000.50"});
    r.texts.push_back({"Last 10 V_d links", "7"});
    EXPECT_EQ(text(r, "Last 1 V_d links"), "10000.50");
    EXPECT_EQ(text(r, "Last 10 V_d links"), "7");
    EXPECT_EQ(text(r, "Last 1"), "(none)");
    ASSERT_EQ(r.texts.size(), 4u);
    EXPECT_EQ(r.texts[1].text, "400");

    r.texts.resize(2);   // a line not applied: its texts are forgotten
    EXPECT_EQ(text(r, "Last 1 V_d links"), "+1.2e4");
    EXPECT_EQ(text(r, "Last 10 V_d links"), "(none)");
    r.texts.resize(5);   // more than are held: all stay
    EXPECT_EQ(r.texts.size(), 2u);
    r.texts.push_back({"Last 10 V_d links", "8"});
    EXPECT_EQ(text(r, "Last 10 V_d links"), "8");
    r.texts.resize(0);
    EXPECT_EQ(text(r, "h"), "(none)");
    EXPECT_TRUE(r.texts.empty());

    // A report replaced by a new one (a position opened again) holds none of the old texts.
    r.texts.push_back({"h", "400"});
    r = PositionReadReport();
    EXPECT_EQ(text(r, "h"), "(none)");
}
