#pragma once

#include "runtime/Object.h"

#include <string>

namespace duzeva::game {

/// Someone in a list of friends or recipients.
class IFriendData : public virtual Object {
public:
    virtual std::string id() const = 0;
    virtual double xp() const = 0;
};

} // namespace duzeva::game
