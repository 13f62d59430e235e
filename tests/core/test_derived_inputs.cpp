// What the core derives from a position's stored inputs, worked by hand: the screw's data from its
// table row, ρ_k of the beam, the spacings of rods and screws and the loads' k_mod.
#include "check_fixture.h"
#include "common/test_util.h"

#include "core/derived_inputs.h"
#include "core/position_file.h"
#include "core/position_reading.h"
#include "fasteners/fastener_tables.h"
#include "fasteners/opening_formulas.h"
#include "materials/material_codes.h"

namespace {

class DerivedInputsTest : public CheckTest {
protected:
    void SetUp() override
    {
        CheckTest::SetUp();
        saved_ = fastener_table_assy_plus_vg_z;
        const std::string bytes = testutil::read_file(TAVO_SOURCE_DATA_DIR "/PRIVATE/ec5_assy_plus_vg_z.dat");
        ASSERT_TRUE(fastener_table_parse(FAMILY_ASSY_PLUS_VG_Z, bytes.data(), bytes.size(), &fastener_table_assy_plus_vg_z));
    }
    void TearDown() override
    {
        fastener_table_assy_plus_vg_z = saved_;
        CheckTest::TearDown();
    }
    FastenerTable saved_{};
};

}  // namespace

// Screws of type 14, row 1 (d 8, d1 5.3, dk 10), length Nr. 10 (l 300, l_ef 290) in GL28h (ρ_k 425),
// b 160: predrilled at angle 0 a_2 = a_4,c = 3 d = 24, a_3,c = 7 d = 56; (160 - 48) / 24 + 1 = 5.67 -> 5
// across. From the top l >= h_ro + h_d + 4 d = 60 + 160 + 32 = 252 up to h = 320.
TEST_F(DerivedInputsTest, ScrewDataDensityAndSpacingsFollowTheStoredInputs)
{
    use_screw_position();
    d.d_schraube = 1;
    d.l_schraube = 10;
    d.sc_d = d.sc_d1 = d.sc_dk = d.sc_l = d.sc_lef = 0;
    d.a_2 = d.a_3c = d.a_4c = d.rho_k = 0;
    const DerivedInputs x = derive_inputs(d);
    EXPECT_DOUBLE_EQ(x.rho_k, 425);
    EXPECT_DOUBLE_EQ(x.sc_d, 8);
    EXPECT_DOUBLE_EQ(x.sc_d1, 5.3);
    EXPECT_DOUBLE_EQ(x.sc_dk, 10);
    EXPECT_DOUBLE_EQ(x.sc_l, 300);
    EXPECT_DOUBLE_EQ(x.sc_lef, 290);
    EXPECT_DOUBLE_EQ(x.spacings.a_2, 24);
    EXPECT_DOUBLE_EQ(x.spacings.a_3c, 56);
    EXPECT_DOUBLE_EQ(x.spacings.a_4c, 24);
    EXPECT_EQ(x.spacings.across, 5);
    EXPECT_DOUBLE_EQ(x.arrangement.l_min, 252);
    // The screws break no rule; the fixture's opening lies outside the method's limits
    // (h_ro = 60 < 0.25 h = 80, h_d = 160 > 0.3 h = 96).
    ASSERT_EQ(x.rules.size(), 2u);
    EXPECT_EQ(x.rules[0].rule, PositionRule::ChordTop);
    EXPECT_EQ(x.rules[1].rule, PositionRule::OpeningDepth);
    // Asking gives, writing is apart.
    EXPECT_EQ(d.sc_d, 0);
    apply_derived_inputs(d, x);
    EXPECT_DOUBLE_EQ(d.sc_d, 8);
    EXPECT_DOUBLE_EQ(d.sc_l, 300);
    EXPECT_DOUBLE_EQ(d.rho_k, 425);
    EXPECT_DOUBLE_EQ(d.a_3c, 56);

    // A trial of row 3 (d 12): a_2 = 36 and (160 - 72) / 36 + 1 = 3.44 -> 3 across; the data object
    // keeps its own screw.
    const DerivedInputs t = derive_inputs(d, 3);
    EXPECT_DOUBLE_EQ(t.sc_d, 12);
    EXPECT_DOUBLE_EQ(t.spacings.a_2, 36);
    EXPECT_EQ(t.spacings.across, 3);
    EXPECT_DOUBLE_EQ(d.sc_d, 8);

    // Rods d_r 6 in C24 (ρ_k 350), b 120: as fitted bolts a_2 = a_3,c = a_4,c = 3 d = 18,
    // (120 - 36) / 18 + 1 = 5.67 -> 5 across.
    TearDown();   // the screw table back as the test found it, then the fixture afresh
    SetUp();
    use_rods();
    const DerivedInputs r = derive_inputs(d);
    EXPECT_DOUBLE_EQ(r.rho_k, 350);
    EXPECT_DOUBLE_EQ(r.spacings.a_2, 18);
    EXPECT_DOUBLE_EQ(r.spacings.a_3c, 18);
    EXPECT_DOUBLE_EQ(r.spacings.a_4c, 18);
    EXPECT_EQ(r.spacings.across, 5);
}

