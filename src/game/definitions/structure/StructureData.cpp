/*
 * Checks that structure data can be expanded and played, and throws at the first problem.
 * References come first, because sizing the prototypes uses their keys as plain indexes. Sizing
 * then adds up nested prototypes from the inside out, which finds oversized and self-containing
 * ones without creating a node.
 */
#include "game/definitions/structure/StructureData.h"

#include <algorithm>
#include <fmt/format.h>

namespace duzeva::game {

namespace {

using Prototypes = std::vector<StructureData::Prototype>;

// `NONE` stands for no reference and passes, so a table of 3 accepts -1 to 2.
void checkKey(int key, std::size_t tableSize, const char* kind) {
    if (key != SNode::NONE && (key < 0 || key >= static_cast<int>(tableSize))) {
        throw Exception(fmt::format("The structure has no {} {}", kind, key));
    }
}

/// How many of a prototype's records hang under its host, at 0, and under each of its records.
std::vector<int> countChildren(const StructureData::Prototype& prototype) {
    std::vector<int> counts(prototype.size() + 1);
    for (int index = 0; index < std::ssize(prototype); ++index) {
        const int parent = prototype[index].parentIndex;
        // Parent 0 is the host and k the k-th record, so the record at index 2 may hang under 0, 1
        // or 2. A later one would not exist yet when the nodes are created in order.
        if (parent < 0 || parent > index) {
            throw Exception(fmt::format("Node {} of a prototype has no earlier parent {}", index, parent));
        }
        ++counts[parent];
    }
    return counts;
}

int childrenNeededBy(const Animation& animation) {
    int needed = 0;
    for (const auto& timeline : animation.timelines) {
        if (timeline->childIndex() < 0) {
            throw Exception("A timeline has a negative child index");
        }
        // A timeline that moves child 4 needs five children.
        needed = std::max(needed, timeline->childIndex() + 1);
    }
    return needed;
}

void checkReferences(const StructureData& data) {
    std::vector<std::vector<int>> children;
    std::ranges::transform(data.prototypes, std::back_inserter(children), countChildren);
    std::vector<int> needed;
    std::ranges::transform(data.animations, std::back_inserter(needed), childrenNeededBy);

    for (std::size_t key = 0; key < data.prototypes.size(); ++key) {
        for (std::size_t index = 0; index < data.prototypes[key].size(); ++index) {
            const SNodeRecord& node = data.prototypes[key][index];
            checkKey(node.animationKey, data.animations.size(), "animation");
            checkKey(node.renderDataKey, data.symbols.size(), "symbol");
            checkKey(node.prototypeKey, data.prototypes.size(), "prototype");

            // Expansion adds the top nodes of a nested prototype after the node's own children, so
            // 2 own and 3 adopted ones allow the child indexes 0 to 4.
            const int adopted = node.prototypeKey == SNode::NONE ? 0 : children[node.prototypeKey].front();
            if (node.animationKey != SNode::NONE && needed[node.animationKey] > children[key][index + 1] + adopted) {
                throw Exception(fmt::format("Animation {} moves a child that its node lacks", node.animationKey));
            }
        }
    }
}

/// Sizes the prototypes from the innermost outwards. Those on a cycle never get their turn.
void checkExpansion(const Prototypes& prototypes) {
    std::vector<std::vector<std::size_t>> users(prototypes.size());
    std::vector<std::size_t> unsizedParts(prototypes.size());
    std::vector<std::size_t> sizes;
    std::vector<std::size_t> sized;
    for (std::size_t key = 0; key < prototypes.size(); ++key) {
        sizes.push_back(prototypes[key].size());
        for (const SNodeRecord& node : prototypes[key]) {
            if (node.prototypeKey != SNode::NONE) {
                // A prototype used twice is entered twice and counted twice, so its size is added
                // for each use and the count still ends at 0.
                users[node.prototypeKey].push_back(key);
                ++unsizedParts[key];
            }
        }
        if (unsizedParts[key] == 0) {
            sized.push_back(key);
        }
    }

    // The list grows while it is walked, hence an index instead of iterators.
    for (std::size_t next = 0; next < sized.size(); ++next) {
        const std::size_t key = sized[next];
        // Tested before the size is passed on, so each use adds at most `MAX_NODES` to a sum,
        // however deep the nesting.
        if (sizes[key] > StructureData::MAX_NODES) {
            throw Exception("The structure has too many nodes");
        }
        for (const std::size_t user : users[key]) {
            // A prototype of 2 nodes that each hold one of 3 nodes comes to 2 + 3 + 3 = 8.
            sizes[user] += sizes[key];
            if (--unsizedParts[user] == 0) {
                sized.push_back(user);
            }
        }
    }
    if (sized.size() < prototypes.size()) {
        throw Exception("A prototype of the structure contains itself");
    }
}

} // namespace

void StructureData::validate() const {
    if (prototypes.empty()) {
        throw Exception("The structure has no prototype 0");
    }
    checkReferences(*this);
    checkExpansion(prototypes);
}

} // namespace duzeva::game
