/*
 * Packs the sample content once and reads the result back through the game's own readers, to check
 * that the packed trains still look and move as their SVG sources do. The suite keeps one finished
 * job, from which tests fetch containers by resource id. LoadedPart parses such a container and
 * paints its structure in software, so that the painting can be compared pixel by pixel with the
 * rasterised source. Further tests look at the named nodes, at the poses that animation frames
 * give them, and at whether a second build yields equal output.
 */
#include "pack/Trains.h"

#include "core/data/BytesReader.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/formats/DatFile.h"
#include "game/definitions/formats/RegionTable.h"
#include "game/definitions/structure/AnimationController.h"
#include "game/definitions/structure/SNode.h"
#include "game/definitions/structure/Structure.h"
#include "game/definitions/structure/StructureSerializer.h"
#include "game/definitions/structure/VisibilityController.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "pack/Definitions.h"
#include "pack/Svg.h"

#include <gmock/gmock.h>

#include <cmath>

namespace duzeva::pack {
namespace {

namespace fs = std::filesystem;
using game::ResourcesIdsFactory;

/// What the client makes of a train part's container.
struct LoadedPart {
    Ref<game::Structure> structure;
    host::Image atlas;
    std::map<int, game::AtlasRegion> regions;

    // Regions are keyed by their own index, not by their place in the table, because draw looks
    // them up by a symbol's bitmapKey. Were an index to occur twice, the later region would
    // replace the earlier one.
    explicit LoadedPart(const std::string& container) {
        const auto file =
            game::DatFile::loadFromBytes(make<core::ByteArray>(host::Bytes(container.begin(), container.end())));
        auto reader = core::BytesReader::from(file->requireFile("structure.dat"), core::Endian::Big);
        structure = make<game::Structure>(game::StructureSerializer::read(reader));
        atlas = host::Image::decode(file->requireFile("atlas.png")->bytes);
        for (const game::AtlasRegion& region : game::readRegionTable(file->requireFile("atlas.btf")->bytes)) {
            regions[region.index] = region;
        }
    }

    // Names are compared whole, so "wheel" does not find "wheel_1". The first match in the
    // structure's order wins, and null means that no node has the name.
    Ref<game::SNode> node(const std::string& name) const {
        for (const Ref<game::SNode>& node : structure->nodes()) {
            if (node->name == name) {
                return node;
            }
        }
        return nullptr;
    }

