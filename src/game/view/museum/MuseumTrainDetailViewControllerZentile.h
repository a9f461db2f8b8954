#pragma once

#include "game/view/gui/BaseViewController.h"

#include <vector>

namespace duzeva::ui {
class Button;
class IBaseControl;
class ICanHaveChildren;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
class Scroller;
} // namespace duzeva::ui

namespace duzeva::game {

class IPlayerModel;
class ListControlArrows;
class LocomotiveDefinition;
class MuseumModel;
class MuseumTrainDetailAttributesControllerZentile;
class MuseumTrainDetailViewData;
class SetAndMultiSlotBadgeController;
class TrainPartDefinition;
class TrainPreviewSpriteZentile;

/// One locomotive of the museum at full size: its drawing, in grey until it is collected, its attributes, the wagons
/// of its set, its story with a link to where the story comes from, and a buy button while it can be bought.
/// Previous and next step through the list that the player picked it from. On a phone the story and the wagons share
/// one place, and a button switches between them.
class MuseumTrainDetailViewControllerZentile final : public BaseViewController {
public:
    /// The only language whose players are offered the story's source.
    static constexpr const char* TEXT_SOURCE_LANG_CODE = "en";
    /// The wagon list shows this many at once; more need its arrows.
    static constexpr int WAGONS_PER_PAGE = 4;

    static void describe(ClassBuilder<MuseumTrainDetailViewControllerZentile>& c);

    static int clamp(int value, int min, int max);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;

    const Ref<TrainPartDefinition>& shownPart() const { return _trainPartDef; }
    const Ref<TrainPreviewSpriteZentile>& preview() const { return _trainPreview; }
    const Ref<ListControlArrows>& wagonArrows() const { return _wagonArrows; }

    // The controls, by the names that the view gives them
    Ref<ui::IHaveSkin> imgHeader;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnBack;
    Ref<ui::Scroller> scMoveHorizontal;
    Ref<ui::Scroller> scMoveVertical;
    Ref<ui::ICanHaveChildren> scMove;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IBaseControl> lblOrigin;
    Ref<ui::IHaveText> lblInfo;
    Ref<ui::Button> btnSource;
    Ref<ui::ICanHaveChildren> scAttributes;
    /// Where a view has a panel behind the rows, the tier's colour washes it rather than the rows themselves.
    Ref<ui::IBaseControl> scAttributesBackground;
    Ref<ui::ListControl> listItems;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveSkin> imgMultiSlotBadge;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveText> lblNotCollected;
    Ref<ui::IHaveInteraction> btnBuy;
    Ref<ui::IHaveInteraction> btnNextList;
    Ref<ui::IHaveInteraction> btnPrevList;
    Ref<ui::IHaveInteraction> btnDownload;
    // A phone's, looked up only there
    Ref<ui::IHaveInteraction> btnShow;
    Ref<ui::IHaveText> btnShowText;
    Ref<ui::IBaseControl> scInfo;

private:
    void updateData();
    void showStory(const LocomotiveDefinition* locomotive, bool collected);
    /// The source's text, or empty when there is none to offer.
    std::string sourceText(const LocomotiveDefinition& locomotive) const;
    void updateButtons();
    int shownIndex() const;
    void showInfoPanel();
    void showWagonsPanel();

    void onMuseumLocoAdded(LocomotiveDefinition* locomotive);
    void onBtnShowTriggered();
    void onDonwloadTriggered();
    void onSourceTriggered();
    void onBtnBuyTriggered();
    void onBtnPreviousTriggered();
    void onBtnNextTriggered();
    void stepTo(int index);
    void onBtnBackTriggered();
    void onBtnCloseTriggered();

    Ref<TrainPartDefinition> _trainPartDef;
    std::vector<Ref<TrainPartDefinition>> _trainPartDefList;
    /// The opening whose part and list are shown; a screen closed over this one leaves them as the player left them.
    Weak<MuseumTrainDetailViewData> _openedWith;
    Ref<TrainPreviewSpriteZentile> _trainPreview;
    Ref<MuseumTrainDetailAttributesControllerZentile> _locoAttributesController;
    Ref<SetAndMultiSlotBadgeController> _setAndMultiSlotBadgeController;
    Ref<ListControlArrows> _wagonArrows;

    Ref<MuseumModel> museumModel;
    Ref<IPlayerModel> playerModel;
};

} // namespace duzeva::game
