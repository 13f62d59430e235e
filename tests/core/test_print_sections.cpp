// Pieces of the printed calculation on their own: verdict lines and the drawing scale.
#include "../fasteners/product_rows.h"
#include "test_print_fixture.h"
#include "core/derived_inputs.h"
#include "core/print_table.h"
#include "core/print_text.h"
#include "core/print_verdict_lines.h"
#include "core/print_words.h"
#include "core/verdict.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

// The codes of the maker's listed products, as the print names its design rules ("14/15").
static const std::string kAssyCodes = maker_type_codes(FT_ASSY_VG_Z);

namespace {

std::string written(void (*write)(FILE*, double), double eta)
{
    FILE* f = std::tmpfile();
    write(f, eta);
    std::fflush(f);
    std::string bytes;
    std::rewind(f);
    for (int c; (c = std::fgetc(f)) != EOF;) bytes += char(c);
    std::fclose(f);
    return codepage::cp437_to_utf8(bytes);
}

}  // namespace

// The limit 1.009 is compared with the utilisation itself: 1.009 passes, 1.0091 fails. Where three
// decimals would hide on which side of 1 or of the limit a value lies, it is printed with more, so
// that the line never contradicts its verdict; every value above 1 that passes names the tolerance.
TEST_F(PrintTest, VerdictFollowsTheUtilisationAndItsDigitsShowWhy)
{
    struct Case {
        double eta;
        const char* relation;   // between the printed value and the verdict
        bool ok;
    };
    const char* tolerated = u8"≤ 1.009 (Überschreitung innerhalb der Toleranz, Festlegung des Programms)";
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {0.5, u8"= 0.500 ≤ 1 ê", true},
        {0.99999, u8"= 1.000 ≤ 1 ê", true},   // at most 1: "1.000" hides nothing
        {1.0, u8"= 1.000 ≤ 1 ê", true},
        {1.0003, "= 1.0003 ", true},           // above 1: not "1.000", and the tolerance named
        {1.0005, "= 1.0005 ", true},           // 1.00049999... in binary, still above 1
        {1.0015, "= 1.002 ", true},
        {1.005, "= 1.005 ", true},
        {1.0089, "= 1.009 ", true},            // below the limit: "1.009" is on its side
        {1.009, "= 1.009 ", true},             // the limit itself passes
        {1.00901, u8"= 1.00901 > 1.009 ê", false},   // stated against the limit: 1.005 > 1 passes
        {1.0091, u8"= 1.0091 > 1.009 ê", false},
        {1.00931, u8"= 1.0093 > 1.009 ê", false},
        {1.00953, u8"= 1.010 > 1.009 ê", false},
        {-1.0, u8"= -1.000 ≤ 1 ê", true},
        {inf, u8"nicht nachweisbar ê", false},
        {std::nan(""), u8"nicht nachweisbar ê", false},
    };
    const std::string ok = u8"╬{C 1 0 160 0}╬Hok.╬{C 768}";
    const std::string not_ok = u8"╬{C 1 230 0 0}╬Hnicht ok. !!╬{C 768}";
    for (const Case& c : cases) {
        std::string relation = c.relation;
        if (relation.back() == ' ') relation += tolerated + std::string(u8" ê");
        const std::string line = written(print_closing_line, c.eta);
        EXPECT_TRUE(has(line, u8"u╬\\max╬r " + relation + " " + (c.ok ? ok : not_ok))) << c.eta << "\n" << line;
        const std::string summary = written([](FILE* f, double eta) { print_summary(f, eta, SummaryScope()); }, c.eta);
        EXPECT_TRUE(has(summary, "Zusammenfassung")) << c.eta;
        EXPECT_TRUE(has(summary, u8"╬bGesamtausnutzung aller Nachweise u╬\\max,Ges╬r╬b " + relation + " " +
                                     (c.ok ? ok : not_ok)))
            << c.eta << "\n" << summary;
    }
    EXPECT_STREQ(print_check_fulfilled_text(), "\xCE{C 1 0 160 0}Nachweis erf\x81llt\xCE{C 768}");
    EXPECT_STREQ(print_check_failed_text(), "\xCE{C 1 230 0 0}Nachweis nicht erf\x81llt !!\xCE{C 768}");
}

