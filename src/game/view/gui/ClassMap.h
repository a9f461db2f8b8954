#pragma once

#include "runtime/Object.h"

#include <string>
#include <vector>

namespace duzeva::game {

/// Ids and the classes that they stand for, in the order in which they were mapped.
class ClassMap : public virtual Object {
public:
    void mapClass(const std::string& id, const Class& type);
    template <class T>
    void mapClass(const std::string& id) {
        mapClass(id, classOf<T>());
    }

    /// The class of the first entry with that id, or null.
    const Class* getClass(std::string_view id) const;
    /// The id of the first entry whose class is exactly the object's, not a base of it; empty when none is.
    std::string getId(const Object* object) const;

private:
    std::vector<std::string> _ids;
    std::vector<const Class*> _classes;
};

} // namespace duzeva::game
