#include "host/processor/ProcessorDevice.h"

#include "host/Savings.h"
#include "host/WorkerThreads.h"
#include "host/processor/ProcessorTexture.h"
#include "host/processor/Rasteriser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <typeinfo>
#include <utility>

namespace duzeva::host {

namespace {

/// The draw's texture as this device's own, or null where it has none or one of another kind. A texture of this
/// device is told by one comparison of its type, as its class is final: a `dynamic_cast` from the texture's virtual
/// base searches the class's bases, for every draw and again for each box that it is made in.
ProcessorTexture* processorTextureOf(const Material& material) {
    Texture* texture = material.texture.get();
    if (!texture || typeid(*texture) != typeid(ProcessorTexture)) {
        return nullptr;
    }
    return static_cast<ProcessorTexture*>(texture);
}

constexpr std::uint32_t OPAQUE_BLACK = 0xFF000000U;

/// A draw made again in a changed box is drawn in up to four parts around what an opaque draw after it paints there
/// where that spares this many pixels or more, and each part around what one paints inside it in turn. Each part sets
/// up its rows and its columns of texels again, which the pixels of a smaller hole do not pay for: idle on the
/// station, a fourth of this drew about 4% slower.
constexpr long long LEAST_HOLE_PIXELS = 1024;

/// A box drawn again is cut by what the covers inside it paint together (`Savings::rowsCutUnderCovers`) where it holds
/// this many pixels or more, the least in which they are found for its holes too. Under a pan of the late-game station,
/// each of the hundred smaller boxes a frame spent finding its covers about what their rows spared.
constexpr long long LEAST_ROWS_CUT_PIXELS = 1024;

/// A moved picture's inside that comes out as it was (`Savings::flatInsidesLeftOut`) is left out of the boxes drawn
/// again where it holds this many pixels or more: each box that it splits is drawn in up to four parts, each with its
/// own set-up of every draw there.
constexpr long long LEAST_FLAT_INSIDE_PIXELS = 1024;

/// A frame whose boxes hold the screen's pixels divided by this or more takes no new copy of what lies below them.
/// Under a pan that is its first frame, whose next one moves the picture and so drops every part of the copy: the
/// copy of nearly a whole screen took a millisecond there and was never used.
constexpr long long MOST_CHANGED_FOR_COPY_DIVISOR = 2;

/// The matrix for pixels whose first and third channels are blue and red.
std::array<float, 20> swappedRedAndBlue(const std::array<float, 20>& rows) {
    constexpr std::array<std::size_t, 4> CHANNEL = {2, 1, 0, 3};
    std::array<float, 20> swapped{};
    for (std::size_t row = 0; row < 4; ++row) {
        for (std::size_t column = 0; column < 4; ++column) {
            swapped[5 * row + column] = rows[5 * CHANNEL[row] + CHANNEL[column]];
        }
        swapped[5 * row + 4] = rows[5 * CHANNEL[row] + 4];
    }
    return swapped;
}

/// The colour matrix that leaves every channel as it is, in either order of the channels.
constexpr std::array<float, 20> UNCHANGED_COLORS = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};

std::uint8_t toByte(float unit) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0F, 1.0F) * 255));
}

} // namespace

ProcessorDevice::ProcessorDevice(int width, int height, PixelOrder order)
    : _order(order),
      _beforeChanging(std::make_shared<std::function<void(const Texture&)>>(
          [this](const Texture& texture) { beforeChanging(texture); })),
      _restable(std::make_shared<RestingPictures>()),
      _rasteriser(std::make_unique<Rasteriser>()) {
    resize(width, height);
    // Not cleared: its own picture is made black when first drawn into or read, and a window may lend it pixels
    // before then.
    startFrame();
}

ProcessorDevice::~ProcessorDevice() {
    // Textures that the kept draws still hold are let go of later, and must not call back.
    _beforeChanging.reset();
}

void ProcessorDevice::resize(int width, int height) {
    Image::requireSize(width, height);
    _surface.reset();
    _surfaceIsPicture = false;
    _width = width;
    _height = height;
    _picture = std::vector<std::uint32_t>();
    _kept.restart();
    _below.forget();
}

