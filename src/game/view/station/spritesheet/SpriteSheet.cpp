/*
 * Renders the pictures of one layout into a texture, over as many passes as their loading takes.
 * startDrawing requests them and sorts the answers into a loading and an undrawn list, and each
 * draw() takes the undrawn list as one pass. The pass renders in onPreRender; finishDrawing then
 * releases the pictures, counts them, tells the owner and disposes the replaced texture.
 * _drawingIsRunning spans both steps: it keeps passes from overlapping, and clearing it turns the
 * pending steps into no-ops.
 */
#include "game/view/station/spritesheet/SpriteSheet.h"

#include "game/view/station/planes/BuildPlane.h"
#include "game/view/station/spritesheet/DrawableTextureProvider.h"
#include "game/view/station/spritesheet/SpriteSheetData.h"
#include "game/view/station/spritesheet/TextureDefinition.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/textures/GTextureManager.h"

#include <algorithm>

namespace duzeva::game {

SpriteSheet::SpriteSheet(int id, IDrawableTextureProvider* drawableTextureProvider)
    : _id(id), _drawableTextureProvider(drawableTextureProvider) {}

void SpriteSheet::startDrawing(SpriteSheetData* spriteSheetData, const OnRedraw& onRedraw) {
    _spriteSheetData = spriteSheetData;
    _onRedraw = onRedraw;
    _loadingDrawableTextures.clear();
    _undrawnDrawableTextures.clear();
    _drawnDrawableTextures.clear();
    const auto& definitions = spriteSheetData->textureDefinitions();
    auto& rects = spriteSheetData->rects();
    for (std::size_t i = 0; i < definitions.size(); ++i) {
        // Packing rounded the sizes up, and the exact ones are put back here: a width of 10.4 was
        // packed as 11, but the centre must lie 5.2 right of rect.x for the left edge to fall on
        // rect.x.
        rects[i].width = definitions[i]->drawingWidth();
        rects[i].height = definitions[i]->drawingHeight();
        const auto responder = _drawableTextureProvider->getDrawableTexture(
            definitions[i], rects[i], bound(this, &SpriteSheet::onDrawableTextureLoaded));
        // A picture that is in memory can reach onDrawableTextureLoaded during the request above
        // and is then in the undrawn list by now; the search below keeps it from being listed,
        // drawn and counted twice.
        if (!responder->drawableTexture()) {
            _loadingDrawableTextures.push_back(responder);
        } else if (std::ranges::find(_undrawnDrawableTextures, responder->drawableTexture()) ==
                   _undrawnDrawableTextures.end()) {
            _undrawnDrawableTextures.push_back(responder->drawableTexture());
        }
    }
}

void SpriteSheet::onDrawableTextureLoaded(DrawableTextureResponder* responder) {
    std::erase(_loadingDrawableTextures, Ref(responder));
    _undrawnDrawableTextures.push_back(responder->drawableTexture());
}

bool SpriteSheet::isFullDrawn() const {
    // The count covers pictures that failed to load, too, so a missing picture does not keep the
    // sheet unfinished for ever.
    return _spriteSheetData && _drawnTexturesCount >= static_cast<int>(_spriteSheetData->textureDefinitions().size());
}

bool SpriteSheet::hasSomethingReadyToDraw() const {
    return !isFullDrawn() && !_undrawnDrawableTextures.empty();
}

void SpriteSheet::draw() {
    if (_drawingIsRunning) {
        return;
    }
    _drawingIsRunning = true;
    // Pictures that arrive from here on gather in the emptied list and wait for the next pass.
    _drawnDrawableTextures = std::exchange(_undrawnDrawableTextures, {});
    zentile::Zentile2D::getInstance()->onPreRender.addOnce(bound(this, &SpriteSheet::onPreRender));
}

Ref<zentile::GTexture> SpriteSheet::getNextSpriteSheetTexture(const SpriteSheetData* spriteSheetData) {
    const std::string id = SPRITESHEET_TEXTURE_ID_PREFIX + std::to_string(_nextTextureId++);
    return zentile::GTextureManager::createRenderTexture(id, spriteSheetData->usedWidth(),
                                                         spriteSheetData->usedHeight());
}

void SpriteSheet::onPreRender() {
    if (!_drawingIsRunning) {
        return;
    }
    const auto context = zentile::Zentile2D::getInstance()->getContext();
    // A render target keeps what was drawn into it, so a pass in place needs neither a clear nor a copy.
    const bool inPlace = !USE_RENDER_TEXTURE_SWITCH && _spriteSheetTexture;
    _spriteSheetDrawTexture = inPlace ? _spriteSheetTexture : getNextSpriteSheetTexture(_spriteSheetData);
    context->setRenderTarget(_spriteSheetDrawTexture, {}, !inPlace);
    if (!inPlace && _drawnTexturesCount > 0 && _spriteSheetTexture) {
        // Positions are centres, so half the size puts the copy's corner at 0, 0.
        context->draw(_spriteSheetTexture, zentile::GBlendMode::NORMAL, _spriteSheetTexture->width() / 2,
                      _spriteSheetTexture->height() / 2);
    }
    const double planeScale = BuildPlane::getBuildingScale(_spriteSheetData->buildPlaneIndex);
    for (const auto& drawable : _drawnDrawableTextures) {
        if (!drawable->texture()) {
            continue;
        }
        const auto& params = drawable->drawingParams();
        const double scale = params.smoothing == DrawingParams::SMOOTHING_NONE ? 1 : planeScale;
        const auto& rect = params.drawingRect;
        context->draw(drawable->texture(), zentile::GBlendMode::NORMAL, rect.x + rect.width / 2,
                      rect.y + rect.height / 2, scale, scale);
    }
    context->setRenderTarget(nullptr);
    // The owner's handlers show the old texture until onRedraw, so it is only parked here for
    // finishDrawing. In place, it is the live texture and must not be parked.
    if (_spriteSheetTexture && !inPlace) {
        _spriteSheetDisposeOnFinishTexture = _spriteSheetTexture;
    }
    _spriteSheetTexture = std::exchange(_spriteSheetDrawTexture, nullptr);
    zentile::Zentile2D::getInstance()->onUpdate.addOnce(bound(this, &SpriteSheet::finishDrawing));
}

void SpriteSheet::finishDrawing(double) {
    if (!_drawingIsRunning) {
        return;
    }
    for (const auto& drawable : _drawnDrawableTextures) {
        _drawableTextureProvider->releaseDrawableTexture(drawable);
    }
    // Counted before the callback, so that isFullDrawn() is up to date for the owner.
    _drawnTexturesCount += static_cast<int>(_drawnDrawableTextures.size());
    if (_onRedraw) {
        // The copy keeps the list whole if the callback disposes the sheet, which clears the
        // member.
        const auto drawn = _drawnDrawableTextures;
        _onRedraw(this, drawn);
    }
    if (_spriteSheetDisposeOnFinishTexture) {
        std::exchange(_spriteSheetDisposeOnFinishTexture, nullptr)->dispose();
    }
    // The flag falls last, so a draw() from within onRedraw starts no pass.
    _drawingIsRunning = false;
}

void SpriteSheet::dispose() {
    // Without this, a pending onPreRender would still render into a new texture after the sheet
    // has given its textures up.
    suspend();
    _onRedraw = {};
    for (const auto& responder : _loadingDrawableTextures) {
        responder->dispose();
    }
    _loadingDrawableTextures.clear();
    _undrawnDrawableTextures.clear();
    _drawnDrawableTextures.clear();
    for (auto* texture : {&_spriteSheetDrawTexture, &_spriteSheetTexture, &_spriteSheetDisposeOnFinishTexture}) {
        if (*texture) {
            std::exchange(*texture, nullptr)->dispose();
        }
    }
    _drawableTextureProvider = nullptr;
}

} // namespace duzeva::game
