#include "host/desktop/GlDevice.h"

#include "host/Savings.h"
#include "host/Window.h"
#include "host/WorkerThreads.h"
#include "host/desktop/GlTexture.h"

#include "host/desktop/GlFunctions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <exception>

namespace duzeva::host {

namespace {

constexpr GLuint POSITION_ATTRIBUTE = 0;
constexpr GLuint UV_ATTRIBUTE = 1;
constexpr GLuint COLOR_ATTRIBUTE = 2;
constexpr Pixel OPAQUE_BLACK{0, 0, 0, 255};

constexpr const char* VERTEX_SHADER = R"(
    uniform mat4 projection;
    attribute vec2 position;
    attribute vec2 uv;
    attribute vec4 color;
    varying vec2 fragmentUv;
    varying vec4 tint;
    void main() {
        fragmentUv = uv;
        tint = color;
        gl_Position = vec4((projection * vec4(position, 0.0, 1.0)).xy, 0.0, 1.0);
    }
)";

constexpr const char* UNLIT_SHADER = R"(
    precision highp float;
    uniform sampler2D picture;
    varying vec2 fragmentUv;
    varying vec4 tint;
    void main() {
        gl_FragColor = texture2D(picture, fragmentUv) * tint;
    }
)";

constexpr const char* COLOR_MATRIX_SHADER = R"(
    precision highp float;
    uniform sampler2D picture;
    uniform mat4 weights;
    uniform vec4 offsets;
    varying vec2 fragmentUv;
    varying vec4 tint;
    void main() {
        gl_FragColor = clamp(weights * texture2D(picture, fragmentUv) + offsets, 0.0, 1.0) * tint;
    }
)";

GLenum toGl(BlendFactor factor) {
    // In the order of `BlendFactor`.
    constexpr std::array<GLenum, 11> FACTORS = {
        GL_ZERO,
        GL_ONE,
        GL_DST_COLOR,
        GL_SRC_COLOR,
        GL_ONE_MINUS_DST_COLOR,
        GL_SRC_ALPHA,
        GL_ONE_MINUS_SRC_COLOR,
        GL_DST_ALPHA,
        GL_ONE_MINUS_DST_ALPHA,
        GL_SRC_ALPHA_SATURATE,
        GL_ONE_MINUS_SRC_ALPHA,
    };
    return FACTORS.at(static_cast<std::size_t>(factor));
}

void describeAttribute(GLuint attribute, int floatCount, std::size_t offset) {
    gl().enableVertexAttribArray(attribute);
    gl().vertexAttribPointer(attribute, floatCount, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                             reinterpret_cast<void*>(offset));
}

/// A draw cut to the triangles that reach a box keeps at least this many. Mesa's renderer on the processor draws a
/// small draw whose triangles all pair into upright rectangles another way than a larger one, and shades some of their
/// pixels a step apart: in the station's draws, 8 and 40 such triangles were drawn that way and 42 were not. A draw
/// that a box reaches with a few of its many triangles would then look otherwise than made whole, and one with a
/// triangle that is not a rectangle's to keep it from that way cost the renderer more than the cut spared. With this
/// many, the cut is drawn as the whole draw is; a draw with fewer that show is not cut.
constexpr std::size_t LEAST_TRIANGLES_CUT_TO = 48;

/// A draw made again in a changed box is drawn in parts around what an opaque draw after it paints there only where
/// that spares this many pixels or more: each part is a draw of its own, and costs the renderer about as much as
/// a thousand pixels or two.
constexpr long long LEAST_HOLE_PIXELS = 1024;

/// Each part drawn around a cover costs the main thread what a draw does, while the pixels that it spares are the
/// renderer's threads' to draw. In a frame whose boxes hold more than the screen's pixels divided by this, as a pan's
/// do, the parts lengthen the frame more than they spare, so it draws none.
constexpr long long MOST_CHANGED_FOR_PARTS_DIVISOR = 2;

} // namespace

