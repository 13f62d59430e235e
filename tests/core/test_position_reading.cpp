// The one reading of an opened position through the core alone: every value beyond the lists,
// ranges and decimals of the fields that show it is replaced and named once with the value it ends
// with; a value on its range's end, or within its decimals, is taken as it stands.
#include "test_print_fixture.h"
#include "out_of_range_case.h"

#include "core/derived_inputs.h"
#include "core/position_file.h"
#include "core/position_reading.h"
#include "core/unconfirmed_values.h"
#include "common/position_lines.h"
#include "materials/fastener_records.h"
#include "materials/fastener_type_names.h"

#include <functional>

namespace {

class PositionReadingTest : public PositionFilesTest {
protected:
    // Writes the fixture's position as changed by `change`, reads it into `r` through the core and
    // returns the values the reading named, as the print and the window name them.
    std::vector<std::string> read_back(const std::function<void(TAVO52_DATA&)>& change, TAVO52_DATA& r)
    {
        TAVO52_DATA file;
        copy_derivation_inputs(d, file);
        change(file);
        EXPECT_TRUE(testutil::write_file(inp_path, position_data_text(file)));
        EXPECT_EQ(r.read_data(), 0);
        cur_ec5_params = &ec5_;
        cur_ec3_params = &ec3_;
        std::vector<std::string> named;
        for (const PositionReadReport::Finding& f : r.open_report.findings) {
            EXPECT_TRUE(f.adjusted) << f.field;
            named.push_back(opening_finding_text(f.field, f.found, f.taken));
        }
        return named;
    }
};

// The screws of a test table: d 8 with 200, 300, 400 mm and d 12 with 300, 480 mm.
struct ScrewTable {
    FastenerTable saved = fastener_table_spax_s_vg;
    ScrewTable()
    {
        FastenerTable& t = fastener_table_spax_s_vg;
        t.kind = 1;
        t.row_count = 2;
        const double d[] = {8, 12};
        const std::vector<double> lengths[] = {{200, 300, 400}, {300, 480}};
        for (int i = 0; i < 2; ++i) {
            t.rows[i] = FastenerRow{};
            t.rows[i].d = d[i], t.rows[i].d1 = 0.65 * d[i], t.rows[i].dk = 2 * d[i];
            t.rows[i].n_l = int(lengths[i].size());
            for (size_t k = 0; k < lengths[i].size(); ++k)
                t.rows[i].lengths[k] = lengths[i][k], t.rows[i].effective_lengths[k] = lengths[i][k] - 10;
        }
    }
    ~ScrewTable() { fastener_table_spax_s_vg = saved; }
};

} // namespace

