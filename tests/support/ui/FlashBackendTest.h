#pragma once

#include "display/DisplayStage.h"
#include "host/testing/OffscreenGraphics.h"
#include "support/ui/PackageDraft.h"
#include "support/zentile2d/SceneTest.h"
#include "ui/displaylist/FlashFramework.h"
#include "ui/view/View.h"

namespace duzeva::ui {

/// The display-list backend on the running engine, its root on the process's display stage as the application puts
/// it there.
class FlashBackendTest : public zentile::SceneTest {
protected:
    FlashBackendTest();
    ~FlashBackendTest() override;

    /// A framework whose root is a new group on the stage.
    Ref<FlashFramework> addFramework();

    /// Loads `package`, for a design as large as the stage, and shows a view of this one control.
    void show(const std::string& rootControl);

    template <class T>
    Ref<T> get(std::string_view id) const {
        return view->component<T>(id);
    }

    const Ref<display::DisplayStage> stage;
    PackageDraft package;
    Ref<FlashFramework> framework;
    Ref<UIFactory> factory;
    Ref<View> view;
};

} // namespace duzeva::ui
