/*
 * Turns either written form into a tree of `UINode`. The indented form is read line by line, and
 * the latest node at each depth is remembered as the parent for deeper lines. The XML form is
 * walked recursively from one element. Both pass attributes to `UINode::addAttribute`, so special
 * ones land in their fields whichever form was read.
 */
#include "ui/parse/ParseUINode.h"

#include "runtime/Text.h"
#include "ui/util/UIError.h"

#include <fmt/format.h>

namespace duzeva::ui::ParseUINode {

namespace {

constexpr std::string_view SEPARATOR = "\n";
constexpr char TAB_SYMBOL = ' ';

struct Line {
    std::size_t depth = 0;
    bool isAttribute = false;
    std::string_view name;
    std::optional<std::string_view> rest;
};

// Two blanks make one level, and an odd one more marks an attribute of the node at that level.
// Five blanks before "width 10" give depth 2, an attribute, the name "width" and the rest "10".
// The result views `content`, so it must not outlive that line.
std::optional<Line> readLine(std::string_view content) {
    const std::size_t blanks = content.find_first_not_of(TAB_SYMBOL);
    if (blanks == std::string_view::npos) {
        return std::nullopt;
    }
    content.remove_prefix(blanks);
    const std::size_t nameEnd = content.find(TAB_SYMBOL);
    Line line{blanks / 2, blanks % 2 == 1, content.substr(0, nameEnd), std::nullopt};
    if (nameEnd != std::string_view::npos) {
        line.rest = content.substr(nameEnd + 1);
    }
    return line;
}

} // namespace

Ref<UINode> fromWGUIText(std::string_view text) {
    std::vector<Ref<UINode>> latestAtDepth;
    int lineNumber = 0;
    for (const std::string& content : text::split(text, SEPARATOR)) {
        ++lineNumber;
        const auto line = readLine(content);
        if (!line) {
            continue;
        }
        // A node needs its parent's depth open, and an attribute its own depth too. After a lone
        // root the size is 1: two blanks start a child (1 > 1 fails), while three throw (2 > 1).
        // This also keeps the indexing below in range.
        if (line->depth + (line->isAttribute ? 1 : 0) > latestAtDepth.size()) {
            throw UIError(fmt::format("Line {} is indented too far to belong to a node: {}", lineNumber, line->name));
        }
        if (line->isAttribute) {
            latestAtDepth[line->depth]->addAttribute(line->name, line->rest.value_or(""));
            continue;
        }

        const Ref node = make<UINode>(std::string(line->name));
        node->text = line->rest;
        if (line->depth > 0) {
            latestAtDepth[line->depth - 1]->children.push_back(node);
        }
        // What was open below this depth belongs to an earlier branch, which a deeper line must not reach.
        latestAtDepth.resize(line->depth + 1);
        latestAtDepth[line->depth] = node;
    }
    return latestAtDepth.empty() ? nullptr : latestAtDepth.front();
}

Ref<UINode> fromXML(const Xml& element) {
    if (!element.isElement()) {
        throw UIError(fmt::format("Bad node type, expected Element but found {}", Xml::typeName(element.nodeType())));
    }
    const Ref node = make<UINode>(element.nodeName());
    if (const Xml first = element.firstChild()) {
        // With white space kept, "<a> <b/></a>" passes because its first child is text, and
        // "<a><b/></a>" throws.
        if (first.isElement()) {
            throw UIError(fmt::format("Bad node type, unexpected {}", Xml::typeName(first.nodeType())));
        }
        if (std::string content = text::trim(first.nodeValue()); !content.empty()) {
            node->text = std::move(content);
        }
    }
    for (const auto& [name, value] : element.attributes()) {
        node->addAttribute(name, value);
    }
    for (const Xml& child : element.elements()) {
        node->children.push_back(fromXML(child));
    }
    return node;
}

Ref<UINode> fromXMLText(std::string_view text) {
    // The rules look at comments, and at the white space before a first child element, so the reader keeps them.
    const Xml root = Xml::parse(text, Xml::Keep::Everything).firstElement();
    return root ? fromXML(root) : nullptr;
}

} // namespace duzeva::ui::ParseUINode
