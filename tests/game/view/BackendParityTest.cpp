#include "GameUITest.h"

#include "display/DisplayStage.h"
#include "game/core/Config.h"
#include "game/view/root/UILocalizationAdapter.h"
#include "game/view/train/Train2DModelRenderer.h"
#include "host/processor/ProcessorDevice.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/PixelComparison.h"
#include "host/testing/TwinGraphics.h"
#include "station/TestContent.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIControl.h"
#include "ui/displaylist/FlashFramework.h"
#include "ui/displaylist/FlashStage.h"
#include "ui/pkg/UIPackage.h"
#include "ui/view/UIFactory.h"
#include "ui/view/View.h"
#include "ui/zentile/ZentileFramework.h"
#include "ui/zentile/ZentileSpineUIControl.h"
#include "ui/zentile/ZentileUITexture.h"
#include "zentile2d/components/renderable/ui/GUI.h"
#include "zentile2d/context/IGContext.h"
#include "zentile2d/input/GMouseInput.h"
#include "zentile2d/textures/GTexture.h"
#include "zentile2d/ui/element/GUIElement.h"

#include <fmt/format.h>

#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

namespace duzeva::game {
namespace {

namespace fs = std::filesystem;

/// Press takers are compared at the points of a grid this many window pixels apart.
constexpr int GRID_STEP = 8;

/// One package as the game loads it, at the size of the device that it serves.
struct PackageCase {
    const char* name;
    /// The server's file list that names it, or empty for a package that ships with the client.
    const char* list;
    /// Its id in that list, or its file among the shipped content.
    const char* id;
    bool phone;
    int width;
    int height;
    /// The game's packages hold hundreds of views, so they are compared in parts that run side by side.
    int parts = 1;
};

constexpr int TABLET_WIDTH = 1280;
constexpr int TABLET_HEIGHT = 720;
constexpr int PHONE_WIDTH = 1152;
constexpr int PHONE_HEIGHT = 648;

// The root package serves both devices, so it is drawn at both sizes.
const PackageCase PACKAGES[] = {
    {"GameTablet", "core", "ui-tablet", false, TABLET_WIDTH, TABLET_HEIGHT, 8},
    {"GamePhone", "core", "ui-mobile", true, PHONE_WIDTH, PHONE_HEIGHT, 8},
    {"LoginTablet", "init", "tablet_login_ui", false, TABLET_WIDTH, TABLET_HEIGHT},
    {"LoginPhone", "init", "mobile_login_ui", true, PHONE_WIDTH, PHONE_HEIGHT},
    {"RootTablet", "init", "root-ui", false, TABLET_WIDTH, TABLET_HEIGHT},
    {"RootPhone", "init", "root-ui", true, PHONE_WIDTH, PHONE_HEIGHT},
    {"BaseTablet", "", "gui/tablet-loading-ui.zip", false, TABLET_WIDTH, TABLET_HEIGHT},
    {"BasePhone", "", "gui/mobile-loading-ui.zip", true, PHONE_WIDTH, PHONE_HEIGHT},
};

/// One part of a package's views: those whose place in its list of models leaves this remainder.
struct PartCase {
    const PackageCase* package;
    int part;

    std::string name() const {
        return package->parts == 1 ? package->name : fmt::format("{}_{}of{}", package->name, part + 1, package->parts);
    }
};

std::vector<PartCase> partCases() {
    std::vector<PartCase> cases;
    for (const PackageCase& package : PACKAGES) {
        for (int part = 0; part < package.parts; ++part) {
            cases.push_back({&package, part});
        }
    }
    return cases;
}

void PrintTo(const PartCase& part, std::ostream* out) {
    *out << part.name();
}

/// One package loaded on one backend.
struct Backend {
    Ref<ui::UIFramework> framework;
    Ref<ui::UIFactory> factory;
};

/// What one backend showed of a view: its pixels on GL and on the processor's renderer, and the control that takes a
/// press at each point of the grid, by its path in the view ("" for none).
struct Shown {
    host::Image screen;
    host::Image onProcessor;
    std::vector<std::string> takers;
};

/// GL and the processor's renderer beside it, each call made on both, installed as the graphics device.
struct BothRenderers {
    BothRenderers(int width, int height) : gl(width, height), processor(width, height) {}

