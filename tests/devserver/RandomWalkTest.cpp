#include "ClientOnStandIn.h"

#include "game/core/MaterialId.h"
#include "game/core/ModuleName.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/ContractorDefinition.h"
#include "game/definitions/DestinationDefinition.h"
#include "game/definitions/GiftDefinition.h"
#include "game/definitions/ISellableDefinition.h"
#include "game/definitions/LocationDefinition.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/PriceDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/contractors/ContractorEvents.h"
#include "game/model/contractors/ContractorVO.h"
#include "game/model/contractors/IContractorsModel.h"
#include "game/model/friends/FriendModel.h"
#include "game/model/friends/FriendVO.h"
#include "game/model/gifts/GiftEvents.h"
#include "game/model/gifts/GiftsModel.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/gui/DialogId.h"
#include "game/model/gui/PopupId.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/messages/MessageEvents.h"
#include "game/model/messages/MessageViewData.h"
#include "game/model/messages/RateBoxActions.h"
#include "game/model/rewards/DailyRewardDTO.h"
#include "game/model/rewards/RewardEvents.h"
#include "game/model/rewards/TimedRewardModel.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/shop/ShopViewData.h"
#include "game/model/station/BalloonVO.h"
#include "game/model/station/BalloonsModel.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableEvents.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/ChestVO.h"
#include "game/model/station/ExtensionData.h"
#include "game/model/station/ExtensionModel.h"
#include "game/model/station/ExtensionsModel.h"
#include "game/model/station/IChestsModel.h"
#include "game/model/station/IExtensionsModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationType.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/StorageEvents.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainCargoType.h"
#include "game/model/train/TrainDescriptor.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainState.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/services/messages/WhatsNewService.h"
#include "runtime/Json.h"

#include <gmock/gmock.h>

#include <random>
#include <set>

namespace duzeva::devserver {
namespace {

using namespace game;

/// Plays the client's own commands, chosen at random among those that the player could give at that moment.
///
/// Speeding up a train in its destination is left out: the client pays a share of its load there only to a train that
/// stands on a rail of the destination, which the server is not told.
class Walker {
public:
    /// Enough for a few trips, which keep the walk going.
    static constexpr double GOLD_KEPT = 300;

    /// With `contracts`, the player also works on the contracts.
    explicit Walker(ClientOnStandIn& play, unsigned seed, bool contracts = false)
        : _play(play), _random(seed), _contracts(contracts) {}

    /// One command, if the moment offers any.
    bool step() {
        // On a walk with contracts, about one step in four tries the contract moves first. If ten
        // draws find none that is possible, the step goes on to the ordinary moves below. Without
        // contracts the condition stops before pick(), so no random number is used up.
        if (_contracts && pick(4) == 0) {
            using Move = bool (Walker::*)();
            // Buying stands in the table twice, which gives it two chances in five; a contract
            // move is otherwise drawn with equal odds.
            static constexpr Move CONTRACT_MOVES[] = {&Walker::pinContractor, &Walker::visitContractor,
                                                      &Walker::buyForContractor, &Walker::buyForContractor,
                                                      &Walker::collectContract};
            for (int tries = 0; tries < 10; ++tries) {
                if ((this->*CONTRACT_MOVES[pick(std::size(CONTRACT_MOVES))])()) {
                    answerDialogs();
                    ++commands;
                    return true;
                }
            }
        }
        using Move = bool (Walker::*)();
        // Trips come most often, so that the player keeps earning what the rest spends.
        static constexpr Move MOVES[] = {
            &Walker::sendTrain,          &Walker::sendTrain,          &Walker::sendTrain,
            &Walker::collectTrain,       &Walker::collectTrain,       &Walker::collectTrain,
            &Walker::cancelTrain,        &Walker::buyToStorage,       &Walker::sellFromStorage,
            &Walker::sellMaterial,       &Walker::assembleTrain,      &Walker::disassembleTrain,
            &Walker::parkTrain,          &Walker::placeFromStorage,   &Walker::buyAndPlace,
            &Walker::moveBuildable,      &Walker::storeBuildable,     &Walker::sellBuildable,
            &Walker::buyExtension,       &Walker::speedUpTrain,       &Walker::openChest,
            &Walker::collectVisitor,     &Walker::whistleForVisitor,  &Walker::buyMysteryDepot,
            &Walker::popBalloon,         &Walker::acceptGift,         &Walker::acceptAllGifts,
            &Walker::rejectGift,         &Walker::passGemsOn,         &Walker::sendGift,
            &Walker::placeGift,          &Walker::changeLocation,     &Walker::jumpADay,
            &Walker::collectDailyReward, &Walker::collectTimedReward, &Walker::answerRateBox,
            &Walker::buyWhatsNew,
        };
        // Draws are made with replacement, so the same impossible move may come up again. Sending
        // and collecting each fill three of the 37 entries and come up three times as often as any
        // other move. A move that returns false has sent nothing, which is why another can be
        // tried in the same step.
        for (int tries = 0; tries < 20; ++tries) {
            if ((this->*MOVES[pick(std::size(MOVES))])()) {
                answerDialogs();
                ++commands;
                return true;
            }
        }
        // No move was found in twenty draws. The step is not counted, and the caller lets time
        // pass before it asks again, which may bring a train home or open an offer.
        return false;
    }

    // Counts moves, not events: assembling a train dispatches several events and adds one. The
    // loop in walkAndLogInAgain() ends on this number, and its failure messages give it to show
    // how far the walk had come.
    int commands = 0;
    /// How often the walk reached each of the day's offers, by the move that took it.
    std::map<std::string, int> reached;

    /// Notes the balloons that the server handed out, which the client shows one after another.
    void hear(const Value& results) {
        // The results come as a list for each request, with the results of its tasks inside. Only
        // the ids are kept, as popBalloon() asks the model which of them are up at the moment.
        for (const Value& collection : results.items()) {
            for (const Value& result : collection.items()) {
                for (const auto& [id, balloon] : result["data"]["get_batch"].entries()) {
                    _balloonIds.emplace_back(id);
                }
            }
        }
    }

private:
    TestGame& client() { return _play.client(); }
    Ref<ITrainsModel> trains() { return client().get<ITrainsModel>(); }

    // Gives an index from 0 to count - 1. The count must be at least 1, since 0 - 1 wraps around
    // to the largest std::size_t; callers return early on an empty list or raise the count to 1.
    std::size_t pick(std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(_random); }

    // The list must not be empty. The result is a reference into it, so the list has to live for
    // as long as the reference is used; callers that keep the reference hold the list in a local
    // variable.
    template <class T>
    const T& pickFrom(const std::vector<T>& items) {
        return items[pick(items.size())];
    }

