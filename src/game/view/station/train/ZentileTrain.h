#pragma once

#include "core/signals/Signal.h"
#include "game/definitions/ITrain.h"
#include "game/view/station/train/ITrainGraphics.h"
#include "game/view/station/train/TrainPart.h"
#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"

#include <cstdint>
#include <vector>

namespace duzeva::zentile {
class GColorMatrixFilter;
class GParticleSystem;
} // namespace duzeva::zentile

namespace duzeva::game {

class IStationControllerViewDelegate;
class LocomotiveDefinition;
class TrainModel;
class TrainPartDefinition;
class TrainRenderData;
struct TrainModelSignalData;
class WagonDefinition;

/// Where a wagon comes in the draw order of its train.
struct ZentileTrainRenderSortData {
    /// In the train's wagons.
    int index = 0;
    /// The wagon definition's id as a number.
    int id = 0;
};

/// The picture of a whole train: the locomotive at the right end and its wagons to the left of it, each a `TrainPart`.
///
/// On a station it is the component of its own node, follows one `TrainModel`, smokes, pulses when highlighted and
/// reports taps to the station controller; its nose is at the node's origin, and a part is drawn at half the node's
/// world scale. In a screen it has neither node nor model: a control fills it with `setTrain` or part by part, and a
/// skin draws it into a rectangle with `renderSkin`.
class ZentileTrain final : public zentile::GComponent,
                           public zentile::IGRenderable,
                           public ITrainGraphics,
                           public ITrain,
                           public ITrainPartOwner {
public:
    static void describe(ClassBuilder<ZentileTrain>& c);

    static constexpr const char* PIVOT_LEFT_TOP = "leftTop";
    static constexpr const char* PIVOT_RIGHT_BOTTOM = "rightBottom";

    // The colours in which a highlighted locomotive pulses
    static constexpr std::uint32_t LOCO_DISPATCH = 0x38E527;
    static constexpr std::uint32_t LOCO_NPC = 0x00ECFF;
    static constexpr std::uint32_t LOCO_PROMO = 0xFFCE00;
    static constexpr std::uint32_t LOCO_IT = 0xF4D842;
    static constexpr std::uint32_t LOCO_LOCAL = 0xC2DFF2;

    /// Smoke outlets that get an emitter, on each locomotive.
    static constexpr int TOTAL_PARTICLES_PER_TRAIN_PART = 1;
    /// A press and a release closer than this, in node units, make a tap.
    static constexpr int TOUCH_THRESHOLD = 10;

    /// A pooled station train, with its node, or a new one.
    static Ref<ZentileTrain> createOrGetCached();
    static const std::vector<Ref<ZentileTrain>>& pool();
    /// Descending ids: the wagons with higher ids are drawn first.
    static int sortWagonsById(const ZentileTrainRenderSortData& a, const ZentileTrainRenderSortData& b);

    ZentileTrain();

    void init() override;
    /// With a model, builds the train from it and follows it.
    void setup(bool isDay = true, TrainModel* model = nullptr, const std::string& pivot = PIVOT_LEFT_TOP,
               bool isStationTrain = false);
    /// A station train goes back to the pool, and leaves its parent. One without a node ends.
    void dispose() override;

    // Parts

    /// Replaces the locomotive.
    void addLoco(LocomotiveDefinition* definition, bool ignoreResize = false);
    void removeLoco();
    /// At `index` of the wagons; 0 is next to the locomotive, and the count appends. The wagon is shown loaded.
    void addWagon(WagonDefinition* definition, int index, bool ignoreResize = false);
    /// Ignores an index out of range, and leaves the layout to the caller.
    void removeWagon(int index);
    /// Releases every part, and lets go of the model.
    void clean();
    /// Builds the parts of any train, up to about `maxWidth` of layout; -1 for no limit.
    void setTrain(const ITrain* train, int maxWidth = -1);
    void sortWagonRenderArray();

    /// Null when there is none, or when the index is out of range.
    Ref<TrainPart> getLocoPart() const;
    Ref<TrainPart> getWagonPart(int index) const;
    /// The part under `x`, in unscaled part units from the train's left end: a wagon, -1 for the locomotive, -2 for
    /// none.
    int getTrainIndex(double x, double y = 0) const;
    /// In the order of drawing, which may hold spare entries beyond the wagons.
    const std::vector<ZentileTrainRenderSortData>& wagonsRenderSortData() const { return _wagonsRenderSortData; }

    // ITrain
    int numWagons() const override { return static_cast<int>(_wagons.size()); }
    int dispatchTax() const override;
    std::string chargeMaterialId() const override;
    Ref<LocomotiveDefinition> getLocoDefinition() const override;
    Ref<WagonDefinition> getWagonDefinition(int index) const override;

    // Layout and drawing

    /// The station's layout or the screen's, and `onResize` unless told otherwise.
    void updatePositionsAndSize(bool ignoreResize = false);
    /// Fills the rectangle of a screen, standing on its bottom edge.
    void renderSkin(double left, double top, double right, double bottom);
    /// The scale at which the train fits the rectangle.
    double calculateAutoScale(double left, double top, double right, double bottom);
    void updateAnims(const TrainRenderData& renderData);
    int getMaxHeight() const;

    // On a station

    void update(double deltaTime, double cameraEdgeLeft, double cameraEdgeRight) override;
    void render(zentile::GCamera* camera, bool useMatrix) override;
    std::optional<zentile::GRectangle> getBounds() override { return std::nullopt; }
    bool hitTest(double x, double y) override;
    void captureMouseInput(zentile::GMouseInput* input) override;
    /// -1 for the locomotive, a wagon, or -2 for none, in the node's space.
    int getTouchIndex(double x, double y);
    /// Where a tap reaches the train, in the node's space: the locomotive's hit box, or the first wagon's without one.
    /// The node itself has no bounds, so this is what a caller aims at.
    std::optional<zentile::GRectangle> touchArea() const;
    const zentile::GPoint& getTooltipPos(int wagonIndex) override;
    Ref<zentile::GNode> getNode() const override { return node(); }
    void showGameHintsArrow(int wagonIndex = -1) override;

    /// Set by the plane that made the train, before its node joins the scene.
    Ref<IStationControllerViewDelegate> stationControllerDelegate;
    /// After a layout that was not told to stay silent.
    core::Signal0 onResize;

    const Ref<TrainModel>& model() const { return _model; }
    double width() const { return _width; }
    double height() const { return _height; }
    double x() const;
    double scale() const { return _scale; }
    void setScale(double value);
    bool autoScale() const { return _autoScale; }
    void setAutoScale(bool value) { _autoScale = value; }
    bool useOffset() const { return _useOffset; }
    void setUseOffset(bool value) { _useOffset = value; }
    bool isDay() const override { return _isDay; }
    bool isGrayScale() const override { return _isGrayScale; }
    void setGrayScale(bool value) { _isGrayScale = value; }
    double alpha() const override { return _alpha; }
    bool isStationTrain() const { return _isStationTrain; }
    const std::vector<Ref<zentile::GParticleSystem>>& locoParticles() const { return _locoParticles; }

    // The locomotive's highlight
    bool isTrainHighlighted() const { return _isTrainHighlighted; }
    std::uint32_t highlightTrainColor() const { return _highlightTrainColor; }
    double highlightStrength() const { return _highlihtStrength; }
    const std::vector<double>& highlightMatrix() const { return _highlightMatrix; }
    void recalculateHighlight();

    Ref<zentile::GPrototype> getPrototype(zentile::GPrototype* prototype = nullptr) override;
    void bindPrototype(zentile::GPrototype* prototype) override;

private:
    /// The locomotive for -1, else the wagon at `index`; null where there is none.
    Ref<TrainPart> partAt(int index) const;
    void enableMouse(bool enable);
    void mouseOver_handler(zentile::GMouseInput* input);
    void mouseOut_handler(zentile::GMouseInput* input);
    void createTrainFromModel();
    void onTrainModelSignal(const TrainModelSignalData& data);
    void calculateRawBounds();
    void setHighlightColor(const std::string& trainType, bool isEmpty, bool isTrainHighlighted);
    void onStateOrSubstateChanged();
    void onIsFullChanged();
    void onHighlightChanged();
    void onSymbolCreated(TrainPart* part);
    void createParticles(TrainPart* part);
    void updatePositionsAndSizeOnStation(bool ignoreResize);
    void applyPositionOffset(double offsetWidth, double offsetHeight);
    void updatePositionsAndSizeInUI(bool ignoreResize);
    void updateVisibility(double leftEdge, double rightEdge);
    void placeParticles();
    /// Draws the parts on the station, in their order: again as the batcher drew them in the last frame where each
    /// stands as it stood (`host::Savings::repeatStandingParts`).
    void renderParts(double worldX, double worldY, double partScale);
    void forgetLastUse();

    Ref<TrainModel> _model;
    double _width = 0;
    double _height = 0;
    double _scale = 1;
    double _alpha = 1;
    Ref<TrainPart> _loco;
    std::vector<Ref<TrainPart>> _wagons;
    std::vector<ZentileTrainRenderSortData> _wagonsRenderSortData;
    bool _isDay = false;
    bool _isGrayScale = false;
    std::string _pivot;
    bool _autoScale = false;
    bool m_invalidBounds = true;
    zentile::GRectangle m_bounds;
    std::vector<Ref<zentile::GParticleSystem>> _locoParticles;
    bool _useOffset = true;
    bool _isStationTrain = false;
    std::vector<double> _highlightMatrix;
    std::uint32_t _highlightTrainColor = 0;
    bool _isTrainHighlighted = false;
    double _highlihtStrength = 0;
    bool _highlightIncreasing = false;
    zentile::GRectangle _hitRect;
    zentile::GPoint _touchBeginPos;
    /// The same press in the world, where the pointer moves as the player's finger does, though a pan carries the
    /// train along with it.
    zentile::GPoint _touchBeginWorldPos;
    /// Whether `_touchBeginPos` holds the press of the touch under way: only then can its release be a tap.
    bool _isTouchBegun = false;
    bool _isMouseOver = false;
    /// The parts in the order drawn in the frame `_partsFrame`, the batcher's run of them then, and the pictures that
    /// they drew.
    std::vector<const TrainPart*> _partsDrawn;
    std::uint32_t _partsRun = UINT32_MAX;
    std::uint32_t _partsFrame = 0;
    std::uint32_t _partsDraws = 0;
};

/// Makes the trains of the station's planes.
struct TrainFactory2 {
    static Ref<ZentileTrain> createTrain2(bool isDay = true, TrainModel* model = nullptr,
                                          const std::string& pivot = ZentileTrain::PIVOT_LEFT_TOP,
                                          bool isStationTrain = false);
};

} // namespace duzeva::game
