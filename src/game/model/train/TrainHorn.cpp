/*
 * Walks from locomotive to era level to sound configuration; a null on the way, even the
 * locomotive itself, ends in an empty name.
 */
#include "game/model/train/TrainHorn.h"

#include "game/definitions/EraLevelDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/SoundConfigData.h"

namespace duzeva::game {

std::string hornOf(const LocomotiveDefinition* locomotive) {
    const auto eraLevel = locomotive ? locomotive->eraLevelDef() : nullptr;
    const auto sounds = eraLevel ? eraLevel->soundConfig() : nullptr;
    return sounds ? sounds->hornName : std::string();
}

} // namespace duzeva::game