    host::OffscreenGraphics gl;
    host::ProcessorDevice processor;
    host::Installed<host::TwinGraphics> both{gl.graphics, processor};
};

/// Every control of a view, by its path of ids and child indices from the view's root.
using ControlPaths = std::map<const Object*, std::string>;

void addPaths(ui::IBaseControl* control, const std::string& path, ControlPaths& paths) {
    paths[control] = path;
    const auto container = as<ui::ICanHaveChildren>(control);
    for (int i = 0; container && i < container->numChildren(); ++i) {
        const Ref<ui::IBaseControl> child = container->getChildAt(i);
        const std::string step = child->id().empty() ? std::to_string(i) : child->id();
        addPaths(child, path.empty() ? step : path + "/" + step, paths);
    }
}

/// The path of the nearest control of the view that a native object draws for, itself or around it.
template <class Native>
std::string pathOf(Native* native, const ControlPaths& paths) {
    for (Ref<Native> at = native; at; at = at->parent()) {
        if (const Ref<Object> owner = at->owner.lock()) {
            if (const auto found = paths.find(owner.get()); found != paths.end()) {
                return found->second.empty() ? "(root)" : found->second;
            }
        }
    }
    return "";
}

/// Why a view is left out of the comparison, or nothing: the display list draws no skeleton, train or building, and
/// shows pictures only where the package's atlas puts them.
std::optional<std::string> reasonToLeaveOut(ui::IBaseControl* control) {
    if (as<ui::ZentileSpineUIControl>(control)) {
        return "it draws a skeleton (" + control->id() + ")";
    }
    if (as<Train2DModelRenderer>(control)) {
        return "it draws a train or a building (" + control->id() + ")";
    }
    if (const auto skinned = as<ui::IHaveSkin>(control)) {
        if (const auto texture = as<ui::ZentileUITexture>(skinned->skin())) {
            const auto picture = as<zentile::GTexture>(texture->source());
            const std::string id = picture ? picture->z2d_id : "";
            if (!id.starts_with("WGUI_ATLAS_") && !id.starts_with("WGUI_QUAD_")) {
                return "it shows a picture from outside its package's atlas (" + id + ")";
            }
        }
    }
    const auto container = as<ui::ICanHaveChildren>(control);
    for (int i = 0; container && i < container->numChildren(); ++i) {
        if (auto reason = reasonToLeaveOut(container->getChildAt(i))) {
            return reason;
        }
    }
    return std::nullopt;
}

void writePng(const host::Image& image, const fs::path& file) {
    const auto png = image.encodePng();
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
}

/// Every view of the game's packages, built on the scene graph and on the display list from the same package with
/// the game's texts, looks and answers the pointer alike; and on each, GL and the processor's renderer draw it alike.
class BackendParity : public GameUITest, public testing::WithParamInterface<PartCase> {
protected:
    ~BackendParity() override {
        for (Backend* backend : {&sceneGraph, &displayList}) {
            if (backend->factory) {
                backend->factory->destroy();
            }
        }
        host.step();
    }

    void open(const PackageCase& package) {
        screen.emplace(package.width, package.height);
        engine.getContext()->resize({0, 0, static_cast<double>(package.width), static_cast<double>(package.height)});
        Config::IS_MOBILE = package.phone;
        const std::string archive = *package.list ? packageBytes(package.list, package.id)
                                                  : TestContent::readFile(fs::path(PACKAGED_CONTENT) / package.id);
        sceneGraph = start(Config::UI_BACKEND_SCENE_GRAPH, archive);
        displayList = start(Config::UI_BACKEND_DISPLAY_LIST, archive);
        host.step();
    }

    Backend start(const char* kind, const std::string& archive) {
        Backend backend{gameFramework(kind), make<ui::UIFactory>()};
        backend.factory->initHandlers(
            nullptr, unowned([kind](const ui::UIError& error) { ADD_FAILURE() << kind << ": " << error.toString(); }));
        backend.factory->initialize(host::Bytes(archive.begin(), archive.end()), make<UILocalizationAdapter>(texts),
                                    backend.framework);
        return backend;
    }

