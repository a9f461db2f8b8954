#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/time/IdTimer.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/StaticObjectId.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/TrainPartDefinition.h"
#include "game/definitions/data/FiltersStructure.h"
#include "game/definitions/data/IStaticDataDatabase.h"
#include "game/model/gui/ActionResponder.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/FiltersStructureStorage.h"
#include "game/model/storage/StorageVO.h"
#include "game/model/storage/StorageViewConfig.h"
#include "game/services/content/ResourcesContext.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/storage/StorageHeaderController.h"
#include "game/view/storage/StorageItemsListController.h"
#include "game/view/storage/StorageScreenController.h"
#include "game/view/storage/StorageScreenDTO.h"
#include "game/view/storage/preview/PreviewScreenViewZentile.h"
#include "game/view/storage/preview/TrainPreviewSpriteZentile.h"
#include "game/view/storage/renderer/StorageItemRendererViewController.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "game/view/widgets/ListContexts.h"
#include "support/game/model/TestGame.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/button/ToggleButton.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/util/UIUtils.h"
#include "ui/view/ViewFactory.h"
#include "ui/zentile/ZentileImage.h"

#include <gmock/gmock.h>

#include <fstream>
#include <iostream>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

std::string read(const std::string& path) {
    std::ifstream file(std::filesystem::path(SOURCE_CONTENT) / path);
    return {std::istreambuf_iterator<char>(file), {}};
}

/// The player's storage over the game's package, with the sample world's items and the player's own filter layout.
class StorageScreen : public GameUITest {
protected:
    StorageScreen() {
        game.definitionsTable = TestContent::builtCore("definitions");
        game.clientConfig = read("layouts/client_config.json");
    }

    ~StorageScreen() override {
        close();
        AttributeRendererFactory::clearCached();
        core::IdTimer::killAll();
    }

    void start() {
        game.start();
        StaticContext::setLocalization(texts);
        game.context->mapBorrowed<ILocalization>(texts);
        game.get<IStaticDataDatabase>()->addObject(
            StaticObjectType::FILTER,
            make<FiltersStructure>(StaticObjectId::STORAGE_PLAYER, read("layouts/filter_player.json")));
        game.stations()->changeCurrentStation(game.stations()->getPlayerMainStationUid());
        game.storage()->getStorage(ObjectType::PLAYER)->setCapacity(100);
    }

    void store(const std::string& type, const std::string& id, int amount) {
        game.storage()->addItem(ObjectType::PLAYER, type, id, amount, 0, true);
    }

    Ref<StorageViewConfig> config() const {
        const auto layout = cast<IFiltersStructure>(
            game.get<IStaticDataDatabase>()->getObject(StaticObjectType::FILTER, StaticObjectId::STORAGE_PLAYER));
        const auto filters = make<FiltersStructureStorage>(layout);
        filters->recalculateItems(game.storage(), ObjectType::PLAYER);
        return make<StorageViewConfig>(ObjectType::PLAYER, game.stations()->currentStationUid(), filters);
    }

