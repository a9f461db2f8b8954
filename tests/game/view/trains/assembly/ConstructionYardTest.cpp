/*
 * Tests the construction yard, the screen where a player builds a train from stored parts, on the
 * tablet and the phone layout. The Yard fixture runs a game with a small stock of its own; start()
 * comes first, then openNew(), openBuiltTrain() or open() shows the screen. Tests drive it by
 * calling its methods, dispatching button signals or sending mouse input a frame at a time.
 * Results are read back from the drawn train, the stored amounts, the listed entries and the
 * reports of parts added and removed. Derived fixtures measure layouts, count leftover objects and
 * take screenshots, while a few plain tests check border and threshold arithmetic without a
 * screen.
 */
#include "../../GameUITest.h"
#include "../../station/TestContent.h"
#include "core/context/IApplicationContext.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/connection/ITimeService.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/LocomotiveEraId.h"
#include "game/definitions/WagonDefinition.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/assembly/AssemblyEvents.h"
#include "game/model/assembly/AssemblyViewData.h"
#include "game/model/gui/AlertData.h"
#include "game/model/gui/DialogId.h"
#include "game/model/items/FilterDTO.h"
#include "game/model/player/DuzevaPlayerVO.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/settings/GameSettingId.h"
#include "game/model/shop/ShopEvents.h"
#include "game/model/storage/IStorageModel.h"
#include "game/model/storage/StorageItemVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainEvents.h"
#include "game/model/train/TrainModel.h"
#include "game/model/train/TrainType.h"
#include "game/model/train/TrainViewData.h"
#include "game/services/content/ResourcesContext.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/station/train/TrainPart.h"
#include "game/view/station/train/ZentileTrain.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "game/view/trains/assembly/CYStorageFilter.h"
#include "game/view/trains/assembly/ConstructionYardScreenControllerZentile.h"
#include "game/view/trains/assembly/SmallStorageItemDTO.h"
#include "game/view/trains/assembly/StorageDTOComparator.h"
#include "game/view/trains/assembly/dragdrop/CYDragDropControllerZentile.h"
#include "game/view/trains/assembly/dragdrop/DragDropCreateManager.h"
#include "game/view/trains/assembly/dragdrop/DragDropDTO.h"
#include "game/view/trains/assembly/dragdrop/DragDropImage.h"
#include "game/view/trains/assembly/dragdrop/DragDropSource.h"
#include "game/view/trains/assembly/dragdrop/PlaceHolder.h"
#include "game/view/trains/assembly/filter/CYFilterStorageControllerMobile2Zentile.h"
#include "game/view/trains/assembly/filter/CYFilterStorageControllerZentile.h"
#include "game/view/trains/assembly/profit/CYProfitsControllerZentile.h"
#include "game/view/trains/assembly/send/CYButtonCompositeViewZentile.h"
#include "game/view/trains/assembly/send/CYSendButtonsControllerMobileZentile.h"
#include "game/view/trains/assembly/send/CYSendButtonsControllerZentile.h"
#include "game/view/trains/assembly/storage/CYStorageListControllerZentile.h"
#include "game/view/trains/assembly/storage/SmallStorageItemRendererViewControllerZentile.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/DropTargetScrollContainer.h"
#include "game/view/widgets/MultiSlotDropDownFilter.h"
#include "host/testing/OffscreenGraphics.h"
#include "runtime/Json.h"
#include "support/game/model/TrainsGame.h"
#include "support/game/view/StageBox.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/NestedView.h"
#include "ui/control/button/Button.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/touch/TouchManager.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/zentile/ZentileImage.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/input/GMouseInput.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Reads a whole file of the source content. A path that cannot be opened gives an empty string
// rather than an error.
std::string sourceFile(const std::string& path) {
    std::ifstream file(std::string(SOURCE_CONTENT) + "/" + path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

/// The construction yard over the game's own package, in a running game with the test stock of train parts.
class Yard : public GameUITest {
protected:
    // Adds parts and destinations to the test stock before the game starts. A locomotive's power
    // is the number of wagons it can pull, so "five" is complete with 5 and "long" with 15. Both
    // destinations take 600 s, the ten minutes of the trip by which the profit panel reckons.
    Yard() {
        game.addDefinitions(R"({
            "locomotive": [
                {"id": "1", "power": 1, "width2": 600},
                {"id": "five", "power": 5, "dispatch_tax": 0, "dispatch_xp": 3, "width2": 600},
                {"id": "long", "power": 15, "dispatch_tax": 7, "width2": 600},
                {"id": "floaty", "power": 3, "era_id": 4, "width2": 600},
                {"id": "diesel", "power": 3, "era_id": 2, "locomotive_era_id": "82", "dispatch_xp": 4, "width2": 600}],
            "wagon": [
                {"id": "1", "material_id": "5", "width2": 200},
                {"id": "glass", "material_id": "7", "width2": 200},
                {"id": "steel", "material_id": "8", "width2": 200},
                {"id": "bricks", "material_id": "9", "width2": 200},
                {"id": "fuel", "material_id": "10", "width2": 200},
                {"id": "hover", "era_id": 4, "material_id": "5", "width2": 200}],
            "destination": [
                {"id": "mill", "time": 600, "profit_multiplier": 10, "click_xp": 3},
                {"id": "fair", "train_wagons_type": "people", "time": 600, "profit_multiplier": 20, "click_xp": 3}]})");
        // Every locomotive here is of the steam era's first level, which the player has.
        game.definitions.add(ObjectType::ERA_LEVEL, {{"id", LocomotiveEraId::toEraLevelId("81", 1)},
                                                     {"era_id", "81"},
                                                     {"level", 1},
                                                     {"slot_occupation", 1},
                                                     {"charge_material_id", "1"}});
        // The level that "diesel" belongs to through its locomotive_era_id; it is the one
        // locomotive in the list above that names such an era itself.
        game.definitions.add(ObjectType::ERA_LEVEL,
                             {{"id", LocomotiveEraId::toEraLevelId("82", 1)}, {"era_id", "82"}, {"level", 1}});
        game.definitions.add(ObjectType::EXTENSION2,
                             {{"id", "81"}, {"affecting", Value::list({"era"})}, {"levels", R"({"1": {}})"}});
        // Owning extension 81 at level 1 gives the player the first level of that era. The test of
        // the locomotive tiers raises it to 2.
        game.addData(R"({"extension2": {"player": {"owned_extension": {"81": 1}}}})");
        // The level 4 given here is the number that the locked international button shows to a
        // player of level 3.
        game.definitions.setting(GameSettingId::GAME_COMPONENTS,
                                 R"([{"name": "contractors", "level": 4, "state": 1}])");
    }

    ~Yard() override {
        // Ends the screen while the game still exists, then clears what lives outside the fixture,
        // the cached attribute renderers and the shared touch manager, so that nothing of it
        // passes into the next test.
        endController(screen);
        AttributeRendererFactory::clearCached();
        ui::TouchManager::reset();
    }

    void start(bool phone = false, int level = 1) {
        // The level is part of the data that the game loads at its start, so it has to be added
        // before; the slot counts are set on the running player afterwards.
        game.addData(fmt::format(R"({{"trains_player": {{"level": {}}}}})", level));
        game.start();
        StaticContext::setLocalization(texts);
        StaticContext::setStaticDataDatabase(game.get<IStaticDataDatabase>());
        // The yard's filter categories are read from the source content and put into the static
        // data by hand, under the id by which the yard asks for them.
        game.get<IStaticDataDatabase>()->addObject(
            StaticObjectType::FILTER,
            make<FiltersStructure>(StaticObjectId::STORAGE_CONSTRUCTION_YARD, sourceFile("layouts/filter_cy.json")));
        // Enough slots that each kind of train has room, unless a test lowers a count.
        player()->setTrainSlotsCountLocal(5);
        player()->setTrainSlotsCountInternational(2);
        player()->setTrainSlotsCountDepot(2);
        // A test that has loaded a package of its own, in its own size, keeps it.
        if (!factory) {
            load(phone);
        }
        // As the game makes it at its start, so that it sees every press.
        ui::TouchManager::getInstance();
        game.context->mapBorrowed<ui::UIFactory>(factory);
        // Writes one line for each event, with the ids of its parts behind the verb. Three wagons
        // added in one event read "add timber timber timber", while three events would make three
        // lines, so the tests can tell the two apart.
        for (const char* type : {ConstructionYardEvent::ADD_TRAIN_PARTS, ConstructionYardEvent::REMOVE_TRAIN_PARTS}) {
            game.context->dispatcher()->addEventListener(
                type, unowned([this](core::DispatcherEvent* event) {
                    const auto parts = cast<ConstructionYardEvent>(event);
                    std::string line = event->type == ConstructionYardEvent::ADD_TRAIN_PARTS ? "add" : "remove";
                    for (const auto& part : parts->trainParts) {
                        line += " " + part->id();
                    }
                    reports.push_back(line);
                }));
        }
    }

    Ref<DuzevaPlayerVO> player() const { return game.player()->duzevaPlayer(); }

    void store(const std::string& type, const std::string& id, int amount) {
        game.storage()->addItem(ObjectType::PLAYER, type, id, amount);
    }

    // An item that the storage does not list counts as zero. Parts on the train are not included:
    // a stored copy that joins the train lowers the number by one.
    int stored(const std::string& type, const std::string& id) const {
        const auto item = game.storage()->getStorageItem(ObjectType::PLAYER, type, id);
        return item ? item->amountInStorage() : 0;
    }

    template <class Record>
    Ref<Record> part(const std::string& id) const {
        return game.definition<Record>(id);
    }

    /// A new train from these parts, which the yard takes from storage as it opens.
    void openNew(const std::vector<std::string>& wagons = {}, const std::string& locomotive = "") {
        std::vector<Ref<TrainPartDefinition>> parts;
        // Without a locomotive id the config holds wagons alone, and the yard then opens on the
        // step that asks for a locomotive.
        if (!locomotive.empty()) {
            store(ObjectType::LOCOMOTIVE, locomotive, 1);
            parts.emplace_back(part<LocomotiveDefinition>(locomotive));
        }
        for (const std::string& id : wagons) {
            // One copy is stored for each wagon named, so a list with "timber" twice stores two of
            // them and the yard finds as many as it takes.
            store(ObjectType::WAGON, id, 1);
            parts.emplace_back(part<WagonDefinition>(id));
        }
        open(make<ConstructionYardViewConfig>(nullptr, "", parts));
    }

    // Makes the screen on the first call and reuses it on later ones, so a second visit meets
    // whatever the first left behind in it. What the yard answers to its responder collects in
    // answers.
    void open(const Ref<ConstructionYardViewConfig>& config) {
        this->config = config;
        if (!screen) {
            screen = createController<ConstructionYardScreenControllerZentile>(*game.context);
        }
        responder = respondAndStart(screen, config, answers);
        framework->addChildAt(screen->view(), 0);
        settle();
        // Drops the reports of the parts taken while opening, so that a test sees only what
        // follows from its own steps.
        reports.clear();
    }

    /// A local train of the tank and a timber wagon, built before, which the player takes into the yard.
    Ref<TrainModel> openBuiltTrain() {
        const auto train = game.assemble(TrainType::LOCAL, {"timber"}, "tank");
        // The train's parts must be in the storage as copies in use, so that they become free when
        // they are taken off. Both are therefore stored and then marked as used.
        store(ObjectType::LOCOMOTIVE, "tank", 1);
        store(ObjectType::WAGON, "timber", 1);
        game.storage()->useItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "tank", 1);
        game.storage()->useItem(ObjectType::PLAYER, ObjectType::WAGON, "timber", 1);
        // The train passes into the yard before the screen is opened on it; its type turns back to
        // local when the yard gives it back.
        game.trains()->openInConstructionYard(train->uid());
        open(make<ConstructionYardViewConfig>(train, TrainType::LOCAL, std::vector<Ref<TrainPartDefinition>>{}));
        return train;
    }

    std::string state() const { return screen->mainView()->currentState(); }
    const ZentileTrain& drawing() const { return *screen->dragDrop()->train()->train(); }

    // Lists the wagons by index: index 0 stands next to the locomotive and the last index at the
    // train's left end. The parts given to openNew each join right behind the locomotive, so
    // timber, nails, coach comes out as coach, nails, timber.
    std::vector<std::string> drawnWagons() const {
        std::vector<std::string> ids;
        for (int i = 0; i < drawing().numWagons(); ++i) {
            ids.push_back(drawing().getWagonDefinition(i)->id());
        }
        return ids;
    }

    /// The entries that the storage list shows, as "id" or "buy id".
    std::vector<std::string> entries() const {
        std::vector<std::string> ids;
        const auto data = screen->storageList()->getListData();
        // No list data gives no entries. The tile for buying more is a fake entry that carries a
        // definition's id as well, so the prefix is what keeps it apart from a stored part.
        for (int i = 0; data && i < data->length(); ++i) {
            const auto entry = cast<SmallStorageItemDTO>(data->getItemAt(i).asObject());
            ids.push_back((entry->isFake ? "buy " : "") + entry->defId());
        }
        return ids;
    }

    template <class Control>
    Ref<Control> control(const std::string& id) const {
        return as<Control>(screen->mainView()->componentsMap().get(id));
    }

    std::string text(const std::string& key, std::vector<Value> values = {}) const {
        return texts->getString(key, values);
    }

    /// A point of a control, as shares of its size, in the stage's pixels.
    zentile::GPoint at(ui::IBaseControl* control, double shareX, double shareY) const {
        const zentile::GPoint ui = control->localToGlobal({control->width() * shareX, control->height() * shareY});
        // Controls lie in layout units and mouse input is in stage pixels; the scale is the number
        // of pixels to a unit. If 1000 pixels were 800 units it would be 1.25, and a point at 400
        // units would be pressed at pixel 500.
        const double scale = 1000 / ui::UIUtils::worldToUI(framework, {1000, 0}).x;
        return {ui.x * scale, ui.y * scale};
    }

    /// A point on the yard's train: of wagon `index`, or of the locomotive for -1, halfway up.
    zentile::GPoint onTrain(int index) const {
        const auto renderer = screen->dragDrop()->train();
        const ZentileTrain& train = *renderer->train();
        // Adds up the widths from the left end, where the last wagon stands. With three wagons of
        // 200, wagon 0 begins at 400 and its middle is at 500. For -1 the loop passes over all the
        // wagons and reaches the locomotive at the right.
        double left = 0;
        for (int i = train.numWagons() - 1; i > index; --i) {
            // Wagon widths are rounded up one by one, as PlaceHolder does for its borders.
            left += std::ceil(train.getWagonPart(i)->width());
        }
        const double width = index < 0 ? train.getLocoPart()->width() : train.getWagonPart(index)->width();
        return at(renderer, (left + width / 2) / renderer->width(), 0.5);
    }

    /// The storage tile that shows that item, or null.
    Ref<SmallStorageItemRendererViewControllerZentile> tileOf(const std::string& id) const {
        // Searches the renderers that the list has made, not its data, so an entry without a
        // renderer gives null. The buy tile also matches by its id, so ask for ids that are not on
        // sale at the same time.
        for (const auto& renderer : screen->listStorageItems->getRendererPool()) {
            const auto tile = as<SmallStorageItemRendererViewControllerZentile>(renderer->getController().get());
            if (tile && tile->entry() && tile->entry()->defId() == id) {
                return tile;
            }
        }
        return nullptr;
    }

    /// The train's left end, where a wagon goes behind the last one.
    zentile::GPoint onTrainLeftEnd() const { return at(screen->dragDrop()->train(), 0, 0.5); }

    /// Presses on the train at `from`, pulls the part straight down off it, then carries it to `to` and lets go, or
    /// holds it there.
    void pull(zentile::GPoint from, zentile::GPoint to, bool release = true) {
        send(zentile::GMouseInputType::MOUSE_MOVE, from.x, from.y);
        settle(1);
        send(zentile::GMouseInputType::MOUSE_DOWN, from.x, from.y);
        settle(1);
        // Eight moves of 10 take the part 80 pixels down, well past the band within which a move
        // does not yet count as a drag.
        for (int i = 1; i <= 8; ++i) {
            send(zentile::GMouseInputType::MOUSE_MOVE, from.x, from.y + 10 * i);
            settle(1);
        }
        // The button is down already, so the move goes on from the 80 pixels reached without a
        // second press.
        drag({from.x, from.y + 80}, to, 12, false, release);
    }

    /// Presses at `from`, moves there in steps, and releases at `to`, a frame a step.
    void drag(zentile::GPoint from, zentile::GPoint to, int steps = 20, bool press = true, bool release = true) {
        if (press) {
            send(zentile::GMouseInputType::MOUSE_MOVE, from.x, from.y);
            settle(1);
            send(zentile::GMouseInputType::MOUSE_DOWN, from.x, from.y);
            settle(1);
        }
        for (int i = 1; i <= steps; ++i) {
            // Step i covers i / steps of the way, so the last one lands exactly on the target and
            // the release comes at the same point. With 20 steps over 400 pixels each move is 20
            // pixels.
            const double share = static_cast<double>(i) / steps;
            send(zentile::GMouseInputType::MOUSE_MOVE, from.x + (to.x - from.x) * share,
                 from.y + (to.y - from.y) * share);
            settle(1);
        }
        if (release) {
            send(zentile::GMouseInputType::MOUSE_UP, to.x, to.y);
            settle(2);
        }
    }

    /// The real renderer, for a test that takes screenshots: made before `start`, so that the package's textures are
    /// made on it. Without it the test's device draws nothing, and each screenshot would come out black.
    void drawOnScreen(int width = 1280) { pixels = std::make_unique<host::OffscreenGraphics>(width, 720); }

    void shoot(const std::string& name) {
        ASSERT_TRUE(pixels) << "a screenshot of the yard needs drawOnScreen before start";
        settle();
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
    }

    // Members are destroyed in reverse order of declaration, so the renderer, declared first,
    // outlives the game and the screen.
    std::unique_ptr<host::OffscreenGraphics> pixels;
    TrainsGame game;
    Ref<ConstructionYardScreenControllerZentile> screen;
    Ref<ConstructionYardViewConfig> config;
    Ref<ActionResponder> responder;
    std::vector<std::string> answers;
    // One line per event since the yard was last opened, as the listener in start() writes them.
    std::vector<std::string> reports;
};

