#pragma once

#include "runtime/Object.h"

#include <vector>

namespace duzeva::zentile {

class GTweenSequence;

/// The sequences that advance together, in the order added.
class GTweenTimeline final : public virtual Object {
public:
    void addSequence(GTweenSequence* sequence);

    /// Takes the sequence off and disposes it.
    void removeSequence(GTweenSequence* sequence);

    /// Advances each sequence by `delta` seconds, then removes those that ran out.
    void update(double delta);

    /// A sequence ran out during this pass.
    bool z2d_dirty = false;
    std::vector<Ref<GTweenSequence>> z2d_sequences;
};

} // namespace duzeva::zentile
