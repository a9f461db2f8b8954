/*
 * Sets up the UI tests' world: a stage, the game's texts and one built UI package on the running
 * engine. The constructor publishes the texts and the stage globally, a load call makes the
 * factory and maps it into the context, and startRoot puts the root UI on top. The destructor
 * clears those globals again, so one test does not colour the next. The other methods step both
 * clocks, send pointer input and measure what is shown. A load call has to come before whatever
 * needs the factory or the mapped services.
 */
#include "GameUITest.h"

#include "core/platform/Capabilities.h"
#include "core/time/IdTimer.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/model/gui/ScreenName.h"
#include "game/model/station/IStationModel.h"
#include "game/view/gui/BaseViewController.h"
#include "game/view/gui/ControllerTables.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/DuzevaDescriptorFactory.h"
#include "game/view/root/RootGUIContext.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/root/UILocalizationAdapter.h"
#include "game/view/station/StationController.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "runtime/ClassBuilder.h"
#include "runtime/Json.h"
#include "station/TestContent.h"
#include "support/core/FakeCapabilities.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/list/ListControl.h"
#include "ui/util/UITextFormat.h"
#include "ui/util/UIUtils.h"
#include "ui/view/UIFactory.h"
#include "ui/view/ViewFactory.h"
#include "zentile2d/components/GCameraController.h"
#include "zentile2d/context/GCamera.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/node/GNode.h"

#include <fstream>
#include <optional>

namespace duzeva::game {

namespace fs = std::filesystem;

namespace {

/// Stands in for the main interface, which lets popups out.
class StandInHud final : public BaseViewController {
public:
    static void describe(ClassBuilder<StandInHud>& c) {
        c.base<BaseViewController>().view(&StandInHud::_view, "notEnoughResourcesRow");
    }
    ControllerKind kind() const override { return ControllerKind::MainHud; }
};

} // namespace

// The first class mapped to an id is the one made, so the stand-in goes in before the game's own HUD.
void registerWithStandInHud(ControllerTables& tables) {
    tables.screens->mapClass<StandInHud>(ScreenName::MAIN_UI);
    registerControllers(tables);
}

GameUITest::GameUITest() {
    // A directory is listed in no set order, so nothing may depend on which CSV is parsed first.
    for (const auto& folder : {"texts/preloader", "texts/game"}) {
        for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_CONTENT) / folder)) {
            texts->parseCSV(TestContent::readFile(entry.path()));
        }
    }
    // Both settings are global, which is why the destructor puts them back to null.
    StaticContext::setLocalization(texts);
    ui::NativeStageWrapper::setInstance(stage);
}

GameUITest::~GameUITest() {
    // The service goes while the context it was mapped into still stands.
    gui->destroy();
    context->destroy();
    // The pooled attribute rows are views of the package that this test loaded; a game lets them go as it ends.
    AttributeRendererFactory::clearCached();
    // This configuration came from the test's own factory and must not outlive it.
    ui::ViewFactory::resetGuiConfiguration();
    // startFactory sets this by device; left alone, a phone test would make the next one start as
    // a phone.
    Config::IS_MOBILE = false;
    StaticContext::setLocalization(nullptr);
    ui::NativeStageWrapper::setInstance(nullptr);
}

// Looks the id up in the list and reads the file its url names under the static folder. The first
// entry of that name wins, and an id that is not listed throws instead of giving empty bytes.
std::string GameUITest::packageBytes(const std::string& list, const std::string& id) {
    const Value files = parseJson(TestContent::readFile(fs::path(SERVED_CONTENT) / "filelists" / (list + ".json")));
    for (const Value& file : files["files"].items()) {
        if (file["name"].asText() == id) {
            return TestContent::readFile(fs::path(SERVED_CONTENT) / "static" / file["url"].asText());
        }
    }
    throw std::runtime_error("The build made no package " + id);
}

void GameUITest::load(bool phone, int width, int height) {
    // The size is set first, so that framework and factory start on the final stage.
    resizeStage(width, height);
    framework = addFramework();
    // In place before startFactory hands the framework to the UI factory's initialize.
    framework->descriptorFactory = make<DuzevaDescriptorFactory>();
    startFactory(framework, phone);
}

// The framework goes straight to startFactory and is not kept in `framework`, so addStationCamera,
// which reads that field, belongs after load and not after this.
void GameUITest::loadOnDisplayList(bool phone, int width, int height) {
    resizeStage(width, height);
    startFactory(gameFramework(Config::UI_BACKEND_DISPLAY_LIST), phone);
}

Ref<ui::UIFramework> GameUITest::gameFramework(const char* backend) {
    // Remembers who installed the capabilities: those a test put in beforehand are neither
    // replaced here nor reset below.
    const bool ownCapabilities = !core::Capabilities::instance();
    if (ownCapabilities) {
        core::Capabilities::init(make<core::FakeCapabilities>());
    }
    // The backend is a global setting, chosen for this one call; afterwards it stands at the scene
    // graph.
    Config::UI_BACKEND = backend;
    const Ref<ui::UIFramework> made = UIFactoryLoader::createFramework(nullptr, 0);
    Config::UI_BACKEND = Config::UI_BACKEND_SCENE_GRAPH;
    if (ownCapabilities) {
        core::Capabilities::reset();
    }
    return made;
}

