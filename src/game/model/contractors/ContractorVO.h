#pragma once

#include "game/definitions/QuestDefinition.h"
#include "game/model/friends/IFriendData.h"
#include "runtime/Value.h"

#include <map>
#include <string>

namespace duzeva::game {

class ContractorDefinition;
class IDefinitionsDatabase;

/// How far the player has come with one objective of a contractor's current quest.
class ObjectiveProgress final : public virtual Object {
public:
    ObjectiveProgress(std::string objectiveId, const Value& entry);

    const std::string& objectiveId() const { return _objectiveId; }
    double amount() const { return _amount; }

private:
    std::string _objectiveId;
    double _amount = 0;
};

/// The quest that a contractor has the player working on.
class QuestVO final : public virtual Object {
public:
    /// Null gives level 0, unfinished, without progress.
    explicit QuestVO(const Value& data);

    /// The server marks the last quest that it has for now with a progress entry "exists".
    bool isLastQuestForNow() const { return _progress.contains(LAST_QUEST_MARK); }
    int questLevel() const { return _questLevel; }
    /// The objectives are fulfilled and the reward waits to be collected.
    bool isFinished() const { return _finished; }
    bool hasSomeProgress() const { return _hasSomeProgress; }
    /// NaN for an objective without an entry, which is not the same as none done.
    double getCurrentProgressAmount(const std::string& objectiveId) const;
    /// The quest's own definition, for contractors whose quests the table lacks; null when absent.
    const Value& infiniteQuestDefinitionObject() const { return _infiniteQuestDefinitionObject; }

private:
    static constexpr const char* LAST_QUEST_MARK = "exists";

    std::map<std::string, Ref<ObjectiveProgress>> _progress;
    int _questLevel = 0;
    bool _finished = false;
    bool _hasSomeProgress = false;
    Value _infiniteQuestDefinitionObject;
};

/// A quest that the server describes itself, for an endless or fleet-scaled contractor.
class EndlessQuestDefinition final : public QuestDefinition {
public:
    static constexpr const char* OBJECT_TYPE_ID = "EndlessQuestDefinition";

    explicit EndlessQuestDefinition(const Value& data);

    /// The entries of an object or a list, as the text of a JSON list; "[]" for null.
    static std::string prepareDataToCorrectFormat(const Value& data);
};

/// One contractor as the server reports it: its station, its current quest and the player's pin.
///
/// It also stands in for a friend where an international train goes to a contractor.
class ContractorVO final : public IFriendData {
public:
    /// The next pin number to hand out. It only grows while the process runs, past every order id received.
    static int NEXT_PIN_ORDERO_ID;

    static Ref<ContractorVO> parseFromJSON(const Value& data, const IDefinitionsDatabase& definitionsDatabase);

    const std::string& contractorId() const { return _contractorId; }
    bool isFinished() const { return _isFinished; }
    bool isFuture() const { return _isFuture; }
    bool isPinned() const { return _pinOrderId > 0; }
    int pinOrderId() const { return _pinOrderId; }
    /// Pins the contractor after all others; gives its new number.
    int assignNextPinOrderId();
    int clearPinOrderId();
    /// 1 without a quest.
    int currentQuestLevel() const;
    /// Null only for a future contractor.
    const Ref<QuestVO>& currentQuest() const { return _quest; }
    const std::string& stationId() const { return _stationId; }
    /// Null when the table has no such contractor.
    const Ref<ContractorDefinition>& definition() const { return _def; }

    bool isSeasonalFinished() const;
    bool isFleetScaleLastQuest() const;
    bool isSeasonal() const;
    bool showPlayAgain() const { return !hasSomeProgress() && !_playAgainConfirmed; }
    /// Never below 0.
    double getRemainingTime(double nowMs) const;
    /// Infinite without a definition.
    double getEndTime() const;
    /// Beyond the first quest, or some progress in it.
    bool hasSomeProgress() const;
    bool playAgainConfirmed() const { return _playAgainConfirmed; }
    bool setPlayAgainConfirmed(bool value) { return _playAgainConfirmed = value; }

    std::string id() const override;
    std::string fullName() const override;
    std::string firstName() const override { return fullName(); }
    int level() const override { return 0; }
    double xp() const override { return 0; }
    bool isNew() const override { return false; }
    bool isMrBill() const override { return false; }
    bool hasTrain() const override { return false; }
    bool canWakeup() const override { return false; }
    std::string facebookId() const override { return {}; }
    std::string quillId() const override { return {}; }
    std::optional<std::string> contractorAvatarId() const override;

    /// Became available, and the player has not opened the contracts since.
    bool isJustUnlocked = false;

private:
    /// A contractor without a definition cannot answer this.
    const ContractorDefinition& requireDefinition() const;

    std::string _contractorId;
    std::string _stationId;
    Ref<QuestVO> _quest;
    bool _isFinished = false;
    bool _playAgainConfirmed = false;
    bool _isFuture = false;
    int _pinOrderId = 0;
    Ref<ContractorDefinition> _def;
};

} // namespace duzeva::game
