/*
 * Puts one headless button through updateButtonZentile before and after a level change and checks
 * its visibility, enabled flag and badge. GameComponents::instance is read after game.start(),
 * since the object belongs to the running game.
 */
#include "game/model/player/GameComponents.h"
#include "game/model/gui/INotificationButton.h"
#include "game/model/settings/GameSettingId.h"
#include "support/game/model/TestGame.h"
#include "support/ui/HeadlessUI.h"

namespace duzeva::game {
namespace {

class BadgedButton final : public ui::headless::Box, public INotificationButton {
public:
    explicit BadgedButton(ui::UIFramework* framework) : ui::headless::Box(framework) {}

    void setShowNotification(bool value) override { hasBadge = value; }

    // Starts as true, so the first update has to clear it for the check to pass.
    bool hasBadge = true;
};

class GameComponentsTest : public ui::headless::UITest {
protected:
    TestGame game;
};

TEST_F(GameComponentsTest, AClosedButtonComesBackOnlyInManualMode) {
    game.definitions.setting(
        GameSettingId::GAME_COMPONENTS,
        R"([{"name": "gifts", "level": 2, "state": 1}, {"name": "shop", "level": 2, "state": 0}])");
    game.start();
    const auto features = GameComponents::instance;
    const auto button = make<BadgedButton>(framework);
    layer->addChild(button);

    // Below level 2, state 1 leaves the button visible but disabled, while state 0 hides it.
    features->updateButtonZentile(GameComponents::GIFTS, button);
    EXPECT_TRUE(button->visible());
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(button->hasBadge);
    features->updateButtonZentile(GameComponents::SHOP, button);
    EXPECT_FALSE(button->visible());

    game.player()->setLevel(2, 200);
    features->updateButtonZentile(GameComponents::SHOP, button);
    EXPECT_FALSE(button->visible());
    EXPECT_TRUE(button->hasBadge);
    // Level 2 is reached, yet state 0 keeps the shop hidden until the third argument is true.
    features->updateButtonZentile(GameComponents::SHOP, button, true);
    EXPECT_TRUE(button->visible());
    EXPECT_TRUE(button->enabled());
}

} // namespace
} // namespace duzeva::game
