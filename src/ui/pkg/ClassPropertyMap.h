#pragma once

#include "runtime/Class.h"

namespace duzeva::ui {

/// The type name of each property that a view may set on one class.
using PropertyMap = std::map<std::string, std::optional<std::string>, std::less<>>;

/// The property maps of all the classes that a package's views may use.
///
/// As text it is one block for each class, with an empty line between them: the class name, then a line with the
/// name and a line with the type of each property.
class ClassPropertyMap {
public:
    /// Null for a class that is not listed.
    const PropertyMap* get(std::string_view className) const;
    /// Lists the setters of `type` and its bases under that name.
    void set(const std::string& className, const Class& type);
    void set(const std::string& className, PropertyMap properties) { _map[className] = std::move(properties); }

    /// Each class that the text names replaces its earlier entry as a whole.
    void merge(std::string_view text);
    /// Classes and properties come sorted by name.
    std::string serialize() const;

private:
    std::map<std::string, PropertyMap, std::less<>> _map;
};

} // namespace duzeva::ui
