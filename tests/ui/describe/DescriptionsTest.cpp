/*
 * Turns models written as XML strings into views and checks the values that end up in the
 * controls: primitives, references, child nodes, states, animations, text formats and textures.
 * Models reach the parser through viewOf, or through load followed by generate, and several tests
 * read the outcome from a Probe, whose two untyped values hold what was assigned to them. The
 * fixture registers Probe up front, because a tag without a registered class is an error. Texture
 * caching is tested with a framework that writes down each request, so a texture taken from the
 * cache shows as a request that is absent.
 */
#include "runtime/Xml.h"
#include "support/ui/TestPackage.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/describe/UIResourceFactory.h"
#include "ui/describe/UISerializer.h"

#include <cmath>
#include <fmt/format.h>

namespace duzeva::ui::headless {
namespace {

/// Keeps whatever a model gives it.
class Probe final : public Box {
public:
    using Box::Box;

    // Both animation names write to the same two fields, so a value that was looked up as an
    // animation is read back like a plain one.
    static void describe(ClassBuilder<Probe>& c) {
        c.base<UIControl>()
            .property("first", &Probe::first)
            .property("second", &Probe::second)
            .property("animationUp", &Probe::first)
            .property("animationDown", &Probe::second);
    }

    Value first;
    Value second;
};

/// Notes how each texture was asked for.
class SlicingFramework final : public Framework {
public:
    using Framework::Framework;

    Ref<UITexture> quadFrom(int color, double alpha) override {
        // The mask drops whatever lies above the 24 colour bits, and six digits keep the leading
        // zeros, so an opaque blue is noted as "0000ff" with its alpha apart.
        return made(fmt::format("quad {:06x} {}", color & 0xFFFFFF, alpha));
    }
    Ref<UITexture> scale3From(UITexture*, int first, int second, bool horizontal) override {
        return made(fmt::format("three {} {} {}", first, second, horizontal));
    }
    Ref<UITexture> scale9From(UITexture*, const UIRectangle& slice) override {
        return made(fmt::format("nine {} {} {} {}", slice.x, slice.y, slice.width, slice.height));
    }

