#pragma once

#include "game/core/StartupStep.h"

namespace duzeva::core {
class ResourceHandle;
} // namespace duzeva::core

namespace duzeva::game {

class ICoreModel;
class ICoreResourceService;
class ILocalization;
class IPlayerModel;
class ITrackingService;

/// The start-up step that adds the game's content texts to the localization, and decides from the player's language
/// whether labels may break lines at spaces.
class ContentLocalizationSetupCommand final : public StartupStep {
public:
    static void describe(ClassBuilder<ContentLocalizationSetupCommand>& c);

    void execute() override;

private:
    void onContentLocalizationComplete(core::ResourceHandle* handle);

    Ref<ICoreResourceService> _coreResources;
    Ref<ILocalization> _localization;
    Ref<ICoreModel> _coreModel;
    Ref<IPlayerModel> _playerModel;
    Ref<ITrackingService> _trackingService;
};

} // namespace duzeva::game
