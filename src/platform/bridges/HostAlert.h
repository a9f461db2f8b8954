#pragma once

#include "game/model/native/IANEAlert.h"

namespace duzeva::platform {

/// Shows alerts on the host's overlay, which works before any content has loaded. An alert without buttons stays.
class HostAlert final : public game::IANEAlert {
public:
    HostAlert();

    bool showAlert(const std::string& title, const std::string& message, const std::string& button1,
                   Callback<> callback1, const std::string& button2, Callback<> callback2) override;
};

} // namespace duzeva::platform