void ProcessorDevice::drawInto(const PixelSurface& surface) {
    Image::requireSize(surface.width, surface.height);
    if (!surface.pixels || surface.pitch < 4 * surface.width || surface.pitch % 4 != 0) {
        throw HostError("A surface to draw into needs pixels, and rows of whole pixels at least as long as its width.");
    }
    if (surface.order != _order) {
        throw HostError("A surface to draw into must keep its pixels in the device's order.");
    }
    _surface = surface;
    _width = surface.width;
    _height = surface.height;
    _kept.restart();
    _below.forget();
    _surfaceIsPicture = false;
    followSavings();
    _kept.forgetPicture();
}

void ProcessorDevice::drawIntoOwnPicture() {
    resize(_width, _height);
}

PixelSurface ProcessorDevice::screenSurface() {
    if (_surface) {
        return *_surface;
    }
    return {ownPicture(), _width, _height, 4 * _width, _order};
}

std::uint32_t* ProcessorDevice::ownPicture() {
    const std::size_t pixels = static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height);
    if (_picture.size() != pixels) {
        _picture.assign(pixels, OPAQUE_BLACK);
    }
    return _picture.data();
}

Canvas ProcessorDevice::screenCanvas() {
    std::uint32_t* top = nullptr;
    std::ptrdiff_t rowPixels = _width;
    if (_drawingWhole) {
        top = _wholePicture.data();
    } else if (_surface && (_surfaceIsPicture || !_kept.keeps())) {
        top = static_cast<std::uint32_t*>(_surface->pixels);
        rowPixels = _surface->pitch / 4;
    } else {
        top = ownPicture();
    }
    return {top + rowPixels * (_height - 1), -rowPixels, _width, _height, false};
}

Canvas ProcessorDevice::targetCanvas() {
    if (!_target) {
        return screenCanvas();
    }
    return {_target->texels(), _target->width(), _target->width(), _target->height(), true};
}

void ProcessorDevice::followSavings() {
    const bool keeps = _kept.wouldKeep();
    const bool inSurface = keeps && Savings::current().drawInKeptWindow && _surface.has_value();
    if (keeps == _kept.keeps() && inSurface == _surfaceIsPicture) {
        return;
    }
    _kept.keep(keeps);
    _surfaceIsPicture = inSurface;
    if (_surface && (!keeps || inSurface)) {
        // The surface holds the picture: its own is not needed.
        _picture = std::vector<std::uint32_t>();
    }
}

void ProcessorDevice::beforeChanging(const Texture& texture) {
    if (_kept.waitsFor(texture)) {
        drawWaiting();
    }
}

void ProcessorDevice::beginFrame() {
    ++_frame;
    if (_restable->toldToRest) {
        restUndrawn(true);
    }
    startFrame();
    clear({});
}

void ProcessorDevice::startFrame() {
    followSavings();
    _kept.beginFrame(_width, _height, Savings::current().moveKeptPicture);
    _rasteriser->beginFrame();
    setRenderTarget(nullptr);
}

void ProcessorDevice::restUndrawn(bool beginning) {
    std::vector<Weak<ProcessorTexture>>& pictures = _restable->pictures;
    std::erase_if(pictures, [](const Weak<ProcessorTexture>& each) { return !each || !each.get()->mayRest(); });
    bool stillTold = false;
    for (const Weak<ProcessorTexture>& each : pictures) {
        ProcessorTexture* texture = each.get();
        const bool leftOut =
            beginning ? texture->restsAtNextFrame() : texture->drawnInFrame() + REST_AFTER_FRAMES <= _frame;
        if (texture->canRest() && leftOut) {
            texture->rest();
        }
        stillTold = stillTold || texture->restsAtNextFrame();
    }
    // One told that cannot rest yet, as while it is decoded, is looked at again as each frame begins.
    _restable->toldToRest = stillTold;
}

bool ProcessorDevice::endFrame() {
    // The frame's own draws were all given by now, and none that waits to be made again shows a picture left out.
    restUndrawn();
    _changedRects.clear();
    _redrawnPixels = 0;
    if (!_kept.keeps()) {
        _below.forget();
        noteAllChanged();
        _redrawnPixels = static_cast<long long>(_width) * _height;
        return true;
    }
    try {
        return endKeptFrame();
    } catch (...) {
        // Memory may run out as the boxes are drawn again, or as parts of the picture are moved or kept: drawn in part,
        // the picture is no longer the frame's, and the next frame draws it whole.
        _kept.forgetPicture();
        _below.forget();
        throw;
    }
}

