#pragma once

#include "game/view/trains/assembly/dragdrop/ICYDragDropControllerDelegate.h"
#include "game/view/trains/assembly/dragdrop/ICYDragDropControllerZentile.h"

#include "zentile2d/geom/GPoint.h"

#include <string>

namespace duzeva::ui {
class Button;
class IBaseControl;
class IHaveSkin;
class IHaveText;
class Group;
class TouchManager;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class ICYDragDropControllerZentileDelegate;
class ZentileTrain;

/// The strip of the construction yard on which the train is put together, with the train's info panel, the marker of
/// the wagons still missing, the remove button, the rail backgrounds and the catchers that end the drags. Every part
/// that joins or leaves the strip passes through it and is reported to the screen, so that the strip always holds
/// exactly what was taken from storage. The train is laid out from the last wagon on the left to the locomotive on
/// the right.
class CYDragDropControllerZentile final : public ICYDragDropControllerDelegate, public ICYDragDropControllerZentile {
public:
    static void describe(ClassBuilder<CYDragDropControllerZentile>& c);

    /// The strip leaves this much room left of the add marker.
    static constexpr int GROUP_OFFSET = 600;
    /// The bands at the strip's edges in which a dragged part scrolls it.
    static constexpr int MOVE_AREA_WIDTH = 500;
    /// Between the strip's bottom and the train's.
    static constexpr int MOBILE_RAIL_OFFSET = 25;
    static constexpr int TABLET_RAIL_OFFSET = 50;
    /// Vertical travel of a finger on the strip past which it pulls a part out of the train; exactly this does not.
    static constexpr int DRAG_THRESHOLD = 20;

    CYDragDropControllerZentile(ICYDragDropControllerZentileDelegate* cyView, Ref<ui::View> view);

    /// Whether a finger that has moved this far vertically since its drag began pulls a part out.
    static bool isPastDragThreshold(double verticalMovement);
    /// The distance from the train's left end to the right end of that wagon; 0 for no wagon.
    static int getWagonOffset(const ZentileTrain& train, int index);

    // ICYDragDropControllerZentile
    void showTrain(const ITrain* train, const std::vector<Ref<TrainPartDefinition>>& trainParts) override;
    Ref<ITrain> getTrain() const override;
    void restoreTrain(const TrainModel* trainModel) override;
    void disassembleTrain() override;
    void clean() override;
    void destroy() override;
    bool publicAddTrainPart(TrainPartDefinition* trainPartDefinition, bool overrideCheck = false) override;
    int addWagonWithQuantity(WagonDefinition* definition, int count) override;

    // ICYDragDropControllerDelegate
    Train2DModelRenderer* train() const override { return _train.get(); }
    void resizeDropArea() override;
    void resizeShuffleArea() override;
    bool overLeftMoveArea() const override;
    bool overRightMoveArea() const override;
    void moveScroll(int moveSpeed) override;
    void sendRemoveTrainPart(TrainPartDefinition* trainPart) override;
    void removeTrainPartGraphics(int wagonIndex) override;
    void previewDrag(bool value) override;
    void showCancelArea(bool visibility, bool selected) override;
    bool overDropTargetScroll(DropTargetScrollContainer* dropTargetScroll) const override;
    bool publicAddTrainPartAtIndex(TrainPartDefinition* trainPartDefinition, int index,
                                   bool overrideCheck = false) override;
    void addTrainPartDTO(DragDropDTO* dragDropDTO) override;
    void disassembleTrainInternal(const ITrain* train) override;

    /// Stops listening for the finger on the strip, when the screen is closed.
    void onTrainDragStop();
    /// The remove button: every wagon, or the locomotive when there are none.
    void onBtnRemoveTriggered();
    int dropIndex() const { return _dropIndex; }

    Ref<DropTargetScrollContainer> dtscTrainPreview;
    Ref<DropTargetScrollContainer> dtscCancelArea;
    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveText> lblTrainName;
    Ref<ui::IHaveSkin> imgSetTrain;
    Ref<ui::IHaveText> lblSetName;
    Ref<ui::IHaveText> lblWagons;
    Ref<ui::IHaveText> lblPower;
    Ref<ui::IHaveSkin> imgTax;
    Ref<ui::IHaveText> lblTaxValue;
    Ref<ui::IHaveSkin> imgClassicBackground;
    Ref<ui::IHaveSkin> imgMaglevBackground;
    Ref<ui::IHaveSkin> imgHyperloopBackground;
    Ref<ui::IBaseControl> scUnderHyperloop;
    Ref<ui::Button> btnRemove;
    Ref<ui::Group> grpAdd;
    Ref<ui::IHaveText> lblProgressNumber;
    Ref<ui::Button> shuffleDropArea;
    Ref<ui::Button> createDropArea;

private:
    bool addTrainPart(TrainPartDefinition* trainPartDefinition, int index = -1, bool overrideCheck = false);
    void addTrainPartGraphics(TrainPartDefinition* definition, int index);
    void sendAddTrainPart(TrainPartDefinition* trainPart);
    void layOut();
    /// The scroll position nearest to that one at which a train that fits the strip shows whole.
    int keepTrainInSight(int scrollPosition) const;
    void addTrainToTrainPreview();
    void updateTrainInfo();
    void updateInfoWagon();
    void updateViewForRailType(const std::string& railType);
    void onTrainResize();
    void onCreateDragEnd();
    void onShuffleDragEnd();
    void onTrainDragStart();
    void onDragMove(ui::TouchManager* touchManager);
    bool insideBorders(zentile::GPoint topLeft, zentile::GPoint rightBottom) const;
    int railOffset() const;
    ZentileTrain& drawing() const;

    Ref<ui::View> _view;
    Weak<ICYDragDropControllerZentileDelegate> _cyView;
    Ref<Train2DModelRenderer> _train;
    int _dropIndex = 0;
    bool _listening = false;
};

} // namespace duzeva::game