void GameUITest::resizeStage(int width, int height) {
    // WindowStage reports the window's size, while the engine keeps a rectangle of its own, so
    // both must be told.
    host.window.resize(width, height);
    engine.getContext()->resize({0, 0, static_cast<double>(width), static_cast<double>(height)});
}

void GameUITest::startFactory(ui::UIFramework* target, bool phone) {
    const std::string archive = packageBytes("core", phone ? "ui-mobile" : "ui-tablet");
    // The game picks the package by the device, and the device's colours come with it.
    Config::IS_MOBILE = phone;
    factory = make<ui::UIFactory>();
    // ADD_FAILURE is not fatal: a factory error marks the test as failed, names the error and lets
    // the run go on.
    factory->initHandlers(nullptr, unowned([](const ui::UIError& error) { ADD_FAILURE() << error.toString(); }));
    factory->initialize(host::Bytes(archive.begin(), archive.end()), make<UILocalizationAdapter>(texts), target);
    // Read only after initialize has been given the archive and the texts.
    ui::ViewFactory::setGuiConfiguration(factory->config());
    context->mapBorrowed<ui::UIFactory>(factory);
    context->mapService<IGUIService>(gui);
    host.step();
}

void GameUITest::addStationCamera() {
    // Groups are bit masks, and this clears the station's bit from the UI camera. If that bit were
    // 4, a group of 7 would become 3.
    const int uiGroup = framework->camera()->z2d_contextCamera->group & ~RootGUIContext::CAMERA_GROUP_STATION;
    framework->camera()->z2d_contextCamera->group = uiGroup;
    const auto camera = UIFactoryLoader::createCamera(RootGUIContext::CAMERA_GROUP_STATION);
    zentile::Zentile2D::getInstance()->root()->addChildAt(camera->node(), 0);
    // The camera that reaches the stage last takes the pointer last, and so gives it its world position: as in the
    // game, that is the station's, under the UI's.
    const Ref<zentile::GNode> ui = framework->camera()->node();
    const Ref<zentile::GNode> holder = ui->parent();
    // The Ref in `ui` keeps the node alive while it has no parent.
    holder->removeChild(ui);
    holder->addChild(ui);
    // The holder takes the mask without the station's bit, so the station's camera, which has just
    // that group, passes the UI by.
    holder->setCameraGroup(uiGroup);
}

void GameUITest::drawMainStation(StationGame& game, StationController& station) {
    // The model changes station first; the controller is then told to follow it.
    game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
    station.stationChange();
    {
        // The station's pictures load while its frames pass undrawn; the frames after the resize draw it.
        const Undrawn undrawn(*this);
        // 4000 ms make 200 steps of 20 ms, each moving the game and then the engine.
        runWithGame(game, 4000);
    }
    const double width = host::window().width();
    const double height = host::window().height();
    engine.getContext()->resize({0, 0, width, height});
    // Ten steps: nine undrawn, then one drawn.
    runWithGame(game, 200);
}

// Services that the root needs must be mapped by now, because injectInto comes before init. The
// GUI service gets the root only once it is initialised.
void GameUITest::startRoot(RootUIController::Registration registration) {
    root = make<RootUIController>(registration);
    context->injectInto(root);
    root->init();
    gui->setRootUIController(root);
}

// With the default of 6, frames 0 to 4 pass undrawn and frame 5 is drawn, and the timers move on
// by 6 x 20 = 120. A single frame takes no guard at all, and zero frames do nothing.
void GameUITest::settle(int frames) {
    // Only the last frame is drawn, as after a scripted wait: the frames before it run the same code undrawn.
    std::optional<Undrawn> undrawn;
    for (int i = 0; i < frames; ++i) {
        // A guard is taken only while drawing is on, so a caller's own Undrawn stays in charge, as
        // in dragUpThenWheelDown.
        if (i < frames - 1 && !undrawn && host.loop.isDrawing()) {
            undrawn.emplace(*this);
        } else if (i == frames - 1) {
            undrawn.reset();
        }
        host.step();
        // As the platform's frame does.
        core::IdTimer::processTick(20);
    }
}

fs::path GameUITest::screenshot(const std::string& name) {
    // Ends on a drawn frame, which is the one read back below.
    settle();
    const fs::path folder = fs::path(SERVED_CONTENT).parent_path() / "screenshots";
    fs::create_directories(folder);
    const fs::path file = folder / (name + ".png");
    const auto png = host::graphics().readScreen().encodePng();
    // Binary mode keeps the PNG's bytes as they are. The stream is a temporary, so the file is
    // closed before its path is returned; an older picture of that name is overwritten.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    return file;
}

