#pragma once

#include "ui/control/GroupUIControl.h"

namespace duzeva::ui {

class ITilingImage;

/// Repeats a texture over its area, from the top left corner. Its natural size is one tile. Where the backend's image
/// cannot repeat by itself, a clipped grid of images does it, without tint, filters, rotation or cut-out.
class TiledImage : public GroupUIControl, public virtual Image {
public:
    explicit TiledImage(UIFactory* factory);

    static void describe(ClassBuilder<TiledImage>& c);

    Ref<UITexture> skin() const override { return _skin; }
    void setSkin(UITexture* skin) override;
    Ref<Position> cutOut() const override { return _image->cutOut(); }
    void setCutOut(const Ref<Position>& cutOut) override { _image->setCutOut(cutOut); }

    /// A `BoundsImage`, which shows the texture once.
    Ref<Image> clone() const;

    Ref<FilterList> filters() const override { return _image->filters(); }
    void setFilters(FilterList* filters) override { _image->setFilters(filters); }
    void setNativeWidth(double width) override;
    void setNativeHeight(double height) override;
    void setNativeColor(int color) override { _image->setColor(color); }
    void setNativeRotation(double rotation) override { _image->setRotation(rotation); }
    void dispose() override;

private:
    void updateTiles();
    void resizeGrid(std::size_t count);

    const Ref<Image> _image;
    /// The same image, or null when it cannot repeat.
    const Ref<ITilingImage> _tilingImage;
    Ref<UITexture> _skin;
    /// The grid, row by row.
    std::vector<Ref<Image>> _used;
    std::vector<Ref<Image>> _imagePool;
    int _horizontalTiles = 0;
    int _verticalTiles = 0;
};

} // namespace duzeva::ui
