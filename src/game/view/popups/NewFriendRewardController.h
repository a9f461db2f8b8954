#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class IViewControllerDelegate;
class MaterialDefinition;

/// One material of the new friend's welcome, and how much of it.
class NewFriendRewardItemDTO final : public Object {
public:
    /// `materialId` stands in for the name when the content has no definition of it.
    NewFriendRewardItemDTO(Ref<MaterialDefinition> materialDef, std::string materialId, double amount)
        : materialDef(std::move(materialDef)), materialId(std::move(materialId)), amount(amount) {}

    Ref<MaterialDefinition> materialDef;
    std::string materialId;
    double amount;
};

/// Lists the materials that the first visit to a new friend brought.
class NewFriendRewardController final : public BaseViewController {
public:
    static void describe(ClassBuilder<NewFriendRewardController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;
    void destroy() override;

private:
    void onCloseButton();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnCollect;
    Ref<ui::ListControl> listNewFriendItems;
};

/// One row of the new friend's welcome: the material's name, icon and amount.
class NewFriendRewardViewController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<NewFriendRewardViewController>& c);

    void setContext(const Value& context) override;
    void setView(ui::IView* view) override;
    void setData(const Value& data) override;
    void destroy() override;

private:
    void show();

    Weak<IViewControllerDelegate> _viewContext;
    Ref<NewFriendRewardItemDTO> _item;
    Ref<ui::IHaveText> lblCaption;
    Ref<ui::IHaveSkin> imgItem;
    Ref<ui::IHaveText> lblAmount;
};

} // namespace duzeva::game
