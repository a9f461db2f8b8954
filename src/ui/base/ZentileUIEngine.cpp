/*
 * Answers the UI's questions about its engine from the process-wide `Zentile2D` instance, which
 * each method here fetches anew.
 */
#include "ui/base/ZentileUIEngine.h"

#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/project/GProject.h"

namespace duzeva::ui {

using zentile::Zentile2D;

bool ZentileUIEngine::isInitialized() const {
    return Zentile2D::getInstance()->isInitialized();
}

Ref<Object> ZentileUIEngine::nativeStage() const {
    const Ref context = Zentile2D::getInstance()->getContext();
    // Without a context there is no stage, and callers get null.
    if (!context) {
        return nullptr;
    }
    return context->getNativeStage();
}

zentile::GCallback1<double>& ZentileUIEngine::onUpdate() {
    // The engine's own callback is returned by reference, so listeners added to it hang on the
    // engine itself.
    return Zentile2D::getInstance()->onUpdate;
}

zentile::GCallback1<zentile::GMouseInput*>& ZentileUIEngine::onMouseInput() {
    return Zentile2D::getInstance()->onMouseInput;
}

zentile::GCallback2<int, int>& ZentileUIEngine::onResize() {
    return Zentile2D::getInstance()->getContext()->onResize;
}

} // namespace duzeva::ui
