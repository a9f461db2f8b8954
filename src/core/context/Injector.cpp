/*
 * Goes through the members that the target's class describes and sets those tagged for injection.
 */
#include "core/context/Injector.h"

namespace duzeva::core {

void Injector::injectInto(Object* target) const {
    for (const Member& member : Ref(target)->getClass().members()) {
        if (member.tag != Member::Tag::Inject) {
            continue;
        }
        // A member described without a name is looked up by its type.
        const InjectionKey key = member.name.empty() ? InjectionKey(member.type()) : InjectionKey(member.name);
        if (const Ref<Object> value = _map.get(key)) {
            member.set(target, value);
        }
    }
}

} // namespace duzeva::core
