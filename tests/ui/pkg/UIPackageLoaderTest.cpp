/*
 * Loads small archives built in memory through a UIFactory and checks what the package then holds
 * or which error is reported. The fixture records each outcome as a string, so a test also sees
 * when a load reports twice or not at all. Image loading is steered through static settings of
 * UIPackageLoader, and SlowLoader stands in for the decoder where a test decides when an image
 * completes or fails. The last test covers the property map file on its own, without a load.
 */
#include "ui/pkg/UIPackageLoader.h"

#include "host/testing/RecordingGraphics.h"
#include "support/core/Frames.h"
#include "support/ui/TestPackage.h"
#include "ui/pkg/UIPackageConfig.h"

namespace duzeva::ui::headless {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// Completes when the test says so. It cannot start on "throws.png".
class SlowLoader final : public ITextureLoader {
public:
    // Lists the loaders in the order of their start and keeps them alive, so a test can complete
    // them later. Being static, it outlives a test and is cleared by the fixture.
    static inline std::vector<Ref<SlowLoader>> started;

    SlowLoader(std::string name, core::ByteArray*) : _name(std::move(name)) {}

    // The loader is chosen by its class object, so the constructor must be registered here for
    // instances to be created from a name and the bytes.
    static void describe(ClassBuilder<SlowLoader>& c) { c.constructor<std::string, Ref<core::ByteArray>>(); }

    void start(const Callback<ITextureLoader*>& success, const Callback<UIError>& failure) override {
        // Thrown before the callbacks are stored, so this loader never appears in `started`.
        if (_name == "texture/throws.png") {
            throw Exception("no decoder");
        }
        succeed = success;
        fail = failure;
        started.emplace_back(this);
    }
    void cancel() override { isCancelled = true; }
    const std::string& getName() const override { return _name; }
    Ref<Object> getResult() const override { return nullptr; }

    Callback<ITextureLoader*> succeed;
    Callback<UIError> fail;
    bool isCancelled = false;

private:
    std::string _name;
};

class PackageLoading : public ViewTest {
protected:
    PackageLoading() {
        factory->initHandlers(unowned([this] { outcomes.push_back("success"); }),
                              unowned([this](const UIError& error) { outcomes.push_back(error.toString()); }));
    }

    ~PackageLoading() override {
        // These settings are static and would otherwise carry over into the next test.
        UIPackageLoader::TEXTURE_LOADER_CLASS = nullptr;
        UIPackageLoader::DELAYED_TEXTURE_LOAD = false;
        UIPackageLoader::PARALLEL_LOADERS = 10;
        SlowLoader::started.clear();
    }

    void start(const PackageFiles& files) { factory->initialize(archiveOf(files), nullptr, framework); }

