#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace duzeva {

/// Malformed XML, or a node asked for something that its type does not have.
class XmlError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A handle to one node of an XML tree. Copies share the node, and a node keeps its children alive.
/// A default-made handle is null: it tests false, and any other use of it throws `XmlError`.
class Xml {
public:
    enum class Type { Document, Element, PCData, CData, Comment, Declaration, ProcessingInstruction, DocType };
    using Attribute = std::pair<std::string, std::string>;

    Xml() = default;

    /// What a parse keeps besides elements and the text that is not only white space.
    enum class Keep {
        /// Comments and declarations are dropped, and so is white space that stands alone between elements.
        Content,
        /// Every node stays: comments, declarations, processing instructions, the document type and all white space.
        Everything,
    };

    /// Reads UTF-8 text into a document node, which may hold several elements. Time and memory grow in step with the
    /// text, however many attributes an element has; of an attribute given twice, the later value stands at the place
    /// of the first. Throws `XmlError`, naming the line at fault.
    static Xml parse(std::string_view text, Keep keep = Keep::Content);

    static Xml createDocument();
    static Xml createElement(std::string name);
    static Xml createPCData(std::string text);
    static Xml createCData(std::string text);

    explicit operator bool() const { return _node != nullptr; }
    /// Whether both are handles to the same node.
    bool operator==(const Xml&) const = default;

    Type nodeType() const;
    /// "Element", "PCData", "Comment" and so on.
    static std::string_view typeName(Type type);
    bool isElement() const;
    /// An element's name, or the target of a declaration or processing instruction; empty for other nodes.
    const std::string& nodeName() const;
    /// The text of a text, comment, declaration or processing-instruction node. Throws "Bad node type, unexpected
    /// Element" (or "Document") for the others.
    const std::string& nodeValue() const;
    /// The texts of the direct children that are text, joined.
    std::string text() const;

    /// In document order.
    const std::vector<Attribute>& attributes() const;
    std::optional<std::string> get(std::string_view attribute) const;
    bool exists(std::string_view attribute) const;
    void set(std::string_view attribute, std::string value);

    /// The direct children, text nodes included.
    const std::vector<Xml>& children() const;
    std::vector<Xml> elements() const;
    std::vector<Xml> elementsNamed(std::string_view name) const;
    /// These three give a null handle when there is no such direct child.
    Xml firstChild() const;
    Xml firstElement() const;
    Xml firstElementNamed(std::string_view name) const;
    void addChild(Xml child);

    /// The node as XML text, without a declaration; `pretty` puts each element on its own indented line.
    std::string toString(bool pretty = false) const;

private:
    struct Node;
    friend struct XmlReader;

    Xml(Type type, std::string content);
    Node& node() const;

    std::shared_ptr<Node> _node;
};

} // namespace duzeva
