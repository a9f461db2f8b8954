#pragma once

#include "core/context/DispatcherEvent.h"
#include "runtime/Callback.h"

#include <string_view>

namespace duzeva::core {

/// The handler may ask for its own kind of event, as in `void onBuy(ShopEvent* event)`, or for none.
using EventListener = Callback<DispatcherEvent*>;

/// Where listeners sign up for the events of the application context.
class IDispatcher : public virtual Object {
public:
    /// The listeners of a type are called from the last added to the first. Adding one again changes nothing.
    virtual void addEventListener(std::string_view type, const EventListener& listener) = 0;
    /// Takes effect at once, also in a dispatch under way.
    virtual void removeEventListener(std::string_view type, const EventListener& listener) = 0;
};

} // namespace duzeva::core
