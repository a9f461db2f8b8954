#pragma once

#include "core/signals/Signal.h"
#include "game/model/messages/IHtmlView.h"
#include "zentile2d/geom/GRectangle.h"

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

} // namespace duzeva::game
