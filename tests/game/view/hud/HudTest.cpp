#include "../GameUITest.h"
#include "core/platform/Image.h"
#include "core/resources/storage/LocalStorage.h"
#include "game/core/CoreConfig.h"
#include "game/core/MaterialId.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/model/content/IContentResourceService.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/materials/IMaterialsModel.h"
#include "game/model/player/IPlayerModel.h"
#include "game/model/station/IStationModel.h"
#include "game/model/station/StationEvents.h"
#include "game/model/station/StationVO.h"
#include "game/model/train/ITrainsModel.h"
#include "game/model/train/TrainModel.h"
#include "game/services/content/ContentResourceService.h"
#include "game/view/hud/MainUIController.h"
#include "game/view/station/StationController.h"
#include "game/view/widgets/NotificationButton.h"
#include "host/testing/OffscreenGraphics.h"
#include "pack/Themes.h"
#include "platform/services/HostImage.h"
#include "support/core/ContentServer.h"
#include "support/game/model/StationGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/control/button/Button.h"
#include "ui/touch/TouchManager.h"
#include "ui/util/UIUtils.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"
#include "zentile2d/context/IGContext.h"

namespace duzeva::game {
namespace {

/// The HUD of a running game over its station, with the game's own packages and the sample world's theme.
class Hud : public GameUITest {
protected:
    static inline const std::string CDN = "https://cdn.test/";

    void open(bool phone) {
        core::Image::init([] { return make<platform::HostImage>(); }, [] { return make<platform::HostImageData>(); });
        game.start();
        // The game's own texts are the content's, which the game would load from the server.
        StaticContext::setLocalization(texts);
        screen = std::make_unique<host::OffscreenGraphics>(phone ? 1152 : 1280, phone ? 648 : 720);
        if (phone) {
            load(true, 1152, 648);
        } else {
            load(false);
        }
        game.context->mapBorrowed<ui::UIFactory>(factory);
        const auto config = cast<CoreConfig>(game.get<ICoreConfig>());
        config->setCdnUrl(CDN);
        config->setCdnFallbackUrl(CDN);
        content = cast<ContentResourceService>(game.get<IContentResourceService>());
        content->createStorage(make<core::LocalStorage>(server.storage(), "content"), "");
        StaticContext::setContentResourceService(content);
        const auto source = pack::Source::read(std::filesystem::path(SOURCE_CONTENT) / "themes" / "station.xml");
        server.bodies[CDN + "theme2/station1d.dat"] = pack::themeContainerOf(SOURCE_CONTENT, source, true);

        station = make<StationController>();
        game.context->injectInto(station);
        station->initialize();

        hud = make<MainUIController>();
        game.context->injectInto(hud);
        ui::ViewFactory::createViewFor(hud, factory);
        hud->created();
        framework->addChildAt(hud->view(), 0);
        hud->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), 0, true);
        hud->init();
    }

    void showMainStation() {
        game.stations()->changeCurrentStation(TestGame::MAIN_STATION);
        station->stationChange();
        run(4000);
        const double width = host::window().width();
        const double height = host::window().height();
        engine.getContext()->resize({0, 0, width, height});
        run(200);
    }

    /// Both clocks at once: the game's and the engine's frames.
    void run(double milliseconds) {
        for (double passed = 0; passed < milliseconds; passed += 20) {
            game.advance(20);
            settle(1);
        }
    }

    ~Hud() override {
        if (hud) {
            hud->deinit();
            hud->destroy();
        }
        if (station) {
            station->destroy();
        }
        StaticContext::setContentResourceService(nullptr);
        core::Image::reset();
        ui::TouchManager::reset();
    }

    template <class T>
    Ref<T> control(const std::string& id) const {
        return hud->mainView()->component<T>(id);
    }

    StationGame game;
    core::ContentServer server;
    Ref<ContentResourceService> content;
    Ref<StationController> station;
    Ref<MainUIController> hud;
    std::unique_ptr<host::OffscreenGraphics> screen;
};

TEST_F(Hud, StandsOverTheStationOnATablet) {
    open(false);
    game.materials()->setPlayerMaterial(MaterialId::GOLD, 1234567.8);
    showMainStation();
    EXPECT_TRUE(hud->view()->visible());
    EXPECT_EQ(control<ui::Button>("btnGold")->text(), "1 234 567");
    screenshot("hud-tablet");
}

TEST_F(Hud, StandsOverTheStationOnAPhone) {
    open(true);
    showMainStation();
    EXPECT_TRUE(hud->view()->visible());
    screenshot("hud-phone");
}

} // namespace
} // namespace duzeva::game
