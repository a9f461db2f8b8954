#include "host/desktop/GlTexture.h"

#include "host/BandedPng.h"
#include "host/Services.h"
#include "host/desktop/GlTextureOwner.h"

#include "host/desktop/GlFunctions.h"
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
    FramebufferRestorer() { gl().getIntegerv(GL_FRAMEBUFFER_BINDING, &_previous); }
    ~FramebufferRestorer() { gl().bindFramebuffer(GL_FRAMEBUFFER, _previous); }

private:
    GLint _previous = 0;
};

GLuint bindNewFramebuffer(GLuint texture) {
    GLuint framebuffer = 0;
    gl().genFramebuffers(1, &framebuffer);
    gl().bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl().framebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    return framebuffer;
}

/// Gives the next rows of a picture from the top into its argument, as many as fit whole, and their number.
using RowSource = std::function<int(std::span<Pixel>)>;

RowSource rowsOf(const Image& image) {
    return [&image, next = std::size_t{0}](std::span<Pixel> band) mutable {
        const std::span<const Pixel> left = image.pixels().subspan(next);
        const std::size_t count = std::min(band.size(), left.size()) / static_cast<std::size_t>(image.width());
        const std::size_t pixels = count * static_cast<std::size_t>(image.width());
        std::copy_n(left.begin(), pixels, band.begin());
        next += pixels;
        return static_cast<int>(count);
    };
}

/// The rows of a clear picture of that size, made a band at a time.
RowSource clearRows(int width, int height) {
    return [width, left = height](std::span<Pixel> band) mutable {
        const int count = std::min(left, static_cast<int>(band.size() / static_cast<std::size_t>(width)));
        std::fill_n(band.begin(), static_cast<std::size_t>(count) * static_cast<std::size_t>(width), Pixel{});
        left -= count;
        return count;
    };
}

} // namespace

GlTexture::GlTexture(std::weak_ptr<GlTextureOwner*> device, const Image& image, bool renderTarget)
    : GlTexture(std::move(device), image.width(), image.height(), renderTarget) {
    store(rowsOf(image));
    if (renderTarget) {
        const FramebufferRestorer restorer;
        _framebuffer = bindNewFramebuffer(_name);
    }
}

GlTexture::GlTexture(std::weak_ptr<GlTextureOwner*> device, ImageReader& picture)
    : GlTexture(std::move(device), picture.width(), picture.height(), false) {
    try {
        store([&picture](std::span<Pixel> band) { return picture.read(band); });
    } catch (...) {
        releaseStorage();
        throw;
    }
}

GlTexture::GlTexture(std::weak_ptr<GlTextureOwner*> device, Bytes file, int width, int height)
    : GlTexture(std::move(device), width, height, false) {
    _file = std::move(file);
    _decoded = false;
}

GlTexture::GlTexture(std::weak_ptr<GlTextureOwner*> device, int width, int height, bool renderTarget)
    : Texture(width, height, renderTarget), _device(std::move(device)) {
    GLint maxSide = 0;
    gl().getIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width > maxSide || height > maxSide) {
        throw HostError(fmt::format("The graphics card cannot hold a texture of {}x{} pixels.", width, height));
    }
    gl().genTextures(1, &_name);
}

GlTexture::~GlTexture() {
    releaseStorage();
}

void GlTexture::bind() {
    if (!_decoded) {
        decodeKeptFile();
    }
    gl().bindTexture(GL_TEXTURE_2D, _name);
    const std::pair sampling(wrap(), filter());
    if (std::exchange(_appliedSampling, sampling) == sampling) {
        return;
    }
    const GLint wrapMode = wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    const GLint filterMode = filter() == TextureFilter::Bilinear ? GL_LINEAR : GL_NEAREST;
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapMode);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapMode);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filterMode);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filterMode);
}

Image GlTexture::readFramebuffer(int width, int height) {
    Image image;
    readFramebuffer(width, height, image);
    return image;
}

void GlTexture::readFramebuffer(int width, int height, Image& into) {
    if (into.width() != width || into.height() != height) {
        into = Image(width, height);
    }
    gl().readPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into.pixels().data());
    into.flipVertically();
}

