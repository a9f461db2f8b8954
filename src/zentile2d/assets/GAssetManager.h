#pragma once

#include "zentile2d/assets/GAsset.h"
#include "zentile2d/callbacks/GCallback.h"

#include <map>
#include <string>
#include <vector>

namespace duzeva::zentile {

/// Holds assets, a queue of those still to load, and the signals of a loader. The engine itself loads nothing.
class GAssetManager : public virtual Object {
public:
    std::map<std::string, Ref<GAsset>> z2d_references;
    std::vector<Ref<GAsset>> z2d_loadQueue;
    GCallback1<GAsset*> z2d_onAssetLoading;
    GCallback0 z2d_onQueueLoaded;
    GCallback1<GAsset*> z2d_onQueueFailed;
};

} // namespace duzeva::zentile
