#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ICanHaveChildren;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class IViewControllerDelegate;
class TrainHistoryDTO;
class Train2DModelRenderer;

/// One received international train in the history: the sender's picture and name, the date, the train, and what it
/// brought. Either arrow folds the detail in or out; each new entry starts with it out.
class ITHistoryTrainViewController final : public ui::BaseListController {
public:
    static constexpr double TRAIN_SCALE = 0.62;
    static constexpr const char* UNKNOWN_SENDER_TEXTURE = "john-doe-icon";

    static void describe(ClassBuilder<ITHistoryTrainViewController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

    bool detailOpened() const { return _detailOpened; }

    // The controls, by the names that the row's view gives them.
    Ref<ui::IHaveSkin> imgBackground;
    Ref<ui::IHaveSkin> imgPicture;
    Ref<ui::IHaveInteraction> btnRightArrow;
    Ref<ui::IHaveInteraction> btnLeftArrow;
    Ref<ui::ICanHaveChildren> scTrainPreview;
    Ref<ui::IBaseControl> scHistoryDetails;
    Ref<ui::IHaveText> lblName;
    Ref<ui::IHaveText> lblDateNumber;
    Ref<ui::ICanHaveChildren> lgMaterials;

private:
    void deinit();
    void onArrowTrigger();
    void updateMenu();
    void show();
    void showMaterials();
    void releasePicture();

    Ref<Train2DModelRenderer> _trainRenderer;
    Ref<AttributeRendererFactory> _materialsFactory;
    Weak<IViewControllerDelegate> _listContext;
    Ref<TrainHistoryDTO> _entry;
    bool _detailOpened = true;
};

} // namespace duzeva::game
