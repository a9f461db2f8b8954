/*
 * Turns an XML tree into a tree of prototypes by recursion through `fromXml`. The element name
 * selects the class, which must be known before the children are read, since it determines how
 * they are grouped. Attributes come first, then children; nested prototypes and child prototypes
 * are read by the same path as the root.
 */
#include "zentile2d/proto/parsers/GXmlPrototypeParser.h"

#include "zentile2d/debug/GDebug.h"
#include "zentile2d/proto/GPrototypeFactory.h"

namespace duzeva::zentile {

namespace {

constexpr std::string_view PROPERTY_PREFIX = "p:";

Xml prototypeElementOf(const Xml& xml) {
    const Xml node = xml.nodeType() == Xml::Type::Document ? xml.firstElement() : xml;
    if (node && node.isElement()) {
        return node;
    }
    // A document without a root element leaves `node` null, and the message then says "Document".
    const char* kind = "Document";
    if (node) {
        kind = node.nodeType() == Xml::Type::CData ? "CData" : "PCData";
    }
    throw XmlError(std::string("Bad node type, expected Element but found ") + kind);
}

void readAttributes(GPrototype* prototype, const Xml& element) {
    for (const auto& [name, text] : element.attributes()) {
        if (name == "prototypeId") {
            // The table is keyed by id, so the old entry is removed while the prototype still has
            // its old id, and the new one is added after the change.
            GPrototypeFactory::z2d_removeReference(prototype);
            prototype->z2d_id = text;
            GPrototypeFactory::z2d_addReference(prototype);
        } else {
            prototype->setPropertyFromString(name, text);
        }
    }
}

void readPropertyElement(GPrototype* prototype, const Xml& child) {
    // "p:skin" gives the member name "skin".
    const std::string name = child.nodeName().substr(PROPERTY_PREFIX.size());
    // The first nested element is the value and further ones are ignored. An empty element passes
    // the text "null", which the property converts by its type.
    if (const Xml nested = child.firstElement()) {
        GXmlPrototypeParser::setPropertyFromXml(prototype, name, nested);
    } else {
        prototype->setPropertyFromString(name, "null");
    }
}

void readChildren(GPrototype* prototype, const Xml& element) {
    const auto* info = prototype->prototypeClass->extension<GPrototypeInfo>();
    const std::string defaultGroup = info ? info->defaultChildGroup : "";
    for (const Xml& child : element.elements()) {
        const std::string& name = child.nodeName();
        // The prefix is tested first, so a class whose default group is "*" can still have
        // property elements.
        if (name.starts_with(PROPERTY_PREFIX)) {
            readPropertyElement(prototype, child);
        } else if (name == defaultGroup || defaultGroup == "*") {
            prototype->addChild(GXmlPrototypeParser::fromXml(child), defaultGroup);
        } else {
            // Here the child is just a group name: an "items" element with two "node" elements
            // inside adds two prototypes to the group "items".
            for (const Xml& member : child.elements()) {
                prototype->addChild(GXmlPrototypeParser::fromXml(member), name);
            }
        }
    }
}

} // namespace

Ref<GPrototype> GXmlPrototypeParser::fromXml(const Xml& xml) {
    const Xml element = prototypeElementOf(xml);
    const auto prototype = make<GPrototype>();
    prototype->prototypeName = element.nodeName();
    prototype->prototypeClass = GPrototypeFactory::getPrototypeClass(element.nodeName());
    if (!prototype->prototypeClass) {
        GDebug::error({"Invalid prototype type", element.nodeName()});
    }
    // A reference keeps nothing but its class and the id; other attributes and children are
    // ignored. The id is looked up when an object is created, so the target may be read later than
    // this element.
    if (const auto referenceId = element.get("referenceId")) {
        prototype->referenceId = *referenceId;
        return prototype;
    }
    readAttributes(prototype, element);
    readChildren(prototype, element);
    return prototype;
}

void GXmlPrototypeParser::setPropertyFromXml(GPrototype* prototype, const std::string& name, const Xml& element) {
    // For an unknown member the nested element isn't parsed at all, so errors in it go unreported
    // and its ids are not registered.
    if (const Property* member = prototype->findMember(name)) {
        prototype->createPrototypeProperty(name, member->typeName, member->flags, fromXml(element));
    }
}

} // namespace duzeva::zentile
