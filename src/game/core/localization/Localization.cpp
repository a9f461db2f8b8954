/*
 * Looks up texts by key in an open-addressed index over one shared buffer. parseCSV cuts its input
 * into lines and passes each key and text to set, which appends both to the buffer and records
 * their position in a slot. getString finds that slot through the same probe and fills in the
 * placeholders.
 */
#include "game/core/localization/Localization.h"

#include "runtime/Exception.h"
#include "runtime/Text.h"

#include "game/core/util/OpenHash.h"

#include <bit>

namespace duzeva::game {
using openhash::hashOf;
using openhash::tagOf;

namespace {

constexpr std::size_t MIN_SLOTS = 64;

} // namespace

std::string Localization::replaceSpecials(std::string text, const std::vector<Value>& values) {
    for (const Value& value : values) {
        text = text::replaceFirst(text, STRING_REP, value.toText());
    }
    return text;
}

std::string Localization::getString(const std::string& key, const std::vector<Value>& values) const {
    // Before the first entry there are no slots, and the probe needs at least one to read.
    if (!_slots.empty()) {
        if (const Slot& slot = _slots[slotOf(key, hashOf(key))]; slot.start != Slot::EMPTY) {
            return replaceSpecials(std::string(slot.text(_buffer)), values);
        }
    }
    return "[%" + key + "%]";
}

void Localization::parseCSV(std::string_view text) {
    for (const std::string& line : text::split(text, "\n")) {
        // Only the first comma separates, so "A,b, c" gives key "A" and text "b, c". A line
        // without a comma is skipped.
        const std::size_t comma = line.find(',');
        if (comma != std::string::npos) {
            set(std::string_view(line).substr(0, comma), std::string_view(line).substr(comma + 1));
        }
    }
}

std::size_t Localization::slotOf(std::string_view key, std::uint64_t hash) const {
    const std::uint32_t tag = tagOf(hash);
    return openhash::probe(_slots, hash, [&](const Slot& slot) {
        return slot.start == Slot::EMPTY || (slot.tag == tag && slot.key(_buffer) == key);
    });
}

void Localization::set(std::string_view key, std::string_view text) {
    // Keeps each start offset below EMPTY, which marks a free slot.
    if (_buffer.size() + key.size() + text.size() >= Slot::EMPTY) {
        throw Exception("The texts table is full.");
    }
    // Linear probing stays short while at most three slots in four are taken.
    if ((_count + 1) * 4 > _slots.size() * 3) {
        // Must come before the slot is looked up, since growing replaces the slots. With 64 slots,
        // the 49th key (196 > 192) grows them to bit_ceil(98) = 128.
        growIndex();
    }
    const std::uint64_t hash = hashOf(key);
    Slot& slot = _slots[slotOf(key, hash)];
    if (slot.start == Slot::EMPTY) {
        ++_count;
    }
    slot = {.tag = tagOf(hash),
            .start = static_cast<std::uint32_t>(_buffer.size()),
            .keySize = static_cast<std::uint32_t>(key.size()),
            .textSize = static_cast<std::uint32_t>(text.size())};
    _buffer.append(key).append(text);
}

void Localization::growIndex() {
    std::vector<Slot> old =
        std::exchange(_slots, std::vector<Slot>(std::max(MIN_SLOTS, std::bit_ceil((_count + 1) * 2))));
    for (const Slot& slot : old) {
        if (slot.start != Slot::EMPTY) {
            _slots[slotOf(slot.key(_buffer), hashOf(slot.key(_buffer)))] = slot;
        }
    }
}

} // namespace duzeva::game
