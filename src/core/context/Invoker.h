#pragma once

#include "core/context/ICommand.h"
#include "core/context/Injector.h"

namespace duzeva::core {

/// Injects one command and runs it.
class Invoker {
public:
    explicit Invoker(ICommand* command) : _command(command) {}

    /// Injects from one more map, whose objects win over those of the maps before it.
    void map(const InjectionMap& servicesMap) const { Injector(servicesMap).injectInto(_command); }
    void executeCommand() const { _command->execute(); }

private:
    Ref<ICommand> _command;
};

} // namespace duzeva::core
