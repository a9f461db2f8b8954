#pragma once

#include "zentile2d/utils/GHAlignType.h"
#include "zentile2d/utils/GVAlignType.h"

namespace duzeva::zentile {

/// The share of the spare room, 0 to 1, that lies left of something so aligned.
inline double shareBefore(GHAlignType align) {
    return align == GHAlignType::LEFT ? 0 : align == GHAlignType::CENTER ? 0.5 : 1;
}

/// The share of the spare room, 0 to 1, that lies above something so aligned.
inline double shareBefore(GVAlignType align) {
    return align == GVAlignType::TOP ? 0 : align == GVAlignType::MIDDLE ? 0.5 : 1;
}

} // namespace duzeva::zentile