TEST_F(Yard, ANewTrainStartsOnTheLocomotivesWithTheBuyTileAloneAndFollowsItsParts) {
    start();
    openNew();
    EXPECT_EQ(state(), "ADD_LOCOMOTIVE");
    EXPECT_THAT(entries(), ElementsAre("buy 1"));
    // The buy tile is an entry: the list is not empty.
    EXPECT_FALSE(control<ui::IBaseControl>("scMessageBox")->visible());

    store(ObjectType::LOCOMOTIVE, "five", 1);
    EXPECT_THAT(entries(), ElementsAre("five", "buy 1"));
    screen->addOneTriggered(part<LocomotiveDefinition>("five"));
    EXPECT_EQ(state(), "ADD_WAGON");
    // With the locomotive on the track its only copy has left the storage, the count stands at 0
    // of its power of 5, and its dispatch tax of 0 is written as FREE.
    EXPECT_THAT(reports, ElementsAre("add five"));
    EXPECT_EQ(stored(ObjectType::LOCOMOTIVE, "five"), 0);
    EXPECT_EQ(screen->dragDrop()->lblProgressNumber->text(), "0 / 5");
    EXPECT_EQ(screen->dragDrop()->btnRemove->text(), text("CY95"));
    EXPECT_EQ(screen->dragDrop()->lblTaxValue->text(), "FREE");
}

