/*
 * Packs skeletons and checks them in two ways. SampleSkeletons plays those of the sample content
 * on an offscreen stage and compares the pixels with the source pictures, both at rest and part
 * way through the animation. HandWrittenSkeleton writes a tiny skeleton into a folder of its own,
 * packs it as the mini-game and inspects the text files in the archive without drawing anything.
 * In both, the packed files are read back from the job's served output.
 */
#include "pack/Skeletons.h"

#include "game/core/ObjectType.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "host/testing/OffscreenGraphics.h"
#include "pack/Definitions.h"
#include "pack/Svg.h"
#include "runtime/Json.h"
#include "support/zentile2d/SceneTest.h"
#include "ui/pkg/UIPackageFiles.h"
#include "zentile2d/components/renderable/GSpineComponent.h"
#include "zentile2d/spine/GSpine.h"

#include <fstream>

namespace duzeva::pack {
namespace {

namespace fs = std::filesystem;
using game::ObjectType;

/// The skeletons of the sample world, drawn by the engine as the station draws an animated buildable.
class SampleSkeletons : public zentile::SceneTest {
protected:
    // The steps pass their results on through the job: the texts are there before the table is
    // built, and the definitions before the skeletons are packed.
    SampleSkeletons() {
        fs::remove_all(testing::TempDir() + "duzeva-skeletons-no-cache");
        job.gameTexts = readTexts(job.source / "texts/game");
        job.definitions = game::loadDefinitions(buildDefinitionsTable(job));
        packSkeletons(job);
        addCamera();
    }

    /// Shows one skeleton in the middle of the stage, playing its animation from the start.
    Ref<zentile::GSpine> show(const std::string& type, const std::string& id) {
        const std::string& archive =
            job.output.served(FileList::Content).at(game::ResourcesIdsFactory::getSpineResourceId(type, id, true));
        ui::UIPackageFiles files(host::Bytes(archive.begin(), archive.end()));
        const auto text = [&](const char* name) {
            // The text is copied into a string of its own because the archive's files are local to
            // show() and go away when it returns.
            return std::string(host::viewAsText(files.getFileByName(name)->bytes));
        };
        const auto texture = addTexture(host::Image::decode(files.getFileByName("skeleton.png")->bytes));
        const auto node = addNode(root);
        // This is the middle of the 800 by 600 stage. shown() cuts its box around the same point,
        // so the two places have to change together.
        node->setPosition(400, 300);
        const auto component = node->addComponent<zentile::GSpineComponent>();
        component->setup(text("skeleton.atlas"), texture);
        const Ref spine = component->getSpine();
        spine->addSkeleton("default", text("skeleton.json"));
        spine->setActiveSkeleton("default");
        // The skeleton is added and made active before the animation is set, since the animation
        // is looked up by name in it. It goes on track 0 and loops.
        spine->setAnimation(0, "animation", true);
        return spine;
    }

    /// What the stage shows in the box of the picture, which the client centres on its node.
    host::Image shown(const ViewBox& box) {
        drawFrame();
        const host::Image screen = host::graphics().readScreen();
        host::Image part(static_cast<int>(box.width), static_cast<int>(box.height));
        for (int y = 0; y < part.height(); ++y) {
            for (int x = 0; x < part.width(); ++x) {
                // The box is cut around the middle of the stage: for a picture of 100 by 60,
                // columns 350 to 449 and rows 270 to 329. A picture larger than the stage would
                // reach past the screen's edges.
                part.at(x, y) = screen.at(400 - part.width() / 2 + x, 300 - part.height() / 2 + y);
            }
        }
        return part;
    }

