/*
 * Drives an application context through its work: it maps and injects services, runs commands for
 * events or directly, chains them in sequences and parallel groups, and takes everything down on
 * destroy. The fixture lends the context a journal, into which commands, services and listeners
 * write lines for the tests to compare. Timers get their turn when a test steps the fixture's
 * frames, so what is written before a step happened inside the call itself.
 */
#include "core/context/ApplicationContext.h"

#include "core/context/ParallelMacro.h"
#include "core/context/SequenceMacro.h"
#include "core/signals/Signal.h"
#include "core/time/TimeUtils.h"
#include "support/core/Frames.h"

#include <gmock/gmock.h>

namespace duzeva::core {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The service into which all the others write what they do.
struct Journal final : virtual Object {
    void write(const std::string& line) { lines.push_back(line); }
    // Empties the journal as it reads it, so each check sees just the lines written since the one
    // before.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    Signal1<bool> onAnswer;
};

struct SendEvent final : DispatcherEvent {
    static constexpr const char* SEND = "SendEvent.SEND";

    explicit SendEvent(std::string destination) : DispatcherEvent(SEND), destination(std::move(destination)) {}

    std::string destination;
};

struct SendCommand final : ICommand {
    static void describe(ClassBuilder<SendCommand>& c) { c.inject(&SendCommand::journal).inject(&SendCommand::event); }

    void execute() override { journal->write("send " + event->destination + (++runs > 1 ? " again" : "")); }

    Ref<Journal> journal;
    Ref<SendEvent> event;
    // Passes one only if the same object is executed again. The tests expect no line with "again",
    // so each run must get a command object of its own.
    int runs = 0;
};

struct MapSendConfig final : IConfig {
    static void describe(ClassBuilder<MapSendConfig>& c) { c.inject(&MapSendConfig::context); }

    void configure() override { context->mapCommand<SendEvent, SendCommand>(SendEvent::SEND); }

    Ref<IApplicationContext> context;
};

// describe names AsyncCommand as the base, since steps below also use the context that comes from
// there.
struct Step : AsyncCommand {
    static void describe(ClassBuilder<Step>& c) { c.base<AsyncCommand>().inject(&Step::journal); }

    Ref<Journal> journal;
};

struct Immediate final : Step {
    // Reports its end before execute returns, so a macro must cope with a step that is over while
    // it is still being started.
    void execute() override {
        journal->write("immediate");
        dispatchComplete(true);
    }
};

/// Ends as the journal's next answer says. Only its once-listener holds it until then.
struct Asking final : Step {
    void execute() override {
        journal->write("asking");
        journal->onAnswer.addOnce(bound(this, &Asking::dispatchComplete));
    }
};

// Reports its outcome from a timer, after execute has returned. The line is written at the start,
// so it shows when a step began and not when it ended.
template <int DelayMs, bool Success = true>
struct Delayed final : Step {
    void execute() override {
        journal->write("wait " + std::to_string(DelayMs));
        TimeUtils::setTimeout(bound(this, [this] { dispatchComplete(Success); }), DelayMs);
    }
};

// A macro whose steps are given as types, so a test can state its plan in one line and ask for the
// live count of exactly that class.
template <class Macro, class... Steps>
struct Of final : Macro {
    // The base depends on Macro, so add has to be named through this and marked as a template. The
    // comma fold adds the steps from left to right.
    void prepare() override { (this->template add<Steps>(), ...); }
};

struct Depot;

struct Service : virtual Object {
    static void describe(ClassBuilder<Service>& c) { c.inject(&Service::journal).preDestroy(&Service::close); }

    // Writes the name of the object's actual class, so a station closed through this method still
    // shows up as "close Station".
    void close() { journal->write("close " + getClass().name()); }

    Ref<Journal> journal;
};

struct Station final : Service {
    static void describe(ClassBuilder<Station>& c);

