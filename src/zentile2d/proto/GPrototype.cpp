/*
 * Copies an object's described members into named properties and writes them back, one class level
 * at a time. `process` and `bind` handle only what the given level declares, so a whole object
 * takes one call for each class in its chain. The most derived class has to be processed first, as
 * the first call sets the class from which `findMember` walks up to the bases.
 */
#include "zentile2d/proto/GPrototype.h"

namespace duzeva::zentile {

namespace {

bool isInPrototype(const Property& member) {
    return (member.flags & GPrototypeExtras::NOT_IN_PROTOTYPE) == 0;
}

const Property* findOwnMember(const Class& type, std::string_view name) {
    // Only the part before the first dot names the member, so "x.a.b" finds "x". Without a dot,
    // `find` returns `npos` and `substr` keeps the whole name.
    const std::string_view memberName = name.substr(0, name.find('.'));
    for (const Property& member : type.ownProperties()) {
        if (member.name == memberName && isInPrototype(member)) {
            return &member;
        }
    }
    return nullptr;
}

} // namespace

void GPrototype::process(IGPrototypable* instance, const std::string& name, const Class& level) {
    if (!prototypeClass) {
        prototypeName = name;
        prototypeClass = &level;
    }
    for (const Property& member : level.ownProperties()) {
        // Members without a getter have no value to read and are skipped.
        if (isInPrototype(member) && member.get) {
            createPrototypeProperty(member.name, member.typeName, member.flags)->setDynamicValue(member.get(instance));
        }
    }
}

void GPrototype::bind(IGPrototypable* instance, const Class& level) {
    // Goes through the stored properties rather than the class's members, so a member without a
    // stored property keeps its current value. Properties that belong to another level wait for
    // that level's call.
    for (const auto& property : properties.values()) {
        if (findOwnMember(level, property->name) && (property->extras & GPrototypeExtras::IGNORE_AUTO_BIND) == 0) {
            property->bind(instance);
        }
    }
}

void GPrototype::addChild(GPrototype* prototype, const std::string& group) {
    children[group].emplace_back(prototype);
}

const GPrototype::Group& GPrototype::getGroup(std::string_view group) const {
    // Static, so that the returned reference stays valid after the call.
    static const Group none;
    const Group* found = children.find(group);
    return found ? *found : none;
}

void GPrototype::setPropertyFromString(const std::string& name, const std::string& text) {
    // The member's declared type decides how the text is read. Before `process` has set a class,
    // no member is found and every property becomes a plain "String".
    if (const Property* member = findMember(name)) {
        createPrototypeProperty(name, member->typeName, member->flags)->setStringValue(text);
    } else {
        createPrototypeProperty(name, "String", 0, text);
    }
}

Ref<GPrototypeProperty> GPrototype::createPrototypeProperty(const std::string& name, const std::string& type,
                                                            int extras, const Value& value) {
    const auto property = make<GPrototypeProperty>(name, type, extras);
    property->value = value;
    properties.set(name, property);
    return property;
}

const Property* GPrototype::findMember(std::string_view name) const {
    // The nearest class wins when a base declares a member of the same name. A null
    // `prototypeClass` skips the loop.
    for (const Class* level = prototypeClass; level; level = level->base()) {
        if (const Property* member = findOwnMember(*level, name)) {
            return member;
        }
    }
    return nullptr;
}

} // namespace duzeva::zentile
