#pragma once

#include "core/signals/Signal.h"
#include "core/time/ITickable.h"
#include "runtime/Object.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::core {
class ILogger;
}

namespace duzeva::game {

class DrawableTexture;
class DrawableTextureProvider;
class ISpriteSheetProvider;
class SpriteSheet;
class SpriteSheetData;
class TextureDefinition;
class TextureGroupHandler;
class TextureHandler;

/// Lets a group's sheets draw, once a second.
class TextureGroupRenderer final : public core::ITickable {
public:
    explicit TextureGroupRenderer(TextureGroupHandler* textureGroup);
    void tick(double deltaTime) override;

private:
    Weak<TextureGroupHandler> _textureGroup;
};

/// The still pictures of one kind of buildable on one build plane, packed into sprite sheets. It counts who uses each
/// picture, packs all of them afresh when one comes or goes, and keeps the last sheets on screen until the new ones are
/// drawn. Pictures asked for while it packs wait for the next packing. Packing is off until the station has made all
/// of its buildables, so that the first packing sees them all.
class TextureGroupHandler final : public Object {
public:
    using DefinitionsMap = std::map<std::string, Ref<TextureDefinition>>;
    using HandlersMap = std::map<std::string, Ref<TextureHandler>>;

    /// The size in pixels of the sheets that the group packs.
    static constexpr int SPRITESHEET_MAX_WIDTH = 1024;
    static constexpr int SPRITESHEET_MAX_HEIGHT = 1024;

    TextureGroupHandler(ISpriteSheetProvider* spriteSheetProvider, int buildPlaneIndex);

    const std::vector<Ref<SpriteSheet>>& spriteSheets() const { return _spriteSheets; }
    /// After every drawing pass of any of the group's sheets, once the handlers show it.
    core::Signal0& onRedrawSignal() { return _onRedrawSignal; }

    /// The one handler of the definition's key, with one more reference; at once, drawn or not.
    Ref<TextureHandler> getTextureHandler(TextureDefinition* textureDefinition);
    /// Takes a reference back. The last one takes the picture out of the group; the handler is not disposed.
    void releaseTextureHandler(TextureHandler* textureHandler);
    void removeTextureFromGroup(const std::string& key);
    void handleSpriteSheetRedraws(bool value);
    void dispose();

    /// The layouts of the group's pictures, largest placed first. Pictures too large for a sheet are left out.
    std::vector<Ref<SpriteSheetData>> generateSpriteSheetsData(std::vector<Ref<TextureDefinition>> textures) const;
    static void removeBigObjects(std::vector<Ref<TextureDefinition>>& textures,
                                 std::vector<Ref<TextureDefinition>>& bigTextures);

    bool isRedrawing() const { return _redrawing; }
    bool isDirty() const { return _textureGroupDirtyFlag; }
    const HandlersMap& textureHandlers() const { return _textureHandlersMap; }
    const HandlersMap& temporaryHandlers() const { return _temporaryHandlers; }

private:
    friend class TextureGroupRenderer;

    void redrawSpriteSheets();
    void startRedrawing();
    void moveSpriteSheetsToOld();
    void onRedraw(SpriteSheet* spriteSheet, const std::vector<Ref<DrawableTexture>>& redrawTextures);
    void handleSpriteSheetFullDrawn();
    void finishRedrawing();
    void tickSheets();

    Ref<core::ILogger> _logger;
    Ref<ISpriteSheetProvider> _spriteSheetProvider;
    int _nextSpriteSheetId = 0;
    std::vector<Ref<SpriteSheet>> _oldSpriteSheets;
    std::vector<Ref<SpriteSheet>> _spriteSheets;
    Ref<DrawableTextureProvider> _drawableTextureProvider;
    bool _handleSpriteSheetRedraws = false;
    bool _textureGroupDirtyFlag = false;
    bool _redrawing = false;
    DefinitionsMap _texturesDefinitionsMap;
    HandlersMap _textureHandlersMap;
    DefinitionsMap _temporaryDefinitions;
    HandlersMap _temporaryHandlers;
    Ref<TextureGroupRenderer> _renderer;
    int _buildPlaneIndex;
    core::Signal0 _onRedrawSignal;
};

} // namespace duzeva::game