// One value out of each list and range of the window's fields: replaced (by the nearest value where
// the list has an order) and named with what the file holds. The fixture is C24 softwood, NKL 1, one
// load of class "kurz" (k_mod 0.9).
TEST_F(PositionReadingTest, EachValueBeyondItsListOrRangeIsReplacedAndNamed)
{
    struct Case {
        const char* what;
        std::function<void(TAVO52_DATA&)> change;
        std::function<bool(const TAVO52_DATA&)> taken;
        std::vector<std::string> named;
    };
    const Case cases[] = {
        // Softwood lists 12 grades (C14 to C50): index 40 stood beyond the last.
        {"beam grade beyond its list", [](TAVO52_DATA& f) { f.holzguete = 40; },
         [](const TAVO52_DATA& r) { return r.holzguete == 11; }, {u8"Holzgüte: in der Datei 40, übernommen 11"}},
        {"plate material not offered", [](TAVO52_DATA& f) { f.mat_laschen = 9; },
         [](const TAVO52_DATA& r) { return r.mat_laschen == 0; }, {"Material Laschen: in der Datei 9, übernommen 0"}},
        // Plywood lists six grades, F20/10 to F60/10.
        {"plate grade beyond its list", [](TAVO52_DATA& f) { f.mat_laschen = 6, f.guete_laschen = 40; },
         [](const TAVO52_DATA& r) { return r.guete_laschen == 5; }, {u8"Güte Laschen: in der Datei 40, übernommen 5"}},
        {"rod steel not offered", [](TAVO52_DATA& f) { f.fest_gs = 28; },
         [](const TAVO52_DATA& r) { return r.fest_gs == 23; }, {u8"Stahlgüte Gewindestangen: in der Datei 28, übernommen 23"}},
        // 17 lies 1 from 16 and 3 from 20; 18 lies 2 from both: the thicker.
        {"rod diameter 17", [](TAVO52_DATA& f) { f.d_r = 17; }, [](const TAVO52_DATA& r) { return r.d_r == 16; },
         {"d_r: in der Datei 17, übernommen 16"}},
        {"rod diameter 18", [](TAVO52_DATA& f) { f.d_r = 18; }, [](const TAVO52_DATA& r) { return r.d_r == 20; },
         {"d_r: in der Datei 18, übernommen 20"}},
        {"screw type that does not exist", [](TAVO52_DATA& f) { f.typ_schraube = 99; },
         [](const TAVO52_DATA& r) { return r.typ_schraube == 13; }, {"Schraubentyp: in der Datei 99, übernommen 13"}},
        {"b and h beyond the fields", [](TAVO52_DATA& f) { f.b = 30, f.h = 10000; },
         [](const TAVO52_DATA& r) { return r.b == 40 && r.h == 9999; },
         {"b: in der Datei 30, übernommen 40", "h: in der Datei 10000, übernommen 9999"}},
        {"counts beyond the fields", [](TAVO52_DATA& f) { f.n_gs = -2, f.n_sc = 100; },
         [](const TAVO52_DATA& r) { return r.n_gs == 1 && r.n_sc == 99; },
         {"Anzahl Gewindestangen: in der Datei -2, übernommen 1", "Anzahl Schrauben: in der Datei 100, übernommen 99"}},
        // C24 in NKL 1, class "kurz": k_mod 0.9 (EN 1995-1-1 Table 3.1).
        {"k_mod apart from its class", [](TAVO52_DATA& f) { f.lasten[0].kmod = 0.7; },
         [](const TAVO52_DATA& r) { return r.lasten[0].kmod == 0.9; },
         {u8"Last 1 \"L\" k_mod der Klasse kurz in NKL 1: in der Datei 0.7, übernommen 0.9"}},
        // A free k_mod above what EN 1995-1-1 Table 3.1 gives in the service class: 0.9 in NKL 3, 1.1 in NKL 1 and 2.
        {"free k_mod 1.1 in NKL 3", [](TAVO52_DATA& f) { f.nkl = 3, f.lasten[0].kled = 8, f.lasten[0].kmod = 1.1; },
         [](const TAVO52_DATA& r) { return r.lasten[0].kmod == 0.9; },
         {u8"Last 1 \"L\" k_mod frei höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1): in der Datei 1.1, übernommen 0.9"}},
        {"free k_mod 0.95 in NKL 3", [](TAVO52_DATA& f) { f.nkl = 3, f.lasten[0].kled = 8, f.lasten[0].kmod = 0.95; },
         [](const TAVO52_DATA& r) { return r.lasten[0].kmod == 0.9; },
         {u8"Last 1 \"L\" k_mod frei höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1): in der Datei 0.95, übernommen 0.9"}},
        {"free k_mod 1.1 in NKL 2", [](TAVO52_DATA& f) { f.nkl = 2, f.lasten[0].kled = 8, f.lasten[0].kmod = 1.1; },
         [](const TAVO52_DATA& r) { return r.lasten[0].kmod == 1.1; }, {}},
        // Tenths of a millimetre: finer decimals to the nearest tenth (80.25 is exact: half up).
        {"lengths finer than a tenth", [](TAVO52_DATA& f) { f.h_ro = 69.96, f.a_r = 80.25, f.t_r = 4.26; },
         [](const TAVO52_DATA& r) { return r.h_ro == 70 && r.a_r == 80.3 && r.t_r == 4.3; },
         {"h_ro: in der Datei 69.96, übernommen 70", "a_r: in der Datei 80.25, übernommen 80.3",
          "t_r: in der Datei 4.26, übernommen 4.3"}},
        {"free material's f_t,k finer than a hundredth", [](TAVO52_DATA& f) { f.mat_laschen = 14, f.ftk_laschen = 12.3456; },
         [](const TAVO52_DATA& r) { return r.ftk_laschen == 12.35; }, {"f_t,k Laschen: in der Datei 12.3456, übernommen 12.35"}},
        // The plot's frame holds 1 to 99.99 cm; the force columns 0 to 3 decimals, those a force is held to.
        {"plot size and decimals beyond their ranges", [](TAVO52_DATA& f) { f.graf_hoehe = 250, f.graf_breite = 0.5, f.nk_sni = 4; },
         [](const TAVO52_DATA& r) { return r.graf_hoehe == 99.99 && r.graf_breite == 1 && r.nk_sni == FORCE_DECIMALS_MAX; },
         {u8"Grafikbreite: in der Datei 0.5, übernommen 1", u8"Grafikhöhe: in der Datei 250, übernommen 99.99",
          u8"Nachkommastellen Schnittgrößen: in der Datei 4, übernommen 3"}},
        // Decimals the fields hold, values on their ranges' ends and the least count of decimals:
        // nothing to name.
        {"tenths and ends of ranges",
         [](TAVO52_DATA& f) {
             f.h_ro = 143.5, f.b = 40, f.h_ru = 20, f.n_gs = 1, f.n_sc = 99, f.nk_sni = 0, f.t_r = 900;
             f.graf_hoehe = 99.99, f.graf_breite = 1;
         },
         [](const TAVO52_DATA& r) {
             return r.h_ro == 143.5 && r.b == 40 && r.nk_sni == 0 && r.t_r == 900 && r.graf_hoehe == 99.99 && r.graf_breite == 1;
         },
         {}},
        // The loads table holds 0.001 kN: its resolution, not a value replaced.
        {"forces finer than 0.001 kN", [](TAVO52_DATA& f) { f.lasten[0].v_l = 10.0004, f.lasten[0].m_r = -4.9996; },
         [](const TAVO52_DATA& r) { return r.lasten[0].v_l == 10 && r.lasten[0].m_r == -5; }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TAVO52_DATA r;
        EXPECT_EQ(read_back(c.change, r), c.named);
        EXPECT_TRUE(c.taken(r));
        EXPECT_EQ(r.open_report.damaged(), !c.named.empty());
        EXPECT_TRUE(r.open_report.read_whole());
    }
}

// A value the reading replaced that moves another's range: the other is replaced too, and each is
// named once with the value it ends with. GL28h, h 500, h_ro 263, h_ru 137 (h_d 100), rods from the top.
TEST_F(PositionReadingTest, ASecondAdjustmentIsNamedWithTheValueItEndsWith)
{
    const auto rods = [](TAVO52_DATA& f) {
        f.holzart = 2, f.holzguete = 4;
        f.h = 500, f.h_ro = 263, f.h_ru = 137, f.a = 100;
        f.verstaerkt = 1, f.verst_typ = 1, f.unten_gs = 0, f.fest_gs = 23;
        f.lasten[0].kmod = 0.9;
    };
    {
        // d_r 11 lies 1 from 10 and 12: 12, whose l_ad = max(10 * 12, 0.5 * 12²) = 120 asks
        // l_e ≥ 263 + 100 + 120 = 483; the file's 470 (enough for d_r 11: 473 - 3 short anyway) becomes 483.
        TAVO52_DATA r;
        EXPECT_EQ(read_back([&](TAVO52_DATA& f) { rods(f), f.b = 200, f.d_r = 11, f.l_e = 470, f.n_gs = 1; }, r),
                  (std::vector<std::string>{"l_e [mm] (erlaubt 483 bis 500): in der Datei 470, übernommen 483",
                                            "d_r: in der Datei 11, übernommen 12"}));
        EXPECT_EQ(r.l_e, 483);
        EXPECT_TRUE(position_rule_breaches(r).empty());
    }
    {
        // b 30 becomes 40; rods d_r 6 are spaced as fitted bolts, a_2 = 4 d = 24, a_4,c = 3 d = 18
        // (EN 1995-1-1 Table 8.4): (40 - 2 * 18) / 24 + 1 = 1.17, one rod fits. The file's 100 is
        // named once, with the count it ends with, not the 99 the field's range gave first.
        TAVO52_DATA r;
        EXPECT_EQ(read_back([&](TAVO52_DATA& f) { rods(f), f.b = 30, f.d_r = 6, f.l_e = 500, f.n_gs = 100; }, r),
                  (std::vector<std::string>{"b: in der Datei 30, übernommen 40",
                                            "Anzahl Gewindestangen: in der Datei 100, übernommen 1"}));
        EXPECT_EQ(r.n_gs, 1);
        EXPECT_TRUE(position_rule_breaches(r).empty()) << position_rule_breaches(r).front().text;
    }
}

// The admitted range is stated in the tenths the values carry and a value below it takes its lower
// end. Rods d_r 6 from the top, h 500, h_ro 334.3, h_ru 126.65 (held 126.7): h_d = 39, the lower crack
// line at 334.3 + 39 = 373.3, l_ad ≥ 60: l_e ≥ 433.3. The file's 433.2 becomes 433.3, its 433.3 stays.
TEST_F(PositionReadingTest, ARodLengthBelowItsRangeTakesTheRangesLowerEndInTenths)
{
    const auto rods = [](TAVO52_DATA& f, double l_e) {
        f.holzart = 2, f.holzguete = 4, f.b = 160;
        f.h = 500, f.h_ro = 334.3, f.h_ru = 126.65, f.a = 90;
        f.verstaerkt = 1, f.verst_typ = 1, f.unten_gs = 0, f.fest_gs = 23, f.d_r = 6, f.n_gs = 1, f.l_e = l_e;
    };
    TAVO52_DATA r;
    EXPECT_EQ(read_back([&](TAVO52_DATA& f) { rods(f, 433.2); }, r),
              (std::vector<std::string>{"h_ru: in der Datei 126.65, übernommen 126.7",
                                        "l_e [mm] (erlaubt 433.3 bis 500): in der Datei 433.2, übernommen 433.3"}));
    EXPECT_EQ(r.l_e, 433.3);
    TAVO52_DATA kept;
    EXPECT_EQ(read_back([&](TAVO52_DATA& f) { rods(f, 433.3); }, kept),
              (std::vector<std::string>{"h_ru: in der Datei 126.65, übernommen 126.7"}));
    EXPECT_EQ(kept.l_e, 433.3);
}

// Diameter and length both beyond their lists (index 9 and 99): the diameter is settled first (the
// thickest, d 12), then the length among that row's: screws from the top of h 500 with h_ru 100 need
// l ≥ 500 - 100 + 4 * 12 = 448 up to 500, so the longest, 480 mm.
TEST_F(PositionReadingTest, ScrewDiameterIsSettledBeforeTheLengthAmongItsRow)
{
    ScrewTable table;
    TAVO52_DATA r;
    const std::vector<std::string> named = read_back(
        [](TAVO52_DATA& f) {
            f.holzart = 2, f.holzguete = 4, f.b = 200, f.h = 500, f.h_ro = 300, f.h_ru = 100, f.a = 100;
            f.verstaerkt = 1, f.verst_typ = 2, f.typ_schraube = FT_SPAX_S_VG, f.unten_sc = 0, f.n_sc = 1;
            f.d_schraube = 9, f.l_schraube = 99;
        },
        r);
    EXPECT_EQ(named, (std::vector<std::string>{
                         "Schraubendurchmesser: in der Datei Nr. 9, übernommen d = 12 mm",
                         u8"Schraubenlänge (d = 12 mm, Liste Nr. 0 bis 1, zulässig 448 bis 500 mm): in der Datei Nr. 99, "
                         u8"übernommen l = 480 mm"}));
    EXPECT_EQ(r.d_schraube, 1);
    EXPECT_EQ(r.l_schraube, 1);
    apply_screw_table(r);
    EXPECT_EQ(r.sc_d, 12);
    EXPECT_EQ(r.sc_l, 480);
    copy_derivation_inputs(r, d);
    const std::string s = print();
    EXPECT_TRUE(has(s, "12 x 480 mm")) << s.substr(0, 4000);
}

// A rule judges the values as they stand, finer than any field: h 403, 0.35 h = 141.05; h_ro 141.0499
// set in the data object breaks h_ro ≥ 0.35 h by 0.0001 mm. Read from a file, the same h_ro is taken to
// the tenth, 141 (named), and still breaks it.
TEST_F(PositionReadingTest, RulesJudgeFinerThanTheFieldsAndAFilesDecimalsAreTakenToTheTenth)
{
    const auto opening = [](TAVO52_DATA& f) {
        f.holzart = 2, f.holzguete = 4, f.b = 160;
        f.h = 403, f.h_ro = 141.0499, f.h_ru = 202, f.a = 90;
    };
    opening(d);
    std::vector<std::string> broken;
    for (const RuleBreach& b : position_rule_breaches(d)) broken.push_back(b.list_text);
    EXPECT_EQ(broken, std::vector<std::string>{u8"h_ro ≥ 0.35 h (h_ro = 141.0499 mm < 141.05 mm)"});
    EXPECT_FALSE(has(print(), u8"╬Hok.")) << "never printed as ok";

    TAVO52_DATA r;
    EXPECT_EQ(read_back(opening, r), std::vector<std::string>{"h_ro: in der Datei 141.0499, übernommen 141"});
    broken.clear();
    for (const RuleBreach& b : position_rule_breaches(r)) broken.push_back(b.list_text);
    EXPECT_EQ(broken, std::vector<std::string>{u8"h_ro ≥ 0.35 h (h_ro = 141 mm < 141.05 mm)"});
}

// A value the reading replaces in two steps (a text that is no number, then out of its range; a
// number out of its range, then derived) is named once: the file's own text, the value computed with.
// The fixture is C24 softwood 120 x 240, h_ro = h_ru = 70, a 100, one load (lines 5 and 6 of the file).
TEST_F(PositionReadingTest, AValueReplacedInTwoStepsIsNamedOnceWithTheFilesText)
{
    // Plates of C24 take f_t,0,k = 14.5 N/mm² from their grade; rods d_r 10 from the top of GL28h
    // 120 x 500, h_ro 263, h_ru 137 (h_d 100) are anchored for 463 ≤ l_e ≤ 500 (l_ad = 10 d = 100).
    const auto plates = [](TAVO52_DATA& f) { f.verstaerkt = 1, f.verst_typ = 0, f.mat_laschen = 0, f.guete_laschen = 5; };
    const auto rods = [](TAVO52_DATA& f) {
        f.holzart = 2, f.holzguete = 4, f.h = 500, f.h_ro = 263, f.h_ru = 137;
        f.verstaerkt = 1, f.verst_typ = 1, f.d_r = 10, f.unten_gs = 0, f.fest_gs = 23, f.n_gs = 1, f.lasten[0].kmod = 0.9;
    };
    const auto none = [](TAVO52_DATA&) {};
    const auto round = [](TAVO52_DATA& f) { f.typ_durchbruch = 1; };
    const std::string plate_ftk = u8"f_t,k Laschen (Nadelvollholz, C24 (S10))";
    struct Case {
        std::function<void(TAVO52_DATA&)> position;
        const char* member;
        std::string text, named;
        bool read_as_it_stands;
    };
    const Case cases[] = {
        {plates, "ftk_laschen", "14.555", plate_ftk + ": in der Datei 14.555, übernommen 14.5", true},
        {plates, "ftk_laschen", "0", plate_ftk + ": in der Datei 0, übernommen 14.5", true},
        {plates, "ftk_laschen", "150", plate_ftk + ": in der Datei 150, übernommen 14.5", true},
        // Plates not in use follow their grade: a value named is named with the one it ends with.
        {none, "ftk_laschen", "150", "f_t,k Laschen: in der Datei 150, übernommen 14.5", true},
        {none, "b", "160,5", "b: in der Datei \"160,5\", übernommen 40", false},
        {none, "h", "4o2", "h: in der Datei \"4o2\", übernommen 60", false},
        {none, "h_ro", "141,5", "h_ro: in der Datei \"141,5\", übernommen 20", false},
        {plates, "a_r", "x", "a_r: in der Datei \"x\", übernommen 10", false},
        {plates, "t_r", "20,5", "t_r: in der Datei \"20,5\", übernommen 1", false},
        {plates, "h_1", "1OO", "h_1: in der Datei \"1OO\", übernommen 10", false},
        {rods, "l_e", "390,5", "l_e [mm] (erlaubt 463 bis 500): in der Datei \"390,5\", übernommen 463", false},
        {rods, "l_e", "nan", "l_e [mm] (erlaubt 463 bis 500): in der Datei \"nan\", übernommen 463", false},
        {rods, "l_e", "-inf", "l_e [mm] (erlaubt 463 bis 500): in der Datei \"-inf\", übernommen 463", false},
        // A round opening is as long as it is deep: h_d = 240 - 70 - 70 = 100.
        {round, "a", "60,3", "a: in der Datei \"60,3\", übernommen 100", false},
    };
    TAVO52_DATA base;
    copy_derivation_inputs(d, base);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " " + c.named);
        TAVO52_DATA file;
        copy_derivation_inputs(base, file);
        c.position(file);
        file.ftk_laschen = 14.5;
        ASSERT_TRUE(testutil::write_file(inp_path, testutil::with_field_text(position_data_text(file), c.member, c.text)));
        TAVO52_DATA r;
        EXPECT_EQ(r.read_data(), 0);
        cur_ec5_params = &ec5_;
        cur_ec3_params = &ec3_;
        std::vector<std::string> named;
        for (const PositionReadReport::Finding& f : r.open_report.findings)
            named.push_back(opening_finding_text(f.field, f.found, f.taken));
        EXPECT_EQ(named, std::vector<std::string>{c.named});
        EXPECT_EQ(r.open_report.read_whole(), c.read_as_it_stands);
        // The print names it as the opening does.
        copy_derivation_inputs(r, d);
        d.open_report = r.open_report;
        const std::string s = print();
        // (The print sets the indices of a label as subscripts.)
        EXPECT_TRUE(has(s, c.named.substr(c.named.find(": in der Datei")))) << s.substr(0, 3000);
        // In the input notes (the summary names a value no verdict may rest on once more, in the same words).
        const std::string notes = s.substr(0, s.find("Ergebnisse"));
        size_t times = 0;
        for (size_t at = notes.find("in der Datei"); at != std::string::npos; at = notes.find("in der Datei", at + 1)) ++times;
        EXPECT_EQ(times, 1u) << "no intermediate value";
        d.open_report = PositionReadReport();
    }
}

