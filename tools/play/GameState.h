#pragma once

#include "runtime/Value.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::core {
class ApplicationContext;
}

namespace duzeva::play {

/// The player's level, materials, storage, trains with their states, and the current station's buildables, in an
/// order that stays the same from run to run.
Value gameState(const core::ApplicationContext& context);

/// Where the train that stands on a rail of the current station shows, in window pixels from the top left: the
/// player's own, or a visitor of a friend's station.
/// Each kind of rail counts from 0: `railKind` is "classic", "maglev" or "hyperloop", and empty for any kind. Throws
/// `PlayError` when no train stands there or it is not drawn.
std::pair<double, double> trainOnRail(const core::ApplicationContext& context, int rail, const std::string& railKind);
/// Where the first of the player's own trains that stands on the station shown with a load to collect shows (at a
/// destination, the share that it pays there), of the
/// kind of rail that `railKind` names or of any kind, in the order of their rails, the classic ones first. Throws
/// `PlayError` when none does.
std::pair<double, double> loadedTrainOnStation(const core::ApplicationContext& context, const std::string& railKind);
/// The server id of the train that `loadedTrainOnStation` would give, or none when no train stands there with a load.
std::optional<std::string> loadedTrainId(const core::ApplicationContext& context, const std::string& railKind);
/// Where the `index`th international visitor of the station shown stands on the window, counted from 0 in the order
/// of their rails, the classic ones first.
std::pair<double, double> visitorOnStation(const core::ApplicationContext& context, int index);
/// Where the first chest on the platform of the station shown stands on the window, at the middle of its picture.
/// Throws `PlayError` when none is shown.
std::pair<double, double> chestOnStation(const core::ApplicationContext& context);

/// Where the current station's buildables of a kind and definition id stand: a building's leftmost cell, or the
/// position of another kind, in the station's order.
std::vector<int> buildablesAt(const core::ApplicationContext& context, const std::string& kind, const std::string& id);

/// Where the current station shows a buildable of a kind ("building", "decoration", "flag") and definition id, in
/// window pixels from the top left: the one that edit mode carries, if it is of that kind, or else the first placed
/// one, at a point of its picture that takes touches. Throws `PlayError` when none is shown.
std::pair<double, double> buildableOnScreen(const std::string& kind, const std::string& id);

} // namespace duzeva::play
