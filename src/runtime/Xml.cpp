/*
 * Holds an XML tree in nodes of its own and leaves parsing and printing to pugixml. `parse` lets
 * pugixml read the text and has `XmlReader` copy the result, so nothing refers to pugixml's
 * document once `parse` returns. `toString` goes the other way: `writeNode` builds a pugixml
 * document, which is then saved. In between, handles reach their data through `node`, which throws
 * on a null handle, and a change made through one handle shows in its copies.
 */
#include "runtime/Xml.h"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <unordered_map>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace duzeva {

// Children are handles too, and nothing points back to a parent, so a subtree stays usable after
// the rest of its tree is gone. An element uses `name` and leaves `value` empty.
struct Xml::Node {
    Type type = Type::Document;
    std::string name;
    std::string value;
    std::vector<Attribute> attributes;
    std::vector<Xml> children;
};

namespace {

// The inverse of `XmlReader::typeOf`. A new type must be added to both, or it is lost on reading
// or on writing.
pugi::xml_node_type pugiType(Xml::Type type) {
    switch (type) {
    case Xml::Type::Document:
        return pugi::node_document;
    case Xml::Type::Element:
        return pugi::node_element;
    case Xml::Type::PCData:
        return pugi::node_pcdata;
    case Xml::Type::CData:
        return pugi::node_cdata;
    case Xml::Type::Comment:
        return pugi::node_comment;
    case Xml::Type::Declaration:
        return pugi::node_declaration;
    case Xml::Type::ProcessingInstruction:
        return pugi::node_pi;
    case Xml::Type::DocType:
        return pugi::node_doctype;
    }
    return pugi::node_null;
}

// Appends `source` and everything below it to `parent`. A document has no node of its own here, so
// its children go straight into `parent`, also when it is itself a child of another node.
void writeNode(const Xml& source, pugi::xml_node parent) {
    if (source.nodeType() != Xml::Type::Document) {
        parent = parent.append_child(pugiType(source.nodeType()));
        if (!source.nodeName().empty()) {
            parent.set_name(source.nodeName().c_str());
        }
        // `nodeValue` throws for an element, so the type has to be tested first.
        if (source.nodeType() != Xml::Type::Element) {
            parent.set_value(source.nodeValue().c_str());
        }
    }
    for (const auto& [name, value] : source.attributes()) {
        parent.append_attribute(name.c_str()).set_value(value.c_str());
    }
    for (const Xml& child : source.children()) {
        writeNode(child, parent);
    }
}

bool isText(const Xml& xml) {
    return xml.nodeType() == Xml::Type::PCData || xml.nodeType() == Xml::Type::CData;
}

bool hasValue(Xml::Type type) {
    return type != Xml::Type::Element && type != Xml::Type::Document;
}

bool isElementNamed(const Xml& xml, std::string_view name) {
    return xml.isElement() && xml.nodeName() == name;
}

} // namespace

/// Copies pugixml's tree into ours.
struct XmlReader {
    // Trees are walked by recursion, so a hostile file must not choose the depth.
    static constexpr int MAX_DEPTH = 256;
    // Up to this many attributes a search through the earlier ones is cheaper than a table.
    static constexpr std::size_t FEW_ATTRIBUTES = 16;

    // The document's own call has depth 0, and the call for an element has that element's level of
    // nesting. 256 elements inside one another are therefore read, while the 257th throws even if
    // it is empty.
    static void readChildren(const pugi::xml_node& source, Xml& target, int depth) {
        if (depth > MAX_DEPTH) {
            throw XmlError("Malformed XML: the elements are nested too deeply");
        }
        for (const pugi::xml_node& child : source.children()) {
            const std::optional<Xml::Type> type = typeOf(child.type());
            if (!type) {
                continue;
            }
            if (*type != Xml::Type::Element) {
                Xml node(*type, child.value());
                // The constructor has put the content into `value`, because this is no element.
                // The name matters for declarations and processing instructions; pugixml gives an
                // empty string, not null, for nodes without one.
                node.node().name = child.name();
                readAttributes(child, node);
                target.addChild(std::move(node));
                continue;
            }
            Xml element = Xml::createElement(child.name());
            readAttributes(child, element);
            readChildren(child, element, depth + 1);
            target.addChild(std::move(element));
        }
    }

