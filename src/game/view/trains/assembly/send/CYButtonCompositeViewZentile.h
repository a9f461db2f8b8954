#pragma once

#include "core/signals/Signal.h"

#include <string>

namespace duzeva::ui {
class Button;
class ComponentsMap;
class IBaseControl;
class IHaveSkin;
class IHaveText;
} // namespace duzeva::ui

namespace duzeva::game {

/// One of the phone's three send buttons: the button over a picture of where the train goes, a warning while it is
/// disabled, and a line of text under it that says why.
class CYButtonCompositeViewZentile final : public Object {
public:
    static void describe(ClassBuilder<CYButtonCompositeViewZentile>& c);

    explicit CYButtonCompositeViewZentile(const ui::ComponentsMap& componentsMap);

    /// Shows the screen picture of that id in the background.
    void setBackgroundImage(const std::string& textureName);
    /// Lets go of the background picture.
    void clear();
    /// Lets go of its handlers for good.
    void dispose();
    void setTextButton(const std::string& text);
    /// The info line shows only with a text.
    void setTextInfo(const std::string& text);
    void setEnabled(bool value);
    core::Signal0& onButtonClicked() { return _onButtonClicked; }

    Ref<ui::Button> btnSend;
    Ref<ui::IHaveText> lblInfo;
    Ref<ui::IHaveSkin> imgBackground;
    Ref<ui::IBaseControl> grpInfo;
    Ref<ui::IBaseControl> imgSendWarning;

private:
    void onButtonClickedTriggered();

    core::Signal0 _onButtonClicked;
};

} // namespace duzeva::game
