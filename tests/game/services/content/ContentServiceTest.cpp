/*
 * Follows the content service from its start to its end: the ids by which files are asked for, the
 * core atlas, the switch of balloon graphics, and the skins that UI components borrow. The id
 * tests need definitions alone; the others run a service against a test server, serve files there
 * and let the loads settle. Components that show the same file share one load, and its texture
 * goes a frame after the last of them lets go, unless the picture is a cached one.
 */
#include "ContentTest.h"
#include "core/data/GrayPixelData.h"
#include "core/net/AbstractError.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/definitions/AchievementDefinition.h"
#include "game/definitions/BuildingDefinition.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/content/IResourcesContext.h"
#include "game/model/player/IAvatarData.h"
#include "game/services/content/BuildableImagePlaceholderVO.h"
#include "game/services/content/MVTextureManager.h"
#include "game/services/content/ResourcesContext.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "support/game/definitions/TestDefinitions.h"
#include "zentile2d/textures/GTextureRegistry.h"

namespace duzeva::game {

namespace {

using testing::HasSubstr;
using ui::headless::Picture;

TEST(ResourcesIds, FollowTheContentServersLayout) {
    using Ids = ResourcesIdsFactory;
    TestDefinitions rows;
    // The type passenger_and_mail is filed under people, and the content id c, not the id 7, names
    // the file.
    rows.add(ObjectType::WAGON, {{"id", 7}, {"wagon_type", "passenger_and_mail"}, {"content_id", "c"}});
    const auto wagon = rows.build()->get<WagonDefinition>("7");

    EXPECT_EQ(ResourcesContext::getThumbResourceId(wagon), "people/p/c.png");
    EXPECT_EQ(Ids::getTrainPartContentResourceId(wagon, true), "people/normal/cd.dat");
    EXPECT_EQ(Ids::getBuildableTextureResourceId("building", "x", false, true), "b/p/pr/x_night.png");
    EXPECT_EQ(Ids::getSpineResourceId("blocker", "x", false), "o/s/x_night.spine");
    // A blocker has no preview picture, so asking for one is an error and no id is made up.
    EXPECT_THAT([] { Ids::getBuildablePreviewResourceId("blocker", "x", true); },
                testing::ThrowsMessage<Exception>("getBuildablePreviewResourceId for: typeIdblocker"));
}

using ContentService = ContentTest;

TEST_F(ContentService, IsReadyWithTheCoreAtlasAndFreesItInTheEnd) {
    start();
    ASSERT_EQ(events.size(), 1);
    EXPECT_TRUE(events[0]->error.isNull());
    EXPECT_EQ(service->getPlaceholder("loco")->z2d_id, "atlas_misc/core_graphics_locomotive");
    EXPECT_EQ(service->getSteamEmitterTexture(true)->z2d_id, "atlas_misc/core_graphics_dieselDay");
    EXPECT_EQ(service->getBuildablePlaceholderVO("building")->sliceBottom(), 5);
    EXPECT_FALSE(service->getBuildablePlaceholderVO("flag")->useSlice());
    EXPECT_THROW(service->getPlaceholder("ship"), Exception);

    // The registries are static, so a texture that outlived the service would still be found
    // there.
    service->destroy();
    settle();
    EXPECT_TRUE(zentile::GTextureRegistry::z2d_textures.empty());
    EXPECT_TRUE(zentile::GTextureRegistry::z2d_textureAtlases.empty());
}

TEST_F(ContentService, ReportsACoreAtlasThatCannotBeRead) {
    // The quote in the region's name makes the atlas unreadable.
    serveAtlas("core_graphics", {"broken'"});
    createStorage();
    settle();
    ASSERT_EQ(events.size(), 1);
    EXPECT_THAT(core::AbstractError::message(events[0]->error),
                HasSubstr("Can't initialize resource service! Errors: [Error: "));
}

TEST_F(ContentService, KeepsTheOldBalloonsAfterAFailedSwitchAndTriesAgain) {
    start();
    serveAtlas("summer", {"chest_parachute"});
    service->loadBalloonsChestsAtlas("summer");
    settle();
    const auto summer = service->getChestParachuteTexture();

    // No winter atlas is served yet, so this switch fails; the summer one must stay undisposed
    // until a switch succeeds.
    service->loadBalloonsChestsAtlas("winter");
    settle();
    EXPECT_THAT(core::AbstractError::message(events.back()->error), HasSubstr("chests graphics \"misc/winter\"!"));
    EXPECT_FALSE(summer->z2d_disposed);

    serveAtlas("winter", {"chest_parachute"});
    // The failed attempt must not count as done, or the repeated name would be passed over.
    service->loadBalloonsChestsAtlas("winter");
    settle();
    EXPECT_EQ(service->getChestParachuteTexture()->z2d_id, "atlas_misc/winter_chest_parachute");
    EXPECT_TRUE(summer->z2d_disposed);
}

TEST_F(ContentService, TheFirstBalloonsServeWhileThoseThatOvertookThemLoad) {
    start();
    serveAtlas("summer", {"chest_parachute"});
    // The picture of winter never answers, so summer is overtaken by a load that stays open, and a
    // usable texture is needed in the meantime.
    server.silent.insert(CDN + "misc/winter.png");
    service->loadBalloonsChestsAtlas("summer");
    service->loadBalloonsChestsAtlas("winter");
    settle();
    EXPECT_FALSE(service->getChestParachuteTexture()->z2d_disposed);
}

TEST(ResourcesIds, EachKindOfItemHasItsThumbnailAndABulkThatOfItsContent) {
    TestDefinitions rows;
    rows.add(ObjectType::EXTENSION, {{"id", 1}, {"thumb", "old"}});
    rows.add(ObjectType::EXTENSION2, {{"id", 1}, {"thumb", "new"}});
    rows.add(ObjectType::MYSTERY_DEPOT, {{"id", 1}, {"pic_name", "box"}});
    rows.add(ObjectType::LOCOMOTIVE, {{"id", 1}, {"content_id", "tank"}});
    rows.add(ObjectType::MATERIAL, {{"id", 1}});
    rows.add(ObjectType::FLAG, {{"id", 1}});
    rows.add(ObjectType::BLOCKER, {{"id", 1}});
    rows.add(ObjectType::BULK, {{"id", 1}});
    rows.add(ObjectType::BULK, {{"id", "empty"}});
    // The bulk's thumbnail is found through this row: bulk 1 holds locomotive 1, whose content id
    // is tank.
    rows.add(ObjectType::BULK_ITEM,
             {{"id", 1}, {"bulk_id", 1}, {"object_def_type", "locomotive"}, {"object_def_id", 1}, {"amount", 2}});
    const auto database = rows.build();
    const auto thumbOf = [&](const char* type, const char* id = "1") {
        return ResourcesContext::getThumbResourceId(database->getDefinition(type, id));
    };

    EXPECT_EQ(thumbOf(ObjectType::EXTENSION), "ext/old.png");
    EXPECT_EQ(thumbOf(ObjectType::EXTENSION2), "ext/new.png");
    EXPECT_EQ(thumbOf(ObjectType::MYSTERY_DEPOT), "myst/box.png");
    EXPECT_EQ(thumbOf(ObjectType::MATERIAL), "mat/1.png");
    EXPECT_EQ(thumbOf(ObjectType::FLAG), "f/p/1.png");
    EXPECT_EQ(thumbOf(ObjectType::BULK), "loco/p/tank.png");
    // A bulk without items has no thumbnail and gives an empty id, while a blocker is refused with
    // an error.
    EXPECT_EQ(thumbOf(ObjectType::BULK, "empty"), "");
    EXPECT_THAT([&] { thumbOf(ObjectType::BLOCKER); },
                testing::ThrowsMessage<Exception>(HasSubstr("getThumbResourceId blocker 1")));
}

TEST_F(ContentService, ASelectionMapTellsWhereItsBuildingIsHit) {
    // A one-bit picture of 2 by 1 pixels, of which the second is set.
    constexpr char MASK[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00"
                            "\x00\x01\x01\x00\x00\x00\x00\xdc\x59\x42\x27\x00\x00\x00\x0a\x49\x44\x41\x54\x78\x9c\x63"
                            "\x70\x00\x00\x00\x42\x00\x41\x29\x37\xf4\xef\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60"
                            "\x82";
    start();
    // The length is given because the bytes contain zeros, at which a plain C string would end;
    // the 1 taken off is the terminating zero.
    serve("b/map/7.png", std::string(MASK, sizeof MASK - 1));
    TestDefinitions rows;
    const auto database = rows.add(ObjectType::BUILDING, {{"id", 7}}).build();
    const auto handle = service->getBuildableSelectionMap(database->get<BuildingDefinition>("7"));
    handle->detain(service);
    settle();

    const auto map = cast<core::GrayPixelData>(handle->resource());
    EXPECT_EQ(map->getPixel(0, 0), 0);
    // The set pixel reads as 1 and is not stretched to 255.
    EXPECT_EQ(map->getPixel(1, 0), 1);
}

class Skins : public ContentTest {
protected:
    Skins() {
        start();
        serve("gui/a.png", png());
        // The context belongs to the service, so it is taken after start.
        skins = service->resourcesContext();
    }

    Ref<IResourcesContext> skins;
    Ref<Picture> first = make<Picture>(framework);
    Ref<Picture> second = make<Picture>(framework);
};

TEST_F(Skins, ComponentsShareOneLoadWhichEndsAFrameAfterTheLastRelease) {
    skins->loadSkinGui(first, "a");
    skins->loadSkinGui(second, "a");
    settle();
    ASSERT_TRUE(first->skin());
    EXPECT_EQ(first->skin(), second->skin());
    EXPECT_EQ(std::ranges::count(server.requests, CDN + "gui/a.png"), 1);

    // The first release clears its own component but leaves the shared texture to the second.
    skins->releaseSkin(first);
    settle();
    EXPECT_FALSE(first->skin());
    skins->releaseSkin(second);
    EXPECT_TRUE(texture("MV_UI_gui/a.png"));
    frames.step();
    EXPECT_FALSE(texture("MV_UI_gui/a.png"));
}

TEST_F(Skins, APictureLoadsWhenTheServerComesBackFromAShortRestart) {
    server.away = true;
    skins->loadSkinGui(first, "a");
    frames.advance(1000, 1);
    // Time moves in steps of a millisecond, which would leave room for far more requests, so the
    // limit shows that the attempts are spaced out.
    EXPECT_LE(std::ranges::count(server.requests, CDN + "gui/a.png"), 4) << "the attempts wait for the server";
    server.away = false;
    frames.advance(2000, 1);
    EXPECT_TRUE(first->skin());
    EXPECT_THAT(log.takeMessages(), testing::Not(testing::Contains(HasSubstr("final reject")))) << "nothing gave up";
}

/// A game UI's framework that tells what it made its textures of.
class SourceKeepingFramework final : public ui::headless::Framework {
public:
    using Framework::Framework;

    Ref<ui::UITexture> textureFrom(Object* data) override {
        // Source and texture are both held here, so the test can look at them after the service
        // has let go.
        sources.emplace_back(data);
        made.push_back(make<ui::headless::Texture>(8, 8));
        return made.back();
    }

    std::vector<Ref<Object>> sources;
    std::vector<Ref<ui::headless::Texture>> made;
};

TEST_F(Skins, APictureIsMadeByTheGameUIsFrameworkOfTheDecodedTextureAndDisposedAfterItsLastRelease) {
    const auto gameUI = make<SourceKeepingFramework>(engine);
    MVTextureManager::setUIFramework(gameUI);
    skins->loadSkinGui(first, "a");
    settle();
    ASSERT_EQ(gameUI->made.size(), 1);
    EXPECT_EQ(first->skin(), gameUI->made[0]);
    // The framework receives the decoded texture itself, and nothing is registered under the usual
    // name.
    EXPECT_TRUE(as<host::Texture>(gameUI->sources[0]));
    EXPECT_FALSE(texture("MV_UI_gui/a.png"));

    skins->releaseSkin(first);
    EXPECT_FALSE(gameUI->made[0]->isDisposed);
    frames.step();
    EXPECT_TRUE(gameUI->made[0]->isDisposed);
    // The framework is set statically and would outlast this test, so it is taken out before it is
    // disposed.
    MVTextureManager::setUIFramework(nullptr);
    gameUI->dispose();
}

TEST_F(Skins, ACachedPictureOutlivesItsComponentsAndComesBackAtOnce) {
    serve("contr/pactio.png", png());
    skins->loadSkinContractorPactio(first);
    settle();
    // Settling would have freed a picture of the gui folder; this kind is cached, so second gets
    // it without a further settle.
    skins->releaseSkin(first);
    settle();
    skins->loadSkinContractorPactio(second);
    EXPECT_TRUE(second->skin());
}

TEST_F(Skins, EachKindOfPictureComesFromItsOwnFolder) {
    TestDefinitions rows;
    rows.add(ObjectType::ACHIEVEMENT_GROUP, {{"id", 1}, {"thumb", "cup"}});
    rows.add(ObjectType::ACHIEVEMENT, {{"id", 1}, {"achievement_group_id", 1}});
    rows.add(ObjectType::CONTRACTOR, {{"id", 1}, {"resource_id", "ada"}});
    rows.add(ObjectType::DESTINATION, {{"id", 1}, {"thumb", "port"}});
    rows.add(ObjectType::MUSEUM_LEVEL, {{"id", 1}, {"image_name", "hall"}});
    // Looked up by its country code DE, while the file is named after the icon de.
    rows.add(ObjectType::LOCATION, {{"country_iso", "DE"}, {"icon", "de"}});
    const auto database = rows.build();

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"ag/cup.png", [&] { skins->loadSkinAchievementThumb(first, database->get<AchievementDefinition>("1")); }},
        {"contr/ada_avatar.png", [&] { skins->loadSkinContractorAvatar(first, "ada"); }},
        {"contr/ada_artwork.png",
         [&] { skins->loadSkinContractorArtwork(first, database->get<ContractorDefinition>("1")); }},
        {"dest/port.png", [&] { skins->loadSkinDestinationThumb(first, database->get<DestinationDefinition>("1")); }},
        {"museum/level/hall.png",
         [&] { skins->loadSkinMuseumLevel(first, database->get<MuseumLevelDefinition>("1")); }},
        {"location/de.png", [&] { skins->loadLocation(first, database->get<LocationDefinition>("DE")); }},
        {"bpack/sale.png", [&] { skins->loadSkinBPack(first, "sale"); }},
        {"mark/new.png", [&] { skins->loadSkinWatermark(first, "new"); }},
    };
    for (const auto& [file, show] : cases) {
        serve(file, png());
        show();
        // The component is reused, so its old picture must be gone at once; otherwise the check
        // after settling could pass on the picture before.
        EXPECT_FALSE(first->skin()) << file;
        settle();
        EXPECT_TRUE(first->skin()) << file;
    }
}

TEST_F(Skins, APackageIconIsNotOverwrittenByAnEarlierLoad) {
    load({});
    serve("mat/5.png", png());
    EXPECT_TRUE(skins->loadMaterialIcon(first, factory, "5", false));
    // False means that the package had the icon and it was set at once. The load for material 5 is
    // still open and must be dropped, not finish later over the coin.
    EXPECT_FALSE(skins->loadMaterialIcon(first, factory, "coin", false));
    settle();
    EXPECT_EQ(first->skin(), factory->getTexture("coin"));
    EXPECT_FALSE(texture("MV_UI_mat/5.png"));
}

TEST_F(Skins, AComponentThatEndsWhileItsPictureLoadsIsNeitherKeptNorTouched) {
    stage->setActive(false);
    skins->loadSkinGui(first, "a");
    skins->loadSkinGui(second, "a");
    settle();
    // The fixture's reference is given up, so the weak one stays set only if the pending load
    // holds the component.
    const Weak<Picture> freed = std::exchange(first, nullptr);
    // Disposed but still alive, the second component must not be given the picture.
    second->dispose();
    frames.step();
    EXPECT_FALSE(freed);

    stage->setActive(true);
    // The texture is still made when the stage wakes, and freed by settling because nobody is left
    // to show it.
    EXPECT_TRUE(texture("MV_UI_gui/a.png"));
    EXPECT_FALSE(second->skin());
    settle();
    EXPECT_FALSE(texture("MV_UI_gui/a.png"));
}

struct Someone final : IAvatarData {
    std::string facebookId() const override { return "f/1"; }
    std::string quillId() const override { return portalId; }

    std::string portalId;
};

TEST_F(Skins, AvatarsComeFromThePortalOrTheSocialNetworkAndAreShrunk) {
    const Value gateways =
        Value::map({{"avatar_url", CDN + "{ID}-{SIZE}"}, {"fb_avatar_url", CDN + "{ID}-{WIDTH}x{HEIGHT}"}});
    ConfigurationService::instance().initialize(Value::map({{"gateways", gateways}}));
    // The slash of the id f/1 is escaped as %2F, and the width asked for, 999, is cut to 250 while
    // the height of 80 stays.
    serve("f%2F1-250x80", png(400, 300));
    serve("42-small", png(100, 100));

    const auto someone = make<Someone>();
    skins->loadAvatarSkin(first, someone, 999, 80);
    // With a portal id the portal is preferred, although the social network's id is still there;
    // without a size the small picture is asked for.
    someone->portalId = "42";
    skins->loadAvatarSkin(second, someone);
    settle();
    // A height of 300 is brought down to 250; one of 100 is left as it is.
    EXPECT_EQ(first->skin()->height(), 250);
    EXPECT_EQ(second->skin()->height(), 100);
}

} // namespace

} // namespace duzeva::game
