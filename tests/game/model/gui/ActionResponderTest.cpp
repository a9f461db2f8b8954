/*
 * Checks that an ActionResponder passes its actions and its data to listeners, and that a listener
 * added with addOnce() is dropped after its first call.
 */
#include "game/model/gui/ActionResponder.h"

#include "game/model/gui/AlertData.h"

#include <gmock/gmock.h>

namespace duzeva::game {
namespace {

using testing::ElementsAre;

TEST(ActionResponder, AOnceListenerHearsOnlyTheFirstAnswerAndFindsItsData) {
    const auto alert = AlertData::createInfo("The train is full.");
    const auto responder = make<ActionResponder>(nullptr, alert);
    std::vector<std::string> heardOnce;
    std::vector<std::string> heardAlways;
    // The responder passes itself as the source, so a listener can reach the alert without
    // capturing it.
    responder->onAction().addOnce(unowned([&](ActionResponder* source, const std::string& action) {
        EXPECT_TRUE(sameObject(source->data(), alert));
        heardOnce.push_back(action);
    }));
    responder->onAction().add(
        unowned([&](ActionResponder*, const std::string& action) { heardAlways.push_back(action); }));

    // close() dispatches the action "close", which uses up the once listener. The "yes" that
    // follows reaches only the lasting one.
    responder->close();
    responder->onAction().dispatch(responder, ActionResponder::ACTION_YES);

    EXPECT_THAT(heardOnce, ElementsAre("close"));
    EXPECT_THAT(heardAlways, ElementsAre("close", "yes"));
}

} // namespace
} // namespace duzeva::game
