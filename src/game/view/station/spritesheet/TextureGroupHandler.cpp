/*
 * Packs a group's pictures into sprite sheets and points their handlers at the result. A picture
 * that comes or goes marks the group dirty, and `redrawSpriteSheets` then sets the current sheets
 * aside, packs all definitions and starts drawing new sheets. The renderer ticks those sheets, and
 * each pass comes back through `onRedraw`, which moves the handlers over. Once every sheet is
 * fully drawn, `finishRedrawing` disposes the old ones and takes in the pictures that waited,
 * which starts another round. `_redrawing` keeps two rounds from overlapping.
 */
#include "game/view/station/spritesheet/TextureGroupHandler.h"

#include "core/log/Logger.h"
#include "core/time/Ticker.h"
#include "game/core/LoggerKeys.h"
#include "game/view/station/spritesheet/DrawableTextureProvider.h"
#include "game/view/station/spritesheet/ISpriteSheetProvider.h"
#include "game/view/station/spritesheet/SpriteSheet.h"
#include "game/view/station/spritesheet/SpriteSheetData.h"
#include "game/view/station/spritesheet/TextureDefinition.h"
#include "game/view/station/spritesheet/TextureHandler.h"
#include "runtime/Sort.h"

namespace duzeva::game {

TextureGroupRenderer::TextureGroupRenderer(TextureGroupHandler* textureGroup) : _textureGroup(textureGroup) {}

// The group owns this renderer and is held only weakly in return, so a ticker that still lists the
// renderer does not keep the group alive.
void TextureGroupRenderer::tick(double) {
    if (const auto group = _textureGroup.lock()) {
        group->tickSheets();
    }
}

TextureGroupHandler::TextureGroupHandler(ISpriteSheetProvider* spriteSheetProvider, int buildPlaneIndex)
    : _logger(core::Logger::getLogger(classOf<TextureGroupHandler>(), LoggerKeys::STATION_LOG)),
      _spriteSheetProvider(spriteSheetProvider),
      _drawableTextureProvider(make<DrawableTextureProvider>()),
      _renderer(make<TextureGroupRenderer>(this)),
      _buildPlaneIndex(buildPlaneIndex) {}

Ref<TextureHandler> TextureGroupHandler::getTextureHandler(TextureDefinition* textureDefinition) {
    const std::string& key = textureDefinition->key();
    Ref<TextureHandler> handler;
    if (const auto found = _textureHandlersMap.find(key); found != _textureHandlersMap.end()) {
        handler = found->second;
    } else if (_redrawing) {
        // The maps being packed must not grow now, so the picture waits under its key. A second
        // request for the key gets the same waiting handler, and `finishRedrawing` moves that very
        // object over, so its users need not ask again.
        auto& waiting = _temporaryHandlers[key];
        if (!waiting) {
            waiting = make<TextureHandler>(key, textureDefinition->width(), textureDefinition->height());
            _temporaryDefinitions[key] = textureDefinition;
        }
        handler = waiting;
    } else {
        handler = make<TextureHandler>(key, textureDefinition->width(), textureDefinition->height());
        _textureHandlersMap[key] = handler;
        _texturesDefinitionsMap[key] = textureDefinition;
        _textureGroupDirtyFlag = true;
        redrawSpriteSheets();
    }
    handler->setReferencesCount(handler->referencesCount() + 1);
    return handler;
}

void TextureGroupHandler::releaseTextureHandler(TextureHandler* textureHandler) {
    if (textureHandler->setReferencesCount(textureHandler->referencesCount() - 1) > 0) {
        return;
    }
    // A copy, because erasing the map entry may drop the last reference to the handler that owns
    // the string, and the key is needed again afterwards.
    const std::string key = textureHandler->key();
    // The handler is compared as well as the key: after `removeTextureFromGroup`, a new handler
    // may stand under the same key, and the last release of the former one must not take it out.
    if (const auto found = _textureHandlersMap.find(key);
        found != _textureHandlersMap.end() && found->second == textureHandler) {
        removeTextureFromGroup(key);
    } else if (const auto waiting = _temporaryHandlers.find(key);
               waiting != _temporaryHandlers.end() && waiting->second == textureHandler) {
        _temporaryHandlers.erase(waiting);
        _temporaryDefinitions.erase(key);
    }
}

void TextureGroupHandler::removeTextureFromGroup(const std::string& key) {
    _textureHandlersMap.erase(key);
    _texturesDefinitionsMap.erase(key);
    _textureGroupDirtyFlag = true;
    redrawSpriteSheets();
}

// Switching on runs the packing that was put off. Switching off only holds back later packings;
// one already under way goes on to its end.
void TextureGroupHandler::handleSpriteSheetRedraws(bool value) {
    if (value == _handleSpriteSheetRedraws) {
        return;
    }
    _handleSpriteSheetRedraws = value;
    redrawSpriteSheets();
}

void TextureGroupHandler::redrawSpriteSheets() {
    // When packing is off or already running, the flag stays set, so the change is still known to
    // a later call.
    if (!_handleSpriteSheetRedraws || !_textureGroupDirtyFlag || _redrawing) {
        return;
    }
    _textureGroupDirtyFlag = false;
    // With no pictures but some sheets left, the work goes on, so that those sheets are set aside
    // and disposed.
    if (_texturesDefinitionsMap.empty() && _spriteSheets.empty()) {
        return;
    }
    startRedrawing();
    std::vector<Ref<TextureDefinition>> textures;
    textures.reserve(_texturesDefinitionsMap.size());
    for (const auto& [key, definition] : _texturesDefinitionsMap) {
        textures.push_back(definition);
    }
    const auto layouts = generateSpriteSheetsData(std::move(textures));
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const auto sheet = make<SpriteSheet>(_nextSpriteSheetId++, _drawableTextureProvider);
        if (!_spriteSheetProvider->registerSpriteSheet(sheet, layouts[i])) {
            sheet->dispose();
            _logger->warn("Cannot register spritesheet {0}/{1}!",
                          {static_cast<int>(i), static_cast<int>(layouts.size())});
            // The first refusal ends the round's registration: later layouts get no sheet, and the
            // sheets already accepted go on drawing.
            break;
        }
        _spriteSheets.push_back(sheet);
        sheet->startDrawing(layouts[i], bound(this, &TextureGroupHandler::onRedraw));
    }
    if (!_spriteSheets.empty()) {
        core::Ticker::EverySecond()->addTicker(_renderer);
    } else {
        // No sheet will ever report back, for instance when the last picture has gone or all are
        // too large, so the round is ended here. Otherwise `_redrawing` would stay set and block
        // every later packing.
        finishRedrawing();
    }
}

