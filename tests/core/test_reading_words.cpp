// What the core reads of a file and says of it: every value as the file writes it (one sign, its own
// text named), the least free k_mod calculated, a line with a value too many said so, a position whose
// every load was left out said so, and no note of a load left out under another load's number.
#include "test_print_fixture.h"

#include "core/derived_inputs.h"
#include "core/position_file.h"
#include "core/position_fields.h"
#include "core/unconfirmed_values.h"
#include "core/verdict.h"
#include "common/position_lines.h"

#include <functional>
#include <sstream>

namespace {

class ReadingWordsTest : public PositionFilesTest {
protected:
    // Reads `bytes` as the position's file through the core, with the fixture's annex afterwards.
    void read(const std::string& bytes, TAVO52_DATA& into)
    {
        ASSERT_TRUE(testutil::write_file(inp_path, bytes));
        into.read_data();
        cur_ec5_params = &ec5_;
        cur_ec3_params = &ec3_;
    }
    static std::vector<std::string> named(const TAVO52_DATA& r)
    {
        std::vector<std::string> out;
        for (const PositionReadReport::Finding& f : r.open_report.findings)
            out.push_back(opening_finding_text(f.field, f.found, f.taken));
        return out;
    }
    static std::vector<std::string> lines_of(const std::string& bytes)
    {
        std::vector<std::string> out;
        std::istringstream in(bytes);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }
    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string s;
        for (const std::string& l : lines) s += l + "\n";
        return s;
    }
    static std::string replaced(std::string s, const std::string& from, const std::string& to)
    {
        for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size())) s.replace(at, from.size(), to);
        return s;
    }
    // GL24h (holz 2, grade 2) 160/600, a rectangular opening 200 x 90 in the middle (h_ro = h_ru = 255),
    // unreinforced, NKL 1: every rule of the method kept (h_d = 0.15 h on its limit).
    void gl24h_beam(TAVO52_DATA& p)
    {
        copy_derivation_inputs(d, p);
        p.holzart = 2, p.holzguete = 2, p.nkl = 1;
        p.b = 160, p.h = 600, p.h_ro = 255, p.h_ru = 255, p.a = 200;
        p.typ_durchbruch = 0, p.verstaerkt = 0, p.biegung = 1, p.schub = 1;
    }
};

}  // namespace

