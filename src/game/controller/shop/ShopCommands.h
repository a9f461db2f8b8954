#pragma once

#include "core/context/ICommand.h"

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

class IGUIService;
class IPricesDefinitionsService;
class ISpecialOfferModel;
class IStaticDataDatabase;
class IStationModel;

/// Opens the shop of the station that is shown: the contractor's, or the player's, which in edit mode offers only
/// what can be placed. The player's first visit outside edit mode opens on the locomotives while no special offer
/// runs.
class OpenShopCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<OpenShopCommand>& c);

    void execute() override;
    void openShop();

private:
    Ref<IGUIService> _guiService;
    Ref<IStationModel> _stationModel;
    Ref<IStaticDataDatabase> _staticDataDatabase;
    Ref<ISpecialOfferModel> _specialOfferModel;
    Ref<core::IApplicationContext> _context;
};

/// Marks what the shop offers from the player's new level on.
class NewItemsInShopCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<NewItemsInShopCommand>& c);

    void execute() override;

private:
    Ref<IPricesDefinitionsService> _pricesDefinitionsService;
};

/// Ends the placing of an item before a screen opens over the station. Edit mode itself stays, unless it was entered
/// for that one item.
void cancelPlacing(core::IApplicationContext& context, const IStationModel& stations);

/// Maps the commands that open the shop and mark its new items.
void registerShop(core::IApplicationContext& context);

} // namespace duzeva::game
