#pragma once

#include "runtime/Xml.h"
#include "zentile2d/proto/GPrototype.h"

namespace duzeva::zentile {

/// Reads prototypes from XML. An element's name gives the class and its attributes the properties; a child named
/// "p:member" holds a nested prototype, and any other child is a child prototype or a group of them.
class GXmlPrototypeParser {
public:
    /// Takes an element or a document. An element with a "prototypeId" is registered for later references.
    static Ref<GPrototype> fromXml(const Xml& xml);

    /// Gives the member the nested prototype in `element`; does nothing when the class has no such member.
    static void setPropertyFromXml(GPrototype* prototype, const std::string& name, const Xml& element);
};

} // namespace duzeva::zentile
