#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

class ActionResponder;
class IViewData;

/// The root of the game's interface, as the GUI service reaches it.
class IRootUIController : public virtual Object {
public:
    virtual void showViewScreen(const std::string& screenName, IViewData* data) = 0;
    virtual void closeScreens() = 0;
    virtual bool hasScreen(const std::string& screenName) const = 0;
    virtual void showPopup(const std::string& popupId, IViewData* data) = 0;
    virtual Ref<ActionResponder> showDialog(const std::string& dialogId, IViewData* data) = 0;
    /// Empty while no dialog is open.
    virtual std::string getCurrentDialogControllerId() const = 0;
    /// Null while no dialog is open.
    virtual Ref<ActionResponder> getCurrentDialogResponder() const = 0;
    virtual bool isStationShown() const = 0;
    virtual void destroy() = 0;
};

} // namespace duzeva::game
