// Imported internal forces turned into loads: the first set gives each combination's left edge, the
// second its right edge; N_d is the force along x, V_d the one along z, M_d the moment about y.
#include "core/import_loads.h"
#include "core/position_reading.h"
#include "materials/material_codes.h"
#include "import_fixture.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

ImportedForceRow row(std::initializer_list<double> left, std::initializer_list<double> right, double kmod = 0.9,
                     bool accidental = false, const char* name = "")
{
    ImportedForceRow r;
    std::copy(left.begin(), left.end(), r.left);
    std::copy(right.begin(), right.end(), r.right);
    r.kmod = kmod;
    r.accidental = accidental;
    r.name = name;
    return r;
}

// Values a row carries at the edge it does not stand for: none of them may reach a load.
const std::initializer_list<double> kOther = {555, 555, 555, 555, 555, 555};

} // namespace

// Two combinations of both signs: the left edge's N, V, M from x, z and about y of the first set's
// rows, the right edge's from the second set's; the tool's single-precision k_mod is its decimal.
TEST(ImportLoads, EdgesComeFromTheirSetsWithBothSigns)
{
    const std::vector<ImportedForceRow> rows = {
        row({12.5, 1, -3.25, 2, -4.5, 3}, kOther, double(1.1f), false, "G+Q \x81"),   // 0x81: "ü" of the DOS page
        row({-7, 1, 8.75, 2, 6, 3}, kOther, double(0.7f), true, "A"),
        row(kOther, {-12.5, 1, 3.25, 2, 4.5, 3}),
        row(kOther, {7, 1, -8.75, 2, -6, 3}),
    };
    const ImportedLoads out = import_loads(rows, {2, 2});
    ASSERT_TRUE(out.edges_match());
    EXPECT_EQ(out.refused, QString());
    ASSERT_EQ(out.loads.size(), 2u);
    const struct { int number; double n_l, v_l, m_l, n_r, v_r, m_r, kmod; int kled; const char* name; } want[] = {
        {1, 12.5, -3.25, -4.5, -12.5, 3.25, 4.5, 1.1, 8, u8"G+Q ü"},   // "frei": the tool's k_mod
        {2, -7, 8.75, 6, 7, -8.75, -6, 0.7, 6, "A"},                     // accidental: "außergewöhnlich"
    };
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const LoadRow& l = out.loads[i].load;
        EXPECT_EQ(out.loads[i].number, want[i].number);
        EXPECT_EQ(l.name, QString::fromUtf8(want[i].name));
        EXPECT_EQ(l.n_l, want[i].n_l);
        EXPECT_EQ(l.v_l, want[i].v_l);
        EXPECT_EQ(l.m_l, want[i].m_l);
        EXPECT_EQ(l.n_r, want[i].n_r);
        EXPECT_EQ(l.v_r, want[i].v_r);
        EXPECT_EQ(l.m_r, want[i].m_r);
        EXPECT_EQ(l.kmod, want[i].kmod) << "the decimal the tool wrote, not the widened float";
        EXPECT_EQ(l.kled, want[i].kled);
    }
}

// A combination that fails the checks of a typed load (|V_d| above 9999 kN, k_mod 0) is named with its
// number and left out; the others keep their numbers.
TEST(ImportLoads, ARefusedCombinationIsNamedAndLeftOut)
{
    const std::vector<ImportedForceRow> rows = {
        row({1, 0, 2, 0, 3, 0}, kOther, 0.9, false, "gut"),
        row({1, 0, -10000, 0, 3, 0}, kOther, 0.0, false, "zu gross"),
        row({4, 0, 5, 0, 6, 0}, kOther, 0.9, false, "auch gut"),
        row(kOther, {1, 0, 2, 0, 3, 0}),
        row(kOther, {1, 0, 2, 0, 3, 0}),
        row(kOther, {-1, 0, -9999, 0, -3, 0}),   // the limit itself passes
    };
    const ImportedLoads out = import_loads(rows, {3, 3});
    ASSERT_EQ(out.loads.size(), 2u);
    EXPECT_EQ(out.loads[0].number, 1);
    EXPECT_EQ(out.loads[1].number, 3);
    EXPECT_EQ(out.loads[1].load.v_r, -9999.0);
    EXPECT_TRUE(out.refused.startsWith(QStringLiteral("Kombination 2 \"zu gross\" nicht übernommen: V_d links = -10000, "
                                                      "k_mod = 0 ")))
        << out.refused.toStdString();
    EXPECT_EQ(out.refused.count(QLatin1Char('\n')), 1);
}

