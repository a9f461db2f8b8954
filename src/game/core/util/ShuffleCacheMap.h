#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace duzeva::game {

/// Keeps idle instances by id, such as the controllers that are not on screen. The instances of one id are used in
/// turn: the one filed longest ago comes out first.
template <class T>
class ShuffleCacheMap {
public:
    void addItem(const std::string& id, T item) { _map[id].push_front(std::move(item)); }

    bool hasItem(const std::string& id) const {
        const auto items = _map.find(id);
        return items != _map.end() && !items->second.empty();
    }

    /// Takes an item out; `T()` when the id has none.
    T returnItem(const std::string& id) {
        if (!hasItem(id)) {
            return T();
        }
        std::deque<T>& items = _map[id];
        T item = std::move(items.back());
        items.pop_back();
        return item;
    }

    /// Every item; those of one id newest first.
    std::vector<T> toArray() const {
        std::vector<T> all;
        for (const auto& [id, items] : _map) {
            all.insert(all.end(), items.begin(), items.end());
        }
        return all;
    }

    void clear() { _map.clear(); }

private:
    std::map<std::string, std::deque<T>> _map;
};

} // namespace duzeva::game
