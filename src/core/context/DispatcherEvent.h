#pragma once

#include "runtime/Object.h"

#include <string>
#include <string_view>

namespace duzeva::core {

class IDispatcher;

/// The base of every event that travels through the application context. Listeners are found by `type` alone.
///
///     class ShopEvent final : public DispatcherEvent {
///     public:
///         static constexpr const char* BUY = "ShopEvent.BUY";
///         ShopEvent(std::string_view type, int itemId) : DispatcherEvent(type), itemId(itemId) {}
///         int itemId;
///     };
class DispatcherEvent : public virtual Object {
public:
    explicit DispatcherEvent(std::string_view type);
    ~DispatcherEvent() override;

    std::string type;
    /// Null until a dispatcher delivers the event.
    Ref<IDispatcher> dispatcher;
};

} // namespace duzeva::core
