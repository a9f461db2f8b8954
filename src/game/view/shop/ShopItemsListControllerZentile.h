#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/shop/IShopItemRendererViewDelegateZentile.h"

#include <map>
#include <optional>
#include <string>

namespace duzeva::ui {
class IBaseControl;
class IHaveInteraction;
class IHaveText;
class ListControl;
class ListProvider;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class ListControlArrows;

/// What happened on a tile of the shop's list.
class ShopItemsListControllerActionZentile final : public virtual Object {
public:
    static constexpr const char* BUY_TRIGGERED = "BUY_TRIGGERED";
    static constexpr const char* INFO_ITEM_TRIGGERED = "INFO_ITEM_TRIGGERED";
    static constexpr const char* DISPLAYED = "DISPLAYED";

    ShopItemsListControllerActionZentile(std::string action, Ref<BaseItemDTO> itemDto)
        : action(std::move(action)), itemDto(std::move(itemDto)) {}

    std::string action;
    Ref<BaseItemDTO> itemDto;
};

/// The shop's paged list of tiles. It remembers where the player left each category's list, shows a text when a list
/// is empty, and turns whatever happens on a tile into one action for the shop screen.
class ShopItemsListControllerZentile final : public BaseViewController,
                                             public virtual IShopItemRendererViewDelegateZentile {
public:
    static void describe(ClassBuilder<ShopItemsListControllerZentile>& c);

    explicit ShopItemsListControllerZentile(ui::View* hostView);

    void created() override;
    void destroy() override;

    /// Shows a category's items: at the position last seen in that category, unless told to ignore it, else with the
    /// item `toDisplayIndex` at the start. An empty text of none shows the list's own.
    void setListData(const Ref<ui::ListProvider>& dataProvider, const std::string& categoryUId, int toDisplayIndex = 0,
                     bool ignorePreviewListPosition = false, const std::optional<std::string>& emptyMessage = {});
    /// Shows a search result from its start. Scrolling through it is remembered for no category.
    void setListDataSearch(const Ref<ui::ListProvider>& dataProvider,
                           const std::optional<std::string>& emptyMessage = {});
    void showEmptyText(bool show, const std::optional<std::string>& emptyMessage);
    void show();
    void hide();
    /// Stamps the first tile of the price.
    void showPurchaseAnimation(const std::string& priceId);
    const Ref<ui::ListProvider>& currentListDataProvider() const;
    /// The position remembered for a category, if any.
    std::optional<int> listPosition(const std::string& categoryUId) const;

    ui::UIFactory* uiFactory() const override { return BaseViewController::uiFactory(); }
    core::Signal1<std::string>& onUpdatedSignal() override { return _onUpdatedSignal; }
    void onItemBuyTriggered(BaseItemDTO* itemDto) override;
    void onItemThumbTriggered(BaseItemDTO* itemDto) override;
    void onItemDisplayed(BaseItemDTO* itemDto) override;
    IBuyValidationService* validationService() const override;

    core::Signal1<ShopItemsListControllerActionZentile*>& onAction() { return _onAction; }

    Ref<ui::ListControl> listItems;
    Ref<ui::IBaseControl> scEmptyText;
    Ref<ui::IHaveText> lblEmptyText;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnBegin;

private:
    void onListScrollComplete();
    void dispatchAction(const char* action, BaseItemDTO* itemDto);

    Ref<ui::View> _hostView;
    std::map<std::string, int> _listPositions;
    std::optional<std::string> _categoriesUId;
    core::Signal1<std::string> _onUpdatedSignal;
    core::Signal1<ShopItemsListControllerActionZentile*> _onAction;
    Ref<ListControlArrows> _arrows;
    Ref<IBuyValidationService> _validationService;
};

} // namespace duzeva::game
