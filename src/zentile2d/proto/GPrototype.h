#pragma once

#include "runtime/OrderedMap.h"
#include "zentile2d/proto/GPrototypeProperty.h"

#include <string>
#include <vector>

namespace duzeva::zentile {

/// An engine object as data: a registered class, property values, and named groups of child prototypes.
class GPrototype final : public virtual Object {
public:
    using Group = std::vector<Ref<GPrototype>>;

    /// Takes the members that `level`, the class registered under `name`, declares itself. The first call decides the
    /// class.
    void process(IGPrototypable* instance, const std::string& name, const Class& level);

    /// Binds the members that `level` declares itself.
    void bind(IGPrototypable* instance, const Class& level);

    void addChild(GPrototype* prototype, const std::string& group);

    /// In the order added; empty for a group that doesn't exist.
    const Group& getGroup(std::string_view group) const;

    bool hasProperty(std::string_view name) const { return properties.contains(name); }
    Ref<GPrototypeProperty> getProperty(std::string_view name) const { return properties.get(name); }

    /// A member that no class of the chain declares becomes a plain text, which the generic binding leaves alone.
    void setPropertyFromString(const std::string& name, const std::string& text);

    /// Replaces any property of that name.
    Ref<GPrototypeProperty> createPrototypeProperty(const std::string& name, const std::string& type, int extras,
                                                    const Value& value = {});

    /// The member behind a full property name, in the prototype's class or the nearest base that has it; or null.
    const Property* findMember(std::string_view name) const;

    /// The id that other prototypes refer to this one by.
    std::string z2d_id;
    /// When not empty, this prototype only stands for the one registered under that id.
    std::string referenceId;
    std::string prototypeName;
    const Class* prototypeClass = nullptr;
    OrderedMap<std::string, Ref<GPrototypeProperty>> properties;
    OrderedMap<std::string, Group> children;
};

} // namespace duzeva::zentile
