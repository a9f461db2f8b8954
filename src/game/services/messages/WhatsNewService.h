#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IDefinitionsDatabase;
class IGUIService;
class IPricesDefinitionsService;
class ITimeService;
class PriceDefinition;

/// Keeps the shop's newly offered items that the server announced, marks them as new in the shop, asks once for
/// the what's-new screen while the player looks at the station, and asks the server for a fresh list when its time
/// has come.
class WhatsNewService final : public Object {
public:
    /// Milliseconds between two checks.
    static constexpr int TRIGGER_INTERVAL = 5000;

    static void describe(ClassBuilder<WhatsNewService>& c);

    /// From {"items": price ids joined by ",", "next_time": seconds}; null only clears.
    void init(const Value& data);
    void destroy();

    bool hasNewItem() const { return !_whatsNewItems.empty(); }
    /// The list itself, which `clear` empties in place.
    const std::vector<Ref<PriceDefinition>>& getNewItems() const { return _whatsNewItems; }

    void intervalTriggered();
    /// Asks for the screen once for each list, wherever the player is.
    void showIfAvailable();
    void clear();

    Ref<core::IApplicationContext> context;
    Ref<ITimeService> timeService;
    Ref<IPricesDefinitionsService> pricesDefinitionsService;
    Ref<IGUIService> guiService;
    Ref<IDefinitionsDatabase> definitions;

private:
    static constexpr int NO_TIMER = -1;

    void dispatch(const char* type);

    std::vector<Ref<PriceDefinition>> _whatsNewItems;
    /// In milliseconds of server time; 0 or less for never.
    double _nextTime = -1;
    int _triggerInterval = NO_TIMER;
    bool _wasShown = false;
};

} // namespace duzeva::game
