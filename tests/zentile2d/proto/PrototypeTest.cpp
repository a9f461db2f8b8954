/*
 * Builds objects from XML prototypes and checks what arrives in their members. Text is parsed to a
 * prototype, the factory creates a Lamp from it, and bindPrototype fills the members and turns
 * nested lamps into further instances. The cases cover loose and malformed values, a round trip
 * through getPrototype, values held per state, references between prototypes, parameters and
 * errors. The class must be registered before any text names it, which the fixture's constructor
 * sees to.
 */
#include "support/zentile2d/SceneTest.h"
#include "zentile2d/context/GBlendMode.h"
#include "zentile2d/geom/GCurve.h"
#include "zentile2d/project/GParameters.h"
#include "zentile2d/proto/GPrototypeFactory.h"
#include "zentile2d/proto/GPrototypeStates.h"

#include <gmock/gmock.h>

namespace duzeva::zentile {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::SizeIs;

/// Has a member of every kind that a prototype can hold.
struct Lamp final : IGPrototypable {
    static void describe(ClassBuilder<Lamp>& c) {
        c.path("test.Lamp")
            .extension(GPrototypeInfo{.name = "lamp", .defaultChildGroup = "lamp"})
            .property("lit", &Lamp::lit)
            .property("color", &Lamp::color)
            .property("glow", &Lamp::glow)
            .property("tags", &Lamp::tags)
            .property("blendMode", &Lamp::blendMode)
            .property("flicker", &Lamp::flicker)
            .property("texture", &Lamp::texture)
            .flags(GPrototypeExtras::REFERENCE)
            .property("note", &Lamp::note)
            .flags(GPrototypeExtras::IGNORE_AUTO_BIND);
    }

    Ref<GPrototype> getPrototype(GPrototype* prototype) override {
        return GPrototypeFactory::z2d_getPrototype(prototype, this, "lamp");
    }

    void bindPrototype(GPrototype* prototype) override {
        GPrototypeFactory::z2d_bindPrototype(this, prototype, "lamp");
        // Children written without a group land in the group "lamp", the default child group named
        // in describe, so a lamp nested directly in a lamp becomes a bulb.
        for (const auto& child : prototype->getGroup("lamp")) {
            bulbs.push_back(GPrototypeFactory::createInstance<Lamp>(child));
        }
    }

    bool lit = false;
    int color = 0;
    double glow = 0;
    std::vector<std::string> tags;
    GBlendMode blendMode = GBlendMode::NORMAL;
    Ref<GCurve> flicker;
    Ref<GTexture> texture;
    std::string note;
    std::vector<Ref<Lamp>> bulbs;
};

class Prototypes : public SceneTest {
protected:
    Prototypes() { GPrototypeFactory::registerClass(classOf<Lamp>()); }

    static Ref<Lamp> build(std::string_view xml) { return GPrototypeFactory::createInstance<Lamp>(prototypeOf(xml)); }
};

TEST_F(Prototypes, EveryKindOfMemberComesFromXmlAndSurvivesARoundTrip) {
    const auto glass = addTexture(1, 1, "glass");
    // Values are read leniently: "null" counts as true for a bool, 0x1Fpx gives 31 and "0.5 or so"
    // gives 0.5, the trailing text being dropped. The attribute stray and the group unknown match
    // no member and are passed over, even though NoSuchClass is no class. The note stays empty
    // because its flag keeps it out of automatic binding.
    const auto parsed = build(R"(
        <test_Lamp lit="null" color="0x1Fpx" glow="0.5 or so" tags="[a,b]" blendMode="ADD" texture="@glass" note="mine" stray="1">
            <p:flicker><GCurve/></p:flicker>
            <p:unknown><NoSuchClass/></p:unknown>
        </test_Lamp>)");
    const auto copy = GPrototypeFactory::createInstance<Lamp>(parsed->getPrototype(nullptr));
    for (const auto& lamp : {parsed, copy}) {
        EXPECT_TRUE(lamp->lit);
        EXPECT_EQ(lamp->color, 31);
        EXPECT_EQ(lamp->glow, 0.5);
        EXPECT_THAT(lamp->tags, ElementsAre("a", "b"));
        EXPECT_EQ(lamp->blendMode, GBlendMode::ADD);
        EXPECT_EQ(lamp->texture, glass);
        EXPECT_EQ(lamp->note, "");
        EXPECT_TRUE(lamp->flicker);
    }
    // The curve is held as a prototype of its own, so the copy builds a second one, while the
    // texture is a reference and is shared.
    EXPECT_NE(parsed->flicker, copy->flicker);
}

TEST_F(Prototypes, OnlyTheDefaultStateIsWrittenUntilAnotherIsApplied) {
    // A suffix lists the states that a value belongs to, joined by hyphens. Glow has no default
    // value, so it stays 0 at first, while color takes its 7 at once. The value under na is the
    // one used for a state that nothing names, hence -1 for "unheardOf".
    const auto lamp = build(R"(<lamp glow.over-pressed="0.5" color.default-over="7" glow.na="-1"/>)");
    EXPECT_EQ(lamp->glow, 0);
    EXPECT_EQ(lamp->color, 7);
    lamp->z2d_prototypeStates->applyState(lamp, "pressed");
    EXPECT_EQ(lamp->glow, 0.5);
    lamp->z2d_prototypeStates->applyState(lamp, "unheardOf");
    EXPECT_EQ(lamp->glow, -1);
}

TEST_F(Prototypes, AReferenceMayPrecedeItsPrototypeAndAMissingOneOnlyWarns) {
    const auto lamp = build(R"(
        <lamp>
            <lamp referenceId="bulb" glow="9"/>
            <lamp prototypeId="bulb" glow="2"/>
            <lamp referenceId="lost"/>
        </lamp>)");
    ASSERT_THAT(lamp->bulbs, SizeIs(3));
    // The 9 written on the reference gives way to the 2 of the prototype that it points to,
    // although that prototype comes later in the text.
    EXPECT_EQ(lamp->bulbs[0]->glow, 2);
    EXPECT_FALSE(lamp->bulbs[2]->z2d_prototypeStates);
    EXPECT_THAT(host.console.lines.back(), HasSubstr("Invalid prototype reference lost"));
}

TEST_F(Prototypes, ParametersAreLookedUpWhenBinding) {
    const auto prototype = prototypeOf(R"(<lamp glow="$dusk"/>)");
    // Set after the text was parsed and before the instance is made, which shows that the name is
    // resolved at binding.
    engine.getParameters()->z2d_parameters.set("dusk", 0.25);
    EXPECT_EQ(GPrototypeFactory::createInstance<Lamp>(prototype)->glow, 0.25);
}

TEST_F(Prototypes, BadInputIsAClearError) {
    const std::pair<const char*, const char*> cases[] = {
        {"<lamp><lamp></lamp>", "line"},
        {"<lamp><shades><Shade/></shades></lamp>", "[Invalid prototype type,Shade]"},
        {R"(<lamp blendMode="BRIGHT"/>)", "invalid value for type: GBlendMode"},
        {R"(<lamp glow="$dawn"/>)", "[Invalid parameter in prototype,dawn]"},
        {"<GTexture/>", "Invalid prototype class GTexture"},
        {R"(<lamp prototypeId="loop"><lamp referenceId="loop"/></lamp>)", "Prototype contains itself"},
    };
    for (const auto& [xml, message] : cases) {
        const std::string_view text = xml;
        EXPECT_THAT([&] { build(text); }, testing::ThrowsMessage<std::exception>(HasSubstr(message))) << xml;
    }
}

} // namespace
} // namespace duzeva::zentile
