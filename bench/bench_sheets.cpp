// Cost of the annex warning sheet on the virtual screen, without a display: defined, filled,
// drawn, answered (no script: the break answer, which the sheet takes as OK) and removed. The
// choice-file fuzz harness shows it for every unknown set name, so its rate bounds the harness's.
#include "national_annex/nad_select_sheets.h"
#include "platform/os/calllog.h"
#include "platform/screen/fonts.h"
#include "platform/screen/screen.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_WarningSheet(benchmark::State& state)
{
    screen_set_metrics(state.range(0) ? SCREEN_METRICS_QT : SCREEN_METRICS_CELL);
    const std::string name(std::size_t(state.range(1)), 'N');
    for (auto _ : state) {
        benchmark::DoNotOptimize(nad_warning_sheet(name.c_str(), "Deutschland"));
        calllog::clear();   // the log records every sheet
    }
    screen_set_metrics(SCREEN_METRICS_CELL);
}
// Cell and Qt metrics; a short name and one cut to its box.
BENCHMARK(BM_WarningSheet)->ArgNames({"qt_metrics", "name_length"})->Args({0, 12})->Args({0, 400})->Args({1, 12});

} // namespace

BENCHMARK_MAIN();
