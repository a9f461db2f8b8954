#pragma once

#include "runtime/Callback.h"
#include "zentile2d/geom/GMatrix.h"
#include "zentile2d/geom/GRectangle.h"

#include <cstdint>
#include <vector>

namespace duzeva::core {
class ResourceHandle;
}

namespace duzeva::zentile {
class GColorMatrixFilter;
class GTexture;
class GTextureAtlas;
} // namespace duzeva::zentile

namespace duzeva::game {

class AnimationController;
class ParallelAnimGroup;
class SNode;
class Structure;
struct StructureLoaderData;
class TrainPartDefinition;
class TrainRenderData;
class VisibilityController;
/// What a part asks of the train that it belongs to, as it loads and draws.
class ITrainPartOwner : public virtual Object {
public:
    /// The day or the night pictures.
    virtual bool isDay() const = 0;
    /// The grey look of a train that cannot be used.
    virtual bool isGrayScale() const = 0;
    /// Multiplies the alpha of every picture; 0 draws nothing.
    virtual double alpha() const = 0;
};

/// Draws one locomotive or wagon of a `ZentileTrain` from its graphics package: a placeholder of the right width
/// while the package loads, then every picture of its structure. It turns its wheels by the distance travelled, sets
/// the pantograph, and shows a wagon loaded or empty.
///
/// A part's `width` and `height` are in the units of its structure. Parts are pooled: take one with
/// `createOrGetCached`, and `dispose` gives it back.
class TrainPart final : public Object {
public:
    using Completion = Callback<TrainPart*>;

    /// Wheel frames for each turn distance travelled.
    static constexpr std::uint32_t TURN_DIST_CONST = 90;

    /// The visibility groups of every part, in this order.
    static const std::vector<std::string>& visibilityParts();
    /// The grey look of trains that cannot be used.
    static zentile::GColorMatrixFilter* grayScaleFilter();
    /// The glow of highlighted parts. Shared by all trains; each sets its matrix right before it draws its locomotive.
    static zentile::GColorMatrixFilter* highlightFilter();

    static Ref<TrainPart> createOrGetCached();
    /// The free parts.
    static const std::vector<Ref<TrainPart>>& pool();

    /// Starts to load the part's graphics. `onComplete` hears when they are built, which may be before this returns.
    void setup(TrainPartDefinition* definition, ITrainPartOwner* zentileTrain, Completion onComplete = {});
    /// Releases everything, and returns the part to the pool.
    void dispose();

    /// The smoke outlets, or none.
    std::vector<Ref<SNode>> getParticleNodes() const;

    /// Turns the wheels and moves the pantograph, unless the part is hidden or still loading.
    void updateAnims(const TrainRenderData& renderData);
    /// Acts only on a change. Without `ignoreAnimation` the load's animations play from their start.
    void setIsFull(bool isFull, bool ignoreAnimation = false);
    /// Shows a wagon's load and lamps as `isFull` says.
    void updateVisual(bool ignoreAnim = false);

    /// `posX` and `posY` are in the train's layout units, which are `worldScale` times the node's.
    void setPosition(double posX, double posY, double worldScale);
    void setHighlight(bool highlight) { _highlight = highlight; }
    /// The hit box in the train node's space, where a part covers half its size. Its bottom is at `yReal`.
    void getBounds(zentile::GRectangle& rect) const;
    /// Draws the part standing on (`worldX` + `x`, `worldY`), at `scale`.
    void render(double worldX, double worldY, double scale, bool useOffset, double bonusOffset);

    double width() const { return _width; }
    double height() const { return _height; }
    double x() const { return _x; }
    double y() const { return _y; }
    double xReal() const { return _xReal; }
    double yReal() const { return _yReal; }
    void setVisible(bool visible) { _visible = visible; }
    bool visible() const { return _visible; }
    bool isFull() const { return _isFull; }
    bool highlight() const { return _highlight; }
    bool isCompleted() const { return _isCompleted; }
    const Ref<TrainPartDefinition>& definition() const { return _def; }
    /// Null while loading, and for good when the load failed.
    const Ref<Structure>& structure() const { return _structure; }
    const Ref<AnimationController>& animation() const { return _animation; }
    const Ref<VisibilityController>& visibility() const { return _visibility; }

private:
    /// What drawing a picture of the structure takes from its node's world values and the picture: where the picture
    /// lies in the structure's space, and whether and how far it shows. These are kept, so that a standing train's
    /// pictures are drawn without going back to their nodes; every frame reads them all, mostly out of memory, so
    /// they are kept apart from the nodes and held in 72 bytes.
    struct Picture {
        zentile::GMatrix matrix;
        double alpha = 0;
        /// The texture that the rest was worked out with.
        const zentile::GTexture* texture = nullptr;
        int symbol = 0;
        bool visible = false;
        /// Whether the rest was worked out at the structure's revision `_placedRevision`.
        bool placed = false;
    };

    void onResourceComplete(core::ResourceHandle* handle);
    void createGraphics();
    void releaseHandle();
    void renderPlaceholder(double worldX, double worldY, double scale);
    void setVisibility(const char* group, bool visible);
    void startAnimation(const char* name, double startTime);

    Ref<AnimationController> _animation;
    /// The groups that every frame poses, where the part has them.
    Ref<ParallelAnimGroup> _wheels;
    Ref<ParallelAnimGroup> _pantograph;
    Ref<VisibilityController> _visibility;
    double _x = 0;
    double _y = 0;
    double _xReal = 0;
    double _yReal = 0;
    double _width = 0;
    double _height = 0;
    bool _visible = true;
    Ref<TrainPartDefinition> _def;
    Ref<StructureLoaderData> _struct;
    Ref<core::ResourceHandle> _resourceHandle;
    Completion _complete;
    bool _isCompleted = false;
    Ref<Structure> _structure;
    Ref<zentile::GTextureAtlas> _textureAtlas;
    /// In the structure's order.
    std::vector<Picture> _pictures;
    /// The node of each picture, in the same order.
    std::vector<Ref<SNode>> _pictureNodes;
    /// The structure's revision at which the pictures were last told to be worked out again.
    std::uint64_t _placedRevision = 0;
    Ref<zentile::GTexture> _placeholderTexture;
    Weak<ITrainPartOwner> _zentileTrain;
    bool _highlight = false;
    bool _isFull = false;
};

} // namespace duzeva::game
