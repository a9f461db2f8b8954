/*
 * Checks that the indented text form and the XML form of a view parse into the same node tree, and
 * that malformed input is refused with an error that names the line or the node kind. Trees are
 * compared through outline(), which flattens one to a string. The last test merges styles into a
 * parsed tree with apply() and compares outlines before and after.
 */
#include "ui/parse/ParseUINode.h"

#include "ui/parse/AnimationNode.h"

#include "ui/util/UIError.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace duzeva::ui {
namespace {

/// The tree on one line: name#id'text'[attribute=value](children).
std::string outline(const UINode& node) {
    // The class name is printed, not the tag: `panel` with the class Group comes out as Group, and
    // its class is not listed as an attribute.
    std::string line = node.className();
    line += node.id ? "#" + *node.id : "";
    line += node.text ? "'" + *node.text + "'" : "";
    for (const auto& [name, value] : node.attributes) {
        line += fmt::format("[{}={}]", name, value);
    }
    for (const auto& child : node.children) {
        line += "(" + outline(*child) + ")";
    }
    return line;
}

TEST(ParseUINode, TextAndXmlGiveTheSameTree) {
    // Indentation decides what a line is: two spaces deeper than a node makes a child, one space
    // deeper an attribute. `width 300` at three spaces thus belongs to the panel at two, even
    // after the panel's Label.
    const Ref fromText = ParseUINode::fromWGUIText("View\n"
                                                   "  states\n"
                                                   "    state Wide open\n"
                                                   "  panel\n"
                                                   "   class Group\n"
                                                   "    Label\n"
                                                   "     id a,b\n"
                                                   "     Open.text two words\n"
                                                   "   width 300\n");
    const Ref fromXml = ParseUINode::fromXMLText(R"(<?xml version="1.0"?>
        <View>
            <states> <state> Wide open </state> </states>
            <panel class="Group" width="300"> <Label id="a,b" Open.text="two words"/> </panel>
        </View>)");
    EXPECT_EQ(outline(*fromText), "View(states(state'Wide open'))(Group[width=300](Label#a,b[Open.text=two words]))");
    EXPECT_EQ(outline(*fromXml), outline(*fromText));
}

TEST(ParseUINode, TheLastRootWinsAndALineWithoutAParentIsAnError) {
    EXPECT_EQ(ParseUINode::fromWGUIText(""), nullptr);
    // The blank line is skipped, and a second line without indentation starts a new tree that
    // replaces the first.
    EXPECT_EQ(outline(*ParseUINode::fromWGUIText("First\n  A\n\nSecond\n  B")), "Second(B)");
    // Four spaces need a parent at two, and there is none.
    EXPECT_THAT([] { ParseUINode::fromWGUIText("View\n    Label\n"); },
                testing::ThrowsMessage<UIError>(testing::HasSubstr("Line 2")));
    EXPECT_THROW(ParseUINode::fromWGUIText(" width 3\n"), UIError);
}

TEST(ParseUINode, ALineTooDeepForItsBranchIsRefusedRatherThanReachingAnEarlierOne) {
    // The open branch ends at Button, at two spaces. An id at five or an Image at six needs a node
    // at four, and the Label there belongs to Group, whose branch is closed.
    const std::string before = "View\n  Group\n    Label\n  Button\n";
    for (const std::string& line : {"     id changed\n", "      Image\n"}) {
        EXPECT_THAT([&] { ParseUINode::fromWGUIText(before + line); },
                    testing::ThrowsMessage<UIError>(testing::HasSubstr("Line 5")))
            << line;
    }
    EXPECT_EQ(outline(*ParseUINode::fromWGUIText(before + "   id b\n    Image\n")),
              "View(Group(Label))(Button#b(Image))");
}

TEST(ParseUINode, XmlTextComesFromTheFirstChildWhateverItsKindButAnElement) {
    // Text is trimmed, and a node whose text is then empty has none, so white space before a child
    // leaves no trace.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<Label><!-- a note --></Label>", "Label'a note'"}, {"<Label><![CDATA[ raw ]]></Label>", "Label'raw'"},
        {"<Label>  two words </Label>", "Label'two words'"}, {"<Group>\n  <Label/></Group>", "Group(Label)"},
        {"<Group><!----><Label/></Group>", "Group(Label)"},
    };
    for (const auto& [xml, tree] : cases) {
        EXPECT_EQ(outline(*ParseUINode::fromXMLText(xml)), tree) << xml;
    }
    // Group opens straight into an element, which is refused. This is why the other trees have a
    // space between an opening tag and the first child.
    EXPECT_THAT([] { ParseUINode::fromXMLText("<View> <Group><Label/></Group></View>"); },
                testing::ThrowsMessage<UIError>(testing::StrEq("Bad node type, unexpected Element")));
    EXPECT_THAT([] { ParseUINode::fromXML(Xml::createPCData("x")); },
                testing::ThrowsMessage<UIError>(testing::StrEq("Bad node type, expected Element but found PCData")));
}

TEST(AnimationNode, TheRootMustBeTheFirstNodeOfTheFile) {
    const AnimationNode file(R"(<all> <animation id="pop"> <tweenSequence/></animation><animation id="none"/></all>)");
    EXPECT_EQ(file.animation().at("pop").nodeName(), "tweenSequence");
    // The map's at() throws for an unknown key, so this also shows that an animation without
    // content is listed, with an empty node.
    EXPECT_FALSE(file.animation().at("none"));
    for (const auto& [text, kind] :
         std::vector<std::pair<std::string, std::string>>{{R"(<?xml version="1.0"?><all/>)", "Declaration"},
                                                          {"<!-- c --><all/>", "Comment"},
                                                          {" <all/>", "PCData"}}) {
        EXPECT_THAT([&] { AnimationNode{text}; },
                    testing::ThrowsMessage<UIError>(
                        testing::StrEq("Bad node type, expected Element or Document but found " + kind)));
    }
}

TEST(ParseUINode, AStyleAddsOnlyWhatTheNodeLacksAndStaysAsItWas) {
    const Ref node = ParseUINode::fromXMLText(R"(<Group x="1"> <Label text="own"/> </Group>)");
    const Ref style = ParseUINode::fromXMLText(
        R"(<big id="no" x="2" y="3"> <Label id="no" text="styled" alpha="0"/> <Image id="icon"/> </big>)");
    const std::string styleBefore = outline(*style);

    // The repeat must change nothing: the Image added the first time is matched the second time
    // instead of being added again.
    node->apply(*style);
    node->apply(*style);
    // `y` stays 3, since the node has it by now, while the Image gains a width. The style's
    // outline must not gain it too, so the added Image has to be a copy.
    node->apply(*ParseUINode::fromXMLText(R"(<wide y="4"> <Image width="5"/> </wide>)"));
    EXPECT_EQ(outline(*node), "Group[x=1][y=3](Label[text=own][alpha=0])(Image#icon[width=5])");
    EXPECT_EQ(outline(*style), styleBefore);
}

} // namespace
} // namespace duzeva::ui
