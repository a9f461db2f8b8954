/*
 * Feeds packages and single files to the content service and checks what its loaders make of them,
 * including bad, late and damaged ones. The fixture packs small files in memory; fetch serves one,
 * takes hold of its handle for the service and lets the load settle, and release lets go again so
 * that textures can be freed. Textures are registered under names built from the resource's id,
 * which is how the tests tell whether one is there.
 */
#include "ContentTest.h"
#include "core/net/AbstractError.h"
#include "core/resources/ResourceLoader.h"
#include "game/definitions/formats/StructureTextureAtlasZentile.h"
#include "game/definitions/scenery/ThemeData.h"
#include "game/definitions/structure/StructureSerializer.h"
#include "game/services/content/DuzevaResourceManager.h"
#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/SpineData.h"
#include "game/services/content/StructureLoaderData.h"
#include "host/processor/ProcessorDevice.h"
#include "host/processor/ProcessorTexture.h"
#include "sound/SoundFactory.h"
#include "support/game/definitions/ContentFiles.h"
#include "zentile2d/textures/GTextureRegistry.h"

namespace duzeva::game {

namespace {

using namespace files;
using testing::HasSubstr;
using Type = DuzevaResourceType;

class ContentLoaders : public ContentTest {
protected:
    ContentLoaders() { start(); }

    // The handle may come back ready, failed or still waiting, so the caller looks at its state.
    // It is detained before the load settles and stays so until release.
    Ref<core::ResourceHandle> fetch(const char* type, const std::string& id, const std::string& content) {
        serve(id, content);
        const auto handle = service->resourceManager()->getResource(type, CUSTOM_DATA_TYPE, id);
        handle->detain(service);
        settle();
        return handle;
    }

    void release(core::ResourceHandle* handle) {
        handle->release(service);
        // Two frames let whatever the release sets off happen before the caller looks.
        frames.step(2);
    }

    static std::string trainPart() {
        // A region is given by its index and a second number, 2 for the one that comes out
        // rotated; the indexes may skip, as from 1 to 7.
        return container({{"structure.dat", structure(keyedTimeline(AnimationSerializer::ALPHA_TIMELINE, {0, 1}))},
                          {"atlas.png", png()},
                          {"atlas.btf", regionTable({{0, 0}, {1, 2}, {7, 0}})}});
    }

    static std::string theme() {
        // The config names two atlases, of which sky has a picture and its regions, and fog a lone
        // block of four bytes.
        return container({{"config.xml", "<t><a>sky,fog</a><p><c>0</c></p></t>"},
                          {"sky.png", png()},
                          {"sky.btf", regionTable({{2, 0}, {3, 1}})},
                          {"fog.bin", ints({4})}});
    }

    static std::string zip(const ui::headless::PackageFiles& members) {
        return std::string(host::viewAsText(ui::headless::archiveOf(members)));
    }

