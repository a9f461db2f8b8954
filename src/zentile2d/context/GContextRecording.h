#pragma once

#include "runtime/Object.h"
#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/geom/GRectangle.h"

#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace duzeva::zentile {

class GFilter;
class GTexture;
class IGContext;

/// The calls that drew something through the scene's context while a recording was current, with their arguments, so
/// that they can be made again just so: a UI tree that stayed as it was hands the context its last frame's calls
/// rather than walking its elements and laying out their texts again. The textures' own state, what the view shows
/// and the batching are worked out afresh by the context each time.
///
/// Only the draws and the clipping are recorded. Any other call of the context made meanwhile (a camera, a target, a
/// stencil), or something that draws otherwise from frame to frame, spoils the recording, which is then not kept.
class GContextRecording final {
public:
    enum class Kind : std::uint8_t { Draw, DrawSource, DrawMatrix, DrawPoly, MaskRect };

    /// The recording that the scene's context adds its calls to, if any.
    static GContextRecording* current() { return _current; }

    /// Makes a recording the current one, after emptying it, while it stands, and the one before again after it.
    class Recording {
    public:
        explicit Recording(GContextRecording& into) : _before(std::exchange(_current, &into)) { into.clear(); }
        ~Recording() { _current = _before; }
        Recording(const Recording&) = delete;
        Recording& operator=(const Recording&) = delete;

    private:
        GContextRecording* _before;
    };
    /// Something that cannot be made again was drawn or called meanwhile.
    static void spoilCurrent() {
        if (_current) {
            _current->_spoiled = true;
        }
    }
    bool isSpoiled() const { return _spoiled; }
    /// How many calls of the context it holds.
    std::size_t callCount() const { return _drawn.size(); }

    /// While one stands, nothing is added to the current recording: for the calls that the context makes of itself.
    class Paused {
    public:
        Paused() : _paused(std::exchange(_current, nullptr)) {}
        ~Paused() { _current = _paused; }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        GContextRecording* _paused;
    };

    /// Makes every recorded call again on the context, in order.
    void makeThrough(IGContext& context) const;
    /// Whether both hold the same calls with the same arguments, to the bit.
    bool drawsAs(const GContextRecording& other) const;
    void clear();

    void addDraw(GTexture* texture, GBlendMode blendMode, std::span<const double> values, GFilter* filter);
    void addDrawSource(GTexture* texture, GBlendMode blendMode, std::span<const double> values, GFilter* filter);
    void addDrawMatrix(GTexture* texture, GBlendMode blendMode, std::span<const double> values, GFilter* filter);
    void addDrawPoly(GTexture* texture, GBlendMode blendMode, std::span<const double> vertices,
                     std::span<const double> uvs, std::span<const double> values, GFilter* filter);
    void addMaskRect(const std::optional<GRectangle>& mask);
    /// Counts a call that is not recorded: the recording is spoiled.
    void addOther() { _spoiled = true; }

private:
    void add(Kind kind, GTexture* texture, GBlendMode blendMode, std::span<const double> values, GFilter* filter);

    static inline GContextRecording* _current = nullptr;

    /// The calls in order, a word each: its kind, its blend mode and which groups of its numbers follow; its filter
    /// if any; then its numbers, their bits. A still UI tree's calls are read again in every frame, so a group that
    /// holds what most calls give (a scale of one and no turn, a white opaque tint) is left out. A polygon's range of
    /// the numbers and a clipping's place among the masks follow as words too.
    std::vector<std::uint64_t> _words;
    /// The texture that each call draws, none for a clipping: read in turn beside the words, and asked for ahead.
    std::vector<GTexture*> _drawn;
    /// What the calls draw with, held while the recording is.
    std::vector<Ref<GTexture>> _textures;
    std::vector<Ref<GFilter>> _filters;
    std::vector<double> _numbers;
    std::vector<std::optional<GRectangle>> _masks;
    bool _spoiled = false;
};

} // namespace duzeva::zentile
