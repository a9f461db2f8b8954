#pragma once

#include "core/signals/Signal.h"
#include "game/model/messages/IHtmlView.h"
#include "game/view/gui/BaseViewController.h"
#include "ui/base/ControlInterfaces.h"
#include "ui/view/View.h"
#include "zentile2d/geom/GRectangle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace duzeva::game {

/// A web view that shows nothing and notes what it was asked to show.
class NotedView final : public IHtmlView {
public:
    core::Signal2<IHtmlView*, std::string>& locationChanging() override { return _locationChanging; }
    void loadURL(const std::string& url, HtmlTarget) override { loaded.push_back(url); }
    void dispose() override { disposed = true; }

    void moveTo(const std::string& location) { _locationChanging.dispatch(this, location); }

    std::vector<std::string> loaded;
    bool disposed = false;

private:
    core::Signal2<IHtmlView*, std::string> _locationChanging;
};

class NotedViews final : public IHtmlViewFactory {
public:
    bool isSupported() const override { return supported; }
    Ref<IHtmlView> create(const zentile::GRectangle& viewPort) override {
        viewports.push_back(viewPort);
        views.push_back(make<NotedView>());
        return views.back();
    }

    bool supported = true;
    std::vector<zentile::GRectangle> viewports;
    std::vector<Ref<NotedView>> views;
};

/// On a device without web views, a web page's screen shows in the page's place a picture of it, a word on it and
/// the button to the browser, one under the other and all inside the page's area.
inline void expectThePagesStandIn(const BaseViewController& screen) {
    const auto bounds = [&](const char* id) {
        const auto control = screen.mainView()->component<ui::IBaseControl>(id);
        EXPECT_TRUE(control->visible()) << id;
        return zentile::GRectangle{control->x(), control->y(), control->width(), control->height()};
    };
    const zentile::GRectangle page = bounds("grpNews");
    const zentile::GRectangle picture = bounds("imgPage");
    const zentile::GRectangle words = bounds("lblPage");
    const zentile::GRectangle button = bounds("btnOpenExternal");
    for (const auto& part : {picture, words, button}) {
        EXPECT_TRUE(part.left() >= page.left() && part.right() <= page.right() && part.top() >= page.top() &&
                    part.bottom() <= page.bottom());
    }
    EXPECT_LE(picture.bottom(), words.top());
    EXPECT_GT(words.height, 0);
    EXPECT_LE(words.bottom(), button.top());
}

} // namespace duzeva::game
