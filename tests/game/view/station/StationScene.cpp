/*
 * Builds the scene in which station view tests run: a started game, a camera at the origin and one
 * view that is reused. Themes take the full way from source to display: an XML description is
 * packed into a container, read back as a DatFile, and its configuration names the atlases to
 * decode.
 */
#include "StationScene.h"

#include "core/util/ByteArray.h"
#include "game/core/ObjectType.h"
#include "game/core/StationViewConfig.h"
#include "game/definitions/formats/DatFile.h"
#include "game/definitions/formats/StructureTextureAtlasZentile.h"
#include "game/definitions/scenery/ThemeData.h"
#include "pack/Source.h"
#include "pack/Themes.h"
#include "zentile2d/textures/GTextureManager.h"

namespace duzeva::game {

StationScene::StationScene() {
    // The definitions are added before the game starts. Their sound configuration is valid JSON
    // without music or effects.
    game.definitions.add(ObjectType::DAY_PART, {{"id", 2}, {"sound_config", R"({"music": {}, "fx": []})"}});
    game.definitions.add(ObjectType::DAY_PART, {{"id", 7}, {"sound_config", R"({"music": {}, "fx": []})"}});
    game.definitions.add(ObjectType::WEATHER, {{"id", 3}, {"sound_config", R"({"music": {}, "fx": []})"}});
    game.start();
    // The station's camera looks at the view's origin.
    addCamera()->node()->setPosition(0, 0);
    // Static values that match the size of the scene's window and stay set after the scene ends.
    StationViewConfig::STAGE_WIDTH = 800;
    StationViewConfig::STAGE_HEIGHT = 600;
}

StationScene::~StationScene() {
    // The view exists only if a test called show.
    if (view) {
        view->clean();
        view->destroy();
        view->dispose();
    }
}

Ref<ThemeData> StationScene::theme(const std::string& kind, bool isDay) {
    const auto source = pack::Source::read(std::filesystem::path(SOURCE_CONTENT) / "themes" / (kind + ".xml"));
    const std::string bytes = pack::themeContainerOf(SOURCE_CONTENT, source, isDay);
    const auto file = DatFile::loadFromBytes(make<core::ByteArray>(host::Bytes(bytes.begin(), bytes.end())));
    const auto data = make<ThemeData>();
    // Must come before the loop, since the configuration fills atlasKeys.
    data->init(host::viewAsText(file->requireFile("config.xml")->bytes));
    for (const std::string& key : data->atlasKeys) {
        const auto picture = host::Image::decode(file->requireFile(key + ".png")->bytes);
        // The name tells day from night, so both versions of a theme can be loaded side by side
        // without sharing a texture name.
        const auto texture = zentile::GTextureManager::createTexture(kind + (isDay ? "d_" : "n_") + key,
                                                                     host::graphics().createTexture(picture));
        const auto pictures = make<StructureTextureAtlasZentile>(texture, file->requireFile(key + ".btf")->bytes);
        data->addAtlas(key, make<ThemeAtlas>(pictures, file->getFile(key + ".bin"), kind + "_" + key));
    }
    return data;
}

Ref<StationView> StationScene::show(StationVO* station, ThemeData* themeData) {
    // Later calls keep the view and only update it, so a test can change the theme or the station
    // under a living view.
    if (!view) {
        view = make<StationView>(delegate, nullptr, nullptr, nullptr, "7");
    }
    view->update(themeData, station);
    return view;
}

} // namespace duzeva::game