    /// Draws every visible picture where its node puts it, as the station does, at `scale` pixels to a unit.
    host::Image draw(const ViewBox& box, double scale) {
        // Comes before the loop, which reads each node's world visibility and position.
        structure->update();
        // Rounding up keeps a last, partly covered row or column: a width of 100.3 units at scale
        // 2 is 200.6 pixels and gets 201.
        host::Image canvas(static_cast<int>(std::ceil(box.width * scale)),
                           static_cast<int>(std::ceil(box.height * scale)));
        // The order of the nodes is the order of painting, so a later node covers an earlier one.
        for (const Ref<game::SNode>& node : structure->nodes()) {
            if (node->renderDataKey == game::SNode::NONE || !node->worldVisible()) {
                continue;
            }
            const game::SSymbol& symbol = structure->data()->symbols.at(node->renderDataKey);
            const zentile::GRectangle area = regions.at(symbol.bitmapKey).area;
            // Three mapped points are enough to recover the node's whole affine transform: where
            // its origin lands, and where one unit along each of its axes lands.
            const zentile::GPoint origin = node->localToWorld(0, 0);
            const zentile::GPoint alongX = node->localToWorld(1, 0);
            const zentile::GPoint alongY = node->localToWorld(0, 1);
            // Taking the origin away leaves the matrix without its shift: a and c are the node's x
            // axis in world units, b and d its y axis. A quarter turn that sends x to y gives a =
            // 0, b = -1, c = 1, d = 0.
            const double a = alongX.x - origin.x, b = alongY.x - origin.x, c = alongX.y - origin.y,
                         d = alongY.y - origin.y;
            const double determinant = a * d - b * c;
            for (int y = 0; y < canvas.height(); ++y) {
                for (int x = 0; x < canvas.width(); ++x) {
                    // Samples the middle of the pixel, hence the 0.5. With box.x = -10 and scale
                    // 2, pixel 3 lies at -10 + 3.5 / 2 = -8.25, from which the node's origin is
                    // then taken.
                    const double worldX = box.x + (x + 0.5) / scale - origin.x;
                    const double worldY = box.y + (y + 0.5) / scale - origin.y;
                    // Goes backwards from canvas to picture, so that a turned or enlarged picture
                    // leaves no holes. The inverse matrix gives the point in the node's units, and
                    // offset and size turn it into a share of the symbol: a local x of 10 with
                    // offsetX -20 and width 40 gives u = 0.75.
                    const double u = ((d * worldX - b * worldY) / determinant - symbol.offsetX) / symbol.width;
                    const double v = ((a * worldY - c * worldX) / determinant - symbol.offsetY) / symbol.height;
                    // The upper bound is exclusive because u = 1 would read the column just past
                    // the region, which may belong to another picture in the atlas.
                    if (u < 0 || v < 0 || u >= 1 || v >= 1) {
                        continue;
                    }
                    // Takes the nearest texel without smoothing. As u and v are shares, the region
                    // may have more or fewer pixels than the symbol has units.
                    const host::Pixel over =
                        atlas.at(static_cast<int>(area.x + u * area.width), static_cast<int>(area.y + v * area.height));
                    host::Pixel& under = canvas.at(x, y);
                    const double alpha = over.alpha / 255.0;
                    const auto mix = [&](std::uint8_t top, std::uint8_t bottom) {
                        return static_cast<std::uint8_t>(std::lround(top * alpha + bottom * (1 - alpha)));
                    };
                    // The new pixel is complete before it is assigned, so each mix still reads the
                    // old one. Over a pixel of zeros, a red of 200 at alpha 128 becomes 100, with
                    // alpha 128.
                    under = {mix(over.red, under.red), mix(over.green, under.green), mix(over.blue, under.blue),
                             static_cast<std::uint8_t>(std::lround(over.alpha + under.alpha * (1 - alpha)))};
                }
            }
        }
        return canvas;
    }
};

/// The share of pixels in which the two pictures differ plainly.
double differingShare(const host::Image& drawn, const host::Image& expected) {
    int differing = 0;
    // The expected picture sets the range, so the drawn one must be at least as large.
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const host::Pixel one = drawn.at(x, y);
            const host::Pixel other = expected.at(x, y);
            // Colour counts only where both pixels are more than half opaque, since the colour of
            // a nearly clear pixel is hardly seen. Channels that are off by 40, 30 and 30 add up
            // to 100 and count; three times 30 is 90 and does not.
            const bool bothSeen = one.alpha > 128 && other.alpha > 128;
            const int colour =
                std::abs(one.red - other.red) + std::abs(one.green - other.green) + std::abs(one.blue - other.blue);
            if (std::abs(one.alpha - other.alpha) > 96 || (bothSeen && colour > 96)) {
                ++differing;
            }
        }
    }
    return static_cast<double>(differing) / (expected.width() * expected.height());
}

// Packing happens once for the suite, and the tests share its job.
class SampleTrains : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // A cache left by an earlier run must go first, or this build would not start from an
        // empty one.
        fs::remove_all(testing::TempDir() + "duzeva-trains-cache");
        job = new Job{.source = SOURCE_CONTENT, .cache = Cache(testing::TempDir() + "duzeva-trains-cache", "1")};
        // The steps build on each other: the texts are in the job before the definitions table is
        // built from it, and the definitions are there before the trains are packed.
        job->gameTexts = readTexts(job->source / "texts/game");
        job->definitions = game::loadDefinitions(buildDefinitionsTable(*job));
        packTrains(*job);
    }

    static void TearDownTestSuite() { delete std::exchange(job, nullptr); }

    static const std::string& served(const std::string& id) { return job->output.served(FileList::Content).at(id); }

    // Each call parses the container anew, so a test can animate its structure without changing
    // what another one loads.
    static LoadedPart load(const game::TrainPartDefinition* part, bool isDay) {
        return LoadedPart(served(ResourcesIdsFactory::getTrainPartContentResourceId(part, isDay)));
    }

    // Any type other than "locomotive" is looked up among the wagons.
    static Source pictureOf(const game::TrainPartDefinition* part) {
        const char* folder = part->objectTypeId() == "locomotive" ? "trains/locomotives/" : "trains/wagons/";
        return Source::read(job->source / folder / (part->contentId() + ".svg"));
    }

    static std::vector<Ref<game::TrainPartDefinition>> allParts() {
        std::vector<Ref<game::TrainPartDefinition>> parts;
        for (const auto& locomotive : job->definitions->getAll<game::LocomotiveDefinition>()) {
            parts.push_back(locomotive);
        }
        for (const auto& wagon : job->definitions->getAll<game::WagonDefinition>()) {
            parts.push_back(wagon);
        }
        return parts;
    }

    static inline Job* job = nullptr;
};