// The least free k_mod calculated: GL24h 160/600, opening 200 x 90, V_d 20 kN and M_d 10 kNm at both
// edges, "frei" loads with k_mod 0.001, 0.002, 0.003 (0.0005 is taken up to the least, 0.001), beside a
// "kurz" load (k_mod 0.9). DIN EN 1995-1-1/NA, NCI NA.6.7:
//   F_tV = 20 * 90 / (4 * 600) * (3 - 90²/600²) = 0.75 * 2.9775 = 2.233125 kN
//   F_tM = 0.008 * 10000 / 255 = 0.313725 kN;  F_t,90,d = 2.546850 kN
//   l_t,90 = 0.5 (90 + 600) = 345 mm, k_t,90 = (450/600)^0.5 = 0.866025, f_t,90,k = 0.5 N/mm², γ_M 1.3
//   R_t,90,d = 0.5 * 345 * 160 * 0.866025 * 0.5 k_mod / 1.3 = 9193.193 k_mod N
//   k_mod 0.001: f_t,90,d = 0.000385 N/mm², R = 0.009193 kN, u = 2.546850 / 0.009193193 = 277.0366
//   k_mod 0.002: f_t,90,d = 0.000769, R = 0.018386 kN, u = 138.5183
//   k_mod 0.003: f_t,90,d = 0.001154, R = 0.027580 kN, u = 92.3455
//   k_mod 0.9:   f_t,90,d = 0.346154, R = 8.273873 kN, u = 0.307818
// Every load keeps its number in the print's table (u 277.037, 138.518, 92.346, 0.308); the opening's
// verdict is "nicht ok" on 277.037, before and after a save and a new opening.
TEST_F(ReadingWordsTest, TheLeastFreeKmodGivesItsResistanceAndVerdictOnEveryLoad)
{
    TAVO52_DATA file;
    gl24h_beam(file);
    file.lasten = {load(20, 10, 0.001, 8), load(20, 10, 0.002, 8), load(20, 10, 0.003, 8), load(20, 10, 0.9, 3),
                   load(20, 10, 0.0005, 8)};
    const double kmod[] = {0.001, 0.002, 0.003, 0.9, 0.001};
    const double rt90d[] = {0.009193193, 0.018386385, 0.027579578, 8.273873, 0.009193193};
    const double u[] = {277.0366, 138.5183, 92.34552, 0.3078184, 277.0366};
    const std::string bytes = position_data_text(file);
    TAVO52_DATA& p = d;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "as opened" : "saved and opened again");
        read(bytes, p);
        if (round == 1) {
            ASSERT_EQ(p.write_data(), 0);
            read(testutil::read_file(inp_path), p);
            EXPECT_TRUE(p.open_report.findings.empty());
        }
        ASSERT_EQ(p.lasten.size(), 5);
        p.cal_nachweise();
        EXPECT_DOUBLE_EQ(p.ft90k, 0.5);
        ASSERT_EQ(p.zeilen_durchbruch.size(), 5);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(p.lasten[i].kmod, kmod[i]);
            const OpeningCheckRow& r = p.zeilen_durchbruch[i];
            EXPECT_NEAR(r.ft90d, 0.5 * kmod[i] / 1.3, 1e-12);
            EXPECT_NEAR(r.rt90d, rt90d[i], 1e-6 * rt90d[i]);
            EXPECT_NEAR(r.ft90_l, 2.546850, 1e-6);
            EXPECT_NEAR(r.eta, u[i], 1e-5 * u[i]);
        }
        EXPECT_NEAR(p.eta_durchbruch, 277.0366, 1e-3);
        RulesFound none;
        EXPECT_EQ(not_verifiable_cause(p, RESULT_KIND_OPENING, none), "");
        // The core's print: a number and "nicht ok" for the opening and the summary, no "nicht nachweisbar".
        const std::string printed = print();
        EXPECT_FALSE(has(printed, "nicht nachweisbar")) << printed;
        EXPECT_FALSE(has(printed, "nicht positiv")) << printed;
        const size_t summary = printed.find("Zusammenfassung");
        ASSERT_NE(summary, std::string::npos);
        EXPECT_TRUE(has(printed.substr(summary), verdict_printed(p.eta_max))) << printed.substr(summary);
        EXPECT_TRUE(has(printed.substr(summary), "nicht ok")) << printed.substr(summary);
        // Bending and shear are numbers too (k_mod scales their strengths alike).
        EXPECT_TRUE(std::isfinite(p.eta_biegung) && std::isfinite(p.eta_schub));
        EXPECT_GE(p.eta_max, p.eta_durchbruch);
        const std::vector<std::vector<std::string>> rows = table_rows(printed, u8"u = F╬\\t,90,d╬r / zul F╬\\t,90,d╬r");
        // Each row with the digits its utilisation reworks from: f_t,90,d = 0.0005 / 1.3 = 0.000384615 and R =
        // 0.0091932 give 2.54685 / 0.0091932 = 277.037; 0.001154 and 0.02758 give 2.5469 / 0.02758 = 92.346. The
        // usual row keeps its own: 0.5 * 345 * 160 * 0.866025 * 0.34615 / 1000 = 8.27388 shows 8.274.
        const char* const table[][3] = {{"0.000384615", "0.0091932", "277.037"}, {"0.00076923", "0.0183864", "138.518"},
                                        {"0.001154", "0.02758", "92.346"}, {"0.34615", "8.274", "0.308"},
                                        {"0.000384615", "0.0091932", "277.037"}};
        ASSERT_EQ(rows.size(), 5u);
        for (size_t i = 0; i < 5; ++i) {
            ASSERT_GE(rows[i].size(), 4u);
            EXPECT_EQ((std::vector<std::string>{rows[i][1], rows[i][2], rows[i].back()}),
                      (std::vector<std::string>{table[i][0], table[i][1], table[i][2]})) << i;
        }
        EXPECT_TRUE(has(printed, u8"u╬\\max╬r = 277.037 > 1.009")) << printed;
    }
}

