#pragma once

#include "game/model/messages/IHtmlView.h"
#include "platform/bridges/NativeSdks.h"

namespace duzeva::platform {

/// Makes the platform's web views.
class HostHtmlFactory final : public game::IHtmlViewFactory {
public:
    /// Only on Android above API level 20.
    bool isSupported() const override;
    Ref<game::IHtmlView> create(const zentile::GRectangle& viewPort) override;
};

/// A page in the device's web view or, where there is none, in the system's browser.
class HostHtmlView final : public game::IHtmlView {
public:
    explicit HostHtmlView(const zentile::GRectangle& viewport) : _viewport(viewport) {}

    /// Never fires, because links open in the system's browser.
    core::Signal2<game::IHtmlView*, std::string>& locationChanging() override { return _locationChanging; }
    /// Never throws: the outcome is told by `completed`.
    void loadURL(const std::string& url, game::HtmlTarget target) override;
    void dispose() override;

    bool success() const { return _success; }
    const std::string& errorMessage() const { return _errorMessage; }
    const std::string& errorCode() const { return _errorCode; }

    /// At the end of each load.
    core::Signal1<HostHtmlView*> completed;

private:
    void loadInternal(const std::string& url);
    void createWebView();
    void onComplete();
    void onError(int code, const std::string& message);
    void succeed();
    void fail(int code, const std::string& message);

    zentile::GRectangle _viewport;
    Ref<IWebView> _webView;
    core::Signal2<game::IHtmlView*, std::string> _locationChanging;
    bool _success = false;
    std::string _errorMessage;
    std::string _errorCode;
};

} // namespace duzeva::platform
