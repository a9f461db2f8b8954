#pragma once

#include "runtime/ClassBuilder.h"
#include "runtime/Object.h"

namespace duzeva::ui {
class IBaseControl;
class ICanHaveChildren;
class IHaveSkin;
class IHaveText;
class UIFactory;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class AttributeRendererFactory;
class MuseumLevelDefinition;
class WagonDefinition;

/// Shows what a museum level gives, on the museum's main screen: a material with its amount, or an item with its
/// picture, its count and the rows that describe it. Granting the reward is the claim command's work.
class MuseumLevelRewardControllerZentile final : public virtual Object {
public:
    static void describe(ClassBuilder<MuseumLevelRewardControllerZentile>& c);

    /// Binds the reward controls of the screen's view.
    MuseumLevelRewardControllerZentile(ui::View* view, ui::UIFactory* uiFactory);

    /// Replaces what is shown; null shows nothing.
    void update(const MuseumLevelDefinition* level);
    /// Lets go of the pictures and rows, and leaves the groups as they are for the next `update`.
    void clear();

    // The controls, by the names that the screen's view gives them
    Ref<ui::IBaseControl> lgRewardMaterial;
    Ref<ui::IHaveSkin> imgRewardMaterial;
    Ref<ui::IHaveText> lblRewardMaterialCount;
    Ref<ui::IBaseControl> lgRewardItem;
    Ref<ui::IHaveSkin> imgRewardItem;
    Ref<ui::ICanHaveChildren> lgRewardItemAttributes;
    Ref<ui::IHaveText> lblRewardItemCount;
    Ref<ui::IBaseControl> scRewardItemCount;

private:
    void showMaterial(const MuseumLevelDefinition& level);
    void showItem(const MuseumLevelDefinition& level);
    void showWagonAttributes(const WagonDefinition& wagon);

    Ref<ui::UIFactory> _uiFactory;
    /// Null when the view has no room for rows.
    Ref<AttributeRendererFactory> _attributesFactory;
};

} // namespace duzeva::game
