#pragma once

#include "runtime/Object.h"

#include <map>

namespace duzeva::ui {

class UIFactory;
class UIFramework;

/// The classes that view descriptions may name, by name: the description of each, and how to make one.
class ClassTable {
public:
    struct Entry {
        /// The class of what is made, whose description lists the properties that a view may set.
        const Class* type;
        Ref<Object> (*create)(UIFactory* factory, UIFramework* framework);
    };
    using Entries = std::map<std::string, Entry, std::less<>>;

    /// Null for a name that is not in the table. Names are compared exactly.
    const Entry* find(std::string_view className) const {
        const auto found = _entries.find(className);
        return found == _entries.end() ? nullptr : &found->second;
    }
    /// Null for a name that is not in the table.
    const Class* findClass(std::string_view className) const {
        const Entry* entry = find(className);
        return entry ? entry->type : nullptr;
    }
    const Entries& entries() const { return _entries; }

    /// Adds `T`, in place of any class of that name. Its constructor takes the UI factory, the framework or nothing.
    template <class T>
    void add(const std::string& className) {
        _entries[className] = {&classOf<T>(), &create<T>};
    }

private:
    template <class T>
    static Ref<Object> create([[maybe_unused]] UIFactory* factory, [[maybe_unused]] UIFramework* framework) {
        if constexpr (std::is_constructible_v<T, UIFactory*>) {
            return make<T>(factory);
        } else if constexpr (std::is_constructible_v<T, UIFramework*>) {
            return make<T>(framework);
        } else {
            return make<T>();
        }
    }

    Entries _entries;
};

} // namespace duzeva::ui