// Edges of unequal length make no loads: a second set shorter than the first, a table that ends
// before the counts do, a single set, a damaged negative count (no rows). A third set is not read.
TEST(ImportLoads, EdgesOfUnequalLengthMakeNoLoads)
{
    const std::vector<ImportedForceRow> three(3, row({1, 0, 2, 0, 3, 0}, {1, 0, 2, 0, 3, 0}));
    const struct { std::vector<int> sets; size_t rows; int left, right; } cases[] = {
        {{2, 1}, 3, 2, 1},
        {{2, 2}, 3, 2, 1},
        {{3}, 3, 3, 0},
        {{1, 1, 1}, 3, 1, 1},
        {{-2, 2}, 3, 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sets.size());
        const ImportedLoads out = import_loads({three.begin(), three.begin() + long(c.rows)}, c.sets);
        EXPECT_EQ(out.left_rows, c.left);
        EXPECT_EQ(out.right_rows, c.right);
        EXPECT_EQ(out.loads.size(), c.left == c.right ? size_t(c.left) : 0u);
    }
}

namespace {

// The tool's result file of two sets (left edge, right edge) with the given cuts, read into the
// imported table as the import reads it.
void read_result(std::vector<VYKExportObject*> cuts, const std::vector<importfix::Row>& rows)
{
    const std::string bytes = importfix::result_file(2, std::move(cuts), {int(rows.size()) / 2, int(rows.size()) / 2}, rows);
    FILE* f = std::tmpfile();
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::rewind(f);
    ASSERT_EQ(read_beam_cut_results(f, 2), int(rows.size()));
    std::fclose(f);
}

// A row whose left (or right) edge carries N, V_y, V_z, M_x, M_y, M_z; the other edge's values differ.
importfix::Row edge_row(bool left, std::vector<double> v, int accidental, double kmod, const std::string& name)
{
    std::vector<double> other = {99, 98, 97, 96, 95, 94};
    std::vector<double> values = left ? v : other;
    values.insert(values.end(), (left ? other : v).begin(), (left ? other : v).end());
    return importfix::Row{values, accidental, kmod, "", name};
}

}  // namespace

