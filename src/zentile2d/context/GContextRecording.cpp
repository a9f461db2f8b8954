#include "zentile2d/context/GContextRecording.h"

#include "zentile2d/context/IGContext.h"
#include "zentile2d/context/filters/GFilter.h"
#include "zentile2d/textures/GTexture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace duzeva::zentile {
namespace {

/// How many calls ahead the texture that a call draws is asked for: the textures of a UI tree lie apart on the heap,
/// and were mostly pushed out of the cache by the frame's drawing since the last time.
constexpr std::size_t TEXTURES_AHEAD = 4;

using Word = std::uint64_t;

/// A number is kept as its bits, so that NaN and -0 stay as given: a walk that gives the same bits draws the same.
constexpr Word bitsOf(double value) {
    return std::bit_cast<Word>(value);
}

double numberAt(const Word* numbers, std::size_t index) {
    return std::bit_cast<double>(numbers[index]);
}

/// The groups of numbers that a call may leave out, where each holds what most calls give: a scale of one and no
/// turn, a white opaque tint, a texture's whole UV scales.
constexpr std::array<Word, 3> USUAL_TRANSFORM{bitsOf(1), bitsOf(1), bitsOf(0)};
constexpr std::array<Word, 4> USUAL_TINT{bitsOf(1), bitsOf(1), bitsOf(1), bitsOf(1)};
constexpr std::array<Word, 2> USUAL_UV_SCALES{bitsOf(1), bitsOf(1)};

/// A call's first word: its kind, its blend mode, and which of what may be left out follows.
constexpr int BLEND_SHIFT = 8;
constexpr Word FILTERED = 1U << 16;
constexpr Word TRANSFORMED = 1U << 17;
constexpr Word TINTED = 1U << 18;
constexpr Word UV_SCALED = 1U << 19;

/// How many numbers of each kind are always kept, before those that may be left out: a draw's place; a part's
/// rectangle, pivot and place; a matrix's six; a polygon's place.
constexpr std::size_t DRAW_PLACE = 2;
constexpr std::size_t SOURCE_PLACE = 8;
constexpr std::size_t MATRIX_PLACE = 6;

/// Reads a call's words in turn.
class Reader {
public:
    explicit Reader(const Word* at) : _at(at) {}

    Word next() { return *_at++; }
    const Word* take(std::size_t count) { return std::exchange(_at, _at + count); }
    /// The group that follows if the call wrote it, else its usual values.
    template <std::size_t N>
    const Word* takeOr(bool written, const std::array<Word, N>& usual) {
        return written ? take(N) : usual.data();
    }

private:
    const Word* _at;
};

/// What the context reads of a call's texture as the call is made again.
void askForTexture(const GTexture* texture) {
    if (texture) {
        texture->askForDrawnFields();
    }
}

} // namespace

void GContextRecording::clear() {
    _words.clear();
    _drawn.clear();
    _textures.clear();
    _filters.clear();
    _numbers.clear();
    _masks.clear();
    _spoiled = false;
}

void GContextRecording::add(Kind kind, GTexture* texture, GBlendMode blendMode, std::span<const double> values,
                            GFilter* filter) {
    const std::size_t headAt = _words.size();
    Word head = static_cast<Word>(kind) | static_cast<Word>(blendMode) << BLEND_SHIFT;
    _words.push_back(0);
    if (filter) {
        head |= FILTERED;
        _words.push_back(std::bit_cast<Word>(filter));
        _filters.emplace_back(filter);
    }
    const auto keep = [&](std::size_t count) {
        for (const double value : values.first(count)) {
            _words.push_back(bitsOf(value));
        }
        values = values.subspan(count);
    };
    // Writes the group unless it holds its usual values to the bit.
    const auto keepUnlessUsual = [&]<std::size_t N>(Word flag, const std::array<Word, N>& usual) {
        if (!std::ranges::equal(values.first(N), usual, {}, bitsOf)) {
            head |= flag;
            keep(N);
        } else {
            values = values.subspan(N);
        }
    };
    switch (kind) {
    case Kind::Draw:
        keep(DRAW_PLACE);
        keepUnlessUsual(TRANSFORMED, USUAL_TRANSFORM);
        keepUnlessUsual(TINTED, USUAL_TINT);
        keepUnlessUsual(UV_SCALED, USUAL_UV_SCALES);
        break;
    case Kind::DrawSource:
        keep(SOURCE_PLACE);
        keepUnlessUsual(TRANSFORMED, USUAL_TRANSFORM);
        keepUnlessUsual(TINTED, USUAL_TINT);
        break;
    case Kind::DrawMatrix:
        keep(MATRIX_PLACE);
        keepUnlessUsual(TINTED, USUAL_TINT);
        break;
    case Kind::DrawPoly:
        keep(DRAW_PLACE);
        keepUnlessUsual(TRANSFORMED, USUAL_TRANSFORM);
        keepUnlessUsual(TINTED, USUAL_TINT);
        break;
    case Kind::MaskRect:
        break;
    }
    _words[headAt] = head;
    _drawn.push_back(texture);
    _textures.emplace_back(texture);
}

void GContextRecording::addDraw(GTexture* texture, GBlendMode blendMode, std::span<const double> values,
                                GFilter* filter) {
    // A tiled skin lends the texture its UV scales for the one call, which are kept after the draw's own numbers.
    std::array<double, 11> withScales{};
    std::ranges::copy(values.first(std::min<std::size_t>(values.size(), 9)), withScales.begin());
    withScales[9] = texture ? texture->z2d_uScale : 1;
    withScales[10] = texture ? texture->z2d_vScale : 1;
    add(Kind::Draw, texture, blendMode, withScales, filter);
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
    add(Kind::DrawPoly, texture, blendMode, values, filter);
    _words.push_back(_numbers.size());
    _words.push_back(vertices.size());
    _words.push_back(uvs.size());
    _numbers.insert(_numbers.end(), vertices.begin(), vertices.end());
    _numbers.insert(_numbers.end(), uvs.begin(), uvs.end());
}

