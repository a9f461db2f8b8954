#pragma once

#include "core/log/ILogger.h"
#include "core/signals/Signal.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace duzeva::core {
class IApplicationContext;
} // namespace duzeva::core

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class ActionResponder;
class IControllersFactory;
class IUIContextContainer;
class IViewController;
class IViewData;

/// One layer of the game's interface: the screens, the popups or the dialogs. It turns an id into a shown controller,
/// keeps the controllers that the current one covers, and reuses closed controllers instead of building them again.
///
/// Any action on a shown controller's responder closes it. The context hears the action before the opener does, so by
/// then the controller below is back. A controller is made once for each opening that finds none idle, `created`
/// once, and destroyed only with the context.
class UIControllersContext final : public virtual Object {
public:
    static void describe(ClassBuilder<UIControllersContext>& c);

    UIControllersContext(IUIContextContainer* container, double maxWidth, bool stretchHeight);

    /// With a buffer, openings wait until `showFromBuffer`.
    void setUseBuffer(bool value) { _useBuffer = value; }
    void setControllersFactory(IControllersFactory* factory);

    /// Opens the controller of that id, or buffers the opening. The responder tells the player's answer; for an id
    /// whose controller is not part of the game it answers "close" on the next frame.
    Ref<ActionResponder> addController(const std::string& controllerId, IViewData* data);
    /// Shows the oldest buffered opening, if there is one.
    void showFromBuffer();
    bool hasBuffered() const { return !_buffer.empty(); }

    /// Makes a controller for the cache, so that its first opening builds nothing; nothing when one of that id is open
    /// or cached already, as when the player opened it before it was made ready.
    void createControllersToCache(const std::string& controllerId);

    /// Closes the current controller if it allows that, and tells whether it did.
    bool callCancelRequest();
    /// Closes covered controllers from the top, as long as they allow it; the bottom one stays.
    void closeAll();
    /// Fits every open controller to the stage again.
    void callStageResize();

    bool hasShowed() const { return _currentController != nullptr; }
    IViewController* currentController() const { return _currentController; }
    /// Empty when nothing is shown.
    std::string currentControllerId() const;

    /// After a controller has become the current one and been started.
    core::Signal1<IViewController*>& onControllerInit() { return _onControllerInit; }
    /// After a controller has been covered or closed.
    core::Signal1<IViewController*>& onControllerRemoved() { return _onControllerRemoved; }

    /// Destroys every controller that the context holds. Tells nobody.
    void destroy();

private:
    struct BufferData {
        std::string controllerId;
        Ref<IViewData> data;
        Ref<ActionResponder> responder;
    };

    void open(const std::string& controllerId, IViewData* data, ActionResponder* responder);
    Ref<IViewController> createOrGetController(const std::string& controllerId);
    void createAndInjectsView(IViewController* controller);
    void showController(IViewController* controller);
    void onActionResponder(ActionResponder* responder, std::string action);
    void reinitController(IViewController* controller);
    void addControllerToStage(IViewController* controller);
    void removeControllerFromStage(IViewController* controller);
    void updateSize(IViewController* controller);
    bool isCovered(const IViewController* controller) const;

    Ref<core::IApplicationContext> context;
    Ref<ui::UIFactory> uiFactory;

    std::deque<BufferData> _buffer;
    std::vector<Ref<IViewController>> _controllers;
    struct Covered {
        Ref<IViewController> controller;
        /// Whether it went on running under the one that covers it.
        bool active = false;
    };

    Ref<core::ILogger> _logger;
    std::vector<Covered> _back;
    Ref<IViewController> _currentController;
    core::Signal1<IViewController*> _onControllerInit;
    core::Signal1<IViewController*> _onControllerRemoved;
    Ref<IUIContextContainer> _contextContainer;
    Ref<IControllersFactory> _factory;
    bool _useBuffer = false;
    double _maxWidth;
    bool _stretchHeight;
    /// Idle controllers by id; the one that went in first comes out first.
    std::map<std::string, std::deque<Ref<IViewController>>, std::less<>> _cache;
};

} // namespace duzeva::game
