// How long the refresh thread spends bringing the picture up to the page.

#include <benchmark/benchmark.h>

#include <string>

#include "app/picture.h"
#include "screen/text_page.h"

namespace {

void fill(screen::TextPage& page, char character) {
    page.clear();
    for (int row = 1; row < screen::scrolling_rows; ++row) {
        page.put_item(std::string(screen::page_columns, character));
        page.end_row();
    }
    page.put_item(std::string(screen::page_columns, character));
}

// Two pages with no cell in common (rows 1..24; row 25 stays blank on both), drawn in turn.
void BM_UpdateWholePage(benchmark::State& state) {
    screen::TextPage first, second;
    fill(first, '#');
    fill(second, 'o');
    app::PictureBuilder builder;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        benchmark::DoNotOptimize(builder.update(odd ? first : second));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateWholePage);

// Two full pages that differ in one cell, drawn in turn: one cell redrawn per picture.
void BM_UpdateOneCell(benchmark::State& state) {
    screen::TextPage first, second;
    fill(first, '.');
    fill(second, '.');
    first.put_item("x");
    second.put_item("y");
    app::PictureBuilder builder;
    bool odd = false;
    for (auto _ : state) {
        odd = !odd;
        benchmark::DoNotOptimize(builder.update(odd ? first : second));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateOneCell);

// Nothing changed: the cost of the comparison alone.
void BM_UpdateNothing(benchmark::State& state) {
    screen::TextPage page;
    fill(page, '=');
    app::PictureBuilder builder;
    builder.update(page);
    for (auto _ : state) benchmark::DoNotOptimize(builder.update(page));
}
BENCHMARK(BM_UpdateNothing);

} // namespace

BENCHMARK_MAIN();
