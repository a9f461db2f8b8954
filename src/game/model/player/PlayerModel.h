/*
 * Holds one player's profile in memory and answers most questions straight from its fields, while
 * most changes go through methods in the source file that send a `PlayerModelEvent`. The injected
 * services must be there first, then `initialize` fills the fields from the initial data, and a
 * separate `modelsInitialized` call raises its own flag. The setters defined inline here store
 * silently. Level, experience, whistles and slots live in the `DuzevaPlayerVO`, not in fields of
 * this class.
 */
#pragma once

#include "game/model/player/IPlayerModel.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::core {
class IApplicationContext;
}

namespace duzeva::game {

class IDefinitionsDatabase;
class IGameConfigurationService;
class IGameSettingsDefinitions;
class IPurchaseService;

/// Keeps the state of the logged-in player for one game.
class PlayerModel final : public IPlayerModel {
public:
    static void describe(ClassBuilder<PlayerModel>& c);

    /// While true, it is day at every station. It holds until the next game's `initialize`.
    static bool overrideDayPart() { return _overrideDayPart; }

    void initialize(const Value& initializeData) override;
    // `initialize` does not raise this flag, so it stays false until this is called.
    void modelsInitialized() override { _isModelsInitialized = true; }
    bool isModelsInitialized() const override { return _isModelsInitialized; }
    void destroy();

    Ref<Player> player() const override { return _player; }
    // Null before `initialize` and after `destroy`. `player`, by contrast, returns the injected
    // object, which this class neither creates nor drops.
    Ref<DuzevaPlayerVO> duzevaPlayer() const override { return _duzevaPlayerVO; }

    bool connectWithEmailAvailable() const override { return _email.isAvailable; }
    bool connectWithFacebookAvailable() const override { return _facebook.isAvailable; }
    bool connectWithAppleAvailable() const override { return _apple.isAvailable; }
    bool connectedWithEmail() const override { return _email.isConnected; }
    // Changes only the connected half of the link, sends no event and leaves availability as the
    // initial data gave it. The Facebook and Apple setters work alike.
    void setConnectedWithEmail(bool value) override { _email.isConnected = value; }
    bool connectedWithFacebook() const override { return _facebook.isConnected; }
    void setConnectedWithFacebook(bool value) override { _facebook.isConnected = value; }
    bool connectedWithApple() const override { return _apple.isConnected; }
    void setConnectedWithApple(bool value) override { _apple.isConnected = value; }

    bool isMarkedForRemoval() const override { return _isMarkedForRemoval; }
    double willBeRemovedAt() const override { return _willBeRemovedAt; }

    int getLevel() const override;
    void setLevel(int value, double xpToReachNextLevel) override;
    double getExperience() const override;
    void incrementExperience(double value) override;
    void incrementTrainRideExperience(double value) override;
    void resetCurrentXP(double value) override;

    double getWhistleCount() const override;
    void incrementWhistles(double value) override;
    void useWhistle() override;

    void incrementSlotsCountDepot(int value) override;
    void incrementSlotsCountLocal(int value) override;
    void incrementSlotsCountInternational(int value) override;
    void incrementInternationalTrainAcceptors(int value) override;

    bool isDailyRewardReceived() const override { return _isDailyRewardReceived; }
    // Kept in memory only: `initialize` does not read it, so it starts false in each new model.
    void setDailyRewardReceived(bool value) override { _isDailyRewardReceived = value; }

    Ref<PackagesOffer> packagesOffer() const override { return _packagesOffer; }
    void setPackageOffer(Ref<PackagesOffer> offer) override;
    // Unlike the other two offers this one has no setter, so it changes only in `initialize`.
    Ref<PackagesOfferGems> packagesOfferGems() const override { return _packagesOfferGems; }
    Ref<CrossPromoOffer> crossPromoOffer() const override { return _crossPromoOffer; }
    void setCrossPromoOffer(Ref<CrossPromoOffer> offer) override;
    Ref<IPromoOffer> getPromoOfferByType(const std::string& type) const override;
    Ref<MessagesData> messages() const override { return _messages; }
    void setMessages(Ref<MessagesData> messagesData) override;
    void onMessagesShowed() override;

    // Refers to the model's own list, so `addDestinationVariant` may invalidate iterators and
    // element references taken from it.
    const std::vector<int>& destinationsVariants() const override { return _destinationsVariants; }
    void addDestinationVariant(int variant) override;

    bool isAdaptiveMesageAvailableToShow(const std::string& id) const override;
    void removeIdFromAdaptiveMessageIds(const std::string& id) override;

    Ref<LocationDefinition> location() const override { return _location; }
    bool setLocation(Ref<LocationDefinition> location) override;

private:
    // The state of one way to log in, which can be available without being connected.
    struct AccountLink {
        bool isAvailable = false;
        bool isConnected = false;
    };

    void readAccount(const Value& data);
    void readOffers(const Value& data);
    void readDestinationVariants(const Value& data);
    void announce(const char* eventType);

    // Static, so it can be read without a model and outlives `destroy`.
    static inline bool _overrideDayPart = false;

    Ref<core::IApplicationContext> _context;
    Ref<Player> _player;
    Ref<IGameConfigurationService> _gameConfigService;
    Ref<IGameSettingsDefinitions> _gameSettingsDefinitions;
    Ref<IPurchaseService> _purchaseService;
    Ref<IDefinitionsDatabase> _definitions;

    Ref<DuzevaPlayerVO> _duzevaPlayerVO;
    bool _isDailyRewardReceived = false;
    bool _isModelsInitialized = false;
    Ref<PackagesOffer> _packagesOffer;
    Ref<PackagesOfferGems> _packagesOfferGems;
    Ref<CrossPromoOffer> _crossPromoOffer;
    Ref<MessagesData> _messages;
    std::vector<int> _destinationsVariants;
    std::vector<std::string> _adaptiveMessageAvailableToShowIds;
    AccountLink _email;
    AccountLink _facebook;
    AccountLink _apple;
    bool _isMarkedForRemoval = false;
    // Taken from "execute_at" as it stands, without conversion.
    double _willBeRemovedAt = 0;
    // Null until a known location id or `setLocation` supplies one.
    Ref<LocationDefinition> _location;
};

} // namespace duzeva::game
