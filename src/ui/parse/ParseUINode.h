#pragma once

#include "runtime/Xml.h"
#include "ui/parse/UINode.h"

/// Reads the two forms of view models and style files. docs/views.md describes them.
namespace duzeva::ui::ParseUINode {

/// Reads the indented form, and gives the last node without indentation, or null. Empty lines are skipped. Throws
/// `UIError`, naming the line, for one that has no node to belong to in its own branch.
Ref<UINode> fromWGUIText(std::string_view text);

/// The node's text comes from its first child, which must not be an element. Throws `UIError` for a node that is no
/// element, and for an element whose first child is one.
Ref<UINode> fromXML(const Xml& element);

/// Reads the first element of an XML document, comments and white space kept; null when there is none.
Ref<UINode> fromXMLText(std::string_view text);

} // namespace duzeva::ui::ParseUINode
