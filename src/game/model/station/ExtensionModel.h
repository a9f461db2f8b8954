#pragma once

#include "game/model/station/ExtensionData.h"
#include "runtime/Value.h"

#include <map>

namespace duzeva::game {

/// The extensions of one owner: the player, or a contractor. The records that it hands out are its own, so setting
/// the level of one changes what the owner holds.
class ExtensionModel final : public Object {
public:
    /// An extension without a definition is left out, with a warning.
    static Ref<ExtensionModel> parseFromJSON(const std::string& ownerId, const Value& data);

    explicit ExtensionModel(std::string ownerId) : _ownerId(std::move(ownerId)) {}

    const std::string& ownerId() const { return _ownerId; }

    /// Keeps the record in place of any other of that extension, whatever their levels.
    void add(ExtensionData* extension);
    /// Keeps a new extension, or raises the level of one that is held. It never lowers one.
    void addExtension(ExtensionData* extData);

    /// Null when it is not held.
    Ref<ExtensionData> getExtension(const std::string& extId) const;
    bool hasExtensionId(const std::string& id) const { return _extensions.contains(id); }
    bool hasFlag(const std::string& typeDefId) const { return hasExtensionId(typeDefId); }
    /// Whether it is held at this level or a higher one.
    bool hasExtension(const ExtensionData* extension) const;
    bool hasLocoEra(const std::string& locoEraId, int level) const;

    /// In the order in which they were added.
    const std::vector<Ref<ExtensionData>>& getExtensionsAffecting(const std::string& affectingType) const;
    bool hasExtensionAffecting(const std::string& affectingType) const;
    /// The summed effect of all extensions of the kind.
    int getIntValue(const std::string& affectingType) const;

    /// Forgets the extensions of a kind, so that they can be bought again from their first level.
    void removeAffectingExtension(const std::string& affectingType);
    /// Forgets whatever is held under one of the item's old ids.
    void removeOldExtensions(const ExtensionData* item);

private:
    std::string _ownerId;
    std::map<std::string, Ref<ExtensionData>> _extensions;
    std::map<std::string, std::vector<Ref<ExtensionData>>> _extensionsByAffectingType;
};

/// The two rail refits are exceptions among the extensions: they undo each other, so their commands keep the count.
namespace ExceptionAffectingTool {

bool isException(const ExtensionData* extensionData);

/// Whether the owner's first extension of the kind is at its top level.
bool hasFullAffectingExtension(const ExtensionModel* model, const std::string& affectingType);

} // namespace ExceptionAffectingTool

} // namespace duzeva::game