bool ProcessorDevice::endKeptFrame() {
    const PixelBox screen{0, 0, _width, _height};
    switch (_kept.endFrame()) {
    case KeptFrame::Ending::DrawnWhole:
        followBelow(false);
        copyToSurface(std::span(&screen, 1));
        noteAllChanged();
        _redrawnPixels = screen.area();
        return true;
    case KeptFrame::Ending::Unchanged:
        followBelow(true);
        return false;
    case KeptFrame::Ending::Changed:
        break;
    }
    const ScreenDamage& damage = _kept.damage();
    // The kept draws are this frame's now.
    forgetKeptDraws();
    // What a move takes from the last picture lies elsewhere in this one, and so would the copy.
    followBelow(damage.moves().empty());
    movePicture(damage.moves());
    const bool fromBelow = Savings::current().keepWhatLiesBelow && damage.moves().empty();
    leaveFlatInsidesOut();
    long long redrawnPixels = 0;
    for (const PixelBox& box : _redrawnParts) {
        redrawnPixels += box.area();
    }
    _redrawnPixels = redrawnPixels;
    const bool takesBelow = redrawnPixels * MOST_CHANGED_FOR_COPY_DIVISOR < screen.area();
    for (const PixelBox& box : _redrawnParts) {
        if (fromBelow) {
            replayFromBelow(damage.lastFrame(), box, takesBelow);
        } else {
            replay(damage.lastFrame(), &box, false);
        }
    }
    if (!Savings::current().showOnlyChanges) {
        copyToSurface(std::span(&screen, 1));
        noteAllChanged();
        return true;
    }
    copyToSurface(damage.changedBoxes());
    noteChanged(damage.changedBoxes());
    return true;
}

void ProcessorDevice::followBelow(bool keeps) {
    const Savings& savings = Savings::current();
    // A copy taken under other cuts may have left other pixels undrawn.
    const std::uint32_t cuts = static_cast<std::uint32_t>(savings.hiddenNotDrawn) |
                               static_cast<std::uint32_t>(savings.cutToWhatShows) << 1U |
                               static_cast<std::uint32_t>(savings.colorMatrixHides) << 2U |
                               static_cast<std::uint32_t>(savings.cutEachPiece) << 3U |
                               static_cast<std::uint32_t>(savings.drawAroundCovers) << 4U |
                               static_cast<std::uint32_t>(savings.clearNotDrawn) << 5U;
    const bool sameCuts = std::exchange(_belowCuts, cuts) == cuts;
    if (!savings.keepWhatLiesBelow) {
        _below.forget();
    }
    // The frame that came here last is the one finished before this frame's, where this end finished one.
    const ScreenDamage& damage = _kept.damage();
    const std::span<const ScreenDamage::Operation> before =
        _kept.lastFrameRecorded() ? damage.frameBeforeLast() : damage.lastFrame();
    _below.follow(damage.lastFrame(), before, _width, _height, keeps && sameCuts && savings.keepWhatLiesBelow);
}

void ProcessorDevice::leaveFlatInsidesOut() {
    const std::span<const PixelBox> boxes = _kept.redrawn();
    _redrawnParts.assign(boxes.begin(), boxes.end());
    const ScreenDamage& damage = _kept.damage();
    if (!Savings::current().flatInsidesLeftOut || !damage.moves().empty()) {
        return;
    }
    const PixelBox screen{0, 0, _width, _height};
    _sameInsides.clear();
    _flatInsides.nextFrame();
    for (const ScreenDamage::ChangedPair& pair : damage.changedPairs()) {
        const PixelBox same =
            _flatInsides.sameWithin(*pair.before, *pair.now, pair.first, screen, LEAST_FLAT_INSIDE_PIXELS);
        // Where another change reaches, a pixel may come out otherwise all the same.
        const PixelBox kept = same.area() < LEAST_FLAT_INSIDE_PIXELS ? PixelBox{} : damage.reachedOnlyBy(pair, same);
        if (kept.area() >= LEAST_FLAT_INSIDE_PIXELS) {
            _sameInsides.push_back(kept);
        } else {
            _flatInsides.noteLeftNothing();
        }
    }
    for (const PixelBox& inside : _sameInsides) {
        for (std::size_t part = 0; part < _redrawnParts.size();) {
            if (!_redrawnParts[part].intersects(inside)) {
                ++part;
                continue;
            }
            std::array<PixelBox, 4> around{};
            const std::size_t count = ScreenDamage::around(_redrawnParts[part], inside, around);
            _redrawnParts[part] = _redrawnParts.back();
            _redrawnParts.pop_back();
            _redrawnParts.insert(_redrawnParts.end(), around.begin(),
                                 around.begin() + static_cast<std::ptrdiff_t>(count));
        }
    }
}