    host::Installed<host::RecordingGraphics> graphics;
    const std::string png{host::viewAsText(host::Image(2, 2).encodePng())};
    std::vector<std::string> outcomes;
};

TEST_F(PackageLoading, FilesEachMemberByItsPath) {
    start({{"model/shop/item.TXT", "old"},
           {"model/shop/item.TXT", "new"},
           {"model/data.json", "{}"},
           {"fonts/a.fnt", "font"},
           {"animation/spine/fx/coin.json", "skeleton"},
           {"animation/spine/a.xml", R"(<a> <animation id="pop"> <tweenSequence/> </animation> </a>)"},
           {"metadata/CONFIG.XML", "<config> <height>325</height></config>"},
           {"texture/icons/a.b.png", png},
           {"texture/atlas.png", png},
           {"texture/atlas.xml", "<TextureAtlas/>"}});
    ASSERT_THAT(outcomes, ElementsAre("success"));
    const Ref package = factory->uiPackage();
    // Only the .TXT member counts as a model, named without its folder and extension. Of two
    // members with the same path the later one wins.
    EXPECT_THAT(package->models(), ElementsAre("shop/item"));
    EXPECT_EQ(package->getTextFile("model/shop/item.TXT"), "new");
    EXPECT_THAT(package->getFontNames(), ElementsAre("fonts/a.fnt"));
    // A skeleton is found by its bare file name, whatever folder it lies in, and an animation by
    // the id within its file.
    EXPECT_EQ(package->getSpineAnimation("coin"), "skeleton");
    EXPECT_TRUE(package->getAnimation("pop"));
    // The image that has an XML file of the same name is not listed as a texture. Just the last
    // extension is cut off, so a.b.png becomes a.b.
    EXPECT_THAT(package->textures(), ElementsAre("icons/a.b"));
    EXPECT_EQ(framework->deviceScale(), 2);

    // Fetched before the package is disposed, to show that the texture goes with it while the
    // factory still knows the members.
    const Ref texture = cast<Texture>(factory->getTexture("icons/a.b"));
    package->dispose();
    EXPECT_TRUE(texture->isDisposed);
    EXPECT_TRUE(factory->hasItem("model/data.json"));
}

TEST_F(PackageLoading, AnUnreadableArchiveFailsOnce) {
    factory->initialize({'n', 'o', 'p', 'e'}, nullptr, framework);
    EXPECT_THAT(outcomes, ElementsAre("9111 Failed to read ZIP: Invalid Zip Data"));
    EXPECT_EQ(factory->uiPackage(), nullptr);
}

TEST_F(PackageLoading, AMalformedStyleFileFailsLikeTheArchive) {
    // The tag is never closed, so the XML parser's error has to arrive through the failure handler
    // instead of leaving initialize().
    start({{"style/a.xml", "<Styles"}});
    EXPECT_THAT(outcomes, ElementsAre(StartsWith("9111 Failed to read ZIP: ")));
}

/// The archive with the CRC-32 in the local header of the member `name` changed.
host::Bytes withWrongCrcOf(host::Bytes archive, const std::string& name) {
    // Offsets within a ZIP local file header, counted from its signature `PK\3\4`.
    constexpr std::size_t CRC_AT = 14;
    constexpr std::size_t NAME_LENGTH_AT = 26;
    constexpr std::size_t NAME_AT = 30;
    // The bound keeps the fixed 30 bytes of a header within the archive, so the signature and
    // length bytes can be read without further checks.
    for (std::size_t at = 0; at + NAME_AT <= archive.size(); ++at) {
        if (archive[at] != 'P' || archive[at + 1] != 'K' || archive[at + 2] != 3 || archive[at + 3] != 4) {
            continue;
        }
        const std::size_t length = archive[at + NAME_LENGTH_AT] | archive[at + NAME_LENGTH_AT + 1] << 8;
        if (host::viewAsText(host::ByteView(archive).subspan(at + NAME_AT, length)) == name) {
            // Flipping all bits of one byte is sure to give another checksum, while the member's
            // data stays as it was.
            archive[at + CRC_AT] ^= 0xff;
            return archive;
        }
    }
    // ADD_FAILURE marks the test as failed without returning, so it can be used in a function that
    // returns a value.
    ADD_FAILURE() << name << " is not in the archive";
    return archive;
}

TEST_F(PackageLoading, AMemberThatFailsItsCheckFailsTheLoadAsItIsReached) {
    const PackageFiles files{{"model/a.TXT", "first model"},
                             {"model/b.TXT", std::string(5000, 'b')},
                             {"style/a.xml", "<Styles/>"},
                             {"texture/a.png", png},
                             {"texture/b.png", png}};
    const struct {
        const char* member;
        const char* outcome;
    } cases[] = {
        {"model/b.TXT", "9111 Failed to read ZIP: The member \"model/b.TXT\" fails its CRC-32 check"},
        {"texture/a.png", "9111 Failed to read ZIP: The member \"texture/a.png\" fails its CRC-32 check"},
        {"", "success"},
    };
    for (const auto& [member, outcome] : cases) {
        SCOPED_TRACE(member);
        outcomes.clear();
        // A new factory for each case, so that a package from an earlier case cannot be mistaken
        // for the result of this one.
        const auto loading = make<UIFactory>();
        loading->initHandlers(unowned([this] { outcomes.push_back("success"); }),
                              unowned([this](const UIError& error) { outcomes.push_back(error.toString()); }));
        const host::Bytes archive = archiveOf(files);
        // Without a member name the archive goes in unchanged, which shows that the same five
        // files load when no checksum is touched.
        loading->initialize(*member ? withWrongCrcOf(archive, member) : archive, nullptr, framework);
        EXPECT_THAT(outcomes, ElementsAre(outcome));
        EXPECT_EQ(loading->uiPackage() != nullptr, !*member);
    }
}

TEST_F(PackageLoading, AnImageThatCannotBeDecodedEndsTheLoad) {
    // Whatever lies under texture/ is taken for an image, even a .txt file. The good image before
    // it does not add a success.
    start({{"texture/a.png", png}, {"texture/readme.txt", "hello"}});
    EXPECT_THAT(outcomes, ElementsAre("0 UI Texture loading failed: Failed to load texture texture/readme.txt"));
}

TEST_F(PackageLoading, AnImageLoaderThatThrowsFailsTheLoad) {
    UIPackageLoader::TEXTURE_LOADER_CLASS = &classOf<SlowLoader>();
    start({{"texture/throws.png", ""}});
    EXPECT_THAT(outcomes, ElementsAre("9111 Failed to read ZIP: no decoder"));
}

TEST_F(PackageLoading, AnErrorOfAHandlerIsNotSwallowed) {
    // Both handlers throw, so the first load raises from the success handler and the second from
    // the failure handler. Neither exception may be caught by the loader and reported as a load
    // error.
    const auto raise = [] { throw Exception("in the handler"); };
    factory->initHandlers(unowned(raise), unowned(raise));
    EXPECT_THAT([&] { start({}); }, testing::ThrowsMessage<Exception>("in the handler"));
    EXPECT_THAT([&] { start({{"texture/a.png", "no picture"}}); }, testing::ThrowsMessage<Exception>("in the handler"));
}

TEST_F(PackageLoading, DelayedImagesAreDecodedOnTheNextFrame) {
    core::Frames frames;
    UIPackageLoader::DELAYED_TEXTURE_LOAD = true;
    // The limit counts loaders at work at the same time, not images per frame: even with a limit
    // of 1, a single step completes both.
    UIPackageLoader::PARALLEL_LOADERS = 1;
    start({{"texture/a.png", png}, {"texture/b.png", png}});
    EXPECT_THAT(outcomes, IsEmpty());
    frames.step();
    EXPECT_THAT(outcomes, ElementsAre("success"));
    EXPECT_THAT(factory->uiPackage()->textures(), ElementsAre("a", "b"));
}

TEST_F(PackageLoading, SlowImagesAreLimitedInNumberAndAFailureCancelsTheRest) {
    UIPackageLoader::TEXTURE_LOADER_CLASS = &classOf<SlowLoader>();
    UIPackageLoader::PARALLEL_LOADERS = 2;
    start({{"texture/a.png", ""}, {"texture/b.png", ""}, {"texture/c.png", ""}, {"texture/d.png", ""}});
    // A reference, so the checks below see the loaders that are started later.
    const auto& started = SlowLoader::started;
    ASSERT_EQ(started.size(), 2u);
    // Two of four images run at first. When b completes, its place is taken by c, which becomes
    // started[2].
    started[1]->succeed(started[1]);
    ASSERT_EQ(started.size(), 3u);

    started[0]->fail(UIError("broken"));
    EXPECT_TRUE(started[2]->isCancelled);
    // A success that arrives after the cancellation must not start d or report a second outcome.
    started[2]->succeed(started[2]);
    EXPECT_EQ(started.size(), 3u);
    EXPECT_THAT(outcomes, ElementsAre("0 UI Texture loading failed: broken"));
}

struct Base : public virtual Object {
    static void describe(ClassBuilder<Base>& c) {
        // The setters are registered as z, then x, to show that the file sorts them. `area` cannot
        // be set and so is left out of the file.
        c.property("z", &Base::number).property("x", &Base::number).readOnly("area", &Base::number);
    }

