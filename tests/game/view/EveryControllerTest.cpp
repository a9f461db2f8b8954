#include "GameUITest.h"

#include "game/model/gui/DialogId.h"
#include "game/model/gui/PopupId.h"
#include "game/model/gui/ScreenName.h"
#include "game/view/dialogs/NotEnoughResourcesAlertController.h"
#include "game/view/gui/ControllersFactory.h"
#include "game/view/gui/OptionalControls.h"
#include "ui/view/View.h"
#include "ui/view/ViewFactory.h"

#include <set>

namespace duzeva::game {
namespace {

/// The controls that a class and its bases allow a view to lack.
std::set<std::string> optionalControls(const Class& type) {
    std::set<std::string> optional;
    for (const Class* current = &type; current != nullptr; current = current->base()) {
        if (const auto* controls = current->extension<OptionalControls>()) {
            optional.insert(controls->ids.begin(), controls->ids.end());
        }
    }
    return optional;
}

/// Run once on each backend: the display list builds the same views from the same package.
class EveryController : public GameUITest, public testing::WithParamInterface<bool> {
protected:
    /// Builds the controller's views as its context would, and names each mapped control that they lack.
    void expectAllControls(BaseViewController* controller) {
        context->injectInto(controller);
        ui::ViewFactory::createViewFor(controller, factory);
        const Class& type = controller->getClass();
        SCOPED_TRACE(type.path());
        const auto view = controller->mainView();
        ASSERT_TRUE(view);
        const auto optional = optionalControls(type);
        for (const Member& member : type.members()) {
            if (member.tag == Member::Tag::Component && !optional.contains(member.name)) {
                EXPECT_TRUE(view->componentsMap().get(member.name)) << "The view lacks " << member.name;
            }
        }
        view->dispose();
        ++checked;
    }

    void expectAll(ControllersFactory& table, std::span<const char* const> ids) {
        for (const char* id : ids) {
            if (const auto controller = as<BaseViewController>(table.createController(id).get())) {
                expectAllControls(controller);
            }
        }
    }

    int checked = 0;
};

// Every controller that a feature registers is checked here as soon as it is in the tables.
TEST_P(EveryController, FindsEveryControlThatItMapsInThePhoneAndTabletPackages) {
    const bool displayList = GetParam();
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        if (displayList) {
            loadOnDisplayList(phone);
        } else {
            load(phone);
        }
        ControllerTables tables;
        registerControllers(tables);
        expectAll(*tables.screens, ScreenName::ALL);
        expectAll(*tables.popups, PopupId::ALL);
        expectAll(*tables.dialogs, DialogId::ALL);
        expectAllControls(make<NotEnoughResourcesAlertController>());
    }
    EXPECT_GE(checked, 6);
}

// Opening an id without a controller throws, so every id of the game has one.
using EveryId = GameUITest;

TEST_F(EveryId, HasItsControllerOnBothLayouts) {
    const auto expectAllMapped = [](ControllersFactory& table, std::span<const char* const> ids) {
        for (const char* id : ids) {
            EXPECT_TRUE(table.getClass(id)) << id << " has no controller";
        }
    };
    for (const bool phone : {true, false}) {
        SCOPED_TRACE(phone ? "phone" : "tablet");
        load(phone);
        ControllerTables tables;
        registerControllers(tables);
        expectAllMapped(*tables.screens, ScreenName::ALL);
        expectAllMapped(*tables.popups, PopupId::ALL);
        expectAllMapped(*tables.dialogs, DialogId::ALL);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, EveryController, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "DisplayList" : "SceneGraph";
                         });

} // namespace
} // namespace duzeva::game