/// The screen is kept for the game and ends with it. Its panels, their filter bars and buttons call back into one
/// another, so each must let go when the screen goes, or a whole game stays behind them.
class YardEnd : public Yard {
protected:
    // Compares the number of live objects before the game starts with the number after the screen
    // has ended.
    void expectNothingLeft(bool phone) {
        // Other tests of this program may leave objects of these classes behind; only the yard's own count here.
        const auto before = live();
        start(phone);
        openNew({"1"}, "five");
        // Without object counting both sides of the last comparison would be empty and it would
        // hold without showing anything.
        ASSERT_TRUE(live().contains("ConstructionYardScreenControllerZentile")) << "Objects are counted in this build";
        // The fixture's own references go before the screen does, as they could keep objects of
        // the visit alive and spoil the count.
        responder = nullptr;
        config = nullptr;
        endController(screen);
        settle(2);
        EXPECT_EQ(live(), before);
    }

    /// The live objects of the yard's own classes and of those that its panels make.
    static std::map<std::string, int> live() {
        static const std::set<std::string> classes = {"ConstructionYardScreenControllerZentile",
                                                      "CYFilterStorageControllerZentile",
                                                      "CYFilterStorageControllerMobile2Zentile",
                                                      "FiltersCompositeView2Zentile",
                                                      "CYSendButtonsControllerZentile",
                                                      "CYSendButtonsControllerMobileZentile",
                                                      "CYButtonCompositeViewZentile",
                                                      "DropTargetScrollContainer"};
        std::map<std::string, int> counts;
        for (const auto& [name, count] : Class::census()) {
            // Classes without a live object are left out, so that one never made and one whose
            // objects have all gone compare equal.
            if (classes.contains(name) && count > 0) {
                counts[name] = count;
            }
        }
        return counts;
    }
};

TEST_F(YardEnd, OnATablet) {
    expectNothingLeft(false);
}

TEST_F(YardEnd, OnAPhone) {
    expectNothingLeft(true);
}

/// A storage tile's count of stored copies stands under its picture, clear of it and of the rows below, within the
/// tile.
class YardTile : public Yard {
protected:
    void expectTheCountClearOfThePicture(bool phone) {
        start(phone);
        openNew();
        store(ObjectType::LOCOMOTIVE, "five", 1);
        ASSERT_TRUE(tileOf("five"));
        for (const auto& renderer : screen->listStorageItems->getRendererPool()) {
            // The tile is known by its controller but the controls to measure belong to the
            // renderer's view, so the loop looks for the renderer that holds this controller.
            if (renderer->getController() != tileOf("five")) {
                continue;
            }
            const auto& parts = renderer->view()->componentsMap();
            const auto count = as<ui::IBaseControl>(parts.get("grpCount"));
            const auto picture = as<ui::IBaseControl>(parts.get("imgItemPreview"));
            const auto rows = as<ui::IBaseControl>(parts.get("scAttributes"));
            ASSERT_TRUE(count && picture && rows);
            EXPECT_TRUE(count->visible());
            // A box is left, top, right and bottom on the stage, so controls with different
            // parents can be compared.
            const auto box = stageBox(*count);
            EXPECT_FALSE(overlap(box, stageBox(*picture)));
            EXPECT_FALSE(overlap(box, stageBox(*rows)));
            const auto tile = stageBox(*renderer->view());
            EXPECT_TRUE(box[0] >= tile[0] && box[1] >= tile[1] && box[2] <= tile[2] && box[3] <= tile[3]);
            return;
        }
        // A match returns above. Getting here means that nothing was measured, which must not pass
        // as a success.
        ADD_FAILURE() << "no renderer shows the tile";
    }
    /// The header's name of the locomotive and of its set hold the sample's longest ones whole, each clear of what
    /// stands after it.
    void expectTheLongestNamesToFit(bool phone) {
        start(phone);
        openNew();
        store(ObjectType::LOCOMOTIVE, "tank", 1);
        screen->addOneTriggered(part<LocomotiveDefinition>("tank"));
        const auto& header = *screen->dragDrop();
        ASSERT_TRUE(as<ui::IBaseControl>(header.lblSetName.get())->visible());
        // Each row holds a label, the name to try in it and the control that stands after it.
        const struct {
            ui::IHaveText* label;
            std::string text;
            ui::IBaseControl* next;
        } names[] = {
            {header.lblTrainName.get(), text("LOCO_MEADOWLARK"), as<ui::IBaseControl>(header.imgSetTrain.get()).get()},
            {header.lblSetName.get(), text("SET_BLUE_EXPRESS"), as<ui::IBaseControl>(header.lblPower.get()).get()},
        };
        for (const auto& [label, name, next] : names) {
            // The names are written straight into the labels, so no locomotive has to bear them.
            // The text must fit its label and the label must end before the next control; the two
            // together keep the name clear of it.
            label->setText(name);
            const auto box = as<ui::IBaseControl>(label);
            EXPECT_LE(label->textWidth(), box->width()) << name;
            EXPECT_LE(box->x() + box->width(), next->x()) << name;
        }
    }
};

TEST_F(YardTile, TheHeaderHoldsTheLongestNamesOnATablet) {
    expectTheLongestNamesToFit(false);
}

TEST_F(YardTile, TheHeaderHoldsTheLongestNamesOnAPhone) {
    expectTheLongestNamesToFit(true);
}

TEST_F(YardTile, TheCountCoversNothingOfTheTrainOnATablet) {
    expectTheCountClearOfThePicture(false);
}

TEST_F(YardTile, TheCountCoversNothingOfTheTrainOnAPhone) {
    expectTheCountClearOfThePicture(true);
}

// On the tablet, the locomotive button lists the locomotives that could pull the train, each offering a swap.
TEST_F(Yard, ATabletSwapsTheLocomotiveOfATrainForOneFromItsTiles) {
    start();
    openNew({"timber", "timber"}, "five");
    store(ObjectType::LOCOMOTIVE, "tank", 1);
    store(ObjectType::LOCOMOTIVE, "long", 1);
    const auto panel = cast<CYFilterStorageControllerZentile>(screen->filterPanel());
    panel->btnSwapLocomotive->onTriggered().dispatch();
    EXPECT_EQ(panel->filtersSetId(), "locomotives");
    // The tank pulls two wagons, as many as the train has.
    EXPECT_THAT(entries(), ElementsAre("long", "tank", "buy 1"));
    // The big swap button stands where adding would be offered for an empty track: one locomotive
    // is on the train already, so a tile can only replace it.
    const auto tile = tileOf("long");
    ASSERT_TRUE(tile);
    EXPECT_TRUE(tile->btnSwapBig->visible());
    EXPECT_FALSE(tile->btnAddOneBig->visible());
    EXPECT_FALSE(tile->btnAddMax->visible());

    tile->btnSwapBig->onTriggered().dispatch();
    // A swap is two reports, the old locomotive out and then the new one in. The wagons stay where
    // they are, "five" is free in the storage again, and the count goes from 2 / 5 to 2 / 15.
    EXPECT_THAT(reports, ElementsAre("remove five", "add long"));
    EXPECT_EQ(drawing().getLocoDefinition()->id(), "long");
    EXPECT_THAT(drawnWagons(), ElementsAre("timber", "timber"));
    EXPECT_EQ(stored(ObjectType::LOCOMOTIVE, "five"), 1);
    EXPECT_EQ(screen->dragDrop()->lblProgressNumber->text(), "2 / 15");
}

TEST_F(Yard, AddMaxFillsTheTrainInOneReportAndFinishesIt) {
    start();
    openNew({"timber", "timber"}, "five");
    store(ObjectType::WAGON, "timber", 10);
    EXPECT_EQ(state(), "ADD_WAGON");

    // Two of the five places are taken, so three of the ten stored wagons join in one report and
    // seven stay behind.
    screen->addMaxTriggered(part<WagonDefinition>("timber"));
    EXPECT_THAT(reports, ElementsAre("add timber timber timber"));
    EXPECT_EQ(drawing().numWagons(), 5);
    EXPECT_EQ(state(), "FINISH");
    EXPECT_FALSE(screen->grpAdd->visible());
    EXPECT_EQ(stored(ObjectType::WAGON, "timber"), 7);
    // A complete train has no category: the wagons' buy tile alone, and a word on what is left to do.
    EXPECT_THAT(entries(), ElementsAre("buy 1"));
    EXPECT_TRUE(control<ui::IBaseControl>("scMessageBox")->visible());
    EXPECT_EQ(control<ui::IHaveText>("lblMessage")->text(), text("CY39"));
}