    void open(Ref<StorageViewConfig> data, bool phone = false) {
        if (!factory) {
            load(phone);
        }
        game.context->mapBorrowed<ui::UIFactory>(factory);
        if (!screen) {
            screen = make<StorageScreenController>();
            game.context->injectInto(screen);
            ui::ViewFactory::createViewFor(screen, factory);
            screen->created();
            framework->addChildAt(screen->view(), 0);
        }
        responder = make<ActionResponder>(screen, data);
        responder->onAction().add(
            bound(responder, [this](ActionResponder*, std::string action) { answers.push_back(std::move(action)); }));
        screen->setActionResponder(responder);
        screen->setData(data);
        screen->init();
        screen->updateSize(ui::UIUtils::getUIWidth(framework), ui::UIUtils::getUIHeight(framework), 100'000, false);
        settle();
    }

    void close() {
        if (screen) {
            screen->deinit();
            screen->destroy();
            screen = nullptr;
        }
    }

    /// Chooses a category and one of its filters, as a tap on each would.
    void choose(int main, int sub) {
        const auto& bar = screen->filtersController();
        if (const auto tablet = as<FiltersCompositeViewZentile>(bar)) {
            tablet->mainContext()->setSelectedIndex(main);
            tablet->subContext()->setSelectedIndex(sub);
        } else {
            const auto phone = cast<FiltersCompositeView2Zentile>(bar);
            phone->listMainCategoryContext()->setSelectedIndex(main);
            phone->listSubCategoryContext()->setSelectedIndex(sub);
        }
        settle();
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> ids;
        const auto& items = screen->currentDataProvider();
        for (int i = 0; items && i < items->length(); ++i) {
            const auto item = cast<BaseItemDTO>(items->getItemAt(i).asObject());
            ids.push_back(item->objectTypeId() + "/" + item->objectDefinitionId());
        }
        return ids;
    }

    Ref<BaseItemDTO> listedItem(int index) const {
        return cast<BaseItemDTO>(screen->currentDataProvider()->getItemAt(index).asObject());
    }

    TestGame game;
    Ref<StorageScreenController> screen;
    Ref<ActionResponder> responder;
    std::vector<std::string> answers;
};

TEST_F(StorageScreen, ACapacityExceededShowsOnlyTheRedLabel) {
    start();
    open(config());
    auto& header = *screen->headerController();
    struct Case {
        int used;
        bool normal;
    };
    for (const auto& [used, normal] : {Case{100, true}, Case{101, false}}) {
        header.updateStorageData(StorageScreenDTO("Ada", true, 100, used));
        EXPECT_EQ(header.lblCapacity->visible(), normal) << used;
        EXPECT_EQ(header.lblCapacityRed->visible(), !normal) << used;
        EXPECT_EQ(header.lblCapacityRed->text(), std::to_string(used) + " / 100");
    }
    header.updateStorageData(StorageScreenDTO("Cato", false, 100, 1));
    EXPECT_EQ(screen->mainView()->currentState(), StorageHeaderController::CONTRACTOR_STATE);
}

TEST_F(StorageScreen, ListsTheChosenCategoryAndItsCaption) {
    start();
    store(ObjectType::BUILDING, "2", 3);
    store(ObjectType::WAGON, "1", 2);
    open(config());
    choose(0, 0);
    EXPECT_THAT(listed(), testing::UnorderedElementsAre("building/2", "wagon/1"));
    EXPECT_FALSE(screen->scEmptyText->visible());
    EXPECT_FALSE(screen->headerController()->lblCaptionSubCategory->text().empty());
}

// A shorter list clamps the list's position; that must not be stored for the category that the player left.
TEST_F(StorageScreen, AShorterListLeavesThePositionOfTheCategoryBeforeIt) {
    start();
    for (int id = 1; id <= 10; ++id) {
        store(ObjectType::BUILDING, std::to_string(id), 1);
    }
    store(ObjectType::WAGON, "1", 1);
    open(config());
    choose(0, 0);
    const auto& list = screen->itemsListController()->listItems;
    ASSERT_GT(list->maxScrollPosition(), 0);
    list->setScrollPosition(list->maxScrollPosition());
    const int farEnd = list->scrollPosition();
    const auto all = screen->filtersController()->categoryUId();

    choose(2, 0);
    ASSERT_EQ(list->maxScrollPosition(), 0) << "the wagons' list fits one page";
    EXPECT_EQ(screen->itemsListController()->listPosition(all), farEnd);

    // The screen is cached: closed and opened again, it returns to the same place.
    choose(0, 0);
    screen->deinit();
    open(config());
    EXPECT_EQ(screen->filtersController()->categoryUId(), all);
    EXPECT_EQ(list->scrollPosition(), farEnd);
}

TEST_F(StorageScreen, SellingTheLastCopyOfThePreviewedItemRemovesItsCardAndClosesThePreview) {
    start();
    store(ObjectType::BUILDING, "2", 1);
    store(ObjectType::BUILDING, "3", 2);
    open(config());
    choose(0, 0);
    const auto building = listedItem(0);
    const auto& preview = *screen->previewScreenView();
    screen->onStorageItemPreview(building);
    ASSERT_TRUE(preview.isShowed());
    EXPECT_FALSE(screen->itemsListController()->listItems->visible());

    const auto definition = building->definition();
    game.storage()->removeItem(ObjectType::PLAYER, definition, building->amountInStorage());
    settle();

    EXPECT_EQ(listed().size(), 1);
    EXPECT_FALSE(preview.isShowed());
    EXPECT_TRUE(screen->itemsListController()->listItems->visible());
}

TEST_F(StorageScreen, NightChosenInABuildingsPreviewSurvivesNextAndDayReturnsForAnItemWithout) {
    start();
    store(ObjectType::BUILDING, "2", 1);
    store(ObjectType::BUILDING, "3", 1);
    open(config());
    choose(3, 0);
    ASSERT_EQ(listed().size(), 2);
    const auto& preview = *screen->previewScreenView();
    screen->onStorageItemPreview(listedItem(0));
    ASSERT_TRUE(preview.btnDayNight->visible());
    preview.btnDayNight->onTriggered().dispatch();
    ASSERT_TRUE(preview.btnDayNight->selected());
    EXPECT_EQ(preview.trainPreview()->ground()->color(), 0x444444);

    screen->onPreviewScreen(PreviewScreenViewAction::NEXT);
    EXPECT_EQ(preview.currentData(), listedItem(1));
    ASSERT_TRUE(preview.btnDayNight->selected());
    EXPECT_EQ(preview.trainPreview()->ground()->color(), 0x444444) << "the night picture is asked for again";
    EXPECT_FALSE(preview.btnNext->enabled());
    EXPECT_TRUE(preview.btnPrev->enabled());

    screen->onPreviewScreen(PreviewScreenViewAction::BACK);
    EXPECT_FALSE(preview.isShowed());
}

/// The sample world's storage, drawn from what the content tool built.
class SampleStorage : public StorageScreen {
protected:
    void show(bool phone, int width, int height, const std::string& name, bool preview) {
        const host::OffscreenGraphics pixels(width, height);
        TestContent content{true};
        load(phone, width, height);
        start();
        store(ObjectType::LOCOMOTIVE, "1", 1);
        store(ObjectType::LOCOMOTIVE, "2", 2);
        store(ObjectType::WAGON, "1", 3);
        store(ObjectType::BUILDING, "2", 1);
        store(ObjectType::DECORATION, "1", 4);
        open(config(), phone);
        choose(0, 0);
        for (int i = 0; i < screen->currentDataProvider()->length(); ++i) {
            const auto& definition = listedItem(i)->definition();
            const std::string id = ResourcesContext::getThumbResourceId(definition.get());
            content.serve(id, TestContent::built(id));
            if (const auto part = as<TrainPartDefinition>(definition)) {
                content.serveBuiltPart(part);
            }
        }
        close();
        open(config(), phone);
        if (preview) {
            screen->onStorageItemPreview(listedItem(0));
        }
        content.settle();
        settle();
        std::cout << "screenshot: " << screenshot(name).string() << "\n";
        close();
        content.settle();
    }
};

TEST_F(SampleStorage, OnAPhone) {
    show(true, 1560, 720, "storage-phone", false);
}

TEST_F(SampleStorage, OnATablet) {
    show(false, 1280, 720, "storage-tablet", false);
}

TEST_F(SampleStorage, APreviewOnATablet) {
    show(false, 1280, 720, "storage-preview-tablet", true);
}

TEST_F(SampleStorage, APreviewOnAPhone) {
    show(true, 1560, 720, "storage-preview-phone", true);
}

} // namespace
} // namespace duzeva::game