// A field holds one sign at most, in every field of the file: "+-V", "-+V" and "++V" are no number and are
// read as the same field holding letters ("QV") is (a force leaves its load out, a length takes its
// replacement, each named with the file's text); "+V" is V, read as "V" is, and named as nothing else.
TEST_F(ReadingWordsTest, ASignIsReadOnceInEveryFieldOfTheFile)
{
    TAVO52_DATA file;
    gl24h_beam(file);
    file.lasten = {load(150, 12, 0.9, 3, 4), load(15, 7, 0.8, 8, 2)};
    file.lasten[0].name = QStringLiteral("A");
    file.lasten[1].name = QStringLiteral("B");
    const std::vector<std::string> lines = lines_of(position_data_text(file));
    // The name lines of the loads: after the count line, every other line of the loads block.
    const auto name_line = [](size_t i) {
        const size_t first = POSITION_LOADS_LINE;   // index of the first name line (the count is line POSITION_LOADS_LINE)
        return i >= first && i < first + 4 && (i - first) % 2 == 0;
    };
    struct Read {
        int outcome;
        std::string data;
        std::vector<std::string> named;
    };
    int fields = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (name_line(i)) continue;
        std::vector<std::string> f;
        std::istringstream in(lines[i]);
        for (std::string w; in >> w;) f.push_back(w);
        for (size_t k = 0; k < f.size(); ++k) {
            ++fields;
            const std::string token = f[k];
            SCOPED_TRACE("line " + std::to_string(i + 1) + " field " + std::to_string(k + 1) + " \"" + token + "\"");
            const auto with = [&](const std::string& text) {
                std::vector<std::string> g = f;
                g[k] = text;
                std::string line;
                for (const std::string& w : g) line += (line.empty() ? "" : " ") + w;
                std::vector<std::string> all = lines;
                all[i] = line;
                read(joined(all), d);
                return Read{int(d.open_report.outcome), position_data_text(d), named(d)};
            };
            const Read letters = with("Q" + token);
            ASSERT_FALSE(letters.named.empty() && letters.outcome == PositionReadReport::Read);
            for (const std::string signs : {"+-", "-+", "++"}) {
                SCOPED_TRACE(signs);
                const Read r = with(signs + token);
                EXPECT_EQ(r.outcome, letters.outcome);
                EXPECT_EQ(r.data, letters.data);
                std::vector<std::string> expected;
                for (const std::string& n : letters.named) expected.push_back(replaced(n, "Q" + token, signs + token));
                EXPECT_EQ(r.named, expected);
            }
            if (token[0] == '-') continue;
            const Read plus = with("+" + token), plain = with(token);
            EXPECT_EQ(plus.outcome, plain.outcome);
            EXPECT_EQ(plus.data, plain.data);
            EXPECT_EQ(plus.named, plain.named);
        }
    }
    EXPECT_GT(fields, 40);
}

