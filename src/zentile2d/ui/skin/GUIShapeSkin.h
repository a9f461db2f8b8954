#pragma once

#include "runtime/List.h"
#include "zentile2d/ui/skin/GUISkin.h"

namespace duzeva::zentile {

/// Draws textured triangles from its element's top left corner, in its own colour whatever the element's is.
class GUIShapeSkin : public GUISkin {
public:
    static void describe(ClassBuilder<GUIShapeSkin>& c);

    /// The lists hold pairs, three to a triangle. They stay shared: editing them reshapes the skin and its clones.
    explicit GUIShapeSkin(const std::string& id = {}, GTexture* texture = nullptr, List<double>* vertices = nullptr,
                          List<double>* uvs = nullptr, GUIShapeSkin* origin = nullptr);

    /// Its vertices are a shared list, which may change without a word to the skin.
    bool keepsItsDraws() const override { return false; }
    bool render(double left, double top, double right, double bottom, double inRed, double inGreen, double inBlue,
                double inAlpha) override;
    Ref<GUISkin> clone() override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    Ref<GTexture> texture;
    /// In radians.
    double rotation = 0;
    Ref<List<double>> z2d_vertices;
    Ref<List<double>> z2d_uvs;
};

} // namespace duzeva::zentile
