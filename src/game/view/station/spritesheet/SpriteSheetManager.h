#pragma once

#include "game/view/station/spritesheet/ISpriteSheetProvider.h"

#include <vector>

namespace duzeva::game {

class SpriteSheet;
class SpriteSheetData;
class TextureGroupHandler;

/// The one registry of the station's sprite sheets: it makes the texture groups and holds all of their sheets to
/// `MAX_SPRITESHEETS`.
class SpriteSheetManager final : public ISpriteSheetProvider {
public:
    static constexpr int MAX_SPRITESHEETS = 15;

    static SpriteSheetManager& instance();

    /// A new group for a build plane, every call.
    Ref<TextureGroupHandler> getTextureGroup(int buildPlaneIndex);
    bool registerSpriteSheet(SpriteSheet* spriteSheet, SpriteSheetData* spriteSheetData) override;
    void unregisterSpriteSheet(SpriteSheet* spriteSheet) override;

    int spriteSheetsCount() const { return static_cast<int>(_spriteSheets.size()); }
    /// The used areas of the registered sheets, in pixels.
    unsigned spriteSheetsSize() const { return _spriteSheetsSize; }

private:
    unsigned _spriteSheetsSize = 0;
    std::vector<Ref<SpriteSheet>> _spriteSheets;
};

} // namespace duzeva::game
