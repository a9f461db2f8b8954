/*
 * Keeps every owner's extensions by owner id and decides which level of an extension may be gained
 * next. `initialize` has to run first: it fills the owner map and then the table of old ids, which
 * is static and so shared by all instances. Later gains for the player, from `update` or from
 * callers, pass through `addExtension`, which changes the owner's model before it dispatches
 * events on the context. The lookups and `extensionsFilter` only read that state.
 */
#include "game/model/station/ExtensionsModel.h"

#include "core/context/IApplicationContext.h"
#include "core/util/ReflectUtil.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/model/player/PlayerModel.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/ExtensionVO.h"
#include "game/model/station/StationVO.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Exception.h"

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

// A definition with this station index skips the station comparison in `extensionsFilter`.
constexpr int ANY_STATION = -1;

/// The extension that must be held before classic rails can be refitted.
constexpr const char* REFIT_PREREQUISITE_ID = "590";

bool canRefitToHyperloop(const ExtensionModel* model) {
    // The rail count must be at its top level, while the prerequisite counts at whatever level it
    // is held.
    return ExceptionAffectingTool::hasFullAffectingExtension(model, ExtensionAffecting::RAIL_COUNT) &&
           model->hasFlag(REFIT_PREREQUISITE_ID);
}

/// Whether the extension adds rails of an era that the owner has not reached. The era brings its own first rail.
bool lacksEra(const ExtensionModel* model, const ExtensionData* extension, const char* railKind, const char* eraId) {
    // The era's own extension is exempt; otherwise, if it also affects this rail kind, its absence
    // would keep it from ever being offered.
    return !extension->isType(eraId) && extension->def()->isAffecting(railKind) && !model->hasExtensionId(eraId);
}

} // namespace

void ExtensionsModel::describe(ClassBuilder<ExtensionsModel>& c) {
    c.inject(&ExtensionsModel::context).inject(&ExtensionsModel::definitionsDatabase);
}

Ref<ExtensionData> ExtensionsModel::oldIdToNew(const std::string& oldId) {
    // A copy, because an owner that keeps the record goes on to change its level.
    const auto found = _oldIdMap.find(oldId);
    // Gives null for every id until `createCache` has run.
    return found == _oldIdMap.end() ? nullptr : make<ExtensionData>(found->second->def(), found->second->level());
}

void ExtensionsModel::initialize(const Value& initializeData) {
    const Value owners = ReflectUtil::getObjectField(initializeData, ObjectType::EXTENSION2);
    for (const std::string& ownerId : ReflectUtil::getFields(owners)) {
        _extensions2[ownerId] = ExtensionModel::parseFromJSON(ownerId, ReflectUtil::getObjectField(owners, ownerId));
    }
    createCache();
}

// Each level can have an old id of its own, so a definition with three levels adds up to three
// entries, each leading back to the definition and that level. If two levels share an old id, the
// one visited last wins.
void ExtensionsModel::createCache() {
    for (const auto& definition : definitionsDatabase->getAll<ExtensionDefinition2>()) {
        for (int level = 1; level <= definition->numLevels(); ++level) {
            if (const auto oldId = definition->getOldDefId(level)) {
                _oldIdMap[*oldId] = make<ExtensionData>(definition, level);
            }
        }
    }
}

void ExtensionsModel::update(const Value& data) {
    for (const std::string& ownerId : ReflectUtil::getFields(data)) {
        if (ownerId == ObjectType::PLAYER) {
            // The player's gains are added one by one, so that each new level raises its event. A
            // contractor's are parsed as a whole, without events.
            addExtensionBuyFromGuanoHack(ReflectUtil::getObjectField(data, ownerId));
        } else if (!getExtensionModel(ownerId)) {
            // Reached only for an owner not yet held; the data of a known contractor is ignored,
            // so its present levels stay.
            _extensions2[ownerId] = ExtensionModel::parseFromJSON(ownerId, ReflectUtil::getObjectField(data, ownerId));
        }
    }
}

// `owned_extension` maps extension ids to levels: an entry "590": 2 becomes a record of that
// definition at level 2. An unknown id stops the loop, but the entries before it have already been
// added and announced.
void ExtensionsModel::addExtensionBuyFromGuanoHack(const Value& data) {
    const Value owned = ReflectUtil::getObjectField(data, "owned_extension");
    for (const std::string& id : ReflectUtil::getFields(owned)) {
        const auto definition = definitionsDatabase->get<ExtensionDefinition2>(id);
        if (!definition) {
            throw Exception("error in parsing extensions");
        }
        addExtension(ObjectType::PLAYER, make<ExtensionData>(definition, ReflectUtil::getIntField(owned, id)), {});
    }
}

Ref<ExtensionModel> ExtensionsModel::getExtensionModel(const std::string& ownerId) const {
    const auto found = _extensions2.find(ownerId);
    return found == _extensions2.end() ? nullptr : found->second;
}

