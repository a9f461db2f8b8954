/*
 * Runs texts, configuration, log levels and the state machine through short scripts of input and
 * reads back what they hold. Input given in two steps shows what a later call replaces and what it
 * leaves alone. Where a warning counts as a result, a recorded log collects it. The state machine
 * test uses a state that writes its entries and exits into one shared string, so a single
 * comparison at the end covers the whole order of calls.
 */
#include "core/log/Logger.h"
#include "game/core/configuration/ConfigLoggers.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/fsm/FSM.h"
#include "game/core/localization/Localization.h"
#include "runtime/Json.h"
#include "support/core/RecordedLog.h"

namespace duzeva::game {

namespace {

using namespace testing;

TEST(Texts, AreFilledReplacedAndMarkedWhenMissing) {
    Localization texts;
    // Parsing adds to what is there: the second call replaces A and leaves B and C in place. C has
    // nothing after its comma, so it is a known, empty text and gives "", while an unknown key
    // gives the marker.
    texts.parseCSV("A,old\nB,%s of %s, or %s\n\nstray line\nC,");
    texts.parseCSV("A,new\n");
    EXPECT_EQ(texts.getString("A", {1}), "new");
    // Arguments fill the placeholders from left to right. Two arguments for three placeholders
    // leave the last %s standing, and the unused argument for A above does no harm.
    EXPECT_EQ(texts.getString("B", {2.5, "ten"}), "2.5 of ten, or %s");
    EXPECT_EQ(texts.getString("C"), "");
    EXPECT_EQ(texts.getString("a"), "[%a%]");
}

TEST(ConfigurationFile, FillsInDefaultsAndKeepsEarlierSections) {
    core::RecordedLog log;
    ConfigurationService configuration;
    configuration.initialize(parseJson(R"({"_comment": 1, "content": {"hashed_content": "1"}, "log": {}})"));
    configuration.initialize(parseJson(R"({"connection": {"log_error_after_resend_count_reach_value": 3}})"));

    // The matcher allows exactly one message for both calls, so neither "_comment" nor the absent
    // urls section may raise a warning.
    EXPECT_THAT(log.takeMessages(), ElementsAre(HasSubstr(R"("resend_message_delay" is not defined!)")));
    EXPECT_TRUE(configuration.contentData()->hashedContent);
    EXPECT_EQ(configuration.contentData()->resourceLoaderRetryTimeoutSec, 10);
    EXPECT_EQ(configuration.connectionData()->resendMessageMaxDelay, 10000);
    EXPECT_FALSE(configuration.urlsData());
    EXPECT_FALSE(configuration.trackingData()->debug);
}

TEST(ConfigurationFile, OverridesOnlyTheLogLevelsThatItSpellsRight) {
    core::RecordedLog log;
    ConfigLoggers::config(true);
    ConfigLoggers::initialize(parseJson(R"({"trains": {"level": "NONE"}, "views": {"level": "debug"}, "GUI": 5})"));
    EXPECT_EQ(core::Logger::getInstance("trains")->logLevel(), core::LogLevel::NONE);
    // "debug" in lower case is not taken as a level and 5 is no object, so both loggers stay at
    // ERROR.
    EXPECT_EQ(core::Logger::getInstance("views")->logLevel(), core::LogLevel::ERROR);
    EXPECT_EQ(core::Logger::getInstance("GUI")->logLevel(), core::LogLevel::ERROR);
}

class TracedState final : public IState {
public:
    TracedState(std::string name, std::string& trace) : _name(std::move(name)), _trace(trace) {}

    core::Signal1<std::string>& action() override { return _action; }
    void enterState() override { _trace += "+" + _name; }
    void exitState() override { _trace += "-" + _name; }

private:
    std::string _name;
    // Held by reference so that several states write into one string, which therefore has to
    // outlive them.
    std::string& _trace;
    core::Signal1<std::string> _action;
};

TEST(StateMachine, FollowsTheCurrentStatesActionsToItsEndAndCanRunAgain) {
    std::string trace;
    const auto a = make<TracedState>("a", trace);
    const auto b = make<TracedState>("b", trace);
    const auto machine = make<FSM>();
    EXPECT_THAT([&] { machine->setStartState(a); }, ThrowsMessage<Exception>("State not exist in this FSM!"));
    machine->addStates({a, b}).setStartState(a).addTransition(a, "again", a).addTransition(a, "next", b);
    // A null target ends the run: b is left, then finished is dispatched with the action.
    machine->addTransition(b, "done", nullptr);
    machine->finished.add(unowned([&](const std::string& action) { trace += " " + action + " "; }));

    machine->run();
    EXPECT_THAT([&] { machine->run(); }, ThrowsMessage<Exception>("Already running!"));
    for (const char* action : {"unknown", "again", "next", "done"}) {
        // All four actions come from a. After "next" the machine is in b, so "done" from a changes
        // nothing and the machine still runs.
        a->action().dispatch(action);
    }
    EXPECT_TRUE(machine->isRunning());
    b->action().dispatch("done");
    machine->run();
    // "again" leaves and enters a anew (-a+a), "next" gives -a+b, and "done" gives -b before the
    // finished text. The last +a is the second run, back at the start state.
    EXPECT_EQ(trace, "+a-a+a-a+b-b done +a");
}

} // namespace

} // namespace duzeva::game
