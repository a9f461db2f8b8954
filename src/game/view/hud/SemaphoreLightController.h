#pragma once

#include "game/view/gui/BaseViewController.h"
#include "ui/util/UISignal.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class IHaveInteraction;
class IHaveSkin;
class IHaveText;
class NestedView;
} // namespace duzeva::ui

namespace duzeva::game {

/// One signal light of the HUD: two lamps in a colour, lit steadily or in turn, a number badge and a tooltip. Its
/// owner says what it shows; the light only draws it and reports taps.
class SemaphoreLightController final : public BaseViewController {
public:
    static void describe(ClassBuilder<SemaphoreLightController>& c);

    static constexpr const char* STATE_NUMBERS = "NUMBERS";
    static constexpr double BLINK_DELAY_S = 0.6;
    static constexpr const char* ORANGE_ICON = "orange-light-icon";
    static constexpr const char* WHITE_ICON = "white-light-icon";
    static constexpr const char* GREEN_ICON = "green-light-icon";
    static constexpr const char* BLUE_ICON = "blue-light-icon";
    static constexpr const char* YELLOW_ICON = "yellow-light-icon";
    /// The whole light hidden.
    static constexpr const char* BLANK = "blank";
    /// Both lamps lit.
    static constexpr const char* DOUBLE = "double";
    /// One lamp lit, and they swap every `BLINK_DELAY_S`.
    static constexpr const char* SINGLE = "single";

    explicit SemaphoreLightController(ui::NestedView* nestedView);

    void created() override;
    void destroy() override;

    ui::UISignal0& onTrigger() { return _onTrigger; }
    /// A repeat of the colour and mode shown changes nothing, so a blink keeps its phase.
    void setColor(const std::string& color, const std::string& type);
    /// The colour last set, or empty.
    const std::string& color() const { return _color; }
    /// From 1 up the badge shows the label; below, the view returns to its first state.
    void setNumber(int number, const std::string& label);
    void setTooltip(const std::string& tooltipText);

    void onFrame();

private:
    void onButtonTriggered();
    void stopBlinking();

    Ref<ui::IHaveSkin> imgLeftLight;
    Ref<ui::IHaveSkin> imgRightLight;
    Ref<ui::IHaveText> lblNumbers;
    Ref<ui::IHaveInteraction> btnTrains;
    double _timePassedS = 0;
    std::string _color;
    std::optional<std::string> _type;
    Ref<ui::NestedView> _control;
    ui::UISignal0 _onTrigger;
    int _lastFrameTimeMs = 0;
    bool _blinking = false;
};

} // namespace duzeva::game
