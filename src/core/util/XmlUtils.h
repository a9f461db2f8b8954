#pragma once

#include "runtime/Xml.h"

/// Reads the first direct child element of a given name. Numbers are converted as `ReflectUtil` does, so text that is
/// no number gives -1 or NaN. The three text readers throw `XmlError` when the element begins with markup.
namespace duzeva::core::XmlUtils {

/// A null handle when there is none.
Xml getFirstElementNamed(const Xml& xml, std::string_view elementName);

// A missing or empty element gives the empty text, the default or 0.
std::string getXmlElementToString(const Xml& xml, std::string_view elementName);
int getXmlElementToInt(const Xml& xml, std::string_view elementName, int defaultInt = 0);
double getXmlElementToFloat(const Xml& xml, std::string_view elementName);

// A missing element gives 0, and a missing attribute counts as text that is no number.
int getXmlElementAtributeToInt(const Xml& xml, std::string_view elementName, std::string_view attributeName);
double getXmlElementAtributeToFloat(const Xml& xml, std::string_view elementName, std::string_view attributeName);

} // namespace duzeva::core::XmlUtils
