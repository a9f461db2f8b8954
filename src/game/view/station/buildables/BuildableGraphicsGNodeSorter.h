#pragma once

#include "zentile2d/node/IGNodeSorter.h"

namespace duzeva::game {

/// The draw order of the buildables in a holder, smallest value first. Pictures without a z order come first, by
/// sprite sheet from the highest id down, so that pictures of one sheet are drawn together; those with a z order
/// follow in that order.
class BuildableGraphicsGNodeSorter final : public zentile::IGNodeSorter {
public:
    /// 0 for a node that shows no buildable.
    double getSortValue(zentile::GNode* node) override;
};

} // namespace duzeva::game