void ExtensionsModel::addExtension(const std::string& ownerId, ExtensionData* extData,
                                   std::optional<StationExtensionContext> stationExtensionContext) {
    // Returns before the owner's model is touched, so a refit is never stored here and listeners
    // get only the update event.
    if (ExceptionAffectingTool::isException(extData)) {
        announce(ExtensionsModelEvent::EXTENSIONS_UPDATE, ownerId, extData);
        return;
    }
    const auto model = getExtensionModel(ownerId);
    // A level at or below the held one changes nothing: with level 3 held, adding level 2 neither
    // lowers it nor raises `EXTENSION_ADDED`.
    if (!model->hasExtension(extData)) {
        model->addExtension(extData);
        announce(ExtensionsModelEvent::EXTENSION_ADDED, ownerId, extData);
    }
    // Outside the check above, so that choosing a look that is already held still activates it.
    if (extData->def()->isVisualStationExtension()) {
        context->dispatch(StationExtensionEvent::createActivateEvent(ownerId, extData, stationExtensionContext));
    }
}

void ExtensionsModel::announce(const char* type, const std::string& ownerId, ExtensionData* extension) {
    const auto event = make<ExtensionsModelEvent>(type, ownerId);
    event->extension = extension;
    context->dispatch(event);
}

Ref<ExtensionData> ExtensionsModel::getNextExtension(const std::string& ownerId,
                                                     const std::string& newTypeDefId) const {
    if (const auto held = getExtensionModel(ownerId)->getExtension(newTypeDefId)) {
        return held->getNextExtension();
    }
    // Not held yet, so the next level is the first.
    return make<ExtensionData>(definitionsDatabase->get<ExtensionDefinition2>(newTypeDefId), 1);
}

Ref<ExtensionDefinition2> ExtensionsModel::getExtensionByThemeId(const std::string& themeId) const {
    for (const auto& definition : definitionsDatabase->getAll<ExtensionDefinition2>()) {
        if (definition->isAffecting(ExtensionAffecting::THEME) && definition->getValue() == themeId) {
            return definition;
        }
    }
    return nullptr;
}

std::vector<Ref<ExtensionVO>> ExtensionsModel::getExtensionVOs(const std::string& ownerId) const {
    const auto model = getExtensionModel(ownerId);
    std::vector<Ref<ExtensionVO>> items;
    // A server may leave out an owner who holds nothing; its storage still opens.
    if (!model) {
        return items;
    }
    const auto list = [&](const char* kind) {
        for (const auto& extension : model->getExtensionsAffecting(kind)) {
            items.push_back(make<ExtensionVO>(extension->newId(), true));
        }
    };
    list(ExtensionAffecting::THEME);
    // While the day part is overridden, the owner's day parts are not listed; `extensionsFilter`
    // holds them back under the same condition.
    if (!PlayerModel::overrideDayPart()) {
        list(ExtensionAffecting::DAY_PART);
    }
    list(ExtensionAffecting::WEATHER);
    return items;
}

// The order of the checks matters: the rail refit is settled before the tests for held levels and
// stations, whereas a hyperloop refit that passes its own test must still pass all the later ones.
bool ExtensionsModel::extensionsFilter(const ExtensionData* extDefinition, const std::string& ownerId,
                                       const StationVO* currentStationVO) const {
    const auto model = getExtensionModel(ownerId);
    const auto& definition = extDefinition->def();
    if (definition->isAffecting(ExtensionAffecting::DAY_PART) && PlayerModel::overrideDayPart()) {
        return false;
    }
    if (definition->isAffecting(ExtensionAffecting::RAIL_REFIT)) {
        const auto& refits = model->getExtensionsAffecting(ExtensionAffecting::HYPERLOOP_REFIT);
        // The way back is offered only for the level now in force: if the first hyperloop refit
        // held is at level 2, the rail refit of level 2 passes and that of level 1 does not.
        return !refits.empty() && refits.front()->level() == extDefinition->level();
    }
    if (definition->isAffecting(ExtensionAffecting::HYPERLOOP_REFIT) && !canRefitToHyperloop(model)) {
        return false;
    }
    if (model->hasExtension(extDefinition)) {
        return false;
    }
    // The current station is read only for an extension that is bound to one station.
    if (definition->stationIndex() != ANY_STATION &&
        definition->stationIndex() != Ref(currentStationVO)->stationIndex()) {
        return false;
    }
    if (lacksEra(model, extDefinition, ExtensionAffecting::MAGLEV_RAIL_COUNT, LocomotiveEraId::MAGLEV) ||
        lacksEra(model, extDefinition, ExtensionAffecting::HYPERLOOP_RAIL_COUNT, LocomotiveEraId::HYPERLOOP)) {
        return false;
    }
    const auto held = model->getExtension(extDefinition->newId());
    // Levels cannot be skipped: with level 2 held only level 3 passes, and with nothing held only
    // level 1.
    return extDefinition->level() == (held ? held->level() + 1 : 1);
}

} // namespace duzeva::game
