/*
 * Runs an avatar through a chain of callbacks: download, decode, resize, decode again, resolve. A
 * watchdog runs beside the download, and both are stopped when the data arrives or the attempt is
 * destroyed.
 */
#include "game/services/content/loaders/AvatarResourceLoader.h"

#include "core/resources/Resource.h"
#include "core/resources/loader/WebFileLoader.h"
#include "core/time/TimeoutWatchdog.h"
#include "game/services/content/AvatarHelper.h"

namespace duzeva::game {

namespace {

/// In milliseconds, for the download alone.
constexpr int TIMEOUT_TIME = 360000;

} // namespace

void AvatarResourceLoader::execute() {
    _timeoutWatchdog = make<core::TimeoutWatchdog>(TIMEOUT_TIME, bound(this, &AvatarResourceLoader::timeoutLoader));
    _fileLoader = make<core::WebFileLoader>(_resourceId, core::FileLoader::UNCHECKED, core::ResourceDataType::IMAGE);
    _fileLoader->setHandlers(bound(this, &AvatarResourceLoader::onAvatarResolve),
                             bound(this, &AvatarResourceLoader::fail));
    _fileLoader->run();
}

void AvatarResourceLoader::destroy() {
    stopDownload();
    ContentLoader::destroy();
}

void AvatarResourceLoader::onAvatarResolve(const Value& data, const Value&) {
    // Copied first, as `data` may belong to the file loader that `stopDownload` destroys.
    const Value picture = data;
    stopDownload();
    decodeImage(picture, bound(this, &AvatarResourceLoader::onImageReady));
}

void AvatarResourceLoader::onImageReady(core::IImage* image) {
    Ref<core::IImage> resized;
    if (guarded([&] { resized = AvatarHelper::resizeAvatarImage(image); })) {
        // Done before the second decode, which adds its image to the same list. In the other
        // order, a resize that handed back the same image could lose its new entry.
        forgetImage(image);
        decodeImage(resized, bound(this, &AvatarResourceLoader::onImageResizeReady), "Error: ImageLoader resize error");
    }
}

void AvatarResourceLoader::onImageResizeReady(core::IImage* image) {
    resolve(image);
}

void AvatarResourceLoader::timeoutLoader() {
    failWithMessage("Loading timeout! resourceId: " + _resourceId);
}

// Runs after the download and again from `destroy`. Each field is emptied before its object is
// destroyed, so a repeated call does nothing.
void AvatarResourceLoader::stopDownload() {
    if (_fileLoader) {
        std::exchange(_fileLoader, nullptr)->destroy();
    }
    if (_timeoutWatchdog) {
        std::exchange(_timeoutWatchdog, nullptr)->destroy();
    }
}

} // namespace duzeva::game
