#pragma once

#include "game/core/definitions/Definition.h"
#include "game/definitions/ISellableDefinition.h"

namespace duzeva::game {

/// What everything that stands on a station's buildlines has in common. Sizes are in grid cells.
class BuildableDefinition : public Definition, public ISellableDefinition {
public:
    using Definition::Definition;

    void initBy(const DefinitionRow& row, const DefinitionParser& parser) override;

    int width() const { return _width; }
    int height() const { return _height; }
    int pivotY() const { return _pivotY; }

    int offsetY() const { return _offsetY; }

    /// How many cells of its buildline the object counts as using.
    int contentWidth() const { return _contentWidth; }

    bool isSellable() const override { return true; }
    double sellPrice() const override { return _sellPrice; }

    /// The point of the graphic that is placed on the footprint.
    int pivotAndOffsetX() const { return _pivotX - _offsetX - _width / 2; }
    int pivotAndOffsetY() const { return _pivotY - _offsetY - _height / 2; }

    /// Whether the game's definitions list the object as animated, and as drawn in high resolution.
    bool hasAnimation() const;
    bool useHighResolution() const;

protected:
    // Each kind of buildable reads those that it has.
    int _offsetX = 0;
    int _offsetY = 0;
    int _contentWidth = 0;
    double _sellPrice = 0;

private:
    bool isListedIn(const char* registryTypeId) const;

    int _width = 0;
    int _height = 0;
    int _pivotX = 0;
    int _pivotY = 0;
};

} // namespace duzeva::game
