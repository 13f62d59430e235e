// The cost of a print against its loads: linear, not quadratic, so that a position of thousands of loads
// prints in seconds.
#include "test_print_fixture.h"

#include <algorithm>
#include <ctime>

namespace {

class PrintGrowth : public PrintTest {
protected:
    // n loads whose V_d changes sign at random between the edges, as imported combinations do.
    void loads(int n)
    {
        d.lasten.clear();
        unsigned s = 12345u;
        const auto next = [&s]() {
            s = s * 1103515245u + 12345u;
            return (s >> 8) % 1000 / 1000.0;
        };
        for (int i = 0; i < n; ++i) {
            LoadRow r = load(0, 0, 0.9, 3);
            r.v_l = 40.0 * next() - 20.0;
            r.v_r = 40.0 * next() - 20.0;
            r.m_l = 20.0 * next() - 10.0;
            r.m_r = 20.0 * next() - 10.0;
            r.n_l = r.n_r = 10.0 * next() - 5.0;
            d.lasten.append(r);
        }
    }
    // The CPU time of this thread for the list, the least of three prints (s).
    double print_time()
    {
        double least = 1e9;
        for (int run = 0; run < 3; ++run) {
            timespec from{}, to{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &from);
            int e = 0;
            d.cal_Print(&e);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &to);
            EXPECT_EQ(e, 0);
            least = std::min(least, double(to.tv_sec - from.tv_sec) + 1e-9 * double(to.tv_nsec - from.tv_nsec));
        }
        return least;
    }
};

}  // namespace

// Glulam GL28h 160/600 with an opening of 300 between chords of 200, two glued-in rods each side: the
// list of 2000 loads takes at most six times that of 500. A linear print takes about four times (its fixed
// part less); a count over all loads repeated for every row took ten times and more.
TEST_F(PrintGrowth, FourTimesTheLoadsTakeAtMostSixTimesTheTime)
{
    d.holzart = 2;
    d.holzguete = 4;
    d.b = 160;
    d.h = 600;
    d.h_ro = d.h_ru = 200;
    d.a = 300;
    use_rods();
    d.d_r = 12;
    d.l_e = 600;
    d.a_3c = 60;
    loads(500);
    const double few = print_time();
    loads(2000);
    const double many = print_time();
    EXPECT_LE(many, 6.0 * few) << "500 loads: " << few << " s, 2000 loads: " << many << " s";
}
