#pragma once

#include "core/context/AsyncCommand.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class ActionResponder;
class ContractorEvent;
class IContractorsModel;
class IGUIService;
class IStationModel;

/// A seasonal contractor's time is up. When the player is at its station, tells them so and takes them home.
class ContractorExpiredCommand final : public core::ICommand {
public:
    static void describe(ClassBuilder<ContractorExpiredCommand>& c);

    void execute() override;

private:
    Ref<core::IApplicationContext> _context;
    Ref<ContractorEvent> _event;
    Ref<IStationModel> _stationModel;
};

/// Tells the player that a contract has ended; whatever the answer, every screen closes. Completes with false.
class ShowContractorExpiredCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<ShowContractorExpiredCommand>& c);

    void execute() override;

private:
    void onConfirm(ActionResponder* responder, const std::string& action);

    Ref<IGUIService> _guiService;
    Ref<ActionResponder> _progressModal;
};

/// The player takes up a contractor again. Only the client keeps that.
class ConfirmPlayAgainContractor final : public core::ICommand {
public:
    static void describe(ClassBuilder<ConfirmPlayAgainContractor>& c);

    void execute() override;

private:
    Ref<ContractorEvent> _event;
    Ref<IContractorsModel> _contractorsModel;
    Ref<core::IApplicationContext> _context;
};

} // namespace duzeva::game
