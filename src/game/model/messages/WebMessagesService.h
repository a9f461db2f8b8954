#pragma once

#include "game/model/messages/IWebMessagesService.h"
#include "runtime/ClassBuilder.h"

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::game {

/// Keeps the web view of the page on show, and tells the game where the page goes.
class WebMessagesService final : public IWebMessagesService {
public:
    static void describe(ClassBuilder<WebMessagesService>& c);

    /// A second page replaces the first, which closes.
    void loadURL(const std::string& url, HtmlTarget target, const zentile::GRectangle& viewport) override;
    /// False in a game without the platform's web views.
    bool isSupported() const override;
    void disposeHtmlView() override;

private:
    void onLocationChangeInternal(IHtmlView* view, std::string newLocation);

    Ref<IHtmlViewFactory> _htmlFactory;
    Ref<core::IApplicationContext> _context;
    Ref<IHtmlView> _htmlView;
};

} // namespace duzeva::game
