#pragma once

#include "game/view/gui/BaseViewController.h"

#include <array>
#include <optional>
#include <string>

namespace duzeva::ui {
class Button;
class IBaseControl;
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class IGUIService;
class IMaterialsModel;
class MaterialsModelEvent;
class ShopViewConfig;

/// The shop's top bar: the names of the shown category and sub-category, the owner's gold and the player's gems, the
/// events' materials in place of gold in an event's sub-category, and the close button.
class ShopHeaderControllerZentile final : public BaseViewController {
public:
    static void describe(ClassBuilder<ShopHeaderControllerZentile>& c);

    explicit ShopHeaderControllerZentile(ui::View* hostView);

    void created() override;
    void init() override;
    void deinit() override;

    /// `sub` is none when the sub-category has no name; `showEventMaterial` swaps gold for the events' materials.
    void setCategory(const std::string& main, const std::optional<std::string>& sub, bool showEventMaterial);
    core::Signal0& onCloseTrigger() { return _onCloseTrigger; }

    Ref<ui::IHaveText> lblCaptionCategory;
    Ref<ui::IHaveText> lblCaptionCategorySlash;
    Ref<ui::IHaveText> lblCaptionSubCategory;
    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IBaseControl> grpEventMaterial1, grpEventMaterial2, grpEventMaterial3;
    Ref<ui::Button> btnEventMaterial1, btnEventMaterial2, btnEventMaterial3;
    Ref<ui::IHaveSkin> imgEventMaterial1, imgEventMaterial2, imgEventMaterial3;
    Ref<ui::Button> btnGems;
    Ref<ui::Button> btnGold;
    Ref<ui::IHaveInteraction> btnMaterials;

private:
    void onMaterialsUpdated(MaterialsModelEvent* event);
    void onEventMaterialsUpdated();
    void onEventMaterialTriggered(int slot);
    void onMaterialsTriggered();
    void onGemsTriggered();
    void onBtnCloseTriggered();

    Ref<ui::View> _hostView;
    core::Signal0 _onCloseTrigger;
    Ref<ShopViewConfig> _configData;
    bool _updateEventMaterials = false;

    Ref<IMaterialsModel> materialsModel;
    Ref<IGUIService> guiService;
};

} // namespace duzeva::game
