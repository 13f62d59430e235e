// Cost of turning the list viewer's UTF-8 lines back into the glyph bytes the sheets draw: text as an
// output list holds it (German words, Greek letters, symbols, numbers), and text of no glyph at all.
#include "platform/os/codepage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// About 1 kB of list text per copy, in UTF-8 as the viewer reads it.
std::string list_text(int bytes)
{
    const std::string line = codepage::glyphs_to_utf8(
        "f\xCE\\m,d\xCEr = 16.62 N/mm\xCE/2\xCEr, \xCC\xCE\\M,o,d\xCEr = 3.125 \xF3 1 \x88 ok. "
        "Querzugspannung am Durchbruch, Gr\x94\xE1" "e \xC4 \xC5 \xD6 \xD5 \xA3\xCC k\xCE\\cr\xCEr = 0.5\n");
    std::string s;
    while (int(s.size()) < bytes) s += line;
    return s;
}

void BM_Utf8ToGlyphs(benchmark::State& state)
{
    const std::string text = list_text(int(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(codepage::utf8_to_glyphs(text));
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_Utf8ToGlyphs)->Arg(1 << 10)->Arg(850 << 10)->Unit(benchmark::kMicrosecond);

// Characters of no glyph (CJK) and broken bytes: every position is a miss.
void BM_Utf8ToGlyphsMisses(benchmark::State& state)
{
    std::string text;
    while (int(text.size()) < state.range(0)) text += "\xE4\xB8\xAD\xFF\xC3";
    for (auto _ : state) benchmark::DoNotOptimize(codepage::utf8_to_glyphs(text));
    state.SetBytesProcessed(state.iterations() * int64_t(text.size()));
}
BENCHMARK(BM_Utf8ToGlyphsMisses)->Arg(1 << 10)->Unit(benchmark::kMicrosecond);

// The other direction, the yardstick the conversion is compared with.
void BM_GlyphsToUtf8(benchmark::State& state)
{
    const std::string bytes = codepage::utf8_to_glyphs(list_text(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(codepage::glyphs_to_utf8(bytes));
    state.SetBytesProcessed(state.iterations() * int64_t(bytes.size()));
}
BENCHMARK(BM_GlyphsToUtf8)->Arg(1 << 10)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
