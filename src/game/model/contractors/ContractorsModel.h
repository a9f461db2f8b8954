#pragma once

#include "core/signals/Signal.h"
#include "game/model/contractors/IContractorsModel.h"
#include "runtime/ClassBuilder.h"

#include <map>
#include <string>

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class EndlessQuestDefinition;
class IDefinitionsDatabase;
class ITimeService;

/// When one seasonal contractor ends, in milliseconds of server time.
class Expiration final : public virtual Object {
public:
    Expiration(std::string id, double time) : id(std::move(id)), time(time) {}

    std::string id;
    double time;
};

/// The ends of the seasonal contractors, reported as they come by one timeout at a time.
///
/// Ends that lie in the past when the list is first run are never reported. All others are reported once, in the
/// order of their times, also when several are reached at once.
class Expirations final : public virtual Object {
public:
    /// The timeout's delay is a 32-bit count of milliseconds, so ends further away wait for a later run.
    static constexpr double MAX_DELAY_MS = 2147483647;

    explicit Expirations(Ref<ITimeService> timeService) : _timeService(std::move(timeService)) {}

    /// Replaces the end of that id; arms nothing.
    void add(const std::string& id, double at);
    /// Drops the ends that have passed by `now`, unreported, and arms the timeout for the next.
    void start(double now);
    /// Arms the timeout for the closest end after `now`, in place of any armed before.
    void run(double now);
    /// Reports and removes every end that has been reached, then arms the next.
    void dispatchExpired();
    /// The earliest end that lies after `now` and within the reach of a timeout; null when none.
    Ref<Expiration> getClosestExpiration(double now) const;
    /// Stops the timeout.
    void stop();

    core::Signal1<const std::string&> expired;

private:
    void disarm();

    Ref<ITimeService> _timeService;
    std::map<std::string, Ref<Expiration>> _expirations;
    int _timerId = -1;
};

/// The player's contractors, as the server reports them.
class ContractorsModel final : public IContractorsModel {
public:
    static void describe(ClassBuilder<ContractorsModel>& c);

    void initialize(const Value& initializeData) override;
    void dispatchContractorsChanged(const std::vector<std::string>& changedIds) override;
    Ref<ContractorVO> getContractor(const std::string& contractorId) const override;
    std::vector<Ref<ContractorVO>> getContractors() const override;
    Ref<ContractorVO> clearUnlockedContractorsAndGetLast() override;
    int getNewContractsCount(int playerLevel) const override;
    void updateContractors(const Value& contractors) override;
    Ref<QuestDefinition> getQuestDefinition(const std::string& contractorId,
                                            std::optional<int> questLevel = std::nullopt) const override;
    Ref<QuestDefinition> getCurrentQuestDefinition(const std::string& contractorId) const override;

    /// Stops the expiry timeout with the game.
    void destroy();

private:
    void onContractorExpired(const std::string& id);
    /// Parses one record and keeps it, with its endless quest.
    Ref<ContractorVO> store(const Value& record);

    Ref<core::IApplicationContext> _context;
    Ref<IDefinitionsDatabase> _definitionsDatabase;
    Ref<ITimeService> _timeService;
    std::map<std::string, Ref<ContractorVO>> _contractors;
    std::map<std::string, Ref<EndlessQuestDefinition>> _endlessQuestDefinition;
    Ref<Expirations> _expirations;
};

} // namespace duzeva::game
