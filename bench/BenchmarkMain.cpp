#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The library's own table takes its columns from the first benchmark that it reports, and stops the program at a
// later one with a counter of its own. This one holds every run back to the end and writes them as one table, whose
// columns are then every counter of every run, left empty in the runs that lack one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
class WholeCsvReporter final : public benchmark::CSVReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override { _runs.insert(_runs.end(), runs.begin(), runs.end()); }

    void Finalize() override {
        if (!_runs.empty()) {
            CSVReporter::ReportRuns(_runs);
        }
        CSVReporter::Finalize();
    }

private:
    std::vector<Run> _runs;
};
#pragma GCC diagnostic pop

/// The value that the library gives its flag `name`: the last `--name=VALUE` among the arguments, else the
/// environment's NAME in capitals, else `fallback`. Read before the library takes its flags out of the arguments.
std::string flagValue(int argc, char** argv, std::string_view name, const char* fallback) {
    const std::string prefix = "--" + std::string(name) + "=";
    for (int i = argc - 1; i > 0; --i) {
        const std::string_view argument = argv[i];
        if (argument.starts_with(prefix)) {
            return std::string(argument.substr(prefix.size()));
        }
    }
    std::string variable(name);
    for (char& c : variable) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    const char* value = std::getenv(variable.c_str());
    return value != nullptr ? value : fallback;
}

} // namespace

int main(int argc, char** argv) {
    const bool csvShown = flagValue(argc, argv, "benchmark_format", "console") == "csv";
    const bool csvWritten = !flagValue(argc, argv, "benchmark_out", "").empty() &&
                            flagValue(argc, argv, "benchmark_out_format", "json") == "csv";
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    WholeCsvReporter shown;
    WholeCsvReporter written;
    benchmark::RunSpecifiedBenchmarks(csvShown ? &shown : nullptr, csvWritten ? &written : nullptr);
    benchmark::Shutdown();
    return 0;
}
