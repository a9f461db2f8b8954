#pragma once

#include "core/signals/Signal.h"
#include "zentile2d/geom/GRectangle.h"

#include <string>

namespace duzeva::game {

/// The kind of page that a web view shows.
enum class HtmlTarget { CROSS_PROMO, NEWS_MESSAGES };

/// A web page laid over the game.
class IHtmlView : public virtual Object {
public:
    /// Carries the view and the address that it is about to show.
    virtual core::Signal2<IHtmlView*, std::string>& locationChanging() = 0;
    /// Shows the view and loads the page. Where there are no web views, the system's browser opens it.
    virtual void loadURL(const std::string& url, HtmlTarget target) = 0;
    virtual void dispose() = 0;
};

/// The platform's source of web views.
class IHtmlViewFactory : public virtual Object {
public:
    virtual bool isSupported() const = 0;
    /// A view for that rectangle in screen pixels, which shows nothing yet.
    virtual Ref<IHtmlView> create(const zentile::GRectangle& viewPort) = 0;
};

} // namespace duzeva::game
