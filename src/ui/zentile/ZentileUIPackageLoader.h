#pragma once

#include "ui/pkg/UIPackageLoader.h"
#include "ui/zentile/ZentileAssets.h"

namespace duzeva::ui {

/// Loads a package for the scene-graph backend: cuts atlases into textures, and makes a font of each description whose
/// picture turns up under the same name.
class ZentileUIPackageLoader final : public UIPackageLoader {
public:
    void clear(bool withPackage = false) override;

private:
    static constexpr int NO_TIMER = -1;
    static inline int ID = 0;

    void finish() override;
    void createTextures() override;
    void parseTextureAtlas(Object* imageData, host::ByteView description, const std::string& atlasName) override;

    Ref<IZentileAssets> assets() const { return cast<IZentileAssets>(_framework); }
    Ref<zentile::GTexture> engineTexture(const std::string& id) const;
    void addSubTexture(zentile::GTexture* atlas, const AtlasRegion& picture);
    bool makeFont(const std::string& id, const std::string& fontName) override;
    /// `offset` is where the font's picture begins in its texture.
    bool makeFontAt(const std::string& id, const std::string& fontName, zentile::GPoint offset);
    IZentileAssets::OrderedTextures _orderedAtlases;
    int _timer = NO_TIMER;
};

} // namespace duzeva::ui