void ProcessorDevice::movePicture(std::span<const ScreenDamage::Move> moves) {
    // Each box of the frame drawn again is drawn whole over whatever a move left in it.
    _move.apply(screenCanvas(), moves, _kept.redrawn());
}

void ProcessorDevice::noteAllChanged() {
    _changedRects.assign(1, {0, 0, _width, _height});
}

void ProcessorDevice::noteChanged(std::span<const PixelBox> boxes) {
    for (const PixelBox& box : boxes) {
        if (!box.isEmpty()) {
            _changedRects.push_back({box.left, _height - box.top, box.right - box.left, box.top - box.bottom});
        }
    }
}

void ProcessorDevice::copyToSurface(std::span<const PixelBox> boxes) {
    if (!_surface || _surfaceIsPicture || !_kept.keeps()) {
        return;
    }
    const auto rowPixels = static_cast<std::size_t>(_width);
    auto* into = static_cast<std::uint8_t*>(_surface->pixels);
    const std::uint32_t* const picture = ownPicture();
    for (const PixelBox& box : boxes) {
        const PixelBox inside = box.intersected({0, 0, _width, _height});
        for (int fromBottom = inside.bottom; fromBottom < inside.top; ++fromBottom) {
            const auto fromTop = static_cast<std::size_t>(_height - 1 - fromBottom);
            std::memcpy(into + fromTop * static_cast<std::size_t>(_surface->pitch) + 4 * inside.left,
                        picture + fromTop * rowPixels + inside.left,
                        4 * static_cast<std::size_t>(inside.right - inside.left));
        }
    }
}

void ProcessorDevice::replayFromBelow(std::span<const ScreenDamage::Operation> operations, const PixelBox& box,
                                      bool takes) {
    if (_below.startFor(operations, box, _belowStart, takes)) {
        const std::size_t rank = _belowStart.rank;
        for (const PixelBox& piece : _belowStart.missing) {
            replay(operations, &piece, false, 0, rank);
            _below.take(screenCanvas(), piece, rank);
        }
        // The copy holds all of the box now, as one part.
        _below.hold(box, rank);
        replay(operations, &box, false, rank, SIZE_MAX, _belowStart.held);
        return;
    }
    const std::optional<std::size_t> rank = takes ? _below.rankToTake(operations, box) : std::nullopt;
    if (!rank) {
        replay(operations, &box, false);
        return;
    }
    replay(operations, &box, false, 0, *rank);
    _below.take(screenCanvas(), box, *rank);
    replay(operations, &box, false, *rank);
}

