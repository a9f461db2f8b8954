#pragma once

#include "game/core/ICoreConfig.h"
#include "runtime/Value.h"

namespace duzeva::game {

class Player;

/// The login server's answer: who the player is, and which servers to use from now on. A value that is missing or of
/// the wrong type is logged, and reads as empty.
class LoginData final : public virtual Object {
public:
    explicit LoginData(const Value& data);

    /// Throws unless `data` is a login's answer that the game can go on with: the player, the session and the
    /// servers, each of its type. The login is then sent again, as after an answer that does not parse.
    static void checkAnswer(const Value& data);

    const std::string& id() const { return _id; }
    const std::string& token() const { return _token; }
    const std::string& deviceId() const { return _deviceId; }
    const Ref<Player>& player() const { return _player; }
    const std::string& cdnUrl() const { return _cdnUrl; }
    const std::string& cdnFallbackUrl() const { return _cdnFallbackUrl; }
    const std::string& supportURL() const { return _supportURL; }
    const InitialDataSteps& initialDataConfig() const { return _initialDataConfig; }
    bool gdprAccepted() const { return _gdprAccepted; }
    const std::string& apiURL() const { return _apiURL; }
    const std::string& preloaderImg() const { return _preloaderImg; }
    const Value& rawData() const { return _rawData; }

private:
    std::string _id;
    std::string _token;
    std::string _deviceId;
    Ref<Player> _player;
    std::string _cdnUrl;
    std::string _cdnFallbackUrl;
    std::string _supportURL;
    InitialDataSteps _initialDataConfig;
    std::string _apiURL;
    std::string _preloaderImg;
    Value _rawData;
    bool _gdprAccepted = false;
};

} // namespace duzeva::game
