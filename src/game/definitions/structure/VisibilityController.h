#pragma once

#include "runtime/Object.h"

#include <map>
#include <vector>

namespace duzeva::game {

class SNode;
class Structure;

/// Shows and hides groups of a structure's nodes. A node joins each group whose name is part of its own.
class VisibilityController final : public virtual Object {
public:
    VisibilityController(Structure* structure, const std::vector<std::string>& groupNames);

    void addNodeToGroup(const std::string& groupName, SNode* node);
    /// Acts only on a change, and every group starts as visible, whatever its nodes are.
    void setVisibility(const std::string& groupName, bool visible);
    /// Empty for a group that no node has joined.
    const std::vector<Ref<SNode>>& getNodes(const std::string& groupName) const;

private:
    struct Group {
        std::vector<Ref<SNode>> nodes;
        bool visible = true;
    };

    Ref<Structure> _structure;
    std::map<std::string, Group> _groups;
};

} // namespace duzeva::game
