/*
 * Reads a running game for scripts, either as plain values or as window points to aim at. The
 * values come from the models behind the context's services. For a point, the code finds the scene
 * node that draws the thing, takes a spot on it in world space, looks up the camera whose group
 * matches the node's, and converts through that camera. A point that can't be found ends in a
 * `PlayError`. The visitor and loaded-train queries only choose a train, from one sorted list, and
 * leave the aiming to `trainOnRail`.
 */
#include "GameState.h"

#include "PlayError.h"
#include "Screen.h"

#include "core/context/ApplicationContext.h"
#include "game/core/ObjectType.h"
#include "game/definitions/BuildableDefinition.h"
#include "game/definitions/IMaterialsCollection.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/RailType.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/BuildableDTO.h"
#include "game/model/station/BuildableVO.h"
#include "game/model/station/IStationController.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationRailsModel.h"
#include "game/model/station/StationVO.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/view/edit/DummyBuildable.h"
#include "game/view/station/StationController.h"
#include "game/view/station/StationView.h"
#include "game/view/station/balloons/Chest.h"
#include "game/view/station/buildables/IBuildableGraphic.h"
#include "game/view/station/train/ZentileTrain.h"
#include "runtime/Text.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/components/renderable/GSprite.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/node/GNode.h"
#include "zentile2d/textures/GTexture.h"

#include <functional>
#include <map>

