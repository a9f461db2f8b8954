#pragma once

#include "zentile2d/proto/IGPrototypable.h"

namespace duzeva::zentile {

class GNode;

/// A piece of behaviour on one node. `GNode::addComponent` makes it, calls `init`, and starts it; it ends when it is
/// removed or its node is disposed.
class GComponent : public IGPrototypable {
public:
    static void describe(ClassBuilder<GComponent>& c);

    /// Null once the component is disposed.
    const Ref<GNode>& node() const { return z2d_node; }

    bool isActive() const { return z2d_active; }
    virtual void setActive(bool value) { z2d_active = value; }

    /// Called once the component has its node, and before a prototype is bound.
    virtual void init() {}
    /// Calls `onStart`, once, if the component is active.
    void z2d_start();
    virtual void z2d_dispose();

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

protected:
    virtual void onStart() {}
    /// The component still has its node here.
    virtual void onDispose() {}

private:
    friend class GNode;

    Ref<GNode> z2d_node;
    bool z2d_active = true;
    bool z2d_started = false;
};

} // namespace duzeva::zentile
