#pragma once

#include "zentile2d/proto/IGPrototypable.h"

#include <vector>

namespace duzeva::zentile {

class GUISkin;

/// A set of skins as one prototype. Binding it makes them, and those with an id register themselves.
class GUISkinSheet final : public IGPrototypable {
public:
    static void describe(ClassBuilder<GUISkinSheet>& c);

    const std::vector<Ref<GUISkin>>& skins() const { return z2d_skins; }

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

private:
    std::vector<Ref<GUISkin>> z2d_skins;
};

} // namespace duzeva::zentile
