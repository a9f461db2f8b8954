#pragma once

#include "ui/list/BaseListController.h"

namespace duzeva::ui {
class Button;
class IHaveSkin;
} // namespace duzeva::ui

namespace duzeva::game {

class ILocationRendererDelegate;
class LocationDefinition;

/// One country of the location picker: its name on a button, and its flag. It lets go of the flag when the picker
/// closes.
class LocationRendererController final : public ui::BaseListController {
public:
    static void describe(ClassBuilder<LocationRendererController>& c);

    void setView(ui::IView* view) override;
    void setContext(const Value& context) override;
    void setData(const Value& data) override;
    void destroy() override;
    void deinit();

    Ref<ui::Button> btnLocation;
    Ref<ui::IHaveSkin> imgLocation;

private:
    void onButtonTriggered();

    Ref<LocationDefinition> _locationDefinition;
    Weak<ILocationRendererDelegate> _locationDelegate;
};

} // namespace duzeva::game