void ProcessorDevice::replay(std::span<const ScreenDamage::Operation> operations, const PixelBox* inside,
                             bool withoutSavings, std::size_t first, std::size_t last,
                             std::span<const PixelBox> below) {
    const Ref<ProcessorTexture> target = std::exchange(_target, nullptr);
    const Matrix4 projection = _projection;
    const PixelBox viewport = _viewport;
    const Savings& savings = Savings::current();
    const bool cut = !withoutSavings && savings.hiddenNotDrawn && savings.cutToWhatShows;
    const bool scissored = inside || cut;
    const bool onlyReaching = !withoutSavings && savings.onlyTrianglesThatReach && scissored;
    const KeptFrame::RedrawCuts cuts{
        .toWhatShows = cut,
        .toWhatChanges = !withoutSavings && savings.clearNotDrawn && scissored,
        .leastHolePixels = cut && savings.drawAroundCovers ? LEAST_HOLE_PIXELS : 0,
        .holesInTurn = true,
        .hiddenClears = withoutSavings,
    };
    _kept.planRedraw(operations, first, last, inside, cuts, _redrawSteps);
    // One draw alone in a box, or in each part of it, hides nothing of itself; and a small box holds too little under
    // its covers to pay for finding them.
    // A copy put back under them is hidden by a draw alone too.
    const bool putsAround = savings.putBelowAroundCovers && !below.empty() && !_redrawSteps.empty();
    const bool cutsRows =
        cut && inside && savings.rowsCutUnderCovers && inside->area() >= LEAST_ROWS_CUT_PIXELS &&
        (putsAround || (_redrawSteps.size() > 1 && _redrawSteps.front().rank != _redrawSteps.back().rank));
    if (cutsRows) {
        ScreenDamage& damage = _kept.damage();
        damage.findCoversWithin(*inside);
        PixelBox under;
        if (putsAround) {
            for (const PixelBox& part : below) {
                under = under.united(part);
            }
        }
        _coveredRows.cut(operations, damage.coversWithin(), *inside, _redrawSteps, under);
    }
    if (!below.empty()) {
        const Canvas screen = screenCanvas();
        for (const PixelBox& part : below) {
            if (cutsRows && putsAround) {
                _coveredRows.forEachShowing(part,
                                            [&](int left, int right, int y) { _below.putRun(screen, left, right, y); });
            } else {
                _below.put(screen, part);
            }
        }
    }
    for (std::size_t index = 0; index < _redrawSteps.size(); ++index) {
        const KeptFrame::RedrawStep& step = _redrawSteps[index];
        if (step.part.isEmpty()) {
            continue;
        }
        const ScreenDamage::Operation& operation = operations[step.rank];
        if (operation.isClear) {
            clearNow(operation.clearColor, &step.part);
        } else {
            _stepLimits = cutsRows ? _coveredRows.limitsOf(index) : nullptr;
            replayDraw(operation, step.rank, step.part, onlyReaching, withoutSavings);
            _stepLimits = nullptr;
        }
    }
    _target = target;
    _projection = projection;
    _viewport = viewport;
}

void ProcessorDevice::replayDraw(const ScreenDamage::Operation& operation, std::size_t rank, const PixelBox& part,
                                 bool onlyReaching, bool withoutSavings) {
    std::span<const std::uint32_t> indices =
        withoutSavings ? std::span<const std::uint32_t>(operation.indices) : operation.drawnIndices();
    if (onlyReaching) {
        _kept.damage().reachingTriangles(operation, part, 0, _reaching);
        if (_reaching.empty()) {
            return;
        }
        indices = _reaching;
    }
    _viewport = operation.viewport;
    _projection = operation.projection;
    // Sampled as it was when it was drawn: its wrap or filter may have been set since, for a later draw.
    const Sampling sampling{operation.wrap, operation.filter};
    // Its corners stay as they are for every box of the frame, as it is made again in each; drawn whole without any
    // saving, they are placed afresh.
    drawNow(operation.material, operation.vertices, indices, &part, operation.vertices, &sampling, withoutSavings,
            withoutSavings ? 0 : rank + 1, &operation.tints);
}

Ref<Texture> ProcessorDevice::createTexture(const Image& image) {
    return make<ProcessorTexture>(_beforeChanging, _order, image, false);
}

const std::shared_ptr<WorkerThreads>& ProcessorDevice::decodingThreads() {
    if (!_decodingThreads) {
        _decodingThreads = std::make_shared<WorkerThreads>(WorkerThreads::fittingCount());
    }
    return _decodingThreads;
}

Ref<Texture> ProcessorDevice::decodeTexture(ByteView file) {
    ImageReader picture(file);
    // Only a file whose every part is whole can wait to be decoded, so that a damaged one still fails here.
    if (ImageReader::isWholePng(file)) {
        const Ref<ProcessorTexture> texture =
            make<ProcessorTexture>(_beforeChanging, _order, Bytes(file.begin(), file.end()), picture.width(),
                                   picture.height(), decodingThreads());
        if (Savings::current().decodeEachFileOnce) {
            noteFromFile(texture, file);
        }
        texture->noteRestingIn(_restable);
        return texture;
    }
    return make<ProcessorTexture>(_beforeChanging, _order, picture);
}

void ProcessorDevice::noteFromFile(const Ref<ProcessorTexture>& texture, ByteView file) {
    std::erase_if(_fromFiles, [](const FromFile& kept) { return !kept.texture.get(); });
    // The files are let go once decoded, so a file is known by its length and a 64-bit sum of all of its bytes.
    const std::uint64_t fingerprint =
        std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
    const auto same = std::ranges::find_if(
        _fromFiles, [&](const FromFile& kept) { return kept.bytes == file.size() && kept.fingerprint == fingerprint; });
    if (same != _fromFiles.end()) {
        texture->decodeAs(same->texture);
    }
    _fromFiles.push_back({file.size(), fingerprint, texture});
}

