#pragma once

#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/IViewData.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// Opens screens, popups and dialogs. Until the game's UI exists, requests are dropped and answer null or false.
class IGUIService : public virtual Object {
public:
    /// Shows the screen of a `ScreenName` over the current one.
    virtual void showViewScreen(const std::string& screenName, Ref<IViewData> data = nullptr) = 0;
    virtual void closeScreens() = 0;
    /// Whether this client has a screen to show under that name; one that has none is never opened.
    virtual bool hasScreen(const std::string& screenName) const = 0;

    /// Queues the popup of a `PopupId`. Popups are shown one at a time, and only over the HUD.
    virtual void showPopupWindow(const std::string& popupId, Ref<IViewData> data = nullptr) = 0;

    /// Shows the dialog of a `DialogId` at once, above everything else. The responder reports the player's answer.
    virtual Ref<ActionResponder> showNewDialog(const std::string& dialogId, Ref<IViewData> data = nullptr) = 0;

    /// Shows the wait dialog, or shares the one that is on top already.
    virtual Ref<ActionResponder> showProgressModalDialog(Ref<IViewData> data = nullptr) = 0;

    virtual bool isStationShown() const = 0;

    /// Whether the player is looking at the list of international trains.
    virtual bool inITOverview() const = 0;
    virtual void setInITOverview(bool value) = 0;
};

} // namespace duzeva::game
