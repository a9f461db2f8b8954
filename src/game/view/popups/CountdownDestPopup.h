#pragma once

#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class IHaveSkin;
} // namespace duzeva::ui

namespace duzeva::game {

class CountdownDestinationDefinition;

/// What the two popups about a countdown destination share: the picture of a destination that the countdown
/// belongs to, given back whenever the popup stops showing.
class CountdownDestPopup : public BaseViewController {
public:
    static void describe(ClassBuilder<CountdownDestPopup>& c);

    bool cancelable() const override { return true; }

    void deinit() override;
    void destroy() override;

protected:
    /// Shows a destination of `countdown`; with none, the picture of an earlier showing is given back.
    void showDestinationThumb(const CountdownDestinationDefinition* countdown);

private:
    void releaseThumb();

    Ref<ui::IHaveSkin> imgDestinationImage;
};

} // namespace duzeva::game
