#include "host/damage/KeptFrame.h"

#include "host/Savings.h"

#include <algorithm>
#include <array>
#include <utility>

namespace duzeva::host {

bool KeptFrame::wouldKeep() const {
    return _mayKeep && Savings::current().redrawOnlyChanges;
}

void KeptFrame::keep(bool keeps) {
    _keeps = keeps;
    restart();
}

void KeptFrame::restart() {
    _recording = false;
    _lastFrameRecorded = false;
    _damage.forgetPicture();
}

void KeptFrame::beginFrame(int width, int height, bool movesPicture) {
    _drawnWhole = false;
    if (!_keeps) {
        return;
    }
    const Savings& savings = Savings::current();
    _damage.setFindsHidden(savings.hiddenNotDrawn);
    _damage.setCountsEachTriangle(savings.damagePerTriangle);
    _damage.setColorMatrixCovers(savings.colorMatrixHides);
    _damage.setCutsClear(savings.clearNotDrawn);
    _damage.setCutsEachPiece(savings.cutEachPiece);
    _damage.setTightBoxes(savings.tightBoxes);
    _damage.setCutsChanges(savings.changesOnlyWhereShown);
    _damage.setPairsAlikeDraws(savings.pairAlikeDraws);
    _damage.setKeepsCovers(savings.keepCoversAsBefore);
    _damage.setSmallMoversHideNothing(savings.smallMoversHideNothing);
    _damage.setMatchesPiecesOnce(savings.matchPiecesOnce);
    _damage.setAddsRunsApart(savings.addRunsApart);
    _damage.setMovesTurnedPieces(savings.moveTurnedPieces);
    _damage.setCoversInStrips(savings.coversInStrips);
    _damage.setAlignsTriangles(savings.alignPairedTriangles);
    _damage.setCutsChangesOnce(savings.cutChangesOnce);
    _damage.setCutsChangesAsBefore(savings.cutChangesAsBefore);
    _damage.setBoxesChangesOnlyForMoves(savings.boxChangesOnlyForMoves);
    _damage.setMovesPicture(movesPicture);
    _damage.beginFrame(width, height);
    _recording = true;
}

KeptFrame::OnScreen KeptFrame::onScreen(bool intoTexture) const {
    if (intoTexture) {
        return OnScreen::Draw;
    }
    if (_recording) {
        return OnScreen::Record;
    }
    return _keeps && !_drawnWhole ? OnScreen::LeaveOut : OnScreen::Draw;
}

bool KeptFrame::clearsNow(bool intoTexture, const Color& color) {
    const OnScreen now = onScreen(intoTexture);
    if (now == OnScreen::Record) {
        _damage.recordClear(color);
    }
    return now == OnScreen::Draw;
}

bool KeptFrame::drawsNow(bool intoTexture, const Material& material, const Matrix4& projection,
                         const PixelBox& viewport, std::span<const Vertex> vertices,
                         std::span<const std::uint32_t> indices, std::uint64_t name) {
    const OnScreen now = onScreen(intoTexture);
    if (now == OnScreen::Record && !indices.empty()) {
        _damage.recordDraw(material, projection, viewport, vertices, indices, name);
    }
    return now == OnScreen::Draw;
}

bool KeptFrame::stopRecording() {
    if (!_recording) {
        return false;
    }
    // Whatever else the frame draws on the screen is drawn at once, so the next frame has nothing to compare with.
    _recording = false;
    _drawnWhole = true;
    // Where memory runs out as the record is finished, the draws so far are not made, and the rest are drawn over the
    // picture as the last frame left it: the damage then takes the next frame to differ everywhere of its own accord.
    _damage.finishFrame();
    _damage.forgetPicture();
    return true;
}

KeptFrame::Ending KeptFrame::endFrame() {
    _lastFrameRecorded = false;
    _redrawn = {};
    if (std::exchange(_drawnWhole, false)) {
        return Ending::DrawnWhole;
    }
    if (!_recording) {
        return Ending::Unchanged;
    }
    _recording = false;
    // Memory that runs out as the record is finished leaves the damage with no last frame.
    _redrawn = _damage.finishFrame();
    _lastFrameRecorded = true;
    return _damage.changedBoxes().empty() ? Ending::Unchanged : Ending::Changed;
}

void KeptFrame::planRedraw(std::span<const ScreenDamage::Operation> operations, std::size_t first, std::size_t last,
                           const PixelBox* inside, const RedrawCuts& cuts, std::vector<RedrawStep>& into) {
    into.clear();
    const PixelBox area = inside ? *inside : _damage.screen();
    // A box smaller than the least hole holds none, and most boxes after a pan's move are: its covers are not sought.
    const bool aroundCovers = cuts.leastHolePixels > 0 && area.area() >= cuts.leastHolePixels;
    if (aroundCovers) {
        _damage.findCoversWithin(area);
    }
    const bool cut = cuts.toWhatShows || cuts.toWhatChanges;
    // The part of a box that a draw may change, of what shows of it there.
    const auto partOf = [&](const ScreenDamage::Operation& operation, const PixelBox& box) {
        PixelBox part = cuts.toWhatShows ? _damage.shownPart(operation, box) : box;
        if (cuts.toWhatChanges && !operation.isClear) {
            part = _damage.changingPart(operation, part, cuts.toWhatShows);
        }
        return part;
    };
    for (std::size_t rank = first; rank < std::min(last, operations.size()); ++rank) {
        const ScreenDamage::Operation& operation = operations[rank];
        if (operation.isClear) {
            const PixelBox part = cut ? partOf(operation, area) : area;
            if (!part.isEmpty() && (cuts.hiddenClears || !operation.clearHidden)) {
                into.push_back({rank, part});
            }
            continue;
        }
        if (!cut) {
            if (!inside || operation.bounds.intersects(*inside)) {
                into.push_back({rank, area});
            }
            continue;
        }
        // Most of a frame's draws lie wholly outside any one box, and what shows of them there is nothing.
        if (cuts.toWhatShows && area.intersected(operation.bounds).isEmpty()) {
            continue;
        }
        const PixelBox part = partOf(operation, area);
        if (part.isEmpty()) {
            continue;
        }
        const bool holeFits = aroundCovers && part.area() >= cuts.leastHolePixels;
        const PixelBox hole = holeFits ? _damage.largestCoverAfter(rank, part) : PixelBox{};
        if (!holeFits || hole.area() < cuts.leastHolePixels) {
            into.push_back({rank, part});
            continue;
        }
        std::array<PixelBox, 4> pieces{};
        const std::size_t count = ScreenDamage::around(part, hole, pieces);
        for (std::size_t piece = 0; piece < count; ++piece) {
            const PixelBox shown = partOf(operation, pieces.at(piece));
            const bool innerFits = cuts.holesInTurn && shown.area() >= cuts.leastHolePixels;
            const PixelBox inner = innerFits ? _damage.largestCoverAfter(rank, shown) : PixelBox{};
            if (inner.area() < cuts.leastHolePixels) {
                if (!shown.isEmpty()) {
                    into.push_back({rank, shown});
                }
                continue;
            }
            // Once only: the parts around those holes are drawn as they are, as the steps that yet smaller parts
            // add cost more than the holes inside them spare.
            std::array<PixelBox, 4> sides{};
            const std::size_t sideCount = ScreenDamage::around(shown, inner, sides);
            for (std::size_t side = 0; side < sideCount; ++side) {
                if (const PixelBox again = partOf(operation, sides.at(side)); !again.isEmpty()) {
                    into.push_back({rank, again});
                }
            }
        }
    }
}

} // namespace duzeva::host
