#pragma once

#include "game/model/social/ShareData.h"
#include "runtime/Object.h"

#include <optional>
#include <string>

namespace duzeva::game {

class ShareStoryData;

/// Publishes stories and invites friends on the social network.
class ISocialService : public virtual Object {
public:
    /// Posts `storyData` as it is, and returns empty text. Without one, has the server write the post, and returns the
    /// creation time sent with that request: `timestampSec`, or else the server's time.
    virtual std::string share(ShareData* shareData, ShareStoryData* storyData = nullptr,
                              std::optional<double> timestampSec = {}) = 0;

    virtual void invite() = 0;
};

} // namespace duzeva::game
