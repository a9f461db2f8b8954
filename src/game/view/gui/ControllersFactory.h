#pragma once

#include "game/view/gui/ClassMap.h"
#include "game/view/gui/IControllersFactory.h"

namespace duzeva::game {

/// The class table of one kind of controller, screens, popups or dialogs, which the features fill by id.
class ControllersFactory final : public ClassMap, public IControllersFactory {
public:
    /// `kind` names the ids in errors: "screen", "popup" or "dialog".
    explicit ControllersFactory(std::string kind);

    /// Throws `std::invalid_argument` for an id that no feature has mapped.
    Ref<IViewController> createController(const std::string& controllerId) override;
    std::string getControllerId(const IViewController* controller) const override;

private:
    std::string _kind;
};

} // namespace duzeva::game