// The core turns the tool's rows into loads, the axis transform included. Both cuts of one beam along
// x (e1 = x, e2 = y, e3 = z, cut points 2.9 and 3.1): the common system is (x, -y, -z) (worked in the
// geometry tests), F = G = diag(1, -1, -1): N stays, V_d (force along z) and M_d (moment about y)
// change sign. The right cut on a beam running the other way (e1 = -x, e2 = -y, e3 = z): e1 . t1 = -1,
// h = -1, F = -[e_i . t_j] = diag(1, -1, 1): its N and V_z stay and its M_y changes sign. Each with
// positive and negative forces; the values are exact in single precision. The turning angle of a cut's
// section is not part of its axes (the beam's axis matrix is taken as it is): a right cut turned by
// 90 degrees gives what the unturned one gives.
TEST(ImportLoads, TheCoreTurnsTheToolsRowsIntoMemberAxesWithBothSigns)
{
    struct Case {
        const char* what;
        const double* right_axes;
        double right_phi;
        double n_r, v_r, m_r;   // what the right edge's (N, V_z, M_y) = (2.5, 6.5, 4.75) become
    } cases[] = {
        {"one beam", beamfix::kIdentity, 0.0, 2.5, -6.5, -4.75},
        {"right beam reversed", beamfix::kReversed, 0.0, 2.5, 6.5, -4.75},
        {"right section turned", beamfix::kIdentity, 1.5707963267948966, 2.5, -6.5, -4.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const double p1[3] = {2.9, 0, 0}, p2[3] = {3.1, 0, 0};
        for (const double sign : {1.0, -1.0}) {
            SCOPED_TRACE(sign);
            read_result({beamfix::beam(1, p1, beamfix::kIdentity, 0, 2.9 / 6, 6, 4005, 12, 24, "C24"),
                         beamfix::beam(2, p2, c.right_axes, c.right_phi, 2.9 / 6, 6, 4005, 12, 24, "C24")},
                        {edge_row(true, {sign * 12.5, 1.25, sign * -3.25, 0.5, sign * 4.5, 0.75}, 0, 0.9, "LK 1"),
                         edge_row(true, {-7, 0, sign * 8.75, 0, sign * -6, 0}, 1, 1.1, "LK 2"),
                         edge_row(false, {sign * 2.5, 0, sign * 6.5, 0, sign * 4.75, 0}, 0, 0.5, "r1"),
                         edge_row(false, {0, 0, 0, 0, 0, 0}, 0, 0.5, "r2")});
            const ImportedRows rows = imported_force_rows(imported_forces);
            ASSERT_EQ(rows.status, ImportedRows::TURNED);
            EXPECT_EQ(rows.set_rows, (std::vector<int>{2, 2}));
            ASSERT_EQ(rows.rows.size(), 4u);
            // The left cut's whole vector: (N, V_y, V_z, M_x, M_y, M_z) -> (N, -V_y, -V_z, M_x, -M_y, -M_z).
            const double left0[6] = {sign * 12.5, -1.25, sign * 3.25, 0.5, sign * -4.5, -0.75};
            for (int k = 0; k < 6; ++k) EXPECT_EQ(rows.rows[0].left[k], left0[k]) << k;
            const ImportedLoads out = import_loads(rows);
            ASSERT_TRUE(out.edges_match());
            ASSERT_EQ(out.loads.size(), 2u);
            const LoadRow& l = out.loads[0].load;
            EXPECT_EQ(l.name, QStringLiteral("LK 1"));
            EXPECT_EQ(l.n_l, sign * 12.5);
            EXPECT_EQ(l.v_l, sign * 3.25);
            EXPECT_EQ(l.m_l, sign * -4.5);
            EXPECT_EQ(l.n_r, sign * c.n_r);
            EXPECT_EQ(l.v_r, sign * c.v_r);
            EXPECT_EQ(l.m_r, sign * c.m_r);
            EXPECT_EQ(l.kled, IMPORT_CLASS_OTHER);
            EXPECT_EQ(l.kmod, 0.9);
            const LoadRow& a = out.loads[1].load;
            EXPECT_EQ(a.n_l, -7.0);
            EXPECT_EQ(a.v_l, sign * -8.75);
            EXPECT_EQ(a.m_l, sign * 6.0);
            EXPECT_EQ(a.kled, IMPORT_CLASS_ACCIDENTAL);
            EXPECT_EQ(a.kmod, 1.1);
            clear_imported_forces();
        }
    }
}

// Without both cuts nothing is turned: a missing cut object and two cuts of which one is no beam.
TEST(ImportLoads, RowsAreTurnedOnlyWithBothCuts)
{
    const double p1[3] = {2.9, 0, 0};
    const std::vector<importfix::Row> rows = {edge_row(true, {1, 0, 2, 0, 3, 0}, 0, 0.9, "a"),
                                              edge_row(false, {1, 0, 2, 0, 3, 0}, 0, 0.9, "b")};
    read_result({beamfix::beam(1, p1, beamfix::kIdentity, 0, 0.5, 6),
                 vyk_export_object_new(VYK_OBJ_COORD_SYSTEM, 2, 0, "cs", 0, nullptr)},
                rows);
    ImportedRows out = imported_force_rows(imported_forces);
    EXPECT_EQ(out.status, ImportedRows::NO_TRANSFORM);
    EXPECT_TRUE(out.rows.empty());
    vyk_export_object_free(imported_forces.headers[1]);
    imported_forces.headers[1] = nullptr;
    out = imported_force_rows(imported_forces);
    EXPECT_EQ(out.status, ImportedRows::NO_HEADER);
    EXPECT_TRUE(out.rows.empty());
    clear_imported_forces();
    EXPECT_EQ(imported_force_rows(imported_forces).status, ImportedRows::TURNED);
    EXPECT_TRUE(imported_force_rows(imported_forces).rows.empty());
}

// A cut's cross-section (cm) is taken to the tenth of a millimetre, as the fields hold it and a file
// is read: cm × 10 with one decimal, a finer value taken to the tenth (halves away from zero) and named,
// one beyond the field refused and named. b holds 40 to 999 mm, h 60 to 9999 mm.
TEST(ImportLoads, ACrossSectionIsTakenToTheTenthAndAFinerValueNamed)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double cm;
        const char* member;
        ImportedLength::Outcome outcome;
        double mm;
        std::string named;
    } cases[] = {
        {14.35, "b", ImportedLength::TAKEN, 143.5, ""},   // not 144 mm, rounded up to the unsafe side
        {24.05, "h", ImportedLength::TAKEN, 240.5, ""},
        {41.15, "h", ImportedLength::TAKEN, 411.5, ""},
        {14.355, "b", ImportedLength::TAKEN, 143.6, u8"b: importiert 14.355 cm, übernommen 143.6 mm"},
        // 4.095 cm is 40.95 mm as written, to the tenth 41.0 (the binary 10 × 4.095 = 40.9499... would give 40.9).
        {4.095, "b", ImportedLength::TAKEN, 41, u8"b: importiert 4.095 cm, übernommen 41 mm"},
        {41.1449, "h", ImportedLength::TAKEN, 411.4, u8"h: importiert 41.1449 cm, übernommen 411.4 mm"},
        // 39.96 mm is held as 40.0, the field's least b.
        {3.996, "b", ImportedLength::TAKEN, 40, u8"b: importiert 3.996 cm, übernommen 40 mm"},
        {99.9, "b", ImportedLength::TAKEN, 999, ""},
        {3.99, "b", ImportedLength::REFUSED, 0, u8"b = 3.99 cm nicht übernommen (erlaubt sind 40 bis 999 mm)"},
        {99.91, "b", ImportedLength::REFUSED, 0, u8"b = 99.91 cm nicht übernommen (erlaubt sind 40 bis 999 mm)"},
        {inf, "h", ImportedLength::REFUSED, 0, u8"h = inf cm nicht übernommen (erlaubt sind 60 bis 9999 mm)"},
        {std::nan(""), "h", ImportedLength::REFUSED, 0, u8"h = nan cm nicht übernommen (erlaubt sind 60 bis 9999 mm)"},
        {0, "b", ImportedLength::NONE, 0, u8"b = 0 cm in der Exportdatei: kein Maß, nicht übernommen"},
        {-12, "h", ImportedLength::NONE, 0, u8"h = -12 cm in der Exportdatei: kein Maß, nicht übernommen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cm) + " " + c.member);
        const ImportedLength taken = imported_length(c.cm, c.member);
        EXPECT_EQ(taken.outcome, c.outcome);
        if (c.outcome == ImportedLength::TAKEN) { EXPECT_EQ(taken.mm, c.mm); }
        EXPECT_EQ(taken.named, c.named);
    }
}

