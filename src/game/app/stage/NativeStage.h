#pragma once

#include "ui/stage/INativeStage.h"

namespace duzeva::game {

/// What every platform's stage shares: it keeps the size and orientation, and fits the engine to a new size.
class NativeStage : public ui::INativeStage {
public:
    explicit NativeStage(Object* native) : _native(native) {}

    int width() const override { return _width; }
    int height() const override { return _height; }
    const std::string& orientation() const override { return _orientation; }
    bool canBeClosed() const override { return false; }
    bool closeApplication() override { return false; }

protected:
    /// To be called after storing a new size. The engine is resized before any listener runs.
    virtual void onStageResize();

    Ref<Object> _native;
    int _width = 0;
    int _height = 0;
    std::string _orientation = ORIENTATION_RIGHT_SIDE_UP;
};

} // namespace duzeva::game
