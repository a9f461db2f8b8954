#pragma once

#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::ui {
class ICanHaveChildren;
class IBaseControl;
class Scroller;
class Image;
class UIFactory;
class UIGroup;
} // namespace duzeva::ui

namespace duzeva::game {

class BuildableGUIElement;
class Definition;
class Train2DModelRenderer;
class TrainRenderData;

/// Draws one item large inside a screen's scrolling viewport: a locomotive or wagon as the station draws it, its
/// wheels turning as if it ran, or a building, decoration or flag, each standing on a strip of ground, by day or night.
/// The screen owns the content group and both scrollers; this puts its ground and drawing into the group.
class TrainPreviewSpriteZentile final : public virtual Object {
public:
    /// The drawing scale of train parts, and the base factor of buildings.
    static constexpr double SCALE = 2;
    /// The viewport must exceed the content by more than this for the content to go without padding.
    static constexpr double APPLY_PADDING_THRESHOLD = 50;
    static constexpr double H_PADDING = 200;
    static constexpr double V_PADDING = 100;
    static constexpr double GROUND_HEIGHT_TRAIN_DEFAULT = 34;
    /// Under maglev and hyperloop parts, whose track stands higher.
    static constexpr double GROUND_HEIGHT_TRAIN_MAGLEV = 68;
    static constexpr double GROUND_HEIGHT_BUILDABLE = 105;
    /// A wagon has no speed of its own.
    static constexpr double WAGON_SPEED = 120;

    TrainPreviewSpriteZentile(ui::UIFactory* uiFactory, ui::ICanHaveChildren* container,
                              ui::Scroller* horizontalScroller, ui::Scroller* verticalScroller);

    /// Replaces whatever is drawn. `grayScale` is for train parts; `scaled` doubles a building.
    void renderDefinitionPreview(Definition* def, bool isDay, bool grayScale = false, bool scaled = false);
    /// Whether a zoomed-out view is worth offering for the item.
    bool allowZoomOut(const Definition* def) const;
    bool allowDayNight(const Definition* def) const;
    /// Writes no picture: this build has no place to save one to.
    void exportCurrentGraphics(const std::string& fileName);
    void dispose();
    /// Lets go of the drawing and of whatever it still waits for; the ground stays.
    void disposePreview();

    /// Keeps a locomotive or wagon below this y of the viewport, over which the host has controls: a drawing too tall
    /// for the room between it and the ground is drawn smaller, its wheels still on the rails. Without one, train
    /// parts are drawn at `SCALE` whatever their height.
    void setTrainTop(std::optional<double> top) { _trainTop = top; }
    /// A control of the host over the viewport's top left corner, reaching across to `right` and down to `bottom`.
    struct Corner {
        double right;
        double bottom;
    };
    /// Keeps a locomotive or wagon that stands centred clear of that corner: one that would reach under it is drawn
    /// smaller, by as little as lets it pass either beside the control or below it. A drawing wide enough to scroll
    /// is left as it is, since the player moves it under the control anyway.
    void setTrainCorner(std::optional<Corner> corner) { _trainCorner = corner; }
    /// The scale that the train part shown is drawn at.
    double trainScale() const { return _trainScale; }

    const Ref<Train2DModelRenderer>& trainRenderer() const { return _trainRenderer; }
    const Ref<BuildableGUIElement>& buildableElement() const { return _buildableGUI; }
    const Ref<ui::Image>& ground() const { return _ground; }
    const Ref<ui::UIGroup>& previewContainer() const { return _previewContainer; }
    const Ref<TrainRenderData>& renderData() const { return _trainRenderData; }
    /// True when the last layout gave the content room to scroll up and down.
    bool zoomedOutLayout() const { return _allowZoomOut; }
    double groundHeight() const { return _groundHeight; }
    double contentWidth() const { return _contentWidth; }
    double contentHeight() const { return _contentHeight; }

    /// One step of the wheels, as the frame loop makes it.
    void onFrame();

private:
    void updateView(bool scrollVertically, bool alignRight);
    void updateTrainPreviewDimensions();
    void updatePreviewDimensions();
    /// Gives the train drawing the scale at which it fits below the top and clear of the corner; true when that
    /// changed it.
    bool fitTrain();
    void updateGround(const Definition* definition, bool isDay, bool scaled);
    void onTrainPreviewResize();
    void onScrollerResized(ui::IBaseControl* scroller);

    Ref<Train2DModelRenderer> _trainRenderer;
    Ref<TrainRenderData> _trainRenderData;
    Ref<BuildableGUIElement> _buildableGUI;
    Ref<ui::UIFactory> _uiFactory;
    int _lastFrameTime = 0;
    Ref<ui::ICanHaveChildren> _container;
    Ref<ui::Scroller> _horizontalScroller;
    Ref<ui::Scroller> _verticalScroller;
    Ref<ui::Image> _ground;
    Ref<ui::UIGroup> _previewContainer;
    double _groundHeight = 0;
    double _contentWidth = 0;
    double _contentHeight = 0;
    bool _allowZoomOut = false;
    std::optional<double> _trainTop;
    std::optional<Corner> _trainCorner;
    double _trainScale = SCALE;
};

} // namespace duzeva::game
