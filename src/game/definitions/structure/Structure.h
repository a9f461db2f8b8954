#pragma once

#include "game/definitions/structure/StructureData.h"
#include "zentile2d/geom/GRectangle.h"

#include <cstdint>

namespace duzeva::game {

/// One drawable instance of a `StructureData`, with nodes of its own.
class Structure final : public virtual Object {
public:
    explicit Structure(Ref<StructureData> data);

    /// Fills `rectangle` with the bounds of all symbols under `matrix`, hidden ones too. Without symbols it is all 0.
    static void getBounds(Structure* structure, zentile::GRectangle& rectangle, const zentile::GMatrix& matrix);

    const Ref<StructureData>& data() const { return _data; }
    /// The root, then all other nodes depth first.
    const std::vector<Ref<SNode>>& nodes() const { return _nodes; }

    /// Brings the nodes' world values up to date, if `invalidate` has been called since the last time.
    void update();
    /// Whoever changes a node calls this.
    void invalidate() { _invalid = true; }
    /// Grows at each `update` that brings the world values up to date, so that what is worked out from them can be
    /// kept until they change.
    std::uint64_t revision() const { return _revision; }

private:
    Ref<StructureData> _data;
    std::vector<Ref<SNode>> _nodes;
    bool _invalid = true;
    std::uint64_t _revision = 0;
};

/// Expands the prototypes of valid structure data into a tree of nodes.
namespace StructureUtils {

/// `reconstructTree` of a new root that holds prototype 0.
std::vector<Ref<SNode>> reconstructRoot(const std::vector<StructureData::Prototype>& prototypes);
/// Expands every prototype at and below `root`, and lists the nodes depth first.
std::vector<Ref<SNode>> reconstructTree(SNode* root, const std::vector<StructureData::Prototype>& prototypes);
/// Hangs a copy of the prototype's nodes under `host`.
void instantiatePrototypeOnNode(SNode* host, const StructureData::Prototype& prototype);

} // namespace StructureUtils

} // namespace duzeva::game