    static std::string skeleton() {
        return zip({{"skeleton.png", png()}, {"skeleton.atlas", "pages"}, {"skeleton.json", "{}"}});
    }
};

TEST_F(ContentLoaders, ATrainPartHasAPictureForEachRegion) {
    const auto handle = fetch(Type::ZENTILE2D_STRUCTURE, "P", trainPart());
    const auto data = MVResourceBuilder::getStructureLoaderData(handle->resource());
    // Symbol 0 asks for picture 7, which matches a region's index, not its place in the table.
    EXPECT_EQ(data->structureData->symbols.at(0).bitmapKey, 7);
    EXPECT_FALSE(data->textureAtlas2->getSubTexture("P_atlas_0")->rotate);
    EXPECT_TRUE(data->textureAtlas2->getSubTexture("P_atlas_1")->rotate);
    EXPECT_TRUE(data->textureAtlas2->getSubTexture("P_atlas_7"));

    release(handle);
    EXPECT_FALSE(texture("P_atlas_7"));
    // The same id must load a second time, so the first release may leave no name taken.
    EXPECT_TRUE(fetch(Type::ZENTILE2D_STRUCTURE, "P", trainPart())->isReady());
}

TEST_F(ContentLoaders, AThemeHasItsAtlasesWithOrWithoutPictures) {
    const auto data = MVResourceBuilder::getThemeData(fetch(Type::THEME, "R", theme())->resource());
    EXPECT_EQ(data->getAtlases("sky")->structureTextureAtlas()->getTextureByIndex(3)->z2d_id, "R_theme_sky_3");
    EXPECT_FALSE(data->getAtlases("fog")->structureTextureAtlas());
    EXPECT_EQ(data->getAtlases("fog")->drawQueues->bytes.size(), 4);
    EXPECT_EQ(data->rainOverlayColor, -1);
}

TEST_F(ContentLoaders, AThemesPicturesMayRestWhileNoFrameDrawsThem) {
    // A station set aside for a ride, and the ride's scenery kept for the next ride, are left out of the frames a
    // while: the device may give their pixels back until they are drawn again.
    const host::Installed<host::ProcessorDevice> device(16, 16);
    // The device is installed before the theme loads, so that the textures are made on it and the
    // cast below holds.
    const auto data = MVResourceBuilder::getThemeData(fetch(Type::THEME, "S", theme())->resource());
    const auto atlas = data->getAtlases("sky")->structureTextureAtlas()->getTextureByIndex(3)->z2d_nativeTexture;
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(cast<host::ProcessorTexture>(atlas)->mayRest());
}

TEST_F(ContentLoaders, ARejectedThemeIsTriedAgainAfterTheDelay) {
    serve("theme2/t5n.dat", "not a container");
    const auto handle = service->getTheme("t", "5", false);
    handle->detain(service);
    settle();
    // The good file alone changes nothing: the handle first waits out its delay, then the same
    // handle becomes ready.
    server.write("content/theme2/t5n.dat", theme());
    settle();
    EXPECT_FALSE(handle->isComplete());
    frames.advance(core::ResourceLoader::RESOURCE_RETRY_DELAY_SEC * 1000.0);
    settle();
    EXPECT_TRUE(handle->isReady());
}

TEST_F(ContentLoaders, ASkeletonHasItsTextsAndTexture) {
    const auto data = MVResourceBuilder::getSpineData(fetch(Type::SPINE, "S", skeleton())->resource());
    EXPECT_EQ(data->atlas, "pages");
    EXPECT_EQ(data->animation, "{}");
    EXPECT_EQ(data->texture->z2d_id, "S_spine");
}

TEST_F(ContentLoaders, AnAvatarThatNeverComesTimesOutAndLeavesNoRequestOpen) {
    constexpr double TIMEOUT_MS = 360000;
    const std::string url = CDN + "avatar";
    server.silent.insert(url);
    const auto handle = fetch(Type::ZENTILE2D_BITMAP_EXTERNAL, url, "");
    // Three attempts of six minutes each: shortly before their end no error shows, shortly after
    // it the load gives up.
    frames.advance(2.9 * TIMEOUT_MS, 1000);
    EXPECT_TRUE(handle->error().isNull());

    frames.advance(0.2 * TIMEOUT_MS, 1000);
    EXPECT_EQ(core::AbstractError::message(handle->error()), "Loading timeout! resourceId: " + url);
    EXPECT_EQ(std::ranges::count(server.requests, url), 3);
    EXPECT_EQ(server.openRequests, 0);
}

TEST_F(ContentLoaders, AFailureSaysWhy) {
    const struct {
        const char* type;
        std::string content;
        const char* message;
    } cases[] = {
        {Type::PNG_TEXTURE, "junk", "Error: ImageLoader error (PNG_TEXTURE)."},
        {Type::GRAY_PIXEL_DATA, "junk", "Failed to load image: "},
        {Type::THEME, "junk", "WRONG HEADER!"},
        {Type::ZENTILE2D_STRUCTURE, container({}), "structure.dat"},
        {Type::SPINE, zip({{"skeleton.json", "{}"}}), "skeleton.atlas"},
    };
    for (const auto& [type, content, message] : cases) {
        // The type doubles as the id, so that the cases do not share a file.
        EXPECT_THAT(core::AbstractError::message(fetch(type, type, content)->error()), HasSubstr(message));
    }
    // An unknown type throws out of fetch instead of leaving an error on the handle.
    EXPECT_THROW(fetch("MOVIE", "m", ""), Exception);
}

TEST_F(ContentLoaders, ADamagedFileLoadsOrIsRejectedAndLeavesNothingBehind) {
    // Counted after the start, as the core atlas has textures of its own there.
    const std::size_t textures = zentile::GTextureRegistry::z2d_textures.size();
    const std::pair<const char*, std::string> kinds[] = {
        {Type::ZENTILE2D_STRUCTURE, trainPart()}, {Type::THEME, theme()}, {Type::SPINE, skeleton()}};
    int count = 0;
    for (const auto& kind : kinds) {
        forEachDamaged(kind.second, [&](const std::string& file) {
            // A fresh id for each file keeps one damaged load from meeting what another left.
            const auto handle = fetch(kind.first, std::to_string(++count), file);
            ASSERT_TRUE(handle->isComplete()) << kind.first;
            release(handle);
            ASSERT_EQ(zentile::GTextureRegistry::z2d_textures.size(), textures) << kind.first;
        });
    }
}

TEST_F(ContentLoaders, TexturesWaitForTheForegroundAndACancelledOneIsNeverMade) {
    stage->setActive(false);
    const auto kept = fetch(Type::PNG_TEXTURE, "kept.png", png());
    // Let go while the stage is inactive, so its texture must never be made; the kept one appears
    // as soon as the stage is active, without another settle.
    release(fetch(Type::ZENTILE2D_STRUCTURE, "P", trainPart()));
    EXPECT_FALSE(kept->isComplete());

    stage->setActive(true);
    EXPECT_TRUE(as<zentile::GTexture>(kept->resource()));
    EXPECT_FALSE(texture("P_atlas"));
}

TEST_F(ContentLoaders, AnOwnerThatThrowsIsLoggedAndBlocksNothing) {
    int delivered = 0;
    for (const std::string id : {"1", "2", "3", "4"}) {
        serve("def/dest_template/" + id + ".json", "[]");
        const auto handle = service->getDestinationData(id);
        // The throwing owner comes first, so the counting one is reached only if the error is
        // caught in between.
        handle->addOnCompletePromise(unowned([] { throw Exception("Bad template"); }));
        handle->addOnCompletePromise(unowned([&] { ++delivered; }));
    }
    settle();
    EXPECT_EQ(delivered, 4);
    EXPECT_THAT(log.takeMessages(),
                testing::Contains(HasSubstr("def/dest_template/1.json failed to take it: Bad template")));
}

/// Loads, as the platform's sounds do, only from a local file.
class StreamedSound final : public sound::ISound {
public:
    // Notes just whether a file was given, which then decides the load.
    void setNativeReference(core::IFile* file) override { _hasFile = file != nullptr; }
    void loadFromResource(const Value&, const LoadCallback& onLoad) override { onLoad(_hasFile, {}); }
    double getLength() const override { return 0; }
    Ref<sound::ISoundChannel> play(std::optional<double>, std::optional<int>) override { return nullptr; }

private:
    bool _hasFile = false;
};

TEST_F(ContentLoaders, ASoundLoadsOnTheRunThatDownloadsIt) {
    sound::SoundFactory::setFactory(classOf<StreamedSound>());
    // The sound takes nothing but a local file, so being there after the first fetch means that
    // the download was handed over as a file within that same load.
    EXPECT_TRUE(MVResourceBuilder::getSound(fetch(Type::SOUND, "bell.ogg", "ding")->resource()));
    sound::SoundFactory::reset();
    // With the factory reset, a sound that was not loaded before ends in an error.
    EXPECT_FALSE(fetch(Type::SOUND, "horn.ogg", "toot")->error().isNull());
}

} // namespace

} // namespace duzeva::game