    // Nothing for a kind that has no counterpart here; `readChildren` then skips that node.
    static std::optional<Xml::Type> typeOf(pugi::xml_node_type type) {
        switch (type) {
        case pugi::node_element:
            return Xml::Type::Element;
        case pugi::node_pcdata:
            return Xml::Type::PCData;
        case pugi::node_cdata:
            return Xml::Type::CData;
        case pugi::node_comment:
            return Xml::Type::Comment;
        case pugi::node_declaration:
            return Xml::Type::Declaration;
        case pugi::node_pi:
            return Xml::Type::ProcessingInstruction;
        case pugi::node_doctype:
            return Xml::Type::DocType;
        default:
            return std::nullopt;
        }
    }

    // Keeps names unique: `place` is either the index of an earlier attribute of that name, whose
    // value is overwritten, or `list.size()`, which means that the name is new and goes to the
    // end.
    static void readAttributes(const pugi::xml_node& source, Xml& target) {
        std::vector<Xml::Attribute>& list = target.node().attributes;
        std::unordered_map<std::string, std::size_t> places;
        for (const pugi::xml_attribute& attribute : source.attributes()) {
            const std::string_view name = attribute.name();
            std::size_t place = list.size();
            if (list.size() < FEW_ATTRIBUTES) {
                place = static_cast<std::size_t>(std::ranges::find(list, name, &Xml::Attribute::first) - list.begin());
            } else {
                // The table is built once, when the 17th attribute arrives, from the 16 already
                // listed. From then on every new name enters both the table and the list, so the
                // two stay in step.
                if (places.empty()) {
                    for (std::size_t i = 0; i < list.size(); ++i) {
                        places.emplace(list[i].first, i);
                    }
                }
                // One lookup both finds and enters the name. With 16 listed, a new name gets place
                // 16, equal to the size, and is appended; a repeat of the third name gets place 2.
                place = places.try_emplace(std::string(name), list.size()).first->second;
            }
            if (place == list.size()) {
                list.emplace_back(name, attribute.value());
            } else {
                list[place].second = attribute.value();
            }
        }
    }
};

// The content is the name of an element but the value of any other node.
Xml::Xml(Type type, std::string content) : _node(std::make_shared<Node>()) {
    _node->type = type;
    (type == Type::Element ? _node->name : _node->value) = std::move(content);
}

Xml Xml::parse(std::string_view text, Keep keep) {
    // White space alone is kept only where it is the sole content of an element. `parse_fragment`
    // admits text without a single root element.
    constexpr unsigned CONTENT =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
    constexpr unsigned EVERYTHING = pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata |
                                    pugi::parse_fragment | pugi::parse_comments | pugi::parse_declaration |
                                    pugi::parse_pi | pugi::parse_doctype;
    pugi::xml_document source;
    const unsigned options = keep == Keep::Everything ? EVERYTHING : CONTENT;
    // Naming the encoding stops pugixml from guessing one, so that its error offset counts bytes
    // of `text` itself.
    const pugi::xml_parse_result result = source.load_buffer(text.data(), text.size(), options, pugi::encoding_utf8);
    if (!result) {
        const auto line = 1 + std::ranges::count(text.substr(0, static_cast<std::size_t>(result.offset)), '\n');
        throw XmlError(fmt::format("Malformed XML in line {}: {}", line, result.description()));
    }
    Xml document = createDocument();
    XmlReader::readChildren(source, document, 0);
    return document;
}

Xml Xml::createDocument() {
    return {Type::Document, {}};
}

Xml Xml::createElement(std::string name) {
    return {Type::Element, std::move(name)};
}

Xml Xml::createPCData(std::string text) {
    return {Type::PCData, std::move(text)};
}

Xml Xml::createCData(std::string text) {
    return {Type::CData, std::move(text)};
}

// Const applies to the handle and not to the node, which is shared; hence a const method can
// return a node that may be changed.
Xml::Node& Xml::node() const {
    if (!_node) {
        throw XmlError("The XML node is missing");
    }
    return *_node;
}

