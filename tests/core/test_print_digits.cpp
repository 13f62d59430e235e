// The digits the print gives a value: forces with the decimals they are held to, counted on the decimal
// they stand for; a round opening's mean force with the digits of the two edges it is the mean of; and
// the values a deepened cell is worked from, deep enough to give it again.
#include "test_print_fixture.h"
#include "core/print_table.h"
#include "core/value_forms.h"
#include "core/position_file.h"
#include "core/position_reading.h"

#include <cstdio>
#include <cstdlib>

namespace {

double printed(double v, int decimals)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return std::strtod(buf, nullptr);
}

}  // namespace

// A value's decimals are counted on the decimal it stands for: 25.001 is 25.000999999999998 in binary,
// whose hundredths look like 2500.0999... and whose thousandths like 25000.999...; it needs three.
TEST(ValueForms, DecimalsAreCountedOnTheDecimalAValueStandsFor)
{
    const struct {
        double v;
        int least, most, needed;
    } cases[] = {
        {25.001, 2, 3, 3}, {-25.001, 2, 3, 3}, {25.01, 2, 3, 2},   {25.0, 2, 3, 2},   {25.1, 0, 3, 1},
        {0.001, 0, 3, 3},  {25.0195, 3, 4, 4}, {25.02, 3, 4, 3},  {25.0, 4, 3, 4},   // most below least: least
        {1.001, 2, 3, 3},  {2.001, 2, 3, 3},   {-1.001, 2, 3, 3}, {40.0125, 2, 4, 4}, {0.001, 2, 3, 3},
        {std::nan(""), 2, 3, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(decimals_needed(c.v, c.least, c.most), c.needed) << c.v;
}

// The forces table prints each force with the decimals chosen ("Nachkommastellen Schnittgrößen") and more
// where a force held to 0.001 kN has them: V_d = 25.001 is no 25.00. A round opening's shear table prints
// the mean |V_d| = |V_l + V_r| / 2 with the digits the edges give it: (25.013 + 25.026) / 2 = 25.0195
// (25.020 would not rework from the printed edges, 25.01950 adds a digit no edge has).
TEST_F(PrintTest, ForcesKeepTheirThousandthsAndTheMeanOfTwoEdgesItsOwnDigit)
{
    struct Case {
        const char* what;
        int nk_sni;
        double v_l, v_r;
        const char *left, *right, *mean;
    };
    const Case cases[] = {
        {"third decimal 1", 2, 25.001, 25.001, "25.001", "25.001", "25.001"},
        {"edges of three decimals", 2, 25.013, 25.026, "25.013", "25.026", "25.0195"},
        {"a negative edge", 2, -25.001, -25.013, "-25.001", "-25.013", "25.007"},
        {"hundredths", 2, 25.01, 25.03, "25.01", "25.03", "25.02"},
        {"hundredths whose mean needs a third", 2, 25.01, 25.02, "25.01", "25.02", "25.015"},
        {"whole kN at no decimals", 0, 25, 26, "25", "26", "25.5"},
        {"three decimals chosen", 3, 25.013, 25.026, "25.013", "25.026", "25.0195"},
        // Thousandths that are not exact in binary: 1.001 is 1.000999..., whose thousandths, rounded down,
        // would count 1000 and drop the third decimal.
        {"0.001 at both edges", 2, 0.001, 0.001, "0.001", "0.001", "0.001"},
        {"1.001 at both edges", 2, 1.001, 1.001, "1.001", "1.001", "1.001"},
        {"2.001 beside 25.001", 2, 2.001, 25.001, "2.001", "25.001", "13.501"},
        // (40.012 + 40.013) / 2 = 40.0125: the mean's own fourth digit.
        {"mean of two edges 40.0125", 2, 40.012, 40.013, "40.012", "40.013", "40.0125"},
    };
    d.typ_durchbruch = 1;   // round: the shear table shows the mean
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d.nk_sni = c.nk_sni;
        LoadRow l = load(c.v_l, 5, 0.9, 3);
        l.v_r = c.v_r;
        d.lasten = {l};
        const std::string s = print();
        const auto forces = table_rows(s, u8"Schnittgrößen");
        ASSERT_EQ(forces.size(), 1u);
        ASSERT_EQ(forces[0].size(), 11u);
        EXPECT_EQ(forces[0][3], c.left);
        EXPECT_EQ(forces[0][6], c.right);
        const auto shear = table_rows(s, "in Kreismitte");
        ASSERT_EQ(shear.size(), 1u);
        ASSERT_GE(shear[0].size(), 3u);
        EXPECT_EQ(shear[0][2], c.mean);
    }
}

// A sum whose result has taken more digits takes them in its summands: F_t,90,d = 6.376699 printed with four
// decimals (6.3767, as a utilisation near 1 needs) from F_tV,d = 4.70981 and F_tM,d = 1.666889. More digits of
// F_tM,d alone never reach it (4.71 + 1.666889 = 6.376889, 1.9 units off), and F_tV,d's third digit rounds as
// its second (4.710): only two more digits of both give 4.7098 + 1.6669 = 6.3767.
// The plates' case alike: 8.4914 from 7.15971 + 1.33169 (7.16 + 1.3317 = 8.4917, 3 units off).
TEST_F(PrintTest, ASumThatTookMoreDigitsIsPrintedFromSummandsThatGiveItAgain)
{
    const struct {
        double ftv, ftm;
        int decimals;
    } rows[] = {{4.70981, 1.666889, 4}, {7.15971, 1.33169, 4}, {2.5, 0.25, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.ftv);
        PrintTable t(3, 1);
        double* ftv = t.numbers(" ", "F_tV", "kN", 6, 2);
        double* ftm = t.numbers(" ", "F_tM", "kN", 6, 2);
        double* ft90 = t.numbers(" ", "F_t90", "kN", 6, 2);
        ftv[0] = r.ftv;
        ftm[0] = r.ftm;
        ft90[0] = r.ftv + r.ftm;
        t.at_least(ft90, r.decimals);
        t.reworks(ft90, {ftv, ftm}, [=](int, const PrintTable::Printed& at) { return at(ftv) + at(ftm); });
        const int d90 = t.decimals(ft90);
        ASSERT_EQ(d90, r.decimals);
        const double again = printed(r.ftv, t.decimals(ftv)) + printed(r.ftm, t.decimals(ftm));
        EXPECT_LE(std::fabs(again - printed(r.ftv + r.ftm, d90)), std::pow(10.0, -d90))
            << t.decimals(ftv) << " " << t.decimals(ftm);
        // No more digits than it takes: both summands at one more than the sum.
        EXPECT_LE(t.decimals(ftv), d90 + 1);
        EXPECT_LE(t.decimals(ftm), d90 + 1);
    }
}

// A force is held to 0.001 kN: a file's 18.6437 / -21.3318 is held as 18.644 / -21.332, and a file's four
// decimals chosen are read as the three a force holds, so that the print shows what is held ("18.644"),
// never a fourth digit that neither the file nor the calculation has ("18.6440").
TEST_F(PrintTest, NoForceDecimalBeyondTheThousandthsAForceIsHeldTo)
{
    EXPECT_EQ(FORCE_DECIMALS_MAX, FORCE_DECIMALS_HELD);
    d.nk_sni = 4;
    LoadRow l = load(18.6437, 5, 0.9, 3);
    l.v_r = -21.3318;
    d.lasten = {l};
    const std::string text = position_data_text(d);
    ASSERT_NE(text.find("18.6437"), std::string::npos);
    parse_position_data(d, text);
    name_out_of_range_values(d);
    EXPECT_EQ(d.nk_sni, FORCE_DECIMALS_HELD);
    const auto forces = table_rows(print(), u8"Schnittgrößen");
    ASSERT_EQ(forces.size(), 1u);
    ASSERT_EQ(forces[0].size(), 11u);
    EXPECT_EQ(forces[0][3], "18.644");
    EXPECT_EQ(forces[0][6], "-21.332");
}
