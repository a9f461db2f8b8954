#include "game/view/gui/ControllersFactory.h"

#include "game/model/gui/DialogId.h"
#include "game/model/gui/IViewController.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/gui/ControllerTables.h"

#include <algorithm>
#include <stdexcept>

namespace duzeva::game {

ControllersFactory::ControllersFactory(std::string kind, std::span<const char* const> knownIds)
    : _kind(std::move(kind)), _knownIds(knownIds) {}

bool ControllersFactory::knows(std::string_view controllerId) const {
    return std::ranges::any_of(_knownIds, [controllerId](const char* id) { return controllerId == id; });
}

Ref<IViewController> ControllersFactory::createController(const std::string& controllerId) {
    const Class* type = getClass(controllerId);
    if (type == nullptr) {
        if (knows(controllerId)) {
            return nullptr;
        }
        throw std::invalid_argument(fmt::format("There is no {} of the id \"{}\"", _kind, controllerId));
    }
    return cast<IViewController>(type->create());
}

std::string ControllersFactory::getControllerId(const IViewController* controller) const {
    return getId(controller);
}

ControllerTables::ControllerTables()
    : screens(make<ControllersFactory>("screen", ScreenName::ALL)),
      popups(make<ControllersFactory>("popup", PopupId::ALL)),
      dialogs(make<ControllersFactory>("dialog", DialogId::ALL)) {}

} // namespace duzeva::game
