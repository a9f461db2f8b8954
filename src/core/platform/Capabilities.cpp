#include "core/platform/Capabilities.h"

namespace duzeva::core {

namespace {

Ref<ICapabilities> installed;

} // namespace

void Capabilities::init(ICapabilities* capabilities) {
    if (installed) {
        throw Exception("Capabilities already initialized!");
    }
    installed = capabilities;
}

void Capabilities::reset() {
    installed = nullptr;
}

Ref<ICapabilities> Capabilities::instance() {
    return installed;
}

} // namespace duzeva::core