void TextureGroupHandler::startRedrawing() {
    _redrawing = true;
    _drawableTextureProvider->setTextureHandlersMap(_textureHandlersMap);
    moveSpriteSheetsToOld();
}

// The old sheets leave the provider before the new ones register, so the two sets do not count
// together. `_oldSpriteSheets` keeps them alive, since handlers still show pieces of them.
void TextureGroupHandler::moveSpriteSheetsToOld() {
    for (auto sheet = _spriteSheets.rbegin(); sheet != _spriteSheets.rend(); ++sheet) {
        (*sheet)->suspend();
        _oldSpriteSheets.push_back(*sheet);
        _spriteSheetProvider->unregisterSpriteSheet(*sheet);
    }
    _spriteSheets.clear();
}

std::vector<Ref<SpriteSheetData>>
TextureGroupHandler::generateSpriteSheetsData(std::vector<Ref<TextureDefinition>> textures) const {
    std::vector<Ref<TextureDefinition>> bigTextures;
    removeBigObjects(textures, bigTextures);
    // Pictures of equal area keep the key order in which the map gave them, so the same set of
    // pictures reaches the packer in the same order each time.
    stableSort(textures, [](const Ref<TextureDefinition>& a, const Ref<TextureDefinition>& b) {
        return TextureDefinition::sortImagesBySizeAsc(a, b);
    });
    auto sheets = NaivePacker::pack(textures, SPRITESHEET_MAX_WIDTH, SPRITESHEET_MAX_HEIGHT, _buildPlaneIndex);
    for (const auto& sheet : sheets) {
        sheet->optimizeSpriteSheetSize();
    }
    return sheets;
}

