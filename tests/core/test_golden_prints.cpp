// The printed calculation of the seventeen golden positions (tests/core/golden_positions.h) compared byte for byte with the lists kept
// in tests/core/golden/ (code page 437, as the program writes them).
//
// A deliberate change of the print regenerates every golden list with one command:
//     scripts/update-golden.sh [build-dir]
// which builds test_core and runs these tests with TAVO_GOLDEN_UPDATE=1: each writes its list over
// the golden file instead of comparing. Review the result with `git diff tests/core/golden`.
//
// The positions are the files in tests/core/data/golden/, opened as the program opens them, with
// the shipped "Deutschland" national-annex set, the shipped screw tables and the shipped version
// file, and printed through the core alone: the print derives what the window would have derived. Nothing in the list depends on the date, the time, the user or the scratch folder; should
// something ever do so, mask it in mask_run_dependent() below and nowhere else.
#include "common/position_lines.h"
#include "common/test_util.h"
#include "golden_positions.h"
#include "pdf_text.h"
#include "shipped_print_state.h"

#include "core/derived_inputs.h"
#include "core/position_file.h"
#include "core/position_files.h"
#include "core/tavo52_data.h"
#include "fasteners/fastener_tables.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec3_block.h"
#include "national_annex/nad_ec5_block.h"
#include "output/oli_capture.h"
#include "platform/env/vyk_env.h"
#include "platform/os/calllog.h"
#include "platform/os/codepage.h"
#include "platform/viewer/oli_viewer.h"

#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

// Test names and failure lines show the position's name.
void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }

namespace {

// Each screw table that could not be read: its file in the private folder and the fault found.
std::string unread_tables(const std::vector<FastenerFamily>& failed)
{
    std::string names = "the shipped screw tables cannot be read:";
    const char* folder = CurOb_Privat_Datapath();
    for (FastenerFamily f : failed) {
        const std::string fault = fastener_family_fault(f);
        names += std::string(" ") + (folder ? folder : "") + "/" + fastener_family_file(f) +
                 (fault.empty() ? " (fehlt oder ist nicht lesbar)" : " (" + fault + ")");
    }
    return names;
}

std::string golden_dir()
{
    return std::filesystem::path(TAVO_TEST_DATA_DIR "/../golden").lexically_normal().string();
}

// The one place for parts of the list that change from run to run (none so far).
std::string mask_run_dependent(std::string list) { return list; }

// What a reader sees of the differences: a unified diff of the two lists read in code page 437,
// or, without the diff tool, the first differing line.
std::string describe_difference(const std::string& expected, const std::string& actual, const std::string& folder,
                                const std::string& name)
{
    const std::string e = folder + "/" + name + ".expected.txt", a = folder + "/" + name + ".actual.txt";
    testutil::write_file(e, codepage::cp437_to_utf8(expected));
    testutil::write_file(a, codepage::cp437_to_utf8(actual));
    if (!QStandardPaths::findExecutable("diff").isEmpty()) {
        QProcess p;
        p.start("diff", {"-u", "--label", "golden/" + QString::fromStdString(name) + ".oli", "--label", "written now",
                         QString::fromStdString(e), QString::fromStdString(a)});
        if (p.waitForFinished(20000)) {
            std::istringstream in(p.readAllStandardOutput().toStdString());
            std::string out, line;
            int lines = 0;
            while (std::getline(in, line)) {
                if (++lines > 150) {
                    out += "... (diff cut short; the whole lists are beside each other in " + folder + ")\n";
                    break;
                }
                out += line + "\n";
            }
            return out;
        }
    }
    std::istringstream x(codepage::cp437_to_utf8(expected)), y(codepage::cp437_to_utf8(actual));
    std::string lx, ly;
    for (int n = 1;; ++n) {
        const bool gx = static_cast<bool>(std::getline(x, lx)), gy = static_cast<bool>(std::getline(y, ly));
        if (!gx && !gy) return "the lists differ only in their last line end\n";
        if (!gx || !gy || lx != ly)
            return "first difference in line " + std::to_string(n) + ":\n- " + (gx ? lx : "(end of list)") + "\n+ " +
                   (gy ? ly : "(end of list)") + "\n";
    }
}

class GoldenPrint : public ::testing::TestWithParam<GoldenCase> {
protected:
    void SetUp() override
    {
        // The shipped data as the demo environment holds it; no set of an earlier test stays active.
        kept_.keep_and_start(dir.file("DRAM"));
        calllog::clear_answers();
    }
    void TearDown() override { kept_.put_back(); }

    // Opens the position as the program does and writes its list without showing it; the list's bytes.
    std::string print(const GoldenCase& c) { return print(c, std::string(TAVO_TEST_DATA_DIR "/golden/") + c.name + ".inp", true); }
    // `whole` false: a file with findings, of a position without screws (the tables stay unloaded for
    // the suites after this one).
    std::string print(const GoldenCase& c, const std::string& inp, bool whole)
    {
        inp_path = inp;
        nad_path = dir.file("GOLD_01.nad");   // none: the position takes "Deutschland"
        oli_path = dir.file("GOLD_01.oli");
        component_id = "GOLD";
        position_title = QString::fromUtf8(c.title);
        if (whole) {
            // A table the rows list but the data lack is named with its file and why.
            std::vector<FastenerFamily> failed;
            EXPECT_TRUE(read_listed_screw_tables(&failed)) << unread_tables(failed);
        }
        EXPECT_EQ(d.read_data(), 0) << c.name;
        if (whole) { EXPECT_FALSE(d.open_report.damaged()) << c.name << ": the position file is not read whole"; }
        EXPECT_NE(cur_ec5_params, nullptr);
        // A golden position breaks a rule of the core's only where it is meant to; its print names it.
        const std::vector<RuleBreach> rules = derive_inputs(d).rules;
        if (!c.breaks_rule)
            for (const RuleBreach& b : rules) ADD_FAILURE() << c.name << ": " << b.text;
        EXPECT_EQ(!rules.empty(), c.breaks_rule) << c.name;
        int e = -1;
        d.cal_Print(&e);
        return testutil::read_file(oli_path);
    }

