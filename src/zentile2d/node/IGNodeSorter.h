#pragma once

#include "runtime/Object.h"

namespace duzeva::zentile {

class GNode;

/// Gives the values by which `GNode::sortChildren` orders a node's children.
class IGNodeSorter : public virtual Object {
public:
    /// Asked afresh at every comparison, so it should be cheap. It must not change the tree.
    virtual double getSortValue(GNode* node) = 0;
};

} // namespace duzeva::zentile
