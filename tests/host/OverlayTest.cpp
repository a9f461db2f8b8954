/*
 * Drives text fields and alerts through simulated keys, typing, clicks and drags, then checks what
 * their callbacks reported, what was drawn and whether the game saw the input. Each test gets a
 * fresh host with one field already made. Input is queued on the host and takes effect as the host
 * steps, so the tests step before they look at a result. Most tests read positions from recorded
 * vertices; the last one reads a pixel back from an offscreen screen instead.
 */
#include "host/overlay/Palette.h"
#include "host/testing/OffscreenGraphics.h"
#include "host/testing/TestHost.h"

#include <gmock/gmock.h>

namespace duzeva::host {
namespace {

using testing::ElementsAre;

// Both callbacks write to one list, so a test can check the order of changes and ends of edits as
// well as their texts. An end is told from a change by its "end " prefix.
class Widgets : public testing::Test {
protected:
    Widgets() {
        field->setBounds({100, 100, 300, 48});
        field->onChange = [this](const std::string& text) { heard.push_back(text); };
        field->onEndEdit = [this](const std::string& text) { heard.push_back("end " + text); };
    }

    void press(std::initializer_list<Key> keys, bool shift = false) {
        for (const Key key : keys) {
            host.input.pressKey(key, shift);
        }
        // The step comes after all the keys are queued; a caller can check the outcome as soon as
        // this returns.
        host.step();
    }

    void type(const std::string& text) {
        host.input.typeText(text);
        host.step();
    }

    /// Returns whether the game saw any of it.
    bool clickReachesGame(float x, float y) {
        // Callers count y down from the top as widget bounds do, while the input counts it up from
        // the bottom of a 720 high window: 120 becomes 600.
        host.input.click({x, 720 - y});
        bool seen = false;
        // A click lasts several steps, so the button is looked at after each one; a press or
        // release seen in any of them counts.
        while (host.input.hasStepsLeft()) {
            host.step();
            const ButtonState button = host.input.snapshot().button(0);
            seen |= button.wentDown || button.held || button.wentUp;
        }
        return seen;
    }

    /// The box around what the last frame drew in this colour, in pixels from the top left.
    Rect extentOf(const Color& color) const {
        // The limits start inside out so that the first matching vertex replaces all four. If
        // nothing has the colour, x stays 1e9, which a test below uses to tell that no text was
        // drawn.
        float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
        for (const RecordingGraphics::Draw& draw : host.graphics.draws) {
            for (const Vertex& vertex : draw.vertices) {
                if (vertex.color == color) {
                    left = std::min(left, vertex.x);
                    top = std::min(top, vertex.y);
                    right = std::max(right, vertex.x);
                    bottom = std::max(bottom, vertex.y);
                }
            }
        }
        return {left, top, right - left, bottom - top};
    }

