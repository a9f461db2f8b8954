/*
 * Opens the shop screen for the station in view and marks new items after a level change. Both
 * jobs hang on events mapped in registerShop: a request from the main UI runs OpenShopCommand, a
 * level change runs NewItemsInShopCommand. OpenShopCommand first ends a running placement, then
 * chooses a layout by station type and hands it to the GUI service inside a ShopViewConfig. The
 * order matters, because the choice also depends on whether edit mode is still on after the
 * cancel.
 */
#include "game/controller/shop/ShopCommands.h"

#include "core/context/IApplicationContext.h"
#include "core/log/Logger.h"
#include "game/core/StaticObjectId.h"
#include "game/definitions/IPricesDefinitionsService.h"
#include "game/definitions/ShopPrices.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/definitions/data/ShopStructure.h"
#include "game/model/gui/IGUIService.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/hud/HudEvents.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/shop/ISpecialOfferModel.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::game {

namespace {

constexpr const char* EDIT_MODE_LAYOUT = "station_edit";
constexpr const char* SPECIAL_OFFER_CATEGORY = "so";
constexpr const char* LOCOMOTIVES_CATEGORY = "locomotives_all";
// The edit mode shop shows these collections in this order; they are picked by id out of the
// player's full layout.
constexpr std::array EDIT_MODE_COLLECTIONS = {"building", "decoration", "flag"};

} // namespace

void cancelPlacing(core::IApplicationContext& context, const IStationModel& stations) {
    if (stations.inEditMode()) {
        context.dispatch(make<StationBuildableEvent>(StationBuildableEvent::BUILDABLE_CANCEL));
    }
}

void OpenShopCommand::describe(ClassBuilder<OpenShopCommand>& c) {
    c.path("duzeva.game.controller.OpenShopCommand")
        .inject(&OpenShopCommand::_guiService)
        .inject(&OpenShopCommand::_stationModel)
        .inject(&OpenShopCommand::_staticDataDatabase)
        .inject(&OpenShopCommand::_specialOfferModel)
        .inject(&OpenShopCommand::_context);
}

void OpenShopCommand::execute() {
    // The cancel has to come first: it may end edit mode, and openShop reads inEditMode to choose
    // between the reduced and the full layout.
    cancelPlacing(*_context, *_stationModel);
    openShop();
}

void OpenShopCommand::openShop() {
    const auto station = _stationModel->getStation(_stationModel->currentStationUid());
    // A station that is not found yields an empty type, which ends in the warning below without a
    // screen, so both named branches can use the station without a test of their own.
    const std::string type = station ? station->stationType() : "";
    Ref<ShopViewConfig> config;
    if (type == StationType::CONTRACTOR) {
        const auto layout = cast<ShopStructure>(
            _staticDataDatabase->getObject(StaticObjectType::SHOP, StaticObjectId::SHOP_CONTRACTOR));
        // One layout serves every contractor, so each opening points it at the one at hand.
        layout->setOwnerId(station->contractorId());
        config = make<ShopViewConfig>(station->uniqueId(), layout);
    } else if (type == StationType::PLAYER) {
        const auto layout =
            cast<ShopStructure>(_staticDataDatabase->getObject(StaticObjectType::SHOP, StaticObjectId::SHOP_PLAYER));
        if (_stationModel->inEditMode()) {
            std::vector<Ref<ShopCollection>> collections;
            for (const char* id : EDIT_MODE_COLLECTIONS) {
                collections.push_back(layout->getCollectionById(id));
            }
            config = make<ShopViewConfig>(station->uniqueId(),
                                          make<CustomShopStructure>(EDIT_MODE_LAYOUT, std::move(collections)));
        } else {
            config = make<ShopViewConfig>(station->uniqueId(), layout);
            // The flag is raised here alone, so opening a contractor's shop or the edit mode shop
            // does not use up the first visit.
            if (!_specialOfferModel->hasShopEverBenOpen()) {
                _specialOfferModel->setHasShopEverBenOpen(true);
                const auto offers = layout->getPricesCollectionById(SPECIAL_OFFER_CATEGORY);
                // A layout without that price collection, or a collection without an offer, both
                // fall back to an empty id, and the model then decides whether it counts as a
                // valid offer.
                const std::string offerId = offers ? offers->specialOfferId().value_or("") : "";
                if (!_specialOfferModel->isOfferValid(offerId)) {
                    // Without a valid offer the shop starts on the locomotives; otherwise no start
                    // position is forced.
                    config->forcedIndexCategories = layout->getIndexes(LOCOMOTIVES_CATEGORY);
                }
            }
        }
    } else {
        core::Logger::getLogger(classOf<OpenShopCommand>())->warn("No handle stationType: " + type);
        return;
    }
    _guiService->showViewScreen(ScreenName::SHOP, config);
}

void NewItemsInShopCommand::describe(ClassBuilder<NewItemsInShopCommand>& c) {
    c.inject(&NewItemsInShopCommand::_pricesDefinitionsService);
}

void NewItemsInShopCommand::execute() {
    _pricesDefinitionsService->addNewItemsFromLevelUp();
}

void registerShop(core::IApplicationContext& context) {
    context.mapCommand<MainUIMediatorEvent, OpenShopCommand>(MainUIMediatorEvent::REQUESTED_OPEN_SHOP);
    context.mapCommand<PlayerModelEvent, NewItemsInShopCommand>(PlayerModelEvent::LEVEL_CHANGED);
}

} // namespace duzeva::game