/// The shared vertex shader linked with one fragment shader.
class GlDevice::Program {
public:
    explicit Program(const char* fragmentShader) {
        attach(GL_VERTEX_SHADER, VERTEX_SHADER);
        attach(GL_FRAGMENT_SHADER, fragmentShader);
        gl().bindAttribLocation(_name, POSITION_ATTRIBUTE, "position");
        gl().bindAttribLocation(_name, UV_ATTRIBUTE, "uv");
        gl().bindAttribLocation(_name, COLOR_ATTRIBUTE, "color");
        gl().linkProgram(_name);
        requireLinked();
        _projection = gl().getUniformLocation(_name, "projection");
        _weights = gl().getUniformLocation(_name, "weights");
        _offsets = gl().getUniformLocation(_name, "offsets");
    }

    ~Program() { gl().deleteProgram(_name); }

    void use(const Matrix4& projection, const Material& material) const {
        gl().useProgram(_name);
        gl().uniformMatrix4fv(_projection, 1, GL_FALSE, projection.data());
        if (material.shader == Shader::ColorMatrix) {
            setColorMatrix(material.colorMatrix);
        }
    }

private:
    void attach(GLenum type, const char* source) const {
        const GLuint shader = gl().createShader(type);
        gl().shaderSource(shader, 1, &source, nullptr);
        gl().compileShader(shader);
        gl().attachShader(_name, shader);
        gl().deleteShader(shader);
    }

    void requireLinked() const {
        GLint linked = GL_FALSE;
        gl().getProgramiv(_name, GL_LINK_STATUS, &linked);
        if (linked == GL_FALSE) {
            std::array<char, 512> log{};
            gl().getProgramInfoLog(_name, log.size(), nullptr, log.data());
            throw HostError(std::string("The graphics driver refused a shader: ") + log.data());
        }
    }

    void setColorMatrix(const std::array<float, 20>& rows) const {
        Matrix4 weights{};
        std::array<float, 4> offsets{};
        for (std::size_t row = 0; row < 4; ++row) {
            for (std::size_t column = 0; column < 4; ++column) {
                weights[row + 4 * column] = rows[5 * row + column];
            }
            offsets[row] = rows[5 * row + 4];
        }
        gl().uniformMatrix4fv(_weights, 1, GL_FALSE, weights.data());
        gl().uniform4fv(_offsets, 1, offsets.data());
    }

    GLuint _name = gl().createProgram();
    GLint _projection = -1;
    GLint _weights = -1;
    GLint _offsets = -1;
};

/// A clear or draw as `readScreenDrawnWhole` made it again: all that decides its pixels there. The texture is watched
/// rather than held, so that a later texture at the same address with the same revision is not taken for it. Its
/// revision is the texture's own when drawn whole, compared with the texture's own now rather than with a draw's: a
/// picture whose file cannot be decoded again is cleared by the draw that shows it, after that draw took its revision.
struct GlDevice::WholeDraw {
    bool isClear = false;
    Color clearColor;
    Shader shader = Shader::Unlit;
    const Texture* texture = nullptr;
    Weak<Texture> watched;
    std::uint64_t textureRevision = 0;
    TextureWrap wrap = TextureWrap::Clamp;
    TextureFilter filter = TextureFilter::Bilinear;
    BlendFactor sourceBlend = BlendFactor::SrcAlpha;
    BlendFactor destinationBlend = BlendFactor::OneMinusSrcAlpha;
    std::array<float, 20> colorMatrix{};
    Matrix4 projection{};
    PixelBox viewport;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    void keep(const ScreenDamage::Operation& operation) {
        isClear = operation.isClear;
        clearColor = operation.clearColor;
        const Material& material = operation.material;
        shader = material.shader;
        texture = material.texture.get();
        watched = material.texture;
        textureRevision = texture ? texture->revision() : 0;
        wrap = operation.wrap;
        filter = operation.filter;
        sourceBlend = material.sourceBlend;
        destinationBlend = material.destinationBlend;
        colorMatrix = material.colorMatrix;
        projection = operation.projection;
        viewport = operation.viewport;
        vertices.assign(operation.vertices.begin(), operation.vertices.end());
        indices.assign(operation.indices.begin(), operation.indices.end());
    }

