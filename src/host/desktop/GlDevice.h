#pragma once

#include "host/GraphicsDevice.h"
#include "host/damage/KeptFrame.h"
#include "host/desktop/GlTextureOwner.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace duzeva::host {

class GlTexture;
class Window;
class WorkerThreads;

/// Draws with OpenGL ES 2, in the current context, which must outlive it. Its textures may outlive both.
class GlDevice : public GraphicsDevice, public GlTextureOwner {
public:
    explicit GlDevice(const Window& window);
    ~GlDevice() override;

    /// While on, and while `Savings::redrawOnlyChanges` is, the screen is drawn into a picture that the device keeps,
    /// or, with `Savings::drawInKeptWindow`, kept in a window whose surface keeps what it shows.
    /// A frame's draws on the screen wait for `endFrame`, which draws again only the parts of the picture in which
    /// they differ from the frame before, and shows the picture only when it changed. What shows is the same either
    /// way. Draws on the screen outside a frame, as in the frames that the loop runs undrawn, leave the picture alone.
    /// Off from the start.
    void setKeepsPicture(bool keeps) { _kept.setKeepsPicture(keeps); }
    /// Makes the next frame draw the whole picture, as when the window lost what it showed.
    void forgetPicture() {
        _kept.forgetPicture();
        _windowShowsPicture = false;
    }

    void beforeChanging(const Texture& texture) override;
    void noteRestable(GlTexture* texture) override;
    void forgetRestable(GlTexture* texture) override;
    /// Started when first asked for.
    WorkerThreads& decodingThreads() override;
    /// How many drawn frames in a row must leave a texture that may rest out before it rests.
    static constexpr std::uint64_t REST_AFTER_FRAMES = 2;

    void beginFrame() override;
    bool endFrame() override;
    Ref<Texture> createTexture(const Image& image) override;
    Ref<Texture> decodeTexture(ByteView file) override;
    Ref<Texture> createRenderTarget(int width, int height) override;
    void setRenderTarget(const Ref<Texture>& target) override;
    void setViewport(const Rect& viewport) override;
    void setProjection(const Matrix4& projection) override { _projection = projection; }
    void clear(const Color& color) override;
    void draw(const Material& material, std::span<const Vertex> vertices,
              std::span<const std::uint32_t> indices) override;
    Image readScreen() override;

    /// What the window's own surface holds: the kept picture as it was last shown, or what was drawn straight there.
    Image readWindow();

    /// What the last frame shows when its draws are made again, whole and without the savings of `Savings`, on a
    /// picture like the kept one; `readScreen` when there is none. Where the two differ, a saving changed what shows.
    /// Where the window is the kept picture they are made again in the window, which then shows them: so read
    /// `readScreen` first.
    Image readScreenDrawnWhole();

    /// `readScreen` and `readScreenDrawnWhole` into pictures that a caller keeps from frame to frame, whose memory is
    /// used again while the window keeps its size.
    void readScreen(Image& into);
    void readScreenDrawnWhole(Image& into);

    /// Whether the last frame's draws are those that the last `readScreenDrawnWhole` made again whole, the same to the
    /// bit, with the same textures at the same revisions, on a picture of the same size. Made again, they would give
    /// the same pixels, so the picture that it read is what another call would read.
    bool drawsAsLastDrawnWhole() const;
    /// Whether the device kept a record of the last frame's draws, which `readScreenDrawnWhole` makes again: not when
    /// it kept no picture, or drew the frame as its draws came.
    bool recordedLastFrame() const { return _kept.lastFrameRecorded(); }

private:
    class Program;
    class PutBack;

