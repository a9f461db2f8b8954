#pragma once

#include "AllocationHook.h"
#include "host/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <new>

namespace duzeva::host {

/// Selects `target` with every allocation of eight bytes or more refused, as the draws that wait for it are made, and
/// expects the selection to fail for the memory that ran out.
inline void expectSelectingRunsOutOfMemory(GraphicsDevice& device, const Ref<Texture>& target) {
    const bench::RefusedAllocations refused(8);
    EXPECT_THROW(device.setRenderTarget(target), std::bad_alloc);
}

/// The picture that a device keeping its picture shows after a frame, and after the same frame drawn again once a
/// frame between them failed: a frame that the screen's `target` is drawn into while it shows it, whose draws so far
/// are made at once, and whose memory runs out as their record is finished. The two must be the same: the frame after
/// the failure may not be taken to change nothing from a picture that no longer shows.
struct AroundAFailedFrame {
    Image before;
    Image after;
};

/// Draws those frames on a screen of `width` by `height` pixels, 64 by 48 or more.
inline AroundAFailedFrame drawAroundAFrameWhoseWaitingDrawsRunOutOfMemory(GraphicsDevice& device,
                                                                          const Ref<Texture>& target, int width,
                                                                          int height) {
    const auto square = [&](float x, float y, float side, const Material& material, Color tint) {
        const std::array<Vertex, 4> corners = {{{x, y, 0, 1, tint},
                                                {x + side, y, 1, 1, tint},
                                                {x, y + side, 0, 0, tint},
                                                {x + side, y + side, 1, 0, tint}}};
        device.draw(material, corners, std::array<std::uint32_t, 6>{0, 1, 2, 1, 2, 3});
    };
    const auto begin = [&] {
        device.beginFrame();
        device.setProjection(topLeftProjection(static_cast<float>(width), static_cast<float>(height)));
        device.clear({0.1f, 0.2f, 0.3f, 1});
        square(40, 30, 12, {.texture = target}, {1, 1, 1, 1});
    };
    // Translucent, as what the rest of a frame draws over it often is.
    const auto end = [&] {
        square(20, 8, 16, {}, {0.9f, 0.8f, 0.1f, 0.5f});
        device.endFrame();
    };
    begin();
    end();
    Image before = device.readScreen();
    begin();
    // More draws than any frame before, so that finishing their record takes more room.
    for (int i = 0; i < 64; ++i) {
        square(static_cast<float>(i % 16) * 2, 30 + static_cast<float>(i / 16) * 2, 1, {}, {1, 0, 0, 1});
    }
    expectSelectingRunsOutOfMemory(device, target);
    device.setRenderTarget(nullptr);
    device.setProjection(topLeftProjection(static_cast<float>(width), static_cast<float>(height)));
    end();
    begin();
    end();
    return {std::move(before), device.readScreen()};
}

} // namespace duzeva::host