    std::vector<std::string> heard;
    TestHost host;
    // Must stay declared after the host, since members are initialised in order and this one is
    // made by the host's overlay.
    Ref<TextField> field = host.overlay.createTextField();
};

TEST_F(Widgets, KeysEditWholeCharactersAndTheSelection) {
    field->focus();
    // On an empty field these keys change nothing, so nothing is heard for them.
    press({Key::Backspace, Key::Delete, Key::Left});
    type("žlť");
    press({Key::Backspace, Key::Home, Key::Delete});
    type("rai");
    // The caret stands after "rai" in "rail", so two steps left with shift select "ai". Cutting
    // leaves "rl", and pasting at the end gives "rlai".
    press({Key::Left, Key::Left}, true);
    press({Key::Cut, Key::End, Key::Paste, Key::SelectAll});
    host.window.setClipboardText("one\nline");
    // The paste replaces the whole selected text and drops the line break. Enter then ends the
    // edit, so what is typed next goes nowhere.
    press({Key::Paste, Key::Enter});
    type("unheard");
    EXPECT_THAT(heard, ElementsAre("žlť", "žl", "l", "rail", "rl", "rlai", "oneline", "end oneline"));
}

TEST_F(Widgets, ClicksMoveTheFocusAndOnlyThoseOutsideReachTheGame) {
    field->setText("Hello world");
    const Ref<TextField> other = host.overlay.createTextField();
    other->setBounds({100, 200, 300, 48});
    other->focus();

    EXPECT_FALSE(clickReachesGame(390, 120));
    EXPECT_TRUE(field->hasFocus() && !other->hasFocus() && host.window.textInputActive);

    // These points are in the input's own upward coordinates: 600 is 120 from the top, within the
    // field's 100 to 148.
    host.input.drag({105, 600}, {160, 600});
    host.run(200);
    EXPECT_EQ(field->selectedText(), "Hello");

    EXPECT_TRUE(clickReachesGame(600, 600));
    // Text set by code is heard as a change too, while moving the focus and selecting add nothing.
    EXPECT_THAT(heard, ElementsAre("Hello world", "end Hello world"));

    field->setEnabled(false);
    other->dispose();
    // The first click lands on the disabled field and the second where the disposed one was;
    // neither may take the focus or turn text input on.
    host.click(390, 120);
    host.click(390, 220);
    EXPECT_FALSE(host.overlay.focusedField() || host.window.textInputActive);
}

TEST_F(Widgets, EscapeEndsAnEditBeforeItIsTheBackKey) {
    field->focus();
    press({Key::Escape});
    // The first Escape is used up by the field, so the game must not see it as the back key; only
    // the second, with no field focused, gets through.
    EXPECT_FALSE(field->hasFocus() || host.input.snapshot().backKeyDown());
    press({Key::Escape});
    EXPECT_TRUE(host.input.snapshot().backKeyDown());
}

TEST_F(Widgets, APasswordIsNeitherDrawnNorCopied) {
    field->setPassword(true);
    field->focus();
    const auto drawn = [&](const std::string& password) {
        field->setText(password);
        press({Key::SelectAll, Key::Copy});
        return host.graphics.draws.at(0).vertices;
    };
    // Both passwords have six characters but letters of very different widths, so equal vertices
    // show that only the length affects the drawing.
    EXPECT_EQ(drawn("secret"), drawn("WWWWWW"));
    EXPECT_EQ(host.window.clipboardText(), "");
}

TEST_F(Widgets, AnAlertIsModalAndGoesBeforeItsActionRuns) {
    Alert& alert = host.overlay.alert();
    alert.show("Title", "Message", AlertButton{"Cancel"},
               AlertButton{"Restart", [&] { heard.emplace_back(alert.isVisible() ? "shown" : "hidden"); }});
    // The click lies on the field beneath the alert, which must keep it from both the field and
    // the game.
    EXPECT_FALSE(clickReachesGame(390, 120));
    EXPECT_FALSE(field->hasFocus());

    const Rect button = alert.buttonBounds(1);
    EXPECT_FALSE(clickReachesGame(button.x + 1, button.y + 1));
    // The action records whether the alert is still visible when it runs, so "hidden" proves that
    // it closed first. An action can therefore show another alert.
    EXPECT_THAT(heard, ElementsAre("hidden"));
}

TEST_F(Widgets, AnAlertAskedForWhileAnotherShowsWaitsItsTurn) {
    Alert& alert = host.overlay.alert();
    alert.show("Loading", "");
    const AlertId first = alert.show("First", "One", AlertButton{"OK", [&] { heard.emplace_back(alert.title()); }});
    const AlertId second = alert.show("Second", "Two", AlertButton{"OK"});
    const AlertId third = alert.show("Third", "Three", AlertButton{"OK"});
    // The box without buttons could never be answered, so the first with buttons took its place.
    EXPECT_EQ(alert.title(), "First");
    EXPECT_EQ(alert.waitingCount(), 2U);

    // Changing the message of a waiting alert must leave the one on show alone and be kept until
    // its turn.
    alert.setMessage(second, "Two, updated");
    alert.setMessage(first, "One, updated");
    EXPECT_EQ(alert.message(), "One, updated");
    alert.dismiss(third);
    alert.press(0);
    // The first alert's action hears the title "Second": the next alert is already up when the
    // action runs.
    EXPECT_THAT(heard, ElementsAre("Second"));
    EXPECT_EQ(alert.message(), "Two, updated");

    // An id whose alert has gone must not close the one that took its place.
    alert.dismiss(first);
    EXPECT_EQ(alert.title(), "Second");
    alert.dismiss(second);
    EXPECT_FALSE(alert.isVisible());
    EXPECT_EQ(alert.title(), "");
}

// The game's interface grows with the window by the smaller of its two ratios to 1280x720; the overlay keeps to it, and
// never draws smaller than at 1280x720.
TEST_F(Widgets, TheOverlayGrowsWithTheWindowAsTheGameDoes) {
    Alert& alert = host.overlay.alert();
    // A hidden field draws no letters, so the ink measured is the alert's alone.
    field->setVisible(false);
    alert.show("Confirm your purchase", "Buy 550 gems?", AlertButton{"Buy"}, AlertButton{"Cancel"});
    const auto measureAlert = [&](int width, int height) {
        host.window.resize(width, height);
        host.step();
        return std::tuple{alert.buttonBounds(0), alert.buttonBounds(1), extentOf(palette::INK)};
    };
    const auto [buy, cancel, message] = measureAlert(1280, 720);
    // The factor is the smaller ratio, at least 1: 1440x1080 gives 1.125 by its width, 2520x1080
    // gives 1.5 by its height, and 960x540 would give 0.75 but stays at 1.
    const struct {
        int width;
        int height;
        float factor;
    } windows[] = {{1920, 1080, 1.5f}, {3840, 2160, 3}, {1440, 1080, 1.125f}, {2520, 1080, 1.5f}, {960, 540, 1}};
    for (const auto& [width, height, factor] : windows) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const auto [bigBuy, bigCancel, bigMessage] = measureAlert(width, height);
        EXPECT_NEAR(bigBuy.width, buy.width * factor, 1);
        EXPECT_NEAR(bigBuy.height, buy.height * factor, 1);
        EXPECT_NEAR(bigCancel.x - bigBuy.x, (cancel.x - buy.x) * factor, 2);
        // The middle of the row of two buttons must be the middle of the window, also where the
        // window is wider or narrower in shape than 1280x720.
        EXPECT_NEAR(bigBuy.x + (bigCancel.x + bigCancel.width - bigBuy.x) / 2, static_cast<float>(width) / 2, 1);
        EXPECT_NEAR(bigMessage.height, message.height * factor, 2 * factor);
        EXPECT_NEAR(bigMessage.width, message.width * factor, 4 * factor);
    }

