#pragma once

#include "game/model/player/DuzevaPlayerVO.h"
#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>
#include <vector>

namespace duzeva::game {

class CrossPromoOffer;
class IPromoOffer;
class LocationDefinition;
class MessagesData;
class PackagesOffer;
class PackagesOfferGems;
class Player;

/// The logged-in player: progress, account, offers and news. A change is stored first, and then announced as a
/// `PlayerModelEvent`.
class IPlayerModel : public virtual Object {
public:
    /// Reads the whole initial data.
    virtual void initialize(const Value& initializeData) = 0;
    /// Notes that the start-up has set up every model.
    virtual void modelsInitialized() = 0;
    virtual bool isModelsInitialized() const = 0;

    virtual Ref<Player> player() const = 0;
    /// Null before `initialize` and after the game has ended.
    virtual Ref<DuzevaPlayerVO> duzevaPlayer() const = 0;

    // Which logins can be linked to the account, and which are
    virtual bool connectWithEmailAvailable() const = 0;
    virtual bool connectWithFacebookAvailable() const = 0;
    virtual bool connectWithAppleAvailable() const = 0;
    virtual bool connectedWithEmail() const = 0;
    virtual void setConnectedWithEmail(bool value) = 0;
    virtual bool connectedWithFacebook() const = 0;
    virtual void setConnectedWithFacebook(bool value) = 0;
    virtual bool connectedWithApple() const = 0;
    virtual void setConnectedWithApple(bool value) = 0;

    virtual bool isMarkedForRemoval() const = 0;
    /// When the account will be deleted, in milliseconds of server time.
    virtual double willBeRemovedAt() const = 0;

    /// 0 while there is no progress record.
    virtual int getLevel() const = 0;
    /// Only the server decides on a new level. The experience stays as it is.
    virtual void setLevel(int value, double xpToReachNextLevel) = 0;
    virtual double getExperience() const = 0;
    virtual void incrementExperience(double value) = 0;
    /// Adds experience that also earns whistles.
    virtual void incrementTrainRideExperience(double value) = 0;
    virtual void resetCurrentXP(double value) = 0;

    virtual double getWhistleCount() const = 0;
    /// Stops at the most that a player can hold.
    virtual void incrementWhistles(double value) = 0;
    /// Throws when there is none.
    virtual void useWhistle() = 0;

    virtual void incrementSlotsCountDepot(int value) = 0;
    virtual void incrementSlotsCountLocal(int value) = 0;
    virtual void incrementSlotsCountInternational(int value) = 0;
    virtual void incrementInternationalTrainAcceptors(int value) = 0;

    virtual bool isDailyRewardReceived() const = 0;
    virtual void setDailyRewardReceived(bool value) = 0;

    // The offers and the news are null while the player has none.
    virtual Ref<PackagesOffer> packagesOffer() const = 0;
    virtual void setPackageOffer(Ref<PackagesOffer> offer) = 0;
    virtual Ref<PackagesOfferGems> packagesOfferGems() const = 0;
    virtual Ref<CrossPromoOffer> crossPromoOffer() const = 0;
    virtual void setCrossPromoOffer(Ref<CrossPromoOffer> offer) = 0;
    /// The offer of a `PromoOfferType`.
    virtual Ref<IPromoOffer> getPromoOfferByType(const std::string& type) const = 0;
    virtual Ref<MessagesData> messages() const = 0;
    virtual void setMessages(Ref<MessagesData> messagesData) = 0;
    /// Marks all news as read.
    virtual void onMessagesShowed() = 0;

    /// The variants of destinations that the player owns. 0 is always among them.
    virtual const std::vector<int>& destinationsVariants() const = 0;
    virtual void addDestinationVariant(int variant) = 0;

    virtual bool isAdaptiveMesageAvailableToShow(const std::string& id) const = 0;
    virtual void removeIdFromAdaptiveMessageIds(const std::string& id) = 0;

    /// The player's country, or null.
    virtual Ref<LocationDefinition> location() const = 0;
    /// Always returns true.
    virtual bool setLocation(Ref<LocationDefinition> location) = 0;
};

} // namespace duzeva::game