    // Station and Depot refer to each other by strong references, so they form a ring that the
    // context has to break.
    Ref<Depot> depot;
    Ref<Journal> timetable;
};

struct Depot final : Service {
    static void describe(ClassBuilder<Depot>& c) { c.base<Service>().inject(&Depot::station); }

    Ref<Station> station;
};

// Names close again although Service does so already, because a base's pre-destroy method does not
// run for a derived class: Depot leaves it out, and no test sees a "close Depot". The definition
// stands below Depot so that both classes are complete here.
void Station::describe(ClassBuilder<Station>& c) {
    c.base<Service>().inject(&Station::depot).inject(&Station::timetable, "timetable").preDestroy(&Station::close);
}

class Context : public testing::Test {
protected:
    // Lent and not given: destroy leaves a borrowed service alone, so the journal can be written
    // and read after the context has gone.
    Context() { context->mapBorrowed<Journal>(journal); }
    // Several tests have destroyed the context by now, so a second destroy must do nothing more.
    ~Context() override { context->destroy(); }

    void listen(const std::string& line) {
        context->dispatcher()->addEventListener(SendEvent::SEND, unowned([this, line] { journal->write(line); }));
    }

    // Writes the command's outcome as "done" or "failed". It keeps no reference to the command, so
    // a test can see whether the command stays alive until its end and is freed after it.
    template <class Command>
    void start() {
        context->executeAsyncCommandPayload<Command>(
            unowned([this](bool success) { journal->write(success ? "done" : "failed"); }));
    }

