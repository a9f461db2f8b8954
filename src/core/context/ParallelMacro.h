#pragma once

#include "core/context/AsyncCommand.h"

#include <vector>

namespace duzeva::core {

/// Starts asynchronous commands all at once. It reports success when all have succeeded, and failure for each that
/// fails.
class ParallelMacro : public AsyncCommand {
public:
    static void describe(ClassBuilder<ParallelMacro>& c);

    void execute() override;

    void add(const Class& commandClass);

    template <std::derived_from<AsyncCommand> Command>
    void add() {
        add(classOf<Command>());
    }

protected:
    /// Adds the commands.
    virtual void prepare() {}

    virtual void commandCompleteHandler(bool success);

private:
    std::vector<const Class*> _commands;
    /// How many have yet to succeed.
    int _executionCount = -1;
};

} // namespace duzeva::core
