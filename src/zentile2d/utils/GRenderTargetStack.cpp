/*
 * Keeps render targets last in, first out, each held by a Ref until it is popped and set again.
 */
#include "zentile2d/utils/GRenderTargetStack.h"

#include "zentile2d/context/IGContext.h"
#include "zentile2d/textures/GTexture.h"

namespace duzeva::zentile {

// Has no value until the first push; after that, an empty vector means the screen.
std::optional<std::vector<GRenderTargetStack::Entry>> GRenderTargetStack::z2d_stack;

void GRenderTargetStack::pushRenderTarget(GTexture* target, const std::optional<GMatrix3D>& transform) {
    if (!z2d_stack) {
        z2d_stack.emplace();
    }
    z2d_stack->push_back({target, transform});
}

void GRenderTargetStack::popRenderTarget(IGContext* context) {
    if (!z2d_stack) {
        return;
    }
    // Stays a null target without a transform when the stack is empty.
    Entry restored;
    if (!z2d_stack->empty()) {
        restored = z2d_stack->back();
        z2d_stack->pop_back();
    }
    context->setRenderTarget(restored.target, restored.transform, false);
}

} // namespace duzeva::zentile