namespace duzeva::play {

namespace {

using namespace game;

Value materials(const core::ApplicationContext& context) {
    const Value amounts = Value::map();
    const auto owned = context.getService<IMaterialsModel>()->getMaterialCollection(ObjectType::PLAYER);
    std::vector<std::string> ids = owned->getMaterialIds();
    // Sorting by id makes the result independent of the order in which the collection gives its
    // ids.
    std::ranges::sort(ids);
    for (const std::string& id : ids) {
        amounts.set(id, owned->getMaterialAmount(id));
    }
    return amounts;
}

Value storage(const core::ApplicationContext& context) {
    const Value items = Value::list();
    const auto store = context.getService<IStorageModel>()->getStorage(ObjectType::PLAYER);
    for (const auto& item : store->getAllItems()) {
        items.push(Value::map({{"type", item->objectType()},
                               {"id", item->definitionId()},
                               {"total", item->amountTotal()},
                               {"in_storage", item->amountInStorage()}}));
    }
    return items;
}

// Lists trains grouped by type, in the order of the array below, and asks for no other types. No
// filter by station is applied. A train without a locomotive definition stays in the list, with an
// empty value for its locomotive.
Value trains(const core::ApplicationContext& context) {
    const Value list = Value::list();
    const auto model = context.getService<ITrainsModel>();
    for (const char* type : {TrainType::LOCAL, TrainType::DEPOT, TrainType::IT}) {
        for (const auto& train : model->getTrainsByType(type)) {
            const auto locomotive = train->getLocoDefinition();
            list.push(Value::map({{"id", train->serverId()},
                                  {"type", train->trainType()},
                                  {"locomotive", locomotive ? Value(locomotive->id()) : Value()},
                                  {"wagons", train->numWagons()},
                                  {"state", train->state()},
                                  {"rail", train->railId()}}));
        }
    }
    return list;
}

/// Each buildable of the current station, in the station's order.
void forEachBuildable(const core::ApplicationContext& context, const std::function<void(const BuildableVO&)>& visit) {
    // With no current station nothing is visited, so `buildables` gives an empty list and
    // `buildablesAt` an empty vector instead of an error.
    const auto stations = context.getService<IStationModel>();
    const auto station = stations->getStation(stations->currentStationUid());
    if (!station) {
        return;
    }
    const auto each = [&](const auto& items) {
        for (const auto& buildable : items) {
            visit(*buildable);
        }
    };
    // This order shows in the results: buildings come first, then decorations, then flags, each
    // group as the station lists it.
    each(station->getAllBuildings());
    each(station->getAllDecorations());
    each(station->getAllFlags());
}

Value buildables(const core::ApplicationContext& context) {
    const Value list = Value::list();
    forEachBuildable(context, [&](const BuildableVO& buildable) {
        list.push(Value::map({{"type", buildable.objectTypeId()},
                              {"id", buildable.definition() ? Value(buildable.definition()->id()) : Value()},
                              {"x", buildable.x()},
                              {"plane", buildable.planeIndex()}}));
    });
    return list;
}

// Searches depth first, a node before its children, for the one whose `ZentileTrain` draws this
// train. Trains are matched by uid, not by address. Gives null when no node under the start draws
// the train, which `trainOnRail` reports as not drawn.
zentile::GNode* nodeOf(zentile::GNode* node, const TrainModel& train) {
    if (const auto drawn = as<ZentileTrain>(node->getComponent(classOf<ZentileTrain>()));
        drawn && drawn->model() && drawn->model()->uid() == train.uid()) {
        return node;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (zentile::GNode* found = nodeOf(node->getChildAt(i), train)) {
            return found;
        }
    }
    return nullptr;
}

// Finds the camera group that applies to a node: its own if set, or else that of the nearest
// ancestor with one, since 0 counts as unset. With none set up to the root the result is ~0, all
// bits on, which matches any camera whose group isn't 0.
int cameraGroupOf(zentile::GNode* node) {
    for (Ref<zentile::GNode> at = node; at; at = at->parent()) {
        if (at->cameraGroup() != 0) {
            return at->cameraGroup();
        }
    }
    return ~0;
}

// Gives the first camera, depth first, that shares at least one bit with `group`. The groups are
// bit masks, so equality isn't needed: for group 4, a camera with mask 6 matches (6 & 4 = 4) and
// one with mask 3 doesn't (3 & 4 = 0).
zentile::GCameraController* cameraOf(zentile::GNode* node, int group) {
    if (const auto camera = as<zentile::GCameraController>(node->getComponent(classOf<zentile::GCameraController>()));
        camera && (camera->z2d_contextCamera->group & group) != 0) {
        return camera;
    }
    for (int i = 0; i < node->childCount(); ++i) {
        if (zentile::GCameraController* found = cameraOf(node->getChildAt(i), group)) {
            return found;
        }
    }
    return nullptr;
}

/// Whether the node and all that hold it are drawn.
bool shown(zentile::GNode* node) {
    // A node's own flag isn't enough: it can be set while an ancestor is hidden, so the walk goes
    // up to the root.
    for (Ref<zentile::GNode> at = node; at; at = at->parent()) {
        if (!at->visible()) {
            return false;
        }
    }
    return true;
}

/// A node of what edit mode carries, and of a placed buildable, of the kind and id asked for.
struct BuildableNodes {
    // Both pointers stay null until a match is found. They are borrowed from the scene and used
    // only within one query.
    zentile::GNode* carried = nullptr;
    zentile::GNode* placed = nullptr;
    // Kept beside `placed` because `touchablePoint` needs its hit test to choose a spot.
    Ref<IBuildableGraphic> placedGraphic;
};

// Fills both halves of `found` in one walk of the scene, keeping the first match of each. The walk
// doesn't stop at a match, because a carried node may come later than a placed one and still takes
// precedence in `buildableOnScreen`.
void findBuildable(zentile::GNode* node, const std::string& kind, const std::string& id, BuildableNodes& found) {
    if (node->userData && shown(node)) {
        if (const auto dummy = as<DummyBuildable>(node->userData); dummy && !found.carried) {
            const auto& dto = dummy->buildableDTO();
            if (dto && dto->getObjTypeId() == kind && dto->getDefId() == id) {
                found.carried = node;
            }
        }
        if (const auto graphic = as<IBuildableGraphic>(node->userData); graphic && !found.placed) {
            const auto buildable = graphic->buildable();
            // A buildable without a definition has no id to compare, so it never matches.
            if (buildable && buildable->objectTypeId() == kind && buildable->definition() &&
                buildable->definition()->id() == id) {
                found.placed = node;
                found.placedGraphic = graphic;
            }
        }
    }
    for (int i = 0; i < node->childCount(); ++i) {
        findBuildable(node->getChildAt(i), kind, id, found);
    }
}

/// The point nearest the middle of a placed picture that its selection map lets touches through to, in world space.
/// The point of the picture nearest its middle that takes touches, and of those, one that no control of the interface
/// covers when there is one.
zentile::GPoint touchablePoint(zentile::GNode* node, const IBuildableGraphic* graphic,
                               const std::function<bool(const zentile::GPoint&)>& covered) {
    // The bounds are sampled on a grid of 17 by 17 points, edges included. With bounds that start
    // at x 100 and are 160 wide, the columns lie at 100, 110 and so on to 260, and column 8 hits
    // the middle, 180.
    constexpr int STEPS = 16;
    const zentile::GRectangle bounds = node->getBounds();
    const zentile::GPoint middle{bounds.x + bounds.width / 2, bounds.y + bounds.height / 2};
    // Without a graphic there is no hit test to ask, so the middle has to do. `buildableOnScreen`
    // passes null for a carried buildable.
    if (!graphic) {
        return middle;
    }
    std::optional<zentile::GPoint> best;
    double bestDistance = 0;
    bool bestCovered = true;
    for (int row = 0; row <= STEPS; ++row) {
        for (int column = 0; column <= STEPS; ++column) {
            const zentile::GPoint world{bounds.x + bounds.width * column / STEPS,
                                        bounds.y + bounds.height * row / STEPS};
            // The hit test works in the node's own coordinates, while distance and cover are
            // judged in world space.
            const zentile::GPoint local = node->worldToLocal(world);
            const double distance = std::hypot(world.x - middle.x, world.y - middle.y);
            if (!graphic->hitTest(local.x, local.y)) {
                continue;
            }
            const bool isCovered = covered(world);
            // An uncovered point beats a covered one at any distance; between two of the same sort
            // the nearer wins, and a tie keeps the earlier. Say a covered point at distance 10 is
            // best: an uncovered one at 30 replaces it, a covered one at 5 then doesn't, and an
            // uncovered one at 20 does.
            if (!best || (bestCovered && !isCovered) || (isCovered == bestCovered && distance < bestDistance)) {
                best = world;
                bestDistance = distance;
                bestCovered = isCovered;
            }
        }
    }
    // When the hit test refuses every sample, the middle is the fallback, so the caller gets a
    // point in any case.
    return best.value_or(middle);
}

} // namespace

// Works from the model alone, so nothing has to be drawn, and no match gives an empty vector where
// `buildableOnScreen` throws.
std::vector<int> buildablesAt(const core::ApplicationContext& context, const std::string& kind, const std::string& id) {
    std::vector<int> positions;
    forEachBuildable(context, [&](const BuildableVO& buildable) {
        if (buildable.objectTypeId() == kind && buildable.definition() && buildable.definition()->id() == id) {
            positions.push_back(buildable.x());
        }
    });
    return positions;
}

std::pair<double, double> buildableOnScreen(const std::string& kind, const std::string& id) {
    const auto engine = zentile::Zentile2D::getInstance();
    if (!engine || !engine->root()) {
        throw PlayError("no station is drawn");
    }
    BuildableNodes found;
    findBuildable(engine->root(), kind, id, found);
    // What edit mode carries goes before a placed buildable of the same kind and id.
    zentile::GNode* node = found.carried ? found.carried : found.placed;
    if (!node) {
        throw PlayError(fmt::format("no {} {} is shown on the station", kind, id));
    }
    // The camera is needed before a point is chosen, because the cover test below converts each
    // candidate to the screen.
    zentile::GCameraController* camera = cameraOf(engine->root(), cameraGroupOf(node));
    if (!camera) {
        throw PlayError(fmt::format("no camera shows the {} {}", kind, id));
    }
    const Screen screen;
    const zentile::GPoint world =
        touchablePoint(node, found.carried ? nullptr : found.placedGraphic.get(), [&](const zentile::GPoint& point) {
            // Controls are looked up by screen position, so the world point goes through the same
            // camera that gives the final result.
            const zentile::GPoint shown = camera->worldToScreen(point);
            return screen.takerAt(shown.x, shown.y) != nullptr;
        });
    const zentile::GPoint onScreen = camera->worldToScreen(world);
    return {onScreen.x, onScreen.y};
}

namespace {

/// The scripts' names of the kinds of rail.
const std::map<std::string, std::string>& railKinds() {
    static const std::map<std::string, std::string> KINDS = {
        {RailType::CASSIC, "classic"}, {RailType::MAGLEV, "maglev"}, {RailType::HYPERLOOP, "hyperloop"}};
    return KINDS;
}

// A rail type outside the table comes back under the game's own name, so that lists and errors can
// still show it.
std::string railKindOf(const TrainModel& train) {
    const auto kind = railKinds().find(train.railType());
    return kind == railKinds().end() ? train.railType() : kind->second;
}

/// Every train that stands on a rail of the station shown, by its kind of rail and rail, the classic rails first.
std::vector<std::pair<std::string, TrainModel*>> standingTrains(const core::ApplicationContext& context) {
    const auto stations = context.getService<IStationModel>();
    const std::string here = stations->currentStationUid();
    const auto station = stations->getStation(here);
    // A missing station or rails model gives an empty list, which callers then treat as no train
    // standing there.
    const TrainList trains = station && station->railsModel() ? station->railsModel()->getTrains() : TrainList();
    std::vector<std::pair<std::string, TrainModel*>> standing;
    for (const auto& train : trains) {
        // A train counts as standing only with a rail assigned and with this station as its own
        // place; the rails model's list alone doesn't settle either.
        if (train->railId() != TrainModel::NO_RAIL && train->stationId() == here) {
            standing.emplace_back(railKindOf(*train), train);
        }
    }
    // Orders by kind, then by rail number. "classic" is put ahead of the rest, which follow by
    // name: maglev 0, hyperloop 1, classic 2 and classic 0 become classic 0, classic 2, hyperloop
    // 1, maglev 0.
    std::ranges::sort(standing, [](const auto& a, const auto& b) {
        if (a.first != b.first) {
            return (a.first == "classic") != (b.first == "classic") ? a.first == "classic" : a.first < b.first;
        }
        return a.second->railId() < b.second->railId();
    });
    return standing;
}

} // namespace

std::pair<double, double> trainOnRail(const core::ApplicationContext& context, int rail, const std::string& railKind) {
    // Checked before any train is looked at, so that a misspelt kind gets its own error and isn't
    // reported as an empty rail.
    if (!railKind.empty() &&
        !std::ranges::any_of(railKinds(), [&](const auto& kind) { return kind.second == railKind; })) {
        throw PlayError(fmt::format("no kind of rail is called \"{}\": try classic, maglev or hyperloop", railKind));
    }
    // Every station shown counts its rails from 0: the player's own, a destination with the trains that went there,
    // and a friend's with its visitors.
    const auto stations = context.getService<IStationModel>();
    const std::string here = stations->currentStationUid();
    const auto station = stations->getStation(here);
    const TrainList trains = station && station->railsModel() ? station->railsModel()->getTrains() : TrainList();
    // Collects what stands on the rails passed so far; the error at the end names them if none
    // matches.
    std::vector<std::string> taken;
    for (const auto& train : trains) {
        if (train->railId() == TrainModel::NO_RAIL || train->stationId() != here) {
            continue;
        }
        const std::string kindName = railKindOf(*train);
        taken.push_back(fmt::format("{} {}", train->railId(), kindName));
        // Rail numbers repeat between kinds, so the number alone can fit several trains. With an
        // empty `railKind` the first in the rails model's order is taken.
        if (train->railId() != rail || (!railKind.empty() && kindName != railKind)) {
            continue;
        }
        const auto engine = zentile::Zentile2D::getInstance();
        zentile::GNode* node = engine && engine->root() ? nodeOf(engine->root(), *train) : nullptr;
        if (!node) {
            throw PlayError(fmt::format("the train on rail {} is not drawn", rail));
        }
        // The train's node has no bounds of its own: aim at the part that takes taps. The station draws in stage
        // pixels, which are the window's.
        const auto drawn = as<ZentileTrain>(node->getComponent(classOf<ZentileTrain>()));
        const auto area = drawn->touchArea();
        // An absent or empty touch area has no middle that a tap could hit, so it is an error and
        // not a point.
        if (!area || area->width <= 0 || area->height <= 0) {
            throw PlayError(fmt::format("the train on rail {} has no size on screen", rail));
        }
        // The area is in the node's own coordinates: one that starts at x 10 and is 40 wide gives
        // local x 30, which is then taken to world space.
        const zentile::GPoint world = node->localToWorld({area->x + area->width / 2, area->y + area->height / 2});
        // The station's camera shows the point on the stage, whose pixels are the window's.
        zentile::GCameraController* camera = cameraOf(engine->root(), cameraGroupOf(node));
        if (!camera) {
            throw PlayError(fmt::format("no camera shows the train on rail {}", rail));
        }
        const zentile::GPoint screen = camera->worldToScreen(world);
        return {screen.x, screen.y};
    }
    throw PlayError(fmt::format("no train stands on rail {}{}; trains stand on: {}", rail,
                                railKind.empty() ? "" : " " + railKind,
                                taken.empty() ? "none" : text::join(taken, ", ")));
}

std::pair<double, double> chestOnStation(const core::ApplicationContext& context) {
    // Each step down to the picture passes null on if the one before gave nothing, so a missing
    // controller, view, chest or picture all end in the one error below.
    const auto controller = as<StationController>(context.getService<IStationController>().get());
    const auto view = controller ? controller->stationView() : nullptr;
    const auto chest = view ? view->getFirstChest() : nullptr;
    const auto& picture = chest ? chest->image() : nullptr;
    if (!picture || !picture->texture || !picture->node()->visible()) {
        throw PlayError("no chest stands on the station shown");
    }
    zentile::GNode* node = picture->node();
    const auto engine = zentile::Zentile2D::getInstance();
    zentile::GCameraController* camera = engine ? cameraOf(engine->root(), cameraGroupOf(node)) : nullptr;
    if (!camera) {
        throw PlayError("no camera shows the chest");
    }
    // Aims at half the texture's size in the node's coordinates, so 64 by 48 gives (32, 24).
    // Dividing by 2.0 keeps the half of an odd size.
    const zentile::GPoint world =
        node->localToWorld({picture->texture->width() / 2.0, picture->texture->height() / 2.0});
    const zentile::GPoint screen = camera->worldToScreen(world);
    return {screen.x, screen.y};
}

Value gameState(const core::ApplicationContext& context) {
    const auto player = context.getService<IPlayerModel>();
    return Value::map({{"level", player->getLevel()},
                       {"xp", player->getExperience()},
                       {"whistles", player->getWhistleCount()},
                       {"materials", materials(context)},
                       {"storage", storage(context)},
                       {"trains", trains(context)},
                       {"buildables", buildables(context)}});
}

// Filtering keeps the sorted order of `standingTrains`, so `index` counts through the visitors
// alone: with a local train on classic 0 and visitors on classic 1 and maglev 0, index 0 is
// classic 1 and index 1 is maglev 0.
std::pair<double, double> visitorOnStation(const core::ApplicationContext& context, int index) {
    std::vector<std::pair<std::string, TrainModel*>> visitors = standingTrains(context);
    std::erase_if(visitors, [](const auto& standing) {
        const std::string& type = standing.second->trainType();
        return type != TrainType::FRIEND_IT && type != TrainType::CONTRACTOR_IT;
    });
    // The test for a negative index has to come before the cast to an unsigned type below.
    if (index < 0 || index >= static_cast<int>(visitors.size())) {
        throw PlayError(
            fmt::format("the station shown has {} international visitors, not a visitor {}", visitors.size(), index));
    }
    const auto& [kind, train] = visitors[static_cast<std::size_t>(index)];
    // The kind goes along with the rail, since the number alone could pick a train on another kind
    // of rail.
    return trainOnRail(context, train->railId(), kind);
}

namespace {

/// The first of the player's own trains that stands on the station shown with a load that a tap collects, or null;
/// `others` lists the trains that stand there without one, for an error to name.
TrainModel* collectableTrain(const core::ApplicationContext& context, const std::string& railKind,
                             std::vector<std::string>& others) {
    for (const auto& [kind, train] : standingTrains(context)) {
        // As a tap collects it: at home what it brought, at a destination the share that it pays there.
        const bool collects = (train->state() == TrainState::LOCAL_AT_STATION && !train->isEmpty()) ||
                              train->state() == TrainState::LOCAL_IN_DESTINATION;
        // A train in the destination state counts even when empty; at the home station it must
        // hold something.
        if (train->trainType() == TrainType::LOCAL && collects && (railKind.empty() || kind == railKind)) {
            return train;
        }
        // Trains that have a load but are of another type or on another kind of rail land here
        // too. The list is complete only when the result is null, as a match returns early.
        others.push_back(fmt::format("{} {}, {} {}{}", train->railId(), kind, train->trainType(), train->state(),
                                     train->isEmpty() ? ", empty" : ""));
    }
    return nullptr;
}

} // namespace

std::pair<double, double> loadedTrainOnStation(const core::ApplicationContext& context, const std::string& railKind) {
    std::vector<std::string> standing;
    // Choosing a train needs only the models, but aiming at it needs the scene, so `trainOnRail`
    // can still throw for a train that was found here.
    if (const TrainModel* train = collectableTrain(context, railKind, standing)) {
        return trainOnRail(context, train->railId(), railKindOf(*train));
    }
    throw PlayError(fmt::format(
        "none of the player's trains stands on the station shown{} with a load to collect; trains stand on: {}",
        railKind.empty() ? "" : " on a " + railKind + " rail", standing.empty() ? "none" : text::join(standing, "; ")));
}

// Uses the same choice as `loadedTrainOnStation`, so both mean the same train as long as the game
// hasn't moved on between the calls. It needs no drawn scene, and the list of other trains is
// dropped.
std::optional<std::string> loadedTrainId(const core::ApplicationContext& context, const std::string& railKind) {
    std::vector<std::string> standing;
    const TrainModel* train = collectableTrain(context, railKind, standing);
    return train ? std::optional(train->serverId()) : std::nullopt;
}

} // namespace duzeva::play
