#pragma once

#include "core/signals/Signal.h"
#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {
class ICanHaveChildren;
} // namespace duzeva::ui

namespace duzeva::zentile {
class GUIElement;
}

namespace duzeva::game {

class ITrain;
class LocomotiveDefinition;
class TrainRenderData;
class WagonDefinition;
class ZentileTrain;

/// Shows a train, a locomotive or wagons in a screen, drawn as the station draws its trains. The train stands on the
/// bottom of the control, at its right edge, or centred and fitted in with `setAutoScale`. It has a drawing of its
/// own, outside the station's pool, which a skin of the control's element draws in the UI's order.
class Train2DModelRenderer final : public ui::GroupUIControl {
public:
    static void describe(ClassBuilder<Train2DModelRenderer>& c);

    explicit Train2DModelRenderer(ui::UIFactory* factory, bool isDay = true);

    /// A renderer as large as `panel`, added to it, that fits its train in. `useOffset` as for `setUseOffset`.
    static Ref<Train2DModelRenderer> fillingPanel(ui::UIFactory* factory, ui::ICanHaveChildren* panel, bool useOffset);

    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;

    /// Fit the train into the control, keeping its proportions.
    void setAutoScale(bool value);
    void setScale(double value);
    void setGrayScale(bool value);
    /// Adds the train's parts to those shown; `clear` first to show another. Wagons stop once the width reached
    /// before one passes half of `maxWidth`.
    void setTrain(const ITrain* train, int maxWidth = -1);
    /// Replaces the locomotive.
    void setLoco(LocomotiveDefinition* definition);
    /// Puts the wagon next to the locomotive, ahead of those shown.
    void setWagon(WagonDefinition* definition);
    Ref<LocomotiveDefinition> getLocoDefinition() const;
    void updateAnims(const TrainRenderData& renderData);
    /// Shows nothing; the size is 0 until parts come again. The scale is the one last set again, that fitting the last
    /// train in had changed, so that the next train's wagons are counted as this one's were.
    void clear();
    double getTrainWidth() const;
    /// How many of the train's wagons are drawn.
    int numWagons() const;
    double getTrainHeight() const;
    void setUseOffset(bool value);

    /// When the laid-out train changes its size.
    core::Signal0& onResize() const;
    const Ref<ZentileTrain>& train() const { return _component; }

    void dispose() override;

private:
    Ref<ZentileTrain> _component;
    Ref<zentile::GUIElement> _guiElement;
    double _scale = 1;
};

} // namespace duzeva::game
