/*
 * Matches a wagon by looking up its id in the train set's own list, so the conditions handed to
 * the base class stay empty.
 */
#include "game/view/trains/assembly/TrainSetFilter.h"

#include "game/core/ObjectType.h"
#include "game/core/definitions/Definition.h"
#include "game/definitions/TrainSetDefinition.h"

#include <algorithm>

namespace duzeva::game {

TrainSetFilter::TrainSetFilter(Ref<TrainSetDefinition> trainSetDefinition)
    : FilterItem(Value::map({{"id", ID}, {"icon", ""}, {"name_loca_key", ""}, {"conditions", Value::map()}})),
      _trainSetDefinition(std::move(trainSetDefinition)) {}

bool TrainSetFilter::matchDefinition(const Definition* definition) const {
    // Without a definition or a train set nothing matches, rather than everything.
    if (!definition || !_trainSetDefinition || definition->objectTypeId() != ObjectType::WAGON) {
        return false;
    }
    return std::ranges::find(_trainSetDefinition->wagons(), definition->id()) != _trainSetDefinition->wagons().end();
}

} // namespace duzeva::game
