#include "zentile2d/context/GContextRecording.h"

#include "zentile2d/context/IGContext.h"
#include "zentile2d/context/filters/GFilter.h"
#include "zentile2d/textures/GTexture.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace duzeva::zentile {
namespace {

/// NaN is the same as NaN here: a walk that gives the same bits draws the same.
bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

/// How many calls ahead the texture that a call draws is asked for: the textures of a UI tree lie apart on the heap,
/// and were mostly pushed out of the cache by the frame's drawing since the last time.
constexpr std::size_t TEXTURES_AHEAD = 4;

/// Where a draw's call keeps its texture's UV scales, after the draw's own nine numbers.
constexpr std::size_t DRAW_U_SCALE = 9;
constexpr std::size_t DRAW_V_SCALE = 10;

/// What the context reads of a call's texture as the call is made again.
void askForTexture(const GTexture* texture) {
    if (texture) {
        texture->askForDrawnFields();
    }
}

} // namespace

bool GContextRecording::Call::operator==(const Call& other) const {
    return kind == other.kind && blendMode == other.blendMode && texture == other.texture && filter == other.filter &&
           std::ranges::equal(values, other.values, sameBits) && first == other.first &&
           vertexCount == other.vertexCount && uvCount == other.uvCount;
}

void GContextRecording::clear() {
    _calls.clear();
    _numbers.clear();
    _masks.clear();
    _spoiled = false;
}

GContextRecording::Call& GContextRecording::add(Kind kind, GTexture* texture, GBlendMode blendMode,
                                                std::span<const double> values, GFilter* filter) {
    Call& call = _calls.emplace_back();
    call.kind = kind;
    call.texture = texture;
    call.blendMode = blendMode;
    call.filter = filter;
    std::ranges::copy(values.first(std::min(values.size(), call.values.size())), call.values.begin());
    return call;
}

void GContextRecording::addDraw(GTexture* texture, GBlendMode blendMode, std::span<const double> values,
                                GFilter* filter) {
    Call& call = add(Kind::Draw, texture, blendMode, values, filter);
    if (texture) {
        call.values[DRAW_U_SCALE] = texture->z2d_uScale;
        call.values[DRAW_V_SCALE] = texture->z2d_vScale;
    }
}

void GContextRecording::addDrawSource(GTexture* texture, GBlendMode blendMode, std::span<const double> values,
                                      GFilter* filter) {
    add(Kind::DrawSource, texture, blendMode, values, filter);
}

void GContextRecording::addDrawMatrix(GTexture* texture, GBlendMode blendMode, std::span<const double> values,
                                      GFilter* filter) {
    add(Kind::DrawMatrix, texture, blendMode, values, filter);
}

void GContextRecording::addDrawPoly(GTexture* texture, GBlendMode blendMode, std::span<const double> vertices,
                                    std::span<const double> uvs, std::span<const double> values, GFilter* filter) {
    Call& call = add(Kind::DrawPoly, texture, blendMode, values, filter);
    call.first = static_cast<std::uint32_t>(_numbers.size());
    call.vertexCount = static_cast<std::uint32_t>(vertices.size());
    call.uvCount = static_cast<std::uint32_t>(uvs.size());
    _numbers.insert(_numbers.end(), vertices.begin(), vertices.end());
    _numbers.insert(_numbers.end(), uvs.begin(), uvs.end());
}

void GContextRecording::addMaskRect(const std::optional<GRectangle>& mask) {
    Call& call = _calls.emplace_back();
    call.kind = Kind::MaskRect;
    call.first = static_cast<std::uint32_t>(_masks.size());
    _masks.push_back(mask);
}

void GContextRecording::makeThrough(IGContext& context) const {
    for (std::size_t index = 0; index < std::min(TEXTURES_AHEAD, _calls.size()); ++index) {
        askForTexture(_calls[index].texture.get());
    }
    for (std::size_t index = 0; index < _calls.size(); ++index) {
        if (index + TEXTURES_AHEAD < _calls.size()) {
            askForTexture(_calls[index + TEXTURES_AHEAD].texture.get());
        }
        const Call& call = _calls[index];
        const auto& v = call.values;
        GTexture* const texture = call.texture.get();
        GFilter* const filter = call.filter.get();
        switch (call.kind) {
        case Kind::Draw: {
            // A tiled skin lends the texture its scales for the one call, as the walk did.
            const double uScale = texture ? std::exchange(texture->z2d_uScale, v[DRAW_U_SCALE]) : 0;
            const double vScale = texture ? std::exchange(texture->z2d_vScale, v[DRAW_V_SCALE]) : 0;
            context.draw(texture, call.blendMode, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], filter);
            if (texture) {
                texture->z2d_uScale = uScale;
                texture->z2d_vScale = vScale;
            }
            break;
        }
        case Kind::DrawSource:
            context.drawSource(texture, call.blendMode, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9],
                               v[10], v[11], v[12], v[13], v[14], filter);
            break;
        case Kind::DrawMatrix:
            context.drawMatrix(texture, call.blendMode, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9],
                               filter);
            break;
        case Kind::DrawPoly: {
            const std::span<const double> numbers(_numbers);
            context.drawPoly(texture, call.blendMode, numbers.subspan(call.first, call.vertexCount),
                             numbers.subspan(call.first + call.vertexCount, call.uvCount), v[0], v[1], v[2], v[3], v[4],
                             v[5], v[6], v[7], v[8], filter);
            break;
        }
        case Kind::MaskRect:
            context.setMaskRect(_masks[call.first]);
            break;
        }
    }
}

bool GContextRecording::drawsAs(const GContextRecording& other) const {
    return _calls == other._calls && std::ranges::equal(_numbers, other._numbers, sameBits) && _masks == other._masks;
}

} // namespace duzeva::zentile
