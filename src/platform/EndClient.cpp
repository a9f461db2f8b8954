/*
 * Takes a running client apart in a fixed order: first the application, then the root, then the
 * sounds and the renderer, and at last the process-wide state of the game, ui and core layers.
 * What is reset here mostly mirrors what `HostDuzeva` installs as it starts, so a new process-wide
 * service there needs its counterpart here. A garbage collection ends it.
 */
#include "platform/EndClient.h"

#include "core/log/Logger.h"
#include "core/platform/Capabilities.h"
#include "core/platform/FileSystem.h"
#include "core/platform/HttpRequest.h"
#include "core/platform/Image.h"
#include "core/platform/PersistentStorage.h"
#include "core/time/TimeUtils.h"
#include "game/app/DuzevaApplication.h"
#include "game/core/StaticContext.h"
#include "game/core/StationViewConfig.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/view/base/BaseContext.h"
#include "game/view/items/FiltersCompositeView2Zentile.h"
#include "game/view/items/FiltersCompositeViewZentile.h"
#include "game/view/root/ApplicationRoot.h"
#include "platform/HostDuzeva.h"
#include "platform/services/HostSound.h"
#include "sound/SoundFactory.h"
#include "sound/SoundManager.h"
#include "sound/Tween.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/pkg/UIPackageLoader.h"
#include "ui/stage/INativeStage.h"
#include "ui/touch/TouchManager.h"
#include "ui/touch/ZoomGesture.h"
#include "ui/util/TimeUtils.h"
#include "zentile2d/Zentile2D.h"

namespace duzeva::platform {

// An empty root means that there is nothing to end, so a second call with the same reference
// returns at once.
void endClient(Ref<HostDuzeva>& root) {
    if (!root) {
        return;
    }
    // There is no application yet if the client ends before its login completed.
    if (root->application()) {
        root->application()->disposeApplication(false);
    }
    // `root` is the caller's own reference, so this empties the caller's variable too.
    root = nullptr;
    // What the game was still playing or fading out would wait for timers that end here.
    sound::SoundManager::stopAll();
    sound::Tween::reset();
    // Comes after `stopAll`, so that channels are dropped once the sounds that used them were told
    // to stop.
    HostSound::dropKeptChannels();
    zentile::Zentile2D::getInstance()->dispose();
    game::BaseContext::reset();
    game::ApplicationRoot::reset();
    game::ANEStaticContext::reset();
    game::StaticContext::setLoginContext(nullptr);
    game::StationViewConfig::reset();
    game::FiltersCompositeViewZentile::forgetPositions();
    game::FiltersCompositeView2Zentile::forgetPositions();
    sound::SoundFactory::reset();
    // The platform services go after the game's state, which is still being torn down above and
    // may use them.
    ui::NativeStageWrapper::setInstance(nullptr);
    ui::TextInputWrapper::init(nullptr);
    ui::TimeUtils::reset();
    ui::TouchManager::reset();
    ui::ZoomGesture::reset();
    ui::UIPackageLoader::TEXTURE_LOADER_CLASS = nullptr;
    ui::UIPackageLoader::DELAYED_TEXTURE_LOAD = false;
    core::Capabilities::reset();
    core::FileSystem::init(nullptr);
    core::HttpRequest::reset();
    core::Image::reset();
    core::PersistentStorage::reset();
    core::Logger::reset();
    core::TimeUtils::reset();
    // Last, as objects that were held only by the state reset above can be collected only now.
    collectGarbage();
}

} // namespace duzeva::platform