    // The field's letters follow its height, and its inner margin the window.
    alert.hide();
    field->setVisible(true);
    field->setText("Station");
    const auto measureField = [&](int width, int height) {
        host.window.resize(width, height);
        const float scale = static_cast<float>(height) / 720;
        field->setBounds({100 * scale, 100 * scale, 300 * scale, 48 * scale});
        host.step();
        return extentOf(palette::INK);
    };
    const Rect text = measureField(1280, 720);
    const Rect bigText = measureField(1920, 1080);
    // Taking off the field's left edge, 100 or 150, leaves the inner margin before the first
    // letter.
    EXPECT_NEAR(bigText.x - 150, (text.x - 100) * 1.5f, 2);
    EXPECT_NEAR(bigText.height, text.height * 1.5f, 2);
}

// A field over something of the game's places itself once the game has drawn the frame, where that was drawn.
TEST_F(Widgets, AShownFieldIsPlacedJustBeforeItIsDrawnAndMayHideOrEndItself) {
    field->setText("Station");
    int placings = 0;
    std::function<void()> place = [&] { field->setBounds({500, 300, 300, 48}); };
    // The callback stays the same through the test; replacing what it calls lets each frame place,
    // hide or dispose of the field while one count goes on.
    field->onPlace = unowned([&] {
        ++placings;
        place();
    });
    host.step();
    EXPECT_EQ(placings, 1);
    // The field was at 100 until this frame's placing, so letters just right of 500 show that the
    // new bounds held for the same frame.
    EXPECT_THAT(extentOf(palette::INK).x, testing::AllOf(testing::Gt(500), testing::Lt(530)));

    place = [&] { field->setVisible(false); };
    host.step();
    EXPECT_EQ(extentOf(palette::INK).x, 1e9f) << "a field that its placing hid is not drawn";
    host.step();
    EXPECT_EQ(placings, 2) << "a hidden field is not asked";

    field->setVisible(true);
    // The field is disposed of from within its own callback, and the overlay must finish the frame
    // and no longer list it.
    place = [&] { field->dispose(); };
    host.step();
    EXPECT_EQ(placings, 3);
    EXPECT_TRUE(host.overlay.textFields().empty());
}

TEST_F(Widgets, AnEndlessMessageKeepsItsButtonOnASmallScreen) {
    const OffscreenGraphics screen(480, 270);
    Alert& alert = host.overlay.alert();
    alert.show("Error", std::string(5000, 'x'), AlertButton{"OK"});
    host.step();

    const Rect button = alert.buttonBounds(0);
    // Reading the screen itself shows that the button was really painted within its 480 by 270
    // pixels, however long the message.
    const Pixel drawn = graphics().readScreen().at(static_cast<int>(button.x) + 10, static_cast<int>(button.y) + 50);
    EXPECT_EQ(drawn, (Pixel{0x3F, 0x9B, 0x5B, 255}));
}

} // namespace
} // namespace duzeva::host
