#pragma once

#include "game/view/gui/ClassMap.h"
#include "game/view/gui/IControllersFactory.h"

#include <span>

namespace duzeva::game {

/// The class table of one kind of controller, screens, popups or dialogs, which the features fill by id. It knows all
/// the ids of its kind, so that one which no feature has mapped is told apart from one that does not exist.
class ControllersFactory final : public ClassMap, public IControllersFactory {
public:
    /// `kind` names the ids in errors: "screen", "popup" or "dialog".
    ControllersFactory(std::string kind, std::span<const char* const> knownIds);

    bool knows(std::string_view controllerId) const;

    /// Throws `std::invalid_argument` for an id that is not of this kind.
    Ref<IViewController> createController(const std::string& controllerId) override;
    std::string getControllerId(const IViewController* controller) const override;

private:
    std::string _kind;
    std::span<const char* const> _knownIds;
};

} // namespace duzeva::game