    TAVO52_DATA d;
    testutil::ScratchDir dir;
    // The user's own sets: none, in a folder of the test's own.
    ShippedDataEnv env_{dir.file("DRAM")};

private:
    KeptPrintState kept_;
};

// The lists written now that differ from their golden files stay for comparison after the run, in a
// folder of this run's own below the temporary folder (made at the first difference): a fixed name
// there would be shared by every clone and user on the machine.
std::string failed_lists_folder()
{
    static const std::string folder = [] {
        std::string name = (std::filesystem::temp_directory_path() / "tavo52-golden-XXXXXX").string();
        return ::mkdtemp(name.data()) ? name : std::string();
    }();
    return folder;
}

} // namespace

TEST_P(GoldenPrint, ListEqualsGoldenFile)
{
    const GoldenCase& c = GetParam();
    const std::string written = mask_run_dependent(print(c));
    ASSERT_FALSE(written.empty()) << c.name << ": no list written";
    const std::string golden_path = golden_dir() + "/" + c.name + ".oli";

    const char* update = std::getenv("TAVO_GOLDEN_UPDATE");
    if (update && std::string(update) == "1") {
        ASSERT_TRUE(testutil::write_file(golden_path, written)) << golden_path;
        GTEST_SKIP() << "golden list written: " << golden_path;
    }

    const std::string golden = mask_run_dependent(testutil::read_file(golden_path));
    if (golden == written) return;
    const std::string keep = failed_lists_folder().empty() ? dir.path() : failed_lists_folder();
    const std::string kept = keep + "/" + c.name + ".oli";
    testutil::write_file(kept, written);
    ADD_FAILURE() << (golden.empty() ? "no golden list " + golden_path : "the list differs from " + golden_path)
                  << "\nthe list written now: " << kept
                  << "\nif the change is intended, regenerate the golden lists: scripts/update-golden.sh [build-dir]\n"
                  << describe_difference(golden, written, keep, c.name);
}

// The golden lists as pages, read as a checking engineer reads them: no symbol at a line's end
// without its value, no page that begins with the closing line of a table on the page before.
TEST_P(GoldenPrint, PagesKeepFormulasAndVerdictsWithTheirText)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    const GoldenCase& c = GetParam();
    const std::string list = dir.file(std::string(c.name) + ".oli"), pdf = list + ".pdf";
    ASSERT_TRUE(testutil::write_file(list, testutil::read_file(golden_dir() + "/" + c.name + ".oli")));
    const oliview::RenderResult res = oliview::render_list_pdf(list, pdf, "GOLD");
    ASSERT_TRUE(res.ok) << res.error;
    const std::vector<std::string> pages = pdf_pages(pdf);
    ASSERT_EQ(int(pages.size()), res.pages);
    for (const std::string& fault : reading_faults(pages)) ADD_FAILURE() << c.name << ", " << fault;
}

// The long-names position's plates are plywood F20/15: f_t,k in their plane 8 N/mm² (the board
// table's f_t,0,k of that grade). A file holding 10 prints the golden list all the same, and opening
// it names both values.
TEST_F(GoldenPrint, AStoredPlateStrengthIsDerivedAgainAndNamed)
{
    // The golden position as the writer writes it: in a run over an added field, as the recipe's refresh leaves it.
    TAVO52_DATA stored;
    ASSERT_GT(parse_position_data(stored, testutil::read_file(TAVO_TEST_DATA_DIR "/golden/long_names.inp")), 0);
    std::string bytes = position_data_text(stored);
    ASSERT_TRUE(testutil::holds_fields(bytes, {{"ftk_laschen", 8}}));
    bytes = testutil::with_field(bytes, "ftk_laschen", 10);
    const std::string inp = dir.file("long_names.inp");
    ASSERT_TRUE(testutil::write_file(inp, bytes));
    const GoldenCase c = {"long_names", "Position 8: Lange Lastnamen", false};
    const std::string written = print(c, inp, false);
    ASSERT_EQ(d.open_report.findings.size(), 1u);
    EXPECT_EQ(d.open_report.findings[0].field, "f_t,k Laschen (Sperrholz F20/15)");
    EXPECT_EQ(d.open_report.findings[0].found, "10");
    EXPECT_EQ(d.open_report.findings[0].taken, "8");
    EXPECT_EQ(d.ftk_laschen, 8);
    // The list names the replaced value before its input data, then goes on as the golden list does.
    EXPECT_NE(written.find(" - f\xCE\\t,k\xCEr Laschen (Sperrholz F20/15): in der Datei 10, \x81" "bernommen 8\n"),
              std::string::npos);
    const std::string golden = testutil::read_file(golden_dir() + "/long_names.oli");
    const std::string from = "#OLI bookmark 0 \xAE\xCE@1.1.";
    ASSERT_NE(written.find(from), std::string::npos);
    ASSERT_NE(golden.find(from), std::string::npos);
    EXPECT_EQ(written.substr(written.find(from)), golden.substr(golden.find(from)));
}

INSTANTIATE_TEST_SUITE_P(Positions, GoldenPrint, ::testing::ValuesIn(kGoldenCases),
                         [](const ::testing::TestParamInfo<GoldenCase>& info) { return std::string(info.param.name); });
