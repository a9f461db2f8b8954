/*
 * Keeps ids and class pointers in two parallel vectors and searches them from the front, so a
 * lookup that matches two entries returns the earlier one.
 */
#include "game/view/gui/ClassMap.h"

namespace duzeva::game {

void ClassMap::mapClass(const std::string& id, const Class& type) {
    _ids.push_back(id);
    // Only the address is kept, so the class must outlive the map.
    _classes.push_back(&type);
}

const Class* ClassMap::getClass(std::string_view id) const {
    for (std::size_t i = 0; i < _ids.size(); ++i) {
        if (_ids[i] == id) {
            return _classes[i];
        }
    }
    return nullptr;
}

std::string ClassMap::getId(const Object* object) const {
    if (object == nullptr) {
        return {};
    }
    const Class* type = &object->getClass();
    for (std::size_t i = 0; i < _classes.size(); ++i) {
        if (_classes[i] == type) {
            return _ids[i];
        }
    }
    return {};
}

} // namespace duzeva::game
