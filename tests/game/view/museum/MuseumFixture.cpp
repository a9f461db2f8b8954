/*
 * Sets up and tears down the game that the museum tests share. The constructor loads the sample
 * world, start fills in the player's collection, level and profile before it starts the game, and
 * prepare loads a UI package and maps its factory for the screens. The take methods return what
 * the game recorded and empty the record, so a test can check one step at a time.
 */
#include "MuseumFixture.h"

#include "core/time/IdTimer.h"
#include "game/core/ObjectType.h"
#include "game/core/StaticContext.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/core/localization/ILocalization.h"
#include "game/definitions/LocomotiveDefinition.h"
#include "game/definitions/MuseumLevelDefinition.h"
#include "game/definitions/TrainSetDefinition.h"
#include "game/definitions/WagonDefinition.h"
#include "game/model/content/PictureDataIds.h"
#include "game/model/museum/MuseumModel.h"
#include "game/services/content/ResourcesContext.h"
#include "game/services/content/ResourcesIdsFactory.h"
#include "game/view/widgets/AttributeRendererFactory.h"
#include "runtime/Json.h"
#include "ui/input/TextInputWrapper.h"

namespace duzeva::game {

// World and shop layout are set before start, so a test may still replace definitions between
// construction and start.
MuseumFixture::MuseumFixture() {
    TestContent::useSampleWorld(game);
    game.shopLayout = TestContent::source("layouts/shop_player.json");
}

// Clears what lives outside the fixture: the text input's host, the cached renderers and the
// timers. Derived destructors run first, so they have already ended their screens.
MuseumFixture::~MuseumFixture() {
    ui::TextInputWrapper::init(nullptr);
    // The pooled rows belong to this test's package, as they would to one game's.
    AttributeRendererFactory::clearCached();
    core::IdTimer::killAll();
}

// The collection is a comma-separated list of ids, and "" means none collected. Data and profile
// are passed as JSON before the game starts; localization is mapped after that, into the running
// game's context. The player is at level 4.
void MuseumFixture::start(const std::string& collected, int confirmed, const std::string& locale) {
    game.addData(toJson(Value::map({{"museum2", Value::map({{"data", collected}, {"confirmed", confirmed}})},
                                    {"trains_player", Value::map({{"level", 4}})}})));
    game.profile = toJson(Value::map({{"first_name", "Ada"}, {"last_name", "Brunel"}, {"locale", locale}}));
    game.start();
    StaticContext::setLocalization(texts);
    game.context->mapBorrowed<ILocalization>(texts);
}

void MuseumFixture::prepare(bool phone) {
    // A package that the test loaded itself is kept, and `phone` then has no effect. The scrolling
    // test uses this for its own phone size.
    if (!factory) {
        load(phone);
    }
    game.context->mapBorrowed<ui::UIFactory>(factory);
}

// `content` is an optional that has to be filled before this call, since it is dereferenced
// without a check.
void MuseumFixture::servePictures() {
    using Ids = ResourcesIdsFactory;
    const auto serve = [this](const std::string& id) { content->serve(id, TestContent::built(id)); };
    for (const char* era :
         {PictureDataGuiId::MUSEUM_STEAM, PictureDataGuiId::MUSEUM_DIESEL, PictureDataGuiId::MUSEUM_ELECTRIC,
          PictureDataGuiId::MUSEUM_MAGLEV, PictureDataGuiId::MUSEUM_HYPERLOOP}) {
        serve(Ids::getGUI(era));
    }
    const auto definitions = game.get<IDefinitionsDatabase>();
    for (const auto& level : definitions->getAll<MuseumLevelDefinition>()) {
        serve(Ids::getMuseumLevelResourceId(level->imageName()));
        // A level may name a reward that has no definition; it gets no thumbnail, as looking it up
        // is possible just for those that exist.
        if (definitions->hasDefinition(level->rewardType(), level->rewardDefId())) {
            serve(ResourcesContext::getThumbResourceId(
                definitions->getDefinition(level->rewardType(), level->rewardDefId())));
        }
    }
    serve(Ids::getContractorAvatarResourceId(PictureDataCommonId::AVATAR_BILL));
    for (const auto& locomotive : definitions->getAll<LocomotiveDefinition>()) {
        content->serveBuiltPart(locomotive);
    }
    // Wagons need both their built part and a thumbnail, while locomotives get just the part here.
    for (const auto& wagon : definitions->getAll<WagonDefinition>()) {
        content->serveBuiltPart(wagon);
        serve(ResourcesContext::getThumbResourceId(wagon));
    }
}

// Fetched from the game on each call, so it is the model of the game now running, even after a
// second start.
Ref<MuseumModel> MuseumFixture::museum() const {
    return game.get<MuseumModel>();
}

Ref<LocomotiveDefinition> MuseumFixture::locomotive(const std::string& id) const {
    return game.definition<LocomotiveDefinition>(id);
}

std::vector<RecordingGUI::Opening> MuseumFixture::takeScreens() {
    // The language leaves a moved-from vector in an unspecified state, so it is cleared
    // explicitly.
    auto screens = std::move(game.gui()->screens);
    game.gui()->screens.clear();
    return screens;
}

std::vector<std::string> MuseumFixture::takeTracking() {
    std::vector<std::string> actions;
    for (const auto& [action, properties] : game.tracking()->events) {
        // An action without properties stands alone; otherwise its JSON follows after a space, as
        // in `track.trackingMuseumOpen {"type":"home"}`.
        actions.push_back(properties.isNull() ? action : action + " " + toJson(properties));
    }
    game.tracking()->events.clear();
    return actions;
}

} // namespace duzeva::game
