/*
 * Checks views built from text descriptions: which state's value a property takes, how localized
 * texts are filled, how styles and cached models work, and how controllers receive their controls.
 * A test loads a small package or a single description, switches states on the view or on one
 * control, and reads the resulting properties. Further tests cover the end of a view's life and
 * the static interface configuration.
 */
#include "support/ui/TestPackage.h"
#include "ui/base/DescriptorFactory.h"
#include "ui/pkg/UIPackageConfig.h"
#include "ui/view/ViewFactory.h"

namespace duzeva::ui::headless {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Open stands alone in the first set, while Small and Big exclude each other in the second. One
// state of each set can hold at once.
const std::string TWO_SETS =
    "<states> <state>Open</state> <set> <state>Small</state> <state>Big</state> </set> </states>";

using Views = ViewTest;

TEST_F(Views, AnEarlierSetBeatsALaterOneAndACombinationBeatsBoth) {
    // The state may stand before or after the property name: x.Big is read like Big.x.
    const Ref view = viewOf(TWO_SETS + R"(<Label x="1" Open.x="2" x.Big="3" y="1" Open.y="2" Open.Big.y="4"/>)");
    const Ref label = view->root();
    view->setCurrentState("Big");
    EXPECT_EQ(label->x(), 3);
    // Big belongs to the second set, and currentState tells only about the first, which is still
    // at its default.
    EXPECT_EQ(view->currentState(), "default");
    view->setCurrentState("Open");
    EXPECT_EQ(label->x(), 2);
    EXPECT_EQ(label->y(), 4);

    // An unknown state changes nothing and does not throw, so Open and Big both stay.
    view->setCurrentState("misspelt");
    EXPECT_THAT(view->currentStates(), ElementsAre("Open", "Big"));
    // Resets the first set only: Big still holds, so x is 3 again, while y loses the value for
    // Open with Big and returns to 1.
    view->changeStateToDefault();
    EXPECT_EQ(label->x(), 3);
    EXPECT_EQ(label->y(), 1);
}

TEST_F(Views, DisabledBeatsSelectedWithMouseOverWhichBeatsTheView) {
    const Ref view =
        viewOf(R"(<Label text="plain" Open.text="open" disabled.text="off" selected.mouseOver.text="lit"/>)");
    const Ref button = cast<Text>(view->root());
    // The states disabled, selected and mouseOver belong to the control, so the view lists only
    // Open.
    EXPECT_THAT(view->states(), ElementsAre("Open"));
    view->setCurrentState("Open");
    button->internalState()->setState("selected");
    // The value for selected.mouseOver needs both states, so selected alone leaves the view's Open
    // value in place.
    EXPECT_EQ(button->text(), "open");

    button->internalState()->setState("mouseOver");
    EXPECT_EQ(button->text(), "lit");
    button->internalState()->setState("disabled");
    EXPECT_EQ(button->text(), "off");
}

// A control that its description disables starts with its disabled values, with or without a hover value and a style.
TEST_F(Views, AControlDescribedDisabledStartsWithItsDisabledLook) {
    load({{"style/a.xml", R"(<Styles> <link text="on" disabled.text="off" mouseOver.x="3"/> </Styles>)"},
          {"model/view.xml", R"(<View> <Group id="root">
               <Label id="plain" text="on" disabled.text="off" enabled="false"/>
               <Label id="hover" text="on" disabled.text="off" mouseOver.x="3" enabled="false"/>
               <Label id="styled" style="link" enabled="false"/>
               <Label id="before" enabled="false" text="on" disabled.text="off"/>
           </Group> </View>)"}});
    const Ref view = generate("view");
    layer->addChild(view->root());
    for (const char* id : {"plain", "hover", "styled", "before"}) {
        SCOPED_TRACE(id);
        const Ref label = view->component<Label>(id);
        EXPECT_FALSE(label->enabled());
        EXPECT_EQ(label->text(), "off");
        label->setEnabled(true);
        EXPECT_EQ(label->text(), "on");
    }
}

TEST_F(Views, OnlyAControlWithAHoverValueFollowsThePointer) {
    const Ref view = viewOf(R"(<Group> <Label id="a" mouseOver.x="5"/> <Label id="b" disabled.x="5"/> </Group>)");
    // A hover value costs one listener on the control's interaction; a control with only a
    // disabled value gets none.
    EXPECT_EQ(view->component<Text>("a")->interaction()->onMouseOver().numListeners(), 1);
    EXPECT_EQ(view->component<Text>("b")->interaction()->onMouseOver().numListeners(), 0);
}

TEST_F(Views, AControlDisposedBeforeItsViewIsLeftAlone) {
    const Ref view = viewOf(R"(<Group> <Label id="a" Open.text="open" Open.x="1" disabled.x="2"/> </Group>)");
    const Ref label = view->component<Label>("a");
    label->dispose();
    // The label has values for Open, yet a disposed control is passed over: its text stays empty
    // and its x stays 0.
    view->setCurrentState("Open");
    EXPECT_EQ(label->text(), "");
    EXPECT_EQ(label->x(), 0);
}

TEST_F(Views, ADisposedViewLeavesNoControlBehind) {
    load({{"model/view.xml",
           R"(<View> <Group id="root"> <Label mouseOver.x="1" Open.tooltip="#root"/> </Group> </View>)"}});
    Weak<IBaseControl> label;
    {
        const Ref view = factory->generateView("view");
        label = cast<Group>(view->root())->getChildAt(0);
        view->dispose();
        // Disposing a second time has to be harmless.
        view->dispose();
        EXPECT_TRUE(view->componentsMap().empty());
    }
    collectGarbage();
    EXPECT_EQ(label, nullptr);
}

TEST_F(Views, TextsAreFilledInForTheCurrentStates) {
    texts = {{"FEW", "%s of %s"}, {"MANY", "%s and more"}, {"OPEN", "Open: %s"}};
    const Ref view = viewOf(TWO_SETS + R"(
        <Group>
            <Label id="count,alias" text="${FEW}" Big.text="${MANY}" Open.text="${OPEN}"/>
            <Label id="bare"/>
        </Group>)");
    const auto filled = [&](const char* id) {
        view->updateLocalizedProperty(view->component<Label>(id), "text", {7, "nine"});
        return view->component<Label>(id)->text();
    };
    // Without a described text there is no marker to fill, so the values are joined with a comma.
    EXPECT_EQ(filled("bare"), "7,nine");
    view->setCurrentState("Big");
    // The text for Big has a single marker, and the value left over is dropped.
    EXPECT_EQ(filled("alias"), "7 and more");
    view->setCurrentState("Open");
    EXPECT_EQ(filled("count"), "Open: 7");
    // This ends Open and Small then replaces Big. As Small has no text of its own, the plain one
    // is used.
    view->setCurrentState("default");
    view->setCurrentState("Small");
    EXPECT_EQ(filled("count"), "7 of nine");

    // Takes the text of the named state though the view is in Small.
    view->updateLocalizedPropertyWithState(view->component<Label>("count"), "text", {1}, "Big");
    EXPECT_EQ(view->component<Label>("count")->text(), "1 and more");
}

TEST_F(Views, AModelIsParsedOnceAndItsViewsShareNoControl) {
    texts = {{"TITLE", "Depot"}};
    // Both files describe the same model, and the .txt one wins: the .xml one has no label. In the
    // text form the indent gives the nesting, and a line below a control holds a property name and
    // its value.
    load({{"model/shop.xml", "<View> <Group/> </View>"},
          {"model/shop.txt", "View\n  config\n    layer popup\n  Label\n   text ${TITLE}\n   Open.x 5\n"}});
    const Ref first = generate("shop");
    const Ref second = generate("shop");
    // The text is looked up while the model is parsed, so the second view adds no lookup.
    EXPECT_EQ(textLookups, 1);
    EXPECT_EQ(cast<Label>(second->root())->text(), "Depot");
    EXPECT_EQ(second->config, (ViewConfig{{"layer", "popup"}}));

    // Changing one view's state must not reach the other, although both come from one parsed
    // model.
    first->setCurrentState("Open");
    EXPECT_EQ(first->root()->x(), 5);
    EXPECT_EQ(second->root()->x(), 0);
    EXPECT_THAT([&] { generate("depot"); }, ThrowsMessage<UIError>("File not found: depot"));
}

TEST_F(Views, AConditionalStyleWinsInModelsParsedAfterItsVariableIsSet) {
    // The condition lists alternatives, and ja alone satisfies it.
    load({{"style/a.xml", R"(<Styles lang="zh,ja"> <title text="eastern"/> </Styles>)"},
          {"style/b.txt", "Styles\n  title\n   text plain\n"},
          {"model/view.xml", R"(<View> <Label style="unknown,title"/> </View>)"}});
    const auto title = [&] { return cast<Label>(generate("view")->root())->text(); };
    EXPECT_EQ(title(), "plain");
    factory->setVariable("lang", "ja");
    // The variable is set, but the cached model still holds the style chosen before; only clearing
    // the cache has it parsed again.
    EXPECT_EQ(title(), "plain");
    factory->clearDescriptorCache();
    EXPECT_EQ(title(), "eastern");
    factory->setVariable("lang", "");
    factory->clearDescriptorCache();
    EXPECT_EQ(title(), "plain");
}

TEST_F(Views, ACustomControlFollowsItsStylesStates) {
    load({{"style/a.xml", R"(<Styles> <link text="on" disabled.text="off" Open.x="1"/> </Styles>)"}});
    framework->descriptorFactory->add<Text>("Link");
    // The descriptor alone is not enough: a custom control also needs its property map, and is
    // refused until that is added.
    EXPECT_THROW(factory->generateCustom("Link", "link"), UIError);
    factory->addCustomPropertyMap("Link", classOf<Text>());

    const Ref link = cast<Label>(factory->generateCustom("Link", "link"));
    layer->addChild(link);
    // Whatever switches the link's states has to survive this collection, though the test holds
    // only the control.
    collectGarbage();
    link->setEnabled(false);
    EXPECT_EQ(link->text(), "off");
    link->setEnabled(true);
    EXPECT_EQ(link->text(), "on");
}

class Dialog : public virtual Object {
public:
    static void describe(ClassBuilder<Dialog>& c) {
        c.view(&Dialog::view, "view").component(&Dialog::lblTitle, "lblTitle");
    }

    Ref<View> view;
    Ref<Label> lblTitle;
};

class GemsDialog final : public Dialog {
public:
    static void describe(ClassBuilder<GemsDialog>& c) {
        // The string, not the member's name, is the id that is looked up, so lblCount receives the
        // control lblGems even though the view also has a control called lblCount. The base call
        // brings in the view and the title.
        c.base<Dialog>().component(&GemsDialog::lblCount, "lblGems").component(&GemsDialog::imgGems, "imgGems");
    }

    Ref<Label> lblCount;
    Ref<Image> imgGems;
};

TEST_F(Views, AControllerGetsItsViewAndControls) {
    viewOf(R"(<Group> <Label id="lblTitle"/> <Label id="lblGems"/> <Label id="lblCount"/> </Group>)");
    const Ref dialog = make<GemsDialog>();
    ViewFactory::createViewFor(dialog, factory);
    layer->addChild(dialog->view->root());
    ViewFactory::mapComponents(dialog, dialog->view->componentsMap());
    EXPECT_EQ(dialog->lblTitle->id(), "lblTitle");
    EXPECT_EQ(dialog->lblCount->id(), "lblGems");
    // An id that the view lacks leaves its member null instead of failing.
    EXPECT_EQ(dialog->imgGems, nullptr);

    const Ref wrong = viewOf(R"(<Label id="imgGems"/>)");
    // A control that is found but has the wrong type is an error, and its message names the id.
    EXPECT_THAT([&] { ViewFactory::mapComponents(dialog, wrong->componentsMap()); },
                ThrowsMessage<CastException>(HasSubstr("imgGems")));
}

TEST_F(Views, TheGuiConfigurationRewritesItsFlagsAndKeepsMissingNumbers) {
    EXPECT_TRUE(ViewFactory::singleControllerInContext());
    ViewFactory::setGuiConfiguration(
        make<UIPackageConfig>("<config> <isMobile> true </isMobile><scaleMultiplier>1.25</scaleMultiplier></config>"));
    EXPECT_TRUE(ViewFactory::isMobile());
    // A flag that the document leaves out turns false, even one that was true before.
    EXPECT_FALSE(ViewFactory::singleControllerInContext());

    // The comparison is exact after trimming: " true " counted above, "True" does not.
    ViewFactory::setGuiConfiguration(make<UIPackageConfig>("<config> <isMobile>True</isMobile></config>"));
    EXPECT_FALSE(ViewFactory::isMobile());
    EXPECT_TRUE(ViewFactory::stretchUIHeight());
    // The configuration is static and would otherwise carry over into other tests.
    ViewFactory::resetGuiConfiguration();
}

} // namespace
} // namespace duzeva::ui::headless
