/*
 * Pins two behaviours of the XML reader: how repeated attributes are merged, and what is kept of
 * comments, the declaration and white space. Each test parses a small literal text and reads the
 * result back through the element interface.
 */
#include "runtime/Xml.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva {
namespace {

// Joins each attribute as name=value in iteration order, so that one comparison checks both its
// place and its value.
std::vector<std::string> names(const Xml& element) {
    std::vector<std::string> found;
    for (const auto& [name, value] : element.attributes()) {
        found.push_back(name + "=" + value);
    }
    return found;
}

TEST(Xml, ARepeatedAttributeTakesTheLaterValueAtTheFirstPlace) {
    // Both below and above the count at which the reader switches from searching to a table.
    for (const int count : {3, 40}) {
        std::string text = "<e";
        for (int i = 0; i < count; ++i) {
            text += fmt::format(" a{}='{}'", i, i);
        }
        // a1 comes back twice, so "third" has to replace "again" as well as the value first read.
        text += " a1='again' a0='last' a1='third'/>";
        const Xml element = Xml::parse(text).firstElement();
        ASSERT_EQ(element.attributes().size(), std::size_t(count)) << count;
        EXPECT_EQ(names(element)[0], "a0=last");
        EXPECT_EQ(names(element)[1], "a1=third");
        EXPECT_EQ(names(element)[2], "a2=2");
        EXPECT_EQ(element.get(fmt::format("a{}", count - 1)), std::to_string(count - 1));
    }
}

TEST(Xml, KeepingEverythingKeepsCommentsDeclarationsAndWhiteSpace) {
    const std::string text = "<?xml version=\"1.0\"?><!-- a note --><r> <b/>\n<!--x--></r>";
    const Xml content = Xml::parse(text);
    ASSERT_EQ(content.children().size(), 1u);
    EXPECT_EQ(content.firstChild().children().size(), 1u);

    const Xml everything = Xml::parse(text, Xml::Keep::Everything);
    ASSERT_EQ(everything.children().size(), 3u);
    EXPECT_EQ(everything.children()[0].nodeType(), Xml::Type::Declaration);
    EXPECT_EQ(everything.children()[0].get("version"), "1.0");
    EXPECT_EQ(everything.children()[1].nodeType(), Xml::Type::Comment);
    EXPECT_EQ(everything.children()[1].nodeValue(), " a note ");
    const Xml root = everything.children()[2];
    // A space, b, a line break and the comment: white space counts as a node here, where the first
    // parse left b alone.
    ASSERT_EQ(root.children().size(), 4u);
    EXPECT_EQ(root.firstChild().nodeValue(), " ");
    EXPECT_EQ(root.children()[3].nodeType(), Xml::Type::Comment);
    EXPECT_EQ(everything.toString(), text);
}

} // namespace
} // namespace duzeva