Ref<Texture> ProcessorDevice::createRenderTarget(int width, int height) {
    return make<ProcessorTexture>(_beforeChanging, _order, Image(width, height), true);
}

void ProcessorDevice::setRenderTarget(const Ref<Texture>& target) {
    Ref<ProcessorTexture> selected = as<ProcessorTexture>(target);
    if (selected && !selected->isRenderTarget()) {
        selected = nullptr;
    }
    if (selected) {
        // A target that the screen shows in this frame must be shown as it is now, not as it will be. Where that
        // fails, the target selected before stays so.
        beforeChanging(*selected);
    }
    _target = selected;
    const int width = _target ? _target->width() : _width;
    const int height = _target ? _target->height() : _height;
    _viewport = {0, 0, width, height};
}

void ProcessorDevice::setViewport(const Rect& viewport) {
    _viewport = viewportPixels(viewport);
}

void ProcessorDevice::clear(const Color& color) {
    if (_kept.clearsNow(_target != nullptr, color)) {
        clearNow(color, nullptr);
    }
}

void ProcessorDevice::clearNow(const Color& color, const PixelBox* scissor) {
    if (_target && _target->isDisposed()) {
        return;
    }
    if (_target) {
        _target->noteDrawnInto();
    }
    const Canvas canvas = targetCanvas();
    const Pixel pixel{toByte(color.red), toByte(color.green), toByte(color.blue), toByte(_target ? color.alpha : 1)};
    Rasteriser::clear(canvas, scissor ? *scissor : canvas.box(), packPixel(pixel, _order));
}

void ProcessorDevice::draw(const Material& material, std::span<const Vertex> vertices,
                           std::span<const std::uint32_t> indices) {
    drawNamed(material, vertices, indices, 0);
}

void ProcessorDevice::drawNamed(const Material& material, std::span<const Vertex> vertices,
                                std::span<const std::uint32_t> indices, std::uint64_t name) {
    // Before the draw is kept or made, which both read its texels.
    if (ProcessorTexture* texture = processorTextureOf(material)) {
        if (texture->mayRest()) {
            texture->noteDrawn(_frame);
        }
        texture->decodeIfWaiting();
    }
    if (_kept.drawsNow(_target != nullptr, material, _projection, _viewport, vertices, indices, name)) {
        drawNow(material, vertices, indices, nullptr);
    }
}

void ProcessorDevice::drawNow(const Material& material, std::span<const Vertex> vertices,
                              std::span<const std::uint32_t> indices, const PixelBox* scissor,
                              std::span<const Vertex> wholeDraw, const Sampling* sampling, bool withoutSavings,
                              std::size_t keptCorners, const CornerTints* tints) {
    if (indices.empty()) {
        return;
    }
    if (keptCorners == 0) {
        DrawState state;
        if (setUpDraw(material, wholeDraw.empty() ? vertices : wholeDraw, sampling, tints, withoutSavings, state)) {
            clipDraw(state, scissor);
            _rasteriser->draw(state, vertices, indices);
        }
        return;
    }
    // A kept draw made again in each of its boxes is set up at its first box since `forgetKeptDraws`, and looks at
    // all of its corners once: no texture, target or saving changes while the boxes of a frame are drawn, so in all
    // but the first only its clip is new.
    if (_keptDraws.size() < keptCorners) {
        _keptDraws.resize(keptCorners);
        _keptDrawStates.resize(keptCorners);
    }
    KeptDraw& kept = _keptDraws[keptCorners - 1];
    DrawState& state = _keptDrawStates[keptCorners - 1];
    if (kept.round != _keptRound) {
        kept = {_keptRound,
                setUpDraw(material, wholeDraw.empty() ? vertices : wholeDraw, sampling, tints, false, state)};
        state.keptCorners = keptCorners;
    }
    if (kept.draws) {
        clipDraw(state, scissor);
        _rasteriser->draw(state, vertices, indices);
    }
}