// k_mod of solid softwood (EN 1995-1-1 Table 3.1): service classes 1 and 2 0.6, 0.7, 0.8, 0.9, 1.1;
// service class 3 0.5, 0.55, 0.65, 0.7, 0.9. "frei" keeps its own; a class outside 0 to 8 takes 0.9.
TEST_F(DerivedInputsTest, LoadKmodFollowsItsClassAndServiceClass)
{
    const struct { int nkl; double kmod[5]; } cases[] = {{1, {0.6, 0.7, 0.8, 0.9, 1.1}}, {3, {0.5, 0.55, 0.65, 0.7, 0.9}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nkl);
        d.nkl = c.nkl;
        d.lasten.clear();
        for (int k = 0; k < 5; ++k) d.lasten.append(load(10, 5, 1.0, k));
        d.lasten.append(load(10, 5, 0.75, 8));
        d.lasten.append(load(10, 5, 0.3, 9));
        const DerivedInputs x = derive_inputs(d);
        ASSERT_EQ(x.kmod.size(), 7u);
        for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(x.kmod[size_t(k)], c.kmod[k]) << "class " << k;
        EXPECT_DOUBLE_EQ(x.kmod[5], 0.75);
        EXPECT_DOUBLE_EQ(x.kmod[6], 0.9);
        apply_derived_inputs(d, x);
        EXPECT_DOUBLE_EQ(d.lasten[3].kmod, c.kmod[3]);
        EXPECT_DOUBLE_EQ(d.lasten[5].kmod, 0.75);
    }
}

// A free k_mod is bounded by the beam's service class: EN 1995-1-1 Table 3.1 gives solid timber and
// glulam at most 1.1 (instantaneous) in NKL 1 and 2, 0.9 in NKL 3. Free loads of 1.1, 0.95 and 0.85: all
// stand in NKL 1 and 2; in NKL 3 the first two are taken as 0.9, 0.85 stands. A check then designs with the
// bound: C24 in NKL 3, f_m,d = 24 * 0.9 / 1.3 = 16.615385, not 24 * 1.1 / 1.3 = 20.307692.
TEST_F(DerivedInputsTest, FreeKmodIsBoundedByTheServiceClass)
{
    for (const int kind : {MAT_SOFTWOOD, MAT_HARDWOOD, MAT_GLULAM_EC, MAT_GLULAM_DIN})
        for (const int nkl : {1, 2, 3}) {
            SCOPED_TRACE(std::to_string(kind) + " NKL " + std::to_string(nkl));
            d.holzart = kind, d.holzguete = 0, d.nkl = nkl;
            d.lasten = {load(10, 5, 1.1, 8), load(10, 5, 0.95, 8), load(10, 5, 0.85, 8)};
            const double bound = nkl == 3 ? 0.9 : 1.1;
            EXPECT_EQ(free_kmod_max(kind, nkl), bound);
            const DerivedInputs x = derive_inputs(d);
            const std::vector<double> want = nkl == 3 ? std::vector<double>{0.9, 0.9, 0.85} : std::vector<double>{1.1, 0.95, 0.85};
            EXPECT_EQ(x.kmod, want);
        }
    SetUp();
    d.nkl = 3;
    d.verstaerkt = 1, d.verst_typ = 0;
    d.lasten = {load(10, 5, 1.1, 8)};
    derive_position_inputs(d);
    EXPECT_EQ(d.lasten[0].kmod, 0.9);
    int r = -1;
    QMetaObject::invokeMethod(&d, "cal_Biegung", Qt::DirectConnection, Q_RETURN_ARG(int, r));
    ASSERT_EQ(r, 0);
    EXPECT_NEAR(d.zeilen_biegung[0].fmd, 16.615385, 1e-6);
    EXPECT_EQ(free_kmod_max_text(MAT_GLULAM_EC, 3), u8"höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1)");
}

