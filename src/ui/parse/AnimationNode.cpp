#include "ui/parse/AnimationNode.h"

#include "ui/util/UIError.h"

namespace duzeva::ui {

AnimationNode::AnimationNode(std::string_view xmlText) {
    // The root must be the document's first node: a declaration, comment or text before it is refused.
    const Xml root = Xml::parse(xmlText, Xml::Keep::Everything).firstChild();
    if (!root) {
        return;
    }
    if (!root.isElement()) {
        throw UIError("Bad node type, expected Element or Document but found " +
                      std::string(Xml::typeName(root.nodeType())));
    }
    for (const Xml& element : root.elementsNamed("animation")) {
        if (const auto id = element.get("id")) {
            _animationsMap[*id] = element.firstElementNamed("tweenSequence");
        }
    }
}

} // namespace duzeva::ui
