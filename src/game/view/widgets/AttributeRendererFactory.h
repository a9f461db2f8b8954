#pragma once

#include "game/view/widgets/IAttributeRenderer.h"

#include <map>

namespace duzeva::game {

/// Hands out the attribute rows of one panel, from a pool that all panels share, and takes them all back at once.
/// Building a row's view is what costs, so rows go back to the pool rather than being disposed. The pool lives until
/// `clearCached`, which the end of each game calls, since its rows belong to that game's UI package.
///
///     _rows->clear();
///     _rows->create(AttributeRendererId::ATT_GENERIC_LABEL_ICON_VALUE,
///     {power})->setLabel(text("TTST06")).setIcon(icon);
class AttributeRendererFactory final : public virtual Object {
public:
    explicit AttributeRendererFactory(IAttributesUIFactory* factory) : _factory(factory) {}

    /// A row of that model, last in the container; with `values`, its main value is filled.
    Ref<IAttributeRenderer> create(const std::string& attributeRendererId,
                                   const std::optional<std::vector<Value>>& values = std::nullopt);
    /// The row that went back to the pool last, reset, or else a new one.
    Ref<IAttributeRenderer> getCachedRenderer(const std::string& attributeRendererId);
    /// Gives every row that this factory handed out back to the pool, and empties the container.
    void clear();
    void destroy() { clear(); }
    void forceLayout() { _factory->forceLayout(); }

    /// Disposes every pooled row.
    static void clearCached();
    /// Builds rows ahead, for the pool alone.
    static void precreateCached(IAttributesUIFactory* factory, const std::string& rendererId, int count);
    static int cachedCount(const std::string& rendererId);

private:
    using Rows = std::map<std::string, std::vector<Ref<IAttributeRenderer>>, std::less<>>;

    static Rows& pool();
    static void disposeRows(const std::vector<Ref<IAttributeRenderer>>& rows);

    Ref<IAttributesUIFactory> _factory;
    Rows _usedMap;
};

} // namespace duzeva::game
