#pragma once

#include "game/model/friends/FriendCustomListEnum.h"
#include "game/model/friends/IFriendData.h"

#include <set>
#include <string>

namespace duzeva::game {

class MaterialsAndXpLoad;

/// One of the player's friends, as the server describes them.
class FriendVO final : public IFriendData {
public:
    /// Never sent an international train.
    static constexpr int NO_TRAIN_ARRIVAL = -1;

    /// From a record of the "friends" section; `id` is its key there.
    FriendVO(std::string id, const Value& data);

    std::string id() const override { return _id; }
    std::string firstName() const override { return _firstName; }
    std::string fullName() const override { return _firstName + " " + _lastName; }
    const std::string& lastName() const { return _lastName; }
    int level() const override { return _level; }
    double xp() const override { return _xp; }
    bool isNew() const override { return _isNew; }
    bool isMrBill() const override { return _isMrBill; }
    bool hasTrain() const override { return _hasTrain; }
    bool canWakeup() const override { return _canWakeup; }

    std::string facebookId() const override { return _facebookId; }
    std::string quillId() const override { return _quillId; }
    /// The built-in friend's portrait is content; everybody else's comes from the web.
    std::optional<std::string> contractorAvatarId() const override;

    void setNew(bool value) { _isNew = value; }

    bool hasLocomotiveEra(const std::string& eraId) const { return _eras.contains(eraId); }

    int customListMask() const { return _customListMask; }
    bool isInCustomList(FriendCustomListEnum list) const { return (_customListMask & static_cast<int>(list)) != 0; }
    void setInCustomList(FriendCustomListEnum list, bool value);

    /// From the list of those who sent the player international trains; `NO_TRAIN_ARRIVAL` when not on it.
    int lastTrainArrival = NO_TRAIN_ARRIVAL;
    /// In milliseconds of server time; 0 or less for none.
    double lastGiftSentMs = 0;
    double lastReceivedGiftMs = 0;
    /// When the built-in friend's bonus trains were last published, as the server gives it.
    double bonusTrainsBillPublishTime = 0;

    /// What the friend's station offers to be collected by train; null when nothing.
    const Ref<MaterialsAndXpLoad>& npcSpawn() const { return _npcSpawn; }
    void setNpcSpawn(Ref<MaterialsAndXpLoad> spawn) { _npcSpawn = std::move(spawn); }

private:
    std::string _id;
    std::string _firstName;
    std::string _lastName;
    std::string _facebookId;
    std::string _quillId;
    int _level = 0;
    double _xp = 0;
    bool _isNew = false;
    bool _isMrBill = false;
    bool _hasTrain = false;
    bool _canWakeup = false;
    int _customListMask = 0;
    std::set<std::string> _eras;
    Ref<MaterialsAndXpLoad> _npcSpawn;
};

} // namespace duzeva::game