// The rule the panel's bars and frame share with the print, on its own: the value itself against
// the limit, its digits for the print and the panel's percent alike; a value that could not be
// computed never passes, also where no text shows it.
TEST(Verdict, PassesOnTheValueItselfAndNeverOnNoNumber)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct { double eta; const char* printed; const char* percent; bool passes, tolerated; } cases[] = {
        {0.0, "0.000", "0.00", true, false},          {0.5, "0.500", "50.00", true, false},
        {0.99999, "1.000", "100.00", true, false},    {1.0003, "1.0003", "100.03", true, true},
        {1.0015, "1.002", "100.15", true, true},      {1.0089, "1.009", "100.89", true, true},
        {1.009, "1.009", "100.90", true, true},       {1.00901, "1.00901", "100.901", false, false},
        {1.0091, "1.0091", "100.91", false, false},   {1.00931, "1.0093", "100.93", false, false},
        {1.00953, "1.010", "100.95", false, false},   {1.35, "1.350", "135.00", false, false},
        {12.5, "12.500", "1250.00", false, false},    {inf, "", "", false, false},
        {-inf, "", "", false, false},                 {std::nan(""), "", "", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(verdict_printed(c.eta), c.printed) << c.eta;
        EXPECT_EQ(verdict_percent(c.eta), c.percent) << c.eta;
        EXPECT_EQ(verdict_passes(c.eta), c.passes) << c.eta;
        EXPECT_EQ(verdict_within_tolerance(c.eta), c.tolerated) << c.eta;
        if (!c.printed[0]) {
            EXPECT_EQ(verdict_relation(c.eta), "") << c.eta;
        }
    }
    // Just past the limit by the least step a double can make: still told apart in print.
    const double past = std::nextafter(VERDICT_ETA_LIMIT, 2.0);
    EXPECT_FALSE(verdict_passes(past));
    EXPECT_EQ(verdict_printed(past), "1.0090000000000001");
    EXPECT_EQ(verdict_percent(past), "100.90000000000001");
}

TEST(ViewDrawingScale, SearchAndCandidates)
{
    struct Case {
        const char* what;
        double K, h, breite, hoehe;
        double s, N;
    };
    const Case cases[] = {
        // s' = 17 / (900 + 2.4 / s') -> s' = (17 - 2.4) / 900 = 0.016222 (1/s' = 61.64); 1/60 > s' >= 1/70
        {"wide beam, width governs", 900, 400, 17, 12, 0.0162222, 70},
        // s' = (12 - 1.8) / 240 = 0.0425; 1/20 > s' >= 1/25
        {"short beam, height governs", 300, 240, 17, 12, 0.0425, 25},
        // s' = (17 - 2.4) / 2e6 = 7.3e-6 < 1/10000: no candidate
        {"beam too long for any scale", 2e6, 400, 17, 12, 7.3e-6, 0},
        {"drawing without width", 900, 400, 0, 12, 0, 0},
        {"drawing of negative height", 900, 400, 17, -3, 0, 0},
    };
    for (const Case& c : cases) {
        double s = -1;
        EXPECT_EQ(view_drawing_scale(c.K, c.h, c.breite, c.hoehe, &s), c.N) << c.what;
        // The search stops once a step changes s' by 1e-4 of itself or less.
        EXPECT_NEAR(s, c.s, 2e-4 * c.s) << c.what;
    }
}

// No fitting scale: the list says so in place of the drawing, and no plot file is written.
TEST_F(PrintTest, NoFittingScaleSkipsTheDrawing)
{
    d.graf_breite = 0;
    const std::string s = print();
    EXPECT_TRUE(has(s, "Ansicht: kein Maßstab passt zur Zeichnungsgröße 0.0 x 12.0 cm"));
    EXPECT_FALSE(has(s, "#SHOWGRAFIC"));
    EXPECT_TRUE(has(s, "Schnittgrößen"));
    EXPECT_TRUE(testutil::read_file(dir.file("POS01.SPF")).empty());
}

