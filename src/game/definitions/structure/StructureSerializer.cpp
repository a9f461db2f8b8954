/*
 * Turns the bytes of a structure into a StructureData by reading strictly forward, so each read
 * has to match the layout in kind and order; one wrong width shifts everything behind it.
 * StructureSerializer::read drives the whole pass and hands small item readers to readList, which
 * deals with the counts. Timelines are built polymorphically from a type byte, and their key lists
 * go through the vector readers of AnimationSerializer. No state is kept between calls except the
 * position of the reader.
 */
#include "game/definitions/structure/StructureSerializer.h"

#include <functional>

namespace duzeva::game {

namespace {

constexpr std::size_t RESERVED_BYTES = 4;

/// The list grows with what is really there, so a false count costs no memory.
template <class Item, class ReadItem>
std::vector<Item> readList(core::BytesReader& reader, ReadItem readItem) {
    std::vector<Item> items;
    // A count of zero or less gives an empty list.
    for (int left = reader.readShort(); left > 0; --left) {
        // std::invoke accepts plain functions such as readNode as well as member pointers such as
        // &BytesReader::readShort, so one template serves both.
        items.push_back(std::invoke(readItem, reader));
    }
    return items;
}

SNodeRecord readNode(core::BytesReader& reader) {
    SNodeRecord node;
    node.parentIndex = reader.readShort();
    // Two bytes are needed because FLAG_PROTOTYPE is 256. With flags 34 (2 + 32) the node has a
    // position and is visible: x and y are read, and all other fields keep their defaults.
    const int flags = reader.readUnsignedShort();
    if (flags & StructureSerializer::FLAG_NAME) {
        node.name = reader.readUTF();
    }
    if (flags & StructureSerializer::FLAG_POSITION) {
        node.x = reader.readFloat();
        node.y = reader.readFloat();
    }
    if (flags & StructureSerializer::FLAG_ROTATION) {
        node.rotation = reader.readFloat();
    }
    if (flags & StructureSerializer::FLAG_SCALE) {
        node.scaleX = reader.readFloat();
        node.scaleY = reader.readFloat();
    }
    if (flags & StructureSerializer::FLAG_ALPHA) {
        node.alpha = reader.readFloat();
    }
    // This flag is the value itself and has no bytes behind it, so a node without it is hidden.
    node.visible = (flags & StructureSerializer::FLAG_VISIBLE) != 0;
    if (flags & StructureSerializer::FLAG_ANIMATION) {
        node.animationKey = reader.readShort();
    }
    if (flags & StructureSerializer::FLAG_SYMBOL) {
        node.renderDataKey = reader.readShort();
    }
    if (flags & StructureSerializer::FLAG_PROTOTYPE) {
        node.prototypeKey = reader.readShort();
    }
    return node;
}

SSymbol readSymbol(core::BytesReader& reader) {
    // The byte still has to be consumed, or bitmapKey would start one byte too early.
    reader.readUnsignedByte(); // Unused.
    SSymbol symbol;
    symbol.bitmapKey = reader.readShort();
    symbol.offsetX = reader.readFloat();
    symbol.offsetY = reader.readFloat();
    symbol.width = reader.readFloat();
    symbol.height = reader.readFloat();
    symbol.updateOffset();
    return symbol;
}

template <class Timeline, auto readValues = AnimationSerializer::readFloatVector>
Ref<ITimeline> readKeys(core::BytesReader& reader, int childIndex) {
    // The frames are read in a statement of their own because C++ leaves the order of evaluating
    // arguments open; with both reads inside the call, the values could be taken first.
    std::vector<int> frames = AnimationSerializer::readShortVector(reader);
    return make<Timeline>(childIndex, std::move(frames), readValues(reader));
}

Ref<ITimeline> readTimeline(core::BytesReader& reader) {
    const int type = reader.readUnsignedByte();
    const int childIndex = reader.readShort();
    switch (type) {
    case AnimationSerializer::SCALE_TIMELINE:
        return readKeys<ScaleTimeline>(reader, childIndex);
    case AnimationSerializer::ROTATION_TIMELINE:
        return readKeys<RotationTimeline>(reader, childIndex);
    case AnimationSerializer::TRANSLATION_TIMELINE:
        return readKeys<TranslationTimeline>(reader, childIndex);
    case AnimationSerializer::SIMPLE_ROTATION_TIMELINE: {
        // Read before the call for the same reason as the frames in readKeys: the direction byte
        // precedes the angle.
        const int direction = reader.readUnsignedByte();
        return make<SimpleRotationTimeline>(childIndex, direction, reader.readFloat());
    }
    case AnimationSerializer::VISIBILITY_TIMELINE:
        return readKeys<VisibilityTimeline, AnimationSerializer::readBooleanVector>(reader, childIndex);
    case AnimationSerializer::ALPHA_TIMELINE:
        return readKeys<AlphaTimeline>(reader, childIndex);
    default:
        // The length of an unknown timeline can't be told, so there is no way to skip it and go on
        // with the next.
        throw Exception("Unknown timeline type: " + std::to_string(type));
    }
}

} // namespace

Ref<StructureData> StructureSerializer::read(core::BytesReader& reader) {
    reader.readView(RESERVED_BYTES);
    const auto data = make<StructureData>();
    data->prototypes = readList<StructureData::Prototype>(reader, readNodes);
    data->symbols = readSymbols(reader);
    data->animations = readList<Animation>(reader, AnimationSerializer::read);
    // Comes last, when all three lists are filled.
    data->validate();
    return data;
}

// One prototype is itself a counted list of nodes, so read passes this method to readList and gets
// a list of lists.
StructureData::Prototype StructureSerializer::readNodes(core::BytesReader& reader) {
    return readList<SNodeRecord>(reader, readNode);
}

std::vector<SSymbol> StructureSerializer::readSymbols(core::BytesReader& reader) {
    return readList<SSymbol>(reader, readSymbol);
}

Animation AnimationSerializer::read(core::BytesReader& reader) {
    Animation animation;
    animation.duration = reader.readShort();
    animation.timelines = readList<Ref<ITimeline>>(reader, readTimeline);
    return animation;
}

std::vector<int> AnimationSerializer::readShortVector(core::BytesReader& reader) {
    return readList<int>(reader, &core::BytesReader::readShort);
}

std::vector<double> AnimationSerializer::readFloatVector(core::BytesReader& reader) {
    return readList<double>(reader, &core::BytesReader::readFloat);
}

std::vector<bool> AnimationSerializer::readBooleanVector(core::BytesReader& reader) {
    return readList<bool>(reader, &core::BytesReader::readBoolean);
}

} // namespace duzeva::game
