#pragma once

#include "ui/base/ControlInterfaces.h"

#include <string>

namespace duzeva::ui {
class View;
} // namespace duzeva::ui

namespace duzeva::game {

/// Something that the base context shows above all else.
class IBaseContextController : public virtual Object {
public:
    virtual Ref<ui::IBaseControl> view() const = 0;

    /// In UI units.
    virtual void resize(int width, int height) = 0;
    virtual void destroy() = 0;
};

/// An overlay with one view of the base UI package. It covers the screen, and its view lays out what it shows there.
class BaseOverlay : public IBaseContextController {
public:
    Ref<ui::IBaseControl> view() const override;
    void resize(int width, int height) override;
    void destroy() override;

protected:
    explicit BaseOverlay(const std::string& viewName);

    Ref<ui::View> _view;
};

/// A line that tells of a trouble which may pass by itself.
class WarningController final : public BaseOverlay {
public:
    WarningController();

    void showMessage(const std::string& message) { lblText->setText(message); }

private:
    Ref<ui::IHaveText> lblText;
};

/// A progress bar, which starts empty.
class BaseProgressController final : public BaseOverlay {
public:
    BaseProgressController();

    void resize(int width, int height) override;

    Ref<ui::IHaveProgress> pbLoading;
    Ref<ui::Group> grpContent;
};

} // namespace duzeva::game