TEST_F(Yard, TheRulesRefuseAFifthMaterialWithOneAlertAndAMaglevWagonWithNone) {
    start();
    openNew({"timber", "nails", "glass", "steel"}, "five");
    store(ObjectType::WAGON, "bricks", 1);
    store(ObjectType::WAGON, "hover", 1);

    // Four materials are on the train and the bricks would be the fifth. The alert names the limit
    // of 4 and the wagon stays off, although the locomotive could pull one more.
    screen->addOneTriggered(part<WagonDefinition>("bricks"));
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::ALERT);
    EXPECT_EQ(cast<AlertData>(game.gui()->dialogs[0].data)->message, text("CY11", {Value("4")}));

    // This refusal is silent: the number of dialogs stays at the one that the bricks caused. No
    // report is made for either wagon.
    screen->addOneTriggered(part<WagonDefinition>("hover"));
    EXPECT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(drawing().numWagons(), 4);
    EXPECT_THAT(reports, IsEmpty());
}

TEST_F(Yard, TheRemoveButtonTakesTheWagonsThenTheLocomotive) {
    start();
    openNew({"timber", "nails", "coach"}, "five");
    EXPECT_THAT(drawnWagons(), ElementsAre("coach", "nails", "timber"));

    // The first press takes the wagons alone, all in one report that begins at index 0. The button
    // then has the text it shows for a lone locomotive, and the second press takes that too and
    // hides the button.
    screen->dragDrop()->onBtnRemoveTriggered();
    EXPECT_THAT(reports, ElementsAre("remove coach nails timber"));
    EXPECT_EQ(screen->dragDrop()->btnRemove->text(), text("CY95"));
    EXPECT_EQ(state(), "ADD_WAGON");

    screen->dragDrop()->onBtnRemoveTriggered();
    EXPECT_THAT(reports, ElementsAre("remove coach nails timber", "remove five"));
    EXPECT_EQ(state(), "ADD_LOCOMOTIVE");
    EXPECT_FALSE(screen->dragDrop()->btnRemove->visible());
    EXPECT_TRUE(screen->dragDrop()->imgClassicBackground->visible());
}

TEST_F(Yard, TheStepsTickOffAsTheTrainGrowsAndNoneStaysTickedOnAnEmptyTrack) {
    start();
    openNew({"timber", "timber"}, "five");
    store(ObjectType::WAGON, "timber", 10);
    // Names what each step's icon shows by comparing its skin with known textures. The tick
    // becomes "done"; a number loses its six-character size prefix and all from "-icon" on, so
    // "32x32-number-one-icon-down" becomes "number-one".
    const auto steps = [&] {
        std::vector<std::string> shown;
        for (const char* id : {"imgState1Icon", "imgState2Icon", "imgState3Icon"}) {
            const auto skin = control<ui::IHaveSkin>(id)->skin();
            std::string name = "?";
            for (const char* texture : {"70x70-checked-green-icon-up", "32x32-number-one-icon-down",
                                        "32x32-number-two-icon-down", "32x32-number-three-icon-down"}) {
                if (skin && skin == factory->getTexture(texture)) {
                    name = texture;
                }
            }
            shown.push_back(name == "70x70-checked-green-icon-up" ? "done" : name.substr(6, name.find("-icon") - 6));
        }
        return shown;
    };
    EXPECT_THAT(steps(), ElementsAre("done", "number-two", "number-three"));
    screen->addMaxTriggered(part<WagonDefinition>("timber"));
    ASSERT_EQ(state(), "FINISH");
    EXPECT_THAT(steps(), ElementsAre("done", "done", "done"));

    // The steps also go backwards: without wagons the ticks of the second and third are cleared
    // and the first stays, and without the locomotive the first goes as well.
    screen->dragDrop()->onBtnRemoveTriggered();
    EXPECT_THAT(steps(), ElementsAre("done", "number-two", "number-three"));
    screen->dragDrop()->onBtnRemoveTriggered();
    ASSERT_EQ(state(), "ADD_LOCOMOTIVE");
    EXPECT_THAT(steps(), ElementsAre("number-one", "number-two", "number-three"));
}

TEST_F(Yard, ClosingARebuiltTrainGivesItBackWholeInItsOwnPlace) {
    start();
    const auto train = game.assemble(TrainType::LOCAL, {"timber", "timber"}, "tank");
    // A second local train stands behind the first, so that a train put back at the end of the
    // list instead of in its own place would show.
    const auto after = game.assemble(TrainType::LOCAL, {"timber"}, "tank");
    const double arrival = train->arrival();
    // The train's parts count in the storage while they are in use.
    store(ObjectType::LOCOMOTIVE, "tank", 1);
    store(ObjectType::WAGON, "timber", 2);
    game.storage()->useItem(ObjectType::PLAYER, ObjectType::LOCOMOTIVE, "tank", 1);
    game.storage()->useItem(ObjectType::PLAYER, ObjectType::WAGON, "timber", 2);
    game.trains()->openInConstructionYard(train->uid());
    // A spare wagon that is not of this train. It must still be in the storage when the yard has
    // put the train together again.
    store(ObjectType::WAGON, "nails", 1);
    open(make<ConstructionYardViewConfig>(train, TrainType::LOCAL, std::vector<Ref<TrainPartDefinition>>{}));
    EXPECT_EQ(state(), "FINISH");

    // Frees the two wagons, so that closing has to take them back: the storage holds 2 now and 0
    // afterwards.
    screen->dragDrop()->onBtnRemoveTriggered();
    EXPECT_EQ(stored(ObjectType::WAGON, "timber"), 2);
    // The clock is set anew before the yard closes, so that an arrival worked out at the closing
    // would show as a change.
    game.setServerTime(1'000'001);
    responder->close();
    screen->deinit();
    EXPECT_EQ(train->trainType(), TrainType::LOCAL);
    EXPECT_EQ(train->numWagons(), 2);
    // Nothing was sent, so the train keeps its times and its place ahead of the train after it.
    EXPECT_EQ(train->arrival(), arrival);
    EXPECT_THAT(game.trains()->getTrainsByType(TrainType::LOCAL), ElementsAre(train, after));
    EXPECT_EQ(stored(ObjectType::WAGON, "timber"), 0);
    EXPECT_EQ(stored(ObjectType::WAGON, "nails"), 1);
    EXPECT_THAT(game.takeTasks(), IsEmpty());
    screen->destroy();
    // Tells the fixture's destructor that no screen is left to end.
    screen = nullptr;
}

TEST_F(Yard, AScreenOverTheYardGivesItsTrainBackAndTheYardShownAgainStartsANewTrain) {
    start();
    const auto train = openBuiltTrain();
    // The tank pulls two wagons and the built train has one, so the yard opens on the wagon step.
    EXPECT_EQ(state(), "ADD_WAGON");

    // A screen that no button of the yard opened covers it, and closes again.
    screen->deinit();
    EXPECT_EQ(train->trainType(), TrainType::LOCAL);
    // The train went back when the screen was covered, so the second showing must not hold on to
    // it and begins with an empty track.
    screen->init();
    settle();
    EXPECT_EQ(state(), "ADD_LOCOMOTIVE");
    // Closing for good must not give the train back a second time: the list below holds it once.
    responder->close();
    screen->deinit();
    EXPECT_EQ(train->trainType(), TrainType::LOCAL);
    EXPECT_THAT(game.trains()->getTrainsByType(TrainType::LOCAL), ElementsAre(train));
    screen->destroy();
    screen = nullptr;
}

TEST_F(Yard, AShopButtonThatOpensNoShopLeavesTheTrainToBeGivenBackWhenThePlayerLeaves) {
    start();
    const auto train = openBuiltTrain();
    // This game's shop has none of the yard's collections, so opening it fails and the yard stays on top.
    game.record({ShopOpenFromCYEvent::REQUEST_OPEN});
    // The request goes out before the failure: the dispatch throws, yet the event is on record.
    EXPECT_ANY_THROW(control<ui::IHaveInteraction>("btnShop")->onTriggered().dispatch());
    EXPECT_THAT(game.takeEvents(), ElementsAre(ShopOpenFromCYEvent::REQUEST_OPEN));

    // The back key closes the yard through its responder, past its close button.
    responder->close();
    screen->deinit();
    // The request alone must not make the yard treat the train as handed over; on leaving, it
    // returns to the local trains once.
    EXPECT_THAT(game.trains()->getTrainsByType(TrainType::LOCAL), ElementsAre(train));
    screen->destroy();
    screen = nullptr;
}