bool ProcessorDevice::setUpDraw(const Material& material, std::span<const Vertex> wholeDraw, const Sampling* sampling,
                                const CornerTints* tints, bool withoutSavings, DrawState& state) {
    ProcessorTexture* const texture = processorTextureOf(material);
    if (material.texture && !texture) {
        // Throws, naming the texture's class.
        static_cast<void>(cast<ProcessorTexture>(material.texture));
    }
    if ((texture && texture->isDisposed()) || (_target && _target->isDisposed())) {
        return false;
    }
    if (texture && texture == _target) {
        // GL leaves a texture read while drawn into undefined; this draws nothing of it.
        return false;
    }
    if (_target) {
        _target->noteDrawnInto();
    }
    const Savings& savings = Savings::current();
    state = DrawState{};
    state.canvas = targetCanvas();
    state.viewport = _viewport;
    state.projection = _projection;
    if (texture) {
        state.sampler = {texture->texels(),
                         texture->width(),
                         texture->height(),
                         sampling ? sampling->wrap : texture->wrap(),
                         sampling ? sampling->filter : texture->filter(),
                         texture->visibleColumns(),
                         texture->serial(),
                         texture->revision()};
    }
    // A colour matrix is shaded through its own floats even where it only weighs the channels: the plain shader
    // rounds a tint to whole steps, which would put a weighed tint a step away from the matrix's colour.
    state.shader = material.shader;
    state.swapsRedAndBlue = _order == PixelOrder::Bgra;
    state.colorMatrix = state.swapsRedAndBlue ? swappedRedAndBlue(material.colorMatrix) : material.colorMatrix;
    const CornerTints cornerTints = tints ? *tints : CornerTints::of(wholeDraw);
    if (material.shader == Shader::Unlit && cornerTints.aboveOne) {
        // The plain shader's whole-number weights hold a tint of at most one, where GL multiplies by any tint and
        // clamps the product: such a draw is shaded through a colour matrix that changes nothing, which does as GL.
        state.shader = Shader::ColorMatrix;
        state.colorMatrix = UNCHANGED_COLORS;
    }
    state.sourceBlend = material.sourceBlend;
    state.destinationBlend = material.destinationBlend;
    state.trianglesInOnePass = !withoutSavings && savings.trianglesInOnePass;
    state.cutsClearCorners = !withoutSavings && savings.clearCornersNotWalked;
    state.keepsSamples = !withoutSavings && savings.keepSampledColors;
    state.keepsTurnedSamples = !withoutSavings && savings.keepTurnedSampledColors;
    state.keepsShrunkSamples = !withoutSavings && savings.keepShrunkSampledColors;
    state.keepsSlightlyShrunkSamples = !withoutSavings && savings.keepSlightlyShrunkSampledColors;
    state.keepsMovedSamples = !withoutSavings && savings.keepMovedSampledColors;
    state.keepsIndexedSamples = !withoutSavings && savings.indexKeptSamples;
    state.matrixInSteps = !withoutSavings && savings.colorMatrixInSteps;
    state.unblended = !withoutSavings && savings.opaqueWithoutBlending && material.coversWhatIsBelow(cornerTints);
    return true;
}

void ProcessorDevice::clipDraw(DrawState& state, const PixelBox* scissor) {
    state.clip = state.viewport.intersected(state.canvas.box());
    if (scissor) {
        state.clip = state.clip.intersected(*scissor);
    }
    state.rowLimits = _stepLimits;
}

void ProcessorDevice::forgetKeptDraws() {
    _rasteriser->forgetKeptCorners();
    ++_keptRound;
}

void ProcessorDevice::drawWaiting() {
    if (_kept.stopRecording()) {
        forgetKeptDraws();
        replay(_kept.damage().lastFrame(), nullptr, false);
    }
}

Image ProcessorDevice::readScreen() {
    drawWaiting();
    const Canvas canvas = screenCanvas();
    Image image(_width, _height);
    for (int y = 0; y < _height; ++y) {
        const std::uint32_t* row = canvas.row(_height - 1 - y);
        Pixel* into = image.pixels().data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(_width);
        for (int x = 0; x < _width; ++x) {
            into[x] = unpackPixel(row[x] | OPAQUE_BLACK, _order);
        }
    }
    return image;
}

Image ProcessorDevice::readScreenDrawnWhole() {
    if (!_kept.lastFrameRecorded()) {
        return readScreen();
    }
    _wholePicture.assign(static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height), OPAQUE_BLACK);
    _drawingWhole = true;
    forgetKeptDraws();
    replay(_kept.damage().lastFrame(), nullptr, true);
    Image image = readScreen();
    _drawingWhole = false;
    _wholePicture = std::vector<std::uint32_t>();
    return image;
}

} // namespace duzeva::host