void TextureGroupHandler::removeBigObjects(std::vector<Ref<TextureDefinition>>& textures,
                                           std::vector<Ref<TextureDefinition>>& bigTextures) {
    // The limit itself still fits: at scale 1 in high resolution, a picture 512 wide takes 1024
    // pixels and stays, while one 513 wide takes 1026 and is moved out.
    std::erase_if(textures, [&bigTextures](const Ref<TextureDefinition>& texture) {
        const bool big =
            texture->drawingWidth() > SPRITESHEET_MAX_WIDTH || texture->drawingHeight() > SPRITESHEET_MAX_HEIGHT;
        if (big) {
            bigTextures.push_back(texture);
        }
        return big;
    });
}

void TextureGroupHandler::tickSheets() {
    // A copy, because a finished drawing can lead through `onRedraw` to a new packing, which
    // clears `_spriteSheets` during the loop.
    const auto sheets = _spriteSheets;
    for (const auto& sheet : sheets) {
        if (sheet->hasSomethingReadyToDraw()) {
            sheet->draw();
        }
    }
}

void TextureGroupHandler::onRedraw(SpriteSheet* spriteSheet, const std::vector<Ref<DrawableTexture>>& redrawTextures) {
    const auto& layout = spriteSheet->spriteSheetData();
    const auto& definitions = layout->textureDefinitions();
    // Handlers that already show a picture move to this sheet together; `rects` runs parallel to
    // the definitions. A key may be missing from the map because its picture was released while
    // the sheet was being drawn.
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        const auto found = _textureHandlersMap.find(definitions[i]->key());
        if (found != _textureHandlersMap.end() && found->second->isReady()) {
            found->second->setSpritesheetParams(spriteSheet->id(), spriteSheet->spriteSheetTexture(),
                                                layout->rects()[i]);
        }
    }
    // A handler without a texture gets one only when its own picture has loaded, so it never
    // becomes ready with an empty region.
    for (const auto& drawable : redrawTextures) {
        if (!drawable->texture()) {
            continue;
        }
        const auto found = _textureHandlersMap.find(drawable->key());
        if (found != _textureHandlersMap.end() && !found->second->isReady()) {
            found->second->setSpritesheetParams(spriteSheet->id(), spriteSheet->spriteSheetTexture(),
                                                drawable->drawingParams().drawingRect);
        }
    }
    // Dispatched before the round can end, so listeners run while the old sheets still exist.
    _onRedrawSignal.dispatch();
    if (spriteSheet->isFullDrawn()) {
        handleSpriteSheetFullDrawn();
    }
}

void TextureGroupHandler::handleSpriteSheetFullDrawn() {
    for (const auto& sheet : _spriteSheets) {
        if (!sheet->isFullDrawn()) {
            return;
        }
    }
    // Removed before finishing, because `finishRedrawing` may start a new round that adds the
    // renderer again; the other way about, that round would never be ticked.
    core::Ticker::EverySecond()->removeTicker(_renderer);
    finishRedrawing();
}

void TextureGroupHandler::finishRedrawing() {
    for (const auto& sheet : std::exchange(_oldSpriteSheets, {})) {
        sheet->dispose();
    }
    // Must be cleared before the call below, which would otherwise return at once.
    _redrawing = false;
    if (_temporaryHandlers.empty() || _temporaryDefinitions.empty()) {
        return;
    }
    for (auto& [key, handler] : std::exchange(_temporaryHandlers, {})) {
        _textureHandlersMap[key] = handler;
        _texturesDefinitionsMap[key] = _temporaryDefinitions[key];
    }
    _temporaryDefinitions.clear();
    _textureGroupDirtyFlag = true;
    redrawSpriteSheets();
}

void TextureGroupHandler::dispose() {
    core::Ticker::EverySecond()->removeTicker(_renderer);
    for (const auto& sheet : std::exchange(_spriteSheets, {})) {
        // Only the current sheets are unregistered here; the old ones left the provider when they
        // were set aside.
        _spriteSheetProvider->unregisterSpriteSheet(sheet);
        sheet->dispose();
    }
    for (const auto& sheet : std::exchange(_oldSpriteSheets, {})) {
        sheet->dispose();
    }
    _texturesDefinitionsMap.clear();
    _textureHandlersMap.clear();
    _temporaryDefinitions.clear();
    _temporaryHandlers.clear();
    _onRedrawSignal.removeAll();
    if (_drawableTextureProvider) {
        std::exchange(_drawableTextureProvider, nullptr)->dispose();
    }
    unbindAll();
}

} // namespace duzeva::game