TEST_F(Yard, AnIncompleteTrainIsFinishedOnlyOnYes) {
    start();
    openNew({"coach"}, "tank");
    // One coach on a tank that pulls two leaves the train incomplete, so sending has to ask first.
    EXPECT_EQ(state(), "ADD_WAGON");
    const auto send = as<CYSendButtonsControllerZentile>(screen->sendButtons());
    ASSERT_TRUE(send);
    send->btnSendToStation->onTriggered().dispatch();
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    EXPECT_EQ(game.gui()->dialogs[0].id, DialogId::INCOMPLETE_TRAIN);
    const auto dialog = game.gui()->dialogs[0].responder;
    // The dialog's responder carries the player's choice back to the yard. After "no" the yard has
    // given no answer to its own responder and stays open.
    dialog->onAction().dispatch(dialog, "no");
    EXPECT_THAT(answers, IsEmpty());

    game.record({TrainEvent::ASSEMBLE_TRAIN});
    send->btnSendToStation->onTriggered().dispatch();
    // Each press opens a dialog of its own, so the answer goes to the newest one.
    const auto again = game.gui()->dialogs.back().responder;
    again->onAction().dispatch(again, "yes");
    // The "yes" does two things: it asks for the train to be assembled and closes the yard.
    EXPECT_THAT(game.takeEvents(), ElementsAre(TrainEvent::ASSEMBLE_TRAIN));
    EXPECT_THAT(answers, ElementsAre("close"));
}

TEST_F(Yard, TabletSendButtonsShowFullSlotsAndLevelLocks) {
    start(false, 3);
    // Two local slots and two trains leave no room at the station, level 3 is below the 4 that the
    // international trains need, and the depot is free. The three buttons thus show three
    // different cases at once.
    player()->setTrainSlotsCountLocal(2);
    game.assemble(TrainType::LOCAL, {"timber"}, "tank");
    game.assemble(TrainType::LOCAL, {"timber"}, "tank");
    openNew({"timber"}, "tank");
    const auto send = cast<CYSendButtonsControllerZentile>(screen->sendButtons());
    EXPECT_EQ(send->btnSendToStation->text(), text("CY47"));
    EXPECT_TRUE(send->imgSendToStationWarning->visible());
    EXPECT_EQ(send->btnSendToInternational->text(), text("CY99", {Value("4")}));
    EXPECT_FALSE(send->btnSendToInternational->enabled());
    EXPECT_EQ(send->btnSendToDepot->text(), text("CY46"));

    // A full station does not disable its button: the press explains the lack of a slot and offers
    // the shop.
    send->btnSendToStation->onTriggered().dispatch();
    ASSERT_THAT(game.gui()->dialogs, SizeIs(1));
    const auto alert = cast<AlertData>(game.gui()->dialogs[0].data);
    EXPECT_EQ(alert->message, text("FP35", {Value("1")}));
    // The test listens by itself because it checks the extension that the event names, and not
    // just that the event was sent.
    std::vector<std::string> shops;
    game.context->dispatcher()->addEventListener(
        ShopOpenExtensionEvent::OPEN_SHOP_NEW_EXTENSIONS, unowned([&shops](core::DispatcherEvent* event) {
            shops.push_back(cast<ShopOpenExtensionEvent>(event)->extensionTypeDefId);
        }));
    const auto dialog = game.gui()->dialogs[0].responder;
    dialog->onAction().dispatch(dialog, "open_shop");
    EXPECT_THAT(shops, ElementsAre("30"));
}

// The longest caption, "No free international slot", ends clear of its warning, while the train lacks wagons and once
// it is complete.
TEST_F(Yard, TabletFullSlotWarningsStandWithinTheirButtonsClearOfTheirCaptions) {
    drawOnScreen();
    start(false, 5);
    // With no slots at all the three kinds are full, so their warnings show at the same time.
    player()->setTrainSlotsCountLocal(0);
    player()->setTrainSlotsCountInternational(0);
    player()->setTrainSlotsCountDepot(0);
    openNew({"timber"}, "five");
    const auto send = cast<CYSendButtonsControllerZentile>(screen->sendButtons());
    const auto expectClear = [](ui::Button* button, ui::IBaseControl* warning) {
        // Hidden controls could pass the checks of their boxes without meaning anything, so both
        // must be visible first.
        ASSERT_TRUE(button->visible() && warning->visible()) << button->text();
        const auto box = stageBox(*warning);
        const auto outer = stageBox(*button);
        const auto caption = as<ui::IBaseControl>(button->labelControl());
        ASSERT_TRUE(caption);
        EXPECT_FALSE(overlap(box, stageBox(*caption))) << button->text();
        EXPECT_TRUE(box[0] >= outer[0] && box[1] >= outer[1] && box[2] <= outer[2] && box[3] <= outer[3])
            << button->text();
    };
    EXPECT_EQ(state(), "ADD_WAGON");
    // Makes sure that the button measured below carries the longest caption.
    EXPECT_EQ(send->btnSendToInternational->text(), text("CY48"));
    expectClear(send->btnSendToStation, send->imgSendToStationWarning);
    expectClear(send->btnSendToInternational, send->imgSendToInternationalWarning);
    expectClear(send->btnSendToDepot, send->imgSendToDepotWarning);
    shoot("yard-full-slots");

    // Four more wagons complete the train of five. The finished state has buttons of its own but
    // the same warning icons, which must fit there too.
    store(ObjectType::WAGON, "timber", 4);
    screen->addMaxTriggered(part<WagonDefinition>("timber"));
    EXPECT_EQ(state(), "FINISH");
    expectClear(send->btnSendToStationFinish, send->imgSendToStationWarning);
    expectClear(send->btnSendToInternationalFinish, send->imgSendToInternationalWarning);
    expectClear(send->btnSendToDepotFinish, send->imgSendToDepotWarning);
}

TEST_F(Yard, PhoneSendButtonsDisableAKindThatDoesNotFitAndACompleteTrainEnablesTheToggle) {
    start(true, 5);
    player()->setTrainSlotsCountDepot(0);
    openNew({}, "tank");
    const auto send = cast<CYSendButtonsControllerMobileZentile>(screen->sendButtons());
    // A locomotive without wagons cannot be sent, so the toggle that opens the send buttons is
    // disabled.
    EXPECT_FALSE(send->btnSend->enabled());
    // And looks it.
    ASSERT_TRUE(send->btnSend->skin());
    EXPECT_EQ(send->btnSend->skin()->source(), factory->getTexture("button-green-disabled")->source());
    // Two wagons are all that the tank can pull, so the train is complete, and the send buttons
    // open without a press.
    store(ObjectType::WAGON, "timber", 2);
    screen->addMaxTriggered(part<WagonDefinition>("timber"));
    EXPECT_EQ(state(), "FINISH");
    EXPECT_TRUE(send->btnSend->enabled());
    EXPECT_TRUE(send->scSendButtons->visible());
    // The shop waits while the send buttons are open.
    EXPECT_FALSE(control<ui::IBaseControl>("btnShop")->enabled());
    // Each kind is judged by itself: the depot without slots is disabled and says why, while the
    // station beside it can still be used.
    EXPECT_FALSE(send->depot()->btnSend->enabled());
    EXPECT_EQ(send->depot()->btnSend->text(), text("CY97"));
    EXPECT_EQ(send->depot()->lblInfo->text(), text("CY49"));
    EXPECT_TRUE(send->depot()->imgSendWarning->visible());
    EXPECT_TRUE(send->station()->btnSend->enabled());
}

TEST_F(Yard, TheProfitPanelShowsWhatATripOfTenMinutesUsesAndEarns) {
    start();
    openNew({"coach"}, "five");
    const auto profits = cast<CYProfitsControllerZentile>(screen->profits());
    const auto rows = rowTexts(profits->lgLeftProfit);
    // Experience, the passengers and mail that the trip takes, and the gold that it earns.
    ASSERT_THAT(rows, SizeIs(4)) << testing::PrintToString(rows);
    const auto& views = profits->rowsOf(profits->lgLeftProfit);
    int spent = 0;
    // The minus sign and the row's state must agree: what the trip uses up is drawn in the RED
    // state. The index pairs a text with its view, so this relies on both lists having the same
    // order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const bool negative = rows[i].front() == '-';
        spent += negative ? 1 : 0;
        EXPECT_EQ(views[i]->currentState(), negative ? "RED" : "default") << rows[i];
    }
    EXPECT_EQ(spent, 2);
    EXPECT_FALSE(profits->lblIt->visible());
    EXPECT_FALSE(profits->lblRightProfit->visible());
}

TEST_F(Yard, AWagonPulledOutGoesBackUnlessItIsDroppedOnTheStorage) {
    start();
    openNew({"coach", "nails"}, "five");
    ASSERT_THAT(drawnWagons(), ElementsAre("nails", "coach"));
    const auto cancelArea = screen->dtscCancelArea;
    // Only a drag of the whole train touches what the engine leaves undrawn.
    framework->gui()->enableBoundsCulling = true;

    // Pulled down out of the strip and let go over the profit panel: back where it was.
    pull(onTrain(1), at(control<ui::IBaseControl>("scProfits"), 0.5, 0.5));
    // A wagon counts as removed as soon as it leaves the strip, so a drag that comes to nothing
    // reads as a removal followed by an addition. The wagons stand in the same order as before.
    EXPECT_THAT(reports, ElementsAre("remove coach", "add coach"));
    EXPECT_THAT(drawnWagons(), ElementsAre("nails", "coach"));
    EXPECT_FALSE(screen->shuffleDropArea->visible());
    EXPECT_TRUE(framework->gui()->enableBoundsCulling);

    // Let go over the storage: it stays there.
    reports.clear();
    pull(onTrain(0), at(cancelArea, 0.5, 0.5));
    // Over the storage nothing follows the removal, and the wagon's copy is free again.
    EXPECT_THAT(reports, ElementsAre("remove nails"));
    EXPECT_THAT(drawnWagons(), ElementsAre("coach"));
    EXPECT_EQ(stored(ObjectType::WAGON, "nails"), 1);
}