TEST_F(SampleTrains, EveryPartLoadsThroughTheClientsReadersAndDrawsItsPictureByDayAndNight) {
    for (const Ref<game::TrainPartDefinition>& part : allParts()) {
        const Source svg = pictureOf(part);
        const ViewBox box = viewBoxOf(svg);
        for (const bool isDay : {true, false}) {
            SCOPED_TRACE(part->contentId() + (isDay ? " by day" : " by night"));
            LoadedPart loaded = load(part, isDay);
            const host::Image expected = rasterise(isDay ? svg : atNight(svg), 2);
            // The small allowance is for edges, which nearest sampling places a little
            // differently: of 20000 pixels, fewer than 200 may differ. Both pictures must use the
            // same scale, here 2, to line up.
            EXPECT_LT(differingShare(loaded.draw(box, 2), expected), 0.01);

            zentile::GRectangle bounds;
            // The structure has two units for each unit of the definition's width, so a part of
            // width 30 must measure from 59 to 61.
            game::Structure::getBounds(loaded.structure, bounds, zentile::GMatrix());
            EXPECT_NEAR(bounds.width, part->width() * 2, 1) << "The part is as long as its picture";
        }
        // The thumbnail's id does not depend on day or night, so one check for each part is
        // enough.
        EXPECT_NO_THROW(
            host::Image::decode(host::viewAsBytes(served(ResourcesIdsFactory::getTrainPartThumbResourceId(part)))));
    }
}

TEST_F(SampleTrains, EachKindHasTheNodesThatTheClientShowsAndHides) {
    // The order matters: the groups found are collected in this order and compared as a list, so
    // each expectation below must follow it too. A group too many fails just as a missing one
    // does.
    const std::vector<std::string> groups = {"mat_empty", "mat_full", "people_full", "post_full", "lightEmpty",
                                             "lightFull", "light",    "particle",    "troley",    "wheel"};
    const std::tuple<const char*, const char*, std::vector<std::string>> cases[] = {
        {"locomotive", "1", {"particle", "wheel"}}, // steam
        {"locomotive", "4", {"particle", "wheel"}}, // diesel
        {"locomotive", "6", {"troley", "wheel"}},   // electric
        {"wagon", "2", {"mat_full", "wheel"}},      // goods
        {"wagon", "1", {"people_full", "wheel"}},   // passengers, by day
        {"wagon", "4", {"post_full", "wheel"}},     // mail
    };
    for (const auto& [type, id, expected] : cases) {
        const auto part = cast<game::TrainPartDefinition>(job->definitions->getDefinition(type, id));
        const LoadedPart loaded = load(part, true);
        const auto visibility = make<game::VisibilityController>(loaded.structure, groups);
        std::vector<std::string> present;
        for (const std::string& group : groups) {
            if (!visibility->getNodes(group).empty()) {
                present.push_back(group);
            }
        }
        EXPECT_EQ(present, expected) << part->contentId();
    }
}

TEST_F(SampleTrains, WheelsTurnRodsCircleWithTheCranksAndPantographsFold) {
    const auto kingfisher = job->definitions->get<game::LocomotiveDefinition>("3");
    LoadedPart steam = load(kingfisher, true);
    // Frame 45 is half a turn of a large wheel, 4 degrees a frame, and a whole turn of a small
    // one, 8 degrees a frame. The rotation is not wrapped, so the whole turn reads 360 and not 0.
    // The movement is on the named node's first child, not on the node itself.
    game::AnimationController(steam.structure).setFrame("wheel", 45);
    steam.structure->update();
    EXPECT_DOUBLE_EQ(steam.node("wheel_1")->getChildAt(0)->rotation, 360) << "small wheels turn twice";
    EXPECT_DOUBLE_EQ(steam.node("wheel_6")->getChildAt(0)->rotation, 180);
    const Ref rod = steam.node("wheel_rod")->getChildAt(0);
    EXPECT_NEAR(rod->x, -18, 0.01) << "half a turn moves the rod by the crank's diameter";
    EXPECT_NEAR(rod->y, 0, 0.01);

    LoadedPart electric = load(job->definitions->get<game::LocomotiveDefinition>("6"), true);
    // Read before setFrame, which changes this same node; afterwards it would give the folded
    // scale.
    const double raised = electric.node("troley")->getChildAt(0)->scaleY;
    game::AnimationController(electric.structure).setFrame("troley", 39);
    EXPECT_DOUBLE_EQ(raised, 1);
    EXPECT_DOUBLE_EQ(electric.node("troley")->getChildAt(0)->scaleY, 0.25);
}

TEST_F(SampleTrains, TwoBuildsGiveTheSameBytes) {
    fs::remove_all(testing::TempDir() + "duzeva-trains-again");
    // A folder and version of its own keep this build from reusing what the first one cached,
    // which would make the comparison prove nothing.
    Job again{.source = SOURCE_CONTENT, .cache = Cache(testing::TempDir() + "duzeva-trains-again", "2")};
    again.definitions = job->definitions;
    packTrains(again);
    // Compares ids as well as contents, so a file that only one build serves fails too.
    EXPECT_EQ(again.output.served(FileList::Content), job->output.served(FileList::Content));
}

} // namespace
} // namespace duzeva::pack
