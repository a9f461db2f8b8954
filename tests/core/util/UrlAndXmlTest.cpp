/*
 * Checks how URLs are split, how query strings are decoded and built, and how the XML helpers read
 * child elements and attributes, including what they return or throw when something is absent or
 * malformed.
 */
#include "core/util/URLParser.h"
#include "core/util/URLUtils.h"
#include "core/util/XmlUtils.h"
#include "zentile2d/native/GNativeHttpRequest.h"

namespace duzeva::core {

namespace {

using namespace testing;

TEST(Url, SplitsIntoItsParts) {
    const URLParser full("https://ann:pw@rail.test:8080/dir/file.txt?a=1#top");
    EXPECT_THAT((std::vector{full.protocol, full.user, full.password, full.host, full.port, full.directory, full.file,
                             full.query, full.anchor}),
                ElementsAre("https", "ann", "pw", "rail.test", "8080", "/dir/", "file.txt", "a=1", "top"));

    // Without a scheme the whole path lands in the directory and the file is empty. The host is an
    // empty string, while protocol and query are unset.
    const URLParser relative("/dir/sub/page");
    EXPECT_THAT((std::vector{relative.protocol, relative.host, relative.directory, relative.file, relative.query}),
                ElementsAre(std::nullopt, "", "/dir/sub/page", "", std::nullopt));
    // A query of a million characters must not exhaust the parser.
    EXPECT_EQ(URLParser("http://rail.test/?" + std::string(1000000, 'x')).host, "rail.test");
}

TEST(Url, QueriesAreEncodedAndDecoded) {
    // A second '=' cuts the value, so d is "e", and a percent sign without two digits after it
    // stays as it is.
    EXPECT_THAT(URLUtils::getQueryStringMap("/p?a=1&b&c=x+y%21&d=e=f&g=5%"),
                ElementsAre(Pair("a", "1"), Pair("b", ""), Pair("c", "x y!"), Pair("d", "e"), Pair("g", "5%")));
    // The URL already has a query, so the new parameters follow with '&'.
    EXPECT_EQ(zentile::GNativeHttpRequest::GetUrlWithQueryParams("/p?v=1", {{"a b", "x&y=#"}, {"c", "é"}}),
              "/p?v=1&a%20b=x%26y%3D%23&c=%C3%A9");
}

TEST(XmlReaders, ReadTheFirstChildOfAName) {
    const Xml root = Xml::parse("<r><size>12</size><size>1</size><name/><pos x='3.5'/><n><b/></n></r>").firstElement();
    EXPECT_EQ(XmlUtils::getXmlElementToInt(root, "size"), 12);
    // An empty element gives the default, just as a missing one does.
    EXPECT_EQ(XmlUtils::getXmlElementToInt(root, "name", 7), 7);
    // The b element lies inside n; only direct children are searched.
    EXPECT_EQ(XmlUtils::getXmlElementToString(root, "b"), "");
    EXPECT_EQ(XmlUtils::getXmlElementAtributeToFloat(root, "pos", "x"), 3.5);
    EXPECT_EQ(XmlUtils::getXmlElementAtributeToInt(root, "pos", "y"), -1);
    // The n element holds another element where text is expected.
    EXPECT_THAT([&] { XmlUtils::getXmlElementToString(root, "n"); },
                ThrowsMessage<XmlError>("Bad node type, unexpected Element"));
    EXPECT_THAT([] { Xml::parse("<a>\n<b></a>"); }, ThrowsMessage<XmlError>(HasSubstr("line 2")));
}

} // namespace

} // namespace duzeva::core
