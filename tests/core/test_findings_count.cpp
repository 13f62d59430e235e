// What opening replaced or left out is listed with its first twelve values named and the rest counted in
// one line, in the number's own form: "und 1 weitere Angabe", "und 2 weitere Angaben". The opening's box and
// the print list the same lines.
#include "core/unconfirmed_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FindingsListed, TheFirstTwelveAreNamedAndTheRestCountedInTheirNumbersForm)
{
    const struct {
        std::size_t findings;
        const char* last;   // the list's last line
    } cases[] = {
        {1, nullptr},
        {12, nullptr},   // twelve named, nothing counted
        {13, "und 1 weitere Angabe"},
        {14, "und 2 weitere Angaben"},
        {40, "und 28 weitere Angaben"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.findings);
        PositionReadReport report;
        for (std::size_t i = 0; i < c.findings; ++i)
            report.findings.push_back({"h_" + std::to_string(i + 1), "x", "100"});
        const std::vector<std::string> lines = findings_listed(report);
        const std::size_t named = c.findings < 12 ? c.findings : 12;
        ASSERT_EQ(lines.size(), named + (c.last ? 1 : 0));
        for (std::size_t i = 0; i < named; ++i)
            EXPECT_EQ(lines[i], opening_finding_text("h_" + std::to_string(i + 1), "x", "100"));
        if (c.last) {
            EXPECT_EQ(lines.back(), c.last);
        }
    }
}