std::vector<std::string> GameUITest::rowTexts(ui::ICanHaveChildren* container) {
    std::vector<std::string> shown;
    for (int i = 0; i < container->numChildren(); ++i) {
        const auto row = as<ui::ICanHaveChildren>(container->getChildAt(i).get());
        std::string line;
        // A child that holds no children still adds an empty line, so the result's indices match
        // the panel's.
        for (int j = 0; row && j < row->numChildren(); ++j) {
            const auto label = as<ui::IHaveText>(row->getChildAt(j).get());
            if (label && !label->text().empty()) {
                line += (line.empty() ? "" : " ") + label->text();
            }
        }
        shown.push_back(line);
    }
    return shown;
}

// A row can be named more than once: for its own width and for each part past its edge. In a row
// 200 wide, a part at 150 with width 60 ends at 210 and is reported.
std::vector<std::string> GameUITest::rowsOutOfLine(ui::ICanHaveChildren* container) {
    std::vector<std::string> outside;
    for (int i = 0; i < container->numChildren(); ++i) {
        const auto row = as<ui::ICanHaveChildren>(container->getChildAt(i).get());
        if (!row) {
            continue;
        }
        if (row->width() != container->width()) {
            outside.push_back("row " + std::to_string(i));
        }
        for (int j = 0; j < row->numChildren(); ++j) {
            const auto part = row->getChildAt(j);
            if (part->x() + part->width() > row->width()) {
                outside.push_back("row " + std::to_string(i) + " " + part->id());
            }
        }
    }
    return outside;
}

double GameUITest::stageX(const ui::IBaseControl& control, double x) {
    return control.localToGlobal({x, 0}).x;
}

// For a control 100 wide with a text of 40, the room is 60: the text runs from 60 to 100 when
// right-aligned, from 30 to 70 when centred, and from 0 to 40 otherwise. A text wider than its
// control makes the room negative.
std::pair<double, double> GameUITest::drawnSpan(const ui::IHaveText& text) {
    const double room = text.width() - text.textWidth();
    const std::string align = text.textFormat()->align;
    const double start = align == ui::UITextFormat::RIGHT ? room : align == ui::UITextFormat::CENTER ? room / 2 : 0;
    return {stageX(text, start), stageX(text, start + text.textWidth())};
}

void GameUITest::expectTheCapToFitBesideTheIcons(std::span<const Counter> counters, double clearance) {
    for (const Counter& counter : counters) {
        SCOPED_TRACE(counter.name);
        // A null part ends this helper, leaving later counters unchecked, but the calling test
        // goes on.
        ASSERT_TRUE(counter.figure && counter.icon && counter.well);
        EXPECT_EQ(counter.figure->text(), "1 000 000");
        const auto [left, right] = drawnSpan(*counter.figure);
        EXPECT_GE(left, stageX(*counter.icon, counter.icon->width()) + clearance);
        EXPECT_LE(right, stageX(*counter.well, counter.well->width()));
    }
}

double GameUITest::dragUpThenWheelDown(ui::ListControl& list) {
    // The engine takes its pointer in world units; the list places itself in the UI's.
    const double scale = 1000 / ui::UIUtils::worldToUI(framework, {1000, 0}).x;
    // Turns a share of the list's height into world units at the middle of its width. If 1000
    // world units were 500 of the UI's, the scale would be 2.
    const auto at = [&](double shareY) {
        const zentile::GPoint point = list.localToGlobal({list.width() * 0.5, list.height() * shareY});
        return zentile::GPoint{point.x * scale, point.y * scale};
    };
    // Hands the event straight to the engine's context and runs one frame, so no two events share
    // a frame.
    const auto pointer = [this](const char* type, zentile::GPoint point, bool down, int wheel = 0) {
        const auto input = make<zentile::GMouseInput>(nullptr, nullptr, type, point.x, point.y);
        input->contextX = input->worldX = point.x;
        input->contextY = input->worldY = point.y;
        input->buttonDown = down;
        input->delta = wheel;
        engine.getContext()->z2d_onMouseInputInternal(input);
        settle(1);
    };

    const zentile::GPoint from = at(0.8);
    const zentile::GPoint to = at(0.2);
    // Only the frame that each gesture ends on is drawn: the list moves the same in the frames before it.
    std::optional<Undrawn> undrawn(std::in_place, *this);
    pointer(zentile::GMouseInputType::MOUSE_MOVE, from, false);
    pointer(zentile::GMouseInputType::MOUSE_DOWN, from, true);
    for (int move = 1; move <= 10; ++move) {
        // Ten even steps: from 800 to 200 the first move lands on 740 and the last on 200.
        pointer(zentile::GMouseInputType::MOUSE_MOVE, {from.x, from.y + (to.y - from.y) * move / 10}, true);
    }
    pointer(zentile::GMouseInputType::MOUSE_UP, to, false);
    settle(29);
    undrawn.reset();
    settle(1);
    // Read before the wheel turns, which moves the same list again.
    const double dragged = list.scrollPosition();

    undrawn.emplace(*this);
    for (int turn = 0; turn < 20; ++turn) {
        // The pointer stays at `to`, still over the list.
        pointer(zentile::GMouseInputType::MOUSE_WHEEL, to, false, -1);
    }
    settle(29);
    undrawn.reset();
    settle(1);
    return dragged;
}

} // namespace duzeva::game
