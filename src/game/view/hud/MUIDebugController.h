#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

class IConnectionService;
class IUserInfo;

/// The developers' corner of the HUD: the client's version with the player's id, and a button that sends the
/// waiting tasks. A release build hides both and binds nothing.
class MUIDebugController final : public BaseViewController {
public:
    static void describe(ClassBuilder<MUIDebugController>& c);

    explicit MUIDebugController(ui::View* hostView);

    void created() override;

private:
    void onSyncTrigger();

    Ref<ui::IBaseControl> scVersion;
    Ref<ui::IHaveText> lblVersion;
    Ref<ui::IHaveInteraction> btnSync;
    Ref<IUserInfo> userInfo;
    Ref<IConnectionService> connectionService;
    Ref<ui::View> _hostView;
};

} // namespace duzeva::game
