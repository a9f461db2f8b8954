/*
 * Reads four required folder options, builds the content through one Job, then writes its served
 * and packaged files to their folders. The cache is saved last, so a build or a write that throws
 * leaves it unsaved.
 */
#include "pack/Content.h"
#include "pack/Job.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    using namespace duzeva::pack;

    fs::path source;
    fs::path served;
    fs::path packaged;
    fs::path cache;
    CLI::App app("Builds Duzeva's content into the files that the client loads.");
    app.add_option("--source", source, "The content/ folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--served", served, "Where the stand-in server's files go")->required();
    app.add_option("--packaged", packaged, "Where the files that lie beside the client go")->required();
    app.add_option("--cache", cache, "Where results are kept for the next run")->required();
    CLI11_PARSE(app, argc, argv);

    try {
        // The modification time of the running executable itself goes to the cache as a string, so
        // a rebuilt tool comes with another value.
        const auto builtAt = fs::last_write_time("/proc/self/exe").time_since_epoch().count();
        Job job{.source = source, .cache = Cache(cache, std::to_string(builtAt))};
        buildContent(job);
        writeFolder(served, job.output.servedFiles());
        writeFolder(packaged, job.output.packagedFiles());
        job.cache.save();
    } catch (const std::exception& failure) {
        std::cerr << failure.what() << '\n';
        return 1;
    }
}