// Plates beyond the beam (h_1 = 200 on h_ro = h_ru = 150, a rule the position breaks) are drawn where
// they lie, and the drawing's scale and extent take them in, so that nothing of it reaches over the
// caption above it. Beam h 600, a 300, a_r 100: K = 3 a + 2 a_r = 1100, opening x 400..700,
// y 150..450; plates x 300..800, y 150 - 200 = -50 .. 450 + 200 = 650: 1100 wide, 700 high.
// Width governs: s' = (17 - 2.4) / 1100 = 0.013273 (height: (12 - 1.8) / 700 = 0.014571), 1/80 <= s'
// < 1/75: N = 80 ("1:8"). Extent in cm: x -1.8 N / N = -1.8 .. (1100 + 0.6 N) / N = 14.35,
// y (-50 - 1.8 N) / N = -2.425 .. 650 / N = 8.125; reserved (844 / 80 + 1) = 11.55 cm.
TEST_F(PrintTest, ViewDrawingTakesInPlatesBeyondTheBeam)
{
    d.h = 600;
    d.h_ro = d.h_ru = 150;
    d.a = 300;
    d.verstaerkt = 1;
    d.verst_typ = 0;
    d.a_r = 100;
    d.h_1 = 200;
    d.t_r = 20;
    const std::string s = print();
    ASSERT_TRUE(has(s, u8"╬bAnsicht Maßstab 1:8╬r"));
    EXPECT_TRUE(has(s, "#OLI reserve 11.550"));
    const size_t at = s.find("#SHOWGRAFIC\n");
    ASSERT_NE(at, std::string::npos);
    std::istringstream in(s.substr(at, s.find("#END", at) - at));
    std::string line;
    for (int i = 0; i < 5; ++i) std::getline(in, line);   // block start, two caption counts, -1
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    ASSERT_TRUE(bool(std::istringstream(line) >> x0 >> x1 >> y0 >> y1)) << line;
    EXPECT_NEAR(x0, -1.8, 1e-6);
    EXPECT_NEAR(x1, 14.35, 1e-6);
    EXPECT_NEAR(y0, -2.425, 1e-6);
    EXPECT_NEAR(y1, 8.125, 1e-6);
    // Every shape, the plates' (the second, after the beam) among them, lies in the extent.
    int polygons = 0;
    while (std::getline(in, line)) {
        std::istringstream f(line);
        int code = 0, n = 0;
        if (!(f >> code >> n) || code != 18) continue;
        double lo_x = 1e9, hi_x = -1e9, lo_y = 1e9, hi_y = -1e9;
        for (double x, y; n-- > 0 && f >> x >> y;) {
            lo_x = std::min(lo_x, x), hi_x = std::max(hi_x, x);
            lo_y = std::min(lo_y, y), hi_y = std::max(hi_y, y);
        }
        if (hi_x - lo_x < 0.1) continue;   // a chain's end dot, under a millimetre across
        EXPECT_TRUE(lo_x >= x0 && hi_x <= x1 && lo_y >= y0 && hi_y <= y1) << line;
        if (++polygons == 2) {
            EXPECT_NEAR(lo_x * 80, 300, 1e-3);
            EXPECT_NEAR(hi_x * 80, 800, 1e-3);
            EXPECT_NEAR(lo_y * 80, -50, 1e-3);
            EXPECT_NEAR(hi_y * 80, 650, 1e-3);
        }
    }
    EXPECT_EQ(polygons, 3);   // beam, plates, opening
}

// Table cells of 16 bytes: a longer text is cut to 15 bytes and keeps its terminator.
TEST(PrintCell, LongTextIsCutToTheCell)
{
    char cells[2][16];
    std::memset(cells, 'x', sizeof cells);
    print_cell_text(cells[0], 16, "Lastfall Eigengewicht+Schnee");
    print_cell_text(cells[1], 16, "kurz");
    EXPECT_STREQ(cells[0], "Lastfall Eigeng");
    EXPECT_STREQ(cells[1], "kurz");
}

// A load name longer than its 15 characters is cut with the mark "~", and two different names
// never print alike, however alike they begin; a name that fits and the same name twice print as they are.
TEST_F(PrintTest, LongLoadNamesAreCutWithAMarkAndNeverPrintAlike)
{
    const char* const names[] = {u8"Überlagerung Nr. 3 mit Anprall", u8"Überlagerung Nr. 4 mit Anprall",
                                 "Lastfall 123456", "Lastfall 1234567", "Lastfall 1234568",
                                 "Schnee und Wind A links", "Schnee und Wind B links", "Eigengewicht", "Eigengewicht",
                                 // a whole name equal to the first cut of another
                                 "Schneelast Nor~", "Schneelast Nord mit Verwehung"};
    d.lasten.clear();
    for (const char* n : names) {
        LoadRow r = load(10, 5, 0.9, 2);
        r.name = QString::fromUtf8(n);
        d.lasten.append(r);
    }
    const std::string s = print();
    const size_t from = s.find("#SHOWTABLE\n", s.find(u8"Schnittgrößen"));
    std::istringstream in(s.substr(from, s.find("#END_OF_TEXT", from) - from));
    std::vector<QString> printed;
    std::string line;
    for (int i = 0; i < 4 && std::getline(in, line); ++i) {}   // block start, counts, format, boundaries
    while (std::getline(in, line))
        if (line.size() > 6 && line.find(u8"╬") == std::string::npos && std::isdigit(static_cast<unsigned char>(line[3])))
            printed.push_back(QString::fromStdString(line).mid(6, 15).trimmed());
    ASSERT_EQ(printed.size(), std::size(names));
    for (size_t i = 0; i < printed.size(); ++i) {
        const QString name = QString::fromUtf8(names[i]);
        if (name.size() <= 15) {
            EXPECT_EQ(printed[i], name);
            continue;
        }
        EXPECT_TRUE(printed[i].contains(QLatin1Char('~'))) << printed[i].toStdString();
        for (size_t j = 0; j < printed.size(); ++j)
            if (QString::fromUtf8(names[j]) != name) {
                EXPECT_NE(printed[i], printed[j]) << names[i] << " / " << names[j];
            }
    }
    // the first cut of a name alike in its start tells it by its number
    EXPECT_TRUE(printed[0].contains(QLatin1Char('3'))) << printed[0].toStdString();
    EXPECT_TRUE(printed[1].contains(QLatin1Char('4'))) << printed[1].toStdString();
    EXPECT_EQ(printed[9], QStringLiteral("Schneelast Nor~"));
    EXPECT_NE(printed[10], QStringLiteral("Schneelast Nor~"));

    // Below the forces table and before the first result table, once: the number and whole name of
    // each load whose name was cut, and of no other.
    const size_t legend = s.find(u8"Gekürzte Lastnamen vollständig:"), results = s.find("Querzug am Durchbruch");
    ASSERT_NE(legend, std::string::npos);
    EXPECT_GT(legend, from);
    EXPECT_LT(legend, results);
    EXPECT_EQ(s.find(u8"Gekürzte Lastnamen", legend + 1), std::string::npos);
    for (size_t i = 0; i < std::size(names); ++i) {
        const std::string entry = " Nr " + std::to_string(i + 1) + ": " + names[i] + "\n";
        const bool cut = QString::fromUtf8(names[i]).size() > 15;
        EXPECT_EQ(has(s, entry), cut) << entry;
        if (cut) { EXPECT_EQ(s.find(entry, s.find(entry) + 1), std::string::npos) << entry; }
    }
}

