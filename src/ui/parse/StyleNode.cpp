/*
 * Splits a style tree's plain root attributes into accepted values, and files its children by
 * name, the last duplicate winning.
 */
#include "ui/parse/StyleNode.h"

#include "runtime/Text.h"

namespace duzeva::ui {

StyleNode::StyleNode(const UINode& root) {
    for (const auto& [variable, acceptedValues] : root.attributes) {
        _configMap[variable] = text::split(acceptedValues, ",");
    }
    for (const auto& style : root.children) {
        _stylesMap[style->name] = style;
    }
}

} // namespace duzeva::ui