// A "frei" load whose file holds a k_mod above its service class's bound, in any size or spelling, is
// calculated with the bound and named; one whose k_mod is no positive number is left out, and the
// verdict's line names it. The checkpoint beam (C24, 120 x 240, chords 70, a = 100, NKL 1):
//   load 1 "kurz" (k_mod 0.9), V_d 10, M_d 5: sigma_o = 5e6 / 1068666.7 + 0.25e6 / 98000 = 7.229748 (the
//     bending checkpoint), f_m,d = 24 * 0.9 / 1.3 = 16.615385, u = 0.435124: the whole verdict without load 2;
//   load 2 "frei", V_d 20, M_d 10: sigma_o = 2 * 7.229748 = 14.459496,
//     NKL 1, k_mod 1.1: f_m,d = 24 * 1.1 / 1.3 = 20.307692, u = 0.712021 (1.2 itself: 0.652686, unsafe);
//     NKL 3, k_mod 0.9: f_m,d = 16.615385, u = 0.870247; load 1 there "kurz" 0.7: 7.229748 / 12.923077 = 0.559445.
TEST_F(PositionReadingTest, AFreeKmodAboveItsBoundIsTheBoundAndOnlyNoNumberLeavesALoadOut)
{
    struct Case {
        const char* text;
        int nkl;
        size_t loads;
        double kmod2, u;
        std::string named;
    };
    const std::string nkl1 = u8"k_mod frei höchstens 1.1 in NKL 1 (EN 1995-1-1, Tabelle 3.1): in der Datei ";
    const std::string nkl3 = u8"k_mod frei höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1): in der Datei ";
    const Case cases[] = {
        {"1.2", 1, 2, 1.1, 0.712021, nkl1 + u8"1.2, übernommen 1.1"},
        {"1.10000002", 1, 2, 1.1, 0.712021, nkl1 + u8"1.10000002, übernommen 1.1"},
        {"1.1000000238418579", 1, 2, 1.1, 0.712021, nkl1 + u8"1.1000000238418579, übernommen 1.1"},
        {"1e400", 1, 2, 1.1, 0.712021, nkl1 + u8"\"1e400\", übernommen 1.1"},
        {"1.2", 3, 2, 0.9, 0.870247, nkl3 + u8"1.2, übernommen 0.9"},
        {"1.1000000238418579", 3, 2, 0.9, 0.870247, nkl3 + u8"1.1000000238418579, übernommen 0.9"},
        {"1.1", 1, 2, 1.1, 0.712021, ""},
        // Finer than three decimals, taken down (the smaller resistance), never below 0.001: k_mod 0.755 gives
        // f_m,d = 24 * 0.755 / 1.3 = 13.938462, u = 14.459496 / 13.938462 = 1.037381; 0.001 gives 0.018462.
        {"0.7555", 1, 2, 0.755, 1.037381, u8"k_mod frei auf 3 Nachkommastellen abgerundet, mindestens 0.001: in der Datei 0.7555, übernommen 0.755"},
        {"0.0015", 1, 2, 0.001, 14.459496 / (24 * 0.001 / 1.3), u8"k_mod frei auf 3 Nachkommastellen abgerundet, mindestens 0.001: in der Datei 0.0015, übernommen 0.001"},
        {"0.0001", 1, 2, 0.001, 14.459496 / (24 * 0.001 / 1.3), u8"k_mod frei auf den kleinsten Wert 0.001 angehoben: in der Datei 0.0001, übernommen 0.001"},
        // Three decimals stand: 0.755 as 0.7555 above; 0.005 gives f_m,d = 0.092308, u = 156.644;
        // 0.004 gives 0.073846, u = 195.805.
        {"0.755", 1, 2, 0.755, 1.037381, ""},
        {"0.005", 1, 2, 0.005, 14.459496 / (24 * 0.005 / 1.3), ""},
        {"0.004", 1, 2, 0.004, 14.459496 / (24 * 0.004 / 1.3), ""},
        {"abc", 1, 1, 0, 0.435124, u8"k_mod \"abc\" (keine positive Zahl), weggelassen"},
        {"0", 3, 1, 0, 0.559445, u8"k_mod \"0\" (keine positive Zahl), weggelassen"},
    };
    // Load 2 left out holds no row of the table: it is named by its name and its name's line in the file
    // (the version, two lines, the count, load 1's two lines).
    const std::string left_out = "Last \"Wind\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 3) + " und " + std::to_string(POSITION_LOADS_LINE + 4) + "): in der Datei ";
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " NKL " + std::to_string(c.nkl));
        TAVO52_DATA file;
        copy_derivation_inputs(d, file);
        file.holzart = 0, file.holzguete = 5, file.nkl = c.nkl;
        file.b = 120, file.h = 240, file.h_ro = 70, file.h_ru = 70, file.a = 100;
        file.verstaerkt = 1, file.verst_typ = 0;   // plates: the method's rules hold for solid timber
        file.lasten = {load(10, 5, c.nkl == 3 ? 0.7 : 0.9, 3), load(20, 10, 0.777, 8)};
        file.lasten[1].name = QStringLiteral("Wind");
        const std::string bytes = testutil::with_load_values(position_data_text(file), 1, {{testutil::LOAD_KMOD_PLACE, c.text}});
        ASSERT_TRUE(testutil::write_file(inp_path, bytes));
        TAVO52_DATA r;
        ASSERT_EQ(r.read_data(), 0);
        cur_ec5_params = &ec5_;
        cur_ec3_params = &ec3_;
        ASSERT_EQ(size_t(r.lasten.size()), c.loads);
        if (c.loads == 2) {
            EXPECT_EQ(r.lasten[1].kmod, c.kmod2);
        }
        std::vector<std::string> named;
        for (const PositionReadReport::Finding& f : r.open_report.findings)
            named.push_back(opening_finding_text(f.field, f.found, f.taken));
        if (c.named.empty()) {
            EXPECT_TRUE(named.empty());
        } else {
            ASSERT_EQ(named.size(), 1u);
            EXPECT_EQ(named[0], c.loads == 2 ? "Last 2 \"Wind\" " + c.named : left_out + c.named);
        }
        // The verdict's line names a load left out, and only such a load.
        EXPECT_EQ(loads_left_out_line(r), c.loads == 2 ? std::string() : "Ermittelt ohne " + left_out + c.named);
        int rc = -1;
        QMetaObject::invokeMethod(&r, "cal_Biegung", Qt::DirectConnection, Q_RETURN_ARG(int, rc));
        ASSERT_EQ(rc, 0);
        EXPECT_NEAR(r.eta_biegung, c.u, 1e-6 * c.u);
        // Saved and opened again, the position holds what was calculated and names nothing more.
        ASSERT_EQ(r.write_data(), 0);
        TAVO52_DATA again;
        ASSERT_EQ(again.read_data(), 0);
        EXPECT_TRUE(again.open_report.findings.empty());
        ASSERT_EQ(again.lasten.size(), r.lasten.size());
        if (c.loads == 2) {
            EXPECT_EQ(again.lasten[1].kmod, c.kmod2);
        }
    }
}

