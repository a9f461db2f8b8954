#pragma once

#include "zentile2d/components/GComponent.h"
#include "zentile2d/components/renderable/IGRenderable.h"
#include "zentile2d/context/GBlendMode.h"

#include <concepts>
#include <utility>

namespace duzeva::zentile {

class GFilter;
class GTexture;
class GTexturedQuad;

/// Stamps the quad's node, and those above it, as drawing otherwise (`GNode::noteDrawChange`).
void noteQuadChange(const GTexturedQuad& quad);

/// A field of a quad that what the quad draws depends on. Given another value, it stamps the quad's node, so that the
/// subtrees around the quad are walked again rather than taken over, and a still subtree need not ask each of its
/// kept quads whether it would draw as it did.
template <class T>
class QuadField {
public:
    QuadField(const GTexturedQuad& quad, T value) : _value(std::move(value)), _quad(&quad) {}
    QuadField(const QuadField&) = delete;
    QuadField& operator=(const QuadField& other) { return *this = T(other._value); }

    QuadField& operator=(T value) {
        if (!(value == _value)) {
            _value = std::move(value);
            noteQuadChange(*_quad);
        }
        return *this;
    }
    operator const T&() const { return _value; }
    const T& value() const { return _value; }

private:
    T _value;
    const GTexturedQuad* _quad;
};

/// A quad's field that holds an object, read as the reference itself is.
template <class T>
class QuadRef : public QuadField<Ref<T>> {
public:
    using QuadField<Ref<T>>::QuadField;
    QuadRef& operator=(const QuadRef& other) {
        QuadField<Ref<T>>::operator=(other);
        return *this;
    }
    /// Anything that makes a `Ref<T>`: another reference, a pointer, null.
    template <class From>
        requires std::constructible_from<Ref<T>, From>
    QuadRef& operator=(From&& value) {
        QuadField<Ref<T>>::operator=(Ref<T>(std::forward<From>(value)));
        return *this;
    }

    T* get() const { return this->value().get(); }
    Object* object() const { return this->value().object(); }
    operator T*() const { return get(); }
    T* operator->() const { return this->value().operator->(); }
    T& operator*() const { return *this->value(); }
};

class GTexturedQuad : public GComponent, public IGRenderable {
public:
    static void describe(ClassBuilder<GTexturedQuad>& c);

    void init() override { blendMode = GBlendMode::NORMAL; }
    void render(GCamera* camera, bool useMatrix) override;
    bool keepsItsDraws() const override { return true; }
    std::optional<GRectangle> getBounds() override;
    /// The edges count as inside.
    bool hitTest(double x, double y) override;
    void captureMouseInput(GMouseInput* input) override;

    Ref<GPrototype> getPrototype(GPrototype* prototype = nullptr) override;
    void bindPrototype(GPrototype* prototype) override;

    QuadRef<GTexture> texture{*this, nullptr};
    QuadRef<GFilter> filter{*this, nullptr};
    QuadField<GBlendMode> blendMode{*this, GBlendMode::NORMAL};
    /// Only pixels whose alpha, 0 to 255, is above `mousePixelTreshold` can be hit.
    bool mousePixelEnabled = false;
    int mousePixelTreshold = 0;
    /// Draws from the node's world position, scale and rotation even in matrix mode.
    QuadField<bool> ignoreMatrix{*this, false};
};

} // namespace duzeva::zentile