    // The images are kept in the test's temporary folder to be looked at; no check reads them
    // back.
    void keep(const host::Image& image, const std::string& name) {
        const auto png = image.encodePng();
        std::ofstream(fs::path(testing::TempDir()) / (name + ".png"), std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }

    host::OffscreenGraphics renderer{800, 600};
    Job job{.source = SOURCE_CONTENT, .cache = Cache(testing::TempDir() + "duzeva-skeletons-no-cache", "1")};
};

/// The share of pixels that differ plainly, with the picture laid over the stage's background.
double differingShare(const host::Image& shown, const host::Image& picture) {
    // The corner pixel stands for the background everywhere, so the picture has to leave its top
    // left corner empty and the stage must be of one colour. Both images need the same size, as
    // one pair of coordinates reads both.
    const host::Pixel background = shown.at(0, 0);
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const host::Pixel over = picture.at(x, y);
            const double alpha = over.alpha / 255.0;
            // Ordinary blending for one channel: 200 at alpha 51 over a background of 100 gives
            // 200 * 0.2 + 100 * 0.8 = 120.
            const auto mix = [&](int top, int bottom) { return top * alpha + bottom * (1 - alpha); };
            const host::Pixel seen = shown.at(x, y);
            const double difference = std::abs(seen.red - mix(over.red, background.red)) +
                                      std::abs(seen.green - mix(over.green, background.green)) +
                                      std::abs(seen.blue - mix(over.blue, background.blue));
            // The differences of the three channels are added up, so small ones from smoothing and
            // rounding are let through. Being off by 30 in each channel makes 90 and does not
            // count; 40 in each makes 120 and does.
            differing += difference > 96 ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / (shown.width() * shown.height());
}

TEST_F(SampleSkeletons, EachDrawsItsPictureAtRestAndMovesItsPartsAsItPlays) {
    const std::tuple<const char*, const char*, double> cases[] = {
        {ObjectType::BUILDING, "8", 1500},  // the windmill's sails, an eighth of a turn
        {ObjectType::DECORATION, "6", 700}, // the fountain's water, at its lowest
        {ObjectType::FLAG, "1", 450},       // the flag, swung out
    };
    for (const auto& [type, id, playedMs] : cases) {
        SCOPED_TRACE(std::string(type) + " " + id);
        // The skeleton of the case before must leave the stage, or it would be drawn beneath the
        // next one. The camera is added again once the children are gone.
        root->disposeChildren();
        addCamera();
        const Source svg = definedPictures(job, type).at(id);
        const ViewBox box = viewBoxOf(svg);
        const Ref spine = show(type, id);
        // An update by no time puts the animation's first pose in place without moving it on, so
        // the later update lands exactly playedMs after the start.
        spine->update(0);
        const host::Image atRest = shown(box);
        keep(atRest, fmt::format("skeleton-{}-{}", type, id));
        EXPECT_LT(differingShare(atRest, rasterise(svg)), 0.02);

        spine->update(playedMs);
        const host::Image played = shown(box);
        keep(played, fmt::format("skeleton-{}-{}-played", type, id));
        // The two limits work together: at rest less than 2% of the pixels may differ from the
        // picture, and after playing more than 1% must. A skeleton that stood still would pass the
        // first check and, if it matched the picture closely, fail this one.
        EXPECT_GT(differingShare(played, rasterise(svg)), 0.01);
    }
}

/// A skeleton written by hand, in a content folder of its own, as the mini-game's is.
class HandWrittenSkeleton : public testing::Test {
protected:
    HandWrittenSkeleton() {
        fs::remove_all(folder);
        fs::create_directories(folder / "minigame");
    }

    void write(const std::string& name, const std::string& text) { std::ofstream(folder / "minigame" / name) << text; }

    std::string file(const char* name) const {
        const std::string& archive = job.output.served(FileList::Content).at("misc/minigame.zip");
        ui::UIPackageFiles files(host::Bytes(archive.begin(), archive.end()));
        return std::string(host::viewAsText(files.getFileByName(name)->bytes));
    }

    // The attachment gives scaleX and leaves scaleY out, so one skeleton covers both a stated and
    // a missing scale. It also sits on the second line of the text, which the expected error
    // message names, so the line breaks matter.
    static constexpr const char* SKELETON = R"({"bones": [{"name": "root"}], "slots": [{"name": "s", "bone": "root",
        "attachment": "box", "attachments": {"box": {"scaleX": 2}}}],
        "animations": {"animation": {"events": [[1.2, "coin"]]}}})";

    // Each test has folders of its own, as the tests of one fixture may run side by side in processes of their own.
    static std::string ownName(const char* kind) {
        return std::string("duzeva-") + kind + "-" + testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    fs::path folder = fs::path(testing::TempDir()) / ownName("hand-written-skeleton");
    Job job{.source = folder, .cache = Cache(testing::TempDir() + ownName("skeletons-no-cache"), "1")};
};

TEST_F(HandWrittenSkeleton, ItsPicturesAreDrawnTwiceAsFineAndItsAttachmentsShrunkToMatch) {
    write("skeleton.json", SKELETON);
    write("box.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 6"><rect width="10" height="6"/></svg>)");
    packMiniGame(job);
    // The picture's 10 by 6 units become a region of 20 by 12 pixels.
    EXPECT_THAT(file("skeleton.atlas"), testing::ContainsRegex("region box [0-9]+ [0-9]+ 20 12"));
    const Value skeleton = parseJson(file("skeleton.json"));
    const Value box = skeleton["slots"].at(0)["attachments"]["box"];
    // Halving the scales makes up for the doubled picture: the stated 2 becomes 1, and the missing
    // scaleY, which counts as 1, becomes 0.5. The animations have to come through unchanged.
    EXPECT_EQ(box["scaleX"], Value(1.0));
    EXPECT_EQ(box["scaleY"], Value(0.5));
    EXPECT_EQ(toJson(skeleton["animations"]), R"({"animation":{"events":[[1.2,"coin"]]}})");
}

TEST_F(HandWrittenSkeleton, AnAttachmentWithoutAPictureNamesTheFileAndThePictureMissing) {
    write("skeleton.json", SKELETON);
    try {
        packMiniGame(job);
        // Reached only if the packing throws nothing, which would otherwise let the test pass
        // without a check.
        ADD_FAILURE() << "packed";
    } catch (const ContentError& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("skeleton.json:2: attachment \"box\" shows \"box\", which has no "
                                                     "picture box.svg beside it"));
    }
}

} // namespace
} // namespace duzeva::pack