// An imported grade is taken only where the window's lists hold the code's own grade; otherwise the
// position keeps its kind and grade and the code is named with why. The lists shown are those of the
// current set: the grade's place is looked up by its name there, never assumed.
//   4005 C24 (S10), Eurocode softwood: softwood
//   2001 D35, hardwood of the older standard: hardwood, D35 (index 3 in D18, D24, D30, D35, ... under EC5)
//   7005 GL30h: glulam EC; 3000 GL24h (BS11): glulam DIN
//   8000 laminated veneer lumber: no list of the beam's
//   older names without values (codes 0 to 14), named by their own kind: 0 "S7" softwood, 7 "BS11" glulam,
//   11 "LH A" hardwood, 14 "Kerto" veneer lumber (not the softwood list the code's class points to)
//   1012: class 0 holds 1000 to 1011; 99999: no class
TEST(ImportedGrade, TakenOnlyWhereTheListsHoldTheCodesOwnGrade)
{
    struct Case {
        int code;
        bool taken;
        int holzart;
        const char* grade;      // the grade's name in the list (taken only)
        const char* refused;    // the message's words (refused only)
    };
    const Case cases[] = {
        {4005, true, MAT_SOFTWOOD, "C24 (S10)", ""},
        {2001, true, MAT_HARDWOOD, "D35", ""},
        {7005, true, MAT_GLULAM_EC, "GL30h", ""},
        {3000, true, MAT_GLULAM_DIN, "GL24h (BS11)", ""},
        {8000, false, 0, "", u8"Gütecode 8000 (Träger GL70): Furnierschichtholz, für den Balken ohne Güteliste"},
        {0, false, 0, "", u8"Gütecode 0 (S7): ältere Gütebezeichnung für Nadelholz, ohne Festigkeitswerte"},
        {7, false, 0, "", u8"Gütecode 7 (BS11): ältere Gütebezeichnung für Brettschichtholz, ohne Festigkeitswerte"},
        {11, false, 0, "", u8"Gütecode 11 (LH A): ältere Gütebezeichnung für Laubholz, ohne Festigkeitswerte"},
        {14, false, 0, "", u8"Gütecode 14 (Kerto): ältere Gütebezeichnung für Furnierschichtholz, ohne Festigkeitswerte"},
        {1012, false, 0, "", u8"Gütecode 1012: liegt außerhalb seiner Güteklasse (Codes 1000 bis 1011)"},
        {2008, false, 0, "", u8"Gütecode 2008: liegt außerhalb seiner Güteklasse (Codes 2000 bis 2007)"},
        {99999, false, 0, "", u8"Gütecode 99999: gehört zu keiner Güteklasse des Programms"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ImportedGrade g = imported_grade(c.code);
        EXPECT_EQ(g.taken, c.taken);
        if (c.taken) {
            EXPECT_EQ(g.holzart, c.holzart);
            const std::vector<std::string> names = beam_grade_names(c.holzart);
            ASSERT_LT(size_t(g.holzguete), names.size());
            EXPECT_EQ(names[size_t(g.holzguete)], c.grade);
            EXPECT_EQ(g.refused, "");
        } else {
            EXPECT_EQ(g.refused, c.refused);
        }
    }
}

// An imported k_mod takes the one range of the file and the loads table in the beam's service class
// (glued-laminated timber; EN 1995-1-1 Table 3.1: instantaneous 1.1 in NKL 1 and 2, 0.9 in NKL 3): a
// "frei" one above the bound, whatever its size or spelling (the tool's single precision 1.1f widens to
// 1.1000000238418579), is the bound; one below 0.001 is 0.001, one with a fourth decimal is held to three;
// an accidental combination takes its class's k_mod (instantaneous: 0.9 in NKL 3) and names the tool's.
TEST(ImportLoads, AKmodIsTakenIntoItsServiceClassesRangeAndNamed)
{
    struct Case {
        int kled;
        double kmod;
        int nkl;
        double taken;
        const char* named;
    };
    const std::string nkl1 = u8"(k_mod frei höchstens 1.1 in NKL 1 (EN 1995-1-1, Tabelle 3.1))\n";
    const std::string nkl3 = u8"(k_mod frei höchstens 0.9 in NKL 3 (EN 1995-1-1, Tabelle 3.1))\n";
    const std::string least = u8"(k_mod frei auf 3 Nachkommastellen abgerundet, mindestens 0.001)\n";
    // Below the least value a k_mod is raised to it: no "abgerundet" of a raise.
    const std::string raised = u8"(k_mod frei auf den kleinsten Wert 0.001 angehoben)\n";
    const std::string head = u8"Kombination 2 \"Schnee\": k_mod ";
    const Case cases[] = {
        {LOAD_CLASS_FREE, 1.2, 1, 1.1, "1.2 übernommen als 1.1 "},
        {LOAD_CLASS_FREE, 1.10000002, 1, 1.1, "1.10000002 übernommen als 1.1 "},
        {LOAD_CLASS_FREE, double(1.1f), 1, 1.1, "1.100000023841858 übernommen als 1.1 "},
        {LOAD_CLASS_FREE, 1e30, 1, 1.1, "1e+30 übernommen als 1.1 "},
        {LOAD_CLASS_FREE, 1.1, 1, 1.1, ""},
        {LOAD_CLASS_FREE, 1.2, 3, 0.9, "1.2 übernommen als 0.9 "},
        {LOAD_CLASS_FREE, 1.1, 3, 0.9, "1.1 übernommen als 0.9 "},
        {LOAD_CLASS_FREE, 0.95, 3, 0.9, "0.95 übernommen als 0.9 "},
        {LOAD_CLASS_FREE, 0.9, 3, 0.9, ""},
        {LOAD_CLASS_FREE, 0.0001, 1, 0.001, "0.0001 übernommen als 0.001 "},
        // Finer than three decimals: taken down, to the smaller resistance, never below 0.001.
        {LOAD_CLASS_FREE, 0.8555, 1, 0.855, "0.8555 übernommen als 0.855 "},
        {LOAD_CLASS_FREE, 0.7555, 1, 0.755, "0.7555 übernommen als 0.755 "},
        {LOAD_CLASS_FREE, 0.7559999, 1, 0.755, "0.7559999 übernommen als 0.755 "},
        {LOAD_CLASS_FREE, 0.0015, 1, 0.001, "0.0015 übernommen als 0.001 "},
        {LOAD_CLASS_FREE, 0.755, 1, 0.755, ""},
        {LOAD_CLASS_FREE, 0.005, 1, 0.005, ""},
        {LOAD_CLASS_FREE, 0.004, 1, 0.004, ""},
        {LOAD_CLASS_FREE, 0.285, 1, 0.285, ""},
        {LOAD_CLASS_FREE, 0.001, 1, 0.001, ""},
        {IMPORT_CLASS_ACCIDENTAL, 1.1, 3, 0.9,
         u8"1.1 übernommen als 0.9 (k_mod der Klasse außergewöhnlich in NKL 3)\n"},
        {IMPORT_CLASS_ACCIDENTAL, 1.1, 1, 1.1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kmod) + " NKL " + std::to_string(c.nkl));
        LoadRow load;
        load.name = QStringLiteral("Schnee");
        load.kled = c.kled;
        load.kmod = c.kmod;
        std::string named;
        if (*c.named) {
            named = head + c.named;
            if (c.kled == LOAD_CLASS_FREE)
                named += c.kmod < 0.001 ? raised : c.taken < 1.0 && c.nkl == 1 ? least : c.nkl == 1 ? nkl1 : nkl3;
        }
        EXPECT_EQ(bound_imported_kmod(2, load, MAT_GLULAM_EC, 0, c.nkl), named);
        EXPECT_EQ(load.kmod, c.taken);
    }
}

