/*
 * Loads an address in a web view, or hands it to GetUrlUtil where there is none, and reports
 * either way through the same signal. The view is made at the first load that needs it and reused
 * until dispose(). Page events and exceptions end in succeed() or fail(), which record the outcome
 * before they dispatch, so a listener can read it from the view it is given.
 */
#include "platform/bridges/HostHtmlView.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/platform/GetUrlUtil.h"

namespace duzeva::platform {

namespace {

constexpr int MIN_API_LEVEL = 21;

bool hasWebViews() {
    const NativeSdks& sdks = NativeSdks::current();
    // Reading the API level can throw, and a level that cannot be read counts as no web views.
    try {
        return sdks.webViews && sdks.android && sdks.android->apiLevel() >= MIN_API_LEVEL;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool HostHtmlFactory::isSupported() const {
    return hasWebViews();
}

Ref<game::IHtmlView> HostHtmlFactory::create(const zentile::GRectangle& viewPort) {
    return make<HostHtmlView>(viewPort);
}

void HostHtmlView::loadURL(const std::string& url, game::HtmlTarget) {
    try {
        loadInternal(url);
    } catch (const std::exception& exception) {
        const Value error = core::AbstractError::fromException(exception);
        fail(core::AbstractError::code(error), core::AbstractError::message(error));
    }
}

void HostHtmlView::dispose() {
    // Emptying the field first makes a repeated call do nothing.
    if (const auto webView = std::exchange(_webView, nullptr)) {
        completed.destroy();
        _locationChanging.destroy();
        unbindAll();
        webView->destroy();
    }
}

void HostHtmlView::loadInternal(const std::string& url) {
    if (!hasWebViews()) {
        // No page event follows on this path, so the load counts as done once the address is
        // handed over.
        core::GetUrlUtil::getUrl(url);
        succeed();
        return;
    }
    if (!_webView) {
        createWebView();
    }
    _webView->load(url);
    _webView->setVisible(true);
}

void HostHtmlView::createWebView() {
    _webView = NativeSdks::current().webViews->createView();
    _webView->setFrame(_viewport);
    _webView->configure({});
    // Bound here and not at each load, because the view is reused and a second load would
    // otherwise bind again.
    _webView->onPageFinished.add(bound(this, &HostHtmlView::onComplete));
    _webView->onPageError.add(bound(this, &HostHtmlView::onError));
    // Some views take their frame only once they have been on screen.
    _webView->setVisible(true);
    _webView->setVisible(false);
    _webView->setFrame(_viewport);
}

void HostHtmlView::onComplete() {
    _webView->setFrame(_viewport);
    succeed();
}

void HostHtmlView::onError(int code, const std::string& message) {
    core::Logger::getLogger(getClass())->error("html loadURL error, {0}:{1}", {code, message});
    fail(code, message);
}

void HostHtmlView::succeed() {
    // The error texts of an earlier failed load stay, so read them only while success() is false.
    _success = true;
    completed.dispatch(this);
}

void HostHtmlView::fail(int code, const std::string& message) {
    _errorMessage = message;
    _errorCode = std::to_string(code);
    _success = false;
    completed.dispatch(this);
}

} // namespace duzeva::platform
