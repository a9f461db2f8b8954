/*
 * Keeps skins by id and listening elements by ticket in one registry shared by the whole program.
 * Putting a skin in place of another swaps the table entry first, then tells the elements in
 * ticket order, then the signal, so a handler that calls getSkin already gets the new one.
 */
#include "zentile2d/ui/skin/GUISkinManager.h"

#include "zentile2d/ui/skin/IGUISkinListener.h"

#include <map>
#include <unordered_map>
#include <utility>

namespace duzeva::zentile {

namespace {

struct Registry {
    std::unordered_map<std::string, Ref<GUISkin>> skins;
    GCallback1<std::string> onSkinChanged;
    /// By ticket, and so oldest first.
    std::map<std::uint64_t, Weak<IGUISkinListener>> elements;
    std::uint64_t lastTicket = 0;
};

/// Never destroyed, because elements leave it from their destructors.
Registry& registry() {
    static auto* const instance = new Registry;
    return *instance;
}

void tellElements(const std::string& id) {
    const auto& elements = registry().elements;
    for (auto next = elements.begin(); next != elements.end();) {
        // Read before the call, because the handler may remove its own element and so invalidate
        // the iterator. Looking up the next higher ticket works even when this one is gone.
        const std::uint64_t ticket = next->first;
        next->second->skinChanged_handler(id);
        next = elements.upper_bound(ticket);
    }
}

} // namespace

void GUISkinManager::init() {
    registry().skins.clear();
    registry().onSkinChanged.removeAll();
    // The ticket counter is kept, so an old ticket cannot erase an element added later.
    registry().elements.clear();
}

Ref<GUISkin> GUISkinManager::getSkin(const std::string& id) {
    const auto found = registry().skins.find(id);
    return found == registry().skins.end() ? nullptr : found->second;
}

Ref<GUISkin> GUISkinManager::z2d_addSkin(const std::string& id, const Ref<GUISkin>& skin) {
    // A new id first gets a null entry here, so nothing counts as replaced and nobody is told.
    Ref<GUISkin> replaced = std::exchange(registry().skins[id], skin);
    if (replaced) {
        tellElements(id);
        onSkinChanged().dispatch(id);
    }
    return replaced;
}

void GUISkinManager::z2d_removeSkin(const std::string& id) {
    registry().skins.erase(id);
}

GCallback1<std::string>& GUISkinManager::onSkinChanged() {
    return registry().onSkinChanged;
}

std::uint64_t GUISkinManager::z2d_addElement(IGUISkinListener* element) {
    auto& elements = registry().elements;
    // Tickets only grow, so the end is the right hint.
    return elements.emplace_hint(elements.end(), ++registry().lastTicket, element)->first;
}

void GUISkinManager::z2d_removeElement(std::uint64_t ticket) {
    registry().elements.erase(ticket);
}

} // namespace duzeva::zentile
