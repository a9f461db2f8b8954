/*
 * Stands between the storage tiles and the yard's screen: tiles reach it through the list
 * interface, and their presses go on to a delegate. Entries come in through setListData, which
 * shares the current category id and the map of places with the scroll handler. The constructor
 * maps the list control, and created() must run before entries are shown, as it tells the list
 * which tile class to use.
 */
#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/trains/assembly/storage/ICYStorageListControllerZentile.h"

#include <map>
#include <string>

namespace duzeva::ui {
class ComponentsMap;
class ListControl;
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class Definition;
class ICYStorageListControllerDelegateZentile;
class IStorageModel;

/// The yard's list of storage tiles. It remembers where each category was scrolled to, so that coming back to one
/// shows the place where the player left it.
class CYStorageListControllerZentile final : public BaseViewController, public ICYStorageListControllerZentile {
public:
    static void describe(ClassBuilder<CYStorageListControllerZentile>& c);

    CYStorageListControllerZentile(const ui::ComponentsMap& componentsMap,
                                   ICYStorageListControllerDelegateZentile* delegate);

    void created() override;

    Ref<ui::ListProvider> getListData() const override;
    void setListData(ui::ListProvider* dataProvider, const std::string& categoryUId, int toDisplayIndex = 0,
                     bool ignorePreviewListPosition = false) override;
    void setVisibility(bool visible) override;
    int getCountOfVisibleItems() const override;
    void addMaxTriggered(Definition* definition) override;
    void addOneTriggered(Definition* definition) override;
    void onItemDisplayed(Definition* definition) override;
    void onBtnShopTriggered() override;

    // Both bases answer these alike.
    ui::UIFactory* uiFactory() const override { return BaseViewController::uiFactory(); }
    core::Signal0& onInitedSignal() override { return BaseViewController::onInitedSignal(); }
    core::Signal0& onDeinitedSignal() override { return BaseViewController::onDeinitedSignal(); }
    Object* injectInto(Object* target) override { return BaseViewController::injectInto(target); }

    Ref<ui::ListControl> listStorageItems;

private:
    void onListScrollComplete();

    Ref<IStorageModel> storageModel;
    // The category whose place is being tracked; empty before the first one and while setListData
    // swaps the entries, and then no place is stored.
    std::string _categoriesUId;
    // Scroll positions by category id, kept as long as this controller lives and cut to the list's
    // maximum when used.
    std::map<std::string, int> _listPositions;
    Weak<ICYStorageListControllerDelegateZentile> _delegate;
};

} // namespace duzeva::game
