#pragma once

#include "sound/ISound.h"

namespace duzeva::sound {

/// Makes sounds of the class that the platform has named.
class SoundFactory {
public:
    static void setFactory(const Class& soundClass) { _clazz = &soundClass; }
    /// Undoes `setFactory`, for programs that start the client more than once.
    static void reset() { _clazz = nullptr; }

    /// Null when no class is installed.
    static Ref<ISound> create() { return _clazz ? cast<ISound>(_clazz->create()) : nullptr; }

private:
    static inline const Class* _clazz = nullptr;
};

} // namespace duzeva::sound