// A cut whose data hold no grade code says so: no section data at all, or three whole numbers where the
// fourth is the code. The code 0 (S7, an older name) is named as such only where the cut holds it.
TEST(ImportedGrade, ACutWithoutAGradeCodeSaysThatItHoldsNone)
{
    const double p[3] = {0, 0, 0};
    const std::string none = u8"die Exportdatei enthält für den Schnitt keinen Gütecode";
    VYKExportObject* no_section = beamfix::beam(1, p, beamfix::kIdentity, 0, 0.5, 6, 4005, 12, 24);
    vyk_export_set_cut_info(no_section, nullptr);
    VYKExportObject* three_ints = beamfix::beam(1, p, beamfix::kIdentity, 0, 0.5, 6, 4005, 12, 24);
    param_list_resize(&static_cast<VYKExportData*>(three_ints->data)->params, 3, 8, 1);
    VYKExportObject* code_0 = beamfix::beam(1, p, beamfix::kIdentity, 0, 0.5, 6, 0, 12, 24);
    VYKExportObject* code_4005 = beamfix::beam(1, p, beamfix::kIdentity, 0, 0.5, 6, 4005, 12, 24);
    EXPECT_EQ(imported_cut_grade(no_section).refused, none);
    EXPECT_EQ(imported_cut_grade(three_ints).refused, none);
    EXPECT_EQ(imported_cut_grade(nullptr).refused, none);
    EXPECT_EQ(imported_cut_grade(code_0).refused, u8"Gütecode 0 (S7): ältere Gütebezeichnung für Nadelholz, ohne Festigkeitswerte");
    const ImportedGrade c24 = imported_cut_grade(code_4005);
    EXPECT_TRUE(c24.taken);
    EXPECT_EQ(c24.name, "C24 (S10)");
    for (VYKExportObject* o : {no_section, three_ints, code_0, code_4005}) vyk_export_object_free(o);
}