Xml::Type Xml::nodeType() const {
    return node().type;
}

bool Xml::isElement() const {
    return nodeType() == Type::Element;
}

const std::string& Xml::nodeName() const {
    return node().name;
}

std::string_view Xml::typeName(Type type) {
    switch (type) {
    case Type::Document:
        return "Document";
    case Type::Element:
        return "Element";
    case Type::PCData:
        return "PCData";
    case Type::CData:
        return "CData";
    case Type::Comment:
        return "Comment";
    case Type::Declaration:
        return "Declaration";
    case Type::ProcessingInstruction:
        return "ProcessingInstruction";
    case Type::DocType:
        return "DocType";
    }
    // Reached only by a number that is none of the enumerators.
    return "Unknown";
}

const std::string& Xml::nodeValue() const {
    if (!hasValue(nodeType())) {
        throw XmlError(fmt::format("Bad node type, unexpected {}", typeName(nodeType())));
    }
    return node().value;
}

// Text inside child elements does not count: if the children are the text "x", an element holding
// "y" and the text "z", the result is "xz".
std::string Xml::text() const {
    std::string joined;
    for (const Xml& child : children()) {
        if (isText(child)) {
            joined += child.nodeValue();
        }
    }
    return joined;
}

const std::vector<Xml::Attribute>& Xml::attributes() const {
    return node().attributes;
}

// Returns a copy, which a later `set` does not change. An attribute with an empty value is still
// found, so `exists` is true for it.
std::optional<std::string> Xml::get(std::string_view attribute) const {
    const auto found = std::ranges::find(attributes(), attribute, &Attribute::first);
    if (found == attributes().end()) {
        return std::nullopt;
    }
    return found->second;
}

bool Xml::exists(std::string_view attribute) const {
    return get(attribute).has_value();
}

// An attribute that exists keeps its place and gets the new value; a new one goes last. Names stay
// unique this way, as they do in `XmlReader::readAttributes`.
void Xml::set(std::string_view attribute, std::string value) {
    auto& list = node().attributes;
    const auto found = std::ranges::find(list, attribute, &Attribute::first);
    if (found == list.end()) {
        list.emplace_back(attribute, std::move(value));
    } else {
        found->second = std::move(value);
    }
}

const std::vector<Xml>& Xml::children() const {
    return node().children;
}

// The vector is new but its handles share the nodes, so a change to an element found here changes
// the tree.
std::vector<Xml> Xml::elements() const {
    std::vector<Xml> found;
    std::ranges::copy_if(children(), std::back_inserter(found), &Xml::isElement);
    return found;
}

std::vector<Xml> Xml::elementsNamed(std::string_view name) const {
    std::vector<Xml> found;
    std::ranges::copy_if(children(), std::back_inserter(found),
                         [name](const Xml& child) { return isElementNamed(child, name); });
    return found;
}

Xml Xml::firstChild() const {
    return children().empty() ? Xml() : children().front();
}

Xml Xml::firstElement() const {
    const auto found = std::ranges::find_if(children(), &Xml::isElement);
    return found == children().end() ? Xml() : *found;
}

Xml Xml::firstElementNamed(std::string_view name) const {
    const auto found =
        std::ranges::find_if(children(), [name](const Xml& child) { return isElementNamed(child, name); });
    return found == children().end() ? Xml() : *found;
}

// The child is shared, not copied. It must be neither null nor this node or one above it: walks
// such as `writeNode` would throw on a null child and would not end in a cycle. Adding may also
// move the list, which invalidates iterators and references taken from `children`.
void Xml::addChild(Xml child) {
    node().children.push_back(std::move(child));
}

std::string Xml::toString(bool pretty) const {
    pugi::xml_document document;
    writeNode(*this, document);
    std::ostringstream output;
    // Raw output adds no white space, so use it where the exact text matters. The flag below only
    // stops pugixml from putting a declaration of its own in front.
    const unsigned layout = pretty ? pugi::format_indent : pugi::format_raw;
    document.save(output, "\t", layout | pugi::format_no_declaration, pugi::encoding_utf8);
    return output.str();
}

} // namespace duzeva
