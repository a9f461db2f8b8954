#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::core {
class ILogger;
}

namespace duzeva::zentile {
class GNode;
}

namespace duzeva::game {

class BuildableVO;
class IContentResourceService;
class TextureGroupHandler;

/// Draws the buildables of one build plane of a station that is only looked at, such as a destination's. Buildings
/// and blockers, decorations and flags each have a holder, drawn in that order.
class StationBuilder final : public Object {
public:
    StationBuilder(IContentResourceService* contentStorage, std::string dayPartId, int index);

    const Ref<zentile::GNode>& getHolder() const { return _holder; }
    /// A buildable that is drawn already only moves.
    void addBuildable(BuildableVO* buildable);
    /// On, it packs the pictures added so far into sprite sheets.
    void handleSpriteSheetRedraws(bool value);
    void disposeBuildables();
    void dispose();

    const Ref<TextureGroupHandler>& buildingsTextureGroup() const { return _buildingsTextureGroupHandler; }
    const Ref<TextureGroupHandler>& decorationsTextureGroup() const { return _decorationsTextureGroupHandler; }
    const Ref<zentile::GNode>& buildingHolder() const { return _buildingHolder; }
    const Ref<zentile::GNode>& decorationHolder() const { return _decorationHolder; }
    const Ref<zentile::GNode>& flagsHolder() const { return _flagsHolder; }

private:
    void onBuildingsRedraw() {}
    void onDecorationsRedraw() {}

    Ref<core::ILogger> _logger;
    std::string _dayPartId;
    int _index;
    Ref<IContentResourceService> _contentStorage;
    Ref<TextureGroupHandler> _buildingsTextureGroupHandler;
    Ref<TextureGroupHandler> _decorationsTextureGroupHandler;
    Ref<zentile::GNode> _buildingHolder;
    Ref<zentile::GNode> _decorationHolder;
    Ref<zentile::GNode> _flagsHolder;
    Ref<zentile::GNode> _holder;
};

} // namespace duzeva::game
