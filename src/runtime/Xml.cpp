#include "runtime/Xml.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include <fmt/format.h>
#include <pugixml.hpp>

namespace duzeva {

struct Xml::Node {
    Type type = Type::Document;
    std::string name;
    std::string value;
    std::vector<Attribute> attributes;
    std::vector<Xml> children;
};

namespace {

// Trees are walked by recursion, so a hostile file must not choose the depth.
constexpr int MAX_DEPTH = 256;

void readChildren(const pugi::xml_node& source, Xml& target, int depth) {
    if (depth > MAX_DEPTH) {
        throw XmlError("Malformed XML: the elements are nested too deeply");
    }
    for (const pugi::xml_node& child : source.children()) {
        if (child.type() == pugi::node_pcdata) {
            target.addChild(Xml::createPCData(child.value()));
        } else if (child.type() == pugi::node_cdata) {
            target.addChild(Xml::createCData(child.value()));
        } else if (child.type() == pugi::node_element) {
            Xml element = Xml::createElement(child.name());
            for (const pugi::xml_attribute& attribute : child.attributes()) {
                element.set(attribute.name(), attribute.value());
            }
            readChildren(child, element, depth + 1);
            target.addChild(std::move(element));
        }
    }
}

void writeNode(const Xml& source, pugi::xml_node parent) {
    switch (source.nodeType()) {
    case Xml::Type::PCData:
        parent.append_child(pugi::node_pcdata).set_value(source.nodeValue().c_str());
        return;
    case Xml::Type::CData:
        parent.append_child(pugi::node_cdata).set_value(source.nodeValue().c_str());
        return;
    case Xml::Type::Element:
        parent = parent.append_child(source.nodeName().c_str());
        break;
    case Xml::Type::Document:
        break;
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

bool isElementNamed(const Xml& xml, std::string_view name) {
    return xml.isElement() && xml.nodeName() == name;
}

} // namespace

Xml::Xml(Type type, std::string content) : _node(std::make_shared<Node>()) {
    _node->type = type;
    (type == Type::Element ? _node->name : _node->value) = std::move(content);
}

Xml Xml::parse(std::string_view text) {
    constexpr unsigned OPTIONS =
        pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_ws_pcdata_single | pugi::parse_fragment;
    pugi::xml_document source;
    const pugi::xml_parse_result result = source.load_buffer(text.data(), text.size(), OPTIONS, pugi::encoding_utf8);
    if (!result) {
        const auto line = 1 + std::ranges::count(text.substr(0, static_cast<std::size_t>(result.offset)), '\n');
        throw XmlError(fmt::format("Malformed XML in line {}: {}", line, result.description()));
    }
    Xml document = createDocument();
    readChildren(source, document, 0);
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

const std::string& Xml::nodeValue() const {
    if (!isText(*this)) {
        throw XmlError(fmt::format("Bad node type, unexpected {}", isElement() ? "Element" : "Document"));
    }
    return node().value;
}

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

void Xml::addChild(Xml child) {
    node().children.push_back(std::move(child));
}

std::string Xml::toString(bool pretty) const {
    pugi::xml_document document;
    writeNode(*this, document);
    std::ostringstream output;
    const unsigned layout = pretty ? pugi::format_indent : pugi::format_raw;
    document.save(output, "\t", layout | pugi::format_no_declaration, pugi::encoding_utf8);
    return output.str();
}

} // namespace duzeva