// A force the reading cannot take as a number leaves its load out, and the verdict, the print's summary and
// the panel's line say it was reached without it; a number beyond the range, however it is written, is the
// nearest admissible value, named. The beam of the test above, NKL 1, load 2 "frei" k_mod 0.777 with
// V_d 20 and the case's M_d at both edges:
//   left out: load 1 alone, u = 0.435124;
//   M_d 9999 (1e7 and 1e400 alike): sigma_o = 9999 / 5 * (7.229748 - 2.551020) + 2 * 2.551020
//     = 1999.8 * 4.678728 + 5.102041 = 9361.6223, f_m,d = 24 * 0.777 / 1.3 = 14.344615, u = 652.6225;
//   M_d 58: sigma_o = 11.6 * 4.678728 + 5.102041 = 59.375286, u = 4.139209.
TEST_F(PositionReadingTest, AForceThatIsNoNumberLeavesItsLoadOutAndOneBeyondTheRangeIsTheBound)
{
    struct Case {
        const char* text;
        size_t loads;
        double u;
        std::string named;   // after "Last ...: in der Datei "
    };
    const std::string left_out = "Last \"Wind\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 3) + " und " + std::to_string(POSITION_LOADS_LINE + 4) + "): in der Datei ";
    const Case cases[] = {
        {"58,0", 1, 0.435124, u8"M_d links \"58,0\" (keine Zahl), M_d rechts \"58,0\" (keine Zahl), weggelassen"},
        {"5B", 1, 0.435124, u8"M_d links \"5B\" (keine Zahl), M_d rechts \"5B\" (keine Zahl), weggelassen"},
        {"", 1, 0.435124, u8"M_d links \"\" (keine Zahl), M_d rechts \"\" (keine Zahl), weggelassen"},
        {"1e400", 2, 652.6225, u8"\"1e400\", übernommen 9999"},
        {"1e7", 2, 652.6225, u8"1e7, übernommen 9999"},
        {"58", 2, 4.139209, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SetUp();
        TAVO52_DATA file;
        copy_derivation_inputs(d, file);
        file.holzart = 0, file.holzguete = 5, file.nkl = 1;
        file.b = 120, file.h = 240, file.h_ro = 70, file.h_ru = 70, file.a = 100;
        file.verstaerkt = 1, file.verst_typ = 0;
        file.lasten = {load(10, 5, 0.9, 3), load(20, 10, 0.777, 8)};
        file.lasten[1].name = QStringLiteral("Wind");
        const std::string bytes = testutil::with_load_values(position_data_text(file), 1,
                                                             {{testutil::load_force_place(&LoadRow::m_l), c.text},
                                                              {testutil::load_force_place(&LoadRow::m_r), c.text}});
        ASSERT_TRUE(testutil::write_file(inp_path, bytes));
        ASSERT_EQ(d.read_data(), 0);
        cur_ec5_params = &ec5_;
        cur_ec3_params = &ec3_;
        ASSERT_EQ(size_t(d.lasten.size()), c.loads);
        std::vector<std::string> named;
        for (const PositionReadReport::Finding& f : d.open_report.findings)
            named.push_back(opening_finding_text(f.field, f.found, f.taken));
        if (c.loads == 1) {
            EXPECT_EQ(named, std::vector<std::string>{left_out + c.named});
            EXPECT_EQ(loads_left_out_line(d), "Ermittelt ohne " + left_out + c.named);
        } else {
            // Each edge's moment named once, by the load's row.
            const std::vector<std::string> both = {"Last 2 M_d links: in der Datei " + c.named,
                                                   "Last 2 M_d rechts: in der Datei " + c.named};
            EXPECT_EQ(named, c.named.empty() ? std::vector<std::string>() : both);
            EXPECT_EQ(d.lasten[1].m_l, c.named.empty() ? 58.0 : 9999.0);
            EXPECT_EQ(loads_left_out_line(d), "");
        }
        const std::string printed = print();
        int rc = -1;
        QMetaObject::invokeMethod(&d, "cal_Biegung", Qt::DirectConnection, Q_RETURN_ARG(int, rc));
        ASSERT_EQ(rc, 0);
        EXPECT_NEAR(d.eta_biegung, c.u, 1e-5 * c.u);
        // The summary's verdict names the load it was reached without; no verdict rests on a 0 for "58,0".
        const size_t summary = printed.find("Zusammenfassung");
        ASSERT_NE(summary, std::string::npos);
        EXPECT_EQ(has(printed.substr(summary), "Ermittelt ohne Last \"Wind\""), c.loads == 1) << printed.substr(summary);
        EXPECT_EQ(table_rows(printed, u8"Schnittgrößen").size(), c.loads);
    }
}