// A position whose file defined loads that opening all left out says so and names each; with one load kept
// it is calculated without the others; a file without loads defines none.
TEST_F(ReadingWordsTest, APositionWhoseEveryLoadIsLeftOutSaysSoAndNamesThem)
{
    TAVO52_DATA file;
    gl24h_beam(file);
    file.lasten = {load(20, 10, 0.9, 3), load(21, 10, 0.5, 8), load(22, 10, 0.9, 3)};
    file.lasten[0].name = QStringLiteral("G");
    file.lasten[1].name = QStringLiteral("S frei");
    file.lasten[2].name = QStringLiteral("W");
    const std::string bytes = position_data_text(file);
    const std::string g = "Last \"G\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 1) + " und " + std::to_string(POSITION_LOADS_LINE + 2) + u8"): in der Datei V_d links \"5B\" (keine Zahl), weggelassen";
    const std::string s = "Last \"S frei\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 3) + " und " + std::to_string(POSITION_LOADS_LINE + 4) + u8"): in der Datei k_mod \"abc\" (keine positive Zahl), weggelassen";
    const std::string w = "Last \"W\" (Dateizeilen " + std::to_string(POSITION_LOADS_LINE + 5) + " und " + std::to_string(POSITION_LOADS_LINE + 6) + u8"): in der Datei V_d links \"\" (keine Zahl), weggelassen";
    using testutil::with_load_values;
    const size_t v_l = testutil::load_force_place(&LoadRow::v_l);
    std::string all = with_load_values(bytes, 0, {{v_l, "5B"}});
    all = with_load_values(all, 1, {{testutil::LOAD_KMOD_PLACE, "abc"}});
    all = with_load_values(all, 2, {{v_l, ""}});
    {
        TAVO52_DATA& r = d;
        read(all, r);
        EXPECT_TRUE(r.lasten.isEmpty());
        EXPECT_TRUE(every_load_left_out(r));
        EXPECT_EQ(no_loads_text(r), u8"Keine Last berechnet: alle 3 Lasten der Datei wurden beim Öffnen weggelassen.");
        EXPECT_EQ(no_loads_lines(r), (std::vector<std::string>{g, s, w}));
        // Saved, the file defines no load: none is said to be left out any more.
        ASSERT_EQ(r.write_data(), 0);
        EXPECT_FALSE(every_load_left_out(r));
        EXPECT_EQ(no_loads_text(r), "Keine Lasten definiert!");
        EXPECT_TRUE(no_loads_lines(r).empty());
    }
    {
        // One load of one defined, left out.
        TAVO52_DATA one;
        gl24h_beam(one);
        one.lasten = {load(20, 10, 0.9, 3)};
        one.lasten[0].name = QStringLiteral("G");
        TAVO52_DATA& r = d;
        read(with_load_values(position_data_text(one), 0, {{v_l, "5B"}}), r);
        EXPECT_EQ(no_loads_text(r), u8"Keine Last berechnet: die Last der Datei wurde beim Öffnen weggelassen.");
        EXPECT_EQ(no_loads_lines(r), std::vector<std::string>{g});
    }
    {
        // W kept: the verdict is reached without G and S, and no position is said to be without loads.
        TAVO52_DATA& r = d;
        read(with_load_values(all, 2, {{v_l, "22"}}), r);
        ASSERT_EQ(r.lasten.size(), 1);
        EXPECT_FALSE(every_load_left_out(r));
        EXPECT_EQ(no_loads_text(r), "");
        EXPECT_EQ(loads_left_out_line(r), "Ermittelt ohne " + g + "; " + s);
        // The window's user deletes W: the file still kept a load, so its loads were not all left out.
        r.lasten.clear();
        EXPECT_FALSE(every_load_left_out(r));
        EXPECT_EQ(no_loads_text(r), "Keine Lasten definiert!");
    }
    {
        TAVO52_DATA none;
        gl24h_beam(none);
        none.lasten.clear();
        TAVO52_DATA& r = d;
        read(position_data_text(none), r);
        EXPECT_FALSE(every_load_left_out(r));
        EXPECT_EQ(no_loads_text(r), "Keine Lasten definiert!");
        EXPECT_TRUE(no_loads_lines(r).empty());
    }
}

