#include "game/core/definitions/DefinitionMap.h"

#include "game/core/definitions/Definition.h"
#include "game/core/util/OpenHash.h"

#include <algorithm>
#include <bit>

namespace duzeva::game {
using openhash::hashOf;
using openhash::tagOf;

namespace {

constexpr std::size_t MIN_SLOTS = 8;
/// The numbered list may hold up to this many places for each record, and a few more.
constexpr std::size_t PLACES_PER_RECORD = 4;
constexpr std::size_t SPARE_PLACES = 64;
/// Longer numbers might not fit in 32 bits.
constexpr std::size_t MAX_DIGITS = 9;

} // namespace

std::optional<std::uint32_t> DefinitionMap::numberOf(std::string_view id) {
    if (id.empty() || id.size() > MAX_DIGITS || (id.size() > 1 && id.front() == '0')) {
        return std::nullopt;
    }
    std::uint32_t number = 0;
    for (const char digit : id) {
        if (digit < '0' || digit > '9') {
            return std::nullopt;
        }
        number = number * 10 + static_cast<std::uint32_t>(digit - '0');
    }
    return number;
}

std::size_t DefinitionMap::slotOf(std::string_view id, std::uint64_t hash) const {
    const std::uint32_t tag = tagOf(hash);
    return openhash::probe(_slots, hash, [&](const Slot& slot) {
        return slot.entry == 0 || (slot.tag == tag && slot.record->id() == id);
    });
}

Definition* DefinitionMap::findRecord(std::string_view id) const {
    // A plainly numbered id is written one way only, so its place in the list settles it without comparing. Ids that
    // came before there was room for their number are hashed, as are all others.
    if (const auto number = numberOf(id); number && *number < _recordByNumber.size()) {
        if (Definition* record = _recordByNumber[*number]) {
            return record;
        }
    }
    return _hashed == 0 ? nullptr : _slots[slotOf(id, hashOf(id))].record;
}

std::uint32_t DefinitionMap::entryOf(std::string_view id) const {
    if (const auto number = numberOf(id); number && *number < _entryByNumber.size()) {
        if (const std::uint32_t entry = _entryByNumber[*number]) {
            return entry;
        }
    }
    return _hashed == 0 ? 0 : _slots[slotOf(id, hashOf(id))].entry;
}

DefinitionMap::const_iterator DefinitionMap::find(std::string_view id) const {
    const std::uint32_t entry = entryOf(id);
    return entry == 0 ? end() : begin() + (entry - 1);
}

void DefinitionMap::insertOrAssign(const Ref<Definition>& definition) {
    const std::string& id = definition->id();
    if (const std::uint32_t entry = entryOf(id)) {
        _entries[entry - 1].second = definition;
        if (const auto number = numberOf(id);
            number && *number < _entryByNumber.size() && _entryByNumber[*number] == entry) {
            _recordByNumber[*number] = definition.get();
        } else {
            _slots[slotOf(id, hashOf(id))].record = definition.get();
        }
        return;
    }
    _entries.emplace_back(id, definition);
    addToIndex(static_cast<std::uint32_t>(_entries.size()));
}

bool DefinitionMap::makeRoomFor(std::uint32_t number) {
    if (number < _recordByNumber.size()) {
        return true;
    }
    const std::size_t limit = _entries.size() * PLACES_PER_RECORD + SPARE_PLACES;
    if (number >= limit) {
        return false;
    }
    // Doubling keeps the copying linear in the number of records.
    const std::size_t size = std::min(limit, std::max<std::size_t>(number + 1, _recordByNumber.size() * 2));
    _recordByNumber.resize(size, nullptr);
    _entryByNumber.resize(size, 0);
    return true;
}

void DefinitionMap::addToIndex(std::uint32_t entry) {
    const auto& [id, record] = _entries[entry - 1];
    if (const auto number = numberOf(id); number && makeRoomFor(*number)) {
        _recordByNumber[*number] = record.get();
        _entryByNumber[*number] = entry;
        return;
    }
    // Linear probing stays short while at most three slots in four are taken.
    if (++_hashed * 4 > _slots.size() * 3) {
        growIndex();
        return;
    }
    const std::uint64_t hash = hashOf(id);
    _slots[slotOf(id, hash)] = {tagOf(hash), entry, record.get()};
}

void DefinitionMap::growIndex() {
    _slots.assign(std::max(MIN_SLOTS, std::bit_ceil(_hashed * 2)), {});
    for (std::size_t position = 0; position < _entries.size(); ++position) {
        const auto entry = static_cast<std::uint32_t>(position + 1);
        const auto& [id, record] = _entries[position];
        if (const auto number = numberOf(id);
            number && *number < _entryByNumber.size() && _entryByNumber[*number] == entry) {
            continue;
        }
        const std::uint64_t hash = hashOf(id);
        _slots[slotOf(id, hash)] = {tagOf(hash), entry, record.get()};
    }
}

} // namespace duzeva::game
