/*
 * Keeps process-wide tables of classes, enumerations and shared prototypes, and uses them to turn
 * prototypes into objects and back. `createInstance` constructs an object and calls its
 * `bindPrototype`, whose class levels come back here through `z2d_bindPrototype`. A nested
 * prototype re-enters `createInstance` from `GPrototypeProperty::resolve`, which is the recursion
 * that `Nesting` limits. Class and enumeration lookups register the engine's entries first, so
 * they work before any explicit initialization.
 */
#include "zentile2d/proto/GPrototypeFactory.h"

#include "runtime/Text.h"
#include "zentile2d/debug/GDebug.h"
#include "zentile2d/proto/GPrototypeConstructorLookups.h"
#include "zentile2d/proto/GPrototypeHelper.h"
#include "zentile2d/proto/GPrototypeStates.h"

#include <map>

namespace duzeva::zentile {

namespace {

template <class T>
using Table = std::map<std::string, T, std::less<>>;

/// These last for the whole process, through every `init` of the engine.
struct Tables {
    bool hasEngineClasses = false;
    Table<const Class*> classes;
    Table<std::span<const std::string_view>> enums;
    Table<Ref<GPrototype>> references;
};

Tables& tables() {
    // The tables are never destroyed, so a prototype that is removed during static destruction
    // still finds them.
    static auto* const instance = new Tables;
    return *instance;
}

// A missing key gives `T()`: a null class, an empty span or a null reference.
template <class T>
T lookUp(const Table<T>& table, std::string_view key) {
    const auto found = table.find(key);
    return found == table.end() ? T() : found->second;
}

/// Counts how deeply objects are being built inside each other, so that a prototype that refers to itself is an error
/// instead of a stack overflow.
class Nesting {
public:
    explicit Nesting(const GPrototype& prototype) {
        // Depths 0 to 255 pass and the next level is an error. The test comes before the
        // increment, so an exception thrown here leaves the count balanced, although the
        // destructor doesn't run.
        if (depth == MAX_DEPTH) {
            GDebug::error({"Prototype contains itself", prototype.prototypeName});
        }
        ++depth;
    }
    ~Nesting() { --depth; }

private:
    static constexpr int MAX_DEPTH = 256;
    static inline int depth = 0;
};

/// The class registered under a prototype name; an error for any other name.
const Class& requireClass(const std::string& name) {
    const Class* level = GPrototypeFactory::getPrototypeClass(name);
    // The dereference below relies on `error` not returning.
    if (!level) {
        GDebug::error({"Unknown class for prototype", name});
    }
    return *level;
}

} // namespace

void GPrototypeFactory::initializePrototypes() {
    if (!std::exchange(tables().hasEngineClasses, true)) {
        for (const GPrototypeEnum& engineEnum : GPrototypeHelper::engineEnums()) {
            registerEnum(engineEnum.type, engineEnum.names);
        }
        for (const Class* type : GPrototypeHelper::engineClasses()) {
            registerClass(*type);
        }
    }
}

// With the path "com.zentile2d.node.GNode" and the prototype name "node", the class is found as
// its own name, "com_zentile2d_node_GNode" and "node". A later registration replaces an earlier
// one under the same key. The address is stored, so the class description must outlive the tables.
void GPrototypeFactory::registerClass(const Class& type) {
    auto& classes = tables().classes;
    classes[type.name()] = &type;
    classes[text::replaceAll(type.path(), ".", "_")] = &type;
    if (const auto* info = type.extension<GPrototypeInfo>(); info && !info->name.empty()) {
        classes[info->name] = &type;
    }
}

// The span is stored without copying the names, so they must last as long as the process.
void GPrototypeFactory::registerEnum(const std::string& type, std::span<const std::string_view> names) {
    tables().enums[type] = names;
}

const Class* GPrototypeFactory::getPrototypeClass(std::string_view name) {
    initializePrototypes();
    return lookUp(tables().classes, name);
}

std::span<const std::string_view> GPrototypeFactory::getEnumNames(std::string_view type) {
    initializePrototypes();
    return lookUp(tables().enums, type);
}

Ref<IGPrototypable> GPrototypeFactory::createInstance(GPrototype* prototype,
                                                      std::optional<std::vector<Value>> arguments) {
    if (!prototype) {
        GDebug::error("Null prototype");
    }
    const Class* type = prototype->prototypeClass;
    if (!type) {
        GDebug::error("Non existing prototype class " + prototype->prototypeName);
    }
    if (!arguments) {
        arguments = GPrototypeConstructorLookups::getArguments(prototype->prototypeName);
    }
    // A class that can't be created and an object that isn't prototypable both end as null and
    // give the same error.
    const auto instance = type->canCreate() ? as<IGPrototypable>(type->create(*arguments)) : nullptr;
    if (!instance) {
        GDebug::error("Invalid prototype class " + prototype->prototypeName);
    }

    const std::string& referenceId = prototype->referenceId;
    // The object has the class of the referring prototype but takes its values from the one
    // referred to. If that one isn't registered by now, the object is returned unbound.
    const Ref<GPrototype> source = referenceId.empty() ? Ref(prototype) : lookUp(tables().references, referenceId);
    if (!source) {
        GDebug::warning("Invalid prototype reference " + referenceId);
        return instance;
    }
    const Nesting nesting(*prototype);
    instance->bindPrototype(source);
    return instance;
}

Ref<GPrototype> GPrototypeFactory::z2d_getPrototype(GPrototype* prototype, IGPrototypable* instance,
                                                    const std::string& name) {
    // Passing the same prototype through each class level collects all their properties in one
    // place.
    const Ref<GPrototype> filled = prototype ? Ref(prototype) : make<GPrototype>();
    filled->process(instance, name, requireClass(name));
    return filled;
}

void GPrototypeFactory::z2d_bindPrototype(IGPrototypable* instance, GPrototype* prototype, const std::string& name) {
    if (!prototype) {
        GDebug::error("Null prototype");
    }
    // The states must exist before binding, because `GPrototypeProperty::bind` writes to them
    // without a check. Later levels add to the same states.
    if (!instance->z2d_prototypeStates) {
        instance->z2d_prototypeStates = make<GPrototypeStates>();
    }
    prototype->bind(instance, requireClass(name));
}

// The table holds a reference of its own, so the prototype lives until its entry is removed or
// replaced.
void GPrototypeFactory::z2d_addReference(GPrototype* prototype) {
    tables().references[prototype->z2d_id] = prototype;
}

// The entry is found by the current id, so this has to run before `z2d_id` changes.
void GPrototypeFactory::z2d_removeReference(GPrototype* prototype) {
    tables().references.erase(prototype->z2d_id);
}

} // namespace duzeva::zentile
