#pragma once

#include "core/platform/IPersistentStorage.h"

#include <functional>

namespace duzeva::core {

/// Portable code's way to the platform's settings stores.
class PersistentStorage {
public:
    using Factory = std::function<Ref<IPersistentStorage>(const std::string& key)>;

    /// Throws when a factory is installed already.
    static void init(Factory factory);
    /// Undoes `init` and forgets the stores made, for programs that start the client more than once.
    static void reset();

    /// The same store for the same key.
    static Ref<IPersistentStorage> getByKey(const std::string& key);
};

} // namespace duzeva::core
