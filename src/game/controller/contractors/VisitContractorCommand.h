#pragma once

#include "core/context/SequenceMacro.h"
#include "core/net/IRequestMessage.h"

#include <string>

namespace duzeva::game {

class ActionResponder;
class ContractorEvent;
class IConnectionService;
class IContractorsModel;
class IDefinitionsDatabase;
class IGUIService;
class IStationModel;
class ITimeService;
class RequestMessageResponder;
class ResponseResults;

/// Asks for a contractor's station, by its server id.
class GetContractorStationMessage final : public core::IRequestMessage {
public:
    static constexpr const char* ACTION = "get_station_data";

    explicit GetContractorStationMessage(std::string stationId) : _stationId(std::move(stationId)) {}

    std::string action() const override { return "api/data"; }
    Value variables() const override;
    std::string toString() const override;

private:
    std::string _stationId;
};

/// The stations that the answer to a `GetContractorStationMessage` holds.
class GetContractorStationResponseMessage final : public virtual Object {
public:
    /// Reads the first result of the contractor module of an answer that the server finished; null reads nothing.
    explicit GetContractorStationResponseMessage(const ResponseResults* results);

    void parseData(const Value& data);

    /// The answer named a contractor result.
    bool success() const { return _success; }
    /// The station records by any name; null when the answer had none.
    const Value& stations() const { return _stations; }

private:
    bool _success = false;
    Value _stations;
};

/// Which contractor's station `GetContractorStationCommand` is to load.
class GetContractorStationPayload final : public virtual Object {
public:
    explicit GetContractorStationPayload(std::string contractorId) : _contractorId(std::move(contractorId)) {}

    const std::string& contractorId() const { return _contractorId; }

private:
    std::string _contractorId;
};

/// Makes sure that the station model holds a contractor's station, fetching it from the server when it does not.
/// Completes with true only once the station is there.
class GetContractorStationCommand final : public core::AsyncCommand {
public:
    static void describe(ClassBuilder<GetContractorStationCommand>& c);

    void execute() override;

private:
    void onResponse(RequestMessageResponder* responder);

    Ref<GetContractorStationPayload> _payloadData;
    Ref<IStationModel> _stationModel;
    Ref<IGUIService> _guiService;
    Ref<IConnectionService> _connectionService;
    Ref<IContractorsModel> _contractorsModel;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<ActionResponder> _progressModal;
};

/// Takes the player to a contractor's station, loading it first when needed. A seasonal contractor whose time is up
/// is not visited; the player is told that its contract has ended.
///
/// Reports true once the station has become current, and false when it could not.
class VisitContractorCommand final : public core::SequenceMacro {
public:
    static void describe(ClassBuilder<VisitContractorCommand>& c);

    /// The sequence's end, which the visit turns into its own.
    void dispatchComplete(bool success) override;

protected:
    void prepare() override;

private:
    void onComplete(bool success);
    /// True when the station was there to be made current.
    bool visitStation();

    Ref<ContractorEvent> _event;
    Ref<IStationModel> _stationModel;
    Ref<IGUIService> _guiService;
    Ref<ITimeService> _timeService;
    Ref<IContractorsModel> _contractorsModel;
};

} // namespace duzeva::game
