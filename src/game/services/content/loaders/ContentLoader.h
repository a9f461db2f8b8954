#pragma once

#include "core/resources/ResourceHandle.h"
#include "core/resources/ResourceLoader.h"
#include "game/services/content/ForegroundWait.h"

#include <functional>

namespace duzeva::zentile {
class GTexture;
}

namespace duzeva::core {
class IImage;
}

namespace duzeva::game {

/// The steps that content loaders are made of. Each step rejects the attempt itself when it fails, and calls on only
/// when it succeeds and the attempt is still running. The files, images and textures that the steps take belong to the
/// attempt, and go when it fails or when the resource is disposed.
class ContentLoader : public core::ResourceLoader {
public:
    using ResourceLoader::ResourceLoader;

protected:
    using ImageListener = Callback<core::IImage*>;

    /// An override drops what it has built, and calls this one.
    void destroy() override;

    /// Fetches a file, in place of the one before.
    void loadFile(const std::string& fileId, const char* dataType, const core::ResourceHandle::Listener& onLoaded);
    /// Lets go of the file before the attempt ends.
    void releaseFile();
    /// Decodes a picture, or waits for an `IImage` that is being decoded.
    void decodeImage(const Value& source, const ImageListener& onReady);
    /// The same, with a message of its own for a failure.
    void decodeImage(const Value& source, const ImageListener& onReady, const std::string& failure);
    /// Takes an image off the attempt, which then no longer disposes it.
    void forgetImage(core::IImage* image);
    /// Null when it fails.
    Ref<zentile::GTexture> createTexture(const std::string& textureId, core::IImage* image);
    /// Runs `work` once the application is active.
    void whenActive(const Callback<>& work) { _foreground.run(work); }

    /// Runs a step that reads untrusted bytes. False when it has thrown, which fails the attempt. Never resolve inside
    /// one: what the owners' listeners throw is no failure of the load.
    bool guarded(const std::function<void()>& step);
    /// Rejects the attempt and frees all that it holds.
    void fail(const Value& error);
    void failWithMessage(const std::string& message);

private:
    void onFileComplete(core::ResourceHandle* file);

    Ref<core::ResourceHandle> _file;
    core::ResourceHandle::Listener _onFileLoaded;
    std::vector<Ref<core::IImage>> _images;
    std::vector<Ref<zentile::GTexture>> _textures;
    ForegroundWait _foreground;
};

} // namespace duzeva::game
