/*
 * Turns rows of source pixels into blended canvas pixels, choosing for each draw the cheapest
 * route that its shader, tint and blend factors allow. A draw's choices are worked out once by
 * blendOf and then handed to blendRow for each row, which copies or blends the texels as they are,
 * tints them while blending, or shades them first. Shaded rows are blended run by run where
 * RunsOver takes the state, and otherwise go through a whole row in _shaded and then blendSpan.
 * The row buffer, the float scratch and the small store of matrix steps belong to the Rasteriser
 * and are reused from row to row.
 */
#include "host/processor/Rasteriser.h"
#include "host/processor/RasteriserBlendLoops.h"
#include "host/processor/RasteriserPixels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <optional>
#include <tuple>
#include <type_traits>

namespace duzeva::host {

// Gives a whole weight from 0 to 255, halves rounding up: 127.5 becomes 128, 127.4 becomes 127 and
// 300 becomes 255.
std::uint16_t tintWeightOf(float channel) {
    const float clamped = std::clamp(channel, 0.0F, 255.0F);
    // As the library's rounding turns a value that is not a number into a weight of 0.
    if (!(clamped >= 0)) {
        return 0;
    }
    const auto whole = static_cast<int>(clamped);
    // Exact, as the fraction of a float under 256 always is.
    return static_cast<std::uint16_t>(clamped - static_cast<float>(whole) >= 0.5F ? whole + 1 : whole);
}

void shadeInFloats(std::uint32_t* into, const std::uint32_t* texels, int count, const float* matrix,
                   std::array<float, 4> tint, const std::array<float, 4>* tintStep, std::vector<float>& scratch) {
    shadeRunUnderTint(into, texels, count, matrix, tint, tintStep, scratch, nullptr, false);
}

void blendRowOver(std::uint32_t* into, const std::uint32_t* from, int count, const RowPut& put) {
    blendOver(into, from, count, Over(put.forcedAlpha, put.tint, put.premultiplied));
}

/// The matrices and tints whose steps are kept: a frame's pulses are of a few colours.
constexpr std::size_t MOST_STEPS_FOUND = 8;

// Null means that the caller has to shade without steps, either because the state does not ask for
// them or because channelStepsOf found none for this pair. The pointer leads into _stepsFound, so
// use it before the next miss, which may move or overwrite the entries.
const ChannelSteps* Rasteriser::channelStepsFor(const DrawState& state, const std::array<float, 4>& tint) {
    if (!state.matrixInSteps || state.shader != Shader::ColorMatrix) {
        return nullptr;
    }
    // Compared bit by bit, so that a matrix that is not a number finds its own; each row of a draw asks, so the one
    // found last is looked at first.
    const auto same = [&](const StepsFound& found) {
        return std::memcmp(found.matrix.data(), state.colorMatrix.data(), sizeof found.matrix) == 0 &&
               std::memcmp(found.tint.data(), tint.data(), sizeof found.tint) == 0;
    };
    const auto stepsOf = [](const StepsFound& found) { return found.steps ? &*found.steps : nullptr; };
    // The bound also covers the empty store, where there is no entry to compare.
    if (_lastStepsFound < _stepsFound.size() && same(_stepsFound[_lastStepsFound])) {
        return stepsOf(_stepsFound[_lastStepsFound]);
    }
    for (std::size_t i = 0; i < _stepsFound.size(); ++i) {
        if (same(_stepsFound[i])) {
            _lastStepsFound = i;
            return stepsOf(_stepsFound[i]);
        }
    }
    // A pair without steps is kept too, so that its failure is not worked out again for each draw.
    StepsFound found{state.colorMatrix, tint, channelStepsOf(state.colorMatrix, tint)};
    if (_stepsFound.size() < MOST_STEPS_FOUND) {
        _lastStepsFound = _stepsFound.size();
        _stepsFound.push_back(found);
    } else {
        // Once full, entries give way in turn and not by last use: after slot 7 comes slot 0.
        _lastStepsFound = _oldestStepsFound;
        _oldestStepsFound = (_oldestStepsFound + 1) % MOST_STEPS_FOUND;
        _stepsFound[_lastStepsFound] = found;
    }
    return stepsOf(_stepsFound[_lastStepsFound]);
}

// The tint must not be null, though the step may be. The result lies in _shaded and lasts only
// until the next call.
const std::uint32_t* Rasteriser::shadeSpan(const DrawState& state, const std::uint32_t* texels, int count,
                                           const std::array<float, 4>* tint, const std::array<float, 4>* tintStep,
                                           const ChannelSteps* steps) {
    _shaded.resize(static_cast<std::size_t>(count));
    std::array<float, 4> color = *tint;
    if (state.shader == Shader::Unlit && !tintStep) {
        std::array<std::uint16_t, 4> weights{};
        for (std::size_t i = 0; i < 4; ++i) {
            weights[i] = tintWeightOf(color[i]);
        }
        // The four weights stand twice because each half of the load holds two pixels. The largest
        // product, 255 * 255 = 65025, still fits a 16-bit lane.
        const Words8 by = {weights[0], weights[1], weights[2], weights[3],
                           weights[0], weights[1], weights[2], weights[3]};
        int x = 0;
        for (; x + 4 <= count; x += 4) {
            const Four texel = load(texels + x);
            store({divide255(texel.low * by), divide255(texel.high * by)}, _shaded.data() + x, Bytes16{});
        }
        // Takes the last pixels that do not fill a group of four: of 10, two groups take 8 and
        // this loop 2.
        for (; x < count; ++x) {
            _shaded[x] = tinted(texels[x], weights.data());
        }
        return _shaded.data();
    }
    const float* matrix = state.shader == Shader::ColorMatrix ? state.colorMatrix.data() : nullptr;
    // Steps are worked out for one fixed tint, so they are withheld when the tint changes along
    // the row.
    shadeRunUnderTint(_shaded.data(), texels, count, matrix, color, tintStep, _tintWeights, nullptr, false,
                      tintStep ? nullptr : steps);
    return _shaded.data();
}

// The result holds only for the state and tint it was made from, as blendRow uses the stored
// weights and steps without checking them again.
Rasteriser::Blend Rasteriser::blendOf(const DrawState& state, bool plainTint, const std::array<float, 4>& tint,
                                      bool oneTint) {
    using enum BlendFactor;
    Blend blend;
    blend.plain = plainTint;
    const bool normal = state.sourceBlend == SrcAlpha && state.destinationBlend == OneMinusSrcAlpha;
    blend.premultiplied = state.sourceBlend == One && state.destinationBlend == OneMinusSrcAlpha;
    blend.tintedOver =
        !plainTint && state.shader == Shader::Unlit && !state.unblended && (normal || blend.premultiplied);
    blend.copies = plainTint && (state.unblended || (state.sourceBlend == One && state.destinationBlend == Zero));
    // Copying wins over blending: a plain, unblended draw with SrcAlpha and OneMinusSrcAlpha sets
    // copies and leaves over false.
    blend.over = !blend.copies && (blend.tintedOver || (plainTint && (normal || blend.premultiplied)));
    for (std::size_t i = 0; blend.tintedOver && i < 4; ++i) {
        blend.weights[i] = tintWeightOf(tint[i]);
    }
    // Each row would look them up again, matrix and tint compared whole; a tint stepped across each row takes none.
    blend.steps = oneTint ? channelStepsFor(state, tint) : nullptr;
    return blend;
}

void Rasteriser::blendRow(const DrawState& state, const Blend& blend, int x, int y, int count,
                          const std::uint32_t* texels, const std::array<float, 4>& tint) {
    // A plain row gets neither tint nor matrix, so plainTint may be set only where shading would
    // leave the texels unchanged.
    if (blend.plain) {
        blendSpan(state, x, y, count, texels);
    } else if (blend.tintedOver) {
        const std::uint32_t forcedAlpha = state.canvas.writesAlpha ? 0 : ALPHA_MASK;
        blendOver(state.canvas.row(y) + x, texels, count, Over(forcedAlpha, blend.weights.data(), blend.premultiplied));
    } else {
        shadeAndBlend(state, x, y, count, texels, tint, nullptr, blend.steps);
    }
}

void Rasteriser::shadeAndBlend(const DrawState& state, int x, int y, int count, const std::uint32_t* texels,
                               const std::array<float, 4>& tint, const std::array<float, 4>* tintStep,
                               const ChannelSteps* steps) {
    // States that RunsOver does not take are shaded as a whole row first, then blended by their
    // factors.
    if (!RunsOver::take(state, tintStep != nullptr)) {
        blendSpan(state, x, y, count, shadeSpan(state, texels, count, &tint, tintStep, steps));
        return;
    }
    // Each run of pixels blended as soon as it is shaded, while it is at hand.
    const RunsOver runs(state);
    shadeRunUnderTint(state.canvas.row(y) + x, texels, count, runs.matrix, tint, tintStep, _tintWeights, &runs.how,
                      runs.skipsClear, tintStep ? nullptr : steps);
}

// Expects source pixels that are already shaded. The special cases come first, and blendAny takes
// the remaining pairs of factors.
void Rasteriser::blendSpan(const DrawState& state, int x, int y, int count, const std::uint32_t* source) {
    using enum BlendFactor;
    std::uint32_t* into = state.canvas.row(y) + x;
    const std::uint32_t forcedAlpha = state.canvas.writesAlpha ? 0 : ALPHA_MASK;
    const BlendFactor from = state.sourceBlend;
    const BlendFactor to = state.destinationBlend;
    // One and Zero keep all of the source and none of the canvas, which is a copy; unblended
    // overrides whatever factors are set.
    if (state.unblended || (from == One && to == Zero)) {
        putCopies(into, source, count, forcedAlpha);
        return;
    }
    if (from == SrcAlpha && to == OneMinusSrcAlpha) {
        blendOver(into, source, count, Over(forcedAlpha, nullptr, false));
        return;
    }
    if (from == One && to == OneMinusSrcAlpha) {
        blendOver(into, source, count, Over(forcedAlpha, nullptr, true));
        return;
    }
    blendAny(into, source, count, forcedAlpha, from, to);
}

} // namespace duzeva::host
