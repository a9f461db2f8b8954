/*
 * Decides for each frame whether screen drawing is recorded for comparison, drawn at once or left
 * out. `beginFrame` starts a recording if frames are kept, `onScreen` answers from the flags
 * meanwhile, `stopRecording` gives the recording up halfway, and `endFrame` reports the outcome
 * and clears the flags for the next frame.
 */
#include "host/KeptFrame.h"

#include "host/Savings.h"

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
    // Read anew each frame, so a changed setting takes effect from the next recording; all are set
    // before `_damage` begins its frame.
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
    _damage.setMatchesPiecesOnce(savings.matchPiecesOnce);
    _damage.setAddsRunsApart(savings.addRunsApart);
    _damage.setCoversInStrips(savings.coversInStrips);
    _damage.setAlignsTriangles(savings.alignPairedTriangles);
    _damage.setCutsChangesOnce(savings.cutChangesOnce);
    _damage.setBoxesChangesOnlyForMoves(savings.boxChangesOnlyForMoves);
    _damage.setMovesPicture(movesPicture);
    _damage.beginFrame(width, height);
    _recording = true;
}

KeptFrame::OnScreen KeptFrame::onScreen() const {
    if (_recording) {
        return OnScreen::Record;
    }
    // When frames are kept, this leaves out drawing outside a recording, unless `stopRecording`
    // has turned the frame to direct drawing.
    return _keeps && !_drawnWhole ? OnScreen::LeaveOut : OnScreen::Draw;
}

// True only for the call that ends the recording; a second one in the same frame finds none and
// returns false.
bool KeptFrame::stopRecording() {
    if (!_recording) {
        return false;
    }
    // Whatever else the frame draws on the screen is drawn at once, so the next frame has nothing to compare with.
    _recording = false;
    _drawnWhole = true;
    _damage.finishFrame();
    _damage.forgetPicture();
    return true;
}

KeptFrame::Ending KeptFrame::endFrame() {
    _lastFrameRecorded = false;
    _redrawn = {};
    // Taking the flag also clears it. This comes before the `_recording` test, since a frame given
    // up has that flag false too and would pass for unchanged.
    if (std::exchange(_drawnWhole, false)) {
        return Ending::DrawnWhole;
    }
    if (!_recording) {
        return Ending::Unchanged;
    }
    _recording = false;
    _lastFrameRecorded = true;
    _redrawn = _damage.finishFrame();
    return _damage.changedBoxes().empty() ? Ending::Unchanged : Ending::Changed;
}

} // namespace duzeva::host
