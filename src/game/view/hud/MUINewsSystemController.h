#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::game {

class IPlayerModel;
class NotificationButton;

/// The news button: there while the player has a news box, with the number of unread news as its badge.
class MUINewsSystemController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUINewsSystemController>& c);

    explicit MUINewsSystemController(ui::View* hostView);

    void created() override;
    void init() override;

    void setVisibility(bool value);
    void updateButton();

private:
    void onNewsMessagesChanged(core::DispatcherEvent* event);
    void onBtnMiddleNewsTriggered();

    Ref<NotificationButton> btnMessages;
    Ref<IPlayerModel> playerModel;
    bool _visibility = false;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