// A decimal beyond a double is read alike whatever numeric locale Qt set: "-0.5e400" is far below the
// range under a decimal comma too (a reading that stopped at the "." would take -0, that is 0), so M_d is
// taken as -9999 and the free k_mod "1.5e400" as the bound of NKL 1, 1.1 (EN 1995-1-1, Table 3.1).
TEST_F(PositionReadingTest, ADecimalBeyondADoubleIsReadAlikeUnderAGermanNumericLocale)
{
    TAVO52_DATA file;
    copy_derivation_inputs(d, file);
    file.holzart = 0, file.holzguete = 5, file.nkl = 1;
    file.b = 120, file.h = 240, file.h_ro = 70, file.h_ru = 70, file.a = 100;
    file.lasten = {load(10, 5, 0.9, 3), load(20, 10, 0.777, 8)};
    const std::string bytes = testutil::with_load_values(position_data_text(file), 1,
                                                         {{testutil::load_force_place(&LoadRow::m_l), "-0.5e400"},
                                                          {testutil::load_force_place(&LoadRow::m_r), "-0.5e400"},
                                                          {testutil::LOAD_KMOD_PLACE, "1.5e400"}});
    ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    testutil::GermanNumericLocale german;
    ASSERT_TRUE(german.active());
    const int read = d.read_data();
    german.end();
    ASSERT_EQ(read, 0);
    ASSERT_EQ(d.lasten.size(), 2);
    EXPECT_EQ(d.lasten[1].m_l, -9999.0);
    EXPECT_EQ(d.lasten[1].m_r, -9999.0);
    EXPECT_EQ(d.lasten[1].kmod, 1.1);
}

