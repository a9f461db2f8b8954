#pragma once

#include "game/model/player/IAvatarData.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva::game {

/// The player's profile, as the login answer gave it. A text that the answer lacked is empty.
class Player final : public IAvatarData {
public:
    explicit Player(const Value& data);

    std::string facebookId() const override { return _facebookId; }
    std::string quillId() const override { return _quillId; }

    const std::string& firstName() const { return _firstName; }
    const std::string& lastName() const { return _lastName; }
    /// The first and the last name, either of which may be empty.
    std::string fullName() const { return _lastName.empty() ? _firstName : _firstName + " " + _lastName; }

    /// Such as "en_US", whose language code is "en".
    const std::string& locale() const { return _locale; }
    std::string languageCode() const { return _locale.substr(0, _locale.find('_')); }

    /// The country that the payments backend is told of.
    const std::string& countryQPY() const { return _countryQPY; }

    /// The level and the gems at the time of the login.
    const std::string& startLevel() const { return _startLevel; }
    const std::string& startGems() const { return _startGems; }

private:
    std::string _firstName;
    std::string _lastName;
    std::string _facebookId;
    std::string _quillId;
    std::string _locale;
    std::string _startLevel;
    std::string _startGems;
    std::string _countryQPY;
};

} // namespace duzeva::game
