/*
 * Sorts the named nodes of a structure into groups once, at construction, and later switches a
 * whole group with one call. Each group remembers the last visibility set, which saves work on
 * repeated calls.
 */
#include "game/definitions/structure/VisibilityController.h"

#include "game/definitions/structure/Structure.h"

namespace duzeva::game {

VisibilityController::VisibilityController(Structure* structure, const std::vector<std::string>& groupNames)
    : _structure(structure) {
    for (const auto& node : _structure->nodes()) {
        for (const std::string& groupName : groupNames) {
            // A substring match: "door" takes in "door_left", and a node may join several groups.
            if (!node->name.empty() && node->name.find(groupName) != std::string::npos) {
                addNodeToGroup(groupName, node);
            }
        }
    }
}

void VisibilityController::addNodeToGroup(const std::string& groupName, SNode* node) {
    _groups[groupName].nodes.emplace_back(node);
}

void VisibilityController::setVisibility(const std::string& groupName, bool visible) {
    const auto found = _groups.find(groupName);
    if (found == _groups.end() || found->second.visible == visible) {
        return;
    }
    found->second.visible = visible;
    for (const auto& node : found->second.nodes) {
        node->visible = visible;
    }
    // Reached after a real change of the group's flag, so repeated calls cost no invalidation.
    _structure->invalidate();
}

const std::vector<Ref<SNode>>& VisibilityController::getNodes(const std::string& groupName) const {
    static const std::vector<Ref<SNode>> none;
    const auto found = _groups.find(groupName);
    return found == _groups.end() ? none : found->second.nodes;
}

} // namespace duzeva::game
