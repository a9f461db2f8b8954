#pragma once

#include "core/context/ICommand.h"
#include "core/tasks/ITask.h"

#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ContractorPinEvent;
class IConnectionService;
class ResultRoutes;

/// Pins a contractor at the top of the player's lists.
class PinContractorTask final : public core::ITask {
public:
    PinContractorTask(std::string contractorId, int pinOrderId)
        : _contractorId(std::move(contractorId)), _pinOrderId(pinOrderId) {}

    std::string module() const override;
    std::string action() const override { return "pin"; }
    Value params() const override;

private:
    std::string _contractorId;
    int _pinOrderId;
};

class UnpinContractorTask final : public core::ITask {
public:
    explicit UnpinContractorTask(std::string contractorId) : _contractorId(std::move(contractorId)) {}

    std::string module() const override;
    std::string action() const override { return "unpin"; }
    Value params() const override;

private:
    std::string _contractorId;
};

/// Tells the server of a pin that the list has already made.
class PinContractorCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<PinContractorCommand>& c);

    void execute() override;

    Ref<ContractorPinEvent> event;
    Ref<IConnectionService> connectionService;
};

void registerContractors(core::IApplicationContext& context);
/// The server's news of contractors update their stations' extensions and their records.
void registerContractorResults(ResultRoutes& routes);

} // namespace duzeva::game