    /// Shows the view alone on the backend, and takes what it shows.
    Shown show(const Backend& backend, const std::string& model,
               const std::function<void(ui::View&)>& prepare = nullptr) {
        const Ref<ui::View> view = backend.factory->generateView(model);
        if (prepare) {
            prepare(*view);
        }
        backend.framework->addChildAt(view->root(), 0);
        settle();
        Shown shown{host::graphics().readScreen(), screen->both.readSecondScreen(), {}};
        ControlPaths paths;
        addPaths(view->root(), "", paths);
        const auto scene = as<ui::ZentileFramework>(backend.framework);
        if (scene) {
            scene->gui()->root->onMouseWheel.add(_noteTurnTarget);
        }
        for (int y = GRID_STEP / 2; y < shown.screen.height(); y += GRID_STEP) {
            for (int x = GRID_STEP / 2; x < shown.screen.width(); x += GRID_STEP) {
                shown.takers.push_back(scene ? sceneGraphTaker(x, y, paths) : displayListTaker(x, y, paths));
            }
        }
        if (scene) {
            scene->gui()->root->onMouseWheel.remove(_noteTurnTarget);
        }
        view->dispose();
        settle(1);
        return shown;
    }

    /// The engine finds what a wheel turn reaches as it finds what a press reaches, and a turn of 0 changes nothing:
    /// no hover state, no press.
    std::string sceneGraphTaker(int x, int y, const ControlPaths& paths) {
        _turnTarget = nullptr;
        send(zentile::GMouseInputType::MOUSE_WHEEL, x, y);
        return _turnTarget ? pathOf(_turnTarget.get(), paths) : "";
    }

    static std::string displayListTaker(int x, int y, const ControlPaths& paths) {
        const Ref target = ui::flashStage()->targetAt({double(x), double(y)});
        return target ? pathOf(target.get(), paths) : "";
    }

    /// Compares what the two backends showed of a view, and on a difference leaves both pictures and the differing
    /// pixels beside each other.
    void compare(const std::string& model, const Shown& scene, const Shown& list) {
        SCOPED_TRACE(model);
        const host::Image& expected = scene.screen;
        const host::PixelComparison backends = host::PixelComparison::of(expected, list.screen);
        pointsTaken += std::ranges::count_if(scene.takers, [](const std::string& taker) { return !taker.empty(); });
        EXPECT_TRUE(backends.passes()) << fmt::format("{:.2f}% of the pixels differ", backends.share() * 100);
        bool renderersAlike = true;
        for (const auto& [backend, shown] : {std::pair{"scene graph", &scene}, {"display list", &list}}) {
            const host::PixelComparison renderers = host::PixelComparison::of(shown->screen, shown->onProcessor);
            renderersAlike = renderersAlike && renderers.passes();
            EXPECT_TRUE(renderers.passes())
                << fmt::format("on the {}, {:.2f}% of the pixels differ between GL and the processor's renderer",
                               backend, renderers.share() * 100);
        }

        // Each pair of takers that differ, with the box of the points where they do.
        std::map<std::pair<std::string, std::string>, std::array<int, 5>> apart;
        const int columns = (expected.width() - GRID_STEP / 2 + GRID_STEP - 1) / GRID_STEP;
        for (std::size_t i = 0; i < scene.takers.size(); ++i) {
            if (scene.takers[i] == list.takers[i]) {
                continue;
            }
            const int x = GRID_STEP / 2 + GRID_STEP * (int(i) % columns);
            const int y = GRID_STEP / 2 + GRID_STEP * (int(i) / columns);
            const auto [at, added] = apart.try_emplace({scene.takers[i], list.takers[i]}, std::array{0, x, y, x, y});
            auto& [count, left, top, right, bottom] = at->second;
            ++count;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x);
            bottom = std::max(bottom, y);
        }
        std::vector<std::string> takenApart;
        for (const auto& [takers, box] : apart) {
            takenApart.push_back(fmt::format("{} points in ({},{})-({},{}): scene graph \"{}\", display list \"{}\"",
                                             box[0], box[1], box[2], box[3], box[4], takers.first, takers.second));
        }
        EXPECT_THAT(takenApart, testing::IsEmpty());

