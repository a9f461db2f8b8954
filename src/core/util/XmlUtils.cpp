/*
 * Finds a child element by name and converts its text or one of its attributes. The text readers
 * share `elementText`, whose empty result stands for a missing or childless element, and numbers
 * go on to `ReflectUtil`.
 */
#include "core/util/XmlUtils.h"

#include "core/util/ReflectUtil.h"

namespace duzeva::core::XmlUtils {

namespace {

std::optional<std::string> elementText(const Xml& xml, std::string_view elementName) {
    const Xml element = getFirstElementNamed(xml, elementName);
    if (!element || !element.firstChild()) {
        return std::nullopt;
    }
    // Only the first child node counts: "12<b/>3" gives "12".
    return element.firstChild().nodeValue();
}

} // namespace

Xml getFirstElementNamed(const Xml& xml, std::string_view elementName) {
    return xml.firstElementNamed(elementName);
}

std::string getXmlElementToString(const Xml& xml, std::string_view elementName) {
    return elementText(xml, elementName).value_or("");
}

int getXmlElementToInt(const Xml& xml, std::string_view elementName, int defaultInt) {
    const auto text = elementText(xml, elementName);
    // The default is for absent text only; text that is no number gives -1 whatever default was
    // passed.
    return text ? ReflectUtil::stringToInt(*text) : defaultInt;
}

double getXmlElementToFloat(const Xml& xml, std::string_view elementName) {
    const auto text = elementText(xml, elementName);
    return text ? ReflectUtil::stringToFloat(*text) : 0;
}

int getXmlElementAtributeToInt(const Xml& xml, std::string_view elementName, std::string_view attributeName) {
    const Xml element = getFirstElementNamed(xml, elementName);
    // With the element present, a missing attribute gives -1 here, so 0 and -1 tell the two cases
    // apart.
    return element ? ReflectUtil::stringToInt(element.get(attributeName).value_or("")) : 0;
}

double getXmlElementAtributeToFloat(const Xml& xml, std::string_view elementName, std::string_view attributeName) {
    const Xml element = getFirstElementNamed(xml, elementName);
    return element ? ReflectUtil::stringToFloat(element.get(attributeName).value_or("")) : 0;
}

} // namespace duzeva::core::XmlUtils
