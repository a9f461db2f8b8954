#pragma once

#include "core/platform/IImage.h"
#include "core/signals/Signal.h"
#include "host/Image.h"

namespace duzeva::platform {

/// A picture as a host texture. The result of decoding a file is announced in the next frame.
class HostImage final : public core::IImage {
public:
    Ref<core::IImage> initFromResource(const Value& resource, bool readable) override;
    int width() const override;
    int height() const override;
    bool isReady() const override { return _isReady; }
    Ref<host::Texture> nativePart() const override { return _nativeImage; }
    void addOnIsReadyNotify(const Callback<bool>& listener) override;
    Ref<core::IImage> resize(int width, int height) override;
    /// Forgets the texture, which stays usable for whoever has it. No listener is called afterwards.
    void dispose() override;

private:
    void decode(host::ByteView file);
    void onLoad();
    void onLoadError();

    core::Signal1<bool> _onIsReady;
    Ref<host::Texture> _nativeImage;
    bool _isReady = false;
};

/// A host texture that is painted pixel by pixel.
class HostImageData final : public core::IImageData {
public:
    Ref<core::IImageData> initEmpty(int width, int height) override;
    int width() const override;
    int height() const override;
    /// A pixel outside the picture is ignored. Throws once the pixels have been released.
    void setPixel(int x, int y, std::uint32_t argb) override;
    void apply(bool keepReadable) override;
    Ref<host::Texture> nativePart() const override { return _nativeImage; }

private:
    host::Image& pixels();

    Ref<host::Texture> _nativeImage;
    std::optional<host::Image> _pixels;
};

} // namespace duzeva::platform