// The words of the reading are true of the line: a values line with a value too many holds more than it
// should, one with a value too few is incomplete. A force beyond the range is one finding however it is
// written (1e400 beyond a double, 1e7, 10000, +1.2e4, 10000.50): the file is read whole and its values
// adjusted, and each is named by the file's own text.
TEST_F(ReadingWordsTest, ALineAndAValueAreNamedAsTheFileWritesThem)
{
    TAVO52_DATA file;
    gl24h_beam(file);
    file.lasten = {load(20, 10, 0.9, 3), load(21, 11, 0.9, 3)};
    file.lasten[1].name = QStringLiteral("W");
    const std::string bytes = position_data_text(file);
    const std::string line = std::to_string(POSITION_LOADS_LINE + 3);
    using testutil::LOAD_VALUES_COUNT;
    const size_t m_l = testutil::load_force_place(&LoadRow::m_l), v_r = testutil::load_force_place(&LoadRow::v_r);
    const std::string counts = std::to_string(LOAD_VALUES_COUNT + 1) + " statt " + std::to_string(LOAD_VALUES_COUNT);
    const struct {
        std::map<size_t, std::string> values;   // W's values changed by place
        size_t keep;                            // W's values from this place on dropped
        std::vector<std::string> named;
        bool whole;
    } cases[] = {
        {{{LOAD_VALUES_COUNT, "7"}}, std::string::npos, {"Last \"W\" (Dateizeilen " + line + " und " + std::to_string(POSITION_LOADS_LINE + 4) + u8"): in der Datei mehr Werte als vorgesehen (" + counts + "), weggelassen"}, false},
        {{}, LOAD_VALUES_COUNT - 1, {"Last \"W\" (Dateizeilen " + line + " und " + std::to_string(POSITION_LOADS_LINE + 4) + u8"): in der Datei Werte unvollständig, weggelassen"}, false},
        {{{m_l, "1e400"}}, std::string::npos, {u8"Last 2 M_d links: in der Datei \"1e400\", übernommen 9999"}, true},
        {{{m_l, "1e7"}}, std::string::npos, {u8"Last 2 M_d links: in der Datei 1e7, übernommen 9999"}, true},
        {{{m_l, "1e+07"}}, std::string::npos, {u8"Last 2 M_d links: in der Datei 1e+07, übernommen 9999"}, true},
        {{{m_l, "10000"}}, std::string::npos, {u8"Last 2 M_d links: in der Datei 10000, übernommen 9999"}, true},
        {{{m_l, "+1.2e4"}, {v_r, "-21"}}, std::string::npos, {u8"Last 2 M_d links: in der Datei +1.2e4, übernommen 9999"}, true},
        {{{v_r, "-10000.50"}}, std::string::npos, {u8"Last 2 V_d rechts: in der Datei -10000.50, übernommen -9999"}, true},
        {{{testutil::LOAD_KMOD_PLACE, "0.90"}}, std::string::npos, {}, true},
    };
    TAVO52_DATA& r = d;
    for (const auto& c : cases) {
        const std::string changed = testutil::with_load_values(bytes, 1, c.values, c.keep);
        SCOPED_TRACE(testutil::file_line(changed, testutil::load_values_line(1)));
        read(changed, r);
        EXPECT_EQ(named(r), c.named);
        EXPECT_EQ(r.open_report.read_whole(), c.whole);
        const std::vector<std::string> lines = partial_read_lines(r);
        if (c.named.empty()) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(has(lines[0], "wurden Werte angepasst"), c.whole) << lines[0];
        EXPECT_EQ(has(lines[0], u8"nicht vollständig gelesen"), !c.whole) << lines[0];
    }
    // A length is named by its text too: b "+1.2e4", beyond its range.
    file.b = 12000;
    read(replaced(position_data_text(file), "12000", "+1.2e4"), r);
    bool b_named = false;
    for (const std::string& n : named(r)) b_named = b_named || has(n, "in der Datei +1.2e4, ");
    EXPECT_TRUE(b_named) << ::testing::PrintToString(named(r));
}

