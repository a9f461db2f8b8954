#pragma once

#include "game/core/util/StringMap.h"
#include "runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::game {

class Definition;
class QuestDefinition;
class QuestDefinitionObjective;

/// One material of one price of an objective: what is still needed of it, and what the paying side holds.
class MaterialProgressDTO final : public virtual Object {
public:
    MaterialProgressDTO(std::string materialId, double priceValue, double currentValue, bool isEnoughForOne)
        : _materialId(std::move(materialId)),
          _priceValue(priceValue),
          _currentValue(currentValue),
          _isEnoughForOne(isEnoughForOne) {}

    const std::string& materialId() const { return _materialId; }
    /// The amount of the material that the objective's remaining units cost.
    double priceValue() const { return _priceValue; }
    /// The amount that the paying side holds now.
    double currentValue() const { return _currentValue; }
    /// The paying side can afford one more unit.
    bool isEnoughForOne() const { return _isEnoughForOne; }

private:
    std::string _materialId;
    double _priceValue;
    double _currentValue;
    bool _isEnoughForOne;
};

/// One price of an objective, material by material in the price's order.
class MaterialsProgressDTO final : public virtual Object {
public:
    /// In the order added, repeats kept.
    const std::vector<std::string>& materialIds() const { return _materialIds; }
    /// The row last added for the material, or null.
    Ref<MaterialProgressDTO> getDto(const std::string& materialId) const;
    void add(const Ref<MaterialProgressDTO>& materialDTO);

private:
    std::vector<std::string> _materialIds;
    StringMap<Ref<MaterialProgressDTO>> _data;
};

/// One objective of a contractor's current quest, as the contract views draw it.
class ObjectiveTaskDTO final : public virtual Object {
public:
    ObjectiveTaskDTO(Ref<QuestDefinitionObjective> questDefinitionObjective, double currentProgressAmount,
                     Ref<Definition> objectDefinition,
                     std::optional<std::vector<Ref<MaterialsProgressDTO>>> materialsProgress)
        : _questDefinitionObjective(std::move(questDefinitionObjective)),
          _currentProgressAmount(currentProgressAmount),
          _objectDefinition(std::move(objectDefinition)),
          _materialsProgress(std::move(materialsProgress)) {}

    const Ref<QuestDefinitionObjective>& questDefinitionObjective() const { return _questDefinitionObjective; }
    /// How much of the objective is done; 0 when the contractor has no current quest.
    double currentProgressAmount() const { return _currentProgressAmount; }
    /// What the objective names; null when it names nothing, or nothing that exists.
    const Ref<Definition>& objectDefinition() const { return _objectDefinition; }
    /// One entry a price of the objective, in its order; none when the objective has no prices.
    const std::optional<std::vector<Ref<MaterialsProgressDTO>>>& materialsProgress() const {
        return _materialsProgress;
    }

private:
    Ref<QuestDefinitionObjective> _questDefinitionObjective;
    double _currentProgressAmount;
    Ref<Definition> _objectDefinition;
    std::optional<std::vector<Ref<MaterialsProgressDTO>>> _materialsProgress;
};

/// A contractor's current quest as the contract views draw it: its sentence, the note on when it opens or whether it
/// is the last for now, and its objectives. A snapshot, built whenever a row or the detail is filled.
class ContractObjectiveDTO final : public virtual Object {
public:
    ContractObjectiveDTO(Ref<QuestDefinition> questDef, std::string conditionText, std::string objectiveText,
                         std::string finishText, std::vector<Ref<ObjectiveTaskDTO>> objectives)
        : _questDef(std::move(questDef)),
          _conditionText(std::move(conditionText)),
          _objectiveText(std::move(objectiveText)),
          _finishText(std::move(finishText)),
          _objectives(std::move(objectives)) {}

    const Ref<QuestDefinition>& questDefinition() const { return _questDef; }
    /// The word between the two objectives of an either-or quest; empty for any other.
    const std::string& conditionText() const { return _conditionText; }
    const std::string& objectiveText() const { return _objectiveText; }
    /// Why the quest cannot be worked on: it has not started, or it is the last for now. Empty otherwise.
    const std::string& finishText() const { return _finishText; }
    /// In the order of the quest definition.
    const std::vector<Ref<ObjectiveTaskDTO>>& objectives() const { return _objectives; }

private:
    Ref<QuestDefinition> _questDef;
    std::string _conditionText;
    std::string _objectiveText;
    std::string _finishText;
    std::vector<Ref<ObjectiveTaskDTO>> _objectives;
};

} // namespace duzeva::game
