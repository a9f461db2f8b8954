#pragma once

#include "ui/view/IView.h"

namespace duzeva::ui {

class UIFactory;
class UIFramework;
class UIStateMachine;

/// What the descriptors share while they build one view: the components made so far, and the references that wait
/// until all of them exist.
class InstantiateContext final : public virtual Object {
public:
    InstantiateContext(Ref<UIFactory> factory, Ref<UIFramework> framework);

    /// Notes that the property `key` of `object` is to receive the component of that id. `setter` may be null.
    void registerReference(Object* object, const std::string& key, const std::string& id,
                           const Property* setter = nullptr);
    /// Assigns all references, the latest first. An id that no component has gives null.
    void mapReferences();

    const Ref<ComponentsMap> idComponentMap = make<ComponentsMap>();
    const Ref<UIFactory> factory;
    const Ref<UIFramework> framework;
    /// The view's machine.
    Ref<UIStateMachine> stateMachine;

private:
    struct Reference {
        Ref<Object> object;
        std::string key;
        const Property* setter;
    };

    OrderedMap<std::string, std::vector<Reference>> _referencesById;
};

} // namespace duzeva::ui
