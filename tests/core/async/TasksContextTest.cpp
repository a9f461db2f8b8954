/*
 * Checks a runner that works through functions and tasks in the order they were added, with or
 * without a delay, and ends at a failed step or with its context. The steps and the done handler
 * append to one string, which shows what ran and when.
 */
#include "core/async/TasksContext.h"
#include "core/context/ApplicationContext.h"
#include "support/core/Frames.h"

namespace duzeva::core {

namespace {

class FailingTask final : public async::ITask {
    void run(const async::DoneCallback& onDone) override { onDone(false, "derailed"); }
};

class TaskRunner : public testing::Test {
protected:
    Ref<async::TasksContext> runnerOfTwoSteps(int delayMs) {
        const auto runner = make<async::TasksContext>(context, delayMs);
        runner->addFunction(unowned([this] { trace += "a"; })).addFunction(unowned([this] { trace += "b"; }));
        // A failing step has to bring a message, as value() throws on an empty optional.
        runner->onDone.add(unowned([this](bool success, const std::optional<std::string>& message) {
            trace += success ? " done" : " " + message.value();
        }));
        return runner;
    }

    Frames frames;
    Ref<ApplicationContext> context = make<ApplicationContext>();
    std::string trace;
};

TEST_F(TaskRunner, WithoutDelayAllStepsRunInTheFirstTimer) {
    runnerOfTwoSteps(-1)->execute();
    EXPECT_EQ(trace, "");
    frames.step();
    EXPECT_EQ(trace, "ab done");
}

TEST_F(TaskRunner, AFailedStepEndsTheRun) {
    runnerOfTwoSteps(0)->addTask(make<FailingTask>()).addFunction(unowned([this] { trace += "c"; })).execute();
    frames.step(10);
    EXPECT_EQ(trace, "ab derailed");
}

TEST_F(TaskRunner, StopsSilentlyWithItsContext) {
    runnerOfTwoSteps(100)->execute();
    // 120 ms cover the first delay of 100 but not a second, so b is still waiting when the context
    // goes.
    frames.advance(120);
    context->destroy();
    frames.advance(1000);
    EXPECT_EQ(trace, "a");
}

} // namespace

} // namespace duzeva::core
