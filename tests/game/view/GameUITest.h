#pragma once

#include "core/context/ApplicationContext.h"
#include "game/core/localization/Localization.h"
#include "game/model/gui/ActionResponder.h"
#include "game/services/gui/GUIService.h"
#include "game/view/gui/RootUIController.h"
#include "support/ui/BackendTest.h"
#include "ui/stage/INativeStage.h"
#include "ui/util/UIUtils.h"
#include "ui/view/ViewFactory.h"

#include <filesystem>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class StationController;
class StationGame;

/// The window as the platform's stage, on a device whose application may close itself.
struct WindowStage final : ui::INativeStage {
    int width() const override { return host::window().width(); }
    int height() const override { return host::window().height(); }
    const std::string& orientation() const override { return side; }
    bool canBeClosed() const override { return true; }
    bool closeApplication() override {
        ++closeRequests;
        return true;
    }

    std::string side = ORIENTATION_RIGHT_SIDE_UP;
    int closeRequests = 0;
};

/// The game's tables, with a bare stand-in for the main interface in front of the game's own: popups wait for the
/// main interface, and the stand-in lets them out without drawing a HUD.
void registerWithStandInHud(ControllerTables& tables);

/// The game's own UI package, as the build makes it, on the running engine, with a root UI in a context of its own.
class GameUITest : public ui::BackendTest {
protected:
    GameUITest();
    ~GameUITest() override;

    /// Loads "ui-mobile" or "ui-tablet", on a stage of that size in pixels.
    void load(bool phone, int width = 1280, int height = 720);
    /// Loads the same package on the display list, on the framework that the game builds there; `framework` stays
    /// null.
    void loadOnDisplayList(bool phone, int width = 1280, int height = 720);
    /// A framework of that backend, as the game builds it, on the desktop's capabilities unless some are installed.
    static Ref<ui::UIFramework> gameFramework(const char* backend);
    /// The bytes of a package that the build made, by its id in the server's list of that name ("core", "init").
    static std::string packageBytes(const std::string& list, const std::string& id);
    /// Draws the station scene as the game does, through a camera of its own under the UI, which leaves it out.
    void addStationCamera();
    /// Shows the game's main station in `station`, its pictures loaded, on an engine that fills the window.
    void drawMainStation(StationGame& game, StationController& station);
    /// Makes the root UI, as the last step of the start-up does, with these tables.
    void startRoot(RootUIController::Registration registration = registerControllers);
    /// Runs frames, so that layouts settle and the scene is drawn.
    void settle(int frames = 6);
    /// Both clocks at once, a step of 20 ms at a time: the game's and the engine's frames. Only the last frame is
    /// drawn, as over a scripted wait: the frames before it are drawn by the same code.
    template <class Game>
    void runWithGame(Game& game, double milliseconds) {
        constexpr double STEP_MS = 20;
        {
            const Undrawn undrawn(*this);
            for (double passed = STEP_MS; passed < milliseconds; passed += STEP_MS) {
                game.advance(STEP_MS);
                settle(1);
            }
        }
        game.advance(STEP_MS);
        settle(1);
    }
    /// Writes what the screen shows to `build/.../screenshots/NAME.png`, and returns the file.
    std::filesystem::path screenshot(const std::string& name);
    /// Each row of a panel as the texts of its labels that show something, joined by blanks.
    static std::vector<std::string> rowTexts(ui::ICanHaveChildren* container);
    /// The rows of a panel that are not as wide as the panel, and the parts of a row that stand out past its right
    /// edge.
    static std::vector<std::string> rowsOutOfLine(ui::ICanHaveChildren* container);
    /// Where on the stage the point X of a control's own width lies.
    static double stageX(const ui::IBaseControl& control, double x);
    /// Where on the stage a text control's text runs, by its width and its format's alignment.
    static std::pair<double, double> drawnSpan(const ui::IHaveText& text);
    /// The largest amount that the sample content lets a material reach.
    static constexpr double MATERIAL_CAP = 1'000'000;
    /// A counter of materials: its figure, the icon before it, and the well or button that holds both.
    struct Counter {
        const char* name = "";
        Ref<ui::IHaveText> figure;
        Ref<ui::IBaseControl> icon;
        Ref<ui::IBaseControl> well;
    };
    /// Expects each counter to show `MATERIAL_CAP`, its figure at least `clearance` past its icon's right edge and
    /// inside its well.
    static void expectTheCapToFitBesideTheIcons(std::span<const Counter> counters, double clearance);
    /// As a player would on a list that holds more rows than it shows: drags it up by three fifths of its height
    /// with the pointer held down, then turns the wheel down twenty notches. Returns the scroll position that the
    /// drag left; the wheel's is the list's own afterwards.
    double dragUpThenWheelDown(ui::ListControl& list);

    /// Makes a controller from these arguments, injects it from the game's context, makes its views from the loaded
    /// package and runs its `created`.
    template <class Controller, class... Args>
    Ref<Controller> createController(core::ApplicationContext& gameContext, Args&&... args) {
        auto controller = make<Controller>(std::forward<Args>(args)...);
        gameContext.injectInto(controller);
        ui::ViewFactory::createViewFor(controller, factory);
        controller->created();
        return controller;
    }

    /// Closes and ends a controller that is open, and lets go of it.
    template <class Controller>
    static void endController(Ref<Controller>& controller) {
        if (!controller) {
            return;
        }
        controller->deinit();
        controller->destroy();
        controller = nullptr;
    }

    /// Gives a created screen its data and a responder that writes each action it asks for into `answers`, then
    /// starts it and lays it out on the whole UI. Returns the responder.
    template <class Screen, class Data>
    Ref<ActionResponder> respondAndStart(const Ref<Screen>& screen, const Ref<Data>& data,
                                         std::vector<std::string>& answers) {
        auto responder = make<ActionResponder>(screen, data);
        responder->onAction().add(bound(
            responder, [&answers](ActionResponder*, std::string action) { answers.push_back(std::move(action)); }));
        screen->setActionResponder(responder);
        screen->setData(data);
        screen->init();
        screen->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), 100'000, false);
        return responder;
    }

    Ref<WindowStage> stage = make<WindowStage>();
    Ref<Localization> texts = make<Localization>();
    Ref<core::ApplicationContext> context = make<core::ApplicationContext>();
    Ref<GUIService> gui = make<GUIService>();
    Ref<RootUIController> root;

private:
    void resizeStage(int width, int height);
    void startFactory(ui::UIFramework* target, bool phone);
};

} // namespace duzeva::game