// Imported forces are held to the loads table's 0.001 kN (kNm), as a file's reading holds them, so that the
// window, the saved file and its new opening take one number: four and more decimals, both signs, a half
// thousandth and a force below it (to the nearest, -0.0004 to 0 without a minus).
TEST(ImportLoads, ForcesAreHeldAsTheTableHoldsThem)
{
    const std::vector<ImportedForceRow> rows = {
        row({1.23456, 0, -12.34567, 0, 7.890123, 0}, kOther),
        row({-0.0004, 0, 0.0625, 0, -9998.99951, 0}, kOther),
        row(kOther, {0.00049, 0, 3.45678, 0, -1.234567, 0}),
        row(kOther, {2.00051, 0, -0.0625, 0, 1e-9, 0}),
    };
    const ImportedLoads out = import_loads(rows, {2, 2});
    ASSERT_EQ(out.loads.size(), 2u);
    const auto forces = [](const LoadRow& l) { return std::vector<double>{l.n_l, l.v_l, l.m_l, l.n_r, l.v_r, l.m_r}; };
    EXPECT_EQ(forces(out.loads[0].load), (std::vector<double>{1.235, -12.346, 7.890, 0.0, 3.457, -1.235}));
    EXPECT_EQ(forces(out.loads[1].load), (std::vector<double>{-0.0, 0.063, -9999.0, 2.001, -0.063, 0.0}));
    for (const ImportedLoad& l : out.loads)
        for (double f : forces(l.load)) EXPECT_EQ(held_to(f, FORCE_DECIMALS_HELD), f);
    EXPECT_FALSE(std::signbit(out.loads[1].load.n_l));
}
