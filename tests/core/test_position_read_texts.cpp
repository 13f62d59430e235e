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

namespace {

std::string listed(const PositionReadReport& r)
{
    std::string s;
    for (const PositionReadReport::Finding& f : r.findings)
        s += f.value_key() + "|" + f.field + "|" + f.found + "|" + f.taken + (f.adjusted ? "|a" : "|-") + "\n";
    return s;
}

}  // namespace

// Naming a reading's values all at once, each found by its key, ends as naming them one after the other does:
// a value named again takes the new field and value and keeps its key, one back at what the file held goes
// (the first of a key the file's reading named twice, then the next), one not named before is added last,
// and the findings keep their order.
TEST(PositionReadTexts, NamingAllAtOnceEndsAsNamingEachInTurn)
{
    PositionReadReport before;
    before.findings = {{"h", "\"x\"", "400", false},
                       {"Last 2 k_mod", "0", "0.6", true, "Last 2 k_mod"},
                       {"b", "1e9", "1000", true},
                       {"Last 3 KLED", "9", u8"ständig", false},
                       {"b", "7", "12", true}};
    const std::vector<PositionReadReport::Finding> named = {
        {"h_d", "400", "380", true, "h"},        // renamed under another field, keeps "h"
        {"b", "1000", "1e9", true, "b"},         // back at the file's: the first "b" goes...
        {"b", "1000", "7", true, "b"},           // ...then the second
        {"a", "90", "80", true, "a"},            // new: added last
        {"a", "90", "70", true, "a"},            // named again within the same reading
        {"t_r", "5", "5", true, "t_r"},          // new but as the file held it: nothing
        {"Last 2 k_mod", "0", "0.7", true, "Last 2 k_mod"},
    };
    PositionReadReport each = before, all = before;
    for (const PositionReadReport::Finding& f : named) each.name(f);
    all.name_all(named);
    EXPECT_EQ(listed(all), listed(each));
    // By hand: h renamed (not adjusted: its text was no number), both b gone, k_mod taken anew, a added once.
    EXPECT_EQ(listed(all), "h|h_d|\"x\"|380|-\n"
                           "Last 2 k_mod|Last 2 k_mod|0|0.7|a\n"
                           "Last 3 KLED|Last 3 KLED|9|" u8"ständig" "|-\n"
                           "a|a|90|70|a\n");
}
