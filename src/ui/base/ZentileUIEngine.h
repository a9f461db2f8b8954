#pragma once

#include "ui/base/IUIEngine.h"

namespace duzeva::ui {

/// The process's 2D engine, as the UI framework sees it.
class ZentileUIEngine final : public IUIEngine {
public:
    bool isInitialized() const override;
    Ref<Object> nativeStage() const override;

    zentile::GCallback1<double>& onUpdate() override;
    zentile::GCallback1<zentile::GMouseInput*>& onMouseInput() override;
    zentile::GCallback2<int, int>& onResize() override;
};

} // namespace duzeva::ui