// The six force columns take `nk_sni` decimals in a width of nk_sni + 5 characters.
TEST_F(PrintTest, ForceColumnsFollowTheChosenDecimals)
{
    struct Case {
        int nk_sni;
        const char *v, *m;
    };
    const Case cases[] = {{0, "10", "5"}, {2, "10.00", "5.00"}, {FORCE_DECIMALS_MAX, "10.000", "5.000"}};
    for (const Case& c : cases) {
        d.nk_sni = c.nk_sni;
        const std::string s = print();
        const auto rows = table_rows(s, "Schnittgrößen");
        ASSERT_EQ(rows.size(), 1u) << c.nk_sni;
        ASSERT_EQ(rows[0].size(), 11u) << c.nk_sni;
        EXPECT_EQ(rows[0][3], c.v) << c.nk_sni;
        EXPECT_EQ(rows[0][4], c.m) << c.nk_sni;
        EXPECT_EQ(rows[0][9], "0.900") << c.nk_sni;   // k_mod keeps its 3 decimals
    }
}

// The summary speaks of all checks only when all were made, and names those switched off.
TEST_F(PrintTest, SummaryNamesTheChecksNotMade)
{
    const struct { int bending, shear; const char* words; const char* off; } cases[] = {
        {1, 1, "aller Nachweise", nullptr},
        {0, 1, u8"der geführten Nachweise", u8"Nicht geführt (ausgeschaltet): Biegung am Durchbruch"},
        {1, 0, u8"der geführten Nachweise", u8"Nicht geführt (ausgeschaltet): Schub am reduzierten Querschnitt"},
        {0, 0, u8"der geführten Nachweise",
         u8"Nicht geführt (ausgeschaltet): Biegung am Durchbruch, Schub am reduzierten Querschnitt"},
    };
    // Glulam: an unreinforced opening in it breaks no rule, so the summary judges the utilisation; the
    // opening keeps the method's limits at h = 240 (h_ro, h_ru = 102 >= 84, h_d = 36 = 0.15 h, a = 90 <= 96).
    d.holzart = 2;
    d.h_ro = d.h_ru = 102;
    d.a = 90;
    for (const auto& c : cases) {
        d.biegung = c.bending;
        d.schub = c.shear;
        const std::string s = print();
        const std::string summary = s.substr(s.find("Zusammenfassung"));
        EXPECT_TRUE(has(summary, u8"╬bGesamtausnutzung " + std::string(c.words) + u8" u╬\\max,Ges╬r╬b = ")) << summary;
        EXPECT_EQ(has(summary, "aller Nachweise"), c.bending && c.shear) << summary;
        EXPECT_EQ(has(summary, "Nicht gef"), c.off != nullptr) << summary;
        if (c.off) { EXPECT_TRUE(has(summary, c.off)) << summary; }
    }
}