    /// Bit for bit, so that even a change of sign of a zero counts: a difference only costs drawing it again.
    bool drawsAs(const ScreenDamage::Operation& operation) const {
        const Material& material = operation.material;
        if (isClear != operation.isClear || !sameBits(clearColor, operation.clearColor)) {
            return false;
        }
        if (isClear) {
            return true;
        }
        return shader == material.shader && texture == material.texture.get() && watched.get() == texture &&
               (!texture || texture->revision() == textureRevision) && wrap == operation.wrap &&
               filter == operation.filter && sourceBlend == material.sourceBlend &&
               destinationBlend == material.destinationBlend && sameBits(colorMatrix, material.colorMatrix) &&
               sameBits(projection, operation.projection) && viewport == operation.viewport &&
               sameElements(vertices, operation.vertices) && sameElements(indices, operation.indices);
    }

private:
    template <class T>
    static bool sameBits(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    template <class T>
    static bool sameElements(const std::vector<T>& a, const std::vector<T>& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
    }
};

GlDevice::GlDevice(const Window& window)
    : _window(window),
      _lifetime(std::make_shared<GlTextureOwner*>(this)),
      _unlit(std::make_unique<Program>(UNLIT_SHADER)),
      _colorMatrix(std::make_unique<Program>(COLOR_MATRIX_SHADER)),
      _white(make<GlTexture>(_lifetime, Image(1, 1, {255, 255, 255, 255}), false)) {
    // Both programs are linked, and no other is ever compiled: the driver may let go of what its compiler keeps.
    gl().releaseShaderCompiler();
    gl().genBuffers(1, &_vertexBuffer);
    gl().genBuffers(1, &_indexBuffer);
    gl().bindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    gl().bindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    describeAttribute(POSITION_ATTRIBUTE, 2, offsetof(Vertex, x));
    describeAttribute(UV_ATTRIBUTE, 2, offsetof(Vertex, u));
    describeAttribute(COLOR_ATTRIBUTE, 4, offsetof(Vertex, color));
    gl().enable(GL_BLEND);
    gl().disable(GL_DITHER);
    GlDevice::beginFrame();
}

GlDevice::~GlDevice() {
    _white->dispose();
    for (const Ref<GlTexture>& picture : {_picture, _wholePicture}) {
        if (picture) {
            picture->dispose();
        }
    }
    gl().deleteBuffers(1, &_vertexBuffer);
    gl().deleteBuffers(1, &_indexBuffer);
    // Textures that the kept draws still hold are let go of later, and must not call back.
    _lifetime.reset();
}

void GlDevice::followSavings() {
    const bool keeps = _kept.wouldKeep();
    const bool inWindow = keeps && Savings::current().drawInKeptWindow && _window.keepsWhatItShows();
    if (keeps == _kept.keeps() && inWindow == _windowIsPicture) {
        return;
    }
    _kept.keep(keeps);
    _windowIsPicture = inWindow;
    forgetPicture();
    if ((!keeps || inWindow) && _picture) {
        _picture->dispose();
        _picture = nullptr;
    }
}

void GlDevice::beforeChanging(const Texture& texture) {
    if (_kept.waitsFor(texture)) {
        drawWaiting();
    }
}

void GlDevice::noteRestable(GlTexture* texture) {
    texture->noteDrawn(_frame);
    _restable.emplace_back(texture);
}

void GlDevice::forgetRestable(GlTexture* texture) {
    std::erase_if(_restable, [texture](const Weak<GlTexture>& each) { return !each || each.get() == texture; });
}

void GlDevice::restUndrawn(bool beginning) {
    for (const Weak<GlTexture>& each : _restable) {
        GlTexture* texture = each.get();
        if (!texture || !texture->holdsPicture()) {
            continue;
        }
        if (beginning ? texture->restsAtNextFrame() : texture->drawnInFrame() + REST_AFTER_FRAMES <= _frame) {
            texture->rest();
        }
    }
}

void GlDevice::beginFrame() {
    ++_frame;
    if (!_restable.empty()) {
        restUndrawn(true);
    }
    followSavings();
    if (_kept.keeps()) {
        preparePicture();
    }
    // Mesa's renderer is not known to fill a draw alike wherever it lies by whole pixels, so a pan is drawn whole.
    _kept.beginFrame(_window.width(), _window.height(), false);
    setRenderTarget(nullptr);
    clear({});
}

bool GlDevice::endFrame() {
    // The frame's own draws were all given by now, and those that wait are made with what they drew.
    if (!_restable.empty()) {
        restUndrawn();
    }
    if (!_kept.keeps()) {
        return true;
    }
    switch (_kept.endFrame()) {
    case KeptFrame::Ending::DrawnWhole:
        if (!_windowIsPicture) {
            showPicture();
        }
        return true;
    case KeptFrame::Ending::Unchanged:
        return false;
    case KeptFrame::Ending::Changed:
        break;
    }
    const std::span<const PixelBox> changed = _kept.redrawn();
    _changedPixels = 0;
    for (const PixelBox& box : changed) {
        _changedPixels += box.area();
    }
    for (const PixelBox& box : changed) {
        replay(_kept.damage().lastFrame(), &box, pictureFramebuffer());
    }
    if (!_windowIsPicture) {
        showPicture(changed);
    }
    return true;
}

/// Puts back what a replay changed as it ends, on every way out: a draw's picture may run out of memory as it is
/// decoded, and the kept picture, then drawn only in part, is drawn whole in the next frame.
class GlDevice::PutBack {
public:
    PutBack(GlDevice& device, Ref<GlTexture> target, const Matrix4& projection, bool scissored)
        : _device(device), _target(std::move(target)), _projection(projection), _scissored(scissored) {}
    ~PutBack() {
        if (_scissored) {
            gl().disable(GL_SCISSOR_TEST);
        }
        _device._target = _target;
        _device._projection = _projection;
        _device.restoreTarget();
        if (std::uncaught_exceptions() > _uncaught) {
            _device.forgetPicture();
        }
    }

