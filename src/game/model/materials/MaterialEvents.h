#pragma once

#include "core/context/DispatcherEvent.h"

#include <string>

namespace duzeva::game {

/// Asks to sell a material, or to pay the player for event materials that have expired.
class MaterialsEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* SELL_MATERIAL = "MaterialsMediatorEvent.SELL_MATERIAL";
    static constexpr const char* EVENT_MATERIALS_COMPENSATE = "MaterialsEvent.EVENT_MATERIALS_COMPENSATE";

    using DispatcherEvent::DispatcherEvent;

    std::string materialOwnerId;
    std::string sellId;
    double sellAmount = 0;
    /// The server time of the sale, in whole seconds.
    double sellTimeSec = 0;
};

/// An owner's stock of a material has come near to its cap, or reached it.
class MaterialLimitEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* MATERIAL_MAXIMUM_CAP_REACHED = "MaterialLimitEvent.MATERIAL_MAXIMUM_CAP_REACHED";

    MaterialLimitEvent(std::string_view type, std::string ownerId, std::string materialId)
        : DispatcherEvent(type), ownerId(std::move(ownerId)), materialId(std::move(materialId)) {}

    std::string ownerId;
    std::string materialId;
};

/// Some owner's materials have changed.
class MaterialsModelEvent final : public core::DispatcherEvent {
public:
    static constexpr const char* MATERIALS_UPDATED = "MaterialsModelEvent.MATERIALS_UPDATED";

    using DispatcherEvent::DispatcherEvent;
};

} // namespace duzeva::game