    double number = 0;
};

struct Derived final : Base {
    // Registers x again as an int, so the class lists x as Int while z is inherited as Float.
    static void describe(ClassBuilder<Derived>& c) { c.base<Base>().property("x", &Derived::x); }

    int x = 0;
};

TEST(PropertyMapFile, ListsInheritedSettersAndALaterBlockReplacesAClass) {
    const host::Bytes file = UIPackage::createPropertyMap({{"D", &classOf<Derived>()}, {"B", &classOf<Base>()}});
    // Each block is a class name followed by pairs of property and type lines, with an empty line
    // between blocks. Classes are sorted too: D is passed first but written last.
    EXPECT_EQ(host::viewAsText(file), "B\nx\nFloat\nz\nFloat\n\nD\nx\nInt\nz\nFloat");

    const Ref package = make<UIPackage>();
    package->addPropertyMap("first", file);
    package->addPropertyMap("second", host::viewAsBytes("B\ny\nBool\nuntyped"));
    // The second map describes B alone, so D keeps its entries while B loses x instead of having
    // both maps merged. A last property without a type line exists but has no type.
    EXPECT_EQ(package->getPropertyType("D", "x"), "Int");
    EXPECT_FALSE(package->hasProperty("B", "x"));
    EXPECT_TRUE(package->hasProperty("B", "untyped"));
    EXPECT_EQ(package->getPropertyType("B", "untyped"), std::nullopt);
}

} // namespace
} // namespace duzeva::ui::headless
