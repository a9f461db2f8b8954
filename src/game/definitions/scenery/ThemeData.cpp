/*
 * Fills a theme from its configuration; the atlases are added separately, and the later calls go
 * over those added so far.
 */
#include "game/definitions/scenery/ThemeData.h"

#include "game/definitions/formats/StructureTextureAtlasZentile.h"
#include "runtime/Number.h"
#include "runtime/Text.h"
#include "runtime/Xml.h"

namespace duzeva::game {

void ThemeData::init(std::string_view configText) {
    const Xml document = Xml::parse(configText);
    themeDefinition = make<scenery::ThemeDefinition>(document);

    const Xml root = document.firstChild();
    const Xml keys = root.firstElementNamed("a");
    if (!keys) {
        throw XmlError("The theme lists no atlases");
    }
    atlasKeys = text::split(scenery::requireText(keys), ",");
    // The last such element wins, and without one the colour stays -1, opaque white. Text that is
    // no number gives 0. For example 4278190080, or 0xFF000000, is stored as -16777216.
    for (const Xml& color : root.elementsNamed("rOC")) {
        // A colour that is more than half opaque wraps to a negative number.
        rainOverlayColor = static_cast<std::int32_t>(parseLeadingInt(scenery::requireText(color)).value_or(0));
    }
}

Ref<ThemeAtlas> ThemeData::getAtlases(const std::string& key) const {
    // `find` leaves the map as it is, where `[]` would insert a null atlas.
    const auto found = _atlases.find(key);
    return found == _atlases.end() ? nullptr : found->second;
}

void ThemeData::restPicturesAtNextFrame() const {
    for (const auto& [key, atlas] : _atlases) {
        if (const auto& pictures = atlas->structureTextureAtlas()) {
            pictures->restAtNextFrame();
        }
    }
}

// The emptied atlases stay in the map, so `getAtlases` still returns them.
void ThemeData::destroy() {
    for (const auto& [key, atlas] : _atlases) {
        atlas->destroy();
    }
}

} // namespace duzeva::game
