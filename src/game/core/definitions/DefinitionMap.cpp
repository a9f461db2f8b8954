#include "game/core/definitions/DefinitionMap.h"

#include "game/core/definitions/Definition.h"
#include "game/core/util/OpenHash.h"

#include <algorithm>
#include <bit>
#include <utility>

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

const DefinitionMap::Place* DefinitionMap::placeOf(std::string_view id) const {
    // A plainly numbered id is written one way only, so its place in the list settles it without comparing. Ids that
    // came before there was room for their number are hashed, as are all others.
    if (const auto number = numberOf(id); number && *number < _byNumber.size()) {
        if (const Place& place = _byNumber[*number]; place.entry != 0) {
            return &place;
        }
    }
    if (_hashed == 0) {
        return nullptr;
    }
    const Slot& slot = _slots[slotOf(id, hashOf(id))];
    return slot.entry == 0 ? nullptr : &slot;
}

DefinitionMap::Place* DefinitionMap::placeOf(std::string_view id) {
    return const_cast<Place*>(std::as_const(*this).placeOf(id));
}

DefinitionMap::Found DefinitionMap::locate(std::string_view id) const {
    const Place* place = placeOf(id);
    return place ? Found{&place->record, place->entry - 1} : Found{};
}

DefinitionMap::const_iterator DefinitionMap::find(std::string_view id) const {
    const Place* place = placeOf(id);
    return place ? begin() + (place->entry - 1) : end();
}

Definition* DefinitionMap::findRecord(std::string_view id) const {
    const Place* place = placeOf(id);
    return place ? place->record.get() : nullptr;
}

void DefinitionMap::insertOrAssign(const Ref<Definition>& definition) {
    if (Place* place = placeOf(definition->id())) {
        _entries[place->entry - 1].second = definition;
        place->record = definition;
        return;
    }
    _entries.emplace_back(definition->id(), definition);
    addToIndex(static_cast<std::uint32_t>(_entries.size()));
}

bool DefinitionMap::makeRoomFor(std::uint32_t number) {
    if (number < _byNumber.size()) {
        return true;
    }
    const std::size_t limit = _entries.size() * PLACES_PER_RECORD + SPARE_PLACES;
    if (number >= limit) {
        return false;
    }
    // Doubling keeps the copying linear in the number of records.
    _byNumber.resize(std::min(limit, std::max<std::size_t>(number + 1, _byNumber.size() * 2)));
    return true;
}

void DefinitionMap::addToIndex(std::uint32_t entry) {
    const auto& [id, record] = _entries[entry - 1];
    if (const auto number = numberOf(id); number && makeRoomFor(*number)) {
        _byNumber[*number] = {record, entry};
        return;
    }
    // Linear probing stays short while at most three slots in four are taken.
    if (++_hashed * 4 > _slots.size() * 3) {
        growIndex();
        return;
    }
    const std::uint64_t hash = hashOf(id);
    _slots[slotOf(id, hash)] = {{record, entry}, tagOf(hash)};
}

void DefinitionMap::growIndex() {
    _slots.assign(std::max(MIN_SLOTS, std::bit_ceil(_hashed * 2)), {});
    for (std::size_t position = 0; position < _entries.size(); ++position) {
        const auto entry = static_cast<std::uint32_t>(position + 1);
        const auto& [id, record] = _entries[position];
        if (const auto number = numberOf(id);
            number && *number < _byNumber.size() && _byNumber[*number].entry == entry) {
            continue;
        }
        const std::uint64_t hash = hashOf(id);
        _slots[slotOf(id, hash)] = {{record, entry}, tagOf(hash)};
    }
}

} // namespace duzeva::game
