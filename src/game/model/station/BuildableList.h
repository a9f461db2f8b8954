#pragma once

#include "runtime/Ref.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

namespace duzeva::game {

/// A station's items of one kind, in the order of their placing and by id. Of two with one id, the first is found.
template <class Item>
class BuildableList {
public:
    const std::vector<Ref<Item>>& items() const { return _items; }

    Ref<Item> find(const std::string& id) const {
        const auto found = _byId.find(id);
        return found == _byId.end() ? nullptr : found->second;
    }

    /// -1 when there is none.
    int indexOf(const std::string& id) const {
        const auto found = std::ranges::find(_items, id, &Item::id);
        return found == _items.end() ? -1 : static_cast<int>(found - _items.begin());
    }

    void add(Item* item) {
        _items.emplace_back(item);
        _byId.try_emplace(item->id(), item);
    }

    /// The item that was removed, or null.
    Ref<Item> remove(const std::string& id) {
        const int index = indexOf(id);
        if (index < 0) {
            return nullptr;
        }
        const Ref<Item> item = _items[index];
        _items.erase(_items.begin() + index);
        if (const int namesake = indexOf(id); namesake >= 0) {
            _byId[id] = _items[namesake];
        } else {
            _byId.erase(id);
        }
        return item;
    }

    std::vector<Ref<Item>> takeAll() {
        _byId.clear();
        return std::exchange(_items, {});
    }

    /// A copy, so the items may be removed while it is walked.
    template <class Predicate>
    std::vector<Ref<Item>> select(Predicate matches) const {
        std::vector<Ref<Item>> selected;
        std::ranges::copy_if(_items, std::back_inserter(selected), matches);
        return selected;
    }

private:
    std::vector<Ref<Item>> _items;
    std::unordered_map<std::string, Ref<Item>> _byId;
};

} // namespace duzeva::game
