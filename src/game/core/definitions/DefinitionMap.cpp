#include "game/core/definitions/DefinitionMap.h"

#include "game/core/definitions/Definition.h"
#include "game/core/util/OpenHash.h"

#include <bit>

namespace duzeva::game {
using openhash::hashOf;
using openhash::tagOf;

namespace {

constexpr std::size_t MIN_SLOTS = 8;

} // namespace

std::size_t DefinitionMap::slotOf(std::string_view id, std::uint64_t hash) const {
    const std::uint32_t tag = tagOf(hash);
    return openhash::probe(_slots, hash, [&](const Slot& slot) {
        return slot.entry == 0 || (slot.tag == tag && slot.record->id() == id);
    });
}

Definition* DefinitionMap::findRecord(std::string_view id) const {
    return _slots.empty() ? nullptr : _slots[slotOf(id, hashOf(id))].record;
}

DefinitionMap::const_iterator DefinitionMap::find(std::string_view id) const {
    if (_slots.empty()) {
        return end();
    }
    const Slot& slot = _slots[slotOf(id, hashOf(id))];
    return slot.entry == 0 ? end() : begin() + (slot.entry - 1);
}

void DefinitionMap::insertOrAssign(const Ref<Definition>& definition) {
    // Linear probing stays short while at most three slots in four are taken.
    if ((_entries.size() + 1) * 4 > _slots.size() * 3) {
        growIndex();
    }
    const std::string& id = definition->id();
    const std::uint64_t hash = hashOf(id);
    Slot& slot = _slots[slotOf(id, hash)];
    if (slot.entry != 0) {
        slot.record = definition.get();
        _entries[slot.entry - 1].second = definition;
        return;
    }
    _entries.emplace_back(id, definition);
    slot = {tagOf(hash), static_cast<std::uint32_t>(_entries.size()), definition.get()};
}

void DefinitionMap::growIndex() {
    _slots.assign(std::max(MIN_SLOTS, std::bit_ceil((_entries.size() + 1) * 2)), {});
    for (std::size_t entry = 0; entry < _entries.size(); ++entry) {
        const auto& [id, record] = _entries[entry];
        const std::uint64_t hash = hashOf(id);
        _slots[slotOf(id, hash)] = {tagOf(hash), static_cast<std::uint32_t>(entry + 1), record.get()};
    }
}

} // namespace duzeva::game
