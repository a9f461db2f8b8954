#pragma once

#include "runtime/Object.h"
#include "runtime/Value.h"

#include <string>

namespace duzeva::game {

/// The state of the player's news box.
class MessagesData final : public virtual Object {
public:
    explicit MessagesData(const Value& data);

    const std::string& webUrl() const { return _webUrl; }
    /// The news must pop up without being asked for.
    bool isForced() const { return _isForced; }
    int unreadCount() const { return _unreadCount; }
    /// Sets how many news are still unread.
    void setReadCount(int value) { _unreadCount = value; }

private:
    std::string _webUrl;
    int _unreadCount;
    bool _isForced;
};

} // namespace duzeva::game
