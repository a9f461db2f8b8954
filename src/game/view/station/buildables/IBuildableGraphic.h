#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::zentile {
class GNode;
class GTexture;
struct GRectangle;
} // namespace duzeva::zentile

namespace duzeva::game {

class BuildableVO;
class TextureGroupHandler;
class TextureHandler;

/// The picture of one placed buildable on a build plane. Every node that it makes carries it as user data, which is
/// how the scene, edit mode and the planes find it from a node.
class IBuildableGraphic : public virtual Object {
public:
    virtual std::string objectTypeId() const = 0;
    virtual Ref<BuildableVO> buildable() const = 0;
    /// Null until set up, and for an animated buildable while animations are on.
    virtual Ref<TextureHandler> textureHandler() const = 0;
    /// Takes the picture's piece of the group's sprite sheets.
    virtual void setupTextureGroupHandler(TextureGroupHandler* textureGroup) = 0;
    /// Places the picture again from the buildable's x.
    virtual void reloadPosition() = 0;
    /// The size on the plane.
    virtual double getWidth() const = 0;
    virtual double getHidth() const = 0;
    virtual void addTo(zentile::GNode* holder) = 0;
    virtual void removeFromParent() = 0;
    /// 0xRRGGBB; alpha stays.
    virtual void setColor(int color) = 0;
    virtual void setVisibility(bool visible) = 0;
    /// Ask only while the texture handler is ready.
    virtual Ref<zentile::GTexture> getTexture() const = 0;
    /// The bounds in the space of the engine's root node.
    virtual void getRootBounds(zentile::GRectangle& rect) = 0;
    virtual std::string getId() const = 0;
    virtual int getZOrder() const = 0;
    /// `localX` and `localY` from the middle of the picture.
    virtual bool hitTest(double localX, double localY) const = 0;
    /// -1 without a sheet.
    virtual int getSpriteSheetId() const = 0;
    virtual void dispose() = 0;
};

} // namespace duzeva::game
