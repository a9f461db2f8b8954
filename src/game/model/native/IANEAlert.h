#pragma once

#include "runtime/Callback.h"
#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// The device's own alert window, for errors that the game's UI may not live to show.
class IANEAlert : public virtual Object {
public:
    /// A button's text and its callback may be empty. False when no alert could be shown.
    virtual bool showAlert(const std::string& title, const std::string& message, const std::string& button1,
                           Callback<> callback1, const std::string& button2, Callback<> callback2) = 0;
};

} // namespace duzeva::game