// Loads left out before one used: every message names a used load by its row of the loads table and the
// print, and a load left out by its name and its line in the file, never by a number another load holds.
// Five loads; "F2 frei abc" (k_mod "abc") and "F3 5B" (V_d "5B") are left out, "F4 frei 1.5" is row 3,
// its k_mod taken as 1.1 and its M_d links "1e400" as 9999.
TEST_F(PositionReadingTest, LoadsLeftOutHoldNoNumberOfAnotherLoad)
{
    TAVO52_DATA file;
    copy_derivation_inputs(d, file);
    file.lasten = {load(10, 5, 0.9, 3), load(11, 5, 0.9, 3), load(12, 5, 0.5, 8), load(13, 5, 0.9, 3), load(14, 6, 0.5, 8)};
    const char* names[] = {"A", "B", "F2 frei abc", "F3 5B", "F4 frei 1.5"};
    for (int i = 0; i < 5; ++i) file.lasten[i].name = QString::fromUtf8(names[i]);
    std::string bytes = position_data_text(file);
    bytes = testutil::with_load_values(bytes, 2, {{testutil::LOAD_KMOD_PLACE, "abc"}});
    bytes = testutil::with_load_values(bytes, 3, {{testutil::load_force_place(&LoadRow::v_l), "5B"}});
    bytes = testutil::with_load_values(bytes, 4, {{testutil::load_force_place(&LoadRow::m_l), "1e400"},
                                                  {testutil::LOAD_KMOD_PLACE, "1.5"}});
    ASSERT_TRUE(testutil::write_file(inp_path, bytes));
    ASSERT_EQ(d.read_data(), 0);
    cur_ec5_params = &ec5_;
    cur_ec3_params = &ec3_;
    ASSERT_EQ(d.lasten.size(), 3);
    EXPECT_EQ(d.lasten[2].name, QStringLiteral("F4 frei 1.5"));
    EXPECT_EQ(d.lasten[2].kmod, 1.1);
    EXPECT_EQ(d.lasten[2].m_l, 9999.0);
    // The name lines of the file's loads 3 and 4: after the count, two lines per load.
    const std::string line3 = std::to_string(POSITION_LOADS_LINE + 5), line4 = std::to_string(POSITION_LOADS_LINE + 7);
    std::vector<std::string> named;
    for (const PositionReadReport::Finding& f : d.open_report.findings)
        named.push_back(opening_finding_text(f.field, f.found, f.taken));
    const std::vector<std::string> expected = {
        "Last \"F2 frei abc\" (Dateizeilen " + line3 + " und " + std::to_string(POSITION_LOADS_LINE + 6) + u8"): in der Datei k_mod \"abc\" (keine positive Zahl), weggelassen",
        "Last \"F3 5B\" (Dateizeilen " + line4 + " und " + std::to_string(POSITION_LOADS_LINE + 8) + u8"): in der Datei V_d links \"5B\" (keine Zahl), weggelassen",
        u8"Last 3 M_d links: in der Datei \"1e400\", übernommen 9999",
        u8"Last 3 \"F4 frei 1.5\" k_mod frei höchstens 1.1 in NKL 1 (EN 1995-1-1, Tabelle 3.1): in der Datei 1.5, übernommen 1.1",
    };
    EXPECT_EQ(named, expected);
    EXPECT_EQ(loads_left_out_line(d), "Ermittelt ohne " + expected[0] + "; " + expected[1]);
    // The print's forces table: row 3 is "F4 frei 1.5", the load the messages name "Last 3".
    const std::vector<std::vector<std::string>> rows = table_rows(print(), u8"Schnittgrößen");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2][0], "3");
    EXPECT_EQ(rows[2][1] + " " + rows[2][2] + " " + rows[2][3], "F4 frei 1.5");
}

// A service class beyond the three of EN 1995-1-1 is the nearest one, never a milder default: 4 and 7
// are NKL 3 (its k_mod the smallest), 0 and -2 NKL 1.
TEST_F(PositionReadingTest, AServiceClassOutOfRangeIsTheNearest)
{
    for (const auto& c : std::vector<std::pair<int, int>>{{4, 3}, {7, 3}, {0, 1}, {-2, 1}, {3, 3}, {1, 1}}) {
        SCOPED_TRACE(c.first);
        TAVO52_DATA r;
        // A free k_mod of 0.9 stands in every class: only the class is named.
        const std::vector<std::string> named = read_back(
            [&](TAVO52_DATA& f) {
                f.nkl = c.first;
                for (LoadRow& l : f.lasten) l.kled = LOAD_CLASS_FREE, l.kmod = 0.9;
            },
            r);
        EXPECT_EQ(r.nkl, c.second);
        if (c.first == c.second) {
            EXPECT_TRUE(named.empty());
        } else {
            ASSERT_FALSE(named.empty());
            EXPECT_EQ(named[0], "Nutzungsklasse: in der Datei " + std::to_string(c.first) + u8", übernommen " +
                                    std::to_string(c.second));
        }
    }
}
