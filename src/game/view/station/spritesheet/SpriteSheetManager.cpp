/*
 * Keeps one list of registered sheets for all texture groups, and the sum of their used areas.
 * Groups made here receive the manager itself. Sheets enter through registerSpriteSheet, which
 * refuses them once MAX_SPRITESHEETS are held, and leave through unregisterSpriteSheet, which
 * takes their area off the sum and ignores a sheet that is not listed.
 */
#include "game/view/station/spritesheet/SpriteSheetManager.h"

#include "game/view/station/spritesheet/SpriteSheet.h"
#include "game/view/station/spritesheet/SpriteSheetData.h"
#include "game/view/station/spritesheet/TextureGroupHandler.h"

#include <algorithm>

namespace duzeva::game {

SpriteSheetManager& SpriteSheetManager::instance() {
    // Kept for the whole process, like the ids of the textures that its sheets make.
    static const Ref<SpriteSheetManager> manager = make<SpriteSheetManager>();
    return *manager;
}

Ref<TextureGroupHandler> SpriteSheetManager::getTextureGroup(int buildPlaneIndex) {
    return make<TextureGroupHandler>(this, buildPlaneIndex);
}

bool SpriteSheetManager::registerSpriteSheet(SpriteSheet* spriteSheet, SpriteSheetData* spriteSheetData) {
    if (static_cast<int>(_spriteSheets.size()) >= MAX_SPRITESHEETS) {
        return false;
    }
    _spriteSheets.emplace_back(spriteSheet);
    _spriteSheetsSize += static_cast<unsigned>(spriteSheetData->getSpace());
    return true;
}

void SpriteSheetManager::unregisterSpriteSheet(SpriteSheet* spriteSheet) {
    const auto found = std::ranges::find(_spriteSheets, Ref(spriteSheet));
    if (found == _spriteSheets.end()) {
        return;
    }
    _spriteSheets.erase(found);
    // The area is read from the sheet's own layout, which is null until startDrawing sets it. The
    // sum comes out even only if that is the layout it was registered with, at an unchanged used
    // size.
    if (spriteSheet->spriteSheetData()) {
        _spriteSheetsSize -= static_cast<unsigned>(spriteSheet->spriteSheetData()->getSpace());
    }
}

} // namespace duzeva::game
