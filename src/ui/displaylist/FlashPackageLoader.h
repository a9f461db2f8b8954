#pragma once

#include "ui/displaylist/FlashFramework.h"
#include "ui/pkg/UIPackageLoader.h"

#include <map>

namespace duzeva::ui {

/// Loads a package for the display-list backend: each atlas becomes bitmap data of its whole picture, with a texture
/// over each of its regions, and each font description becomes a font once its picture is there.
class FlashPackageLoader final : public UIPackageLoader {
private:
    void processFile(const std::string& path) override;
    void createTextures() override;
    void parseTextureAtlas(Object* imageData, host::ByteView description, const std::string& atlasName) override;

    Ref<FlashFramework> flashFramework() const { return cast<FlashFramework>(_framework); }
    Ref<display::PixelData> pixelDataOf(const std::string& id) const;
    /// Makes the waiting font whose picture is the package's texture `id`, if there is one.
    void resolveFont(const std::string& id, const std::string& fontName);

    /// The paths of the descriptions that wait for their picture, by their short names.
    std::map<std::string, std::string> _pendingFonts;
};

} // namespace duzeva::ui
