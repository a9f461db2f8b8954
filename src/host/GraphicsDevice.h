#pragma once

#include "host/Geometry.h"
#include "host/Services.h"
#include "host/Texture.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace duzeva::host {

enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class Shader {
    /// The texture's colour times the vertex colour.
    Unlit,
    /// The texture's colour through the material's colour matrix, clamped, times the vertex colour.
    ColorMatrix,
};

struct Vertex {
    float x = 0;
    float y = 0;
    float u = 0;
    float v = 0;
    Color color;

    bool operator==(const Vertex&) const = default;
};

/// What the tints of a draw's corners tell of it, found in one pass over them: the damage tracking finds it as a draw
/// is recorded, while its corners are near, so that a device setting the draw up again later reads none of them.
struct CornerTints {
    /// Whether a channel of a corner's tint lies above one; a channel that is not a number is passed over.
    bool aboveOne = false;
    /// Whether every corner's alpha is one.
    bool opaque = true;

    static CornerTints of(std::span<const Vertex> vertices);
};

/// How a batch of triangles is coloured and blended.
struct Material {
    Shader shader = Shader::Unlit;
    /// Null draws the vertex colour alone.
    Ref<Texture> texture;
    BlendFactor sourceBlend = BlendFactor::SrcAlpha;
    BlendFactor destinationBlend = BlendFactor::OneMinusSrcAlpha;
    /// Four rows (red, green, blue, alpha), each of four weights and an offset on the 0 to 1 scale.
    std::array<float, 20> colorMatrix{};
    /// Whether every texel that the triangles may sample is opaque, as whoever made the draw found, so that under an
    /// opaque tint and a blend that `replacesWhereOpaque`, blending would only copy the picture: the device may draw
    /// it unblended. It says nothing of what the picture holds elsewhere.
    bool readsOnlyOpaque = false;

    /// Whether the colour is the picture's under the tint, put over what lies below by a blend that keeps nothing of
    /// what was there where the colour is opaque. With `withColorMatrix`, the colour may also come through a colour
    /// matrix that leaves the picture's alpha as it is, as a pulsing tint does: opaque where the picture is.
    bool replacesWhereOpaque(bool withColorMatrix = false) const {
        using enum BlendFactor;
        return (shader == Shader::Unlit || (withColorMatrix && keepsAlpha())) &&
               (sourceBlend == SrcAlpha || sourceBlend == One) &&
               (destinationBlend == OneMinusSrcAlpha || destinationBlend == Zero);
    }

    /// Whether the colour matrix's alpha row takes the picture's alpha alone, weighed by one, with no offset.
    bool keepsAlpha() const {
        return colorMatrix[15] == 0 && colorMatrix[16] == 0 && colorMatrix[17] == 0 && colorMatrix[18] == 1 &&
               colorMatrix[19] == 0;
    }

    /// Whether a draw of these corners leaves nothing of what lies below it, so that blending it would only copy it:
    /// no picture, an opaque one, or only opaque texels of one, unchanged but for an opaque tint, under a blend that
    /// then takes the picture alone.
    bool coversWhatIsBelow(std::span<const Vertex> vertices) const {
        return coversWhatIsBelowUnderOpaqueTints() &&
               std::ranges::all_of(vertices, [](const Vertex& vertex) { return vertex.color.alpha == 1; });
    }
    /// The same, of corners whose tints are known.
    bool coversWhatIsBelow(const CornerTints& tints) const {
        return coversWhatIsBelowUnderOpaqueTints() && tints.opaque;
    }
    /// The same under corners whose alpha is one.
    bool coversWhatIsBelowUnderOpaqueTints() const {
        const bool opaquePicture = !texture || texture->opaqueTexels().all() || readsOnlyOpaque;
        return replacesWhereOpaque() && opaquePicture;
    }

