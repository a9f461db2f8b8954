/*
 * Keeps built attribute rows in one pool per process, keyed by model id, so that a panel can be
 * emptied and refilled without building its views again. Handing out a row moves it from the pool,
 * or from the UI factory when the pool has none, into the `_usedMap` of that panel. `clear` moves
 * it back and then empties the container.
 */
#include "game/view/widgets/AttributeRendererFactory.h"

#include "ui/base/IBaseControl.h"

namespace duzeva::game {

AttributeRendererFactory::Rows& AttributeRendererFactory::pool() {
    static Rows rows;
    return rows;
}

Ref<IAttributeRenderer> AttributeRendererFactory::create(const std::string& attributeRendererId,
                                                         const std::optional<std::vector<Value>>& values) {
    const auto row = getCachedRenderer(attributeRendererId);
    if (values) {
        row->setAttribute(*values);
    }
    return row;
}

Ref<IAttributeRenderer> AttributeRendererFactory::getCachedRenderer(const std::string& attributeRendererId) {
    // Indexing also creates the entry for a new id, and `clear` later looks for that entry to tell
    // whether its rows may go back.
    auto& free = pool()[attributeRendererId];
    Ref<IAttributeRenderer> row;
    if (free.empty()) {
        row = _factory->createAttributeRenderer(attributeRendererId);
    } else {
        row = free.back();
        free.pop_back();
        row->reset();
    }
    _usedMap[attributeRendererId].push_back(row);
    _factory->addChild(row->view());
    return row;
}

void AttributeRendererFactory::clear() {
    for (auto& [id, rows] : _usedMap) {
        // Rows of a pool that was emptied since belong to an ended UI, and are disposed.
        const auto free = pool().find(id);
        if (free != pool().end()) {
            free->second.insert(free->second.end(), rows.begin(), rows.end());
        } else {
            disposeRows(rows);
        }
    }
    // Forgetting the rows here keeps a second `clear` from pooling them twice, which would let two
    // panels share one row.
    _usedMap.clear();
    _factory->removeChildren();
}

void AttributeRendererFactory::clearCached() {
    // The pool is swapped for an empty one first, so disposal works on a detached map.
    for (const auto& [id, rows] : std::exchange(pool(), {})) {
        disposeRows(rows);
    }
}

// A row's view holds itself through its own signals until it is disposed.
void AttributeRendererFactory::disposeRows(const std::vector<Ref<IAttributeRenderer>>& rows) {
    for (const Ref<IAttributeRenderer>& row : rows) {
        if (const Ref<ui::IBaseControl> view = row->view()) {
            view->dispose();
        }
    }
}

void AttributeRendererFactory::precreateCached(IAttributesUIFactory* factory, const std::string& rendererId,
                                               int count) {
    auto& free = pool()[rendererId];
    for (int i = 0; i < count; ++i) {
        free.push_back(factory->createAttributeRenderer(rendererId));
    }
}

int AttributeRendererFactory::cachedCount(const std::string& rendererId) {
    // Looks up without indexing, so that asking for a count adds no entry.
    const auto free = pool().find(rendererId);
    return free == pool().end() ? 0 : static_cast<int>(free->second.size());
}

} // namespace duzeva::game
