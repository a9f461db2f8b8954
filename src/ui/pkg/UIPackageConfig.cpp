/*
 * Reads the package's sizes from the "config" element; a size with missing or empty text keeps its
 * initial value.
 */
#include "ui/pkg/UIPackageConfig.h"

#include "runtime/Number.h"
#include "ui/util/UIHelpers.h"

namespace duzeva::ui {

UIPackageConfig::UIPackageConfig(std::string_view xmlText) : _data(Xml::parse(xmlText).firstElementNamed("config")) {
    parseElement("minWidth", minWidth);
    parseElement("minHeight", minHeight);
    parseElement("width", width);
    parseElement("height", height);
}

void UIPackageConfig::parseElement(std::string_view name, double& field) const {
    if (const auto text = XmlUtils::getText(_data, name); !StringUtils::isEmpty(text)) {
        // Text without a leading number gives `NOT_A_NUMBER`, not the initial value.
        field = parseLeadingDouble(*text).value_or(NOT_A_NUMBER);
    }
}

} // namespace duzeva::ui