void GContextRecording::addMaskRect(const std::optional<GRectangle>& mask) {
    _words.push_back(static_cast<Word>(Kind::MaskRect));
    _words.push_back(_masks.size());
    _drawn.push_back(nullptr);
    _masks.push_back(mask);
}

void GContextRecording::makeThrough(IGContext& context) const {
    // Read once: the calls made may change what they reach, but not the recording.
    const std::span<GTexture* const> drawn(_drawn);
    const std::span<const double> numbers(_numbers);
    const std::span<const std::optional<GRectangle>> masks(_masks);
    for (std::size_t index = 0; index < std::min(TEXTURES_AHEAD, drawn.size()); ++index) {
        askForTexture(drawn[index]);
    }
    Reader read(_words.data());
    for (std::size_t index = 0; index < drawn.size(); ++index) {
        if (index + TEXTURES_AHEAD < drawn.size()) {
            askForTexture(drawn[index + TEXTURES_AHEAD]);
        }
        const Word head = read.next();
        const auto kind = static_cast<Kind>(head & 0xff);
        if (kind == Kind::MaskRect) {
            context.setMaskRect(masks[read.next()]);
            continue;
        }
        const auto blendMode = static_cast<GBlendMode>(head >> BLEND_SHIFT & 0xff);
        GFilter* const filter = head & FILTERED ? std::bit_cast<GFilter*>(read.next()) : nullptr;
        GTexture* const texture = drawn[index];
        switch (kind) {
        case Kind::Draw: {
            const Word* const place = read.take(DRAW_PLACE);
            const Word* const turn = read.takeOr(head & TRANSFORMED, USUAL_TRANSFORM);
            const Word* const tint = read.takeOr(head & TINTED, USUAL_TINT);
            const Word* const uvScales = read.takeOr(head & UV_SCALED, USUAL_UV_SCALES);
            // A tiled skin lends the texture its scales for the one call, as the walk did.
            const double uScale = texture ? std::exchange(texture->z2d_uScale, numberAt(uvScales, 0)) : 0;
            const double vScale = texture ? std::exchange(texture->z2d_vScale, numberAt(uvScales, 1)) : 0;
            context.draw(texture, blendMode, numberAt(place, 0), numberAt(place, 1), numberAt(turn, 0),
                         numberAt(turn, 1), numberAt(turn, 2), numberAt(tint, 0), numberAt(tint, 1), numberAt(tint, 2),
                         numberAt(tint, 3), filter);
            if (texture) {
                texture->z2d_uScale = uScale;
                texture->z2d_vScale = vScale;
            }
            break;
        }
        case Kind::DrawSource: {
            const Word* const v = read.take(SOURCE_PLACE);
            const Word* const turn = read.takeOr(head & TRANSFORMED, USUAL_TRANSFORM);
            const Word* const tint = read.takeOr(head & TINTED, USUAL_TINT);
            context.drawSource(texture, blendMode, numberAt(v, 0), numberAt(v, 1), numberAt(v, 2), numberAt(v, 3),
                               numberAt(v, 4), numberAt(v, 5), numberAt(v, 6), numberAt(v, 7), numberAt(turn, 0),
                               numberAt(turn, 1), numberAt(turn, 2), numberAt(tint, 0), numberAt(tint, 1),
                               numberAt(tint, 2), numberAt(tint, 3), filter);
            break;
        }
        case Kind::DrawMatrix: {
            const Word* const m = read.take(MATRIX_PLACE);
            const Word* const tint = read.takeOr(head & TINTED, USUAL_TINT);
            context.drawMatrix(texture, blendMode, numberAt(m, 0), numberAt(m, 1), numberAt(m, 2), numberAt(m, 3),
                               numberAt(m, 4), numberAt(m, 5), numberAt(tint, 0), numberAt(tint, 1), numberAt(tint, 2),
                               numberAt(tint, 3), filter);
            break;
        }
        case Kind::DrawPoly: {
            const Word* const place = read.take(DRAW_PLACE);
            const Word* const turn = read.takeOr(head & TRANSFORMED, USUAL_TRANSFORM);
            const Word* const tint = read.takeOr(head & TINTED, USUAL_TINT);
            const std::size_t first = read.next();
            const std::size_t vertexCount = read.next();
            const std::size_t uvCount = read.next();
            context.drawPoly(texture, blendMode, numbers.subspan(first, vertexCount),
                             numbers.subspan(first + vertexCount, uvCount), numberAt(place, 0), numberAt(place, 1),
                             numberAt(turn, 0), numberAt(turn, 1), numberAt(turn, 2), numberAt(tint, 0),
                             numberAt(tint, 1), numberAt(tint, 2), numberAt(tint, 3), filter);
            break;
        }
        case Kind::MaskRect:
            break;
        }
    }
}

bool GContextRecording::drawsAs(const GContextRecording& other) const {
    // A call's words follow from its arguments' bits alone, so the same calls give the same words.
    return _words == other._words && _drawn == other._drawn &&
           std::ranges::equal(_numbers, other._numbers, {}, bitsOf, bitsOf) && _masks == other._masks;
}

} // namespace duzeva::zentile
