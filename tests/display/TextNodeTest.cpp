#include "display/TextNode.h"
#include "display/DisplayStage.h"
#include "host/GraphicsDevice.h"
#include "host/testing/TestHost.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <vector>

namespace duzeva::display {
namespace {

/// Every printable character is a square as large as the size, and advances by it.
Ref<BitmapFont> squareFont(int size) {
    std::string glyphs;
    for (char code = ' '; code <= '~'; ++code) {
        glyphs += fmt::format(
            R"(<char id="{0}" x="0" y="0" width="{1}" height="{1}" xoffset="0" yoffset="0" xadvance="{1}"/>)",
            int{code}, size);
    }
    const std::string description =
        fmt::format(R"(<font> <info face="Square" size="{0}"/><common lineHeight="{0}" base="{0}"/><chars>{1}</chars>
            <kernings><kerning first="65" second="86" amount="-2"/></kernings></font>)",
                    size, glyphs);
    return BitmapFont::read(description, make<PixelData>(nullptr, Bounds{0, 0, 64, 64}, std::nullopt, false));
}

class Text : public testing::Test {
protected:
    Text() {
        field->setFont(squareFont(10));
        field->setWidth(60);
        field->setHeight(100);
    }

    host::TestHost host;
    const Ref<TextNode> field = make<TextNode>();
};

TEST_F(Text, ItMeasuresWrapsAndAlignsItsLines) {
    field->setText("AV");
    EXPECT_EQ(field->textWidth(), 18);
    EXPECT_EQ(field->textHeight(), 10);

    field->setWordWrap(true);
    field->setText("one two six");
    EXPECT_EQ(field->lines().lineCount, 3);
    EXPECT_EQ(field->textHeight(), 30);

    field->setWordWrapWhitespace(false);
    EXPECT_EQ(field->lines().lineCount, 2);
    field->setWordWrap(false);
    field->setText("abcdefgh");
    EXPECT_EQ(field->textWidth(), 60);

    field->setText("ab");
    field->setAlign(TextAlign::Right);
    EXPECT_EQ(field->lines().slots[0].x, 40);
    field->setFontScale(2);
    EXPECT_EQ(field->textHeight(), 20);
}

TEST_F(Text, KeysEditAtTheCaretOnlyInInputMode) {
    const auto typed = [&](const std::vector<host::KeyPress>& presses) {
        for (const host::KeyPress& press : presses) {
            field->edit(press);
        }
        return field->text();
    };
    EXPECT_EQ(typed({{.key = host::Key::Text, .text = "x"}}), "");
    field->inputEnabled = true;
    using enum host::Key;
    // Vectors, not initializer lists: a list inside a pair dies with the pair's constructor call.
    const std::pair<std::vector<host::KeyPress>, const char*> cases[] = {
        {{{.key = Text, .text = "abc"}}, "abc"},
        {{{.key = Left}, {.key = Backspace}}, "ac"},
        {{{.key = Home}, {.key = Delete}}, "c"},
        {{{.key = End}, {.key = Text, .text = "dé"}}, "cdé"},
        {{{.key = Left}, {.key = Left}, {.key = Right}, {.key = Text, .text = "!"}}, "cd!é"},
        {{{.key = Home}, {.key = Backspace}, {.key = Left}}, "cd!é"},
    };
    for (const auto& [presses, text] : cases) {
        EXPECT_EQ(typed(presses), text);
    }
    field->setDisplayAsPassword(true);
    EXPECT_EQ(field->lines().slots.size(), 4u);
    EXPECT_EQ(field->lines().slots[3].code, TextNode::PASSWORD_MASK);
    EXPECT_EQ(field->text(), "cd!é");
}

TEST_F(Text, TheStageFeedsTheFocusedFieldAndAnnouncesOneChangeAFrame) {
    const auto stage = make<DisplayStage>();
    field->inputEnabled = true;
    int changes = 0;
    int enters = 0;
    field->onChange.add(unowned([&] { ++changes; }));
    field->onEnter.add(unowned([&] { ++enters; }));
    host.input.typeText("ab");
    host.step();
    stage->update();
    EXPECT_EQ(field->text(), "");

    stage->setFocus(field);
    EXPECT_TRUE(field->focused());
    host.input.typeText("ab");
    host.input.pressKey(host::Key::Backspace);
    host.input.pressKey(host::Key::Enter);
    host.step();
    stage->update();
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(enters, 1);
    host.step();
    stage->update();
    EXPECT_EQ(changes, 1);

    stage->setFocus(nullptr);
    EXPECT_FALSE(field->focused());
}

} // namespace
} // namespace duzeva::display
