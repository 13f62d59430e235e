// The arrangement rules the core derives for rods and screws, each case worked by hand: a reinforcement
// that is not chosen is not judged, each kind of bar is judged from its own side and by its own count.
#include "check_fixture.h"

#include "core/derived_inputs.h"

#include <algorithm>

namespace {

class DerivationCases : public CheckTest {
protected:
    // Glulam GL28h (ρ_k 425) b 160, h 400, opening 100 wide, NKL 1; rods d_r 8 of length l and screws
    // of product 14, d 8, of length l (thread l - 10), the screw data kept as stored.
    void use_beam(double h_ro, double h_ru, double l)
    {
        d.holzart = 2;
        d.holzguete = 4;
        d.b = 160;
        d.h = 400;
        d.h_ro = h_ro;
        d.h_ru = h_ru;
        d.a = 100;
        d.d_r = 8;
        d.l_e = l;
        d.fest_gs = 23;
        d.typ_schraube = 14;
        d.d_schraube = -1;
        d.sc_d = 8;
        d.sc_d1 = 5.3;
        d.sc_dk = 10;
        d.sc_l = l;
        d.sc_lef = l - 10;
    }

    static int count_of(const DerivedInputs& x, PositionRule rule)
    {
        return int(std::count_if(x.rules.begin(), x.rules.end(), [rule](const RuleBreach& b) { return b.rule == rule; }));
    }

    static std::string texts(const DerivedInputs& x)
    {
        std::string s;
        for (const RuleBreach& b : x.rules) s += b.text + "\n";
        return s;
    }
};

}  // namespace

// An unreinforced opening keeps what its unticked reinforcement group held: rods or screws longer than
// the beam and more of them than fit are no rule of this position. GL28h h 480, h_ro = h_ru = 205
// (>= 0.35 h = 168), h_d 70 (<= 0.15 h = 72), a 100 (<= 0.4 h = 192); rods and screws l 500 > h,
// n 9 > the 5 that fit across b 160 ((160 - 2 * 24) / 24 + 1 = 5.67).
TEST_F(DerivationCases, AReinforcementNotChosenIsNotJudged)
{
    for (const int kind : {REINFORCEMENT_RODS, REINFORCEMENT_SCREWS}) {
        SCOPED_TRACE(kind);
        use_beam(205, 205, 500);
        d.h = 480;
        d.verstaerkt = 0;
        d.verst_typ = kind;
        d.n_gs = d.n_sc = 9;
        const DerivedInputs x = derive_inputs(d);
        EXPECT_EQ(x.bars, REINFORCEMENT_NONE);
        EXPECT_TRUE(x.rules.empty()) << texts(x);
        EXPECT_TRUE(position_rule_breaches(d).empty());

        // Ticked, the same bars break both rules.
        d.verstaerkt = 1;
        const DerivedInputs r = derive_inputs(d);
        EXPECT_EQ(r.bars, kind);
        EXPECT_EQ(count_of(r, PositionRule::BarLength), 1) << texts(r);
        EXPECT_EQ(count_of(r, PositionRule::BarCount), 1) << texts(r);
    }
}

// Each kind of bar is judged from the face it enters, whatever the other kind's side says. From the top
// the least length is h_ro + h_d + l_ad, from below h_ru + h_d + l_ad, with l_ad = max(10 d_r, 0.5 d_r²)
// = 80 for rods d_r 8 and 4 d = 32 for screws d 8 (h 400, h_d 110):
//   chords 180 / 110: from below 110 + 110 + 80 = 300 (rods), 110 + 110 + 32 = 252 (screws);
//                     from the top 180 + 110 + 80 = 370, 180 + 110 + 32 = 322
//   chords 110 / 180: the other way round.
// A rod of 320 and a screw of 300 fit from the side with the thin chord and are too short from the other.
TEST_F(DerivationCases, EachBarIsJudgedFromItsOwnSide)
{
    struct Case {
        const char* what;
        int kind;
        double h_ro, h_ru, l;
        int unten_gs, unten_sc;
        double l_min;
    };
    const Case cases[] = {
        {"rods from below, screws from the top", REINFORCEMENT_RODS, 180, 110, 320, 1, 0, 300},
        {"rods from the top, screws from below", REINFORCEMENT_RODS, 110, 180, 320, 0, 1, 300},
        {"screws from below, rods from the top", REINFORCEMENT_SCREWS, 180, 110, 300, 0, 1, 252},
        {"screws from the top, rods from below", REINFORCEMENT_SCREWS, 110, 180, 300, 1, 0, 252},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use_beam(c.h_ro, c.h_ru, c.l);
        d.verstaerkt = 1;
        d.verst_typ = c.kind;
        d.n_gs = d.n_sc = 2;
        d.unten_gs = c.unten_gs;
        d.unten_sc = c.unten_sc;
        const DerivedInputs x = derive_inputs(d);
        EXPECT_DOUBLE_EQ(x.arrangement.l_min, c.l_min);
        EXPECT_TRUE(x.rules.empty()) << texts(x);

        // Turned to the other face the same bar is too short.
        (c.kind == REINFORCEMENT_RODS ? d.unten_gs : d.unten_sc) ^= 1;
        const DerivedInputs turned = derive_inputs(d);
        EXPECT_EQ(count_of(turned, PositionRule::BarLength), 1) << texts(turned);
    }
}

