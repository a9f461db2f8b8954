#pragma once

#include "skeleton/Atlas.h"
#include "skeleton/Attachment.h"

// The skeletons of a UI package have no atlas of their own: their pictures are the package's textures, by name.

namespace duzeva::ui {

class UIPackage;

/// Leaves out meshes, and regions whose texture the package lacks.
class FakeSpineAtlasAttachementLoader final : public skeleton::IAttachmentLoader {
public:
    explicit FakeSpineAtlasAttachementLoader(Ref<UIPackage> package) : _package(std::move(package)) {}

    Ref<skeleton::RegionAttachment> newRegionAttachment(const std::string& name, const std::string& path) override;
    Ref<skeleton::MeshAttachment> newMeshAttachment(const std::string&, const std::string&) override { return nullptr; }

private:
    Ref<UIPackage> _package;
};

/// Hands a package's textures to an atlas as its pages. One that is missing is an error.
class FakeSpineAtlasTextureLoader final : public skeleton::ITextureLoader {
public:
    explicit FakeSpineAtlasTextureLoader(Ref<UIPackage> package) : _package(std::move(package)) {}

    void loadPage(skeleton::AtlasPage& page, const std::string& path) override;
    void loadRegion(skeleton::AtlasRegion& region) override { region.rendererObject = region.page->rendererObject; }

private:
    Ref<UIPackage> _package;
};

} // namespace duzeva::ui
