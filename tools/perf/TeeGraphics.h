#pragma once

#include "host/testing/ForwardingGraphics.h"

#include <variant>
#include <vector>

namespace duzeva::perf {

/// Passes every call on to another device, counts the draw calls, and keeps a copy of the calls while asked to, so
/// that a frame's drawing can be played again on the device alone.
class TeeGraphics : public host::ForwardingGraphics {
public:
    using ForwardingGraphics::ForwardingGraphics;

    void beginFrame() override;
    void setRenderTarget(const Ref<host::Texture>& target) override;
    void setViewport(const host::Rect& viewport) override;
    void setProjection(const host::Matrix4& projection) override;
    void clear(const host::Color& color) override;
    void draw(const host::Material& material, std::span<const host::Vertex> vertices,
              std::span<const std::uint32_t> indices) override;

    /// While on, each frame's calls are kept from its `beginFrame` on, for `replay`.
    void setKeeping(bool keeping) { _keeping = keeping; }
    /// Makes the last frame's calls again, on the device alone.
    void replay();

    /// Of the frame so far: its draw calls, the quads (six indices) that they drew, and the draw calls that had the
    /// same material, target, viewport and projection as the one before, and so could have been one with it.
    struct Counts {
        int drawCalls = 0;
        int quads = 0;
        int couldShare = 0;
    };
    const Counts& counts() const { return _counts; }

private:
    struct Draw {
        host::Material material;
        std::vector<host::Vertex> vertices;
        std::vector<std::uint32_t> indices;
    };
    using Call = std::variant<Ref<host::Texture>, host::Rect, host::Matrix4, host::Color, Draw>;

    /// Keeps a call that changes what the next draw call is made under.
    void keepStateChange(Call call);

    bool _keeping = false;
    std::vector<Call> _calls;
    Counts _counts;
    /// Whether the state changed since the last draw call, and that call's material.
    bool _stateChanged = true;
    host::Material _lastMaterial;
};

} // namespace duzeva::perf
