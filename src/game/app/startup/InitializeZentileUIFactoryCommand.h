#pragma once

#include "game/core/StartupStep.h"
#include "ui/util/UIError.h"

#include <string>

namespace duzeva::core {
class ILogger;
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::ui {
class UIFactory;
} // namespace duzeva::ui

namespace duzeva::game {

class ICoreModel;
class ICoreResourceService;
class IPlayerModel;
class UIFactoryLoader;

/// The start-up step that builds the game's UI factory from the package that suits the device, and shares it in the
/// game context for every screen. Without it no screen can open, so a failure stops the game.
class InitializeZentileUIFactoryCommand final : public StartupStep {
public:
    static void describe(ClassBuilder<InitializeZentileUIFactoryCommand>& c);

    /// "ui-web" in the browser, else "ui-mobile" on a phone and "ui-tablet" on anything bigger.
    static std::string getGUIPackageName();

    void execute() override;

private:
    void onPackageComplete(core::ResourceHandle* handle);
    void onFactoryComplete(ui::UIFactory* factory);
    void onFactoryFailed(const ui::UIError& error);
    void releaseHandle();

    Ref<ICoreModel> _coreModel;
    Ref<ICoreResourceService> _coreResources;
    Ref<IPlayerModel> _playerModel;
    Ref<core::ResourceHandle> _resourceHandle;
    Ref<UIFactoryLoader> _loader;
};

} // namespace duzeva::game