TEST_F(Yard, TheLocomotiveDragsACopyOfTenWagonsAndTheStorageTakesTheWholeTrain) {
    start();
    openNew(std::vector<std::string>(15, "coach"), "long");
    ASSERT_EQ(drawing().numWagons(), 15);
    // The locomotive is the handle for the whole train; pressing a wagon would take that wagon
    // alone.
    const zentile::GPoint from = onTrain(-1);
    const zentile::GPoint to = at(screen->dtscCancelArea, 0.5, 0.5);
    framework->gui()->enableBoundsCulling = true;
    // The button stays down, so that the checks below see the middle of the drag.
    drag(from, to, 20, true, false);
    // The copy is drawn wherever it is carried, and the setting comes back as it was.
    EXPECT_FALSE(framework->gui()->enableBoundsCulling);
    ASSERT_EQ(screen->grpDrag->numChildren(), 1);
    const auto copy = as<Train2DModelRenderer>(screen->grpDrag->getChildAt(0));
    ASSERT_TRUE(copy);
    // The copy is cut to ten wagons, but that is only a picture: the drop has to take all fifteen,
    // as the report below shows.
    EXPECT_EQ(copy->train()->numWagons(), 10);
    EXPECT_FALSE(screen->dragDrop()->train()->visible());
    EXPECT_FALSE(screen->grpAdd->visible());

    send(zentile::GMouseInputType::MOUSE_UP, to.x, to.y);
    settle(2);
    // The whole train leaves in a single report, the locomotive first and then its fifteen wagons.
    ASSERT_THAT(reports, SizeIs(1));
    std::string whole = "remove long";
    for (int i = 0; i < 15; ++i) {
        whole += " coach";
    }
    EXPECT_EQ(reports[0], whole);
    EXPECT_EQ(drawing().numWagons(), 0);
    EXPECT_FALSE(drawing().getLocoDefinition());
    EXPECT_EQ(state(), "ADD_LOCOMOTIVE");
    EXPECT_EQ(stored(ObjectType::WAGON, "coach"), 15);
    // After the drop the train's renderer is visible again although it has nothing to draw, so
    // that the next parts show.
    EXPECT_FALSE(screen->grpAdd->visible());
    EXPECT_TRUE(screen->dragDrop()->train()->visible());
    EXPECT_TRUE(framework->gui()->enableBoundsCulling);
}

TEST_F(Yard, ATileDraggedOntoTheTrackJoinsIt) {
    start();
    openNew({}, "five");
    store(ObjectType::WAGON, "coach", 2);
    const auto tile = tileOf("coach");
    ASSERT_TRUE(tile);
    // The press has to be on the tile's drag source and the release over the strip that shows the
    // train.
    drag(at(tile->dragDropSource(), 0.5, 0.5), at(screen->dragDrop()->dtscTrainPreview, 0.5, 0.5));
    EXPECT_THAT(reports, ElementsAre("add coach"));
    EXPECT_THAT(drawnWagons(), ElementsAre("coach"));
    // The drop area and the picture under the finger belong to the drag and must be gone once the
    // part is placed.
    EXPECT_FALSE(screen->createDropArea->visible());
    EXPECT_FALSE(screen->imgDragDrop->visible());
}

/// A train of five wagons of five materials fills the profit panel's columns with six rows and five, every one of which
/// stands whole within its column.
class YardProfits : public Yard {
protected:
    void expectEveryRowWithinItsColumn(bool phone) {
        drawOnScreen();
        start(phone, 5);
        openNew({"1", "glass", "steel", "bricks", "fuel"}, "five");
        const auto profits = cast<CYProfitsControllerZentile>(screen->profits());
        ASSERT_TRUE(profits->scProfits->visible());
        int shown = 0;
        for (const auto& container : {profits->lgLeftProfit, profits->lgRightProfit}) {
            const auto column = as<ui::IBaseControl>(container);
            ASSERT_TRUE(column);
            const auto inside = stageBox(*column);
            for (const auto& row : profits->rowsOf(container)) {
                // Rows that are hidden, by themselves or with their column, take no room and are
                // not measured.
                if (!row->root()->visible() || !column->visible()) {
                    continue;
                }
                ++shown;
                const auto box = stageBox(*row->root());
                // Half a unit on each side allows for rounding in the positions.
                EXPECT_TRUE(box[0] >= inside[0] - 0.5 && box[1] >= inside[1] - 0.5 && box[2] <= inside[2] + 0.5 &&
                            box[3] <= inside[3] + 0.5)
                    << "a row of " << (container == profits->lgLeftProfit ? "the trip" : "abroad") << " reaches "
                    << box[3] << " below its column's " << inside[3];
            }
        }
        // Keeps the test from passing when the loop has measured nothing.
        EXPECT_GE(shown, 6);
        shoot(phone ? "yard-profits-phone" : "yard-profits");
    }
};

TEST_F(YardProfits, EveryRowStandsWithinItsColumnOnATablet) {
    expectEveryRowWithinItsColumn(false);
}

TEST_F(YardProfits, EveryRowStandsWithinItsColumnOnAPhone) {
    expectEveryRowWithinItsColumn(true);
}

// Without a destination of ten minutes for the train's era and cargo, no earlier train's earnings may stand.
TEST_F(Yard, ATrainWithoutAReferenceDestinationShowsOnlyItsDispatchExperience) {
    start();
    openNew({"coach"}, "five");
    const auto profits = cast<CYProfitsControllerZentile>(screen->profits());
    // The train before the change has all four rows, so rows that stayed behind would be noticed
    // below.
    ASSERT_THAT(rowTexts(profits->lgLeftProfit), SizeIs(4));

    // The first press takes the wagon and the second the locomotive, which leaves the track free
    // for one of another era.
    screen->dragDrop()->onBtnRemoveTriggered();
    screen->dragDrop()->onBtnRemoveTriggered();
    store(ObjectType::LOCOMOTIVE, "diesel", 1);
    screen->addOneTriggered(part<LocomotiveDefinition>("diesel"));
    screen->addOneTriggered(part<WagonDefinition>("coach"));
    ASSERT_THAT(drawnWagons(), ElementsAre("coach"));
    const auto& rows = profits->rowsOf(profits->lgLeftProfit);
    // The rows remain in the list when they are hidden, so the visible ones are counted instead of
    // its length.
    const auto shown = std::ranges::count_if(rows, [](const auto& row) { return row->root()->visible(); });
    EXPECT_EQ(shown, 1);
    // The 4 is the dispatch experience of "diesel"; the 3 of "five" would mean that the old row
    // was left standing.
    EXPECT_EQ(as<ui::IHaveText>(rows[0]->componentsMap().get("lblValue"))->text(), "4");
}

// A drag from the storage that is let go before the marker has moved uses the part's own place, not an earlier
// drag's.
TEST_F(Yard, ATileLetGoAtOnceGoesToItsOwnPlace) {
    start();
    openNew({"parlour", "parlour"}, "five");
    store(ObjectType::WAGON, "nails", 2);
    ASSERT_TRUE(tileOf("nails"));
    // Onto the train's left end, behind its last wagon, where it stands as the finger lets go: the track scrolls
    // under a part carried near its edges.
    const zentile::GPoint from = at(tileOf("nails")->dragDropSource(), 0.5, 0.5);
    drag(from, onTrainLeftEnd(), 20, true, false);
    const zentile::GPoint end = onTrainLeftEnd();
    send(zentile::GMouseInputType::MOUSE_MOVE, end.x, end.y);
    settle(1);
    send(zentile::GMouseInputType::MOUSE_UP, end.x, end.y);
    settle(2);
    ASSERT_THAT(drawnWagons(), ElementsAre("parlour", "parlour", "nails"));

    // Picks the part up and lets it go with no frame between, so the marker never moves. The wagon
    // must land at index 0, next to the locomotive, and not at the left end where the drag before
    // it was dropped.
    DragDropCreateManager::drag(make<DragDropDTO>(nullptr, part<WagonDefinition>("nails")));
    DragDropCreateManager::drop();
    EXPECT_THAT(drawnWagons(), ElementsAre("nails", "parlour", "parlour", "nails"));
}