    // Looks at trains of the type LOCAL only. Those in the depot and visiting NPC trains are
    // fetched by parkTrain() and collectVisitor() on their own.
    std::vector<Ref<TrainModel>> localTrains(const std::function<bool(const TrainModel&)>& wanted) {
        std::vector<Ref<TrainModel>> found;
        for (const auto& train : trains()->getTrainsByType(TrainType::LOCAL)) {
            if (wanted(*train)) {
                found.push_back(train);
            }
        }
        return found;
    }

    /// Whatever the command asked, the player agrees.
    void answerDialogs() {
        auto& dialogs = client().gui()->dialogs;
        // The list of dialogs is not cleared here; _answered remembers how far it has been worked
        // through. The size is read again on each turn, so a dialog opened by an answer is
        // answered in the same call.
        for (; _answered < dialogs.size(); ++_answered) {
            if (const auto& responder = dialogs[_answered].responder) {
                const std::string& id = dialogs[_answered].id;
                // The slider of "buy more" writes how many before its "yes".
                if (const auto buyMore = as<BuyMoreDialogViewData>(dialogs[_answered].data)) {
                    // Gives 1 to maxCount: with a maxCount of 5, pick() gives 0 to 4 and the value
                    // is 1 to 5. It has to be set before the action below, whose handling reads
                    // it.
                    buyMore->resultValue = 1 + static_cast<int>(pick(static_cast<std::size_t>(buyMore->maxCount)));
                }
                // The action has to fit the dialog: speeding up is confirmed with gems, removing a
                // gift with OK, and everything else with YES.
                responder->onAction().dispatch(responder, id == DialogId::SPEED_UP      ? SpeedUpDTO::ACTION_CONFIRM_GEM
                                                          : id == DialogId::REMOVE_GIFT ? ActionResponder::ACTION_OK
                                                                                        : ActionResponder::ACTION_YES);
            }
        }
    }

    bool sendTrain() {
        // A train can be sent only from the station, empty and with at least one wagon. A loaded
        // one has to be collected first, which is left to collectTrain().
        const auto ready = localTrains([](const TrainModel& train) {
            return train.state() == TrainState::LOCAL_AT_STATION && train.isEmpty() && train.numWagons() > 0;
        });
        if (ready.empty()) {
            return false;
        }
        const auto& train = pickFrom(ready);
        std::vector<std::string> destinations;
        const int level = client().player()->getLevel();
        for (const auto& destination : client().get<IDefinitionsDatabase>()->getAll<DestinationDefinition>()) {
            // A destination fits if it is of the locomotive's era, takes the train's cargo and is
            // open at the player's level. The event below names just the train and the
            // destination, so the choice has to be right before it is sent.
            if (destination->locoEraId() == train->getLocoDefinition()->locoEraId() &&
                destination->cargoType() == CargoType::getTrainCargoType(train) && destination->minLevel() <= level) {
                destinations.push_back(destination->id());
            }
        }
        if (destinations.empty()) {
            return false;
        }
        client().dispatch(
            make<SendTrainEvent>(SendTrainEvent::SEND_TO_DESTINATION, train->uid(), pickFrom(destinations)));
        return true;
    }

    // Covers two cases with the same click: a train that has come home with its load, and one that
    // waits in its destination. The state of the train decides what the click means.
    bool collectTrain() {
        const auto full = localTrains([](const TrainModel& train) {
            const bool home = train.state() == TrainState::LOCAL_AT_STATION && !train.isEmpty();
            return home || train.state() == TrainState::LOCAL_IN_DESTINATION;
        });
        if (full.empty()) {
            return false;
        }
        client().dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, pickFrom(full)->uid()));
        return true;
    }

    bool cancelTrain() {
        // One still pulling out of its rail is left alone: the station has no view here to see it off.
        const auto leaving = localTrains([](const TrainModel& train) {
            return train.state() == TrainState::LOCAL_TO_DESTINATION && train.subState() == TrainSubState::IDLE;
        });
        if (leaving.empty()) {
            return false;
        }
        client().dispatch(make<TrainEvent>(TrainEvent::CANCEL_TRAIN, pickFrom(leaving)->uid()));
        return true;
    }

    // Buys a locomotive, wagon, building or decoration into storage, for the moves that assemble
    // trains and place things to use later. Only the player's own prices up to the player's level
    // are considered.
    bool buyToStorage() {
        std::vector<Ref<PriceDefinition>> affordable;
        const int level = client().player()->getLevel();
        for (const auto& price : client().get<IDefinitionsDatabase>()->getAll<PriceDefinition>()) {
            const std::string& type = price->objectDefinitionType();
            const bool isItem = type == ObjectType::LOCOMOTIVE || type == ObjectType::WAGON ||
                                type == ObjectType::BUILDING || type == ObjectType::DECORATION;
            // With 1000 gold, a price of 700 leaves exactly 300 and passes, while 701 does not.
            // The rule holds for prices in other materials too: a player with less than 300 gold
            // buys nothing here.
            const bool leavesEnough =
                client().amount(MaterialId::GOLD) - price->getMaterialAmount(MaterialId::GOLD) >= GOLD_KEPT;
            if (isItem && price->isPlayers() && price->level() <= level && leavesEnough &&
                !client().materials()->getMissingMaterials(ObjectType::PLAYER, price)) {
                affordable.push_back(price);
            }
        }
        if (affordable.empty()) {
            return false;
        }
        client().dispatch(make<ShopEvent>(ShopEvent::BUY_TO_STORAGE, pickFrom(affordable)->id(), ObjectType::PLAYER));
        return true;
    }

    // Leaves out entries with nothing in storage: the storage also lists items that the player
    // owns but has in use, such as a building that stands on a station.
    std::vector<Ref<StorageItemVO>> stored(const std::function<bool(const StorageItemVO&)>& wanted) {
        std::vector<Ref<StorageItemVO>> found;
        for (const auto& item : client().storage()->getStorage(ObjectType::PLAYER)->getAllItems()) {
            if (item->amountInStorage() > 0 && wanted(*item)) {
                found.push_back(item);
            }
        }
        return found;
    }

    bool sellFromStorage() {
        // The cast gives null for a definition that cannot be sold at all, so it is tested before
        // isSellable() is asked.
        const auto sellable = stored([](const StorageItemVO& item) {
            const auto definition = as<ISellableDefinition>(item.definition());
            return definition && definition->isSellable();
        });
        if (sellable.empty()) {
            return false;
        }
        const auto& item = pickFrom(sellable);
        // The amount runs from 1 to what lies in storage, so the player never offers more than
        // there is.
        client().dispatch(make<StorageEvent>(StorageEvent::SELL_ITEM, item->objectType(), item->definitionId(),
                                             ObjectType::PLAYER,
                                             1 + static_cast<double>(pick(item->amountInStorage()))));
        return true;
    }

