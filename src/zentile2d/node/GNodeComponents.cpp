// A node's components, and the prototypes that describe a node together with them.
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/postprocess/GPostProcess.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/proto/GPrototypeStates.h"

namespace duzeva::zentile {
namespace {

// Manages the components attached to a node and turns the node, its components and its children
// into a prototype and back. Components are looked up by class, and adding one also fills the slot
// that the drawing pass takes its renderable from. getPrototype and bindPrototype mirror each
// other and recurse through the children, using the same two group names.
constexpr const char* PROTOTYPE_NAME = "node";
constexpr const char* COMPONENTS_GROUP = "components";
constexpr const char* CHILDREN_GROUP = "children";

} // namespace

// Registers the node's class path, constructor and properties for use by name. The prototype name
// given here is the one that the default prototype methods pass to the factory.
void GNode::describe(ClassBuilder<GNode>& c) {
    c.path("com.zentile2d.node.GNode")
        .extension(GPrototypeInfo{.name = PROTOTYPE_NAME, .defaultChildGroup = "default"})
        .constructor<std::string>()
        .property("cameraGroup", &GNode::cameraGroup, &GNode::setCameraGroup)
        .property("maskRect", &GNode::maskRect, &GNode::setMaskRect)
        .property("name", &GNode::name)
        .property("sameNameChildren", &GNode::sameNameChildren)
        .property("postProcess", &GNode::postProcess, &GNode::setPostProcess)
        .property("useWorldSpace", &GNode::useWorldSpace, &GNode::setUseWorldSpace)
        .property("useWorldColor", &GNode::useWorldColor, &GNode::setUseWorldColor)
        .property("visible", &GNode::visible, &GNode::setVisible)
        .property("x", &GNode::x, &GNode::setX)
        .property("y", &GNode::y, &GNode::setY)
        .property("scaleX", &GNode::scaleX, &GNode::setScaleX)
        .property("scaleY", &GNode::scaleY, &GNode::setScaleY)
        .property("rotation", &GNode::rotation, &GNode::setRotation)
        .property("alpha", &GNode::alpha, &GNode::setAlpha)
        .property("color", &GNode::color, &GNode::setColor);
    // The single channels can be reached as properties but are flagged to stay out of prototypes,
    // unlike color.
    c.property("red", &GNode::red, &GNode::setRed).flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
    c.property("green", &GNode::green, &GNode::setGreen).flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
    c.property("blue", &GNode::blue, &GNode::setBlue).flags(GPrototypeExtras::NOT_IN_PROTOTYPE);
}

// Returns the component, not the node; the new node is reached through the component's z2d_node.
Ref<GComponent> GNode::createWithComponent(const Class& componentClass, const std::string& name) {
    return make<GNode>(name)->addComponent(componentClass);
}

Ref<GSprite> GNode::createWithGSpriteComponent(const std::string& name) {
    return createWithComponent<GSprite>(name);
}

// Gives the first match in the order of adding, or null. An instance of a subclass matches too, so
// asking for a base class can return a derived component.
Ref<GComponent> GNode::getComponent(const Class& componentClass) const {
    requireNotDisposed();
    for (const auto& component : z2d_components) {
        if (componentClass.isInstance(component.object())) {
            return component;
        }
    }
    return nullptr;
}

bool GNode::hasComponent(const Class& componentClass) const {
    return getComponent(componentClass) != nullptr;
}

Ref<GComponent> GNode::z2d_addComponent(const Class& componentClass) {
    // A component that already matches the class is returned instead of a second one being made.
    if (auto existing = getComponent(componentClass)) {
        return existing;
    }
    const auto component = componentClass.canCreate() ? as<GComponent>(componentClass.create()) : nullptr;
    if (!component) {
        GDebug::error("Invalid components.");
    }
    component->z2d_node = this;
    noteDrawChange();
    // GSprite is tested first because it is a renderable too and has a slot of its own.
    // activeRenderable prefers that slot, so a node with a sprite and another renderable draws the
    // sprite.
    if (const auto sprite = as<GSprite>(component)) {
        z2d_defaultRenderable = sprite;
    } else if (const auto renderable = as<IGRenderable>(component)) {
        z2d_renderable = renderable;
    }
    z2d_components.push_back(component);
    return component;
}

Ref<GComponent> GNode::addComponent(const Class& componentClass) {
    const auto component = z2d_addComponent(componentClass);
    component->init();
    component->z2d_start();
    return component;
}

Ref<GComponent> GNode::addComponentPrototype(GPrototype* prototype) {
    requireNotDisposed();
    if (!prototype || !prototype->prototypeClass) {
        GDebug::error("Invalid components.");
    }
    const auto component = z2d_addComponent(*prototype->prototypeClass);
    component->init();
    // The prototype is bound between init and start, so its values are applied over what init sets
    // up and are in place when the component starts.
    component->bindPrototype(prototype);
    component->z2d_start();
    return component;
}

void GNode::removeComponent(const Class& componentClass) {
    // This reference keeps the component alive after it is erased from the list, so that it can
    // still be disposed at the end.
    const auto component = getComponent(componentClass);
    if (!component) {
        return;
    }
    std::erase(z2d_components, component);
    noteDrawChange();
    if (as<GSprite>(component)) {
        z2d_defaultRenderable = nullptr;
    } else if (as<IGRenderable>(component)) {
        z2d_renderable = nullptr;
    }
    component->z2d_dispose();
}

void GNode::disposeComponents() {
    // Disposes from the last added to the first. Each component leaves the list before its
    // disposal, and the list is checked again every turn, so one added meanwhile is disposed as
    // well.
    while (!z2d_components.empty()) {
        const Ref<GComponent> component = z2d_components.back();
        z2d_components.pop_back();
        component->z2d_dispose();
    }
    noteDrawChange();
    z2d_defaultRenderable = nullptr;
    z2d_renderable = nullptr;
}

Ref<GPrototype> GNode::getPrototypeDefault(GPrototype* prototype) {
    return GPrototypeFactory::z2d_getPrototype(prototype, this, PROTOTYPE_NAME);
}

void GNode::bindPrototypeDefault(GPrototype* prototype) {
    GPrototypeFactory::z2d_bindPrototype(this, prototype, PROTOTYPE_NAME);
}

// Starts from the node's own properties, then adds one entry per component and one per child; each
// child's entry holds its own subtree in the same way.
Ref<GPrototype> GNode::getPrototype(GPrototype* prototype) {
    const auto result = getPrototypeDefault(prototype);
    for (const auto& component : z2d_components) {
        result->addChild(component->getPrototype(), COMPONENTS_GROUP);
    }
    callOnChild([&result](GNode* child) { result->addChild(child->getPrototype(), CHILDREN_GROUP); });
    return result;
}

void GNode::bindPrototype(GPrototype* prototype) {
    // The node's own properties come first because sameNameChildren is among them and decides
    // below how child entries are matched.
    bindPrototypeDefault(prototype);
    for (const auto& entry : prototype->getGroup(COMPONENTS_GROUP)) {
        addComponentPrototype(entry);
    }
    for (const auto& entry : prototype->getGroup(CHILDREN_GROUP)) {
        const auto childName = sameNameChildren ? nullptr : entry->getProperty("name");
        // When a child named "arm" exists, an entry named "arm" is bound onto it instead of adding
        // another. With sameNameChildren set, or for an entry without a name, a new child is
        // created; an instance that is not a node is not added.
        if (const auto namesake = childName ? getChildByName(childName->value.toText()) : nullptr) {
            namesake->bindPrototype(entry);
        } else if (const auto child = as<GNode>(GPrototypeFactory::createInstance(entry))) {
            addChild(child);
        }
    }
}

void GNode::setPrototypeState(const std::string& stateName) {
    // The current state changes only once applyState succeeds, so a failed state can be tried
    // again. Asking for the current state does nothing.
    if (stateName != z2d_currentState && z2d_prototypeStates && z2d_prototypeStates->applyState(this, stateName)) {
        z2d_currentState = stateName;
    }
}

} // namespace duzeva::zentile
