#include "ui/base/DescriptorFactory.h"

#include "runtime/ValueMap.h"
#include "ui/control/ControlClasses.h"
#include "ui/layout/LayoutClasses.h"
#include "ui/util/UITextFormat.h"

#include <fmt/format.h>

namespace duzeva::ui {

DescriptorFactory::DescriptorFactory() {
    add<ValueMap>("Object");
    add<UITextFormat>("UITextFormat");
    registerLayouts(*this);
    registerControls(*this);
}

Ref<Object> DescriptorFactory::instantiate(std::string_view className, UIFactory* factory,
                                           UIFramework* framework) const {
    const auto found = _entries.find(className);
    if (found == _entries.end()) {
        throw Exception(fmt::format("Missing descriptor factory for: {}!", className));
    }
    return found->second.create(factory, framework);
}

const Class* DescriptorFactory::findClass(std::string_view className) const {
    const auto found = _entries.find(className);
    return found == _entries.end() ? nullptr : found->second.type;
}

} // namespace duzeva::ui