    // The material is drawn first, so the move fails if there is none of that one, even when the
    // other is plentiful.
    bool sellMaterial() {
        const std::string id = pick(2) == 0 ? MaterialId::WOOD : MaterialId::NAILS;
        const double held = client().amount(id);
        if (held < 1) {
            return false;
        }
        // Sells 1 to 20 units, and never more than are held. With 7.5 held, the cast gives 7,
        // pick() gives 0 to 6 and the amount is 1 to 7. The check above for less than 1 keeps the
        // count given to pick() from being 0.
        _play.sellMaterial(id, 1 + static_cast<double>(pick(static_cast<std::size_t>(std::min(held, 20.0)))));
        return true;
    }

    /// The player moves to another country.
    bool changeLocation() {
        const auto here = client().player()->location();
        std::vector<Ref<LocationDefinition>> elsewhere;
        for (const auto& location : client().get<IDefinitionsDatabase>()->getAll<LocationDefinition>()) {
            if (location != here) {
                elsewhere.push_back(location);
            }
        }
        if (elsewhere.empty()) {
            return false;
        }
        client().dispatch(make<LocationChangeEvent>(LocationChangeEvent::CHANGE, pickFrom(elsewhere)));
        return true;
    }

    /// A locomotive from storage with as many stored wagons as it pulls, of one cargo.
    bool assembleTrain() {
        const auto locomotives =
            stored([](const StorageItemVO& item) { return item.objectType() == ObjectType::LOCOMOTIVE; });
        const auto wagons = stored([](const StorageItemVO& item) { return item.objectType() == ObjectType::WAGON; });
        if (locomotives.empty() || wagons.empty()) {
            return false;
        }
        const auto locomotive = cast<LocomotiveDefinition>(pickFrom(locomotives)->definition());
        const auto& first = pickFrom(wagons);
        // The smallest of three numbers decides: what the locomotive pulls, how many of this wagon
        // are stored, and a draw from 1 to 3. With a power of 4, 2 stored and a draw of 3, the
        // train gets 2 wagons. All are of the same definition, which is what gives the train a
        // single cargo.
        const int count =
            std::max(1, std::min({locomotive->power(), first->amountInStorage(), 1 + static_cast<int>(pick(3))}));
        std::vector<Ref<WagonDefinition>> chosen(count, cast<WagonDefinition>(first->definition()));

        // The steps keep the order of the construction yard: the parts are added, the train is
        // assembled, the used items are cleared and the assembly is announced. The last event
        // needs the uid that assembleNewTrain() returns, so it cannot come earlier.
        const auto parts = make<ConstructionYardEvent>(ConstructionYardEvent::ADD_TRAIN_PARTS);
        parts->trainParts.push_back(locomotive);
        for (const auto& wagon : chosen) {
            parts->trainParts.push_back(wagon);
        }
        client().dispatch(parts);
        const std::string uid =
            trains()->assembleNewTrain(TrainType::LOCAL, TrainDescriptor::initByLocoAndWagons(locomotive, chosen));
        client().dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::CLEAR_USED_ITEMS));
        client().dispatch(make<TrainEvent>(TrainEvent::ASSEMBLE_TRAIN, uid));
        return true;
    }

    /// In the construction yard, the last wagon goes back to storage, and a stored one may take its place.
    bool editTrain() {
        const auto idle = localTrains([](const TrainModel& train) {
            return train.state() == TrainState::LOCAL_AT_STATION && train.isEmpty() && train.numWagons() > 0;
        });
        if (idle.empty()) {
            return false;
        }
        const auto train = pickFrom(idle);
        const auto locomotive = train->getLocoDefinition();
        std::vector<Ref<WagonDefinition>> wagons;
        for (int i = 0; i < train->numWagons(); ++i) {
            wagons.push_back(train->getWagonDefinition(i));
        }
        const auto spare = stored([](const StorageItemVO& item) { return item.objectType() == ObjectType::WAGON; });
        if (spare.empty() && wagons.size() < 2) {
            return false;
        }
        client().dispatch(
            make<ConstructionYardEvent>(ConstructionYardEvent::OPEN_TRAIN_IN_CONSTRUCTION_YARD, train->uid()));
        const auto out = make<ConstructionYardEvent>(ConstructionYardEvent::REMOVE_TRAIN_PARTS);
        out->trainParts.push_back(wagons.back());
        client().dispatch(out);
        wagons.pop_back();
        if (!spare.empty()) {
            const auto in = make<ConstructionYardEvent>(ConstructionYardEvent::ADD_TRAIN_PARTS);
            in->trainParts.push_back(cast<WagonDefinition>(pickFrom(spare)->definition()));
            client().dispatch(in);
            wagons.push_back(cast<WagonDefinition>(in->trainParts.back()));
        }
        client().dispatch(make<ConstructionYardEvent>(ConstructionYardEvent::CLEAR_USED_ITEMS));
        const auto edit = make<TrainEvent>(TrainEvent::EDIT_TRAIN, train->uid());
        edit->trainType = TrainType::LOCAL;
        edit->trainDescriptor = TrainDescriptor::initByLocoAndWagons(locomotive, wagons);
        client().dispatch(edit);
        return true;
    }

    bool disassembleTrain() {
        // Trains that are away or loaded do not count towards the two that are needed. Unlike in
        // sendTrain(), a locomotive without wagons counts, and may be the one that is taken apart.
        const auto idle = localTrains(
            [](const TrainModel& train) { return train.state() == TrainState::LOCAL_AT_STATION && train.isEmpty(); });
        // One train is kept, so that the walk goes on.
        if (idle.size() < 2) {
            return false;
        }
        client().dispatch(make<TrainEvent>(TrainEvent::DISASSEMBLE_TRAIN, pickFrom(idle)->uid()));
        return true;
    }

    /// Into the depot and back.
    bool parkTrain() {
        // The draw settles the direction. If no train can go that way, the move fails and does not
        // try the other, and step() draws again.
        if (pick(2) == 0) {
            const auto parked = trains()->getTrainsByType(TrainType::DEPOT);
            if (parked.empty()) {
                return false;
            }
            client().dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_STATION, pickFrom(parked)->uid()));
            return true;
        }
        const auto idle = localTrains(
            [](const TrainModel& train) { return train.state() == TrainState::LOCAL_AT_STATION && train.isEmpty(); });
        if (idle.empty()) {
            return false;
        }
        client().dispatch(make<SendTrainEvent>(SendTrainEvent::SEND_TO_DEPOT, pickFrom(idle)->uid()));
        return true;
    }

    // Gives one of the player's stations at random, or null if there is none, so callers have to
    // check it before they use it. A contractor's station is found in buyForContractor() instead.
    Ref<StationVO> station() {
        const auto& stations = client().stations()->getPlayerStations();
        return stations.empty() ? nullptr : pickFrom(stations);
    }

    // Collects the buildables into one list, so that each has the same chance of being picked.
    // Flags are added only on request: moving and selling take them, storing does not.
    std::vector<Ref<BuildableVO>> buildablesOn(const StationVO& station, bool withFlags) {
        std::vector<Ref<BuildableVO>> found(station.getAllBuildings().begin(), station.getAllBuildings().end());
        found.insert(found.end(), station.getAllDecorations().begin(), station.getAllDecorations().end());
        if (withFlags) {
            found.insert(found.end(), station.getAllFlags().begin(), station.getAllFlags().end());
        }
        return found;
    }

    /// Somewhere on the station; the view would check the place, which the server takes as it comes.
    void putSomewhere(BuildableDTO& item, const StationVO& station) {
        const bool isBuilding = item.getObjTypeId() == ObjectType::BUILDING;
        // Buildings count their position in the station's own width, and everything else in tenths
        // of that unit, hence ten times the width. At least 1 is kept, as pick() cannot take 0.
        const int width = std::max(1, isBuilding ? station.width() : station.width() * 10);
        // Centres the range on 0: for a width of 20, pick() gives 0 to 19 and x runs from -10 to
        // 9.
        item.x = static_cast<int>(pick(static_cast<std::size_t>(width))) - width / 2;
        if (item.getObjTypeId() != ObjectType::FLAG) {
            const int lowest = isBuilding ? 1 : 0;
            // Buildings use the planes from 1 up to buildlineCount(), decorations also plane 0.
            // With three build lines a building gets 1 to 3 and a decoration 0 to 3. A flag skips
            // this and keeps the plane that it came with.
            item.planeIndex =
                lowest +
                static_cast<int>(pick(static_cast<std::size_t>(std::max(1, station.buildlineCount() + 1 - lowest))));
        }
    }

    // The shared end of all moves that put something new on a station. The position is set before
    // the event goes out, and the id is NEW_ID because the buildable has none yet. The type says
    // whether the item is bought or was already the player's.
    void placeOn(const char* type, const StationVO& station, const Ref<BuildableDTO>& item) {
        putSomewhere(*item, station);
        client().dispatch(
            make<StationBuildableEvent>(type, station.uniqueId(), item->getObjTypeId(), BuildableDTO::NEW_ID, item));
    }

    bool placeFromStorage() {
        const auto at = station();
        const auto items = stored([](const StorageItemVO& item) {
            return item.objectType() == ObjectType::BUILDING || item.objectType() == ObjectType::DECORATION;
        });
        if (!at || items.empty()) {
            return false;
        }
        const auto definition = cast<BuildableDefinition>(pickFrom(items)->definition());
        placeOn(StationBuildableEvent::BUILDABLE_PLACE, *at,
                BuildableDTO::createFromDefinition(definition, "", "", 1, 1));
        return true;
    }

    // Unlike buyToStorage(), this also takes flags, and leaves out trains and wagons, which cannot
    // be placed on a station.
    bool buyAndPlace() {
        const auto at = station();
        std::vector<Ref<PriceDefinition>> affordable;
        for (const auto& price : client().get<IDefinitionsDatabase>()->getAll<PriceDefinition>()) {
            const std::string& type = price->objectDefinitionType();
            const bool isBuildable =
                type == ObjectType::BUILDING || type == ObjectType::DECORATION || type == ObjectType::FLAG;
            if (isBuildable && canAfford(*price)) {
                affordable.push_back(price);
            }
        }
        // The station is tested first, because *at must not be evaluated when the player has none.
        return at && buyOneOf(affordable, *at);
    }

    /// Buys one of the prices, and places it on the station.
    bool buyOneOf(const std::vector<Ref<PriceDefinition>>& prices, const StationVO& at) {
        if (prices.empty()) {
            return false;
        }
        // The price leads to the definition that is placed, and its id travels in the DTO, so that
        // the purchase is tied to this price and not just to the kind of building. Both
        // buyAndPlace() and buyForContractor() end here and differ only in which prices they let
        // through.
        const auto& price = pickFrom(prices);
        const auto definition = cast<BuildableDefinition>(client().get<IDefinitionsDatabase>()->getDefinition(
            price->objectDefinitionType(), price->objectDefinitionId()));
        placeOn(StationBuildableEvent::BUILDABLE_BUY, at,
                BuildableDTO::createFromDefinition(definition, price->id(), "", 1, 1));
        return true;
    }

    std::vector<Ref<GiftVO>> gifts(const std::function<bool(const GiftVO&)>& wanted) {
        std::vector<Ref<GiftVO>> found;
        for (const auto& gift : client().get<GiftsModel>()->giftBoxContent()) {
            if (wanted(*gift)) {
                found.push_back(gift);
            }
        }
        return found;
    }

    // Sends one gift-box event for a random gift that passes the filter, or returns false if none
    // does. Only passGemsOn() gives a receiver; the other moves leave it empty.
    bool actOnGift(const char* type, const std::function<bool(const GiftVO&)>& wanted, std::string resendTo = {}) {
        const auto found = gifts(wanted);
        if (found.empty()) {
            return false;
        }
        client().dispatch(make<GiftBoxEvent>(type, pickFrom(found)->key(), std::move(resendTo)));
        return true;
    }

    // Gem gifts are left out, as they are passed on to a friend or rejected rather than accepted.
    bool acceptGift() {
        return actOnGift(GiftBoxEvent::ACCEPT_GIFT, [](const GiftVO& gift) { return !gift.isGemGift(); });
    }

    // Any gift in the box is enough, so the command also goes out when only gem gifts are there,
    // and the server has to cope with an accept-all that finds nothing to take.
    bool acceptAllGifts() {
        if (client().get<GiftsModel>()->giftCount() == 0) {
            return false;
        }
        client().dispatch(make<GiftBoxEvent>(GiftBoxEvent::ACCEPT_ALL_GIFTS));
        return true;
    }

    bool rejectGift() {
        return actOnGift(GiftBoxEvent::REJECT_GIFT, [](const GiftVO&) { return true; });
    }

    bool passGemsOn() {
        const auto& friends = client().get<FriendModel>()->getFriends();
        if (friends.empty()) {
            return false;
        }
        // The friend is drawn as an argument, before the gifts are looked at, so the walk uses up
        // a random number here even when no gem gift is found.
        return actOnGift(
            GiftBoxEvent::RESEND_GIFT, [](const GiftVO& gift) { return gift.isGemGift() && gift.canResend(); },
            pickFrom(friends)->id());
    }

    /// One of the gifts, to some of the friends.
    bool sendGift() {
        const auto offered = client().get<IDefinitionsDatabase>()->getAll<GiftDefinition>();
        if (offered.empty()) {
            return false;
        }
        // Each friend is taken with a chance of one half. The list may come out empty and is sent
        // all the same, so the walk covers a gift to nobody too.
        std::vector<std::string> receivers;
        for (const auto& friendVO : client().get<FriendModel>()->getFriends()) {
            if (pick(2) == 0) {
                receivers.push_back(friendVO->id());
            }
        }
        client().dispatch(make<SendGiftEvent>(SendGiftEvent::SEND_GIFT_TO_FRIENDS, pickFrom(offered)->id(), receivers));
        return true;
    }

    /// A flag or a building from the box, put somewhere on the main station.
    bool placeGift() {
        // Only gifts of a single item are taken, since the DTO below stands for one building or
        // flag.
        const auto placeable = gifts([](const GiftVO& gift) { return gift.canBePlaced() && gift.giftCount() == 1; });
        const auto main = client().stations()->getStation(TestGame::MAIN_STATION);
        if (placeable.empty() || !main) {
            return false;
        }
        const auto& gift = pickFrom(placeable);
        // PLACE has to go before the building is placed, as in the test of a placed gift. The same
        // key goes into both events and ties the building to its gift.
        auto event = make<GiftBoxEvent>(GiftBoxEvent::PLACE, gift->key());
        event->targetStationUId = main->uniqueId();
        client().dispatch(event);
        const auto definition = cast<BuildableDefinition>(client().get<IDefinitionsDatabase>()->getDefinition(
            gift->objectDefinitionType(), gift->objectDefinitionId()));
        placeOn(StationBuildableEvent::BUILDABLE_PLACE, *main,
                BuildableDTO::createFromDefinition(definition, "", gift->key(), 1, 1));
        return true;
    }

    bool moveBuildable() {
        const auto at = station();
        const auto items = at ? buildablesOn(*at, true) : std::vector<Ref<BuildableVO>>();
        if (items.empty()) {
            return false;
        }
        // Works on a DTO made from the buildable, so the new position is not written into the
        // station's own object. The command brings it there, and carries the id that the buildable
        // already has.
        const auto item = BuildableDTO::createFromBuildable(pickFrom(items));
        putSomewhere(*item, *at);
        client().dispatch(make<StationBuildableEvent>(StationBuildableEvent::BUILDABLE_MOVE, at->uniqueId(),
                                                      item->getObjTypeId(), item->id, item));
        return true;
    }

    bool storeBuildable() {
        const auto at = station();
        // Flags are left out here, whereas moving and selling include them. The event needs no
        // DTO, since the type and id say what goes into storage.
        const auto items = at ? buildablesOn(*at, false) : std::vector<Ref<BuildableVO>>();
        if (items.empty()) {
            return false;
        }
        const auto& item = pickFrom(items);
        client().dispatch(make<StationBuildableEvent>(StationBuildableEvent::BUILDABLE_STORE, at->uniqueId(),
                                                      item->objectTypeId(), item->id()));
        return true;
    }

    bool sellBuildable() {
        const auto at = station();
        const auto items = at ? buildablesOn(*at, true) : std::vector<Ref<BuildableVO>>();
        if (items.empty()) {
            return false;
        }
        const auto item = BuildableDTO::createFromBuildable(pickFrom(items));
        client().dispatch(make<StationBuildableEvent>(StationBuildableEvent::BUILDABLE_SELL, at->uniqueId(),
                                                      item->getObjTypeId(), item->id, item));
        return true;
    }

    /// The next level of an extension that the player may buy.
    bool buyExtension() {
        std::vector<Ref<PriceDefinition>> affordable;
        const auto extensions = client().get<IExtensionsModel>();
        for (const auto& price : client().get<IDefinitionsDatabase>()->getAll<PriceDefinition>()) {
            if (price->objectDefinitionType() != ObjectType::EXTENSION || !canAfford(*price)) {
                continue;
            }
            // Prices name an extension by its old id, while the model works with the new form. The
            // translation may find nothing, which is why the result is tested before anything is
            // asked of it.
            const auto extension = ExtensionsModel::oldIdToNew(price->objectDefinitionId());
            const auto owned = extensions->getExtensionModel(ObjectType::PLAYER);
            // An extension already owned is not offered again. Level 1 needs nothing before it; a
            // higher level passes only if the player has something under the same new id, so level
            // 2 does not come up before the extension has been started.
            const bool isNext = extension && owned && !owned->hasExtension(extension) &&
                                (extension->level() == 1 || owned->getExtension(extension->newId()));
            if (isNext && !ExceptionAffectingTool::isException(extension) && fitsAStation(*extension)) {
                affordable.push_back(price);
            }
        }
        if (affordable.empty()) {
            return false;
        }
        client().dispatch(make<ShopEvent>(ShopEvent::BUY_EXTENSION, pickFrom(affordable)->id(), ObjectType::PLAYER));
        return true;
    }

    /// An extension of a station's streets names the station by its index.
    bool fitsAStation(const ExtensionData& extension) {
        // Only an extension that affects a build line is bound to a station. It fits if one of the
        // player's stations has the index that its definition names, and without such a station
        // the purchase would have nothing to apply to. Other extensions always fit.
        const auto& affecting = extension.def()->affecting();
        const bool isStreets =
            std::ranges::any_of(affecting, [](const std::string& kind) { return kind.starts_with("buildline_"); });
        const auto& stations = client().stations()->getPlayerStations();
        return !isStreets || std::ranges::any_of(stations, [&](const Ref<StationVO>& station) {
            return station->stationIndex() == extension.def()->stationIndex();
        });
    }

    /// Only the player's own prices: a contractor's are for the contractor's station.
    bool canAfford(const PriceDefinition& price) {
        const bool leavesEnough =
            client().amount(MaterialId::GOLD) - price.getMaterialAmount(MaterialId::GOLD) >= GOLD_KEPT;
        // Asks more than whether the materials suffice: the price must also be the player's own,
        // within the player's level, and leave the gold reserve untouched.
        return price.isPlayers() && price.level() <= client().player()->getLevel() && leavesEnough &&
               !client().materials()->getMissingMaterials(ObjectType::PLAYER, &price);
    }

    /// On the way out or home, for gems.
    bool speedUpTrain() {
        const auto away = localTrains([](const TrainModel& train) {
            // The idle sub-state leaves out a train that is still rolling out of the station, as
            // in cancelTrain(). On the way home no such check is made.
            const bool leaving =
                train.state() == TrainState::LOCAL_TO_DESTINATION && train.subState() == TrainSubState::IDLE;
            return leaving || train.state() == TrainState::LOCAL_TO_STATION;
        });
        if (away.empty()) {
            return false;
        }
        client().dispatch(make<TrainEvent>(TrainEvent::SPEED_UP_TRAIN, pickFrom(away)->uid()));
        return true;
    }

    /// One that has come down on the player's station.
    bool openChest() {
        const auto chests = client().get<IChestsModel>()->getChestsAtOwner(ObjectType::PLAYER);
        if (chests.empty()) {
            return false;
        }
        client().dispatch(make<StationChestEvent>(StationChestEvent::CHEST_CLICKED, pickFrom(chests)->chestId()));
        return true;
    }

    /// An NPC train that has come to the station, on its own or called by a whistle.
    bool collectVisitor() {
        const auto visitors = trains()->getNPCTrainsOnStation();
        if (visitors.empty()) {
            return false;
        }
        client().dispatch(make<StationTrainEvent>(StationTrainEvent::TRAIN_CLICKED, pickFrom(visitors)->uid()));
        return true;
    }

    bool whistleForVisitor() {
        if (client().player()->getWhistleCount() < 1) {
            return false;
        }
        // The flag marks the visit as called by the player, which is what the whistle is spent on.
        // The check above makes sure that there is one to spend.
        const auto whistle = make<NPCTrainEvent>(NPCTrainEvent::SEND_TO_STATION);
        whistle->isWhistle = true;
        client().dispatch(whistle);
        return true;
    }

    // Does not keep the gold reserve, unlike the moves that go through canAfford(), so this
    // purchase may take the player below GOLD_KEPT. Trips then have to bring the gold back before
    // those moves are possible again.
    bool buyMysteryDepot() {
        std::vector<Ref<PriceDefinition>> affordable;
        for (const auto& price : client().get<IDefinitionsDatabase>()->getAll<PriceDefinition>()) {
            if (price->objectDefinitionType() == ObjectType::MYSTERY_DEPOT &&
                price->level() <= client().player()->getLevel() &&
                !client().materials()->getMissingMaterials(ObjectType::PLAYER, price)) {
                affordable.push_back(price);
            }
        }
        if (affordable.empty()) {
            return false;
        }
        client().dispatch(
            make<ShopEvent>(ShopEvent::BUY_MYSTERY_DEPOT, pickFrom(affordable)->id(), ObjectType::PLAYER));
        return true;
    }

    /// One that is up: shown, and not yet gone.
    bool popBalloon() {
        std::vector<std::string> shown;
        // The ids are collected by hear() and never removed. Balloons that are gone, popped or not
        // yet up are left out by asking the model each time.
        for (const std::string& id : _balloonIds) {
            if (client().get<BalloonsModel>()->getSpawnedBalloon(id)) {
                shown.push_back(id);
            }
        }
        if (shown.empty()) {
            return false;
        }
        client().dispatch(make<StationBalloonEvent>(StationBalloonEvent::BALLOON_CLICKED, pickFrom(shown)));
        return true;
    }

    // Gives the contractors that pass the filter, without those that are still to come. They are
    // sorted by id in a copy of the list, so that a seed leads to the same picks whatever order
    // the model returns them in.
    std::vector<Ref<ContractorVO>> contractors(const std::function<bool(const ContractorVO&)>& wanted) {
        std::vector<Ref<ContractorVO>> found;
        auto all = client().get<IContractorsModel>()->getContractors();
        std::ranges::sort(all, {}, [](const auto& contractor) { return contractor->contractorId(); });
        for (const auto& contractor : all) {
            if (!contractor->isFuture() && wanted(*contractor)) {
                found.push_back(contractor);
            }
        }
        return found;
    }

    /// As the list of international trains pins and lets go.
    bool pinContractor() {
        const auto all = contractors([](const ContractorVO&) { return true; });
        if (all.empty()) {
            return false;
        }
        // Turns the pin around: a pinned contractor is let go, another is pinned. The model is
        // changed first, because the order that the event reports is the one that
        // assignNextPinOrderId() has just given; letting go reports 0.
        const auto& contractor = pickFrom(all);
        if (contractor->isPinned()) {
            contractor->clearPinOrderId();
            client().dispatch(
                make<ContractorPinEvent>(ContractorPinEvent::UNPIN_CONTRACTOR, contractor->contractorId(), 0));
        } else {
            const int order = contractor->assignNextPinOrderId();
            client().dispatch(
                make<ContractorPinEvent>(ContractorPinEvent::PIN_CONTRACTOR, contractor->contractorId(), order));
        }
        return true;
    }

    bool visitContractor() {
        // A contractor can be visited from the level at which its definition opens it. The visit
        // makes its station the current one, which buyForContractor() depends on.
        const auto open = contractors([&](const ContractorVO& contractor) {
            return contractor.definition()->fromLevel() <= client().player()->getLevel();
        });
        if (open.empty()) {
            return false;
        }
        client().dispatch(make<ContractorEvent>(ContractorEvent::VISIT, pickFrom(open)->contractorId()));
        return true;
    }

    /// At the contractor's station that the player is visiting, one of the contractor's own goods.
    bool buyForContractor() {
        // Works only while the player is at a contractor's station, which an earlier
        // visitContractor() brings about; elsewhere the move returns false.
        const auto at = client().stations()->getStation(client().stations()->currentStationUid());
        if (!at || at->stationType() != StationType::CONTRACTOR) {
            return false;
        }
        std::vector<Ref<PriceDefinition>> affordable;
        for (const auto& price : client().get<IDefinitionsDatabase>()->getAll<PriceDefinition>()) {
            const std::string& type = price->objectDefinitionType();
            // Takes the prices that are not the player's. The materials are those held under the
            // contractor's id, so neither the player's gold reserve nor the player's level plays a
            // part.
            if (!price->isPlayers() && (type == ObjectType::BUILDING || type == ObjectType::DECORATION) &&
                !client().materials()->getMissingMaterials(at->contractorId(), price)) {
                affordable.push_back(price);
            }
        }
        return buyOneOf(affordable, *at);
    }

    bool collectContract() {
        // Waits for a contractor whose current quest is done but not yet collected. The quest is
        // tested for null before it is asked, and a contractor who is finished altogether is left
        // out.
        const auto waiting = contractors([&](const ContractorVO& contractor) {
            return !contractor.isFinished() && contractor.currentQuest() && contractor.currentQuest()->isFinished();
        });
        if (waiting.empty()) {
            return false;
        }
        client().dispatch(make<ContractorEvent>(ContractorEvent::COLLECT, pickFrom(waiting)->contractorId()));
        return true;
    }

    /// The device sleeps through a day, in one long stretch, and the next request brings the new day's offers.
    bool jumpADay() {
        // Goes ahead in one draw out of three, so that days do not pass so often that trips and
        // short waits hardly count.
        if (pick(3) != 0) {
            return false;
        }
        // Who leaves the game for a day has closed the day's reward, which the stand-in offers anew.
        for (std::size_t index = 0; index < client().gui()->popups.size(); ++index) {
            // Every daily reward popup shown so far is closed, so that takePopup() can afterwards
            // find only one that the new day brings. Inserting an index twice does no harm in a
            // set.
            if (client().gui()->popups[index].id == PopupId::DAILY_REWARD) {
                _answeredPopups.insert(index);
            }
        }
        client().advance(DAY_MS, 60'000);
        ++reached["day jumps"];
        return true;
    }

    /// The newest popup of that id that the player has not answered yet, which counts as answered from then on.
    template <class Data>
    Ref<Data> takePopup(const char* id) {
        const auto& popups = client().gui()->popups;
        // Runs backwards over an unsigned index: the test comes before the decrement, so for three
        // popups the body sees 2, 1 and 0, and for an empty list it does not run at all.
        for (std::size_t index = popups.size(); index-- > 0;) {
            if (popups[index].id == id && !_answeredPopups.contains(index)) {
                // The popup is marked before its data is cast. One whose data is of another type
                // gives null and is still used up, so it will not be found again. Older popups
                // with the same id stay open for later calls.
                _answeredPopups.insert(index);
                return as<Data>(popups[index].data);
            }
        }
        return nullptr;
    }

    /// As the daily reward's collect button reports a reward of the run.
    bool collectDailyReward() {
        const auto reward = takePopup<DailyRewardDTO>(PopupId::DAILY_REWARD);
        // Either no popup is waiting, or the run has no reward at this index. In the second case
        // the popup already counts as answered and the move does not come back to it.
        if (!reward || reward->getReward(reward->rewardIndex).isNull()) {
            return false;
        }
        _play.collectDailyReward(*reward);
        ++reached["daily rewards"];
        return true;
    }

    /// The held present, once it has arrived.
    bool collectTimedReward() {
        const auto timed = client().get<TimedRewardModel>();
        // Three things have to hold: there is a present, it has not been collected, and its time
        // has come by the server's clock, which the walk moves on with its pauses and day jumps.
        if (!timed->hasTimedReward() || timed->isRewardCollected() ||
            client().serverTime() < timed->getAvailableTime()) {
            return false;
        }
        client().dispatch(make<TimedRewardCollectEvent>(TimedRewardCollectEvent::COLLECT, false));
        ++reached["timed rewards"];
        return true;
    }

    /// One of the rate box's buttons: what it reports, if anything, and the question that it opens next, if any.
    bool answerRateBox() {
        struct Answer {
            const char* action;
            const char* next;
        };
        // Lists the buttons for each state of the box. A null action reports nothing, and a null
        // next ends the questions. One way through is the second button of "default", which only
        // opens "not_really", then "gift", and there the collect button: three moves of the walk,
        // of which just the last reports something.
        static const std::map<std::string, std::vector<Answer>> ANSWERS = {
            {"default",
             {{RateBoxActions::ACTION_YES_I_LIKE_IT, "gift"},
              {nullptr, "not_really"},
              {RateBoxActions::ACTION_CLOSE, nullptr}}},
            {"not_really", {{nullptr, "gift"}}},
            {"gift", {{RateBoxActions::ACTION_COLLECT, nullptr}}},
            {"rate",
             {{RateBoxActions::ACTION_RATE, nullptr},
              {RateBoxActions::ACTION_CLOSE, nullptr},
              {RateBoxActions::ACTION_DONT_ASK_AGAIN, nullptr}}},
        };
        const auto question = takePopup<RateBoxConfigZentile>(PopupId::RATE_BOX);
        // A missing popup and a state that the table does not know both end up at end(), so one
        // test below covers them.
        const auto answers = question ? ANSWERS.find(question->state) : ANSWERS.end();
        if (answers == ANSWERS.end()) {
            return false;
        }
        const Answer& answer = pickFrom(answers->second);
        if (answer.action) {
            client().dispatch(make<RateBoxEvent>(RateBoxEvent::RATEBOX_ACTION, question->state, answer.action));
        }
        if (answer.next) {
            // The next question is shown as a new popup with the same id. It is then the newest
            // unanswered one, so a later call of this move finds it and goes on from there.
            client().gui()->showPopupWindow(PopupId::RATE_BOX, make<RateBoxConfigZentile>(answer.next));
        }
        ++reached["rate box answers"];
        return true;
    }

    /// One of the shop's news, bought into storage from the what's-new screen.
    bool buyWhatsNew() {
        std::vector<Ref<PriceDefinition>> affordable;
        // The news go through canAfford() like other purchases, so the screen may show items that
        // the walk passes over for now.
        for (const auto& price : client().get<WhatsNewService>()->getNewItems()) {
            if (canAfford(*price)) {
                affordable.push_back(price);
            }
        }
        if (affordable.empty()) {
            return false;
        }
        const auto purchase =
            make<ShopEvent>(ShopEvent::REQUESTED_BUY_ITEM, pickFrom(affordable)->id(), ObjectType::PLAYER);
        purchase->buildableToStorage = true;
        client().dispatch(purchase);
        ++reached["news bought"];
        return true;
    }

    // 24 hours of 60 minutes, 60 seconds and 1000 milliseconds.
    static constexpr double DAY_MS = 86'400'000;

    // Held by reference, so it has to outlive the walker. The walker also remembers dialogs and
    // popups by their place in the client's lists, so no step may follow once the client has been
    // restarted.
    ClientOnStandIn& _play;
    std::mt19937 _random;
    bool _contracts;
    std::vector<std::string> _balloonIds;
    // The number of dialogs already worked through, which is also the index of the next one to
    // answer.
    std::size_t _answered = 0;
    /// The popups that the player has answered or closed, by their place in the list of those shown.
    std::set<std::size_t> _answeredPopups;
};

