/*
 * Collects references while a view is built and assigns them in a second pass, when their
 * components exist.
 */
#include "ui/describe/InstantiateContext.h"

namespace duzeva::ui {

InstantiateContext::InstantiateContext(Ref<UIFactory> factory, Ref<UIFramework> framework)
    : factory(std::move(factory)), framework(std::move(framework)) {}

void InstantiateContext::registerReference(Object* object, const std::string& key, const std::string& id,
                                           const Property* setter) {
    _referencesById[id].push_back({object, key, setter});
}

// Each id is looked up once for all its references. If a and c refer to x, b refers to y, and x
// was entered first, the order is b, c, a. The list isn't emptied, so another call assigns again.
void InstantiateContext::mapReferences() {
    const auto& entries = _referencesById.entries();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        const auto& [id, references] = *entry;
        const Value component = idComponentMap->get(id);
        for (auto reference = references.rbegin(); reference != references.rend(); ++reference) {
            if (reference->setter) {
                reference->setter->set(reference->object, component);
            } else {
                writeProperty(reference->object, reference->key, component);
            }
        }
    }
}

} // namespace duzeva::ui
