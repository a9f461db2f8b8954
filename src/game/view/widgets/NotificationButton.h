#pragma once

#include "game/model/gui/INotificationButton.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"

#include <optional>

namespace duzeva::ui {
class Button;
class Group;
} // namespace duzeva::ui

namespace duzeva::game {

/// A button with a badge that tells of something new behind it, and a selected flag, so that it also serves as a
/// toggle, a tab or an icon in a selectable list. Views place it as "NotificationButton" and name the model that it
/// hosts, which holds "btnNotification" and, as it likes, the icons, captions and badge.
///
/// Every tap inverts the flag before any listener of the screen hears the tap.
class NotificationButton final : public ui::NestedView,
                                 public virtual INotificationButton,
                                 public virtual ui::ICanBeSelected,
                                 public virtual ui::IHaveIcon,
                                 public virtual ui::IHaveText,
                                 public virtual ui::IHaveInteraction {
public:
    static void describe(ClassBuilder<NotificationButton>& c);

    explicit NotificationButton(ui::UIFactory* factory);

    // The badge

    /// Null or empty hides the badge.
    const std::optional<std::string>& notificationMessage() const { return _notificationMessage; }
    std::optional<std::string> setNotificationMessage(const std::optional<std::string>& message);
    /// With `dontShowZero`, 0 hides the badge. The number is written plainly, without a cap.
    std::optional<std::string> setNotificationMessageInt(int value, bool dontShowZero = true);
    void refreshNotificationVisibility();
    bool showNotification() const { return _showNotification; }
    /// Switches the badge off or on, and keeps its text.
    void setShowNotification(bool value) override;

    // Selection

    bool selected() const override { return _selected; }
    /// A change is announced on `onSelected`.
    void setSelected(bool value) override;
    /// Sets the flag and its look, and announces nothing.
    void setSelectedSilently(bool value);
    ui::UISignal1<bool>& onSelected() override { return _onSelected; }
    void switchSelectState() { setSelected(!_selected); }

    // The icon

    const Ref<ui::UITexture>& icon() const { return _icon; }
    void setIcon(ui::UITexture* texture);
    void setIconSelected(ui::UITexture* texture);
    /// Shown while the pointer is over a control that is not selected.
    void setIconHover(ui::UITexture* texture) { _iconHover = texture; }
    const Ref<ui::IHaveSkin>& imgIcon() const { return _imgIcon; }
    const Ref<ui::IHaveSkin>& imgIconSelected() const { return _imgIconSelected; }

    // The caption, written to both captions and read from the plain one

    std::string text() const override;
    void setText(const std::string& text) override;
    Ref<ui::UITextFormat> textFormat() const override;
    void setTextFormat(ui::UITextFormat* format) override;
    bool wordWrap() const override;
    void setWordWrap(bool wordWrap) override;
    int textColor() const override;
    void setTextColor(int color) override;
    /// Of the badge's label.
    double maxMeasuredWidth() const override;
    void setMaxMeasuredWidth(double width) override;
    double textWidth() const override;
    double textHeight() const override;

    // Input: the whole control takes the pointer

    ui::UISignal0& onTriggered() override;
    ui::UISignal0& onMouseDown() override;
    ui::UISignal0& onMouseUp();
    ui::UISignal0& onMouseOver() override;
    ui::UISignal0& onMouseOut() override;
    ui::UISignal1<int>& onMouseWheel();

    void setWidth(double width) override;
    void setHeight(double height) override;
    void setEnabled(bool enabled) override;
    /// The inner button's.
    Ref<ui::IBaseControl> tooltip() const override;
    const Ref<ui::Button>& innerButton() const { return btnNotification; }

    void dispose() override;

protected:
    void resetView() override;

private:
    void refreshIcon();
    void mouseOver();
    void mouseOut();
    void showState();
    ui::IHaveText& caption() const;

    Ref<ui::Button> btnNotification;
    Ref<ui::UITexture> _icon;
    Ref<ui::UITexture> _iconSelected;
    Ref<ui::UITexture> _iconHover;
    Ref<ui::IHaveText> lblNotificationButton;
    Ref<ui::IHaveText> lblNotificationButtonSelected;
    Ref<ui::Group> grpNotification;
    Ref<ui::IHaveText> lblNotification;
    Ref<ui::IHaveSkin> _imgIcon;
    Ref<ui::IHaveSkin> _imgIconSelected;
    std::optional<std::string> _notificationMessage;
    bool _showNotification = true;
    ui::UISignal1<bool> _onSelected;
    bool _selected = false;
};

} // namespace duzeva::game
