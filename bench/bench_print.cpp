// Cost of the printed calculation of a position: the output list alone (calculation, list and plot
// file) and the list with its PDF as the viewer renders it, for 1 to 10,000 loads. After the runs
// one line per count gives the cost against that of 100 loads, so that the growth shows in one run.
// The list of 1,000 and 10,000 loads, without a small row and with one load of the least free k_mod among
// them, is timed also without the step that gives a small factor's row digits of its own, and the ratio
// of the two is printed: the step is to cost little beside the print.
#include "bench_setup.h"
#include "core/position_files.h"
#include "core/position_reading.h"
#include "core/print_table.h"
#include "core/tavo52_data.h"
#include "national_annex/nad_ec3_block.h"
#include "national_annex/nad_current.h"
#include "national_annex/nad_ec5_block.h"
#include "national_annex/nad_list.h"
#include "platform/viewer/oli_preview.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QPixmap>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The set a user has: the shipped "Deutschland" read from a DATA folder as the program reads it (DRAM and EXEC
// empty folders of the run's own), never the standard values a set that could not be loaded falls back to.
// False, with the reason printed, where it could not be read.
bool use_shipped_set(const std::string& folder)
{
    const std::string data = folder + "/DATA", dram = folder + "/DRAM", exec = folder + "/EXEC";
    for (const std::string& d : {data, data + "/NAD", dram, exec}) mkdir(d.c_str(), 0700);
    for (const char* name : {"Standard.NAD", "Deutschland.NAD"}) {
        std::ifstream in(std::string(TAVO_SOURCE_DATA_DIR) + "/DATA/NAD/" + name, std::ios::binary);
        std::ofstream out(data + "/NAD/" + name, std::ios::binary);
        if (!in || !(out << in.rdbuf())) {
            std::printf("bench_print: the shipped set %s could not be copied\n", name);
            return false;
        }
    }
    setenv("DATA", data.c_str(), 1);
    setenv("DRAM", dram.c_str(), 1);
    setenv("EXEC", exec.c_str(), 1);
    nad_set_active_name("Deutschland");
    if (!nad_activate()) return false;
    cur_ec3_params = nad_part_ec3();
    cur_ec5_params = nad_part_ec5();
    return cur_ec5_params && cur_ec5_params->country == 1;
}

// Removes what a run put below `folder`, and the folder.
void clear_folder(const std::string& folder)
{
    for (const char* name : {"/BENCH_01.oli", "/BENCH_01.oli.pdf", "/BENCH01.SPF", "/DATA/NAD/Standard.NAD",
                             "/DATA/NAD/Deutschland.NAD"})
        std::remove((folder + name).c_str());
    for (const char* name : {"/DATA/NAD", "/DATA", "/DRAM/NADS", "/DRAM", "/EXEC", ""}) rmdir((folder + name).c_str());
}

// Glulam beam 160 x 600 with an opening of 300 and glued-in rods, the loads varying.
void set_position(TAVO52_DATA& d, int n)
{
    d.b = 160;
    d.h = 600;
    d.h_ro = 200;
    d.h_ru = 200;
    d.a = 300;
    d.holzart = 2;
    d.holzguete = 4;
    d.verstaerkt = 1;
    d.verst_typ = 1;
    d.d_r = 12;
    d.l_e = 600;
    d.n_gs = 2;
    d.a_3c = 60;
    d.lasten = bench_loads(n, [](int i) { return QString::fromUtf8("Lastfall %1 ständig+Schnee").arg(i + 1); });
}

void BM_OutputList(benchmark::State& state)
{
    TAVO52_DATA d;
    set_position(d, int(state.range(0)));
    int e = 0;
    for (auto _ : state) benchmark::DoNotOptimize(d.cal_Print(&e));
    if (e != 0) state.SkipWithError("the list could not be written");
    state.counters["loads"] = double(state.range(0));
}

// The list of n loads, the middle one of the least free k_mod when `small` (its rows are a small factor's),
// with or without the step that gives such a row digits of its own.
void output_list(benchmark::State& state, bool small, bool own_row_digits)
{
    TAVO52_DATA d;
    const int n = int(state.range(0));
    set_position(d, n);
    if (small) {
        LoadRow& r = d.lasten[n / 2];
        r.kled = LOAD_CLASS_FREE;
        r.kmod = LOAD_KMOD_LEAST;
    }
    PrintTable::own_row_digits(own_row_digits);
    int e = 0;
    for (auto _ : state) benchmark::DoNotOptimize(d.cal_Print(&e));
    PrintTable::own_row_digits(true);
    if (e != 0) state.SkipWithError("the list could not be written");
    state.counters["loads"] = double(n);
}
void BM_ListNoSmallRow(benchmark::State& state) { output_list(state, false, true); }
void BM_ListNoSmallRowWithoutStep(benchmark::State& state) { output_list(state, false, false); }
void BM_ListSmallKmod(benchmark::State& state) { output_list(state, true, true); }
void BM_ListSmallKmodWithoutStep(benchmark::State& state) { output_list(state, true, false); }

