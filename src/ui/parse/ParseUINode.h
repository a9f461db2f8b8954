#pragma once

#include "runtime/Xml.h"
#include "ui/parse/UINode.h"

/// Reads the two forms of view models and style files. docs/views.md describes them.
namespace duzeva::ui::ParseUINode {

/// Reads the indented form, and gives the last node without indentation, or null. Empty lines are skipped. Throws
/// `UIError`, naming the line, for one that has no node to belong to.
Ref<UINode> fromWGUIText(std::string_view text);

/// Throws `XmlError` for a node that is no element.
Ref<UINode> fromXML(const Xml& element);

/// Reads the first element of an XML document; null when there is none.
Ref<UINode> fromXMLText(std::string_view text);

} // namespace duzeva::ui::ParseUINode
