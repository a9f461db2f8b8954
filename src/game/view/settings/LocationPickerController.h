#pragma once

#include "game/view/gui/BaseViewController.h"
#include "game/view/settings/ILocationRendererDelegate.h"

namespace duzeva::ui {
class IHaveInteraction;
class ListControl;
} // namespace duzeva::ui

namespace duzeva::game {

class LocationPickerDTO;

/// Lists the countries of its data and lets the player pick one. It changes nothing itself: it leaves the country in
/// the data and answers "ok", or answers "close" without one.
class LocationPickerController final : public BaseViewController, public virtual ILocationRendererDelegate {
public:
    static void describe(ClassBuilder<LocationPickerController>& c);

    bool cancelable() const override { return true; }

    void created() override;
    void init() override;

    void onLocationChange(LocationDefinition* location) override;

    Ref<ui::ListControl> listLocations;
    Ref<ui::IHaveInteraction> btnClose;

private:
    void onCloseTriggered();

    Ref<LocationPickerDTO> _dto;
};

} // namespace duzeva::game
