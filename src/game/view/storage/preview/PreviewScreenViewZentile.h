#pragma once

#include "core/signals/Signal.h"
#include "runtime/Object.h"

#include <optional>
#include <string>
#include <vector>

namespace duzeva::ui {
class Button;
class ListControl;
class ListProvider;
class ICanHaveChildren;
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class NestedView;
class Scroller;
class ToggleButton;
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseItemDTO;
class BulkAttributesController;
class IAttributesController;
class IBuyValidationService;
class ItemCountDisplay;
class PreviewButtonsControllerZentile;
class RequirementsAttributesController;
class SetAndMultiSlotBadgeController;
class StampFade;
class TrainPreviewSpriteZentile;

/// What the player chose in an item's preview; the screen that shows the preview acts on it.
struct PreviewScreenViewAction {
    static constexpr const char* CLOSE = "PreviewScreenViewAction.CLOSE";
    static constexpr const char* BACK = "PreviewScreenViewAction.BACK";
    static constexpr const char* SELL = "PreviewScreenViewAction.SELL";
    static constexpr const char* USE = "PreviewScreenViewAction.USE";
    static constexpr const char* BUY = "PreviewScreenViewAction.BUY";
    static constexpr const char* NEXT = "PreviewScreenViewAction.NEXT";
    static constexpr const char* PREV = "PreviewScreenViewAction.PREV";
    static constexpr const char* END = "PreviewScreenViewAction.END";
    static constexpr const char* BEGIN = "PreviewScreenViewAction.BEGIN";
};

/// One item shown large in place of a screen's list: drawn on its ground by day or night, with its name, a
/// locomotive's era and profit, the counts in storage, its badges, the attribute panels that the screen adds, and its
/// use, sell or buy buttons. It drives a nested view of the screen's own view and decides nothing: every choice leaves
/// as one action on `onAction`, and the screen says when the preview is shown.
class PreviewScreenViewZentile final : public virtual Object {
public:
    static constexpr const char* BULK_STATE = "BULK";
    static constexpr const char* DEFAULT_STATE = "default";

    static void describe(ClassBuilder<PreviewScreenViewZentile>& c);

    /// `validationService` may be null only for a screen that previews no priced item.
    PreviewScreenViewZentile(ui::NestedView* holder, ui::UIFactory* uiFactory,
                             IBuyValidationService* validationService);

    /// The panel is updated with every item shown after it, in the order the panels were added.
    void addAttributesController(IAttributesController* controller);
    /// Also keeps the panel as the requirements, which decide whether the item can be bought.
    void addRequaAttributesController(RequirementsAttributesController* controller);
    /// From then on the use, sell and buy buttons stay hidden.
    void hideAllButtons();

    void show(BaseItemDTO* data);
    /// Shows the current item again; nothing before the first `show`.
    void update();
    /// The current item stays; its drawing goes, and with it any picture still on its way.
    void hide();
    bool isShowed() const;
    const Ref<BaseItemDTO>& currentData() const { return _data; }

    /// `index` is the item's place in the screen's list of `max` items.
    void showArrows(int index, int max);
    void hideArrows();
    void showPurchaseAnimation();
    void updateStorageInfo();

    /// Where a screen's list of `length` items is left for by a navigation action from the item at `index`: none for
    /// any other action. The place may lie outside the list.
    static std::optional<int> navigationTarget(const std::string& action, int index, int length);
    /// The current item's place in a list, or -1.
    int currentIndexIn(const ui::ListProvider* provider) const;
    /// While shown, centres the list on the current item, so that the player returns to where the preview was.
    void scrollToCurrent(ui::ListControl* list) const;

    core::Signal1<std::string>& onAction() { return _onAction; }
    const Ref<TrainPreviewSpriteZentile>& trainPreview() const { return _trainPreview; }
    void destroy();

    Ref<ui::IHaveInteraction> btnBack;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveSkin> grpCaption;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IBaseControl> grpLocomotiveInfo;
    Ref<ui::IBaseControl> imgLocomotiveInfo;
    Ref<ui::IHaveText> lblEraInfo;
    Ref<ui::IHaveText> lblProfit;
    Ref<ui::IHaveText> lblProfitInfo;
    Ref<ui::IBaseControl> scAttributesBackground;
    Ref<ui::IBaseControl> grpThumbnail;
    Ref<ui::IHaveSkin> imgThumbnail;
    Ref<ui::Scroller> scMoveHorizontal;
    Ref<ui::Scroller> scMoveVertical;
    Ref<ui::ICanHaveChildren> scMove;
    Ref<ui::IHaveSkin> imgSet;
    Ref<ui::IHaveSkin> imgMultiSlotBadge;
    Ref<ui::IBaseControl> imgStamp;
    Ref<ui::IHaveText> lblCaptionInfo;
    Ref<ui::ToggleButton> btnDayNight;
    Ref<ui::ToggleButton> btnZoom;
    Ref<ui::Button> btnDownload;
    Ref<ui::ICanHaveChildren> scAttributes;
    Ref<ui::ICanHaveChildren> scAttributesReq;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnBegin;

private:
    void render();
    void onBackButton();
    void onCloseButton();
    void onDayNightTriggered();
    void onZoomTriggered();
    void onDownloadTriggered();
    void onBuyTrigger();
    void onSellTriggered();
    void onUseTriggered();
    void moveDayNight(double by);

    Ref<ui::NestedView> _nestedView;
    Ref<SetAndMultiSlotBadgeController> _setAndMultiSlotBadgeController;
    Ref<BaseItemDTO> _data;
    Ref<TrainPreviewSpriteZentile> _trainPreview;
    std::vector<Ref<IAttributesController>> _attributesControllers;
    Ref<PreviewButtonsControllerZentile> _buttonsController;
    Ref<BulkAttributesController> _bulkAttributesController;
    Ref<RequirementsAttributesController> _requirementsAttributesController;
    Ref<StampFade> _stampFade;
    core::Signal1<std::string> _onAction;
    Ref<ItemCountDisplay> _countDisplay;
    Ref<ui::UIFactory> _uiFactory;
    // The rows are drawn in several widths; in the panels they all take the panel's width, as on the cards.
    double _attributesWidth = 0;
    double _requirementsWidth = 0;
};

} // namespace duzeva::game
