#pragma once

#include "host/testing/OffscreenGraphics.h"
#include "support/ui/PackageDraft.h"
#include "support/zentile2d/SceneTest.h"
#include "ui/view/View.h"
#include "ui/zentile/ZentileFramework.h"

namespace duzeva::ui {

/// The scene-graph backend on the running engine, attached to the stage as the application attaches it.
class BackendTest : public zentile::SceneTest {
protected:
    ~BackendTest() override;

    /// A framework with a camera and a `GUI` component of its own.
    Ref<ZentileFramework> addFramework();

    /// Loads `package`, for a design as large as the stage, and shows a view of this one control.
    void show(const std::string& rootControl);

    template <class T>
    Ref<T> get(std::string_view id) const {
        return view->component<T>(id);
    }

    PackageDraft package;
    Ref<ZentileFramework> framework;
    Ref<UIFactory> factory;
    Ref<View> view;
};

} // namespace duzeva::ui
