/*
 * Turns an id into a new controller by creating an instance of the mapped class, and a controller
 * back into its id, both through the lookups inherited from ClassMap.
 */
#include "game/view/gui/ControllersFactory.h"

#include "game/model/gui/IViewController.h"
#include "game/view/gui/ControllerTables.h"

#include <stdexcept>

namespace duzeva::game {

ControllersFactory::ControllersFactory(std::string kind) : _kind(std::move(kind)) {}

Ref<IViewController> ControllersFactory::createController(const std::string& controllerId) {
    const Class* type = getClass(controllerId);
    if (type == nullptr) {
        throw std::invalid_argument(fmt::format("There is no {} of the id \"{}\"", _kind, controllerId));
    }
    // Every call makes another instance; reuse is left to the caller, as UIControllersContext does
    // with its cache.
    return cast<IViewController>(type->create());
}

std::string ControllersFactory::getControllerId(const IViewController* controller) const {
    return getId(controller);
}

ControllerTables::ControllerTables()
    : screens(make<ControllersFactory>("screen")),
      popups(make<ControllersFactory>("popup")),
      dialogs(make<ControllersFactory>("dialog")) {}

} // namespace duzeva::game
