#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// What is built from one static data file.
class IStaticObject : public virtual Object {
public:
    /// The `StaticObjectId` under which it is filed.
    virtual const std::string& id() const = 0;
};

/// The kinds of static data objects.
struct StaticObjectType {
    static constexpr const char* FILTER = "FILTER";
    static constexpr const char* SHOP = "SHOP";
    static constexpr const char* ACHIEVEMENT = "ACHIEVEMENT";
    static constexpr const char* ANIMATION_LOCATION = "ANIMATION_LOCATION";
    static constexpr const char* CLIENT_CONFIG = "CLIENT_CONFIG";
};

/// Keeps the layouts and settings that the client reads from small JSON files at start-up.
class IStaticDataDatabase : public virtual Object {
public:
    /// Throws when the type already has an object of that id.
    virtual void addObject(const std::string& staticObjectType, IStaticObject* object) = 0;

    /// Null, with a warning, when there is no such object.
    virtual Ref<IStaticObject> getObject(const std::string& staticObjectType, const std::string& id) const = 0;
};

} // namespace duzeva::game
