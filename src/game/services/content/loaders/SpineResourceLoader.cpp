/*
 * Unpacks one archive into a SpineData: the skeleton and atlas texts are taken first, then the
 * picture is decoded and made into a texture. The half-filled data waits in the loader between the
 * two callbacks, and is resolved only once its texture exists.
 */
#include "game/services/content/loaders/SpineResourceLoader.h"

#include "game/services/content/MVResourceBuilder.h"
#include "game/services/content/SpineData.h"
#include "ui/pkg/UIPackageFiles.h"

namespace duzeva::game {

namespace {

// Turns a missing file into an exception that names it, so callers need no null check.
Ref<core::ByteArray> requireMember(ui::UIPackageFiles& archive, const std::string& name) {
    const auto member = archive.getFileByName(name);
    if (!member) {
        throw Exception("The skeleton's archive has no \"" + name + "\"");
    }
    return member;
}

} // namespace

void SpineResourceLoader::execute() {
    loadFile(_resourceId, core::ResourceDataType::BYTES, bound(this, &SpineResourceLoader::onFileLoaded));
}

void SpineResourceLoader::destroy() {
    _spineData = nullptr;
    ContentLoader::destroy();
}

void SpineResourceLoader::onFileLoaded(core::ResourceHandle* file) {
    // Declared outside the lambda, as the archive is gone when the lambda ends and the picture is
    // decoded after that.
    Ref<core::ByteArray> picture;
    const bool isRead = guarded([&] {
        ui::UIPackageFiles archive(MVResourceBuilder::getBytes(file->resource())->bytes);
        _spineData = make<SpineData>();
        _spineData->textureId = _resourceId + "_spine";
        _spineData->animation = MVResourceBuilder::getText(requireMember(archive, "skeleton.json"));
        _spineData->atlas = MVResourceBuilder::getText(requireMember(archive, "skeleton.atlas"));
        picture = requireMember(archive, "skeleton.png");
    });
    if (isRead) {
        releaseFile();
        decodeImage(picture, bound(this, &SpineResourceLoader::onImageLoaded));
    }
}

void SpineResourceLoader::onImageLoaded(core::IImage* image) {
    // The local reference stays valid even if destroy empties the member during the calls below.
    const auto data = _spineData;
    data->texture = createTexture(data->textureId, image);
    if (data->texture) {
        resolve(data);
    }
}

} // namespace duzeva::game
