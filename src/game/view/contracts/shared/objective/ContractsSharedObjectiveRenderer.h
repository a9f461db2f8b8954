#pragma once

#include "ui/list/BaseListController.h"

#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class IContractsSharedObjectiveRendererDelegate;
class MaterialsProgressDTO;
class ObjectiveTaskDTO;
class Train2DModelRenderer;

/// One row of a contract's objectives in the list's preview: an objective and whose quest it is.
class ContractsSharedObjectiveRendererDTO final : public virtual Object {
public:
    ContractsSharedObjectiveRendererDTO(Ref<ObjectiveTaskDTO> objectiveTaskDTO, std::string contractorId)
        : _objectiveTaskDTO(std::move(objectiveTaskDTO)), _contractorId(std::move(contractorId)) {}

    const Ref<ObjectiveTaskDTO>& objectiveTaskDTO() const { return _objectiveTaskDTO; }
    const std::string& contractorId() const { return _contractorId; }

private:
    Ref<ObjectiveTaskDTO> _objectiveTaskDTO;
    std::string _contractorId;
};

/// One objective in the contract list's preview: a picture of what it asks for, and how much is done, required and
/// still missing. The view's state follows the objective's action. It may get its objective before its panel; it
/// then shows it once the panel is there.
class ContractsSharedObjectiveRenderer final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<ContractsSharedObjectiveRenderer>& c);

    static constexpr const char* STATE_DEFAULT = "default";
    static constexpr const char* STATE_BUILD = "BUILD";
    static constexpr const char* STATE_SELL = "SELL";
    static constexpr const char* STATE_DELIVER_MATERIAL = "DELIVER_MATERIAL";
    static constexpr const char* STATE_DELIVER_TRAIN = "DELIVER_TRAIN";
    static constexpr const char* STATE_DELIVER_TRAIN_SET = "DELIVER_TRAIN_SET";

    void setView(ui::IView* view) override;
    /// The panel must be an `IContractsSharedObjectiveRendererDelegate`.
    void setContext(const Value& value) override;
    void setData(const Value& data) override;
    void destroy() override;

    void update(const ObjectiveTaskDTO& task);
    /// Done, required and still missing, in whichever of the three labels the state has.
    void showProgress(bool done, const ObjectiveTaskDTO& task, ui::IHaveText* progress, ui::IHaveText* maximum,
                      ui::IHaveText* number);
    void showProgressedMaterialInfo(const std::vector<Ref<MaterialsProgressDTO>>* materialsProgress);
    void showReferencePicture(const ObjectiveTaskDTO& task);
    /// The panel is taken down: the pictures go, and come again with the next objective.
    void onDeinitScreen();

private:
    void releasePictures();

    Ref<ui::IBaseControl> grpProgressNumber;
    Ref<ui::IHaveText> lblProgressNumber;
    Ref<ui::IHaveSkin> imgBuildItem;
    Ref<ui::ICanHaveChildren> grpContractProgressComplete;
    Ref<ui::ListControl> listContractProgressBuild;
    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveText> lblMaterialProgress;
    Ref<ui::IHaveText> lblMaterialProgressMax;
    Ref<ui::IHaveText> lblMaterialProgressNumber;
    Ref<ui::IHaveSkin> imgSellItemCommon;
    Ref<ui::IHaveSkin> imgSellItem;
    Ref<ui::IHaveText> lblSellProgress;
    Ref<ui::IHaveText> lblSellProgressMax;
    Ref<ui::IHaveText> lblSellProgressNumber;
    Ref<ui::IHaveSkin> imgTrainCommon;
    Ref<ui::IHaveSkin> imgTrain;
    Ref<ui::ICanHaveChildren> grpTrainPreview;
    Ref<ui::IHaveSkin> imgMultiSlotBadge;
    Ref<ui::IBaseControl> imgComplete;
    Ref<ui::IHaveText> lblTrainProgress;
    Ref<ui::IHaveText> lblTrainProgressMax;
    Ref<ui::IHaveText> lblTrainProgressNumber;

    Ref<Train2DModelRenderer> _trainPreview;
    Ref<ContractsSharedObjectiveRendererDTO> _rendererDTO;
    Weak<IContractsSharedObjectiveRendererDelegate> _listContext;
};

} // namespace duzeva::game