    /// `wholeDraw` is the corners of the draw that these are taken from, when they are only some of them: whether it
    /// is drawn unblended is decided for the whole draw.
    void drawNow(const Material& material, std::span<const Vertex> vertices, std::span<const std::uint32_t> indices,
                 std::span<const Vertex> wholeDraw = {});
    /// Sets `_corners` and `_cornerIndices` to the corners that these triangles of a draw use, and to the triangles
    /// over them.
    void gatherCorners(std::span<const Vertex> vertices, std::span<const std::uint32_t> indices);
    void clearNow(const Color& color);
    /// Selects the screen, or the kept picture in its place.
    void bindScreen();
    void applyViewport(const PixelBox& box);
    /// Writes alpha in render targets only.
    void applyColorMask();
    /// Draws the frame's waiting draws whole, and draws the rest of the frame as it comes.
    void drawWaiting();
    /// Makes the draws again on the screen's framebuffer or the picture's, inside a box or everywhere, and leaves the
    /// target and viewport as they were.
    void replay(std::span<const ScreenDamage::Operation> operations, const PixelBox* inside, unsigned framebuffer);
    /// Makes one of the kept draws again, under the scissor set to `part`: with `onlyReaching`, only its triangles
    /// that reach that part.
    void replayDraw(const ScreenDamage::Operation& operation, const PixelBox& part, bool onlyReaching);
    /// Selects the target, viewport and alpha writes again after drawing elsewhere.
    void restoreTarget();
    /// Shows the kept picture in the window: all of it, or only the boxes given where the window still shows the
    /// picture as it was before they changed.
    void showPicture(std::span<const PixelBox> changed = {});
    /// Makes the kept picture for the window's size, unless the window is the picture.
    void preparePicture();
    /// The framebuffer of the kept picture: the window's own, 0, when it is the picture.
    unsigned pictureFramebuffer() const;
    /// Keeps the last frame's draws as `readScreenDrawnWhole` is about to make them again.
    void keepDrawnWhole();

    const Window& _window;
    /// Textures watch this to learn that their context is gone, and tell the device through it that they change.
    std::shared_ptr<GlTextureOwner*> _lifetime;
    std::unique_ptr<Program> _unlit;
    std::unique_ptr<Program> _colorMatrix;
    unsigned _vertexBuffer = 0;
    unsigned _indexBuffer = 0;
    Ref<GlTexture> _white;
    Ref<GlTexture> _target;
    Matrix4 _projection = topLeftProjection(1, 1);
    PixelBox _viewport;

    /// Follows `setKeepsPicture` and the saving at the start of each frame.
    void followSavings();
    /// Lets the textures that may rest and that the last frames did not draw give their pictures back; as a frame
    /// begins, `beginning`, those told to rest then (`Texture::restAtNextFrame`), before any draw of the frame
    /// decodes what takes their place.
    void restUndrawn(bool beginning = false);

    std::unique_ptr<WorkerThreads> _decodingThreads;

    /// Counts the frames begun, which are those drawn.
    std::uint64_t _frame = 0;
    std::vector<Weak<GlTexture>> _restable;

    /// Whether the picture is kept in the window's own surface, which keeps what it shows.
    bool _windowIsPicture = false;
    /// The screen's picture while it is kept apart from the window, a render target of the window's size.
    Ref<GlTexture> _picture;
    /// Made for `readScreenDrawnWhole`.
    Ref<GlTexture> _wholePicture;
    /// What the last `readScreenDrawnWhole` made again whole, for `drawsAsLastDrawnWhole`; none when it made nothing.
    struct WholeDraw;
    std::vector<WholeDraw> _lastDrawnWhole;
    bool _lastDrawnWholeKnown = false;
    int _lastDrawnWholeWidth = 0;
    int _lastDrawnWholeHeight = 0;
    bool _lastDrawnWholeInWindow = false;
    KeptFrame _kept;
    /// A draw's corners with the weights of its colour matrix in their tint, kept for the next.
    std::vector<Vertex> _tinted;
    /// What a box drawn again makes, kept for the next.
    std::vector<KeptFrame::RedrawStep> _redrawSteps;
    /// For a draw made again in a box, the triangles that reach it, their corners and those corners' indices, kept for
    /// the next; `_cornerSeen` holds `_gathering` for each corner of the whole draw that `_cornerAt` has a place for.
    std::vector<std::uint32_t> _reaching;
    std::vector<Vertex> _corners;
    std::vector<std::uint32_t> _cornerIndices;
    std::vector<std::uint64_t> _cornerSeen;
    std::vector<std::uint32_t> _cornerAt;
    std::uint64_t _gathering = 0;
    /// The pixels of the boxes that the frame being ended draws again.
    long long _changedPixels = 0;
    /// While on, draws are made without the savings, for `readScreenDrawnWhole`.
    bool _withoutSavings = false;
    /// Whether the window's surface shows the whole kept picture as the last frame left it.
    bool _windowShowsPicture = false;
};

} // namespace duzeva::host
