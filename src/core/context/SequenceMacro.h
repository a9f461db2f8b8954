#pragma once

#include "core/context/AsyncCommand.h"

#include <deque>

namespace duzeva::core {

/// One step of a `SequenceMacro`.
struct CommandMap {
    const Class* commandClass;
    Payload payload;

    /// Has these objects injected into the step's command, after the shared ones.
    CommandMap& withPayloads(const Payload& objects);
};

/// Runs asynchronous commands one after another, and stops at the first that fails. The step that is waiting keeps
/// the sequence alive, so nobody needs to own it.
class SequenceMacro : public AsyncCommand {
public:
    static void describe(ClassBuilder<SequenceMacro>& c);

    SequenceMacro();
    ~SequenceMacro() override;

    void execute() override;

    CommandMap& add(const Class& commandClass);

    template <std::derived_from<AsyncCommand> Command>
    CommandMap& add() {
        return add(classOf<Command>());
    }

protected:
    /// Adds the steps. The event that started the sequence reaches a step only through its payload.
    virtual void prepare() {}

    /// Starts the next step, or reports success when none is left.
    virtual void executeNext();
    virtual void commandCompleteHandler(bool success);

private:
    std::deque<CommandMap> _steps;
};

} // namespace duzeva::core
