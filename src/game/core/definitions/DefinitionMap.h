#pragma once

#include "runtime/Ref.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace duzeva::game {

class Definition;

/// A type's records by their ids, in the order in which they were first added.
///
/// A node-based map chases two or three nodes spread over the heap for every lookup, and with the many prices and
/// items of a large shop that is most of a lookup's cost. Here a small open-addressed index leads straight to the
/// record, whose own id settles the match.
///
/// Most tables number their records, nearly without gaps. An id that is a plain number ("0", "17"; not "017") is
/// found in a list by that number instead, while the numbers stay about as many as the records: no hashing, no
/// probing and no comparing, and where a shop lists nearby numbers, as it mostly does, one cache line of that list
/// serves several lookups, where each hashed id lands on a line of its own.
///
/// The index holds its records as well as the entries do: a `Ref` carries where the record keeps its count, so
/// whoever takes the record up counts it without first waiting for the record's own first line.
class DefinitionMap {
public:
    using value_type = std::pair<std::string, Ref<Definition>>;
    using const_iterator = std::vector<value_type>::const_iterator;
    using iterator = const_iterator;

    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

    /// A record as the index holds it, and its entry's position in table order.
    struct Found {
        /// Null when there is no record of that id.
        const Ref<Definition>* record = nullptr;
        std::size_t position = 0;
    };

    /// Both from one look into the index.
    Found locate(std::string_view id) const;
    /// `end()` when there is no record of that id.
    const_iterator find(std::string_view id) const;
    bool contains(std::string_view id) const { return locate(id).record != nullptr; }
    /// The record of that id, or null.
    Definition* findRecord(std::string_view id) const;

    /// Files the record under its id. A record of the same id that is there already is replaced, in its place.
    void insertOrAssign(const Ref<Definition>& definition);

private:
    /// Whether `id` is written as the plain number that this list files it under.
    static std::optional<std::uint32_t> numberOf(std::string_view id);

    /// A record in the index, and its entry's position plus one; 0 marks a free place.
    struct Place {
        Ref<Definition> record;
        std::uint32_t entry = 0;
    };

    struct Slot : Place {
        /// The upper half of the id's hash, so that most other ids are passed over without reading their records.
        std::uint32_t tag = 0;
    };

    /// The id's slot, or the empty slot where it would go.
    std::size_t slotOf(std::string_view id, std::uint64_t hash) const;
    /// Where the index files the id, or null when it has no record of it.
    const Place* placeOf(std::string_view id) const;
    Place* placeOf(std::string_view id);
    /// Makes room in the numbered list for `number`, unless that would leave it mostly empty.
    bool makeRoomFor(std::uint32_t number);
    void addToIndex(std::uint32_t entry);
    void growIndex();

    std::vector<value_type> _entries;
    /// By number; a free place where no record has that number.
    std::vector<Place> _byNumber;
    /// The other ids, hashed.
    std::vector<Slot> _slots;
    std::size_t _hashed = 0;
};

} // namespace duzeva::game
