#pragma once

#include "runtime/Object.h"

#include <map>

namespace duzeva::ui {

class UIFactory;
class UIFramework;

/// The class table: makes the object that a class name in a view description stands for. This one knows what needs no
/// backend. The backend and the game derive from it and add their classes in their constructors.
class DescriptorFactory : public virtual Object {
public:
    struct Entry {
        /// The class of what is made, whose description lists the properties that a view may set.
        const Class* type;
        Ref<Object> (*create)(UIFactory* factory, UIFramework* framework);
    };
    using Table = std::map<std::string, Entry, std::less<>>;

    DescriptorFactory();

    /// Names are compared exactly. Throws `Exception` for one that is not in the table.
    Ref<Object> instantiate(std::string_view className, UIFactory* factory, UIFramework* framework) const;

    /// Null for a name that is not in the table.
    const Class* findClass(std::string_view className) const;
    const Table& entries() const { return _entries; }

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

    Table _entries;
};

} // namespace duzeva::ui
