#pragma once

#include "ui/displaylist/FlashAssets.h"
#include "ui/pkg/UIPackageLoader.h"

namespace duzeva::ui {

/// Loads a package for the display-list backend: each atlas becomes bitmap data of its whole picture, with a texture
/// over each of its regions, and each font description becomes a font once its picture is there.
class FlashPackageLoader final : public UIPackageLoader {
private:
    void createTextures() override;
    void parseTextureAtlas(Object* imageData, host::ByteView description, const std::string& atlasName) override;

    Ref<IFlashAssets> assets() const { return cast<IFlashAssets>(_framework); }
    Ref<display::PixelData> pixelDataOf(const std::string& id) const;
    bool makeFont(const std::string& id, const std::string& fontName) override;
};

} // namespace duzeva::ui
