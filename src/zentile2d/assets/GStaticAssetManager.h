#pragma once

#include "zentile2d/assets/GAssetManager.h"

namespace duzeva::zentile {

/// The engine's asset manager, for the whole process.
class GStaticAssetManager {
public:
    static void setInstance(GAssetManager* manager) { z2d_instance = manager; }

    static inline Ref<GAssetManager> z2d_instance;
};

} // namespace duzeva::zentile
