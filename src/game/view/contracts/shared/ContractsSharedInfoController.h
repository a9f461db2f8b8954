#pragma once

#include "runtime/ClassBuilder.h"
#include "runtime/Object.h"

#include <optional>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveProgress;
class IHaveText;
class IView;
} // namespace duzeva::ui

namespace duzeva::game {

class ContractorDefinition;
class ContractorVO;
class TrainModel;

/// The head block of a contractor wherever one is shown: name, unlock level, marks, progress, season's end,
/// difficulty and, in the list, the time until its next train arrives. It keeps nothing between calls.
class ContractsSharedInfoController final : public virtual Object {
public:
    static void describe(ClassBuilder<ContractsSharedInfoController>& c);

    explicit ContractsSharedInfoController(ui::IView* view);
    ~ContractsSharedInfoController() override;

    /// Draws the contractor at `now` (ms of server time).
    void update(const ContractorVO& contractorVO, double now);
    /// One of five badges; endless contractors and difficulty 0 get the endless one.
    void showContractorDifficultyGfx(const ContractorDefinition& definition);
    /// Without a train the name shows; with one, its arrival time, in the name's place except on phones.
    void updateTrainTime(const TrainModel* train, std::optional<double> currentServerTime = std::nullopt);

private:
    ui::IView* _view;
    Ref<ui::IHaveText> lblContractorName;
    Ref<ui::IHaveText> lblContractProgress;
    Ref<ui::IBaseControl> grpEasy;
    Ref<ui::IBaseControl> grpMedium;
    Ref<ui::IBaseControl> grpHard;
    Ref<ui::IBaseControl> grpSeasonal;
    Ref<ui::IBaseControl> grpInfinite;
    Ref<ui::IHaveText> lblLevelMsg;
    Ref<ui::IHaveProgress> pbProgress;
    Ref<ui::IHaveText> lblTrainTime;
    Ref<ui::IBaseControl> grpTrainTime;
    Ref<ui::IBaseControl> imgNew;
    Ref<ui::IBaseControl> grpNotification;
    Ref<ui::ICanHaveChildren> scCountdown;
    Ref<ui::IHaveText> lblCountdown;
};

} // namespace duzeva::game
