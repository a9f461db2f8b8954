#pragma once

#include "ui/base/UITexture.h"
#include "ui/util/UIRectangle.h"

namespace duzeva::zentile {
class GTexture;
class GUITextureSkin;
} // namespace duzeva::zentile

namespace duzeva::ui {

/// An engine texture, with a skin of its own that draws it.
class ZentileUITexture : public virtual UITexture {
public:
    explicit ZentileUITexture(zentile::GTexture* texture, const std::string& skinId = {});

    double width() const override { return _frameWidth; }
    double height() const override { return _frameHeight; }
    Ref<Object> source() const override { return _texture.object(); }
    const Ref<zentile::GTexture>& texture() const { return _texture; }
    const Ref<zentile::GUITextureSkin>& skin() const { return _skin; }

    void setDebugId(const std::string& id) override { _name = "T: " + id; }
    std::string toString() const override { return _name; }
    /// Disposes the engine texture, for all who share it.
    void dispose() override;

private:
    Ref<zentile::GTexture> _texture;
    Ref<zentile::GUITextureSkin> _skin;
    double _frameWidth;
    double _frameHeight;
    std::string _name;
};

class ZentileScale3Texture final : public ZentileUITexture, public Scale3Texture {
public:
    /// `first` and `second` are the lengths of the two ends, which keep their size.
    ZentileScale3Texture(UITexture* texture, double first, double second, bool horizontal);
};

class ZentileScale9Texture final : public ZentileUITexture, public Scale9Texture {
public:
    /// The rectangle's x, y, width and height are the left, top, right and bottom insets.
    ZentileScale9Texture(UITexture* texture, const UIRectangle& slice);
};

} // namespace duzeva::ui
