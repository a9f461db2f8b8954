#pragma once

#include "runtime/Object.h"

namespace duzeva::sound {

class SoundInstance;

/// Where a sound line gets the sounds that it appends: its manager.
class ISoundInstances : public virtual Object {
public:
    /// An instance of the sound of that key, which does not start by itself. Throws for a key that is not registered.
    virtual Ref<SoundInstance> getInstance(const std::string& key) = 0;
};

} // namespace duzeva::sound
