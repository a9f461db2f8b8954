/*
 * Holds static objects in a map from type to a second map from id to object. Objects go in through
 * `addObject` and come out through `getObject`, so the same id may occur under different types.
 * `describe` registers `destroy` as the pre-destroy step, which lets go of the references.
 */
#include "game/definitions/data/StaticDataDatabase.h"

#include "core/log/Logger.h"
#include "runtime/Exception.h"

#include <fmt/format.h>

namespace duzeva::game {
namespace {

core::ILogger& logger() {
    static const Ref<core::ILogger> instance = core::Logger::getLogger("StaticDataDatabase");
    return *instance;
}

} // namespace

void StaticDataDatabase::describe(ClassBuilder<StaticDataDatabase>& c) {
    c.preDestroy(&StaticDataDatabase::destroy);
}

void StaticDataDatabase::addObject(const std::string& staticObjectType, IStaticObject* object) {
    // The index operator creates the inner map for a new type. `try_emplace` leaves an entry that
    // is already there untouched, so a duplicate throws and the first object stays.
    const bool isNew = _data[staticObjectType].try_emplace(object->id(), object).second;
    if (!isNew) {
        throw Exception(fmt::format("Object type '{}' with id:'{}' already exist in database, try added:'{}'",
                                    staticObjectType, object->id(), object->toString()));
    }
}

Ref<IStaticObject> StaticDataDatabase::getObject(const std::string& staticObjectType, const std::string& id) const {
    const auto objects = _data.find(staticObjectType);
    if (objects == _data.end()) {
        logger().warn("Object type:{0} not exist in database.", {staticObjectType});
        return nullptr;
    }
    const auto found = objects->second.find(id);
    if (found == objects->second.end()) {
        logger().warn("Object type:{0} nad id:{1} not exist in database.", {staticObjectType, id});
        return nullptr;
    }
    return found->second;
}

} // namespace duzeva::game
