/*
 * Hands the same seconds to each sequence in turn and clears out the ended ones only after the
 * pass. A sequence that runs out sets the dirty flag, without which the list is not searched.
 */
#include "zentile2d/tween/GTweenTimeline.h"

#include "zentile2d/tween/GTweenSequence.h"

namespace duzeva::zentile {

void GTweenTimeline::addSequence(GTweenSequence* sequence) {
    // The sequence needs this link to abort itself and to set the dirty flag.
    sequence->z2d_timeline = this;
    z2d_sequences.emplace_back(sequence);
}

void GTweenTimeline::removeSequence(GTweenSequence* sequence) {
    std::erase(z2d_sequences, sequence);
    sequence->dispose();
}

void GTweenTimeline::update(double delta) {
    // Callbacks add and remove sequences, so the list is read afresh at each index.
    const std::size_t count = z2d_sequences.size();
    for (std::size_t i = 0; i < count && i < z2d_sequences.size(); ++i) {
        z2d_sequences[i]->update(delta);
    }
    if (!z2d_dirty) {
        return;
    }
    std::erase_if(z2d_sequences, [](const Ref<GTweenSequence>& sequence) {
        if (sequence->z2d_complete) {
            sequence->dispose();
        }
        // Disposing clears z2d_complete, so the answer comes from isDisposed, which also catches
        // sequences disposed elsewhere.
        return sequence->isDisposed();
    });
    z2d_dirty = false;
}

} // namespace duzeva::zentile
