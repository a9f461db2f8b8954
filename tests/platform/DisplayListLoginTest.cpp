/*
 * Plays a new registration from the first screen to the station, judged by the texts on the stage.
 * The fixture switches the backend for one test; collect() walks the node tree, press() turns a
 * text it found into a click at a screen position, and allTexts() hands the strings to the checks.
 * The tree is walked afresh at each use, since every click may replace the screen.
 */
#include "ClientTest.h"
#include "display/DisplayStage.h"
#include "display/TextNode.h"
#include "game/core/Config.h"
#include "ui/displaylist/FlashFramework.h"
#include "ui/displaylist/FlashStage.h"

#include <gmock/gmock.h>

namespace duzeva::platform {
namespace {

using testing::Contains;
using testing::Not;

/// The whole client with its interfaces on the display list, pressed where the stage shows a text.
class DisplayListLogin : public ClientTest {
protected:
    // UI_BACKEND is static and outlives the test. It is set here, before launch() runs in the
    // test's body, and the destructor sets the scene graph again for tests that follow in the same
    // process.
    DisplayListLogin() { game::Config::UI_BACKEND = game::Config::UI_BACKEND_DISPLAY_LIST; }
    ~DisplayListLogin() override { game::Config::UI_BACKEND = game::Config::UI_BACKEND_SCENE_GRAPH; }

    /// Every text on the stage, shown or hidden, back to front; with `shownOnly`, those shown.
    static std::vector<Ref<display::TextNode>> texts(bool shownOnly) {
        std::vector<Ref<display::TextNode>> found;
        collect(*ui::flashStage()->root(), shownOnly, found);
        return found;
    }

    static std::vector<std::string> allTexts() {
        std::vector<std::string> written;
        for (const Ref<display::TextNode>& text : texts(false)) {
            written.push_back(text->text());
        }
        return written;
    }

    /// A real click in the middle of the front text that reads `label`.
    void press(const std::string& label) {
        const auto shown = texts(true);
        // Searched from the end, where the front texts are: of two that read the same, the one in
        // front is pressed.
        const auto found = std::ranges::find(shown.rbegin(), shown.rend(), label, &display::TextNode::text);
        if (found == shown.rend()) {
            throw Exception("The stage shows no \"" + label + "\"");
        }
        const display::Bounds box = (*found)->localBounds();
        const display::Point middle = (*found)->localToGlobal({box.width / 2, box.height / 2});
        host->click(static_cast<float>(middle.x), static_cast<float>(middle.y));
        settle();
    }

private:
    static void collect(const display::DisplayNode& node, bool shownOnly, std::vector<Ref<display::TextNode>>& found) {
        // A hidden group ends the walk for all below it, so a text counts as shown only if its
        // ancestors are visible too.
        if (shownOnly && !node.visible) {
            return;
        }
        if (const auto text = as<display::TextNode>(Ref(const_cast<display::DisplayNode*>(&node)))) {
            found.push_back(text);
        } else if (const auto* group = dynamic_cast<const display::DisplayGroup*>(&node)) {
            for (const Ref<display::DisplayNode>& child : group->children()) {
                collect(*child, shownOnly, found);
            }
        }
    }
};

TEST_F(DisplayListLogin, AnAccountIsMadeWithRealClicksAndTheGameLeavesNothingOfTheLoginOnTheStage) {
    launch();
    press("E-mail sign-in");
    press("Create an account");
    fill({"ada@example.org", "steam-up", "steam-up"});
    press("Create my account");
    press("No, thank you");
    waitForStation();

    EXPECT_THAT(logins, testing::ElementsAre("registration"));
    EXPECT_THAT(allTexts(), Contains("Shop"));
    // Hidden texts count here as well, so a login screen that is merely made invisible fails the
    // test.
    for (const char* login : {"E-mail sign-in", "Create my account", "No, thank you", "Yes, I agree"}) {
        EXPECT_THAT(allTexts(), Not(Contains(login))) << login;
    }
}

} // namespace
} // namespace duzeva::platform