// The plates' f_t,k follows their material and grade (N/mm², two decimals): plywood in its plane
// F20/10 9, F20/15 8; softwood C24 f_t,0,k 14.5 (EN 338). Free material and a grade the tables do not
// hold keep the stored value. Opening names a replaced value only where the plates are in use.
TEST_F(DerivedInputsTest, PlateStrengthFollowsMaterialAndGrade)
{
    const struct { const char* what; int material, grade; double derived; bool known; } cases[] = {
        {"plywood F20/10", MAT_PLYWOOD, 0, 9.0, true},  {"plywood F20/15", MAT_PLYWOOD, 1, 8.0, true},
        {"softwood C24", MAT_SOFTWOOD, 5, 14.5, true},  {"free material", MAT_FREE, 0, 7.25, false},
        {"grade beyond the table", MAT_PLYWOOD, 99, 7.25, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        d.mat_laschen = c.material;
        d.guete_laschen = c.grade;
        d.ftk_laschen = 7.25;
        const DerivedInputs x = derive_inputs(d);
        EXPECT_EQ(x.plate_ftk_known, c.known);
        EXPECT_DOUBLE_EQ(x.ftk_laschen, c.derived);
        apply_derived_inputs(d, x);
        EXPECT_DOUBLE_EQ(d.ftk_laschen, c.derived);
    }

    // Opening: plates in use name the file's 10 beside the grade's 8; plates not in use follow quietly.
    for (const int type : {REINFORCEMENT_PLATES, REINFORCEMENT_RODS}) {
        SCOPED_TRACE(type);
        d.open_report = PositionReadReport();
        d.verstaerkt = 1;
        d.verst_typ = type;
        d.mat_laschen = MAT_PLYWOOD;
        d.guete_laschen = 1;
        d.ftk_laschen = 10;
        name_replaced_derived_values(d);
        EXPECT_DOUBLE_EQ(d.ftk_laschen, 8);
        if (type != REINFORCEMENT_PLATES) {
            EXPECT_TRUE(d.open_report.findings.empty());
            continue;
        }
        ASSERT_EQ(d.open_report.findings.size(), 1u);
        EXPECT_EQ(d.open_report.findings[0].field, "f_t,k Laschen (Sperrholz F20/15)");
        EXPECT_EQ(d.open_report.findings[0].found, "10");
        EXPECT_EQ(d.open_report.findings[0].taken, "8");
        // Named once: the value now is the grade's.
        name_replaced_derived_values(d);
        EXPECT_EQ(d.open_report.findings.size(), 1u);
    }
}

// A circular opening's a is its depth: h 600 - h_ro 255 - h_ru 255 = 90 whatever was stored; a
// rectangle keeps its own a, and so does a circle without depth (h_ro + h_ru >= h).
TEST_F(DerivedInputsTest, CircularOpeningIsAsLongAsItIsDeep)
{
    const struct { int shape; double h_ro, stored, a; } cases[] = {
        {OPENING_CIRCULAR, 255, 120, 90}, {OPENING_RECTANGULAR, 255, 120, 120}, {OPENING_CIRCULAR, 345, 120, 120}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape * 1000 + c.h_ro);
        d.typ_durchbruch = c.shape;
        d.h = 600, d.h_ro = c.h_ro, d.h_ru = 255, d.a = c.stored;
        const DerivedInputs x = derive_inputs(d);
        EXPECT_DOUBLE_EQ(x.a, c.a);
        apply_derived_inputs(d, x);
        EXPECT_DOUBLE_EQ(d.a, c.a);
    }
}

// The grade a new list starts at is the data object's default: C24 for softwood, beam and plates alike.
TEST_F(DerivedInputsTest, DefaultGradeIsTheDataObjectsC24)
{
    const TAVO52_DATA fresh;
    const std::vector<std::string> softwood = beam_grade_names(MAT_SOFTWOOD);
    ASSERT_GT(int(softwood.size()), default_grade(MAT_SOFTWOOD));
    EXPECT_EQ(softwood[size_t(default_grade(MAT_SOFTWOOD))], "C24 (S10)");
    EXPECT_EQ(default_grade(MAT_SOFTWOOD), fresh.holzguete);
    EXPECT_EQ(fresh.mat_laschen, MAT_SOFTWOOD);
    EXPECT_EQ(default_grade(fresh.mat_laschen), fresh.guete_laschen);
    for (int kind : {MAT_HARDWOOD, MAT_GLULAM_EC, MAT_GLULAM_DIN, MAT_PLYWOOD, MAT_FREE}) EXPECT_EQ(default_grade(kind), 0) << kind;
}

