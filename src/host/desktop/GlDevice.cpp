#include "host/desktop/GlDevice.h"

#include "host/Window.h"
#include "host/desktop/GlTexture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace duzeva::host {

namespace {

constexpr GLuint POSITION_ATTRIBUTE = 0;
constexpr GLuint UV_ATTRIBUTE = 1;
constexpr GLuint COLOR_ATTRIBUTE = 2;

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
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, floatCount, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offset));
}

GLint toPixels(float value) {
    return static_cast<GLint>(std::lround(value));
}

} // namespace

/// The shared vertex shader linked with one fragment shader.
class GlDevice::Program {
public:
    explicit Program(const char* fragmentShader) {
        attach(GL_VERTEX_SHADER, VERTEX_SHADER);
        attach(GL_FRAGMENT_SHADER, fragmentShader);
        glBindAttribLocation(_name, POSITION_ATTRIBUTE, "position");
        glBindAttribLocation(_name, UV_ATTRIBUTE, "uv");
        glBindAttribLocation(_name, COLOR_ATTRIBUTE, "color");
        glLinkProgram(_name);
        requireLinked();
        _projection = glGetUniformLocation(_name, "projection");
        _weights = glGetUniformLocation(_name, "weights");
        _offsets = glGetUniformLocation(_name, "offsets");
    }

    ~Program() { glDeleteProgram(_name); }

    void use(const Matrix4& projection, const Material& material) const {
        glUseProgram(_name);
        glUniformMatrix4fv(_projection, 1, GL_FALSE, projection.data());
        if (material.shader == Shader::ColorMatrix) {
            setColorMatrix(material.colorMatrix);
        }
    }

private:
    void attach(GLenum type, const char* source) const {
        const GLuint shader = glCreateShader(type);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        glAttachShader(_name, shader);
        glDeleteShader(shader);
    }

    void requireLinked() const {
        GLint linked = GL_FALSE;
        glGetProgramiv(_name, GL_LINK_STATUS, &linked);
        if (linked == GL_FALSE) {
            std::array<char, 512> log{};
            glGetProgramInfoLog(_name, log.size(), nullptr, log.data());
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
        glUniformMatrix4fv(_weights, 1, GL_FALSE, weights.data());
        glUniform4fv(_offsets, 1, offsets.data());
    }

    GLuint _name = glCreateProgram();
    GLint _projection = -1;
    GLint _weights = -1;
    GLint _offsets = -1;
};

GlDevice::GlDevice(const Window& window)
    : _window(window),
      _lifetime(std::make_shared<bool>()),
      _unlit(std::make_unique<Program>(UNLIT_SHADER)),
      _colorMatrix(std::make_unique<Program>(COLOR_MATRIX_SHADER)),
      _white(make<GlTexture>(_lifetime, Image(1, 1, {255, 255, 255, 255}), false)) {
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    describeAttribute(POSITION_ATTRIBUTE, 2, offsetof(Vertex, x));
    describeAttribute(UV_ATTRIBUTE, 2, offsetof(Vertex, u));
    describeAttribute(COLOR_ATTRIBUTE, 4, offsetof(Vertex, color));
    glEnable(GL_BLEND);
    glDisable(GL_DITHER);
    GlDevice::beginFrame();
}

GlDevice::~GlDevice() {
    _white->dispose();
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
}

void GlDevice::beginFrame() {
    setRenderTarget(nullptr);
    clear({});
}

Ref<Texture> GlDevice::createTexture(const Image& image) {
    return make<GlTexture>(_lifetime, image, false);
}

Ref<Texture> GlDevice::createRenderTarget(int width, int height) {
    return make<GlTexture>(_lifetime, Image(width, height), true);
}

void GlDevice::setRenderTarget(const Ref<Texture>& target) {
    _target = as<GlTexture>(target);
    if (_target && _target->framebuffer() == 0) {
        _target = nullptr;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _target ? _target->framebuffer() : 0);
    glViewport(0, 0, _target ? _target->width() : _window.width(), _target ? _target->height() : _window.height());
    // Some drivers give the screen an alpha channel. It has to stay at 1, or blending by it would differ among them.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, _target ? GL_TRUE : GL_FALSE);
}

void GlDevice::setViewport(const Rect& viewport) {
    glViewport(toPixels(viewport.x), toPixels(viewport.y), std::max(toPixels(viewport.width), 0),
               std::max(toPixels(viewport.height), 0));
}

void GlDevice::clear(const Color& color) {
    if (_target && _target->isDisposed()) {
        return;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.red, color.green, color.blue, _target ? color.alpha : 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, _target ? GL_TRUE : GL_FALSE);
}

void GlDevice::draw(const Material& material, std::span<const Vertex> vertices,
                    std::span<const std::uint32_t> indices) {
    const Ref<GlTexture> texture = material.texture ? cast<GlTexture>(material.texture) : _white;
    if (indices.empty() || texture->isDisposed() || (_target && _target->isDisposed())) {
        return;
    }
    texture->bind();
    (material.shader == Shader::ColorMatrix ? _colorMatrix : _unlit)->use(_projection, material);
    glBlendFunc(toGl(material.sourceBlend), toGl(material.destinationBlend));
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
}

Image GlDevice::readScreen() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Image image = GlTexture::readFramebuffer(_window.width(), _window.height());
    glBindFramebuffer(GL_FRAMEBUFFER, _target ? _target->framebuffer() : 0);
    return image;
}

} // namespace duzeva::host