        if (!backends.passes() || !takenApart.empty() || !renderersAlike) {
            const fs::path folder = fs::path(SERVED_CONTENT).parent_path() / "screenshots" / "parity";
            fs::create_directories(folder);
            const std::string stem = std::string(GetParam().package->name) + "-" + model;
            writePng(scene.screen, folder / (stem + "-scene-graph.png"));
            writePng(list.screen, folder / (stem + "-display-list.png"));
            writePng(host::PixelComparison::differences(expected, list.screen), folder / (stem + "-difference.png"));
            writePng(scene.onProcessor, folder / (stem + "-scene-graph-processor.png"));
            writePng(list.onProcessor, folder / (stem + "-display-list-processor.png"));
        }
    }

    std::optional<BothRenderers> screen;
    Backend sceneGraph;
    Backend displayList;

    /// Points of the scene graph's grids that some control takes.
    std::ptrdiff_t pointsTaken = 0;

private:
    Ref<zentile::GUIElement> _turnTarget;
    const Callback<zentile::GMouseInput*> _noteTurnTarget =
        unowned([this](zentile::GMouseInput* input) { _turnTarget = as<zentile::GUIElement>(input->dispatcher); });
};

TEST_P(BackendParity, EveryViewLooksAndTakesThePointerAlikeOnBothBackends) {
    const PartCase& part = GetParam();
    open(*part.package);
    int compared = 0;
    const std::vector<std::string>& models = sceneGraph.factory->uiPackage()->models();
    for (std::size_t index = part.part; index < models.size(); index += part.package->parts) {
        const std::string& model = models[index];
        const Ref<ui::View> probe = sceneGraph.factory->generateView(model);
        const std::optional<std::string> reason = reasonToLeaveOut(probe->root());
        probe->dispose();
        if (reason) {
            std::cout << "Left out " << model << ": " << *reason << "\n";
            continue;
        }
        const Shown scene = show(sceneGraph, model);
        const Shown list = show(displayList, model);
        compare(model, scene, list);
        ++compared;
    }
    EXPECT_GT(compared, 0);
    // A probe that found nothing anywhere would pass every comparison.
    EXPECT_GT(pointsTaken, 0);
}

INSTANTIATE_TEST_SUITE_P(Packages, BackendParity, testing::ValuesIn(partCases()),
                         [](const testing::TestParamInfo<PartCase>& info) { return info.param.name(); });

/// The special ride's brake gauge is hidden until a station comes, so the views above see it only at rest; here it
/// shows, its arrow and lever at rest and turned both ways.
using RideBrakeParity = BackendParity;

TEST_P(RideBrakeParity, TheBrakeGaugeLooksAlikeAtRestAndTurned) {
    constexpr const char* MODEL = "mainUISpecialTrainRideView";
    open(*GetParam().package);
    std::optional<host::Image> atRest;
    for (const auto& [arrow, lever] : {std::pair{0.0, 0.0}, {-60.0, 35.0}, {80.0, -80.0}}) {
        const auto prepare = [&](ui::View& view) {
            view.component<ui::IBaseControl>("grpBrake")->setVisible(true);
            view.component<ui::IBaseControl>("imgArrow")->setRotation(arrow);
            view.component<ui::IBaseControl>("imgLever")->setRotation(lever);
        };
        const Shown scene = show(sceneGraph, MODEL, prepare);
        const Shown list = show(displayList, MODEL, prepare);
        compare(fmt::format("{}-arrow{}-lever{}", MODEL, arrow, lever), scene, list);
        if (!atRest) {
            atRest = scene.screen;
            continue;
        }
        const long long moved = host::PixelComparison::of(*atRest, scene.screen).differing;
        EXPECT_GT(moved, 1000) << "the arrow and the lever did not turn at " << arrow << " and " << lever;
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, RideBrakeParity,
                         testing::Values(PartCase{&PACKAGES[0], 0}, PartCase{&PACKAGES[1], 0}),
                         [](const testing::TestParamInfo<PartCase>& info) { return info.param.package->name; });

} // namespace
} // namespace duzeva::game
