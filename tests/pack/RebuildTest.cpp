/*
 * Builds a copy of the sample content twice on one cache folder, recolours two pictures in
 * between, and checks which entries the second build had to make again.
 */
#include "pack/Content.h"
#include "pack/Job.h"

#include "pack/Source.h"
#include "runtime/Text.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <fstream>
#include <unistd.h>

namespace duzeva::pack {
namespace {

namespace fs = std::filesystem;

// The text is read whole before the stream opens, since opening truncates the file. A failed
// ASSERT_NE leaves only this helper, so the file stays as it was while the calling test goes on.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
    const std::string text = Source::read(file).text;
    ASSERT_NE(text.find(from), std::string::npos) << file;
    std::ofstream(file, std::ios::binary) << text::replaceAll(text, from, to);
}

TEST(WholeBuild, AChangedPictureRebuildsOnlyWhatIsMadeFromIt) {
    const fs::path folder = fs::path(testing::TempDir()) / fmt::format("duzeva-rebuild-{}", getpid());
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(SOURCE_CONTENT, folder / "content", fs::copy_options::recursive);
    Job first{.source = folder / "content", .cache = Cache(folder / "cache", "1")};
    buildContent(first);
    first.cache.save();

    replaceIn(folder / "content/trains/wagons/tanker.svg", "#24303A", "#303A44");
    replaceIn(folder / "content/buildables/buildings/windmill.svg", "#B5503F", "#A04536");
    // It takes the same source, cache folder and "1" as the first job, so the two edits are the
    // only difference between the builds.
    Job second{.source = folder / "content", .cache = Cache(folder / "cache", "1")};
    buildContent(second);
    EXPECT_THAT(second.cache.rebuilt(),
                testing::UnorderedElementsAre("goods/normal/tankerd.dat", "building-8", "building-skeleton-8"));
    EXPECT_EQ(second.output.packagedFiles(), first.output.packagedFiles());
    fs::remove_all(folder);
}

} // namespace
} // namespace duzeva::pack
