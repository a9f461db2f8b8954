#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class IAttributeRenderer;
class MaterialsProgressDTO;
class ObjectiveTaskDTO;
class Train2DModelRenderer;

/// The picture of what a delivery objective asks for, in the controls that a row offers for it: a locomotive or wagon
/// by its thumbnail, a train set drawn, an era and tier by their icons, or any train by the kind's icon. Any control
/// may be missing.
struct TrainReferencePicture {
    Ref<ui::ICanHaveChildren> grpTrainPreview;
    Ref<ui::IHaveSkin> imgTrain;
    Ref<ui::IHaveSkin> imgTrainCommon;
    Ref<ui::IHaveSkin> imgMultiSlotBadge;

    /// A train set is drawn into `trainPreview`, which is made and put into `grpTrainPreview` when it is null.
    void show(ui::UIFactory* factory, const ObjectiveTaskDTO& data, Ref<Train2DModelRenderer>& trainPreview) const;
    /// Lets the thumbnail and the icons go.
    void release() const;
};

/// The icon of the UI package for any object of a kind, as the objective rows show it.
void showCommonIcon(ui::IHaveSkin* control, ui::UIFactory* factory, const std::string& objectTypeId);

/// What fills one objective row of a contract's detail, and gives back what it took when the row goes.
class IItemController : public virtual Object {
public:
    /// Releases the row's pictures and stops hearing its button. A second call does nothing.
    virtual void clear() = 0;
};

/// An objective row: it reports a tap on the row's button, from its making until `clear`.
class BaseItemController : public virtual IItemController {
public:
    /// A reached amount: white on the phone's dark rows, grey on the tablet's light ones. `ItemControllerFactory`
    /// sets it for the layout before it makes a row.
    static inline std::uint32_t COLOR_TEXT_DEFAULT = 0xFFFFFF;
    static constexpr std::uint32_t COLOR_TEXT_MISSING = 0xEB3223;

    BaseItemController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer, ObjectiveTaskDTO* current);
    ~BaseItemController() override;

    virtual void onItemTrigger();
    void clear() override;

    /// With the row's controller.
    core::Signal1<BaseItemController*>& onTrigger() { return _onTrigger; }
    /// The objective shown; null after `clear`.
    const Ref<ObjectiveTaskDTO>& current() const { return _current; }

protected:
    /// Done, or still missing, in the row's two value labels; the first coloured by whether it is reached.
    void showProgressPair(IAttributeRenderer& row) const;
    /// The common picture of the objective's object type, from the row's package.
    void showKindIcon(IAttributeRenderer& row) const;

    Ref<ui::UIFactory> _uiFactory;
    Ref<ui::IHaveInteraction> _btn;

private:
    core::Signal1<BaseItemController*> _onTrigger;
    Ref<ObjectiveTaskDTO> _current;
};

/// A material to deliver: its large icon and the amounts.
class GetMaterialController final : public BaseItemController {
public:
    GetMaterialController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer, ObjectiveTaskDTO* current);
};

/// An object of a named kind to build or place: its thumbnail, how many are still to come or a done mark, and what
/// the next one costs.
class AddObjectController final : public BaseItemController {
public:
    AddObjectController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer, ObjectiveTaskDTO* current);

    void clear() override;

    /// The materials of the objective's first price, one row each.
    static void showProgressedMaterialInfo(const std::vector<Ref<MaterialsProgressDTO>>* materialsProgress,
                                           ui::ListControl* listMaterials, ui::UIFactory* factory);

private:
    Ref<ui::IHaveSkin> _imgBuildItem;
    Ref<ui::IBaseControl> _grpProgressNumber;
    Ref<ui::IHaveText> _lblProgressNumber;
    Ref<ui::IBaseControl> _grpContractProgressComplete;
};

/// Any object of a kind to build or place: the kind's icon and the amounts.
class AddCommonObjectController final : public BaseItemController {
public:
    AddCommonObjectController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer,
                              ObjectiveTaskDTO* current);
};

/// A named object to clear away: its thumbnail and the amounts.
class RemoveObjectController final : public BaseItemController {
public:
    RemoveObjectController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer, ObjectiveTaskDTO* current);

    void clear() override;

private:
    Ref<ui::IHaveSkin> _imgIcon;
};

/// Any object of a kind to clear away: the kind's icon and the amounts.
class RemoveCommonObjectController final : public BaseItemController {
public:
    RemoveCommonObjectController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer,
                                 ObjectiveTaskDTO* current);
};

/// Something to send by train: a locomotive or wagon by its thumbnail, a train set drawn, an era and tier by their
/// icons, or any train by the common icon. An objective for any train set cannot be tapped.
class DeliveryTrainController final : public BaseItemController {
public:
    DeliveryTrainController(ui::UIFactory* uiFactory, IAttributeRenderer* attributeRenderer, ObjectiveTaskDTO* current);

    void clear() override;
    void showReferencePicture(ui::UIFactory* factory, const ObjectiveTaskDTO& data);

private:
    Ref<Train2DModelRenderer> _trainPreview;
    TrainReferencePicture _picture;
};

} // namespace duzeva::game
