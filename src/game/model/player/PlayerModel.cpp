/*
 * Builds the player's state from the initial data, then changes it through small methods that
 * mostly store a value and announce an event. `initialize` must run first: it creates the
 * `DuzevaPlayerVO` that holds level, experience, whistles and slot counts, and of the methods for
 * these only `getLevel` copes without it. Values are stored before `announce` dispatches, so a
 * listener that reads the model sees the new state. Train ride experience counts twice, towards
 * whistles and as ordinary experience.
 */
#include "game/model/player/PlayerModel.h"

#include "core/context/IApplicationContext.h"
#include "core/net/AbstractError.h"
#include "core/util/ArrayUtils.h"
#include "core/util/ReflectUtil.h"
#include "game/core/ModuleName.h"
#include "game/core/definitions/IDefinitionsDatabase.h"
#include "game/definitions/LocationDefinition.h"
#include "game/model/player/CrossPromoOffer.h"
#include "game/model/player/MessagesData.h"
#include "game/model/player/PackagesOffer.h"
#include "game/model/player/Player.h"
#include "game/model/player/PlayerModelEvent.h"
#include "game/model/purchases/IPurchaseService.h"
#include "game/model/purchases/PurchaseEvents.h"
#include "game/model/settings/IGameConfigurationService.h"
#include "game/model/settings/IGameSettingsDefinitions.h"
#include "runtime/Number.h"
#include "runtime/Text.h"

