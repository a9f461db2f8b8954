#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/util/UISignal.h"

#include <optional>

namespace duzeva::ui {
class Button;
class Group;
class IBaseControl;
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {
class AlertData;
} // namespace duzeva::game

// The shell has an alert of its own, for the errors before and between games.
namespace duzeva::game::dialog {

/// Links one button of an alert to the action that it answers. It answers once.
class ActionButtonHandler final : public virtual Object {
public:
    ActionButtonHandler(ui::IHaveInteraction* button, std::string action);

    ui::UISignal1<std::string>& onActionButton() { return _onActionButton; }

private:
    ui::UISignal1<std::string> _onActionButton;
    std::string _action;
};

/// The general-purpose dialog: a caption, a message or a content controller in its place, a close button and a row
/// of buttons, each of which answers with its own action. It is opened with an `AlertData`.
class AlertController final : public BaseViewController {
public:
    static void describe(ClassBuilder<AlertController>& c);

    /// The horizontal room around a button's text, and between two buttons.
    static constexpr double BUTTON_TEXT_PADDING = 50;
    static constexpr double BUTTON_GAP = 30;

    void init() override;
    void deinit() override;
    void destroy() override;
    /// As the `AlertData` says; errors are not closed by the back key.
    bool cancelable() const override;

private:
    void embedContent();
    void fitWindow();
    void destroyContentController();
    void layOutButtons();
    Ref<ui::Button> createButton(const std::string& style);
    void onActionButton(std::string action);
    void onBtnClose();

    Ref<ui::IHaveText> lblCaptionText;
    Ref<ui::IHaveText> lblMessage;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::Group> scButtons;
    Ref<ui::Group> grpContent;
    Ref<ui::IBaseControl> grpWindow;
    Ref<ui::IBaseControl> grpBody;
    /// The body's height as the view gives it, the room from the body to the buttons, and below the buttons; found
    /// at the first opening, as a content shorter than the body takes the window's size down with it.
    struct Room {
        double body = 0;
        double aboveButtons = 0;
        double belowButtons = 0;
    };
    std::optional<Room> _room;

    std::vector<Ref<ui::Button>> _buttons;
    std::vector<Ref<ActionButtonHandler>> _handlers;
    Ref<AlertData> _alertData;
    Ref<IAlertContentController> _contentController;
};

} // namespace duzeva::game::dialog
