#pragma once

#include "ui/base/UITexture.h"
#include "ui/util/UIRectangle.h"

#include <vector>

namespace duzeva::display {
class PixelData;
}

namespace duzeva::ui {

/// The pieces of a sliced texture, as its `source` gives them.
class FlashSlices final : public virtual Object {
public:
    std::vector<Ref<display::PixelData>> pieces;
};

/// A texture of the display-list backend: bitmap data, perhaps tinted, as a solid-colour quad is.
class FlashUITexture : public virtual UITexture {
public:
    /// Disposing it disposes the data only when it owns the data.
    FlashUITexture(display::PixelData* data, bool ownsData);

    /// The data's size; after `dispose`, the size that it last had.
    double width() const override;
    double height() const override;
    /// The bitmap data, or null once disposed.
    Ref<Object> source() const override;
    const Ref<display::PixelData>& pixelData() const { return _source; }

    /// What the data is multiplied by where it is shown: 0xRRGGBB and an opacity.
    int tintColor() const { return _tintColor; }
    double tintAlpha() const { return _tintAlpha; }
    void setTint(int color, double alpha);

    /// "T" and the id, without a separator.
    void setDebugId(const std::string& id) override { _name = "T" + id; }
    std::string toString() const override { return _name; }
    void dispose() override;

private:
    Ref<display::PixelData> _source;
    bool _ownsData;
    double _width;
    double _height;
    int _tintColor = 0xFFFFFF;
    double _tintAlpha = 1;
    std::string _name;
};

/// A texture cut in three along one axis when it is made: the two ends keep their length, the middle stretches.
class FlashScale3Texture final : public virtual Scale3Texture {
public:
    /// `texture` is a `FlashUITexture`.
    FlashScale3Texture(UITexture* texture, double firstRegion, double secondRegion, bool horizontal);

    double firstRegion() const { return _firstRegion; }
    double secondRegion() const { return _secondRegion; }
    bool horizontal() const { return _horizontal; }
    /// A `FlashSlices` of the three pieces: first, middle, second.
    Ref<Object> source() const override { return _pieces; }
    const std::vector<Ref<display::PixelData>>& pieces() const { return _pieces->pieces; }
    /// The source's size when this was made.
    double width() const override { return _width; }
    double height() const override { return _height; }
    void dispose() override {}
    void setDebugId(const std::string& id) override { _name = "T" + id; }
    std::string toString() const override { return _name; }

private:
    double _firstRegion;
    double _secondRegion;
    bool _horizontal;
    double _width;
    double _height;
    Ref<FlashSlices> _pieces;
    std::string _name;
};

/// A texture cut in nine when it is made: corners that keep their size, edges that stretch along their axis, and a
/// centre that stretches both ways.
class FlashScale9Texture final : public virtual Scale9Texture {
public:
    /// The rectangle holds the left and top insets in x and y, and the right and bottom ones in width and height.
    FlashScale9Texture(UITexture* texture, const UIRectangle& slice);

    const UIRectangle& slice() const { return _slice; }
    /// Row by row from the top left.
    const std::vector<Ref<display::PixelData>>& pieces() const { return _pieces; }
    /// A new, empty `FlashSlices` each time: the pieces are for the nine-slice image alone.
    Ref<Object> source() const override { return make<FlashSlices>(); }
    double width() const override { return _width; }
    double height() const override { return _height; }
    void left() const {}
    void middle() const {}
    void right() const {}
    void dispose() override {}
    void setDebugId(const std::string& id) override { _name = "T" + id; }
    std::string toString() const override { return _name; }

private:
    UIRectangle _slice;
    Ref<UITexture> _source;
    double _width;
    double _height;
    std::vector<Ref<display::PixelData>> _pieces;
    std::string _name;
};

} // namespace duzeva::ui
