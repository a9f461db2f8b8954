/*
 * Runs small fixture types through the class description layer: they describe themselves to a
 * ClassBuilder, and the tests then inspect the resulting Class, create objects from it, go through
 * their properties and inject a member. Post is the described base, PlainPost describes nothing,
 * and Semaphore names PlainPost as its base, so what it inherits from Post has to pass through the
 * silent class between them.
 */
#include "runtime/Object.h"

#include <gmock/gmock.h>

#include <array>

namespace duzeva {
namespace {

enum class Aspect { Stop, Clear };

// The names stand in the order of the enumerators, so index 1, "CLEAR", belongs to Aspect::Clear.
// The array is static, which keeps the returned span valid after the call.
std::span<const std::string_view> enumNames(Aspect) {
    static constexpr std::array<std::string_view, 2> NAMES{"STOP", "CLEAR"};
    return NAMES;
}

struct Spot {
    int x = 0;
};

struct Post : virtual Object {
    static void describe(ClassBuilder<Post>& c) {
        c.path("line.Post")
            .inject(&Post::neighbour)
            .preDestroy(&Post::fell)
            .property("height", &Post::height, &Post::setHeight);
    }

    double height() const { return _height; }
    // Negative heights become 0, and so does NaN, because std::max keeps its first argument when
    // the comparison is false.
    void setHeight(double metres) { _height = std::max(0.0, metres); }
    void fell() { _height = 0; }

    Ref<Post> neighbour;

private:
    double _height = 1;
};

struct PlainPost : Post {};

struct Semaphore : PlainPost {
    static void describe(ClassBuilder<Semaphore>& c) {
        c.base<PlainPost>()
            .constructor<std::string>()
            .component(&Semaphore::lamp, "imgLamp")
            .property("aspect", &Semaphore::aspect)
            .property("spot", &Semaphore::spot)
            .property("routes", &Semaphore::routes)
            .readOnly("name", [](Semaphore& semaphore) { return semaphore.name; })
            .extension(Spot{7});
    }

    // Records what getClass() answers while the constructor is still running; a test compares it
    // with the finished class.
    explicit Semaphore(std::string name) : name(std::move(name)), classWhileConstructing(&getClass()) {}

    std::string name;
    const Class* classWhileConstructing;
    Aspect aspect = Aspect::Stop;
    Spot spot;
    std::vector<std::string> routes;
    Weak<Semaphore> lamp;
};

TEST(Class, InheritsMembersThroughAClassThatDescribesNothing) {
    const Class& type = classOf<Semaphore>();
    ASSERT_EQ(type.members().size(), 2u);
    EXPECT_EQ(&type.members()[0].type(), Class::find("line.Post"));
    EXPECT_EQ(type.members()[1].name, "imgLamp");
    // Post registers fell, yet the derived class does not list it, unlike Post's member and
    // property, which are inherited.
    EXPECT_TRUE(type.preDestroyMethods().empty());
    EXPECT_EQ(type.extension<Spot>()->x, 7);

    std::vector<std::string> types;
    for (const Property* property : type.properties()) {
        types.push_back(property->typeName);
    }
    // Inherited properties come first, then the class's own in the order of their description. A
    // vector of strings is reported as an array of Dynamic.
    EXPECT_THAT(types, testing::ElementsAre("Float", "Aspect", "Spot", "Array<Dynamic>", "String"));
}

TEST(Class, CreatesFromValues) {
    const auto semaphore = cast<Semaphore>(classOf<Semaphore>().create(Value::list({"Home"}).items()));
    EXPECT_EQ(readProperty(semaphore, "name"), "Home");
    EXPECT_EQ(semaphore->classWhileConstructing, &classOf<Semaphore>());
    EXPECT_TRUE(classOf<Post>().isInstance(classOf<PlainPost>().create()));
    EXPECT_THROW(classOf<Semaphore>().create(), Exception);
}

TEST(Class, PropertiesConvertAndGoThroughTheirAccessors) {
    const auto semaphore = make<Semaphore>("Home");
    writeProperty(semaphore, "height", -3);
    writeProperty(semaphore, "aspect", "CLEAR");
    writeProperty(semaphore, "spot", toValue(Spot{4}));
    writeProperty(semaphore, "routes", Value::list({"north", 2}));
    // The written -3 went through setHeight, which raised it to 0; a direct write to the field
    // would read back as -3.
    EXPECT_EQ(readProperty(semaphore, "height"), 0);
    EXPECT_EQ(semaphore->aspect, Aspect::Clear);
    EXPECT_EQ(semaphore->spot.x, 4);
    // The number 2 was converted to text on its way into the vector of strings.
    EXPECT_THAT(semaphore->routes, testing::ElementsAre("north", "2"));

    EXPECT_THROW(writeProperty(semaphore, "height", "tall"), CastException);
    EXPECT_THROW(writeProperty(semaphore, "aspect", "PURPLE"), CastException);
    EXPECT_THROW(writeProperty(semaphore, "name", "Distant"), Exception);
    EXPECT_THROW(readProperty(semaphore, "colour"), Exception);
}

TEST(Class, MembersAreClearedAtTheEndOfTheFrameUnlessInjectedAgain) {
    const Member& neighbour = classOf<Post>().members()[0];
    const Weak<Post> post = make<Post>();
    post->clearMembersLater();
    // Setting the member after the request to clear counts as injecting it again, so it outlasts
    // the next collection. The post then refers to itself, and as the local is Weak, that
    // reference is what keeps it alive.
    neighbour.set(post, post);
    collectGarbage();
    ASSERT_TRUE(post);

    post->clearMembersLater();
    // The second request is not followed by a set. The member still holds until collectGarbage
    // clears it, and with it goes the last reference to the post.
    EXPECT_TRUE(post->neighbour);
    collectGarbage();
    EXPECT_FALSE(post);
}

} // namespace
} // namespace duzeva
