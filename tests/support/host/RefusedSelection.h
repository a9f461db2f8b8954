#pragma once

#include "AllocationHook.h"
#include "host/GraphicsDevice.h"

#include <gtest/gtest.h>

#include <new>

namespace duzeva::host {

/// Selects `target` with every allocation of eight bytes or more refused, as the draws that wait for it are made, and
/// expects the selection to fail for the memory that ran out.
inline void expectSelectingRunsOutOfMemory(GraphicsDevice& device, const Ref<Texture>& target) {
    const bench::RefusedAllocations refused(8);
    EXPECT_THROW(device.setRenderTarget(target), std::bad_alloc);
}

} // namespace duzeva::host
