#pragma once

#include "ui/control/InteractiveControl.h"

namespace duzeva::ui {

/// Shows a texture that it is given as data, fitted into its bounds, and reports the pointer.
class ModelRenderer : public InteractiveControl {
public:
    explicit ModelRenderer(UIFactory* factory) : InteractiveControl(factory) {}

    /// Ignores anything but a `UITexture`.
    void setData(const Value& data);

    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;

private:
    Ref<Image> _image;
};

} // namespace duzeva::ui