// The summary speaks of the scope it is handed, whatever results were printed before it: after results with
// bending switched off, a summary handed the scope of all checks names all of them, and one handed the
// results' own scope names bending as not made; a second summary of the same scope says the same again.
TEST_F(PrintTest, SummarySpeaksOfTheScopeItIsHanded)
{
    d.holzart = 2;
    d.h_ro = d.h_ru = 102;
    d.a = 90;
    d.biegung = 0;
    ASSERT_EQ(d.cal_nachweise(), 0);
    const RulesFound rules = rules_found(derive_inputs(d));
    const SummaryScope results = summary_scope(d, rules);
    EXPECT_FALSE(results.bending);
    EXPECT_TRUE(results.shear);
    FILE* f = std::fopen(oli_path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    d.print_results(f, rules);
    print_summary(f, 0.5, SummaryScope());
    print_summary(f, 0.5, results);
    print_summary(f, 0.5, results);
    std::fclose(f);
    const std::string s = list();
    std::vector<std::string> summaries;
    for (std::size_t at = s.find("Gesamtausnutzung"); at != std::string::npos; at = s.find("Gesamtausnutzung", at + 1))
        summaries.push_back(s.substr(at, s.find("Gesamtausnutzung", at + 1) - at));
    ASSERT_EQ(summaries.size(), 3u) << s;
    EXPECT_TRUE(has(summaries[0], "aller Nachweise")) << summaries[0];
    EXPECT_FALSE(has(summaries[0], "Nicht gef")) << summaries[0];
    for (int i : {1, 2}) {
        EXPECT_TRUE(has(summaries[size_t(i)], u8"der geführten Nachweise")) << summaries[size_t(i)];
        EXPECT_TRUE(has(summaries[size_t(i)], u8"Nicht geführt (ausgeschaltet): Biegung am Durchbruch")) << summaries[size_t(i)];
    }
}

// Screws embedded less than 4 d on a side have no capacity; the 2.0 the checks set on every edge
// is no utilisation: the table shows none, and the rule is named with its values.
TEST_F(PrintTest, ScrewEmbeddingBelowTheRuleShowsNoMadeUpUtilisation)
{
    d.verstaerkt = 1;
    d.verst_typ = 2;
    d.sc_d = 6;
    // A rectangular opening, screws from the top: 20 mm above the upper crack line (< 4 d = 24), 100 below
    // the lower one.
    d.typ_durchbruch = 0;
    d.unten_sc = 0;
    d.h_ro = 20;
    // l = 20 + 150 + 100 = 270 is longer than h = 240: below the lower line only h_ru = 70 of it lies in the beam.
    d.sc_l = d.h_ro + (d.h - d.h_ro - d.h_ru) + 100;
    d.l_ad_o = 20;
    d.l_ad_u = 100;
    OpeningCheckRow row;
    row.ftv_l = row.ftv_r = 3.0;
    row.eta_l = row.eta_r = row.eta = 2.0;
    d.zeilen_durchbruch = {row};
    d.eta_durchbruch = 2.0;
    const DetailingBreach b = detailing_breach(d);
    EXPECT_EQ(int(b.rule), int(DetailingRule::ScrewEmbedment));
    EXPECT_DOUBLE_EQ(b.have, 20.0);
    EXPECT_DOUBLE_EQ(b.need, 24.0);

    FILE* f = std::fopen(oli_path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    d.print_tension_perp_section(f, rules_found(derive_inputs(d)));
    std::fclose(f);
    const std::string s = list();
    EXPECT_TRUE(has(joined_paragraphs(s),
                    as_listed(u8"Einbindelänge l_ad ≥ 4 d = 24 mm (Festlegung des Programms, Klausel nicht belegt) je Risslinie: l_ad,o = h_ro = 20 mm, l_ad,u = h - h_ro - "
                              u8"h_d = 70 mm; l_ad = min{l_ad,o; l_ad,u} an der oberen Risslinie, keine Länge l verankert: "
                              u8"l_ad,o = h_ro = 20 mm < 24 mm auf der Eintrittsseite, unabhängig von l nicht eingehalten "
                              u8"(l_ad = 20 mm < 24 mm) ê ╬{C 1 230 0 0}")))
        << s;
    EXPECT_TRUE(has(s, u8"u╬\\max╬r nicht nachweisbar: Konstruktionsregel nicht eingehalten ê ╬{C 1 230 0 0}"));
    EXPECT_FALSE(has(s, "= 2.000"));
    const auto rows = table_rows(s, "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), "2.000"), 0);
    // No design: R_ax,d was not determined ("n.e." with the rule as its cause); u_l, u_r and u and the
    // part that gives R_ax,d are not verifiable ("n.n.").
    EXPECT_EQ(rows[0][2], "n.e.");
    EXPECT_EQ(std::count(rows[0].begin(), rows[0].end(), "n.n."), 4);
    EXPECT_EQ(rows[0].back(), "n.n.");
    // The cause names the rule; its values stand once, in the rule's line.
    EXPECT_TRUE(has(s, u8"n.e.: nicht ermittelt, Einbindelänge nicht eingehalten: keine Bemessung der Schrauben; "
                       u8"n.n.: nicht nachweisbar\n"))
        << s;
    EXPECT_EQ(rows[0][5], "3.00");   // F_tV left stays, after R_ax,d, γ_M2 and the part that gives it

    // Embedded 24 mm = 4 d on both sides: the rule holds.
    d.l_ad_o = 24;
    EXPECT_FALSE(detailing_breach(d));
}

// Where a rule is breached the summary names the rule alone, not a cause "nicht nachweisbar" of another
// check (here a bending strength that is not positive).
TEST_F(PrintTest, SummaryOfABreachedRuleNamesTheRuleAlone)
{
    d.verstaerkt = 1;
    d.verst_typ = 2;
    d.sc_d = 6;
    d.l_ad_o = 100;
    d.l_ad_u = 11;    // < 4 d = 24 below the lower line only
    OpeningCheckRow row;
    row.ftv_l = row.ftv_r = 3.0;
    row.eta_l = row.eta_r = row.eta = 2.0;   // R_ax,d = 0: a cause of its own
    d.zeilen_durchbruch = {row};
    d.eta_durchbruch = 2.0;
    d.schub = 0;
    d.biegung = 1;
    d.flaeche_o = d.flaeche_u = 12000;
    d.w_no = d.w_nu = d.w_o = d.w_u = 1e6;
    BendingCheckRow bending;
    bending.gamma_m = 1.3;
    bending.eta = bending.eta_o = bending.eta_u = std::numeric_limits<double>::infinity();
    d.zeilen_biegung = {bending};   // f_m,d = 0
    d.eta_biegung = bending.eta;
    const RulesFound rules = rules_found(derive_inputs(d));
    ASSERT_FALSE(not_verifiable_cause(d, RESULT_KIND_BENDING, rules).empty());
    FILE* f = std::fopen(oli_path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    d.print_results(f, rules);
    print_summary(f, 2.0, summary_scope(d, rules));
    std::fclose(f);
    const std::string s = list();
    const std::string summary = s.substr(s.find("Zusammenfassung"));
    EXPECT_TRUE(has(summary, u8"nicht nachweisbar: Konstruktionsregel nicht eingehalten ê")) << summary;
    EXPECT_FALSE(has(summary, "Festigkeit")) << summary;
    EXPECT_FALSE(has(summary, "Ebenfalls nicht nachweisbar")) << summary;
}

// One screw of type 14 d 8 (F_t,k 22 kN) per side in GL28h 200/580, h_ro 225, h_ru 215 (h_d 140), a 140,
// l 580, thread 570, from the top, no washer (test_check_reinforcement: ScrewSteelIsDesignedWithGammaM2WithoutKmod):
// R_ax,Holz,k = 11 * 8 * 215 * 1.168037 = 22.099266 kN, withdrawal of a thread at either line.
//   class 3, k_mod 0.9: 0.9 * 22.099266 / 1.3 = 15.299 < 22 / 1.25 = 17.6: the timber
//   class 4, k_mod 1.1: 1.1 * 22.099266 / 1.3 = 18.699 > 17.6: the steel, 17.600
//   class 6, k_mod 1.1: 1.1 * 22.099266 / 1.0 = 24.309 > 22 / 1.15 = 19.130: the steel, 19.130
// The timber governs one load and the steel the others: no line calls either governing for all; the
// table says it per load, and the lines give both capacities and how R_ax,d takes the smaller.
TEST_F(PrintTest, ScrewLinesLeaveWhatGovernsToEachLoad)
{
    use_long_screw_position();
    d.d_schraube = -1;   // keep the screw data below, whatever tables are loaded
    d.lasten = {load(90, 190, 0.9, 3), load(90, 190, 1.1, 4), load(90, 190, 1.1, 6)};
    const std::string s = print();
    const auto rows = table_rows(s, "Querzug am Durchbruch");
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<std::vector<std::string>> design = {
        {"15.299", "1.25", "Holz"}, {"17.600", "1.25", "Stahl"}, {"19.130", "1.15", "Stahl"}};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(std::vector<std::string>(rows[i].begin() + 2, rows[i].begin() + 5), design[i]) << i;

    const std::vector<std::string> ps = paragraph_list(s);
    // The characteristic lines: the timber's capacity with its mechanism, the steel's beside it.
    const std::string timber = paragraph_having(ps, u8"R╬\\ax,Holz,k╬r = min{");
    EXPECT_TRUE(has(timber, u8"R╬\\ax,Holz,k╬r = min{R╬\\ax2,k╬r; max{R╬\\ax1,k╬r; R╬\\ax,head,k╬r}} = 22.099 kN "
                            u8"(Ausziehen, Gewinde ")) << timber;
    EXPECT_TRUE(has(paragraph_having(ps, "Stahl: "), u8"Stahl: F╬\\t,k╬r = 22.000 kN für d = 8 mm (Schraubenbemessung Typ " + kAssyCodes + u8", "
                                                        u8"nicht gegen ETA-11/0190 geprüft), an beiden Risslinien gleich"));
    EXPECT_TRUE(has(s, u8"R╬\\ax,d╬r = min{k╬\\mod╬r R╬\\ax,Holz,k╬r / └╬\\M╬r; F╬\\t,k╬r / └╬\\M2╬r} mit └╬\\M2╬r = 1.25 "
                       u8"(KLED außergewöhnlich, Erdbeben: 1.15), je Last aus Holz oder Stahl (Spalte \"aus\")"));
    EXPECT_TRUE(has(s, u8"u = F╬\\t,90,d╬r / (n R╬\\ax,d╬r), n = 1 je Seite"));
    // Only the crack line is named as governing (by the timber's capacity, the steel's being alike at
    // both); neither the timber nor the steel is said to govern for every load.
    for (const std::string& p : ps) {
        if (!has(p, u8"maßgebend")) continue;
        EXPECT_TRUE(has(p, u8"maßgebend obere Risslinie") || has(p, u8"maßgebend untere Risslinie")) << p;
        EXPECT_FALSE(has(p, "Stahl") || has(p, "aus Holz")) << p;
    }
}

// A head that governs is worked again from the print: R_ax,head,k = [1.3] f_head,k d_h² k_rho with the
// printed f_head,k, d_h and k_rho.
TEST_F(PrintTest, HeadPullThroughIsWorkedAgainFromThePrint)
{
    struct Case {
        const char* what;
        void (*set)(TAVO52_DATA&);
        double f_head, d_h, factor, r_head;   // by hand
        const char* mechanism;
    };
    const Case cases[] = {
        // Type 14 with washer D 28 (f_head 10, ETA: d_h = max(d_k, D)) in GL28h 160/340, h_ro 60, h_ru 120 (h_d 160),
        // l 330, thread 320, from the top. Upper line (t1 60, p 270): point 11 * 8 * 270 * 1.168037 = 27.753 kN,
        // head-side thread 88 * min(320 + 60 - 330, 50) * k_rho = 5.139, head 10 * 28² * 1.168037 = 9.157412;
        // lower line (t1 220, p 110): point 88 * 110 * k_rho = 11.306 > 9.157: the upper line, the head governs.
        {"washer", [](TAVO52_DATA& x) {
             x.h = 340; x.h_ro = 60; x.h_ru = 120; x.a = 160; x.sc_l = 330; x.sc_lef = 320; x.mit_unterleg = 1;
         }, 10.0, 28.0, 1.0, 9.157412, "Kopfdurchziehen"},
        // SPAX type 13 d 10, d1 6.4, d_k 18.5 in GL24h (rho_k 385) 160/600, h_ro 150, h_ru 290, l 520, thread 508
        // (test_check_reinforcement: ScrewsHoldAtBothCrackLines, head side short): f_head = 11 + 0.2 (16 - 18.5)
        // = 10.5, t1 150 >= 3 * 18.5: 1.3 * 10.5 * 18.5² * (385/350)^0.8 = 5.041854 kN; the head-side thread
        // (17.127 kN) governs the timber, the head is printed all the same.
        {"countersunk, deep", [](TAVO52_DATA& x) {
             x.holzguete = 2; x.h = 600; x.h_ro = 150; x.h_ru = 290; x.a = 160; x.typ_schraube = 13; x.sc_d = 10;
             x.sc_d1 = 6.4; x.sc_dk = 18.5; x.sc_l = 520; x.sc_lef = 508; x.n_sc = 1;
         }, 10.5, 18.5, 1.3, 5.041854, "Ausziehen, Gewinde kopfseitig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        use_screw_position();
        d.d_schraube = -1;
        d.mit_unterleg = 0;
        c.set(d);
        const std::vector<std::string> ps = paragraph_list(print());
        const std::string head = paragraph_having(ps, u8"R╬\\ax,head,k╬r = ");
        double factor = 1.0, r_head = 0, f_head = 0, d_h = 0;
        const size_t at = head.find(u8"R╬\\ax,head,k╬r = ");
        ASSERT_NE(at, std::string::npos);
        const std::string rest = head.substr(at + std::strlen(u8"R╬\\ax,head,k╬r = "));
        if (std::isdigit(static_cast<unsigned char>(rest[0]))) factor = std::atof(rest.c_str());
        const size_t eq = rest.find(" = ");
        ASSERT_NE(eq, std::string::npos) << head;
        r_head = std::atof(rest.c_str() + eq + 3);
        const size_t fh = head.find(u8"mit f╬\\head,k╬r = ");
        ASSERT_NE(fh, std::string::npos) << head;
        f_head = std::atof(head.c_str() + fh + std::strlen(u8"mit f╬\\head,k╬r = "));
        const size_t dh = head.rfind(" = ", head.find(" mm", fh + 1));
        d_h = std::atof(head.c_str() + dh + 3);
        const std::string krho_line = paragraph_having(ps, u8"k╬\\╦╬r = (╦╬\\k╬r / 350)╬/0.8╬r = ");
        const double k_rho = std::atof(krho_line.c_str() + krho_line.find(u8"╬/0.8╬r = ") + std::strlen(u8"╬/0.8╬r = "));
        EXPECT_DOUBLE_EQ(factor, c.factor) << head;
        EXPECT_DOUBLE_EQ(f_head, c.f_head) << head;
        EXPECT_DOUBLE_EQ(d_h, c.d_h) << head;
        EXPECT_NEAR(r_head, c.r_head, 0.0005) << head;
        // the product of the printed values, to the printed k_rho's three decimals
        EXPECT_NEAR(0.001 * factor * f_head * d_h * d_h * k_rho, r_head, 0.0005 * r_head) << head;
        EXPECT_TRUE(has(paragraph_having(ps, u8"R╬\\ax,Holz,k╬r = min{"), c.mechanism)) << c.mechanism;
    }
}

// The reinforcement's heading counts in the right number: one rod or screw singular, none or several
// plural. The window's count fields hold 1 to 99 and an opened position's 0 is brought to 1 before it
// reaches them, so only the data object itself prints a count of none.
TEST_F(PrintTest, ReinforcementHeadingSpeaksInTheRightNumber)
{
    struct Case {
        int kind, count;
        const char* heading;
    };
    const Case cases[] = {
        {2, 0, "Verstärkung durch 0 Vollgewindeschrauben je Seite, "},
        {2, 1, "Verstärkung durch 1 Vollgewindeschraube je Seite, "},
        {2, 2, "Verstärkung durch 2 Vollgewindeschrauben je Seite, "},
        {1, 0, "Verstärkung durch 0 eingeklebte Stahlstäbe je Seite"},
        {1, 1, "Verstärkung durch 1 eingeklebten Stahlstab je Seite"},
        {1, 3, "Verstärkung durch 3 eingeklebte Stahlstäbe je Seite"},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.kind == 2) {
            use_screw_position();
            d.d_schraube = -1;
            d.n_sc = c.count;
        } else {
            use_rods();
            d.n_gs = c.count;
        }
        const std::string s = print();
        EXPECT_TRUE(has(s, c.heading)) << c.heading;
        EXPECT_FALSE(has(s, "(n)")) << c.heading;
    }
}

// A number that shows as zero is printed without a sign, in paragraphs and in tables.
TEST_F(PrintTest, ZeroIsPrintedWithoutASign)
{
    struct Case {
        const char *in, *out;
    };
    const Case cases[] = {
        {"-0.000", "0.000"},   {"x = -0.00 kN", "x = 0.00 kN"}, {"(-0)", "(0)"},       {"-0.", "0."},
        {"-0.001", "-0.001"},  {"-0.5", "-0.5"},                {"-05", "-05"},       {"a-0", "a-0"},
        {"2013-08", "2013-08"}, {"-0.000 / -0.040", "0.000 / -0.040"},
    };
    for (const Case& c : cases) EXPECT_EQ(print_unsigned_zeros(c.in), c.out) << c.in;
    FILE* f = std::fopen(oli_path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    print_text(f, "a = %.3lf, b = %.2lf, c = %.3lf", -0.0, -0.004, -0.0005);
    // A name the line takes as it is (the long load names' legend) keeps its sign: "-0,5" is no zero.
    print_text(f, "Nr %d: %s", 1, "Wind -0,5 kN");
    std::fclose(f);
    EXPECT_TRUE(has(list(), "a = 0.000, b = 0.00, c = -0.001")) << list();
    EXPECT_TRUE(has(list(), "Nr 1: Wind -0,5 kN")) << list();

    // No moment and no axial force: sigma_m = -M / W is -0 at the top edge and sigma_N 0.
    d.lasten = {load(10, 0, 0.9, 3)};
    const std::string s = print();
    const std::string results = s.substr(s.find("Ergebnisse"));   // after the drawing's coordinates
    EXPECT_FALSE(has(results, "-0.0")) << results;
    const auto bending = table_rows(s, "Biegung am Durchbruch");
    ASSERT_EQ(bending.size(), 1u);
    EXPECT_EQ(bending[0][5], "0.000");   // sigma_m,o,d
}