TEST_F(Yard, TheStorageListsTheStrongestLocomotivesFirstAndTheWagonsByTheirBonus) {
    game.addDefinitions(R"({
        "locomotive": [
            {"id": "9", "power": 4, "dispatch_tax": 3, "width2": 600},
            {"id": "10", "power": 4, "dispatch_tax": 3, "width2": 600},
            {"id": "11", "power": 4, "dispatch_tax": 1, "width2": 600}],
        "wagon": [
            {"id": "zinc", "material_id": "5", "cy_ordering_total_bonus": 10, "width2": 200},
            {"id": "apple", "material_id": "5", "cy_ordering_total_bonus": 30, "width2": 200}]})");
    start();
    openNew();
    // Stored in another order than the one expected, so that the list has to sort them. "five"
    // leads with power 5 against 4, and "11" comes next because its tax is 1 against 3.
    for (const char* id : {"9", "10", "11", "five"}) {
        store(ObjectType::LOCOMOTIVE, id, 1);
    }
    // The most power first, then the lower tax, then the greater id by its text: "9" before "10".
    EXPECT_THAT(entries(), ElementsAre("five", "11", "9", "10", "buy 1"));

    screen->addOneTriggered(part<LocomotiveDefinition>("five"));
    store(ObjectType::WAGON, "zinc", 1);
    store(ObjectType::WAGON, "apple", 1);
    store(ObjectType::WAGON, "coach", 1);
    // The bonus of 30 puts the apple ahead of the zinc with its 10, against the order in which
    // they were stored.
    EXPECT_THAT(entries(), ElementsAre("apple", "zinc", "coach", "buy 1"));
    // Behind a goods wagon, the category of all wagons leaves the passenger wagons out.
    screen->addOneTriggered(part<WagonDefinition>("zinc"));
    // The one zinc wagon is on the train now, so the apple is the only stored wagon left to list.
    EXPECT_THAT(entries(), ElementsAre("apple", "buy 1"));
}

// The list keeps a place for each category, however the entries that come back with it have changed.
TEST_F(Yard, TheStorageListComesBackToACategoryWhereItWasLeft) {
    start();
    openNew();
    const auto list = screen->storageList();
    const auto& control = screen->listStorageItems;
    // The lists hold copies of one item on purpose: only the category's key can then tell one
    // visit from another.
    const auto locomotives = [this](int count) {
        std::vector<Ref<SmallStorageItemDTO>> entries;
        for (int i = 0; i < count; ++i) {
            entries.push_back(make<SmallStorageItemDTO>());
            entries.back()->setup(part<LocomotiveDefinition>("five"));
            entries.back()->amountInStorage = 1;
        }
        return ui::ListProvider::createFrom(entries);
    };
    list->setListData(locomotives(12), "A");
    settle();
    // The list must reach beyond 300, or the position set next would not be the one that is kept.
    ASSERT_GT(control->maxScrollPosition(), 300);
    control->setScrollPosition(300);

    // A first visit shows the entry asked for; coming back shows the place left.
    // The tablet's list goes by pages of four: entry 5 is on the second.
    list->setListData(locomotives(12), "B", 5);
    settle();
    const int second = control->scrollPosition();
    EXPECT_GT(second, 300);
    list->setListData(locomotives(12), "A");
    settle();
    EXPECT_EQ(control->scrollPosition(), 300);

    // Emptied for a rebuild: the place is kept, and the moves of the empty list are no category's.
    list->setListData(ui::ListProvider::createFrom(std::vector<Value>()), "", 0, true);
    settle();
    control->setScrollPosition(0);
    list->setListData(locomotives(12), "A");
    settle();
    EXPECT_EQ(control->scrollPosition(), 300);

    list->setListData(locomotives(12), "B");
    settle();
    EXPECT_EQ(control->scrollPosition(), second);

    // Fewer entries than before: as far as the list now goes.
    list->setListData(locomotives(4), "A");
    settle();
    // Four entries fill a single page, so the 300 that was kept for this category is out of reach
    // and the list stops at its maximum.
    EXPECT_EQ(control->scrollPosition(), control->maxScrollPosition());
    EXPECT_LT(control->scrollPosition(), 300);
}

TEST_F(Yard, EachTileOfThePhonesStorageListHasAPlaceOfItsOwn) {
    start(true);
    openNew();
    // Seven entries fill the first page of four and three places of the second.
    std::vector<Ref<SmallStorageItemDTO>> entries;
    for (int i = 0; i < 7; ++i) {
        entries.push_back(make<SmallStorageItemDTO>());
        entries.back()->setup(part<LocomotiveDefinition>("five"));
        entries.back()->amountInStorage = 1;
    }
    screen->storageList()->setListData(ui::ListProvider::createFrom(entries), "A");
    settle();
    // The phone's list scrolls freely over two pages of four rows: the second page's rows come after the first's.
    std::vector<double> lefts;
    double width = 0;
    for (const auto& renderer : screen->listStorageItems->getRendererPool()) {
        // A renderer with a negative index shows no entry at present and would add a stale
        // position.
        if (renderer->index() >= 0) {
            lefts.push_back(renderer->view()->x());
            width = renderer->view()->width();
        }
    }
    ASSERT_EQ(lefts.size(), 7u);
    // Once sorted, neighbours must lie at least a tile's width apart; two tiles on the same spot
    // would differ by 0.
    std::ranges::sort(lefts);
    for (std::size_t i = 1; i < lefts.size(); ++i) {
        EXPECT_GE(lefts[i] - lefts[i - 1], width) << "tile " << i;
    }
}

// The screen is kept between visits, and so is the wagon category chosen in the last. A train that the next visit
// opens with a cargo wagon has no passenger category, which the panel then leaves for the category in its place.
TEST_F(Yard, AWagonCategoryThatTheNextTrainLacksGivesWay) {
    start();
    openNew({}, "five");
    const auto panel = cast<CYFilterStorageControllerZentile>(screen->filterPanel());
    const auto categories = screen->mainView()->componentsMap().get("listMainCategory");
    const auto sets = cast<ui::ListControl>(categories)->dataProvider();
    // The category is looked up by its id, so the test does not depend on its place among the
    // others.
    int passengers = -1;
    for (int i = 0; i < sets->length(); ++i) {
        if (cast<FiltersSetDTO>(sets->getItemAt(i).asObject())->id() == "wagons_passandmail") {
            passengers = i;
        }
    }
    ASSERT_NE(passengers, -1);
    panel->mainCategoryContext()->setSelectedIndex(passengers);
    ASSERT_EQ(panel->filtersSetId(), "wagons_passandmail");
    responder->close();
    screen->deinit();

    store(ObjectType::WAGON, "nails", 1);
    // The next visit reuses the same screen and the same filter panel, which still remembers the
    // passenger category.
    openNew({"timber"});
    EXPECT_EQ(state(), "ADD_LOCOMOTIVE");
    EXPECT_EQ(panel->filtersSetId(), "locomotives");
    store(ObjectType::LOCOMOTIVE, "five", 1);
    // The remembered category comes into question here, when the yard moves on to the wagons. That
    // the cargo wagon is listed below shows that the panel has left it.
    screen->addOneTriggered(part<LocomotiveDefinition>("five"));
    EXPECT_EQ(state(), "ADD_WAGON");
    EXPECT_THAT(entries(), ElementsAre("nails", "buy 1"));
}

TEST_F(Yard, ALocomotiveTierListsOnlyTheLocomotivesOfThatLevelUntilTheMenuGoes) {
    // The second locomotive, its level and the player's ownership go in before the start.
    // Extension 81 at level 2 then covers both tiers.
    game.addDefinitions(R"({"locomotive": [{"id": "second", "power": 3, "locomotive_era_id": "81",
                                            "locomotive_era_level": 2, "width2": 600}]})");
    game.definitions.add(ObjectType::ERA_LEVEL, {{"id", LocomotiveEraId::toEraLevelId("81", 2)},
                                                 {"era_id", "81"},
                                                 {"level", 2},
                                                 {"slot_occupation", 1},
                                                 {"charge_material_id", "1"}});
    game.addData(R"({"extension2": {"player": {"owned_extension": {"81": 2}}}})");
    start();
    openNew();
    store(ObjectType::LOCOMOTIVE, "five", 1);
    store(ObjectType::LOCOMOTIVE, "second", 1);
    // "second" leads although its power of 3 is below the 5 of the other, so the level counts
    // before the power.
    EXPECT_THAT(entries(), ElementsAre("second", "five", "buy 1"));
    const auto tiers = cast<CYFilterStorageControllerZentile>(screen->filterPanel())->tierFilter();
    // The number is the tier's level: 2 leaves the locomotive of level 2 and 1 that of level 1.
    // Choosing one replaces the other, and 0 stands for no choice, as the check after the change
    // to wagons shows.
    tiers->setSelected(2, true);
    EXPECT_THAT(entries(), ElementsAre("second", "buy 1"));
    tiers->setSelected(1, true);
    EXPECT_THAT(entries(), ElementsAre("five", "buy 1"));

    // The wagons have no tier: the menu goes with the locomotives, and its choice with it.
    screen->addOneTriggered(part<LocomotiveDefinition>("five"));
    store(ObjectType::WAGON, "coach", 1);
    EXPECT_EQ(tiers->selected(), 0);
    EXPECT_THAT(entries(), ElementsAre("coach", "buy 1"));
}

// Behind a locomotive of a train set, both layouts offer the wagons of its set: the tablet in a category with no
// filters of its own, the phone with the set second among the wagon categories.
class YardSet : public Yard {
protected:
    void expectTheSetsWagons(bool phone) {
        // Ties "five" to the timber and glass wagons. It has to be defined before the game starts.
        game.definitions.add("train_set",
                             {{"id", "s"}, {"locomotive_def_id", "five"}, {"wagon_def_ids", "timber,glass"}});
        start(phone);
        openNew({}, "five");
        // The coach is stored as well but is not of the set, so its absence from the list shows
        // that the category filters.
        for (const char* id : {"timber", "glass", "coach"}) {
            store(ObjectType::WAGON, id, 1);
        }
        EXPECT_EQ(state(), "ADD_WAGON");
        EXPECT_THAT(entries(), ElementsAre("timber", "glass", "buy 1"));
        if (phone) {
            const auto panel = cast<CYFilterStorageControllerMobile2Zentile>(screen->filterPanel());
            EXPECT_EQ(panel->selectedCategoryId(), "wagons_set");
            EXPECT_EQ(panel->filterBar()->listMainCategoryContext()->selectedIndex(), 1);
        } else {
            EXPECT_EQ(cast<CYFilterStorageControllerZentile>(screen->filterPanel())->filtersSetId(), "wagons_set");
        }
    }
};

