#include "ui/parse/AnimationNode.h"

namespace duzeva::ui {

AnimationNode::AnimationNode(std::string_view xmlText) {
    const Xml root = Xml::parse(xmlText).firstChild();
    if (!root.isElement()) {
        const std::string kind = root.nodeType() == Xml::Type::CData ? "CData" : "PCData";
        throw XmlError("Bad node type, expected Element or Document but found " + kind);
    }
    for (const Xml& element : root.elementsNamed("animation")) {
        if (const auto id = element.get("id")) {
            _animationsMap[*id] = element.firstElementNamed("tweenSequence");
        }
    }
}

} // namespace duzeva::ui
