/*
 * Covers how long objects live and what refers to them. An object from make stays until a
 * collectGarbage that finds it unreferenced: Ref and a bound Callback hold it, Weak does not and
 * turns empty once it is freed. The remaining tests cover casts between interfaces, equality and
 * argument adaption of callbacks, and the index checks of List.
 */
#include "runtime/Callback.h"
#include "runtime/List.h"

#include <gmock/gmock.h>

namespace duzeva {
namespace {

struct IBell : virtual Object {
    virtual void ring() = 0;
};

struct IHorn : virtual Object {
    virtual void honk() = 0;
};

// Both interfaces inherit Object virtually, so an Engine has a single Object part whichever
// interface it is reached through.
struct Engine : IBell, IHorn {
    void ring() override { ++rings; }
    void honk() override { ++honks; }
    void couple(Engine* other) { next = other; }
    void rename(const std::string& text) { name = text; }

    int rings = 0;
    int honks = 0;
    std::string name;
    Ref<Engine> next;
};

struct LoudEngine : Engine {
    void ring() override { rings += 10; }
};

TEST(Object, IsFreedBetweenFramesUnlessTakenUpAgain) {
    Engine* engine = make<Engine>();
    const Weak<Engine> weak = engine;
    // Taken up through the second interface before the collection, this reference alone carries
    // the engine over it.
    Ref<IHorn> again = engine;
    collectGarbage();
    EXPECT_EQ(classOf<Engine>().liveCount(), Class::census()["Engine"]);
    ASSERT_TRUE(weak);

    again = nullptr;
    // Dropping the last Ref does not free the object at once; that waits for the next collection.
    EXPECT_TRUE(weak);
    collectGarbage();
    EXPECT_FALSE(weak);
    EXPECT_FALSE(Class::census().contains("Engine"));
    EXPECT_THROW(weak->ring(), NullException);
    EXPECT_THROW(again->honk(), NullException);
}

TEST(Object, ALongChainIsFreedInOnePassWithoutRecursion) {
    auto head = make<Engine>();
    const Weak<Engine> tail = head;
    for (int i = 0; i < 200'000; ++i) {
        const auto engine = make<Engine>();
        // Each new engine points at the former head, so the first one made ends up as the tail.
        // Freeing 200,000 links by nested destructor calls could exhaust the stack.
        engine->next = std::exchange(head, engine);
    }
    head = nullptr;
    collectGarbage();
    EXPECT_FALSE(tail);
}

TEST(Object, CastsTellNullFromAMismatch) {
    const Ref<IBell> bell = make<Engine>();
    EXPECT_TRUE(sameObject(cast<IHorn>(bell), bell));
    EXPECT_FALSE(as<LoudEngine>(bell));
    EXPECT_THROW(cast<LoudEngine>(bell), CastException);
    // A null reference casts to null without an error, while an object of the wrong type throws.
    // With as, a mismatch gives null too.
    EXPECT_FALSE(cast<Engine>(Ref<IBell>()));
    EXPECT_FALSE(as<Engine>(Value(7)));
    EXPECT_THROW(cast<Engine>(Value(7)), CastException);
}

TEST(Object, AConstructorThatThrowsLeavesNothingDangling) {
    struct Faulty : Engine {
        Faulty(Callback<>& listener, Weak<Engine>& weak, Ref<Engine>& holder) {
            // The object hands itself out in three ways before it fails: as a callback target, a
            // weak reference and a counted one.
            listener = bound(this, &Faulty::ring);
            weak = this;
            holder = this;
            throw Exception("Boiler burst");
        }
    };
    Callback<> listener;
    Weak<Engine> weak;
    Ref<Engine> holder;
    EXPECT_THROW(make<Faulty>(listener, weak, holder), Exception);

    EXPECT_TRUE(listener.isDead());
    EXPECT_FALSE(weak);
    // A callback whose object is gone does nothing when called, unlike an empty Callback, which
    // throws NullException.
    listener();
    // This Ref outlived the failed constructor, so letting go of it and collecting afterwards must
    // both cope with an object that was never completed.
    holder = nullptr;
    collectGarbage();
}

TEST(Callback, EqualsTheSameMethodOfTheSameObject) {
    const auto engine = make<LoudEngine>();
    const Callback<> ring = bound(engine, &IBell::ring);
    // The method is virtual, so pointers to it taken through IBell, Engine and LoudEngine all
    // reach LoudEngine::ring on this object and compare equal.
    EXPECT_TRUE(ring == bound(engine, &Engine::ring));
    EXPECT_TRUE(ring == bound(engine, &LoudEngine::ring));
    EXPECT_FALSE(ring == bound(engine, &IHorn::honk));
    EXPECT_FALSE(ring == bound(make<LoudEngine>(), &IBell::ring));
    EXPECT_TRUE(unowned(&collectGarbage) == unowned(&collectGarbage));
    ring();
    EXPECT_EQ(engine->rings, 10);
}

TEST(Callback, KeepsItsObjectAliveUntilUnbound) {
    const Weak<Engine> engine = make<Engine>();
    const Callback<> before = bound(engine, &Engine::honk);
    collectGarbage();
    before();
    // From here on the earlier callback neither reaches the engine nor holds it. Of the three
    // calls the first and the last count, which makes 2 honks.
    engine->unbindAll();
    before();
    {
        const Callback<> after = bound(engine, &Engine::honk);
        EXPECT_FALSE(after == before);
        after();
    }
    EXPECT_EQ(engine->honks, 2);
    collectGarbage();
    EXPECT_FALSE(engine);
    EXPECT_THROW(Callback<>()(), NullException);
}

TEST(Callback, SurvivesBeingDroppedInItsOwnCall) {
    Callback<> callback;
    std::string heard;
    Engine* engine = make<Engine>();
    callback = bound(engine, [&, engine, text = std::string(100, 'x')] {
        // The lambda drops the callback that owns it while it is still running. Its captures must
        // last until the call returns, or the read of text below would touch freed memory.
        callback = nullptr;
        engine->ring();
        heard = text;
    });
    collectGarbage();
    callback();
    EXPECT_EQ(heard.size(), 100u);
}

TEST(Callback, AdaptsItsArgumentsToTheHandler) {
    const auto engine = make<Engine>();
    Callback<std::string>(bound(engine, &Engine::rename))("Comet");
    // A handler may take fewer arguments than the callback passes; here both are dropped.
    Callback<int, int>(bound(engine, &Engine::ring))(1, 2);
    Callback<int>(unowned([&](auto count) { engine->honks = count; }))(3);
    EXPECT_EQ(std::tuple(engine->name, engine->rings, engine->honks), std::tuple("Comet", 1, 3));

    const Callback<Object*> couple = bound(engine, &Engine::couple);
    couple(make<LoudEngine>());
    EXPECT_TRUE(engine->next);
    // The callback promises an Object* but the handler wants an Engine*, so the type is checked at
    // the call.
    EXPECT_THROW(couple(make<List<int>>()), CastException);
}

TEST(List, ChecksEveryIndex) {
    const auto list = make<List<int>>(std::vector{1, 2});
    // An index equal to the size appends, giving 1, 2, 3. The remove that follows goes by value:
    // removing index 1 would have left 1, 3.
    list->insert(2, 3);
    EXPECT_TRUE(list->remove(1));
    EXPECT_THAT(list->items(), testing::ElementsAre(2, 3));
    EXPECT_THROW(list->at(-1), RangeException);
    EXPECT_THROW(list->removeAt(2), RangeException);
    EXPECT_THROW(list->insert(3, 0), RangeException);
}

} // namespace
} // namespace duzeva
