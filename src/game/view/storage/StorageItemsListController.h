#pragma once

#include "game/view/storage/IStorageScreenControllerDelegate.h"

#include <map>
#include <optional>
#include <string>

namespace duzeva::ui {
class ComponentsMap;
class IHaveInteraction;
class ListControl;
class ListProvider;
} // namespace duzeva::ui

namespace duzeva::game {

class ListControlArrows;

/// The storage's list of cards. It remembers where the player left the list of every category, for as long as the
/// screen lives, and passes what the cards ask on to the screen. On a tablet the list is paged with four buttons.
class StorageItemsListController final : public IStorageScreenControllerDelegate {
public:
    static void describe(ClassBuilder<StorageItemsListController>& c);

    StorageItemsListController(const ui::ComponentsMap& components, IStorageScreenControllerDelegate* delegate);

    void onStorageItemSell(BaseItemDTO* item) override;
    void onStorageItemUse(BaseItemDTO* item) override;
    void onStorageItemPreview(BaseItemDTO* item) override;
    void onStorageItemDisplayed(BaseItemDTO* item) override;
    ui::UIFactory* uiFactory() const override;
    core::Signal0& onInitedSignal() override;
    core::Signal0& onDeinitedSignal() override;
    Object* injectInto(Object* target) override;

    void show();
    void hide();
    /// Shows a category's list, at the position last seen in it unless told to ignore that.
    void showStorageItems(const Ref<ui::ListProvider>& provider, const std::string& categoryUId,
                          bool ignoreSavedPosition);
    const Ref<ui::ListProvider>& dataProvider() const;
    /// The position remembered for a category, if any.
    std::optional<int> listPosition(const std::string& categoryUId) const;
    void dispose();

    Ref<ui::ListControl> listItems;
    Ref<ui::IHaveInteraction> btnNext;
    Ref<ui::IHaveInteraction> btnPrev;
    Ref<ui::IHaveInteraction> btnEnd;
    Ref<ui::IHaveInteraction> btnBegin;

private:
    void onListScrollComplete();

    std::map<std::string, int> _listPositions;
    /// None while a list is being replaced, so that the replacing stores no position.
    std::optional<std::string> _categoriesUId;
    Weak<IStorageScreenControllerDelegate> _delegate;
    Ref<ListControlArrows> _arrows;
};

} // namespace duzeva::game
