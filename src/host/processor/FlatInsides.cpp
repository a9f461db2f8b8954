#include "host/processor/FlatInsides.h"

#include "host/processor/ProcessorTexture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <vector>

namespace duzeva::host {

namespace {

/// How far apart two corners may lie, across, and still be taken as upright or level of each other, as the damage
/// tracking takes the corners of an upright rectangle.
constexpr float ALIGNED_SLACK = 1e-3F;

/// Whether the first triangle from `first` may be half of an upright rectangle: two of its sides upright or level.
bool mayBeUpright(const ScreenDamage::Operation& operation, std::size_t first) {
    std::array<Vector2, 3> points{};
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const std::uint32_t index = operation.indices[first + corner];
        if (index >= operation.placedCorners.size()) {
            return false;
        }
        points.at(corner) = operation.placedCorners[index];
    }
    int aligned = 0;
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const Vector2& from = points.at(corner);
        const Vector2& to = points.at((corner + 1) % 3);
        aligned += std::abs(from.x - to.x) <= ALIGNED_SLACK || std::abs(from.y - to.y) <= ALIGNED_SLACK ? 1 : 0;
    }
    return aligned >= 2;
}

} // namespace

PixelBox FlatInsides::sameWithin(const ScreenDamage::Operation& before, const ScreenDamage::Operation& now,
                                 std::size_t first, const PixelBox& screen, long long leastPixels) {
    _lastAsked = {};
    // Most pairs that change in an idle frame are the smoke's turned puffs, told apart here before any corner of the
    // last frame's draw or the picture is read.
    if (before.indices.size() < first + 6 || now.indices.size() < first + 6 || !mayBeUpright(now, first)) {
        return {};
    }
    // The two draws were found to share their material, so both read the picture of `now`, the last frame's record
    // having let go of it since; both read its texels as they are now, and the picture knows them. A texture of the
    // device is told by its type alone, as its class is final.
    const Texture* picture = now.material.texture.get();
    if (!picture || typeid(*picture) != typeid(ProcessorTexture)) {
        return {};
    }
    const auto* texture = static_cast<const ProcessorTexture*>(picture);
    if (!texture->texels() || texture->opaqueTexels().id() == 0 || now.textureRevision != texture->revision() ||
        before.textureRevision != texture->revision()) {
        return {};
    }
    _lastAsked = {.texelsId = texture->opaqueTexels().id(), .first = first, .until = _frame + FRAMES_RESTING};
    const auto asked = [&](const Resting& resting) {
        return resting.until > _frame && resting.texelsId == _lastAsked.texelsId && resting.first == first;
    };
    if (std::ranges::any_of(_resting, asked)) {
        _lastAsked = {};
        return {};
    }
    const std::optional<ScreenDamage::UprightPiece> is = ScreenDamage::uprightPieceOf(now, first, *texture);
    if (!is || is->pixels < static_cast<double>(leastPixels)) {
        return {};
    }
    // A picture read across more texels than this is searched for no inside, as the search reads them all.
    if (is->read.isEmpty() || is->read.area() > MOST_TEXELS_SEARCHED) {
        return {};
    }
    const Answer& answer = answerFor(*texture, is->read);
    if (answer.flat.isEmpty()) {
        return {};
    }
    const std::optional<ScreenDamage::UprightPiece> was = ScreenDamage::uprightPieceOf(before, first, *texture);
    if (!was || !(was->tint == is->tint)) {
        return {};
    }
    const std::optional<PixelBox> wasInside =
        ScreenDamage::pixelsReadingOnly(before, first, *texture, answer.flat, screen);
    const std::optional<PixelBox> isInside = ScreenDamage::pixelsReadingOnly(now, first, *texture, answer.flat, screen);
    if (!wasInside || !isInside) {
        return {};
    }
    return wasInside->intersected(*isInside);
}

void FlatInsides::noteLeftNothing() {
    if (_lastAsked.texelsId != 0) {
        _resting.at(_nextResting) = _lastAsked;
        _nextResting = (_nextResting + 1) % _resting.size();
    }
}

FlatInsides::Answer& FlatInsides::answerFor(const ProcessorTexture& texture, const TexelRange& within) {
    const std::uint64_t id = texture.opaqueTexels().id();
    for (Answer& answer : _answers) {
        if (answer.texelsId == id && answer.revision == texture.revision() && answer.within == within) {
            return answer;
        }
    }
    Answer& answer = _answers.at(_nextAnswer);
    answer = {.texelsId = id,
              .revision = texture.revision(),
              .within = within,
              .flat = largestFlat(texture.texels(), texture.width(), within)};
    _nextAnswer = (_nextAnswer + 1) % ANSWERS_KEPT;
    return answer;
}

TexelRange FlatInsides::largestFlat(const std::uint32_t* texels, int width, const TexelRange& within) {
    if (within.isEmpty()) {
        return {};
    }
    const int columns = within.right - within.left + 1;
    const auto texel = [&](int x, int y) { return texels[static_cast<std::size_t>(y) * width + x]; };
    // For each column, how many rows up to this one hold its texel of this row; then, along each run of one colour
    // in this row, the largest rectangle under those heights, as for the largest rectangle under a histogram.
    std::vector<int> heights(static_cast<std::size_t>(columns), 0);
    std::vector<int> stack;
    TexelRange best;
    for (int y = within.bottom; y <= within.top; ++y) {
        for (int column = 0; column < columns; ++column) {
            const int x = within.left + column;
            auto& height = heights[static_cast<std::size_t>(column)];
            height = y > within.bottom && texel(x, y) == texel(x, y - 1) ? height + 1 : 1;
        }
        for (int runStart = 0; runStart < columns;) {
            int runEnd = runStart + 1;
            while (runEnd < columns && texel(within.left + runEnd, y) == texel(within.left + runStart, y)) {
                ++runEnd;
            }
            stack.clear();
            for (int column = runStart; column <= runEnd; ++column) {
                const int height = column < runEnd ? heights[static_cast<std::size_t>(column)] : 0;
                while (!stack.empty() && heights[static_cast<std::size_t>(stack.back())] >= height) {
                    const int tallest = heights[static_cast<std::size_t>(stack.back())];
                    stack.pop_back();
                    const int from = stack.empty() ? runStart : stack.back() + 1;
                    const TexelRange found{within.left + from, y - tallest + 1, within.left + column - 1, y};
                    if (column - from >= 2 && tallest >= 2 && found.area() > best.area()) {
                        best = found;
                    }
                }
                stack.push_back(column);
            }
            runStart = runEnd;
        }
    }
    return best;
}

} // namespace duzeva::host