    /// Whether the colour matrix weighs red, green and blue each by itself, by 0 to 1, and keeps the alpha, with no
    /// offset: the same as a tint of those weights.
    bool weighsEachChannelAlone() const {
        constexpr std::size_t ALPHA = 3;
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t column = 0; column < 5; ++column) {
                const float weight = colorMatrix[5 * row + column];
                if (row != column && weight != 0) {
                    return false;
                }
                if (row == column && (row == ALPHA ? weight != 1 : !(weight >= 0 && weight <= 1))) {
                    return false;
                }
            }
        }
        return true;
    }
};

/// Column-major: element = row + 4 * column.
using Matrix4 = std::array<float, 16>;

/// The projection that shows (0, 0) at the viewport's top left and (width, height) at its bottom right.
constexpr Matrix4 topLeftProjection(float width, float height) {
    return {2 / width, 0, 0, 0, 0, -2 / height, 0, 0, 0, 0, 1, 0, -1, 1, 0, 1};
}

/// Draws triangles at once, under the projection, viewport and target last set. There is no depth test and no
/// culling, and the screen is always opaque.
class GraphicsDevice {
public:
    using Service = GraphicsDevice;

    virtual ~GraphicsDevice() = default;

    /// Selects the whole screen, which starts out black. The frame loop calls it.
    virtual void beginFrame() = 0;

    virtual Ref<Texture> createTexture(const Image& image) = 0;

    /// The texture of a PNG or JPEG file. Throws `HostError` as `Image::decode` does. A device that can take the
    /// picture a part at a time does, so that it is never held whole beside the device's own copy. A device may keep a
    /// PNG whose every chunk is whole (`ImageReader::isWholePng`) as its file until the texture is first drawn or read:
    /// one whose rows are damaged all the same is then refused there: the refusal is logged once, naming the picture,
    /// nothing is thrown, and the texture stays transparent, drawn and read alike.
    virtual Ref<Texture> decodeTexture(ByteView file) { return createTexture(Image::decode(file)); }

    /// A transparent texture that can be drawn into. Throws `HostError` for a size that an `Image` cannot have.
    virtual Ref<Texture> createRenderTarget(int width, int height) = 0;

    /// Null, or a texture that is no render target, selects the screen. The viewport becomes the whole target.
    virtual void setRenderTarget(const Ref<Texture>& target) = 0;

    /// In pixels, from the target's BOTTOM left. Nothing is drawn outside it.
    virtual void setViewport(const Rect& viewport) = 0;

    /// Takes vertex positions to clip space, where y grows upwards.
    virtual void setProjection(const Matrix4& projection) = 0;

    /// Fills the whole target, whatever the viewport.
    virtual void clear(const Color& color) = 0;

    /// One draw call. Every three indices make a triangle; each must be below the number of vertices.
    virtual void draw(const Material& material, std::span<const Vertex> vertices,
                      std::span<const std::uint32_t> indices) = 0;

    /// The same draw, its corners and indices named by `name` (from `newCornersName`), which whoever names draws gives
    /// again only to the same corners and indices, to the bit. A device that compares a frame's draws with the last
    /// frame's may then take a draw named as the last frame's draw in its place was as made of the same corners,
    /// without reading that draw's again. 0 names nothing; a device that does not compare draws ignores the name.
    virtual void drawNamed(const Material& material, std::span<const Vertex> vertices,
                           std::span<const std::uint32_t> indices, std::uint64_t name) {
        static_cast<void>(name);
        draw(material, vertices, indices);
    }

    /// Ends the frame, which the frame loop calls after its last draw. False when the screen shows just what it
    /// showed after the frame before, so that it need not be shown again.
    virtual bool endFrame() { return true; }

    /// What has been drawn on the screen in this frame. `Image::encodePng` makes a screenshot of it.
    virtual Image readScreen() = 0;
};

/// A name for the corners and indices of draws to come (`GraphicsDevice::drawNamed`), never given before in the
/// process, so that no two namers of draws give one name to different corners. Never 0.
std::uint64_t newCornersName();

inline GraphicsDevice& graphics() {
    return requireService<GraphicsDevice>("graphics device");
}

} // namespace duzeva::host
