/*
 * Fills a class table once, in the constructor, and afterwards turns class names into new objects
 * through the creator stored with each entry.
 */
#include "ui/base/DescriptorFactory.h"

#include "runtime/ValueMap.h"
#include "ui/control/ControlClasses.h"
#include "ui/layout/LayoutClasses.h"
#include "ui/util/UITextFormat.h"

#include <fmt/format.h>

namespace duzeva::ui {

DescriptorFactory::DescriptorFactory() {
    // The name "Object" yields a `ValueMap`, not a bare `Object`.
    add<ValueMap>("Object");
    add<UITextFormat>("UITextFormat");
    registerLayouts(*this);
    registerControls(*this);
}

Ref<Object> DescriptorFactory::instantiate(std::string_view className, UIFactory* factory,
                                           UIFramework* framework) const {
    const Entry* entry = find(className);
    if (!entry) {
        throw Exception(fmt::format("Missing descriptor factory for: {}!", className));
    }
    return entry->create(factory, framework);
}

} // namespace duzeva::ui
