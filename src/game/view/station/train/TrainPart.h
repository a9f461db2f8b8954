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
class GFilter;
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
    /// `render` in two steps, so that the train can tell whether all of its parts stand as they stood: readies the part
    /// to draw so, and gives whether it would draw just as it drew in the last frame `frame` - 1, where it was readied
    /// too; then `draw` draws what was readied, and gives how many pictures it drew.
    bool ready(double worldX, double worldY, double scale, bool useOffset, double bonusOffset, std::uint32_t frame);
    std::uint32_t draw();

    double width() const { return _width; }
    double height() const { return _height; }
    double x() const { return _x; }
    double y() const { return _y; }
    double xReal() const { return _xReal; }
    double yReal() const { return _yReal; }
    void setVisible(bool visible) {
        // Written only when it changes, as a standing train's parts are told in every frame.
        if (visible != _visible) {
            _visible = visible;
        }
    }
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
    /// Where a picture of the structure lies in the structure's space, and how far it shows, worked out from its node's
    /// world values and its texture, so that a standing train's pictures are drawn without going back to their nodes
    /// or symbols. Every frame reads them all, mostly out of memory, so one takes 64 bytes, and what only the working
    /// out reads lies apart, in `PictureSource`.
    struct Picture {
        zentile::GMatrix matrix;
        double alpha = 0;
        /// The symbol's texture while the picture shows, else null. The symbol holds it, and it is taken from the
        /// symbol again whenever a part has set its symbols' textures since.
        zentile::GTexture* drawn = nullptr;
    };
    /// What a picture is worked out from.
    struct PictureSource {
        Ref<SNode> node;
        /// The symbol's texture when the picture was last worked out.
        const zentile::GTexture* texture = nullptr;
        int symbol = 0;
    };

    void onResourceComplete(core::ResourceHandle* handle);
    void createGraphics();
    void releaseHandle();
    void placePictures();
    void renderPlaceholder(double worldX, double worldY, double scale);
    void setVisibility(const char* group, bool visible);
    void startAnimation(const char* name, double startTime);

    // What a standing part reads in every frame comes first, side by side, as it is read mostly out of memory.
    bool _visible = true;
    bool _highlight = false;
    bool _isFull = false;
    bool _hasPantograph = false;
    /// Whether the animation controller may have a group running.
    bool _animating = false;
    /// The definition's, which stays as it is for the part's life.
    int _offsetY = 0;
    /// The definition's turn distance where the part has wheels to turn, else 0.
    std::uint32_t _wheelTurnDist = 0;
    /// The frames that the wheels' and the pantograph's groups show, as only `updateAnims` sets them.
    int _wheelsFrame = 0;
    int _pantographFrame = 0;
    double _x = 0;
    double _y = 0;
    double _xReal = 0;
    double _yReal = 0;
    double _width = 0;
    double _height = 0;
    /// The structure's revision at which the pictures were last worked out.
    std::uint64_t _placedRevision = 0;
    /// How many times parts had set their symbols' textures when the pictures' were last taken from them.
    std::uint64_t _texturesSetAt = 0;
    /// What the part was readied to draw with (`ready`) in the frame `_readyFrame`.
    struct Drawn {
        enum class Kind : std::uint8_t { Nothing, Placeholder, Pictures };
        Kind kind = Kind::Nothing;
        double x = 0;
        double y = 0;
        double scale = 0;
        double alpha = 0;
        zentile::GFilter* filter = nullptr;

        /// To the bit.
        bool operator==(const Drawn& other) const;
    };
    Drawn _ready;
    std::uint32_t _readyFrame = 0;
    /// In the structure's order.
    std::vector<Picture> _pictures;
    Ref<Structure> _structure;
    Weak<ITrainPartOwner> _zentileTrain;

    Ref<AnimationController> _animation;
    /// The groups that every frame poses, where the part has them.
    Ref<ParallelAnimGroup> _wheels;
    Ref<ParallelAnimGroup> _pantograph;
    Ref<VisibilityController> _visibility;
    Ref<TrainPartDefinition> _def;
    Ref<StructureLoaderData> _struct;
    Ref<core::ResourceHandle> _resourceHandle;
    Completion _complete;
    bool _isCompleted = false;
    Ref<zentile::GTextureAtlas> _textureAtlas;
    /// In the same order as the pictures.
    std::vector<PictureSource> _pictureSources;
    Ref<zentile::GTexture> _placeholderTexture;
};

} // namespace duzeva::game
