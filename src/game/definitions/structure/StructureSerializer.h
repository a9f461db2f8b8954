#pragma once

#include "core/data/BytesReader.h"
#include "game/definitions/structure/StructureData.h"

namespace duzeva::game {

/// Reads "structure.dat" from a big-endian reader: 4 unused bytes, then the prototypes, the symbols and the animations.
/// Every list begins with a 16-bit count.
struct StructureSerializer {
    // A node is its parent index, these flags, and the fields of those that are set, in this order.
    static constexpr int FLAG_NAME = 1;
    static constexpr int FLAG_POSITION = 2;
    static constexpr int FLAG_ROTATION = 4;
    static constexpr int FLAG_SCALE = 8;
    static constexpr int FLAG_ALPHA = 16;
    static constexpr int FLAG_VISIBLE = 32;
    static constexpr int FLAG_ANIMATION = 64;
    static constexpr int FLAG_SYMBOL = 128;
    static constexpr int FLAG_PROTOTYPE = 256;

    /// Throws for a file that is cut off, or that fails `StructureData::validate`.
    static Ref<StructureData> read(core::BytesReader& reader);
    static StructureData::Prototype readNodes(core::BytesReader& reader);
    static std::vector<SSymbol> readSymbols(core::BytesReader& reader);
};

/// Reads one animation of a structure: its duration, then timelines that each begin with a type and a child index.
struct AnimationSerializer {
    static constexpr int SCALE_TIMELINE = 0;
    static constexpr int ROTATION_TIMELINE = 1;
    static constexpr int TRANSLATION_TIMELINE = 2;
    static constexpr int SIMPLE_ROTATION_TIMELINE = 3;
    static constexpr int VISIBILITY_TIMELINE = 4;
    static constexpr int ALPHA_TIMELINE = 5;

    static Animation read(core::BytesReader& reader);
    static std::vector<int> readShortVector(core::BytesReader& reader);
    static std::vector<double> readFloatVector(core::BytesReader& reader);
    static std::vector<bool> readBooleanVector(core::BytesReader& reader);
};

} // namespace duzeva::game