void BM_OutputListAndPdf(benchmark::State& state)
{
    TAVO52_DATA d;
    set_position(d, int(state.range(0)));
    const std::string pdf = oliview::pdf_path_for(oli_path);
    int e = 0;
    for (auto _ : state) {
        d.cal_Print(&e);
        benchmark::DoNotOptimize(oliview::render_list_pdf(oli_path, pdf, component_id).ok);
    }
    if (e != 0) state.SkipWithError("the list could not be written");
    state.counters["loads"] = double(state.range(0));
    // Text draw calls of one render: whole cells keep them near the number of cells, not of characters.
    state.counters["draws"] = double(oliview::last_render_stats().text_draws);
    state.counters["pages"] = double(oliview::last_render_stats().pages);
}

// One run in a process of its own, for its peak resident memory: "list", "pdf" or "preview" of n
// loads. Prints the kind, the loads and the peak RSS in MB.
int rss_run(const std::string& kind, int n)
{
    TAVO52_DATA d;
    set_position(d, n);
    int e = 0;
    d.cal_Print(&e);
    if (e != 0) return 1;
    if (kind == "pdf") {
        if (!oliview::render_list_pdf(oli_path, oliview::pdf_path_for(oli_path), component_id).ok) return 1;
        // A copy of the PDF to look at: TAVO_SAMPLE_OUT=<file>.
        if (const char* keep = std::getenv("TAVO_SAMPLE_OUT")) std::rename(oliview::pdf_path_for(oli_path).c_str(), keep);
    } else if (kind == "preview") {
        QWidget* dialog = oliview::make_preview_dialog(oli_path, component_id);
        if (!dialog) return 1;
        dialog->show();
        for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
        if (const char* keep = std::getenv("TAVO_SAMPLE_OUT")) dialog->grab().save(QString::fromLocal8Bit(keep));
        delete dialog;
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("%s %d loads: peak RSS %.1f MB\n", kind.c_str(), n, ru.ru_maxrss / 1024.0);
    return 0;
}

const int kCounts[] = {1, 100, 1000, 10000};
const int kStepCounts[] = {1000, 10000};

void register_benchmarks()
{
    for (int n : kCounts) {
        // The largest lists take seconds a run: three runs of those are enough.
        auto* list = benchmark::RegisterBenchmark("BM_OutputList", BM_OutputList)->Arg(n);
        auto* pdf = benchmark::RegisterBenchmark("BM_OutputListAndPdf", BM_OutputListAndPdf)->Arg(n);
        for (auto* b : {list, pdf}) {
            b->Unit(benchmark::kMillisecond)->UseRealTime();
            if (n >= 1000) b->Iterations(3);
        }
    }
    for (int n : kStepCounts)
        for (auto* f : {BM_ListNoSmallRow, BM_ListNoSmallRowWithoutStep, BM_ListSmallKmod, BM_ListSmallKmodWithoutStep}) {
            const char* name = f == BM_ListNoSmallRow              ? "BM_ListNoSmallRow"
                               : f == BM_ListNoSmallRowWithoutStep ? "BM_ListNoSmallRowWithoutStep"
                               : f == BM_ListSmallKmod             ? "BM_ListSmallKmod"
                                                                   : "BM_ListSmallKmodWithoutStep";
            // CPU time: the step is the print's own arithmetic, and a busy machine's waits are not.
            benchmark::RegisterBenchmark(name, f)->Arg(n)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3);
        }
}

void print_growth(const TimesReporter& t)
{
    std::printf("\nList and PDF against 100 loads (wall time per run):\n");
    std::printf("%8s %12s %12s %10s\n", "loads", "list ms", "list+pdf ms", "/100 loads");
    const double base = t.median("BM_OutputListAndPdf", 100);
    for (int n : kCounts) {
        const double list = t.median("BM_OutputList", n), pdf = t.median("BM_OutputListAndPdf", n);
        if (list > 0 && pdf > 0 && base > 0) std::printf("%8d %12.2f %12.2f %10.2f\n", n, list, pdf, pdf / base);
    }
    std::printf("\nThe list with the small rows' own digits against the same list without that step (CPU ms, median):\n");
    std::printf("%8s %-22s %12s %12s %8s\n", "loads", "loads' k_mod", "with step", "without", "ratio");
    for (int n : kStepCounts)
        for (bool small : {false, true}) {
            const double with = t.cpu_median(small ? "BM_ListSmallKmod" : "BM_ListNoSmallRow", n);
            const double without = t.cpu_median(small ? "BM_ListSmallKmodWithoutStep" : "BM_ListNoSmallRowWithoutStep", n);
            if (with > 0 && without > 0)
                std::printf("%8d %-22s %12.1f %12.1f %8.2f\n", n, small ? "one of 0.001" : "no small row", with, without,
                            with / without);
        }
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    // The position's files go to a folder of their own below the temp folder.
    char folder[] = "/tmp/bench_print_XXXXXX";
    if (!mkdtemp(folder)) return 1;
    if (!use_shipped_set(folder)) {
        std::printf("bench_print: the shipped set \"Deutschland\" could not be made current; no run times a fallback\n");
        clear_folder(folder);
        return 1;
    }
    component_id = "BENCH";
    oli_path = std::string(folder) + "/BENCH_01.oli";
    position_title = QStringLiteral("Position 1: Benchmark");

    // "--rss KIND N": one run for its peak memory instead of the timed runs.
    if (argc == 4 && std::string(argv[1]) == "--rss") {
        const int rc = rss_run(argv[2], std::atoi(argv[3]));
        clear_folder(folder);
        return rc;
    }
    register_benchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TimesReporter reporter("loads");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    print_growth(reporter);
    benchmark::Shutdown();
    clear_folder(folder);
    return 0;
}