void GlTexture::decodeKeptFile() {
    // Marked first, as storing binds it.
    _decoded = true;
    try {
        // A file in bands is decoded on several threads at once; another, or one whose bands turn out not to be what
        // its record says, by the plain reader.
        const std::optional<PngBands> bands = PngBands::of(*_file);
        const auto device = _device.lock();
        if (!bands || !device || !storeBands(*bands, (*device)->decodingThreads())) {
            ImageReader picture(*_file);
            store([&picture](std::span<Pixel> band) { return picture.read(band); });
        }
    } catch (const HostError& error) {
        // A damaged file stays transparent, and is not decoded again. It is cleared a band at a time, as it was
        // stored, so that a large one is not held again as a clear copy on its way out. A picture that rested showed
        // its file before, which memory running out may keep it from showing again: it is noted as cleared.
        forgetFile();
        store(clearRows(width(), height()));
        noteNewPixels();
        noteRefused(error);
        return;
    } catch (...) {
        // Anything else, such as memory running out, says nothing of the file: it waits again, to be decoded at the
        // next draw or read.
        _decoded = false;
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
        gl().deleteTextures(1, &_name);
        gl().genTextures(1, &_name);
        _appliedSampling.reset();
        _decoded = false;
        _restsAtNextFrame = false;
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
    store(rowsOf(image));
}

void GlTexture::store(const RowSource& nextRows) {
    std::optional<OpaqueTexels::Finder> opaque;
    if (!isRenderTarget()) {
        opaque.emplace(width(), height());
    }
    bind();
    // The device's first row is the picture's last. The rows go up a band at a time, each turned over on its way, so
    // that neither a large picture nor a copy of it is held whole for it.
    constexpr int BAND_ROWS = 32;
    const int rows = height();
    const auto rowPixels = static_cast<std::size_t>(width());
    gl().texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width(), rows, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    std::vector<Pixel> band(rowPixels * static_cast<std::size_t>(std::min(BAND_ROWS, rows)));
    for (int fromTop = 0; fromTop < rows;) {
        const int count = nextRows(band);
        if (count <= 0) {
            throw HostError("The picture ended before its last row.");
        }
        const std::span<Pixel> given = std::span(band).first(static_cast<std::size_t>(count) * rowPixels);
        if (opaque) {
            opaque->add(given);
        }
        for (int row = 0; row < count / 2; ++row) {
            std::swap_ranges(given.begin() + static_cast<std::ptrdiff_t>(row * rowPixels),
                             given.begin() + static_cast<std::ptrdiff_t>((row + 1) * rowPixels),
                             given.end() - static_cast<std::ptrdiff_t>((row + 1) * rowPixels));
        }
        fromTop += count;
        gl().texSubImage2D(GL_TEXTURE_2D, 0, 0, rows - fromTop, width(), count, GL_RGBA, GL_UNSIGNED_BYTE,
                           given.data());
    }
    if (opaque) {
        setOpaqueTexels(opaque->take());
    }
}

bool GlTexture::storeBands(const PngBands& bands, WorkerThreads& workers) {
    if (bands.width() != width() || bands.height() != height()) {
        return false;
    }
    OpaqueTexels::Finder opaque(width(), height());
    const auto rowPixels = static_cast<std::size_t>(width());
    // The device clears a new texture's storage, which takes as long as decoding a good part of the picture: the
    // workers start on the bands meanwhile.
    const auto allocate = [this] {
        bind();
        gl().texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width(), height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    };
    // Each band is turned over on the thread that decoded it, and looked at and given to the device on this one.
    const auto prepare = [rowPixels](std::size_t, std::span<Pixel> rows) {
        const std::size_t count = rows.size() / rowPixels;
        for (std::size_t row = 0; row < count / 2; ++row) {
            std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(row * rowPixels),
                             rows.begin() + static_cast<std::ptrdiff_t>((row + 1) * rowPixels),
                             rows.end() - static_cast<std::ptrdiff_t>((row + 1) * rowPixels));
        }
    };
    const auto take = [&](std::size_t band, std::span<Pixel> rows) {
        opaque.addFound(opaque.look(bands.firstRowOf(band), rows, true));
        const int count = bands.rowsOf(band);
        gl().texSubImage2D(GL_TEXTURE_2D, 0, 0, height() - bands.firstRowOf(band) - count, width(), count, GL_RGBA,
                           GL_UNSIGNED_BYTE, rows.data());
    };
    if (!readBands(bands, workers, prepare, take, allocate)) {
        return false;
    }
    setOpaqueTexels(opaque.take());
    return true;
}

Image GlTexture::download() const {
    if (!_decoded) {
        const_cast<GlTexture&>(*this).decodeKeptFile();
    }
    const FramebufferRestorer restorer;
    const GLuint framebuffer = bindNewFramebuffer(_name);
    Image image = readFramebuffer(width(), height());
    gl().deleteFramebuffers(1, &framebuffer);
    return image;
}

void GlTexture::releaseStorage() {
    if (const auto device = _device.lock()) {
        (*device)->beforeChanging(*this);
        gl().deleteFramebuffers(1, &_framebuffer);
        gl().deleteTextures(1, &_name);
    }
    _framebuffer = 0;
    _name = 0;
    _decoded = true;
    forgetFile();
}

} // namespace duzeva::host