// An imported grade's exchange code names the beam's wood kind by its class; veneer lumber is none.
TEST_F(DerivedInputsTest, WoodKindOfAnImportedGradeCode)
{
    const struct { int code, kind; } cases[] = {
        {1005, MAT_SOFTWOOD},   {2000, MAT_HARDWOOD},  {3004, MAT_GLULAM_DIN}, {1, MAT_SOFTWOOD},
        {4005, MAT_SOFTWOOD},   {5003, MAT_HARDWOOD},  {6000, MAT_GLULAM_DIN}, {7002, MAT_GLULAM_EC},
        {8000, -1},             {9000, -1},            {123456, MAT_SOFTWOOD},
    };
    for (const auto& c : cases) EXPECT_EQ(wood_kind_of_grade_code(c.code), c.kind) << c.code;
}

// The opening's depth and a circle's length at tenths; a circle without depth keeps its stored a.
TEST_F(DerivedInputsTest, OpeningExtentAtTenths)
{
    // 400.5 - 150.3 - 100.1 = 150.1 (to the tenth; not exact in binary).
    OpeningExtent o = opening_extent(true, 400.5, 150.3, 100.1, 60);
    EXPECT_NEAR(o.h_d, 150.1, 1e-9);
    EXPECT_EQ(o.a, 150.1);
    EXPECT_TRUE(o.circle_a);
    o = opening_extent(false, 400.5, 150.3, 100.1, 60.7);
    EXPECT_EQ(o.a, 60.7);
    EXPECT_FALSE(o.circle_a);
    o = opening_extent(true, 240, 140, 100, 60);
    EXPECT_FALSE(o.circle_a);
    d.typ_durchbruch = OPENING_CIRCULAR, d.h = 240, d.h_ro = 140, d.h_ru = 100, d.a = 60;
    EXPECT_EQ(derive_inputs(d).a, 60);
}

// Rods too thick for the residual height on their side: the notice carries the core's rule and values.
TEST_F(DerivedInputsTest, RodTooThickNoticeCarriesTheRule)
{
    use_rods();
    d.h = 400, d.h_ro = 150, d.h_ru = 150, d.a = 100, d.unten_gs = 0;
    // d_r 12: l_ad = max(10 * 12, 0.5 * 144) = 120 <= h_ro = 150: no notice.
    d.d_r = 12;
    EXPECT_EQ(rod_too_thick_notice(derive_inputs(d)), "");
    // d_r 20: l_ad = max(200, 200) = 200 > 150.
    d.d_r = 20;
    EXPECT_EQ(rod_too_thick_notice(derive_inputs(d)),
              u8"Der gewählte Gewindestahldurchmesser ist zu groß\noder die Querschnittshöhe ist zu klein:\n"
              u8"Gewindestangen: Verankerungslänge l_ad ≥ max{0,5 d_r²; 10 d_r} = 200 mm passt nicht: oberhalb der "
              u8"Risslinie bleiben nur 150 mm");
    // From the bottom h_ru = 200 holds it; rods too long for the beam are another rule, no notice.
    d.unten_gs = 1, d.h_ru = 200, d.h_ro = 100;
    EXPECT_EQ(rod_too_thick_notice(derive_inputs(d)), "");
}

// The window's service-class choices and the rule's name follow the method's one limit: a class above
// UNREINFORCED_SERVICE_CLASS_MAX (2: NKL 3) is named as for reinforced openings only.
TEST(ServiceClassTexts, FollowTheMethodsLimit)
{
    for (int nkl = 1; nkl <= 3; ++nkl) {
        SCOPED_TRACE(nkl);
        const std::string text = service_class_choice_text(nkl);
        EXPECT_EQ(text.rfind("NKL " + std::to_string(nkl), 0), 0u);
        EXPECT_EQ(text.find(u8"(nur bei verstärkten Querschnitten)") != std::string::npos,
                  nkl > UNREINFORCED_SERVICE_CLASS_MAX);
    }
    EXPECT_EQ(service_class_choice_text(3), u8"NKL 3 (nur bei verstärkten Querschnitten)");
    EXPECT_EQ(service_class3_unreinforced_text(), u8"NKL 3 nur bei verstärkten Querschnitten");
}
