/*
 * Holds one owner's extensions in two indexes: by id, and by each kind of thing they affect. Both
 * point to the same objects, so raising a level in place shows up in both. Adding goes through one
 * method that fills both indexes, and queries about a kind read the second one. Removal starts
 * from a kind and then clears the matching ids from the first.
 */
#include "game/model/station/ExtensionModel.h"

#include "core/util/ReflectUtil.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveEraId.h"

#include <algorithm>

namespace duzeva::game {
namespace {

namespace ReflectUtil = core::ReflectUtil;

/// An era's extension has the id of the era.
bool isEraId(const std::string& id) {
    // Keeps hasLocoEra from accepting an extension that affects the era but is not itself one of
    // these five.
    return id == LocomotiveEraId::STEAM || id == LocomotiveEraId::DIESEL || id == LocomotiveEraId::ELECTRIC ||
           id == LocomotiveEraId::MAGLEV || id == LocomotiveEraId::HYPERLOOP;
}

} // namespace

Ref<ExtensionModel> ExtensionModel::parseFromJSON(const std::string& ownerId, const Value& data) {
    const auto model = make<ExtensionModel>(ownerId);
    const Value owned = ReflectUtil::getObjectField(data, "owned_extension");
    for (const std::string& id : ReflectUtil::getFields(owned)) {
        // An id without a definition is skipped, so the rest of the owner's extensions still load.
        if (const auto definition = StaticContext::getDefinitions()->get<ExtensionDefinition2>(id)) {
            // In the data the field's name is the extension's id and its value is the level.
            model->add(make<ExtensionData>(definition, ReflectUtil::getIntField(owned, id)));
        }
    }
    return model;
}

void ExtensionModel::add(ExtensionData* extension) {
    for (const std::string& kind : extension->def()->affecting()) {
        auto& ofKind = _extensionsByAffectingType[kind];
        // Takes out an older object with the same id first, so that a kind lists an extension once
        // and getIntValue does not count it twice.
        std::erase_if(ofKind, [&](const ExtensionData* held) { return held->isType(extension->newId()); });
        ofKind.emplace_back(extension);
    }
    _extensions[extension->newId()] = extension;
}

void ExtensionModel::addExtension(ExtensionData* extData) {
    if (const auto held = getExtension(extData->newId())) {
        // The level can rise but not fall: holding level 3 and adding level 2 leaves 3. The held
        // object is changed, not replaced, so both indexes stay in step.
        held->setLevel(std::max(held->level(), extData->level()));
    } else {
        add(extData);
    }
}

Ref<ExtensionData> ExtensionModel::getExtension(const std::string& extId) const {
    const auto found = _extensions.find(extId);
    return found == _extensions.end() ? nullptr : found->second;
}

bool ExtensionModel::hasExtension(const ExtensionData* extension) const {
    const auto held = getExtension(extension->newId());
    // A higher level includes the lower ones: holding level 3 answers yes for level 2.
    return held && held->level() >= extension->level();
}

bool ExtensionModel::hasLocoEra(const std::string& locoEraId, int level) const {
    const auto era = getExtension(locoEraId);
    const bool isHeld = era && isEraId(locoEraId) && era->def()->isAffecting(ExtensionAffecting::ERA);
    // An era that is not held counts as level 0, so asking for level 0 is true for any id.
    return (isHeld ? era->level() : 0) >= level;
}

const std::vector<Ref<ExtensionData>>& ExtensionModel::getExtensionsAffecting(const std::string& affectingType) const {
    // A shared empty list gives the returned reference something lasting to point to, and a query
    // adds no key to the map.
    static const std::vector<Ref<ExtensionData>> NONE;
    const auto found = _extensionsByAffectingType.find(affectingType);
    return found == _extensionsByAffectingType.end() ? NONE : found->second;
}

bool ExtensionModel::hasExtensionAffecting(const std::string& affectingType) const {
    return !getExtensionsAffecting(affectingType).empty();
}

int ExtensionModel::getIntValue(const std::string& affectingType) const {
    int sum = 0;
    for (const auto& extension : getExtensionsAffecting(affectingType)) {
        // Each extension brings the sum of its levels so far, not just the value of its current
        // one.
        sum += extension->getSumValueInt();
    }
    return sum;
}

void ExtensionModel::removeAffectingExtension(const std::string& affectingType) {
    // The list is moved out and the kind left empty. The moved list keeps the extensions alive, so
    // their ids can still be read while they are erased from the other index.
    for (const auto& extension : std::exchange(_extensionsByAffectingType[affectingType], {})) {
        removeOldExtensions(extension);
        _extensions.erase(extension->newId());
    }
}

// Also drops the ids that this extension lists as its old ones, from the index by id.
void ExtensionModel::removeOldExtensions(const ExtensionData* item) {
    for (const std::string& oldId : item->getOldExtensionsIds()) {
        _extensions.erase(oldId);
    }
}

// True for the two refits, which change a rail from classic to hyperloop or back.
bool ExceptionAffectingTool::isException(const ExtensionData* extensionData) {
    return extensionData->def()->isAffecting(ExtensionAffecting::RAIL_REFIT) ||
           extensionData->def()->isAffecting(ExtensionAffecting::HYPERLOOP_REFIT);
}

bool ExceptionAffectingTool::hasFullAffectingExtension(const ExtensionModel* model, const std::string& affectingType) {
    const auto& extensions = model->getExtensionsAffecting(affectingType);
    // The first extension of the kind decides: at level 3 of 3 it is full, at 2 of 3 it is not.
    // With none held the answer is no.
    return !extensions.empty() && !extensions.front()->hasNext();
}

} // namespace duzeva::game
