#pragma once

#include "runtime/Object.h"

namespace duzeva::ui {

/// A picture that an image or a group shows. The backend makes them.
class UITexture : public virtual Object {
public:
    /// In UI units.
    virtual double width() const = 0;
    virtual double height() const = 0;
    /// The native texture behind it.
    virtual Ref<Object> source() const = 0;
    virtual void setDebugId(const std::string& id) = 0;
    virtual void dispose() = 0;
};

/// A texture that stretches only its middle, along one axis.
class Scale3Texture : public virtual UITexture {};

/// A texture that keeps its corners and stretches the rest.
class Scale9Texture : public virtual UITexture {};

} // namespace duzeva::ui
