/*
 * Builds a structure's own node tree from the shared prototypes, then brings its world values up
 * to date on demand. Expansion yields a flat list with each parent ahead of its children, and
 * `update` leans on that order. A changed node shows only after `invalidate` and the next
 * `update`, which `getBounds` calls by itself.
 */
#include "game/definitions/structure/Structure.h"

#include <limits>

namespace duzeva::game {

Structure::Structure(Ref<StructureData> data)
    : _data(std::move(data)), _nodes(StructureUtils::reconstructRoot(_data->prototypes)) {}

void Structure::getBounds(Structure* structure, zentile::GRectangle& rectangle, const zentile::GMatrix& matrix) {
    constexpr double FAR = std::numeric_limits<double>::max();

    structure->update();
    // Starts inside out, so that the first corner replaces both. If no node has a symbol it stays
    // so, which the test after the loop catches.
    zentile::GPoint least{FAR, FAR};
    zentile::GPoint most{-FAR, -FAR};
    Vertices corners;
    for (const auto& node : structure->nodes()) {
        if (node->renderDataKey == SNode::NONE) {
            continue;
        }
        structure->data()->symbols.at(node->renderDataKey).computeWorldVertices2(matrix, *node, corners);
        for (const zentile::GPoint& corner : corners) {
            least = {std::min(least.x, corner.x), std::min(least.y, corner.y)};
            most = {std::max(most.x, corner.x), std::max(most.y, corner.y)};
        }
    }
    if (least.x > most.x || least.y > most.y) {
        rectangle = {};
        return;
    }
    rectangle.setTo(least.x, least.y, most.x - least.x, most.y - least.y);
}

void Structure::update() {
    if (!_invalid) {
        return;
    }
    for (const auto& node : _nodes) {
        // Parents come earlier in the list, so one pass is enough and recursing would only repeat
        // work.
        node->updateWorldTransform(true);
    }
    _invalid = false;
    ++_revision;
}

std::vector<Ref<SNode>> StructureUtils::reconstructRoot(const std::vector<StructureData::Prototype>& prototypes) {
    return reconstructTree(make<SNode>(SNodeRecord{.prototypeKey = 0}), prototypes);
}

std::vector<Ref<SNode>> StructureUtils::reconstructTree(SNode* root,
                                                        const std::vector<StructureData::Prototype>& prototypes) {
    std::vector<Ref<SNode>> nodes;
    std::vector<SNode*> waiting{root};
    while (!waiting.empty()) {
        SNode* node = waiting.back();
        waiting.pop_back();
        if (node->prototypeKey != SNode::NONE) {
            instantiatePrototypeOnNode(node, prototypes.at(node->prototypeKey));
            // Cleared so that it is expanded once. The copied nodes may hold prototypes too, which
            // are expanded when their turn comes.
            node->prototypeKey = SNode::NONE;
        }
        // Pushed in reverse, since the stack hands out the last one first: children A, B, C are
        // listed in that order.
        for (int index = node->numChildren() - 1; index >= 0; --index) {
            SNode* child = node->getChildAt(index);
            // The size is the index that `node` itself gets at the end of this round.
            child->parentIndex = static_cast<int>(nodes.size());
            waiting.push_back(child);
        }
        nodes.emplace_back(node);
    }
    return nodes;
}

void StructureUtils::instantiatePrototypeOnNode(SNode* host, const StructureData::Prototype& prototype) {
    // Entry 0 is the host and entry k the k-th record, so parents 0, 1, 0 give the host two
    // children, the first with a child of its own.
    std::vector<SNode*> parents{host};
    for (const SNodeRecord& record : prototype) {
        const auto node = make<SNode>(record);
        parents.at(record.parentIndex)->addChild(node);
        parents.push_back(node);
    }
}

} // namespace duzeva::game
