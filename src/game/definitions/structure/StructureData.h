#pragma once

#include "game/definitions/structure/Animation.h"
#include "game/definitions/structure/SNode.h"
#include "game/definitions/structure/SSymbol.h"

namespace duzeva::game {

/// The scene that a locomotive or wagon is drawn from, shared by all its `Structure` instances.
struct StructureData final : public virtual Object {
    using Prototype = std::vector<SNodeRecord>;

    /// The most nodes that a prototype may expand to. Nested ones multiply, so a tiny file could ask for billions.
    static constexpr std::size_t MAX_NODES = 65536;

    /// Throws unless it can be instantiated and played: there is a root, every index names something, and no prototype
    /// contains itself or exceeds `MAX_NODES`.
    void validate() const;

    /// The first is the content of the root.
    std::vector<Prototype> prototypes;
    std::vector<SSymbol> symbols;
    std::vector<Animation> animations;
};

} // namespace duzeva::game