namespace duzeva::game {

namespace ReflectUtil = core::ReflectUtil;

void PlayerModel::describe(ClassBuilder<PlayerModel>& c) {
    c.inject(&PlayerModel::_context)
        .inject(&PlayerModel::_player)
        .inject(&PlayerModel::_gameConfigService)
        .inject(&PlayerModel::_gameSettingsDefinitions)
        .inject(&PlayerModel::_purchaseService)
        .inject(&PlayerModel::_definitions)
        .preDestroy(&PlayerModel::destroy);
}

void PlayerModel::initialize(const Value& initializeData) {
    const Value progress = ReflectUtil::getObjectField(initializeData, "trains_player");
    // The level, experience, whistle and slot methods work on this object, so it has to exist
    // before they are used. It and the day override come from the same "trains_player" section.
    _duzevaPlayerVO = make<DuzevaPlayerVO>(progress);
    readAccount(initializeData);
    readOffers(initializeData);
    _overrideDayPart = ReflectUtil::getBoolField(progress, "override_daypart");

    // Without the field the list stays as it was; a text such as "a,b" gives the two ids "a" and
    // "b".
    if (const auto messageIds = ReflectUtil::getStringField(initializeData, "ams_message")) {
        _adaptiveMessageAvailableToShowIds = text::split(*messageIds, ",");
    }
    readDestinationVariants(initializeData);

    const std::string locationId = ReflectUtil::getTextField(initializeData, "location");
    // An id that the definitions do not know leaves `_location` unchanged, which is null in a new
    // model, so users of `location` must expect null.
    if (_definitions->hasDefinition(ObjectType::LOCATION, locationId)) {
        _location = _definitions->get<LocationDefinition>(locationId);
    }
    _gameConfigService->initialize(initializeData);
}

void PlayerModel::readAccount(const Value& data) {
    const Value loginTypes = ReflectUtil::getObjectField(data, "login_types", false);
    // The presence of a key tells that the login is available, its value whether it is connected.
    // With "email" true, "facebook" false and no "apple_id", email is both, Facebook is available
    // only, and Apple is neither.
    const auto readLink = [&](const char* key) {
        return AccountLink{loginTypes.has(key), ReflectUtil::getBoolField(loginTypes, key, false)};
    };
    _email = readLink("email");
    _facebook = readLink("facebook");
    _apple = readLink("apple_id");

    const Value removal = ReflectUtil::getObjectField(data, "player_removal", false);
    _isMarkedForRemoval = ReflectUtil::getBoolField(removal, "is_marked_for_removal", false);
    _willBeRemovedAt = ReflectUtil::getFloatField(removal, "execute_at", false);
}

void PlayerModel::readOffers(const Value& data) {
    const auto section = [&](const char* key) { return ReflectUtil::getObjectField(data, key, false); };
    // A section that is missing leaves its member untouched, so in a new model null means that
    // there is no such offer or no messages.
    if (const Value offer = section("offer"); !offer.isNull()) {
        _packagesOffer = make<PackagesOffer>(offer, _purchaseService);
    }
    if (const Value offer = section("standard_offer"); !offer.isNull()) {
        _packagesOfferGems = make<PackagesOfferGems>(offer, _purchaseService);
    }
    if (const Value news = section("news_messages"); !news.isNull()) {
        _messages = make<MessagesData>(news);
    }
    if (const Value offer = section(ModuleName::CROSS_PROMO); !offer.isNull()) {
        _crossPromoOffer = make<CrossPromoOffer>(offer);
    }
}

void PlayerModel::readDestinationVariants(const Value& data) {
    // Variant 0 is present whatever the data holds. Items that do not parse as numbers are
    // skipped: "2,x,5" gives 0, 2 and 5.
    _destinationsVariants = {0};
    for (const std::string& item : text::split(ReflectUtil::getTextField(data, "destination_variants", false), ",")) {
        if (const auto variant = parseInt(item)) {
            _destinationsVariants.push_back(static_cast<int>(*variant));
        }
    }
}

void PlayerModel::destroy() {
    // From here on `getLevel` gives 0, and the other methods that read this object may no longer
    // be called.
    _duzevaPlayerVO = nullptr;
}

void PlayerModel::announce(const char* eventType) {
    _context->dispatch(make<PlayerModelEvent>(eventType));
}

int PlayerModel::getLevel() const {
    return _duzevaPlayerVO ? _duzevaPlayerVO->level() : 0;
}

void PlayerModel::setLevel(int value, double xpToReachNextLevel) {
    _duzevaPlayerVO->setLevel(value);
    // The old threshold is kept as the last level's experience, so it must be copied before the
    // next line overwrites it. With an old threshold of 500 and a new one of 900 the two values
    // end as 500 and 900; in the other order both would be 900.
    _duzevaPlayerVO->setExperienceLastLevel(_duzevaPlayerVO->experienceToReachNextLevel());
    _duzevaPlayerVO->setExperienceToReachNextLevel(xpToReachNextLevel);
    announce(PlayerModelEvent::LEVEL_CHANGED);
    announce(PlayerModelEvent::EXPERIENCE_CHANGED);
}

double PlayerModel::getExperience() const {
    return _duzevaPlayerVO->experience();
}

void PlayerModel::incrementExperience(double value) {
    _duzevaPlayerVO->incrementExperience(value);
    announce(PlayerModelEvent::EXPERIENCE_CHANGED);
}

void PlayerModel::incrementTrainRideExperience(double value) {
    _duzevaPlayerVO->incrementTrainRideExperience(value);
    const double gathered = _duzevaPlayerVO->trainRideExperience();
    const int perWhistle = _gameSettingsDefinitions->getSettingInt(GameSettingId::XP_FOR_WHISTLE);
    // The check for a positive price avoids dividing by zero and turns whistles off when the
    // setting is 0. At 100 points a whistle, 250 gathered points leave 50 and give (250 - 50) /
    // 100 = 2 whistles.
    if (perWhistle > 0 && gathered >= perWhistle) {
        const double left = std::fmod(gathered, perWhistle);
        _duzevaPlayerVO->setTrainRideExperience(left);
        // At the limit no whistles are added, yet the gathered points have already been cut to the
        // remainder, so they do not pile up for later.
        if (getWhistleCount() < _gameSettingsDefinitions->getSettingInt(GameSettingId::WHISTLE_MAX)) {
            incrementWhistles((gathered - left) / perWhistle);
        }
    }
    incrementExperience(value);
}

void PlayerModel::resetCurrentXP(double value) {
    _duzevaPlayerVO->resetCurrentXP(value);
    announce(PlayerModelEvent::EXPERIENCE_CHANGED);
}

double PlayerModel::getWhistleCount() const {
    return _duzevaPlayerVO->whistleCount();
}

void PlayerModel::incrementWhistles(double value) {
    const double cap = _gameSettingsDefinitions->getSettingInt(GameSettingId::WHISTLE_MAX);
    // With a limit of 10, a count of 9 and a value of 3, the sum of 12 is cut to 10. An unchanged
    // count returns early, without an event.
    const double count = std::min(getWhistleCount() + value, cap);
    if (count == getWhistleCount()) {
        return;
    }
    _duzevaPlayerVO->setWhistles(count);
    announce(PlayerModelEvent::WHISTLES_CHANGED);
}

void PlayerModel::useWhistle() {
    // Throws before anything changes, so callers must check the count first.
    if (getWhistleCount() == 0) {
        throw core::ThrownError(core::AbstractError::m("No whistle to use!"));
    }
    _duzevaPlayerVO->setWhistles(getWhistleCount() - 1);
    announce(PlayerModelEvent::WHISTLES_CHANGED);
}

void PlayerModel::incrementSlotsCountDepot(int value) {
    _duzevaPlayerVO->setTrainSlotsCountDepot(_duzevaPlayerVO->trainSlotsCountDepot() + value);
    announce(PlayerModelEvent::TRAINS_SLOTS_CHANGED_DEPOT);
}

void PlayerModel::incrementSlotsCountLocal(int value) {
    _duzevaPlayerVO->setTrainSlotsCountLocal(_duzevaPlayerVO->trainSlotsCountLocal() + value);
    announce(PlayerModelEvent::TRAINS_SLOTS_CHANGED_LOCAL);
}

void PlayerModel::incrementSlotsCountInternational(int value) {
    _duzevaPlayerVO->setTrainSlotsCountInternational(_duzevaPlayerVO->trainSlotsCountIt() + value);
    announce(PlayerModelEvent::TRAINS_SLOTS_CHANGED_INTERNATIONAL);
}

void PlayerModel::incrementInternationalTrainAcceptors(int value) {
    _duzevaPlayerVO->setInternationalTrainAcceptors(_duzevaPlayerVO->internationalTrainAcceptors() + value);
    announce(PlayerModelEvent::INTERNATIONAL_TRAIN_ACCEPTORS_CHANGED);
}

void PlayerModel::setPackageOffer(Ref<PackagesOffer> offer) {
    _packagesOffer = std::move(offer);
    announce(PlayerModelEvent::PACKAGE_OFFER_CHANGED);
}

void PlayerModel::setCrossPromoOffer(Ref<CrossPromoOffer> offer) {
    _crossPromoOffer = std::move(offer);
    announce(PlayerModelEvent::CROSS_PROMO_CHANGED);
}

// Null stands both for an unknown type and for a known type with no current offer.
Ref<IPromoOffer> PlayerModel::getPromoOfferByType(const std::string& type) const {
    if (type == PromoOfferType::PACKAGE_OFFER) {
        return _packagesOffer;
    }
    if (type == PromoOfferType::CROSS_PROMO_OFFER) {
        return _crossPromoOffer;
    }
    return nullptr;
}

void PlayerModel::setMessages(Ref<MessagesData> messagesData) {
    _messages = std::move(messagesData);
    announce(PlayerModelEvent::MESSAGES_CHANGED);
}

void PlayerModel::onMessagesShowed() {
    if (_messages) {
        _messages->setReadCount(0);
        announce(PlayerModelEvent::MESSAGES_CHANGED);
    }
}

void PlayerModel::addDestinationVariant(int variant) {
    if (std::ranges::count(_destinationsVariants, variant) == 0) {
        _destinationsVariants.push_back(variant);
    }
}

bool PlayerModel::isAdaptiveMesageAvailableToShow(const std::string& id) const {
    return std::ranges::count(_adaptiveMessageAvailableToShowIds, id) > 0;
}

void PlayerModel::removeIdFromAdaptiveMessageIds(const std::string& id) {
    core::ArrayUtils::removeItem(_adaptiveMessageAvailableToShowIds, id);
}

// Announces even when the location is the same as before, and the result is true in every case.
bool PlayerModel::setLocation(Ref<LocationDefinition> location) {
    _location = std::move(location);
    announce(PlayerModelEvent::LOCATION_CHANGED);
    return true;
}

} // namespace duzeva::game
