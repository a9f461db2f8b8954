#pragma once

#include "host/Http.h"
#include "host/desktop/CurlHttp.h"

#include <deque>
#include <functional>
#include <set>

namespace duzeva::play {

/// Real HTTP whose answers reach the game only when the player lets them in, in the order that the requests were sent.
/// Posts go to the server in that order too, each once the one before has its answer or is held by the server, though
/// the game's connections send side by side: what the server does to one request in so many then falls on the same
/// requests each run. That keeps a script's run the same from one time to the next, however fast the server is.
class PlayHttp : public host::Http {
public:
    /// How many requests the server is holding on purpose; those are not waited for.
    std::function<int()> heldCount = [] { return 0; };

    /// Waits until every request so far has its answer, but for those that the server holds, and hands the answers on
    /// for the next frame. Throws when the server stays silent for `limitMs` of real time.
    void settle(double limitMs);

protected:
    void startTransfer(RequestId id, host::HttpRequest request) override;
    void stopTransfer(RequestId id) override;

private:
    void transfer(RequestId id, host::HttpRequest request);
    /// Sends the waiting posts that may go.
    void sendNextPost();

    host::CurlHttp _transport;
    /// The transport's id of each request on its way that has no answer yet.
    std::map<RequestId, RequestId> _innerByOuter;
    std::map<RequestId, host::HttpResponse> _arrived;
    std::deque<std::pair<RequestId, host::HttpRequest>> _waitingPosts;
    std::set<RequestId> _postsOnTheirWay;
};

} // namespace duzeva::play