    PutBack(const PutBack&) = delete;
    PutBack& operator=(const PutBack&) = delete;

private:
    GlDevice& _device;
    Ref<GlTexture> _target;
    Matrix4 _projection;
    bool _scissored;
    int _uncaught = std::uncaught_exceptions();
};

void GlDevice::replay(std::span<const ScreenDamage::Operation> operations, const PixelBox* inside,
                      unsigned framebuffer) {
    const Ref<GlTexture> target = std::exchange(_target, nullptr);
    const Matrix4 projection = _projection;
    gl().bindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    applyColorMask();
    const Savings& savings = Savings::current();
    const bool cut = !_withoutSavings && savings.hiddenNotDrawn && savings.cutToWhatShows;
    const PixelBox area = inside ? *inside : _kept.damage().screen();
    const auto scissor = [](const PixelBox& box) {
        gl().scissor(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
    };
    if (_windowIsPicture && cut && area == _kept.damage().screen()) {
        // What opaque draws cover is not cleared, and the window's alpha, where it has one, must stay 1 there.
        clearNow({0, 0, 0, 1});
    }
    if (inside || cut) {
        gl().enable(GL_SCISSOR_TEST);
        scissor(area);
    }
    const PutBack putBack(*this, target, projection, inside || cut);
    const bool onlyReaching = !_withoutSavings && savings.onlyTrianglesThatReach && (inside || cut);
    const long long screenPixels = _kept.damage().screen().area();
    const bool aroundCovers = cut && savings.drawAroundCovers &&
                              (inside ? _changedPixels : screenPixels) * MOST_CHANGED_FOR_PARTS_DIVISOR <= screenPixels;
    const KeptFrame::RedrawCuts cuts{
        .toWhatShows = cut,
        .toWhatChanges = !_withoutSavings && savings.clearNotDrawn && (inside || cut),
        .leastHolePixels = aroundCovers ? LEAST_HOLE_PIXELS : 0,
        .hiddenClears = _withoutSavings,
    };
    _kept.planRedraw(operations, 0, operations.size(), inside, cuts, _redrawSteps);
    for (const KeptFrame::RedrawStep& step : _redrawSteps) {
        if (inside || cut) {
            scissor(step.part);
        }
        const ScreenDamage::Operation& operation = operations[step.rank];
        if (operation.isClear) {
            clearNow(operation.clearColor);
        } else {
            replayDraw(operation, step.part, onlyReaching);
        }
    }
}

namespace {

/// Samples a texture, while this lives, as a recorded draw sampled it, and then as before, however the draw ends: its
/// picture may run out of memory as it is decoded.
class SampledAsDrawn {
public:
    SampledAsDrawn(Ref<Texture> texture, TextureWrap wrap, TextureFilter filter) : _texture(std::move(texture)) {
        if (!_texture) {
            return;
        }
        _wrap = _texture->wrap();
        _filter = _texture->filter();
        _texture->setWrap(wrap);
        _texture->setFilter(filter);
    }
    ~SampledAsDrawn() {
        if (_texture) {
            _texture->setWrap(_wrap);
            _texture->setFilter(_filter);
        }
    }

    SampledAsDrawn(const SampledAsDrawn&) = delete;
    SampledAsDrawn& operator=(const SampledAsDrawn&) = delete;

private:
    Ref<Texture> _texture;
    TextureWrap _wrap = TextureWrap::Clamp;
    TextureFilter _filter = TextureFilter::Bilinear;
};

} // namespace

void GlDevice::replayDraw(const ScreenDamage::Operation& operation, const PixelBox& part, bool onlyReaching) {
    std::span<const Vertex> vertices = operation.vertices;
    std::span<const std::uint32_t> indices =
        _withoutSavings ? std::span<const std::uint32_t>(operation.indices) : operation.drawnIndices();
    if (onlyReaching) {
        _kept.damage().reachingTriangles(operation, part, LEAST_TRIANGLES_CUT_TO, _reaching);
        if (_reaching.empty()) {
            return;
        }
        if (_reaching.size() >= 3 * LEAST_TRIANGLES_CUT_TO && _reaching.size() < indices.size()) {
            gatherCorners(vertices, _reaching);
            vertices = _corners;
            indices = _cornerIndices;
        }
    }
    applyViewport(operation.viewport);
    _projection = operation.projection;
    // Sampled as it was when it was drawn: its wrap or filter may have been set since, for a later draw.
    const SampledAsDrawn sampled(operation.material.texture, operation.wrap, operation.filter);
    drawNow(operation.material, vertices, indices, operation.vertices);
}

void GlDevice::gatherCorners(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices) {
    if (_cornerSeen.size() < vertices.size()) {
        _cornerSeen.resize(vertices.size(), 0);
        _cornerAt.resize(vertices.size());
    }
    ++_gathering;
    _corners.clear();
    _cornerIndices.clear();
    for (const std::uint32_t index : indices) {
        if (index >= vertices.size()) {
            // The renderer draws nothing of a triangle with a corner that is not there, and neither does this.
            _cornerIndices.push_back(static_cast<std::uint32_t>(vertices.size()));
            continue;
        }
        if (_cornerSeen[index] != _gathering) {
            _cornerSeen[index] = _gathering;
            _cornerAt[index] = static_cast<std::uint32_t>(_corners.size());
            _corners.push_back(vertices[index]);
        }
        _cornerIndices.push_back(_cornerAt[index]);
    }
}

void GlDevice::restoreTarget() {
    if (_target) {
        gl().bindFramebuffer(GL_FRAMEBUFFER, _target->framebuffer());
    } else {
        bindScreen();
    }
    applyViewport(_viewport);
    applyColorMask();
}

unsigned GlDevice::pictureFramebuffer() const {
    return _picture ? _picture->framebuffer() : 0;
}

void GlDevice::preparePicture() {
    if (_windowIsPicture) {
        return;
    }
    if (_picture && _picture->width() == _window.width() && _picture->height() == _window.height()) {
        return;
    }
    if (_picture) {
        _picture->dispose();
    }
    // Opaque, as the screen is, and as what an opaque draw hides is not drawn again and so not cleared either.
    _picture = make<GlTexture>(_lifetime, Image(_window.width(), _window.height(), OPAQUE_BLACK), true);
    _picture->setFilter(TextureFilter::Point);
    forgetPicture();
}

void GlDevice::showPicture(std::span<const PixelBox> changed) {
    const bool onlyChanged =
        !changed.empty() && _windowShowsPicture && _window.keepsWhatItShows() && Savings::current().showOnlyChanges;
    const auto width = static_cast<float>(_window.width());
    const auto height = static_cast<float>(_window.height());
    // The picture's first row is the bottom of the screen.
    constexpr Color WHITE{1, 1, 1, 1};
    const std::array<Vertex, 4> corners = {
        {{0, 0, 0, 1, WHITE}, {width, 0, 1, 1, WHITE}, {0, height, 0, 0, WHITE}, {width, height, 1, 0, WHITE}}};
    const Ref<GlTexture> target = std::exchange(_target, nullptr);
    const Matrix4 projection = std::exchange(_projection, topLeftProjection(width, height));
    gl().bindFramebuffer(GL_FRAMEBUFFER, 0);
    applyViewport({0, 0, _window.width(), _window.height()});
    applyColorMask();
    gl().disable(GL_BLEND);
    constexpr std::array<std::uint32_t, 6> QUAD = {0, 1, 2, 1, 2, 3};
    if (onlyChanged) {
        gl().enable(GL_SCISSOR_TEST);
        for (const PixelBox& box : changed) {
            gl().scissor(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
            drawNow({.texture = _picture}, corners, QUAD);
        }
        gl().disable(GL_SCISSOR_TEST);
    } else {
        drawNow({.texture = _picture}, corners, QUAD);
    }
    gl().enable(GL_BLEND);
    _windowShowsPicture = true;
    _target = target;
    _projection = projection;
    restoreTarget();
}

void GlDevice::drawWaiting() {
    if (_kept.stopRecording()) {
        replay(_kept.damage().lastFrame(), nullptr, pictureFramebuffer());
    }
}

Image GlDevice::readScreenDrawnWhole() {
    Image image;
    readScreenDrawnWhole(image);
    return image;
}

void GlDevice::readScreenDrawnWhole(Image& into) {
    _lastDrawnWholeKnown = false;
    if (!_kept.lastFrameRecorded()) {
        readScreen(into);
        return;
    }
    keepDrawnWhole();
    if (_windowIsPicture) {
        // Drawn again in the window itself, where the same draws give the same pixels; it then shows the same.
        _withoutSavings = true;
        replay(_kept.damage().lastFrame(), nullptr, 0);
        _withoutSavings = false;
        gl().bindFramebuffer(GL_FRAMEBUFFER, 0);
        GlTexture::readFramebuffer(_window.width(), _window.height(), into);
        restoreTarget();
        return;
    }
    if (!_wholePicture || _wholePicture->width() != _picture->width() ||
        _wholePicture->height() != _picture->height()) {
        _wholePicture = make<GlTexture>(_lifetime, Image(_picture->width(), _picture->height(), OPAQUE_BLACK), true);
    }
    _withoutSavings = true;
    replay(_kept.damage().lastFrame(), nullptr, _wholePicture->framebuffer());
    _withoutSavings = false;
    gl().bindFramebuffer(GL_FRAMEBUFFER, _wholePicture->framebuffer());
    GlTexture::readFramebuffer(_window.width(), _window.height(), into);
    restoreTarget();
}

void GlDevice::keepDrawnWhole() {
    const std::span<const ScreenDamage::Operation> operations = _kept.damage().lastFrame();
    _lastDrawnWhole.resize(operations.size());
    for (std::size_t i = 0; i < operations.size(); ++i) {
        _lastDrawnWhole[i].keep(operations[i]);
    }
    _lastDrawnWholeKnown = true;
    _lastDrawnWholeWidth = _window.width();
    _lastDrawnWholeHeight = _window.height();
    _lastDrawnWholeInWindow = _windowIsPicture;
}

bool GlDevice::drawsAsLastDrawnWhole() const {
    if (!_lastDrawnWholeKnown || !_kept.lastFrameRecorded() || _window.width() != _lastDrawnWholeWidth ||
        _window.height() != _lastDrawnWholeHeight || _windowIsPicture != _lastDrawnWholeInWindow) {
        return false;
    }
    const std::span<const ScreenDamage::Operation> operations = _kept.damage().lastFrame();
    if (operations.size() != _lastDrawnWhole.size()) {
        return false;
    }
    for (std::size_t i = 0; i < operations.size(); ++i) {
        if (!_lastDrawnWhole[i].drawsAs(operations[i])) {
            return false;
        }
    }
    return true;
}

Ref<Texture> GlDevice::createTexture(const Image& image) {
    return make<GlTexture>(_lifetime, image, false);
}

WorkerThreads& GlDevice::decodingThreads() {
    if (!_decodingThreads) {
        _decodingThreads = std::make_unique<WorkerThreads>(WorkerThreads::fittingCount());
    }
    return *_decodingThreads;
}

Ref<Texture> GlDevice::decodeTexture(ByteView file) {
    ImageReader picture(file);
    // Only a file whose every part is whole can wait to be decoded, so that a damaged one still fails here.
    if (ImageReader::isWholePng(file)) {
        return make<GlTexture>(_lifetime, Bytes(file.begin(), file.end()), picture.width(), picture.height());
    }
    return make<GlTexture>(_lifetime, picture);
}

Ref<Texture> GlDevice::createRenderTarget(int width, int height) {
    return make<GlTexture>(_lifetime, Image(width, height), true);
}

void GlDevice::setRenderTarget(const Ref<Texture>& target) {
    Ref<GlTexture> selected = as<GlTexture>(target);
    // One disposed of stays selected, and takes what is drawn for it, which draws nothing, rather than the screen.
    if (selected && !selected->isRenderTarget()) {
        selected = nullptr;
    }
    if (selected) {
        // A target that the screen shows in this frame must be shown as it is now, not as it will be. Where that
        // fails, the target selected before stays so, bound as it was.
        beforeChanging(*selected);
    }
    _target = selected;
    if (_target) {
        gl().bindFramebuffer(GL_FRAMEBUFFER, _target->framebuffer());
    } else {
        bindScreen();
    }
    const int width = _target ? _target->width() : _window.width();
    const int height = _target ? _target->height() : _window.height();
    _viewport = {0, 0, width, height};
    applyViewport(_viewport);
    // Some drivers give the screen an alpha channel. It has to stay at 1, or blending by it would differ among them.
    applyColorMask();
}

void GlDevice::applyColorMask() {
    // Some drivers give the screen an alpha channel. It has to stay at 1, or blending by it would differ among them;
    // so must the kept picture's.
    gl().colorMask(GL_TRUE, GL_TRUE, GL_TRUE, _target ? GL_TRUE : GL_FALSE);
}

void GlDevice::applyViewport(const PixelBox& box) {
    gl().viewport(box.left, box.bottom, box.right - box.left, box.top - box.bottom);
}

void GlDevice::bindScreen() {
    gl().bindFramebuffer(GL_FRAMEBUFFER, _kept.keeps() && _picture ? _picture->framebuffer() : 0);
}

void GlDevice::setViewport(const Rect& viewport) {
    _viewport = viewportPixels(viewport);
    applyViewport(_viewport);
}

void GlDevice::clear(const Color& color) {
    if (_kept.clearsNow(_target != nullptr, color)) {
        clearNow(color);
    }
}

void GlDevice::clearNow(const Color& color) {
    if (_target && _target->isDisposed()) {
        return;
    }
    if (_target) {
        _target->noteDrawnInto();
    }
    gl().colorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl().clearColor(color.red, color.green, color.blue, _target ? color.alpha : 1);
    gl().clear(GL_COLOR_BUFFER_BIT);
    applyColorMask();
}

void GlDevice::draw(const Material& material, std::span<const Vertex> vertices,
                    std::span<const std::uint32_t> indices) {
    if (!_restable.empty() && material.texture) {
        if (auto* texture = dynamic_cast<GlTexture*>(material.texture.get()); texture && texture->mayRest()) {
            texture->noteDrawn(_frame);
        }
    }
    if (_kept.drawsNow(_target != nullptr, material, _projection, _viewport, vertices, indices)) {
        drawNow(material, vertices, indices);
    }
}

void GlDevice::drawNow(const Material& material, std::span<const Vertex> vertices,
                       std::span<const std::uint32_t> indices, std::span<const Vertex> wholeDraw) {
    const Ref<GlTexture> texture = material.texture ? cast<GlTexture>(material.texture) : _white;
    if (indices.empty() || texture->isDisposed() || (_target && _target->isDisposed())) {
        return;
    }
    if (_target) {
        _target->noteDrawnInto();
    }
    texture->bind();
    const bool asTint = !_withoutSavings && Savings::current().colorMatrixAsTint &&
                        material.shader == Shader::ColorMatrix && material.weighsEachChannelAlone();
    if (asTint) {
        // The same colour, as no weight takes a channel above one, which the matrix's clamp would have cut.
        _tinted.assign(vertices.begin(), vertices.end());
        for (Vertex& vertex : _tinted) {
            vertex.color.red *= material.colorMatrix[0];
            vertex.color.green *= material.colorMatrix[6];
            vertex.color.blue *= material.colorMatrix[12];
        }
        vertices = _tinted;
    }
    (material.shader == Shader::ColorMatrix && !asTint ? _colorMatrix : _unlit)->use(_projection, material);
    const bool unblended = !_withoutSavings && Savings::current().opaqueWithoutBlending &&
                           material.coversWhatIsBelow(wholeDraw.empty() ? vertices : wholeDraw);
    if (unblended) {
        gl().disable(GL_BLEND);
    } else {
        gl().blendFunc(toGl(material.sourceBlend), toGl(material.destinationBlend));
    }
    gl().bufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    gl().bufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                    GL_STREAM_DRAW);
    gl().drawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    if (unblended) {
        gl().enable(GL_BLEND);
    }
}

Image GlDevice::readWindow() {
    gl().bindFramebuffer(GL_FRAMEBUFFER, 0);
    Image image = GlTexture::readFramebuffer(_window.width(), _window.height());
    restoreTarget();
    return image;
}

Image GlDevice::readScreen() {
    Image image;
    readScreen(image);
    return image;
}

void GlDevice::readScreen(Image& into) {
    drawWaiting();
    bindScreen();
    GlTexture::readFramebuffer(_window.width(), _window.height(), into);
    restoreTarget();
}

} // namespace duzeva::host
