#pragma once

#include "game/services/content/loaders/ContentLoader.h"

namespace duzeva::core {
class FileLoader;
class TimeoutWatchdog;
} // namespace duzeva::core

namespace duzeva::game {

/// Downloads a picture from the web address that is its id, and shrinks it to the size of an avatar.
class AvatarResourceLoader final : public ContentLoader {
public:
    using ContentLoader::ContentLoader;

private:
    void execute() override;
    void destroy() override;
    void onAvatarResolve(const Value& data, const Value& native);
    void onImageReady(core::IImage* image);
    void onImageResizeReady(core::IImage* image);
    void timeoutLoader();
    void stopDownload();

    Ref<core::TimeoutWatchdog> _timeoutWatchdog;
    Ref<core::FileLoader> _fileLoader;
};

} // namespace duzeva::game
