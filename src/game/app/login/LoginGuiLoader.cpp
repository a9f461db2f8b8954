/*
 * Reads the login's UI package as bytes from storage and builds a UI factory from them. The
 * resource's completion leads to the factory loader, and that loader's success or failure leads to
 * finish, which reports through onComplete. The factory is kept in a static, so it outlives the
 * loader that built it.
 */
#include "game/app/login/LoginGuiLoader.h"

#include "core/net/AbstractError.h"
#include "core/resources/FileResourceManager.h"
#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"
#include "core/resources/storage/IStorage.h"
#include "game/core/Config.h"
#include "game/core/StaticContext.h"
#include "game/view/root/UIFactoryLoader.h"
#include "game/view/root/UILocalizationAdapter.h"
#include "ui/view/UIFactory.h"

namespace duzeva::game {

LoginGuiLoader::LoginGuiLoader(core::IStorage* storage) : _resourceManager(make<core::FileResourceManager>(storage)) {}

void LoginGuiLoader::loadUIPackage() {
    const char* id = Config::IS_MOBILE ? "mobile_login_ui" : "tablet_login_ui";
    _resourceHandle = _resourceManager->getResource({}, core::ResourceDataType::BYTES, id, {}, false);
    // Holds the resource in this loader's name until finish releases it, as the factory is still
    // to be built from its bytes.
    _resourceHandle->detain(this);
    _resourceHandle->addOnCompletePromise(bound(this, &LoginGuiLoader::onHandleComplete));
}

void LoginGuiLoader::onHandleComplete() {
    if (!_resourceHandle->isReady()) {
        finish(core::AbstractError::m("Failed to load: " + _resourceHandle->resourceId()));
        return;
    }
    const auto loader = make<UIFactoryLoader>();
    loader->setLocalization(make<UILocalizationAdapter>(StaticContext::getLocalization()));
    loader->onComplete.add(bound(this, &LoginGuiLoader::onGUISuccess));
    loader->onError.add(bound(this, &LoginGuiLoader::onGUIFail));
    loader->createFactory(core::Resource::getAsBytes(_resourceHandle->resource())->bytes, nullptr);
}

void LoginGuiLoader::onGUISuccess(ui::UIFactory* factory) {
    // The loading screen stays until a screen takes its place: the login's own, or the game's loading screen after a
    // stored login, which waits for the server's answer first.
    _uiFactory = factory;
    // Comes after the factory is stored, so that listeners of onComplete can already read it from
    // uiFactory.
    finish({});
}

void LoginGuiLoader::onGUIFail(const ui::UIError& error) {
    finish(core::AbstractError::create(std::to_string(error.id()), error.message()));
}

void LoginGuiLoader::finish(const Value& error) {
    // Each load may end here only once, as the handle is null afterwards. It is cleared before the
    // listeners are told.
    std::exchange(_resourceHandle, nullptr)->release(this);
    onComplete.dispatch(error.isNull(), error);
}

} // namespace duzeva::game
