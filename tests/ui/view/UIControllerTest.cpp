/*
 * Checks how a controller ties its signal mappings, event listeners and traits to its life, which
 * runs from created through started and stopped to disposed. The tests move a controller through
 * these phases by hand and count the listeners left on the sources, or read the log that its hooks
 * write.
 */
#include "ui/view/UIController.h"

#include <gmock/gmock.h>

namespace duzeva::ui {
namespace {

struct Row final : UIController {
    void create() override { log += "create "; }
    void start() override { log += "start "; }
    void stop() override { log += "stop "; }
    void destroy() override { log += "destroy "; }
    void onFirst() {}
    void onSecond() {}

    std::string log;
};

struct EventSource final : core::IDispatcher {
    // Keeps duplicates and ignores the event type, so the size of the list tells how often a
    // controller registered.
    void addEventListener(std::string_view, const core::EventListener& added) override { listeners.push_back(added); }
    void removeEventListener(std::string_view, const core::EventListener& gone) override {
        std::erase(listeners, gone);
    }

    std::vector<core::EventListener> listeners;
};

TEST(UIControllers, AMappingLastsAsLongAsThePhaseInWhichItWasMade) {
    const Ref row = make<Row>();
    UISignal0 early;
    UISignal0 ofView;
    UISignal1<int> ofData;
    // Before the controller is created a mapping is ignored, not kept for later.
    row->mapSignal(early, bound(row, &Row::onFirst));
    EXPECT_EQ(early.numListeners(), 0);

    row->setCreated();
    row->mapSignal(ofView, bound(row, &Row::onFirst));
    row->setStarted(true);
    row->mapSignal(ofData, bound(row, &Row::onFirst));
    row->mapSignal(ofData, bound(row, &Row::onSecond));
    row->unmapSignal(ofData, bound(row, &Row::onSecond));
    EXPECT_EQ(ofData.numListeners(), 1);

    // Stopping takes back only what was mapped while started; the mapping made after creation
    // stays until disposal.
    row->setStarted(false);
    EXPECT_EQ(ofData.numListeners(), 0);
    EXPECT_EQ(ofView.numListeners(), 1);
    row->setDisposed();
    EXPECT_EQ(ofView.numListeners(), 0);
}

TEST(UIControllers, OnlyTheFirstListenerOfAnEventTypeIsRegistered) {
    const Ref row = make<Row>();
    const Ref source = make<EventSource>();
    row->setStarted(true);
    row->mapListener(source, "changed", bound(row, &Row::onFirst));
    // The second handler for the same source and type is dropped silently; the first one stays in
    // force.
    row->mapListener(source, "changed", bound(row, &Row::onSecond));
    ASSERT_EQ(source->listeners.size(), 1u);
    EXPECT_TRUE(source->listeners[0] == core::EventListener(bound(row, &Row::onFirst)));
    row->setStarted(false);
    EXPECT_TRUE(source->listeners.empty());
}

TEST(UIControllers, ATraitCatchesUpAndThenMirrorsTheStateWithoutHooks) {
    const Ref row = make<Row>();
    row->setCreated();
    row->setData(1);
    row->setStarted(true);
    const Ref trait = make<Row>();
    // The trait joins late, so it is created, given the data 1 and started here.
    row->addTrait(trait);
    EXPECT_EQ(trait->data(), Value(1));

    // The trait's state and data follow the row, but its stop hook does not run: the log still
    // ends with "start ". Removing the trait runs stop and destroy.
    row->setStarted(false);
    row->setData(2);
    EXPECT_FALSE(trait->isStarted());
    EXPECT_EQ(trait->data(), Value(2));
    EXPECT_EQ(trait->log, "create start ");

    EXPECT_TRUE(row->removeTrait(trait));
    EXPECT_FALSE(row->removeTrait(trait));
    EXPECT_EQ(trait->log, "create start stop destroy ");
}

} // namespace
} // namespace duzeva::ui
