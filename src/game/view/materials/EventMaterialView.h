#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class UIFactory;
class View;
} // namespace duzeva::ui

namespace duzeva::game {

class BaseViewController;
class IGUIService;
class ILocalization;
class IMaterialsModel;
class ITimeService;
class MaterialDefinition;

/// The panel of one event's material on the materials screen: the event, the material with the player's amount, the
/// time left, and a button that explains what the material turns into when the event ends.
class EventMaterialView final : public virtual Object {
public:
    static void describe(ClassBuilder<EventMaterialView>& c);

    /// Builds the panel from the screen's package. The screen injects it and places its view.
    explicit EventMaterialView(BaseViewController* screen);
    void onConstructed() override;

    const Ref<ui::View>& view() const { return _nestedView; }
    const Ref<MaterialDefinition>& materialDef() const { return _materialDef; }
    void update(MaterialDefinition* definition);
    /// Takes the view out of its group. The panel is not used again.
    void destroy();

    Ref<ui::IHaveText> lblEventName;
    Ref<ui::IHaveText> lblCountdown;
    Ref<ui::IHaveSkin> imgMaterial;
    Ref<ui::IHaveText> lblMaterialName;
    Ref<ui::IHaveText> lblMaterialCount;
    Ref<ui::IHaveInteraction> btnInfo;

private:
    void onBtnInfoTriggered();

    Ref<ui::View> _nestedView;
    Ref<ui::UIFactory> _uiFactory;
    Ref<MaterialDefinition> _materialDef;

    Ref<IGUIService> guiService;
    Ref<IMaterialsModel> materialsModel;
    Ref<ILocalization> localization;
    Ref<ITimeService> timeService;
};

} // namespace duzeva::game