    std::vector<std::string> requests;

private:
    Ref<UITexture> made(std::string request) {
        requests.push_back(std::move(request));
        return make<Texture>(1, 1);
    }
};

class Descriptions : public ViewTest {
protected:
    Descriptions() { framework->descriptorFactory->add<Probe>("Probe"); }
};

TEST_F(Descriptions, PrimitivesAreReadByTheirType) {
    // An Int is trimmed and cut towards zero, so " -12.9" gives -12; a word gives null. As an int,
    // "0x80102030" loses its top byte and leaves 0x102030. Only the lower-case "true" is true, and
    // a String keeps its leading "#" instead of becoming a reference.
    const std::tuple<const char*, const char*, Value> cases[] = {
        {"Int", " -12.9", -12},   {"Int", "0x00FF00", 0xFF00}, {"int", "0x80102030", 0x102030},
        {"Int", "none", Value()}, {"UInt", "0xFF", 255},       {"Float", "1.5e2", 150.0},
        {"Bool", "true", true},   {"Boolean", "True", false},  {"String", "#a@b", "#a@b"},
    };
    for (const auto& [type, written, expected] : cases) {
        EXPECT_EQ(UISerializer::parsePrimitive(type, written), expected) << written;
    }
    // The text that "int" accepts above is refused for "UInt".
    EXPECT_THROW(UISerializer::parsePrimitive("UInt", "0x80102030"), UIError);
    // NaN is unequal to itself, so this case can't be a row of the table, which compares with
    // EXPECT_EQ.
    EXPECT_TRUE(std::isnan(UISerializer::parsePrimitive("Number", "wide").asDouble()));
}

TEST_F(Descriptions, AFaultyModelSaysWhatIsWrong) {
    // The whole message has to match, including the form in which arguments are repeated:
    // 'vertical' comes back as "false" and the commas as "#".
    const std::pair<const char*, const char*> cases[] = {
        {R"(<Label Open.size="3"/>)", "Attribute not in property map: class Label; property size; value 3; type null"},
        {R"(<Image skin="coin"/>)", "Complex value not understood: coin"},
        {R"(<Label color="0x1"/>)", "Unknown int format: 0x1"},
        {R"(<Panel> <Label/> </Panel>)", "No class name map defined for Panel"},
        {R"(<Group/> <Group/>)", "Multiple children in root."},
        {R"(<states> <state>Open</state> <state>default</state> </states>)", "Default state must be first."},
        {R"-(<Image skin="@Textur('coin')"/>)-", "Unrecognized tag Textur('coin')"},
        {R"-(<Image skin="@Texture('gem')"/>)-", "Not a valid texture Texture('gem')"},
        {R"-(<Image skin="@Scale3Texture('gem',1,2,'vertical')"/>)-", "Not a valid scale3 texture: gem#1#2#false"},
        {R"-(<Image skin="@Scale9Texture('gem',1,2,3,4)"/>)-", "Not a valid scale9 texture: gem#1#2#3#4"},
    };
    for (const auto& [content, message] : cases) {
        const std::string model = content;
        EXPECT_THAT([&] { viewOf(model); }, testing::ThrowsMessage<UIError>(message));
    }
    EXPECT_THROW(viewOf("<Label> <Label/> </Label>"), CastException);
    EXPECT_THROW(viewOf("<UILayoutData/>"), CastException);
}

TEST_F(Descriptions, APlainReferenceMayPointAheadButOneForAStateOnlyBack) {
    // The label answers to both "later" and "alias", and its own id is the first of them. It is
    // created after the probe, so a plain "#alias" has to be filled in once the label exists,
    // while an unknown id stays null without an error.
    const Ref view = viewOf(R"(
        <Group id="root">
            <Probe id="probe" first="#alias" second="#nobody" Open.first="#later" Open.second="#root"/>
            <Label id="later,alias"/>
        </Group>)");
    const Ref probe = view->component<Probe>("probe");
    EXPECT_EQ(as<Label>(probe->first), view->component<Label>("later"));
    EXPECT_EQ(cast<Label>(probe->first)->id(), "later");
    EXPECT_TRUE(probe->second.isNull());

    view->setCurrentState("Open");
    // "#later" was not there yet when the value for Open was read, so the state writes null over
    // the label that first held; "#root" was already known.
    EXPECT_TRUE(probe->first.isNull());
    EXPECT_TRUE(sameObject(probe->second, view->root()));
}

TEST_F(Descriptions, ChildNodesGiveArraysProxiesAndObjects) {
    const Ref probe = cast<Probe>(viewOf(R"(
        <Probe>
            <width class="Float">40</width>
            <first class="Array"> <Int>7</Int> <String>7</String> <TextFormat size="9"/> </first>
            <second class="ValueProxy"> <value class="Int">5</value> </second>
        </Probe>)")
                                      ->root());
    EXPECT_EQ(probe->width(), 40);
    // The number 7 and the string "7" stay different values, as the class of each node decides its
    // type.
    EXPECT_THAT(probe->first.items(), testing::ElementsAre(7, "7", testing::_));
    EXPECT_EQ(cast<UITextFormat>(probe->first.at(2))->size, 9);
    EXPECT_EQ(probe->second, 5);
    // A second view from the same model gets a text format of its own, so changing one view can't
    // reach the other.
    EXPECT_NE(cast<Probe>(generate("view")->root())->first.at(2), probe->first.at(2));
}

TEST_F(Descriptions, AValueForAStateMayHaveStatesOfItsOwn) {
    const Ref view = viewOf(R"(
        <Label>
            <Open.textFormat class="TextFormat" size="10" Big.size="30"/>
        </Label>)");
    const Ref label = cast<Label>(view->root());
    view->setCurrentState("Open");
    // Only Open is current, so the nested Big.size of 30 is not applied. Going back to default
    // takes the whole format away, since the label had none before.
    EXPECT_EQ(label->textFormat()->size, 10);
    view->setCurrentState("default");
    EXPECT_EQ(label->textFormat(), nullptr);
}

TEST_F(Descriptions, AnimationAttributesGiveThePackagesSequences) {
    load({{"animation/fx.xml", R"(<fx> <animation id="pop"> <tweenSequence name="p"/> </animation> </fx>)"},
          {"model/view.xml", R"(<View> <Probe animationUp="pop" animationDown="unknown"/> </View>)"}});
    const Ref probe = cast<Probe>(generate("view")->root());
    // The id "pop" leads to the tweenSequence inside the animation, not to the animation node
    // itself.
    EXPECT_EQ(fromValue<Xml>(probe->first).get("name"), "p");
    EXPECT_TRUE(probe->second.isNull());
}

TEST_F(Descriptions, ControlsShareATextureButNotATextFormat) {
    const Ref view = viewOf(R"-(
        <Group>
            <Image id="image" skin="@Texture('coin')"/>
            <Label id="a" textFormat="@TextFormat('Open Sans', 20, 0x102030,true,center)"/>
            <Label id="b" textFormat="@TextFormat('Open Sans', 20, 0x102030,true,center)"/>
            <Label id="odd" textFormat="@TextFormat('Arial',20 ,#102030, true)"/>
        </Group>)-");
    const auto formatOf = [&](const char* id) { return view->component<Label>(id)->textFormat(); };
    const auto fieldsOf = [&](const char* id) {
        const Ref format = formatOf(id);
        return fmt::format("{} {} {:x} {} {}", format->font, format->size, format->color, format->bold, format->align);
    };
    EXPECT_EQ(view->component<Image>("image")->skin(), factory->getTexture("coin"));
    // The two references are written alike, yet each label has its own format object; the image
    // above holds the very texture that the factory hands out.
    EXPECT_NE(formatOf("a"), formatOf("b"));
    EXPECT_EQ(fieldsOf("b"), "Open Sans 20 102030 true center");
    // A blank after the number, a colour with "#" and a blank before "true" each leave the
    // default: 0, 0 and false. None of them raises an error. The blank before 20 in the other
    // labels does no harm.
    EXPECT_EQ(fieldsOf("odd"), "Arial 0 0 false left");
}

TEST_F(Descriptions, EachDistinctTextureIsMadeOnceAndDisposedWithTheCache) {
    load({});
    const Ref slicing = make<SlicingFramework>(engine);
    const Ref resources = make<UIResourceFactory>(slicing, factory->uiPackage());
    // Holding references here keeps the textures alive past clearCache, so that isDisposed can
    // still be read.
    std::vector<Ref<Texture>> textures;
    for (const char* reference :
         {"@blue", "@Quad(0xff0000ff)", "@Quad(#00102030)", "@Scale3Texture('coin',8,0x10,'horizontal')",
          "@Scale3Texture('coin',8,16,'vertical')", "@Scale9Texture('coin',1,2,3,4)",
          "@Scale9Texture('coin', 1, 2, 3, 4)"}) {
        textures.push_back(cast<Texture>(resources->getResource(reference)));
    }
    // Seven references make five requests. "@blue" and "@Quad(0xff0000ff)" share one, and so do
    // the two nine-slices, which differ only in blanks. The direction keeps the three-slices
    // apart, and 0x10 reads as 16. The top byte of a quad's colour is its alpha: ff gives 1 and 00
    // gives 0.
    EXPECT_THAT(slicing->requests, testing::ElementsAre("quad 0000ff 1", "quad 102030 0", "three 8 16 true",
                                                        "three 8 16 false", "nine 1 2 3 4"));
    resources->clearCache();
    EXPECT_TRUE(std::ranges::all_of(textures, [](const auto& texture) { return texture->isDisposed; }));
    slicing->dispose();
}

} // namespace
} // namespace duzeva::ui::headless
