#pragma once

#include "runtime/Object.h"

namespace duzeva::game {

class SpriteSheet;
class SpriteSheetData;

/// Gives sheets their place, within a limit shared by all texture groups.
class ISpriteSheetProvider : public virtual Object {
public:
    /// False when the limit is reached.
    virtual bool registerSpriteSheet(SpriteSheet* spriteSheet, SpriteSheetData* spriteSheetData) = 0;
    virtual void unregisterSpriteSheet(SpriteSheet* spriteSheet) = 0;
};

} // namespace duzeva::game