TEST_F(YardSet, OnATablet) {
    expectTheSetsWagons(false);
}

TEST_F(YardSet, OnAPhone) {
    expectTheSetsWagons(true);
}

// Wagons 40.2, 50 and 60 wide, from the locomotive back, and a marker 40 wide over a train whose left end is at 100.
TEST(YardPlaceHolder, FindsTheBorderUnderTheCursorWithinHalfTheMarkersWidth) {
    // Widths are rounded up and added from the last wagon forward: 0, 60, 110 and 110 + 41 = 151.
    // The first border is the train's left end, where a part gets index 3; the last is next to the
    // locomotive, index 0.
    const auto borders = PlaceHolder::getWagonBorders(std::vector<double>{40.2, 50, 60});
    ASSERT_THAT(borders, SizeIs(4));
    EXPECT_EQ(borders[0].x, 0);
    EXPECT_EQ(borders[0].wagonIndex, 3);
    EXPECT_EQ(borders[3].x, 151);
    EXPECT_EQ(borders[3].wagonIndex, 0);
    struct Case {
        double mouseX;
        int index;
        double markerX;
    };
    // On the stage the borders are at 100, 160, 210 and 251. The cursor at 110 is 10 from the
    // first, and at 150 it is 10 from the second. At 120 it is exactly 20 from the nearest, half
    // the marker's width, which is already too far. The marker is centred on its border: 160 - 20
    // = 140.
    for (const Case& c : {Case{110, 3, 80}, Case{120, -1, 0}, Case{150, 2, 140}}) {
        const auto border = PlaceHolder::borderAt(c.mouseX, 100, borders, 40);
        EXPECT_EQ(border ? border->wagonIndex : -1, c.index) << c.mouseX;
        if (border) {
            EXPECT_EQ(100 + border->x - 20, c.markerX) << c.mouseX;
        }
    }
}

TEST(YardThresholds, OnlyAMovePastTheBandStartsADrag) {
    // A move of exactly 20 still counts as standing still, and the direction does not matter.
    EXPECT_FALSE(CYDragDropControllerZentile::isPastDragThreshold(20));
    EXPECT_TRUE(CYDragDropControllerZentile::isPastDragThreshold(-21));
    // The last argument chooses the band, 20 wide to either side with true and 30 with false. The
    // limit itself lies inside, so 320 and 330 do not start a drag from 300 and 330.5 does.
    EXPECT_FALSE(DragDropMove::isPastThreshold(300, 320, true));
    EXPECT_TRUE(DragDropMove::isPastThreshold(300, 279.5, true));
    EXPECT_FALSE(DragDropMove::isPastThreshold(300, 330, false));
    EXPECT_TRUE(DragDropMove::isPastThreshold(300, 330.5, false));
}

/// The yard in the sample world, drawn from what the content tool built.
class YardPictures : public Yard {
protected:
    void startSample(bool phone) {
        const int width = phone ? 1560 : 1280;
        // The renderer comes before the package, whose textures are made on it.
        drawOnScreen(width);
        content = std::make_unique<TestContent>(true);
        // Loaded here in the picture's own size; start() then finds a factory and does not load
        // again.
        load(phone, width, 720);
        TestContent::useSampleWorld(game);
        // Added once more after the sample world's data, so that the player has the first level of
        // era 81 whatever that data says.
        game.addData(R"({"extension2": {"player": {"owned_extension": {"81": 1}}}})");
        start(phone);
        for (const auto& [type, id, amount] : {std::tuple{ObjectType::LOCOMOTIVE, "1", 1},
                                               {ObjectType::LOCOMOTIVE, "2", 1},
                                               {ObjectType::WAGON, "1", 3},
                                               {ObjectType::WAGON, "2", 2},
                                               {ObjectType::WAGON, "3", 1},
                                               {ObjectType::WAGON, "7", 1},
                                               {ObjectType::WAGON, "8", 1}}) {
            store(type, id, amount);
            const auto definition = game.get<IDefinitionsDatabase>()->getDefinition(type, id);
            const auto trainPart = as<TrainPartDefinition>(definition);
            // Both the part's own pictures and its thumbnail are served from what the tool built;
            // the definitions are available because the game is running by now.
            content->serveBuiltPart(trainPart);
            const std::string thumb = ResourcesContext::getThumbResourceId(definition);
            content->serve(thumb, TestContent::built(thumb));
        }
        for (const char* picture : {"cy-station", "cy-it", "cy-depot"}) {
            const std::string id = ResourcesIdsFactory::getGUI(picture);
            content->serve(id, TestContent::built(id));
        }
    }

    // Hides the method of the same name in Yard, which does not wait for content. Two rounds let
    // pictures that are asked for during the first round's frames arrive before the shot.
    void shoot(const std::string& name) {
        game.advance(1000);
        content->settle();
        settle();
        content->settle();
        settle();
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
    }

    /// Each tile's rows, by the tile's item: every row lies wholly inside the area that clips them.
    std::map<std::string, int> rowsShownWhole() const {
        std::map<std::string, int> shown;
        for (const auto& renderer : screen->listStorageItems->getRendererPool()) {
            const auto tile = as<SmallStorageItemRendererViewControllerZentile>(renderer->getController().get());
            if (!tile || !tile->entry() || tile->entry()->isFake) {
                continue;
            }
            const auto& area = tile->scAttributes;
            // Looking the id up makes an entry with zero, so a tile without rows is still
            // reported. Rows are counted only when they lie inside, and each row that does not
            // also fails by itself with its position.
            int& whole = shown[tile->entry()->defId()];
            for (int i = 0; i < area->numChildren(); ++i) {
                const auto row = area->getChildAt(i);
                const bool inside = row->x() >= 0 && row->y() >= 0 && row->x() + row->width() <= area->width() &&
                                    row->y() + row->height() <= area->height();
                EXPECT_TRUE(inside) << tile->entry()->defId() << " row " << i << ": " << row->x() << ", " << row->y()
                                    << ", " << row->width() << " x " << row->height() << " in " << area->width()
                                    << " x " << area->height();
                whole += inside ? 1 : 0;
            }
        }
        return shown;
    }

    /// Every state, and a wagon on its way from the storage to the train.
    void showStates(bool phone, const std::string& device) {
        startSample(phone);
        open(make<ConstructionYardViewConfig>(nullptr, "", std::vector<Ref<TrainPartDefinition>>{}));
        shoot("yard-locomotive-" + device);
        // A locomotive's power and tax.
        EXPECT_EQ(rowsShownWhole()["1"], 2);
        screen->addOneTriggered(part<LocomotiveDefinition>("1"));
        screen->addOneTriggered(part<WagonDefinition>("1"));
        shoot("yard-wagons-" + device);
        // The express coach's passengers and mail, and its bonus.
        EXPECT_EQ(rowsShownWhole()["7"], 2);

        // Pressed on a tile and held halfway to the track.
        const auto list = screen->listStorageItems;
        const zentile::GPoint from = at(list, 0.12, 0.35);
        const zentile::GPoint to = at(screen->dragDrop()->dtscTrainPreview, 0.6, 0.5);
        // Holds the part in the air, so that the picture shows it between the storage and the
        // track.
        drag(from, to, 20, true, false);
        shoot("yard-drag-" + device);
        send(zentile::GMouseInputType::MOUSE_UP, to.x, to.y);
        settle(2);

        screen->addMaxTriggered(part<WagonDefinition>("1"));
        shoot("yard-finish-" + device);

        // A wagon pulled off the train, on its way to the storage.
        pull(onTrain(1), at(screen->dtscCancelArea, 0.4, 0.5), false);
        // What stays on the track shows whole, the locomotive included.
        const auto strip = screen->dragDrop()->dtscTrainPreview;
        const auto track = screen->dragDrop()->train();
        // The locomotive stands at the right end, so the train's right edge may pass that of the
        // strip by no more than one unit, which allows for rounding.
        EXPECT_LE(track->localToGlobal({track->width(), 0}).x, strip->localToGlobal({strip->width(), 0}).x + 1);
        shoot("yard-pull-" + device);
        const zentile::GPoint storage = at(screen->dtscCancelArea, 0.4, 0.5);
        // Lets go at the point to which pull carried the wagon, so that no drag is under way when
        // the screen ends.
        send(zentile::GMouseInputType::MOUSE_UP, storage.x, storage.y);
        settle(2);
    }

    // Ends the screen here and not in the destructor of Yard, because content is a member of this
    // class and would be gone by then. It is null if startSample has not run.
    void TearDown() override {
        endController(screen);
        if (content) {
            content->settle();
        }
    }

    std::unique_ptr<TestContent> content;
};

TEST_F(YardPictures, OnATablet) {
    showStates(false, "tablet");
}

TEST_F(YardPictures, OnAPhone) {
    showStates(true, "phone");
}

} // namespace
} // namespace duzeva::game
