/*
 * Finds the picture for a material and puts it into an image. The texture id comes from the client
 * config if it names one, else from a fixed table, else from the material id itself.
 * `ResourcesContext::loadMaterialIcon` builds on the same ids, and `show` goes through it as soon
 * as the content service exists.
 */
#include "game/services/content/MaterialIcons.h"

#include "game/core/MaterialId.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/definitions/data/ClientConfigStructure.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/content/IResourcesContext.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

namespace {

// These are lookup keys for the UI package, so changing one changes which texture is found.
// Materials may share an icon, as `PEOPLE` and `_PASSENGER` do.
constexpr std::pair<const char*, const char*> BUILT_IN_ICONS[] = {
    {MaterialId::GEM, "gem-icon"},
    {MaterialId::GOLD, "gold-icon"},
    {MaterialId::PEOPLE, "passengers-icon"},
    {MaterialId::POST, "mail-icon"},
    {MaterialId::_FLAG_DURATION, "flag-duration-icon"},
    {MaterialId::_FLAG_INCOME, "flag-income-icon"},
    {MaterialId::_FLAG_LIMIT, "flag-limit-icon"},
    {MaterialId::_GRID, "grid-icon"},
    {MaterialId::_MUSEUM, "musem-icon"},
    {MaterialId::_PASSENGER, "passengers-icon"},
    {MaterialId::_WAGON, "wagon-icon"},
    {MaterialId::_WHISTLE, "whistle-icon"},
    {MaterialId::_XP, "xp-icon"},
};

// A missing database, a missing config and a material without an entry all give `nullopt`, so
// callers need only one fallback.
std::optional<std::string> configuredIcon(const std::string& materialId) {
    const auto database = StaticContext::getStaticDataDatabase();
    if (!database) {
        return std::nullopt;
    }
    const auto config =
        as<ClientConfigStructure>(database->getObject(StaticObjectType::CLIENT_CONFIG, StaticObjectId::CLIENT_CONFIG));
    return config ? config->materialIcon.getIcon(materialId) : std::nullopt;
}

std::string builtInIcon(const std::string& materialId) {
    for (const auto& [id, icon] : BUILT_IN_ICONS) {
        if (materialId == id) {
            return icon;
        }
    }
    return materialId;
}

} // namespace

// The suffix is added to a configured name too. Without configuration, small `GOLD` gives
// "gold-icon-small", and an unlisted id "x" gives "x-small".
std::string MaterialIcons::getTextureId(const std::string& materialId, bool small) {
    return configuredIcon(materialId).value_or(builtInIcon(materialId)) + (small ? "-small" : "");
}

void MaterialIcons::show(ui::IHaveSkin* image, ui::UIFactory* factory, const std::string& materialId, bool small) {
    if (const auto content = StaticContext::getContentResourceService()) {
        content->resourcesContext()->loadMaterialIcon(image, factory, materialId, small);
    } else {
        image->setSkin(factory->getTexture(getTextureId(materialId, small)));
    }
}

} // namespace duzeva::game
