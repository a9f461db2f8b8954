/*
 * Defines the two events about extensions: one is a request to activate an extension for an owner,
 * the other reports that an owner's extensions have changed. Both carry the owner's id, so
 * listeners can tell whose extensions are meant.
 */
#pragma once

#include "core/context/DispatcherEvent.h"

#include <optional>
#include <string>

namespace duzeva::game {

class ExtensionData;

/// Where an extension that is being activated came from.
enum class StationExtensionContext { SHOP, REWARD, STORAGE };

/// Asks to put an extension to use.
class StationExtensionEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* ACTIVATE = "StationExtensionEvent.ACTIVATE";

    using DispatcherEvent::DispatcherEvent;

    static Ref<StationExtensionEvent> createActivateEvent(std::string ownerId, Ref<ExtensionData> extensionData,
                                                          std::optional<StationExtensionContext> context);

    std::string ownerId;
    Ref<ExtensionData> extensionData;
    // Empty when the sender does not say where the extension came from; an event built without
    // createActivateEvent also starts out like this.
    std::optional<StationExtensionContext> stationExtensionContext;
};

/// An owner's extensions have changed.
class ExtensionsModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* EXTENSION_ADDED = "ExtensionsModelEvent.EXTENSION_ADDED";
    static constexpr const char* EXTENSION_CHANGED = "ExtensionsModelEvent.EXTENSION_CHANGED";
    static constexpr const char* EXTENSIONS_UPDATE = "ExtensionsModelEvent.EXTENSIONS_UPDATE";

    ExtensionsModelEvent(std::string_view type, std::string ownerId)
        : DispatcherEvent(type), ownerId(std::move(ownerId)) {}

    std::string ownerId;
    // The constructor does not set it, so it is null unless the sender fills it in before
    // dispatching.
    Ref<ExtensionData> extension;
};

} // namespace duzeva::game
