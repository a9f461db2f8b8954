/*
 * Checks the rows of a train's detail card by binding TrainPartDetailViewController to real
 * definitions and real views. rows() turns a locomotive id and wagon ids into parts, merging equal
 * wagons into one part with a count, and show() builds a controller for one part and keeps it for
 * clean-up. The test then compares captions, counts and the alignment of the attributes with the
 * data behind them.
 */
#include "../GameUITest.h"
#include "../station/TestContent.h"
#include "core/time/IdTimer.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/DefinitionLinks.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/items/BaseItemDTO.h"
#include "game/model/items/ItemDTOFactoty.h"
#include "game/view/gui/IViewControllerDelegate.h"
#include "game/view/items/TrainPartDetailViewController.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/base/UIFramework.h"
#include "ui/control/GroupUIControl.h"
#include "ui/list/ListControl.h"
#include "ui/list/ListProvider.h"
#include "ui/list/ListRenderer.h"
#include "ui/view/UIFactory.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

/// Stands for the screen whose list shows the rows.
class Screen final : public IViewControllerDelegate {
public:
    explicit Screen(ui::UIFactory* factory) : _factory(factory) {}
    ui::UIFactory* uiFactory() const override { return _factory; }
    core::Signal0& onInitedSignal() override { return _inited; }
    core::Signal0& onDeinitedSignal() override { return _deinited; }
    Object* injectInto(Object* target) override { return target; }

private:
    Ref<ui::UIFactory> _factory;
    core::Signal0 _inited;
    core::Signal0 _deinited;
};

class TrainPartRows : public GameUITest {
protected:
    TrainPartRows() {
        load(false);
        StaticContext::setLocalization(texts);
        screen = make<Screen>(factory);
    }

    ~TrainPartRows() override {
        // Controllers are destroyed in the destructor's body, while the screen, the definitions
        // and the content they were built on still exist as members.
        for (const auto& made : controllers) {
            made->destroy();
        }
        core::IdTimer::killAll();
    }

    /// A row as the list makes it: its view, then the screen, then its part.
    Ref<TrainPartDetailViewController> show(const Ref<TrainPartDTO>& part) {
        const auto view = factory->generateView("trainPartDetailRenderer");
        framework->addChildAt(view->root(), 0);
        const auto made = make<TrainPartDetailViewController>();
        made->setView(view);
        made->setContext(Value(static_cast<const Object*>(screen.get())));
        made->setData(Value(static_cast<const Object*>(part.get())));
        controllers.push_back(made);
        return made;
    }

    /// The rows of a train as its detail makes them: the locomotive first, then each kind of wagon once.
    std::vector<Ref<TrainPartDTO>> rows(const std::string& loco, const std::vector<std::string>& wagons) const {
        std::vector<Ref<TrainPartDTO>> made;
        for (const auto& id : wagons) {
            const auto wagon = world->get<WagonDefinition>(id);
            const auto same = std::ranges::find_if(made, [&](const auto& row) { return row->definition() == wagon; });
            if (same != made.end()) {
                (*same)->addCount(1);
                continue;
            }
            made.push_back(make<TrainPartDTO>(wagon, ItemDTOFactoty::createDTO(wagon, "", nullptr, nullptr)));
        }
        const auto locomotive = world->get<LocomotiveDefinition>(loco);
        // The locomotive goes in front only after the loop, so the search for an equal wagon meets
        // nothing but wagon parts.
        made.insert(made.begin(),
                    make<TrainPartDTO>(locomotive, ItemDTOFactoty::createDTO(locomotive, "", nullptr, nullptr)));
        return made;
    }

    host::OffscreenGraphics pixels{1280, 720};
    TestContent content{true};
    // Members are set up in the order they are declared and before the constructor's body, so the
    // definitions are loaded before load(false) runs.
    Ref<IDefinitionsDatabase> world = loadDefinitions(TestContent::builtCore("definitions"));
    Ref<Screen> screen;
    std::vector<Ref<TrainPartDetailViewController>> controllers;
};

TEST_F(TrainPartRows, ALocomotiveAndThreeEqualWagonsMakeTwoRowsWithTheirCounts) {
    // The locomotive and the wagons share the id "1". The lookup is by type as well, so they are
    // different definitions and give two rows.
    const auto made = rows("1", {"1", "1", "1"});
    ASSERT_EQ(made.size(), 2);
    const auto locomotive = show(made[0]);
    const auto wagons = show(made[1]);
    EXPECT_EQ(locomotive->lblCaption->text(), texts->getString(world->get<LocomotiveDefinition>("1")->nameLocaKey()));
    EXPECT_EQ(locomotive->lblItemCount->text(), "× 1");
    EXPECT_EQ(wagons->lblItemCount->text(), "× 3");
    // A part's type text may be absent; the label is then expected to be empty.
    EXPECT_EQ(wagons->lblCaptionProfit->text(), made[1]->itemDto()->trainTypeText().value_or(""));
    for (const auto& row : {locomotive, wagons}) {
        // Without this guard a card with no attributes would pass the alignment check below,
        // having nothing out of line.
        ASSERT_GT(row->lgAttributes->numChildren(), 0);
        EXPECT_THAT(rowsOutOfLine(row->lgAttributes), testing::IsEmpty()) << "the rows line up within the card";
    }

    // Anything else bound to a row leaves it as it was.
    wagons->setData(Value(std::string("not a part")));
    EXPECT_EQ(wagons->lblItemCount->text(), "× 3");
}

} // namespace
} // namespace duzeva::game