// A load left out keeps none of its notes: a table of files whose left-out loads also hold values out of
// range (beyond a double, beyond the table), before and after loads that are used and hold such values of
// their own. Every note that numbers a load names a value that load's own line in the file holds.
TEST_F(ReadingWordsTest, NoNoteStandsUnderAnotherLoadsNumber)
{
    // The values lines of the file's loads, in order, each a load of V_d 5, M_d 1, class 3 and k_mod 0.9
    // with the values named changed by place; "X" marks a load that is left out.
    const size_t n_l = testutil::load_force_place(&LoadRow::n_l), v_l = testutil::load_force_place(&LoadRow::v_l),
                 m_l = testutil::load_force_place(&LoadRow::m_l), v_r = testutil::load_force_place(&LoadRow::v_r),
                 m_r = testutil::load_force_place(&LoadRow::m_r), kled = testutil::LOAD_CLASS_PLACE,
                 kmod = testutil::LOAD_KMOD_PLACE, more = testutil::LOAD_VALUES_COUNT;
    const std::string base = testutil::written_load_values(load(5, 1, 0.9, 3));
    using Changes = std::map<size_t, std::string>;
    const auto values = [&](char used, const Changes& changes) {
        return std::string(1, used) + " " + testutil::with_words(base, 1, changes);
    };
    const std::vector<std::vector<std::pair<char, Changes>>> tables = {
        {{'X', {{v_l, "5B"}, {m_l, "1e400"}}}, {'U', {{m_l, "2e4"}}}},
        {{'X', {{n_l, "1e400"}, {v_l, "5B"}}}, {'U', {{m_l, "+1.2e4"}}}},
        {{'U', {}}, {'X', {{n_l, "-1e400"}, {m_r, "1e7"}, {kled, "8"}, {kmod, "abc"}}}, {'U', {{m_r, "2e4"}}}},
        {{'U', {{m_l, "20000"}}}, {'X', {{more, "5"}}}, {'X', {{v_r, "5B"}, {m_r, "1e400"}, {kled, "8"}, {kmod, "2"}}},
         {'U', {{n_l, "1e400"}, {kled, "8"}, {kmod, "1.5"}}}},
        {{'U', {}}, {'U', {{kled, "8"}, {kmod, "0.7555"}}}, {'X', {{v_l, "1e400"}, {m_l, "-1e400"}, {kled, "8"}, {kmod, "-1"}}}},
        {{'X', {{v_l, "5B"}, {m_l, "1e400"}, {kmod, "0,9x"}}}, {'X', {{m_l, "1e9"}, {kled, "8"}, {kmod, "1e-400x"}}},
         {'U', {{kled, "8"}, {kmod, "1e-400"}}}},
    };
    std::vector<std::vector<std::string>> files;
    for (const auto& table : tables) {
        files.emplace_back();
        for (const auto& [used, changes] : table) files.back().push_back(values(used, changes));
    }
    for (size_t n = 0; n < files.size(); ++n) {
        SCOPED_TRACE(n);
        const std::vector<std::string>& loads = files[n];
        TAVO52_DATA file;
        gl24h_beam(file);
        file.lasten.clear();
        const std::string text = position_data_text(file);
        std::vector<std::string> lines = lines_of(text);
        ASSERT_EQ(lines[POSITION_LOADS_LINE - 1], "0");
        std::vector<std::string> block = {std::to_string(loads.size())};
        // The used loads' names and values lines, by their row.
        std::vector<std::string> used_names, used_values;
        for (size_t k = 0; k < loads.size(); ++k) {
            block.push_back("L" + std::to_string(k + 1));
            block.push_back(loads[k].substr(2));
            if (loads[k][0] != 'U') continue;
            used_names.push_back(block[block.size() - 2]);
            used_values.push_back(" " + loads[k].substr(2) + " ");
        }
        lines.erase(lines.begin() + (POSITION_LOADS_LINE - 1));
        lines.insert(lines.begin() + (POSITION_LOADS_LINE - 1), block.begin(), block.end());
        read(joined(lines), d);
        ASSERT_EQ(size_t(d.lasten.size()), used_names.size());
        for (size_t row = 0; row < used_names.size(); ++row) EXPECT_EQ(d.lasten[int(row)].name.toStdString(), used_names[row]);
        int numbered = 0;
        for (const PositionReadReport::Finding& f : d.open_report.findings) {
            if (f.field.rfind("Last ", 0) != 0 || f.field[5] == '"') continue;
            ++numbered;
            const size_t row = size_t(std::stoi(f.field.substr(5))) - 1;
            ASSERT_LT(row, used_values.size()) << f.field;
            std::string found = f.found;
            if (found.size() > 1 && found.front() == '"') found = found.substr(1, found.size() - 2);
            EXPECT_TRUE(has(used_values[row], " " + found + " ")) << f.field << ": " << f.found << " not in" << used_values[row];
        }
        // Each file's used loads hold values out of range of their own.
        EXPECT_GT(numbered, 0);
        // The print names them under the same numbers.
        for (const std::string& p : paragraph_list(print())) {
            const size_t at = p.find("- Last ");
            if (at == std::string::npos || p[at + 7] == '"') continue;
            EXPECT_LT(size_t(std::stoi(p.substr(at + 7))) - 1, used_values.size()) << p;
        }
    }
}