// Each kind of bar is counted by its own count. GL28h b 160, h 400, h_ro = h_ru = 150 (h_d 100), l 360:
// screws d 8 (pre-drilled as every listed screw) a_2 = a_4,c = 3 d = 24, rods d_r 8 as fitted bolts
// a_2 = a_4,c = 3 d = 24: (160 - 48) / 24 + 1 = 5.67, 5 across for both.
TEST_F(DerivationCases, EachBarIsCountedByItsOwnCount)
{
    struct Case {
        const char* what;
        int kind;
        int n_gs, n_sc;
        int breaches;
    };
    const Case cases[] = {
        {"five screws, the rods' field holds nine", REINFORCEMENT_SCREWS, 9, 5, 0},
        {"six screws, the rods' field holds one", REINFORCEMENT_SCREWS, 1, 6, 1},
        {"five rods, the screws' field holds nine", REINFORCEMENT_RODS, 5, 9, 0},
        {"six rods, the screws' field holds one", REINFORCEMENT_RODS, 6, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        use_beam(150, 150, 360);
        d.verstaerkt = 1;
        d.verst_typ = c.kind;
        d.n_gs = c.n_gs;
        d.n_sc = c.n_sc;
        const DerivedInputs x = derive_inputs(d);
        EXPECT_EQ(x.spacings.across, 5);
        EXPECT_DOUBLE_EQ(x.spacings.a_2, 24);
        EXPECT_DOUBLE_EQ(x.spacings.a_4c, 24);
        EXPECT_EQ(count_of(x, PositionRule::BarCount), c.breaches) << texts(x);
        EXPECT_EQ(x.rules.size(), size_t(c.breaches)) << texts(x);
        if (c.breaches) {
            EXPECT_NE(texts(x).find("n = 6"), std::string::npos) << texts(x);
        }
    }
}

// Rods that no length can anchor are still held to the beam: h 400, h_ro 100, h_ru 180 (h_d 120), d_r 16
// from the top need max(10 * 16, 0.5 * 16²) = 160 above the upper crack line, where h_ro = 100 remain; a rod
// of 450 is besides longer than the beam, and one of 220 ends short of the lower crack line at h_ro + h_d.
TEST_F(DerivationCases, RodsNoLengthAnchorsAreStillHeldToTheBeam)
{
    struct Case {
        double l_e;
        std::vector<std::string> named;
    };
    const std::string unmet =
        u8"Gewindestangen: Verankerungslänge l_ad ≥ max{0,5 d_r²; 10 d_r} = 160 mm passt nicht: oberhalb der "
        u8"Risslinie bleiben nur 100 mm";
    const Case cases[] = {
        {450, {unmet, u8"Gewindestangen länger als der Träger: l_e = 450 mm > h = 400 mm"}},
        {400, {unmet}},
        {220, {unmet, u8"Gewindestangen kreuzen den Durchbruch nicht: l_e = 220 mm ≤ 220 mm"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.l_e);
        use_beam(100, 180, c.l_e);
        d.d_r = 16;
        d.verstaerkt = 1;
        d.verst_typ = REINFORCEMENT_RODS;
        d.unten_gs = 0;
        d.n_gs = 1;
        std::vector<std::string> named;
        for (const RuleBreach& b : derive_inputs(d).rules) named.push_back(b.text);
        EXPECT_EQ(named, c.named);
    }
}
