#pragma once

#include "sound/ISound.h"

namespace duzeva::sound {

/// Makes sounds of the class that the platform has named, and has the platform keep room for their channels.
class SoundFactory {
public:
    /// Has the platform keep room for as many channels playing at once, so that starting them allocates nothing.
    using KeepChannelRoom = void (*)(std::size_t channels);

    static void setFactory(const Class& soundClass, KeepChannelRoom keepChannelRoom = nullptr) {
        _clazz = &soundClass;
        _keepChannelRoom = keepChannelRoom;
    }
    /// Undoes `setFactory`, for programs that start the client more than once.
    static void reset() {
        _clazz = nullptr;
        _keepChannelRoom = nullptr;
    }
    /// The sound managers call it as they make room for more sounds at once; it never lowers the room.
    static void keepChannelRoom(std::size_t channels) {
        if (_keepChannelRoom) {
            _keepChannelRoom(channels);
        }
    }

    /// Null when no class is installed.
    static Ref<ISound> create() { return _clazz ? cast<ISound>(_clazz->create()) : nullptr; }

private:
    static inline const Class* _clazz = nullptr;
    static inline KeepChannelRoom _keepChannelRoom = nullptr;
};

} // namespace duzeva::sound
