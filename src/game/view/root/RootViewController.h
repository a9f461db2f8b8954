#pragma once

#include "ui/view/IRootController.h"

namespace duzeva::ui {
class View;
} // namespace duzeva::ui

namespace duzeva::game {

/// The base of the root UI's two views, which fill the screen.
class RootViewController : public ui::IRootController {
public:
    Ref<ui::IBaseControl> view() const override;
    void created() override;
    void init() override {}
    void deinit() override {}
    void isblocked(bool) override {}
    void updateSize(double stageWidth, double stageHeight, double maxWidth, bool stretchHeight) override;

protected:
    Ref<ui::View> _view;
};

} // namespace duzeva::game
