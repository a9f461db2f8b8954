#include "host/desktop/GlTexture.h"

#include "host/Services.h"
#include "host/desktop/GlDevice.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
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

/// A picture's rows are handed to the device this many at a time.
constexpr int BAND_ROWS = 32;

GlTexture::RowBands bandsOf(const Image& image) {
    return [&image](const RowBand& take) {
        const auto rowPixels = static_cast<std::size_t>(image.width());
        std::vector<Pixel> band;
        for (std::size_t next = 0; next < image.pixels().size();) {
            const std::span<const Pixel> rows =
                image.pixels().subspan(next).first(std::min(image.pixels().size() - next, rowPixels * BAND_ROWS));
            band.assign(rows.begin(), rows.end());
            take(band);
            next += rows.size();
        }
    };
}

GlTexture::RowBands bandsOf(ImageReader& picture) {
    return [&picture](const RowBand& take) {
        const auto rowPixels = static_cast<std::size_t>(picture.width());
        std::vector<Pixel> band(rowPixels * static_cast<std::size_t>(std::min(BAND_ROWS, picture.height())));
        while (const int count = picture.read(band)) {
            take(std::span(band).first(static_cast<std::size_t>(count) * rowPixels));
        }
    };
}

} // namespace

GlTexture::GlTexture(std::weak_ptr<GlDevice*> device, const Image& image, bool renderTarget)
    : GlTexture(std::move(device), image.width(), image.height(), renderTarget) {
    storeWhole(bandsOf(image));
    if (renderTarget) {
        const FramebufferRestorer restorer;
        _framebuffer = bindNewFramebuffer(_name);
    }
}

GlTexture::GlTexture(std::weak_ptr<GlDevice*> device, ImageReader& picture)
    : GlTexture(std::move(device), picture.width(), picture.height(), false) {
    try {
        storeWhole(bandsOf(picture));
    } catch (...) {
        releaseStorage();
        throw;
    }
}

GlTexture::GlTexture(std::weak_ptr<GlDevice*> device, Bytes file, int width, int height)
    : GlTexture(std::move(device), width, height, false) {
    _file = std::move(file);
    _decoded = false;
}

GlTexture::GlTexture(std::weak_ptr<GlDevice*> device, int width, int height, bool renderTarget)
    : Texture(width, height, renderTarget), _device(std::move(device)) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width > maxSide || height > maxSide) {
        throw HostError(fmt::format("The graphics card cannot hold a texture of {}x{} pixels.", width, height));
    }
    glGenTextures(1, &_name);
}

GlTexture::~GlTexture() {
    releaseStorage();
}

void GlTexture::bind() {
    if (!_decoded) {
        decodeKeptFile();
    }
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

void GlTexture::decodeKeptFile() {
    // Marked first, as storing binds it.
    _decoded = true;
    try {
        const Bytes& file = *_file;
        // A file in bands is decoded on several threads at once; another, or one whose bands turn out not to be what
        // it says, by the plain reader.
        bool read = false;
        if (isBandedPng(file)) {
            bool agreed = false;
            const bool whole =
                store([&](const RowBand& take) { agreed = readBandedPng(file, take) == BandedRead::Read; });
            read = whole && agreed;
        }
        if (!read) {
            ImageReader picture(file);
            storeWhole(bandsOf(picture));
        }
    } catch (const HostError&) {
        // A damaged file stays transparent, and is not decoded again.
        forgetFile();
        storeWhole(bandsOf(Image(width(), height())));
        throw;
    }
    if (!_mayRest) {
        _file.reset();
    }
}

void GlTexture::allowResting() {
    if (_mayRest || !_file) {
        return;
    }
    if (const auto device = _device.lock()) {
        _mayRest = true;
        (*device)->noteRestable(this);
    }
}

void GlTexture::rest() {
    if (!_mayRest || !_decoded) {
        return;
    }
    if (const auto device = _device.lock()) {
        (*device)->beforeChanging(*this);
        // A new name without storage, for the next decode.
        glDeleteTextures(1, &_name);
        glGenTextures(1, &_name);
        _appliedSampling.reset();
        _decoded = false;
    }
}

void GlTexture::forgetFile() {
    _file.reset();
    if (std::exchange(_mayRest, false)) {
        if (const auto device = _device.lock()) {
            (*device)->forgetRestable(this);
        }
    }
}

void GlTexture::upload(const Image& image) {
    forgetFile();
    _decoded = true;
    if (const auto device = _device.lock()) {
        (*device)->beforeChanging(*this);
    }
    storeWhole(bandsOf(image));
}

bool GlTexture::store(const RowBands& giveRows) {
    std::optional<OpaqueTexels::Finder> opaque;
    if (!isRenderTarget()) {
        opaque.emplace(width(), height());
    }
    bind();
    // The device's first row is the picture's last. The rows go up a band at a time, each turned over on its way, so
    // that neither a large picture nor a copy of it is held whole for it.
    const int rows = height();
    const auto rowPixels = static_cast<std::size_t>(width());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width(), rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    int fromTop = 0;
    giveRows([&](std::span<Pixel> given) {
        const int count = std::min(static_cast<int>(given.size() / rowPixels), rows - fromTop);
        if (count <= 0) {
            return;
        }
        given = given.first(static_cast<std::size_t>(count) * rowPixels);
        if (opaque) {
            opaque->add(given);
        }
        for (int row = 0; row < count / 2; ++row) {
            std::swap_ranges(given.begin() + static_cast<std::ptrdiff_t>(row * rowPixels),
                             given.begin() + static_cast<std::ptrdiff_t>((row + 1) * rowPixels),
                             given.end() - static_cast<std::ptrdiff_t>((row + 1) * rowPixels));
        }
        fromTop += count;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, rows - fromTop, width(), count, GL_RGBA, GL_UNSIGNED_BYTE, given.data());
    });
    if (opaque) {
        setOpaqueTexels(opaque->take());
    }
    return fromTop == rows;
}

void GlTexture::storeWhole(const RowBands& giveRows) {
    if (!store(giveRows)) {
        throw HostError("The picture ended before its last row.");
    }
}

Image GlTexture::download() const {
    if (!_decoded) {
        const_cast<GlTexture&>(*this).decodeKeptFile();
    }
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
    _decoded = true;
    forgetFile();
}

} // namespace duzeva::host
