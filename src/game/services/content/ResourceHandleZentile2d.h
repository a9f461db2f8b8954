#pragma once

#include "core/resources/ResourceHandle.h"
#include "game/services/content/ForegroundWait.h"

namespace duzeva::game {

/// The handle of a picture for the UI. It makes a `UITexture` of its loader's image, which lasts as long as it does.
class ResourceHandleZentile2d final : public core::ResourceHandle {
public:
    using ResourceHandle::ResourceHandle;

private:
    void onResourceComplete(core::ResourceLoader* loader) override;
    Value processResource(const Value& resource) override;
    void internalDestroy() override;
    void processComplete();

    ForegroundWait _foreground;
};

} // namespace duzeva::game
