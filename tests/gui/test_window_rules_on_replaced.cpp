// A rule whose values rest on a value the reading replaced is not judged until the user confirms it: its label
// beside the field is neither green nor salmon and says what it waits for, the panel names no such rule as
// broken, and a calculation on the replaced value shows no percentage once it is outdated.
#include "replaced_file_window.h"

#include <QLabel>

namespace {

class WindowRulesOnReplacedValues : public ReplacedFileWindow {
protected:
    QLabel* label(const char* name)
    {
        auto* l = w->findChild<QLabel*>(QString::fromLatin1(name));
        EXPECT_NE(l, nullptr) << name;
        return l;
    }
    static bool judged(const QLabel* l)
    {
        return l->styleSheet().contains(QStringLiteral("LightGreen")) || l->styleSheet().contains(QStringLiteral("Salmon"));
    }
};

}  // namespace

// a_r written "abc" is taken as 10 mm, below 0.25 a = 50 mm; l_e written "abc" is taken inside its range, which
// the label beside it would call kept; a written 1e400 is 9999 mm, beyond 0.4 h. None of these rules is judged
// until the field is typed: then the label judges the value typed.
TEST_F(WindowRulesOnReplacedValues, TheLabelsAndThePanelJudgeNoRuleOnAReplacedValue)
{
    const struct {
        std::string bytes;
        const char* member;
        const char* text;
        int tab;
        const char* label;
        const char* field;
        const char* typed;
    } cases[] = {
        {plates_file(), "a_r", "abc", 1, "lb_kommentar_a_r", "ed_Verst_ar", "100"},
        {rods_file(), "l_e", "abc", 1, "lb_kommentar_le", "ed_GS_le", "480"},
        {file(), "a", "1e400", 0, "lb_kommentar_a", "ed_Balken_a", "200"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        ASSERT_TRUE(testutil::write_file(inp_path, with_text(c.bytes, c.member, c.text)));
        open_file();
        w->tabWidget->setCurrentIndex(c.tab);
        calculate();
        ASSERT_TRUE(withheld()) << status().toStdString();
        QLabel* l = label(c.label);
        EXPECT_FALSE(judged(l)) << l->styleSheet().toStdString();
        EXPECT_TRUE(l->toolTip().contains(QStringLiteral("nicht beurteilt, bis der ersetzte Wert"))) << l->toolTip().toStdString();
        EXPECT_FALSE(status().contains(QStringLiteral("Regel verletzt"))) << status().toStdString();
        EXPECT_FALSE(green());
        // Typed, the value is the user's: its rule is judged, and here kept.
        type_into(find<QAbstractSpinBox>(c.field), QString::fromLatin1(c.typed));
        QCoreApplication::processEvents();
        calculate();
        EXPECT_TRUE(l->styleSheet().contains(QStringLiteral("LightGreen"))) << l->styleSheet().toStdString();
        EXPECT_EQ(l->toolTip(), QString());
        EXPECT_TRUE(green()) << status().toStdString();
        w.reset();
    }
    // The plates' a_r was taken below its rule: the case judges a broken rule, not a kept one.
    ASSERT_TRUE(testutil::write_file(inp_path, with_text(plates_file(), "a_r", "abc")));
    open_file();
    EXPECT_LT(data_object.a_r, 50.0);
}

// a written "200,0" is taken as 0 and calculated, no verdict given. The user then types 300 (beyond 0.4 h =
// 240: nothing is calculated) or 210 with automatic calculation off: the panel's results are outdated, and none
// of its percentages, which rest on a = 0, is shown.
TEST_F(WindowRulesOnReplacedValues, OutdatedResultsOfAReplacedValueShowNoPercentage)
{
    for (const char* typed : {"300", "210"}) {
        SCOPED_TRACE(typed);
        ASSERT_TRUE(testutil::write_file(inp_path, with_text(file(), "a", "200,0")));
        open_file();
        calculate();
        ASSERT_TRUE(withheld()) << status().toStdString();
        ASSERT_FALSE(w->action_cal_auto->isChecked());
        type_into(find<QAbstractSpinBox>("ed_Balken_a"), QString::fromLatin1(typed));
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        ASSERT_FALSE(w->results_current());
        EXPECT_FALSE(withheld()) << status().toStdString();
        EXPECT_TRUE(status().contains(QStringLiteral("Veraltet"))) << status().toStdString();
        for (const std::string& p : percents()) EXPECT_EQ(p, "") << p;
        // Calculated again on the user's own value: its percentages stand.
        if (std::string(typed) == "210") {
            calculate();
            for (const std::string& p : percents()) EXPECT_NE(p, "") << status().toStdString();
        }
        w.reset();
    }
}
