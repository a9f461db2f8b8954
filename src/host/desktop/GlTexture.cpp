#include "host/desktop/GlTexture.h"

#include "host/Services.h"
#include "host/desktop/GlDevice.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <algorithm>
#include <span>
#include <vector>

namespace duzeva::host {

namespace {

/// Puts back the framebuffer that was bound when it was made.
class FramebufferRestorer {
public:
    FramebufferRestorer() { glGetIntegerv(GL_FRAMEBUFFER_BINDING, &_previous); }
    ~FramebufferRestorer() { glBindFramebuffer(GL_FRAMEBUFFER, _previous); }

private:
    GLint _previous = 0;
};

GLuint bindNewFramebuffer(GLuint texture) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}

/// Rows `first` to `first + count` from the picture's bottom, bottom first, into `band`.
void copyTurnedOver(const Image& image, int first, int count, std::vector<Pixel>& band) {
    const auto rowPixels = static_cast<std::size_t>(image.width());
    const std::span<const Pixel> pixels = image.pixels();
    for (int row = 0; row < count; ++row) {
        const auto fromTop = static_cast<std::size_t>(image.height() - 1 - (first + row));
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(fromTop * rowPixels), rowPixels,
                    band.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(row) * rowPixels));
    }
}

} // namespace

GlTexture::GlTexture(std::weak_ptr<GlDevice*> device, const Image& image, bool renderTarget)
    : Texture(image.width(), image.height(), renderTarget), _device(std::move(device)) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width() > maxSide || height() > maxSide) {
        throw HostError(fmt::format("The graphics card cannot hold a texture of {}x{} pixels.", width(), height()));
    }
    glGenTextures(1, &_name);
    store(image);
    if (renderTarget) {
        const FramebufferRestorer restorer;
        _framebuffer = bindNewFramebuffer(_name);
    }
}

GlTexture::~GlTexture() {
    releaseStorage();
}

void GlTexture::bind() {
    glBindTexture(GL_TEXTURE_2D, _name);
    const std::pair sampling(wrap(), filter());
    if (std::exchange(_appliedSampling, sampling) == sampling) {
        return;
    }
    const GLint wrapMode = wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filterMode = filter() == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterMode);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterMode);
}

Image GlTexture::readFramebuffer(int width, int height) {
    Image image(width, height);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    image.flipVertically();
    return image;
}

void GlTexture::upload(const Image& image) {
    if (const auto device = _device.lock()) {
        (*device)->beforeChanging(*this);
    }
    store(image);
}

void GlTexture::store(const Image& image) {
    if (!isRenderTarget()) {
        findOpaqueTexels(image);
    }
    bind();
    // The device's first row is the picture's last. The rows go up a band at a time, each turned over on its way, so
    // that a large picture is not copied whole for it.
    constexpr int BAND_ROWS = 32;
    const int rows = height();
    const auto rowPixels = static_cast<std::size_t>(width());
    if (rows <= BAND_ROWS) {
        std::vector<Pixel> band(rowPixels * static_cast<std::size_t>(rows));
        copyTurnedOver(image, 0, rows, band);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width(), rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width(), rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<Pixel> band(rowPixels * BAND_ROWS);
    for (int first = 0; first < rows; first += BAND_ROWS) {
        const int count = std::min(BAND_ROWS, rows - first);
        copyTurnedOver(image, first, count, band);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, width(), count, GL_RGBA, GL_UNSIGNED_BYTE, band.data());
    }
}

Image GlTexture::download() const {
    const FramebufferRestorer restorer;
    const GLuint framebuffer = bindNewFramebuffer(_name);
    Image image = readFramebuffer(width(), height());
    glDeleteFramebuffers(1, &framebuffer);
    return image;
}

void GlTexture::releaseStorage() {
    if (const auto device = _device.lock()) {
        (*device)->beforeChanging(*this);
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteTextures(1, &_name);
    }
    _framebuffer = 0;
    _name = 0;
}

} // namespace duzeva::host
