#pragma once

#include "game/model/messages/IHtmlView.h"
#include "game/view/gui/BaseViewController.h"

namespace duzeva::ui {
class Group;
class IHaveInteraction;
} // namespace duzeva::ui

namespace duzeva::game {

class IWebMessagesService;
class WebMessageEvent;

/// A screen that lays a web page over its content area, or, on a device without web views, offers to open the page
/// in the system's browser. Subclasses load their page in `onAfterInitFrame` and follow it in `onLocationChange`.
/// The page leaves the screen whenever the controller is deinitialised.
class WebViewController : public BaseViewController {
public:
    static void describe(ClassBuilder<WebViewController>& c);

    void created() override;
    void init() override;
    void deinit() override;
    void destroy() override;
    /// The back key closes the screen through its responder alone.
    bool cancelable() const override { return true; }

protected:
    /// Runs once, one frame after each `init`.
    virtual void onAfterInitFrame() {}
    /// Each move of the page to another address, while the screen is shown.
    virtual void onLocationChange(WebMessageEvent* event) {}
    /// Closes the screen. An override may do more first, but must still call this.
    virtual void onCloseButtonTriggered();

    void loadUrl(const std::string& url, HtmlTarget target);
    /// The content area in screen pixels, as it is laid out now; empty without one.
    virtual zentile::GRectangle getContentViewport() const;

    Ref<IWebMessagesService> webMessagesService;

private:
    void onMessageClose(WebMessageEvent* event) { onCloseButtonTriggered(); }
    void onOpenExternalButtonTriggered();
    void afterInitFrame();

    Ref<ui::IHaveInteraction> btnClose;
    Ref<ui::IHaveInteraction> btnOpenExternal;
    Ref<ui::Group> grpNews;
    std::string _url;
};

} // namespace duzeva::game