    Frames frames;
    Ref<Journal> journal = make<Journal>();
    Ref<ApplicationContext> context = make<ApplicationContext>();
};

TEST_F(Context, ADispatchRunsLaterListenersFirstAndThenFreshInjectedCommands) {
    context->addConfiguration<MapSendConfig>();
    listen("A");
    listen("B");
    context->dispatch(make<SendEvent>("village"));
    // B was added after A and runs before it. The command follows both, although its configuration
    // was added first.
    EXPECT_THAT(journal->take(), ElementsAre("B", "A", "send village"));

    // Adding the same configuration again maps the command a second time, and one event then runs
    // both mappings.
    context->addConfiguration<MapSendConfig>();
    context->dispatch(make<SendEvent>("town"));
    EXPECT_THAT(journal->take(), ElementsAre("B", "A", "send town", "send town"));

    context->destroy();
    context->dispatch(make<SendEvent>("city"));
    EXPECT_THAT(journal->take(), IsEmpty());
}

TEST_F(Context, ACommandMappedDuringADispatchWaitsForTheNext) {
    struct Mapping final : Step {
        void execute() override { context->mapCommand<SendEvent, SendCommand>(SendEvent::SEND); }
    };
    context->mapCommand<SendEvent, Mapping>(SendEvent::SEND);
    context->dispatch(make<SendEvent>("village"));
    context->dispatch(make<SendEvent>("town"));
    // The first event only makes the mapping. The second runs the sender once, as the mapping made
    // during that event has to wait in turn.
    EXPECT_THAT(journal->take(), ElementsAre("send town"));
}

TEST_F(Context, ACommandThatDestroysTheContextIsTheLastToRun) {
    struct Stop final : Step {
        void execute() override { cast<ApplicationContext>(context)->destroy(); }
    };
    // Mapped ahead of the sender, so the sender is still due when the context is destroyed.
    context->mapCommand<SendEvent, Stop>(SendEvent::SEND);
    context->addConfiguration<MapSendConfig>();
    context->dispatch(make<SendEvent>("village"));
    EXPECT_THAT(journal->take(), IsEmpty());
}

TEST_F(Context, AClassOfTheWrongKindIsACastError) {
    // These overloads take the class as a value, so a wrong kind is found when they run and not by
    // the compiler.
    EXPECT_THROW(context->executeCommandPayload(classOf<Journal>()), CastException);
    EXPECT_THROW(context->executeAsyncCommandPayload(classOf<SendCommand>(), nullptr), CastException);
    EXPECT_THROW(context->addConfiguration(classOf<SendCommand>()), CastException);
}

TEST_F(Context, InjectsByClassOrIdAndLeavesWhatItHasNothingFor) {
    const auto station = make<Station>();
    const auto ownDepot = make<Depot>();
    station->depot = ownDepot;
    context->mapService<Station>(station);
    // No Depot is mapped and nothing stands under the timetable's id. Injection must then leave
    // the depot that was set by hand, and the empty timetable, without an error.
    context->initialize();
    EXPECT_EQ(station->journal, journal);
    EXPECT_EQ(station->depot, ownDepot);
    EXPECT_FALSE(station->timetable);

    const auto timetable = make<Journal>();
    // Mapped after initialize and with this flag, the service still reaches the station, which was
    // injected before.
    context->mapService("timetable", timetable, true);
    EXPECT_EQ(station->timetable, timetable);
    EXPECT_EQ(context->getService<IDispatcher>(), context->dispatcher());
}

TEST_F(Context, DestroyRunsAClassesOwnPreDestroyMethodsOncePerKey) {
    const auto station = make<Station>();
    context->mapService<Station>(station);
    context->mapService<Service>(station);
    context->mapService<Depot>(make<Depot>());
    context->mapBorrowed("borrowed", make<Station>());
    context->initialize();
    context->destroy();
    // The station is mapped under two keys and closed once for each. The depot only inherits
    // close, and the borrowed station is not the context's to end, so neither writes a line.
    EXPECT_THAT(journal->take(), ElementsAre("close Station", "close Station"));
}

TEST_F(Context, DestroyFreesServicesThatHoldEachOtherAndSparesBorrowedOnes) {
    // Weak, so that the test itself keeps neither object alive and can see them go.
    const Weak<Station> station = make<Station>();
    const Weak<Depot> depot = make<Depot>();
    context->mapService<Station>(station);
    context->mapService<Depot>(depot);
    context->initialize();
    // These two handlers would fail the test if they ran: destroy must end the timers and
    // listeners bound to the services it owns. The third, bound to the borrowed journal, must go
    // on.
    TimeUtils::setInterval(bound(depot, [] { ADD_FAILURE(); }), 0);
    journal->onAnswer.add(bound(station, [] { ADD_FAILURE(); }));
    journal->onAnswer.add(bound(journal, [this] { journal->write("still listening"); }));

    context->destroy();
    EXPECT_EQ(station->depot.get(), depot.get()) << "handlers may go on using their members until the frame ends";
    frames.step();
    journal->onAnswer.dispatch(true);
    EXPECT_FALSE(station);
    EXPECT_FALSE(depot);
    EXPECT_THAT(journal->take(), ElementsAre("close Station", "still listening"));
    // The journal listens to its own signal, and destroy has not unbound it because it was
    // borrowed.
    journal->unbindAll();
}

TEST_F(Context, AnObjectStaysUntilReleasedAsOftenAsDetained) {
    const Weak<Object> waiting = make<Object>();
    // Two detains and one release leave one hold, which carries the object through the next frame.
    // The journal was never detained, so releasing it must change nothing.
    context->detain(waiting).detain(waiting).release(waiting).release(journal);
    frames.step();
    ASSERT_TRUE(waiting);
    context->release(waiting);
    frames.step();
    EXPECT_FALSE(waiting);
}

TEST_F(Context, ACommandHeldOnlyByAOnceListenerGetsItsAnswerAndIsThenFreed) {
    start<Asking>();
    frames.step(10);
    journal->onAnswer.dispatch(true);
    frames.step();
    EXPECT_THAT(journal->take(), ElementsAre("asking", "done"));
    EXPECT_EQ(classOf<Asking>().liveCount(), 0);
}

TEST_F(Context, ASequenceThatNobodyOwnsFinishesOverSeveralFrames) {
    using Sequence = Of<SequenceMacro, Delayed<20>, Immediate, Delayed<40>>;
    // Nothing here keeps the sequence, so it must stay alive through its waits and let go after
    // the last step.
    start<Sequence>();
    EXPECT_THAT(journal->take(), ElementsAre("wait 20"));
    frames.step(2);
    EXPECT_THAT(journal->take(), ElementsAre("immediate", "wait 40"));
    frames.step();
    EXPECT_THAT(journal->take(), ElementsAre("done"));
    EXPECT_EQ(classOf<Sequence>().liveCount(), 0);
}

TEST_F(Context, AFailingStepEndsItsSequence) {
    start<Of<SequenceMacro, Immediate, Delayed<20, false>, Immediate>>();
    frames.step(5);
    // A second "immediate" would mean that the third step ran after the failure.
    EXPECT_THAT(journal->take(), ElementsAre("immediate", "wait 20", "failed"));
}

TEST_F(Context, ASequenceStopsAndIsFreedWhenItsContextEnds) {
    using Sequence = Of<SequenceMacro, Delayed<20>, Immediate>;
    start<Sequence>();
    context->destroy();
    frames.step(5);
    // Neither the next step nor an outcome follows: a sequence cut short by its context reports
    // nothing.
    EXPECT_THAT(journal->take(), ElementsAre("wait 20"));
    EXPECT_EQ(classOf<Sequence>().liveCount(), 0);
}

TEST_F(Context, AStepsPayloadWinsOverTheSharedObjectsForThatStepOnly) {
    const auto other = make<Journal>();
    const auto sequence = make<SequenceMacro>();
    sequence->add<Immediate>().withPayloads(Payload().with<Journal>(other));
    sequence->add<Asking>();
    // The sequence was made by hand and is not started by the context, so it has to be injected
    // before it is executed.
    context->injectInto(sequence);
    sequence->execute();
    EXPECT_THAT(other->take(), ElementsAre("immediate"));
    EXPECT_THAT(journal->take(), ElementsAre("asking"));
}

TEST_F(Context, AMacroThatListensToItsOwnEndIsStillFreed) {
    struct Watched final : SequenceMacro {
        void prepare() override {
            // The macro holds a callback bound to itself, a ring that must not keep it alive once
            // its end has been reported.
            registerCompleteCallback(bound(this, [this] { context->dispatch(make<SendEvent>("home")); }));
            add<Delayed<20>>();
        }
    };
    listen("heard");
    context->executeCommandPayload<Watched>();
    frames.step();
    EXPECT_THAT(journal->take(), ElementsAre("wait 20", "heard"));
    EXPECT_EQ(classOf<Watched>().liveCount(), 0);
}

TEST_F(Context, AParallelMacroSucceedsWithItsLastCommand) {
    start<Of<ParallelMacro, Immediate, Asking, Delayed<20>>>();
    frames.step(5);
    // The other two have ended, but the asking one has not. "Last" means the last to end, not the
    // last added.
    EXPECT_THAT(journal->take(), ElementsAre("immediate", "asking", "wait 20"));
    journal->onAnswer.dispatch(true);
    EXPECT_THAT(journal->take(), ElementsAre("done"));
}

TEST_F(Context, AParallelMacroReportsEveryFailureAndThenNeverSuccess) {
    start<Of<ParallelMacro, Asking, Asking, Delayed<20>>>();
    journal->take();
    // One answer reaches both asking commands, so two failures are written. The wait then ends
    // well, but must not bring a "done".
    journal->onAnswer.dispatch(false);
    frames.step(5);
    EXPECT_THAT(journal->take(), ElementsAre("failed", "failed"));
}

TEST_F(Context, AnEmptyMacroSucceedsAtOnce) {
    start<SequenceMacro>();
    start<ParallelMacro>();
    EXPECT_THAT(journal->take(), ElementsAre("done", "done"));
}

} // namespace
} // namespace duzeva::core
