#include "runtime/Xml.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace duzeva::bench {
namespace {

/// Reading grows with the text: 100,000 attributes on one element must take well under a second.
void parseOneElementWithManyAttributes(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    std::string text = "<e";
    for (int i = 0; i < count; ++i) {
        text += fmt::format(" attribute{}=\"{}\"", i, i);
    }
    text += "/>";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Xml::parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(parseOneElementWithManyAttributes)->Arg(20'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace duzeva::bench