// Both clients are moved on by this same stretch from the same moment, the old one before its
// holdings are read and the new one after the login. At a state a second, it leaves a train time
// for some thirty changes.
constexpr double CATCH_UP_MS = 30000;

/// Walks 500 commands, and checks that a new login gives the client what it held.
void walkAndLogInAgain(ClientOnStandIn& play, Walker& walker) {
    // The pauses have a generator of their own, so their lengths depend only on how many moments
    // have passed and not on how many numbers the moves drew.
    std::mt19937 pauses(7);
    // The client's last step of starting, which a game without a station view does not take.
    play.client().get<BalloonsModel>()->init();
    // A moment in which no move was possible is not a command but still lets time pass. The limit
    // of 5000 moments ends a walk that has got stuck, and the check after the loop then fails and
    // prints the holdings.
    for (int moments = 0; moments < 5000 && walker.commands < 500; ++moments) {
        walker.step();
        // Each command is flushed at once, so a refusal is noticed right after the command that
        // caused it.
        const Value results = play.flush();
        walker.hear(results);
        for (const Value& collection : results.items()) {
            for (const Value& result : collection.items()) {
                // A failed ASSERT leaves only this function, not the test that called it, so the
                // caller still runs its own checks afterwards.
                ASSERT_EQ(result["success"], Value(true)) << toJson(result) << " after " << walker.commands;
            }
        }
        ASSERT_THAT(play.abandonedRequests, testing::IsEmpty()) << "after " << walker.commands;
        // Pauses of up to a minute let trains travel and offers come due between commands, and
        // catch the client at different points on the way.
        play.advance(std::uniform_int_distribution<int>(0, 60'000)(pauses));
    }
    ASSERT_EQ(walker.commands, 500) << toJson(play.holdings());
    // The gifts that friends send back come with the answer to whatever the client sends once they are due. What it
    // has queued meanwhile goes first, and the player looks a moment after it has come, so that the player has seen
    // all of them when it marks them viewed.
    play.advance(61'000);
    play.flush();
    play.advance(1'000);
    play.flush();
    play.client().dispatch(make<MarkGiftsViewedEvent>(MarkGiftsViewedEvent::MARK_ALL_VIEWED));
    play.flush();
    // The time and the login data are taken together, with nothing sent in between. The new client
    // starts later from exactly this pair, while the old one goes on from the same moment.
    const double end = play.client().serverTime();
    const Value data = play.initialData();
    // A login counts the passengers again from the amount that it hands out, as the new client does, and the share of
    // a passenger counted towards so far is dropped. The client that goes on starts again there too, or that share
    // would now and then show as one passenger more.
    const auto materials = play.client().get<IMaterialsModel>();
    const Value income = data[ModuleName::PEOPLE_INCOME];
    materials->savePeopleAmountBeforeSync();
    // The limit and the speed come from the login data that the new client will get, so both count
    // passengers alike from here on.
    materials->updatePeopleIncome(materials->getMaterialAmount(ObjectType::PLAYER, MaterialId::PEOPLE),
                                  income["people_max_limit"].asDouble(), income["speed_per_hour"].asDouble());
    // The client moves a train on by a state a second, once it has rolled into or out of the station.
    const std::size_t sent = play.client().connection()->tasks.size();
    play.advance(CATCH_UP_MS);
    // Its own countdowns may ask for balloons, a chest or a visitor meanwhile, and for new international trains of
    // friends once the last have gone, which changes nothing that it holds.
    const auto& queued = play.client().connection()->tasks;
    // Looks only at what was queued during the catch-up. The login data was taken before it, so a
    // task in this stretch that changed the holdings would make the two clients differ. The names
    // below are the ones that change nothing compared here.
    for (std::size_t index = sent; index < queued.size(); ++index) {
        const std::string name = queued[index].task->module() + "/" + queued[index].task->action();
        EXPECT_THAT(name, testing::AnyOf("balloon/get_batch", "chest/spawn_at_station", "train_npc/send_to_station",
                                         "train/get_it_batch"))
            << "The client sent more on its own";
    }
    play.flush();
    const Value held = play.holdings();
    // Noted before the restart, as the restarted client has not visited anyone yet.
    const std::vector<std::string> visited = play.visitedContractors();

    // Starts from the data and time noted before the catch-up, not from a fresh login, so that the
    // new client has the same 30 seconds ahead of it as the old one had.
    play.restartClient(data, end);
    play.advance(CATCH_UP_MS);
    // The contractors' stations come again as the client first goes there.
    for (const std::string& contractorId : visited) {
        // Each visit is flushed before the next, so that the station has come with the answer
        // before the player goes on to another contractor.
        play.client().dispatch(make<ContractorEvent>(ContractorEvent::VISIT, contractorId));
        play.flush();
    }
    // Compared as text, so that any difference counts and a failure prints both sides in full.
    EXPECT_EQ(toJson(play.holdings()), toJson(held));
}

// The checks after the walk make sure that the rarer offers were really taken, as a walk that
// never met them would pass without testing them. Which ones come up depends on the seed and on
// every draw, so a change to the table of moves or to a pick() may call for another seed.
TEST(ClientOnStandIn, AfterARandomWalkANewLoginHoldsWhatTheClientHeld) {
    ClientOnStandIn play;
    Walker walker(play, 38);
    walkAndLogInAgain(play, walker);
    for (const char* offer : {"day jumps", "daily rewards", "timed rewards", "rate box answers", "news bought"}) {
        // An offer never taken has no entry, and the lookup creates one with 0, so the check fails
        // with the offer's name.
        EXPECT_GT(walker.reached[offer], 0) << offer;
    }
}

// Walks twice, each time with a new client and server, so that nothing carries over from one seed
// to the other. The trace adds the seed to the message of a failure.
TEST(ClientOnStandIn, AfterARandomWalkOnTheContractsANewLoginHoldsTheSameContractors) {
    for (const unsigned seed : {51U, 52U}) {
        SCOPED_TRACE(seed);
        ClientOnStandIn play("contracts");
        Walker walker(play, seed, true);
        walkAndLogInAgain(play, walker);
        const Value contractors = play.holdings()["contractors"];
        // Read after the restart, so the station is there because the walk had visited this
        // contractor and the new client went there again. Without it, the comparison of the
        // holdings would have said nothing about that station.
        EXPECT_TRUE(contractors["1"].has("station")) << "The walk went to the engineer's station";
    }
}

} // namespace
} // namespace duzeva::devserver
