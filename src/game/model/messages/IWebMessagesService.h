#pragma once

#include "game/model/messages/IHtmlView.h"

namespace duzeva::game {

/// The one web page that the game lays over a screen at a time. The page's moves to other addresses arrive as
/// `WebMessageEvent::LOCATION_CHANGE` on the game context.
class IWebMessagesService : public virtual Object {
public:
    /// Shows the page in a web view that covers `viewport`, in screen pixels.
    virtual void loadURL(const std::string& url, HtmlTarget target, const zentile::GRectangle& viewport) = 0;
    /// Whether this device can lay a web page over the game.
    virtual bool isSupported() const = 0;
    /// Closes the page that is shown, if any.
    virtual void disposeHtmlView() = 0;
};

} // namespace duzeva::game
