/*
 * Brings the client from a bare renderer to a running game, as a chain in which each stage starts
 * the next from its completion callback: platform services, log targets, native stage, base
 * context, extracted content, initialize service, login screens, login, application.
 * `_initializeService`, `_loginContext` and `_application` are each set as their stage is reached
 * and kept, so a restart can tell from them where to join the chain again. Failures on the way
 * lead to a dialog whose button tries again or restarts. The functions at the end only pass on the
 * platform's callbacks.
 */
#include "platform/HostDuzeva.h"

#include "core/log/Logger.h"
#include "core/log/LogstashLogTarget.h"
#include "core/net/AbstractError.h"
#include "core/platform/Capabilities.h"
#include "core/platform/FileSystem.h"
#include "core/platform/HttpRequest.h"
#include "core/platform/Image.h"
#include "core/platform/PersistentStorage.h"
#include "core/resources/FileResourceLoader.h"
#include "core/resources/storage/LocalStorage.h"
#include "core/time/IdTimer.h"
#include "core/util/RandomUtil.h"
#include "core/zip/Zip.h"
#include "game/app/DuzevaApplication.h"
#include "game/app/InitializeService.h"
#include "game/app/auth/AuthConfigManager.h"
#include "game/app/auth/AuthDeviceId.h"
#include "game/app/auth/AuthService.h"
#include "game/app/login/LoginContext.h"
#include "game/app/login/LoginData.h"
#include "game/app/login/LoginGuiLoader.h"
#include "game/app/login/LoginSession.h"
#include "game/core/ApplicationStage.h"
#include "game/core/Config.h"
#include "game/core/CoreConfig.h"
#include "game/core/StaticContext.h"
#include "game/core/auth/UserInfo.h"
#include "game/core/configuration/ConfigLoggers.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/model/native/ANEStaticContext.h"
#include "game/model/native/IANEAlert.h"
#include "game/model/player/Player.h"
#include "game/view/base/AlertController.h"
#include "game/view/base/BaseContext.h"
#include "game/view/root/AdditionalFontResource.h"
#include "game/view/root/ApplicationRoot.h"
#include "game/view/station/spritesheet/SpriteSheet.h"
#include "host/FrameLoop.h"
#include "host/Mixer.h"
#include "host/System.h"
#include "host/overlay/Overlay.h"
#include "platform/HostConfig.h"
#include "platform/bridges/HostAppsFlyer.h"
#include "platform/bridges/HostFacebook.h"
#include "platform/services/HostCapabilities.h"
#include "platform/services/HostFileSystem.h"
#include "platform/services/HostHttpRequest.h"
#include "platform/services/HostImage.h"
#include "platform/services/HostPersistentStorage.h"
#include "platform/services/HostSound.h"
#include "platform/services/HostTextureLoader.h"
#include "platform/services/HostTime.h"
#include "platform/services/HostTouchInteraction.h"
#include "platform/services/HostTraceLogTarget.h"
#include "platform/startup/CoreConfiguration.h"
#include "platform/startup/DuzevaUpdater.h"
#include "platform/startup/Extract2PacStorage.h"
#include "platform/startup/HostConfiguration.h"
#include "platform/startup/HostIAPServiceFactory.h"
#include "platform/startup/HostNativeStage.h"
#include "sound/SoundFactory.h"
#include "sound/SoundManager.h"
#include "sound/Tween.h"
#include "ui/input/TextInputWrapper.h"
#include "ui/pkg/UIPackageLoader.h"
#include "ui/touch/ZoomGesture.h"
#include "ui/util/SensorHousingHelper.h"
#include "zentile2d/Zentile2D.h"
#include "zentile2d/context/GContextConfig.h"
#include "zentile2d/context/GHostContext.h"
#include "zentile2d/filesystem/GFileSystem.h"
#include "zentile2d/project/GProjectConfig.h"

namespace duzeva::platform {

using game::AlertController;
using game::BaseContext;
using game::Config;

namespace {

// These two limits replace the ones in the project's configuration, in `getConfig`.
constexpr int MAX_BATCH_SIZE = 1500;
constexpr int MESH_COUNT = 350;
// 4 * 1024 * 1024 is 4194304 bytes; `init` sets it before any service is installed.
constexpr std::size_t INFLATE_BUFFER_BYTES = 4 * 1024 * 1024;

/// The id of the error for a server that cannot be reached, or no longer serves this version.
constexpr const char* CONNECTION_ERROR_ID = "2032";

// Has to run before the rest of the startup: the log targets, `getInfo` and `setupIsMobile` read
// `Capabilities`, and the initialize service takes its storage directory from `FileSystem`.
// `endClient` undoes most of this, so the two change together.
void installPlatformServices() {
    core::FileSystem::init(make<HostFileSystem>());
    ui::TimeUtils::init(make<HostTime>(), classOf<HostTimer>());
    core::Capabilities::init(make<HostCapabilities>());
    // From here on some services are given as functions that make a new object on request, one for
    // each storage key, request or image, whereas the file system and the capabilities are single
    // shared objects.
    core::PersistentStorage::init([](const std::string& key) { return make<HostPersistentStorage>(key); });
    core::HttpRequest::init([] { return make<HostHttpRequest>(); });
    core::Image::init([] { return make<HostImage>(); }, [] { return make<HostImageData>(); });
    ui::ZoomGesture::init(classOf<HostTouchInteraction>());
    // The wrappers are given the address of the host's overlay, not one of their own, so the host
    // has to outlive the client.
    ui::TextInputWrapper::init(&host::overlay());
    ui::RichLabelWrapper::init(&host::overlay());
    sound::Tween::setupIntervalTimer();

    ui::UIPackageLoader::PARALLEL_LOADERS = 1;
    ui::UIPackageLoader::TEXTURE_LOADER_CLASS = &classOf<HostTextureLoader>();
    ui::UIPackageLoader::DELAYED_TEXTURE_LOAD = true;
    game::AdditionalFontResource::REMOTE_URL = "file://" + zentile::GFileSystem::applicationDirectory() + "/";
    sound::SoundFactory::setFactory(classOf<HostSound>(), &HostSound::reserveChannels);
}

} // namespace

// The core configuration is made once and lives as long as this object: the purchases are put into
// it after initialization, the login's data at each start of a game.
HostDuzeva::HostDuzeva() : _coreConfig(make<game::CoreConfig>()) {}

// Runs twice: first with the limit built into `Config`, then with the one from the server's
// configuration, which replaces the first result. On iOS the diagonal plays no part and all but an
// iPad count as mobile. Elsewhere the limit itself is excluded: with a limit of 8 inches, 7.9 is
// mobile and 8 is not.
void HostDuzeva::setupIsMobile(double maxDiagonalInches) {
    const auto device = core::Capabilities::instance();
    const bool isIos = Config::PLATFORM == Config::PLATFORM_IOS_KEY;
    Config::IS_MOBILE = isIos ? !device->isIPad() : device->getDiagonalDimensionInches() < maxDiagonalInches;
    ui::SensorHousingHelper::initialize();
}

std::string HostDuzeva::getInfo() {
    return core::Capabilities::instance()->serverString() + "\nGraphicsAPI: OpenGLES2";
}

Ref<zentile::GProjectConfig> HostDuzeva::getConfig() {
    const auto config = GProject::getConfig();
    config->contextConfig->maxBatchSize = MAX_BATCH_SIZE;
    config->contextConfig->meshCount = MESH_COUNT;
    return config;
}

// The order matters: the services come before the log targets, which ask for the device's data,
// and both come before `onAddedToStage`, whose steps already log and use the services.
void HostDuzeva::init() {
    host::setLoading(true);
    core::Zip::bufSize = INFLATE_BUFFER_BYTES;
    game::SpriteSheet::USE_RENDER_TEXTURE_SWITCH = false;
    cast<zentile::GHostContext>(getZentile()->getContext())->USE_TOUCHES_WITH_PRIORITY = true;
    // Ties the id timers to the renderer's updates, so they advance only while it updates.
    getZentile()->onUpdate.add(unowned(&core::IdTimer::processTick));
    installPlatformServices();
    installLogTargets();
    onAddedToStage();
}

void HostDuzeva::installLogTargets() {
    core::Logger::addLogTarget(make<HostTraceLogTarget>());
    // May give no target, so each later use of `_logstash` checks it first.
    _logstash =
        core::LogstashLogTarget::create(Config::LOGSTASH_URL(), Config::LOGSTASH_PROJECT, Config::CLIENT_VERSION);
    if (_logstash) {
        const auto device = core::Capabilities::instance();
        // Android describes itself in JSON, or as an empty text where there is none; other systems
        // give just their name. The device's model follows on a line of its own.
        const std::string system = device->isAndroid() ? device->getDeviceInfoJson().value_or("") : device->os();
        _logstash->setDeviceInfo(system + "\n" + host::system().facts().deviceModel);
        core::Logger::addLogTarget(_logstash);
    }
    game::ConfigLoggers::config(Config::PRODUCTION);
    // The desktop's audio device was opened before the log had targets.
    if (const host::Mixer* mixer = host::findService<host::Mixer>(); mixer && !mixer->silenceReason().empty()) {
        // Reached only if a mixer is installed and gives a reason for its silence. A host without
        // a mixer is passed over without a warning.
        core::Logger::getLogger(classOf<HostDuzeva>())->warn("Playing without sound: {0}", {mixer->silenceReason()});
    }
}

void HostDuzeva::onAddedToStage() {
    make<HostConfiguration>();
    DuzevaUpdater::checkUpdate();
    initializeNativeStage();
}

// The stage is installed and its error handler attached before `initializeApp`, so that an error
// in the stages that follow finds a listener.
void HostDuzeva::initializeNativeStage() {
    const auto stage = make<HostNativeStage>(getZentile()->getContext()->getNativeStage());
    ui::NativeStageWrapper::setInstance(stage);
    stage->onUncaughtError.add(bound(this, &HostDuzeva::onUncaughtError));
    initializeApp();
}

// The first remote entry is written before anything else can fail, and records the device and the
// graphics API for the entries after it.
void HostDuzeva::initializeApp() {
    logRemotely(core::LogLevel::INFO, 0, "Host Zentile initialized.\nInfo: " + getInfo(), "", "client");
    // A first answer from the built-in limit, needed because the server's configuration arrives
    // only in `onInitializeService`.
    setupIsMobile(Config::MOBILE_DIMENSION_MAX_INCH);
    game::ApplicationStage::initialize();
    // Attached before `init`, as a completion signalled within that call would otherwise be
    // missed.
    BaseContext::instance()->onInitComplete.addOnce(bound(this, &HostDuzeva::onBaseContextComplete));
    BaseContext::instance()->init();
}

void HostDuzeva::onBaseContextComplete() {
    make<Extract2PacStorage>()->applicationToStorageContent(bound(this, &HostDuzeva::initializeService));
}

// The service is kept in a field because it is needed after this stage: `reinitAfterError` runs it
// again, and the login screens are loaded through its storage.
void HostDuzeva::initializeService() {
    const auto storage = make<core::LocalStorage>(core::FileSystem::instance()->applicationStorageDirectory(), "init");
    _initializeService = make<game::InitializeService>(Config::GATEWAY_URL, storage);
    // Completion is expected once, while reconnects and errors can come several times before it.
    // An error leaves all three handlers attached, so another attempt needs no new ones.
    _initializeService->onInitComplete.addOnce(bound(this, &HostDuzeva::onInitializeService));
    _initializeService->onReconnect.add(bound(this, &HostDuzeva::onInitialMessageResend));
    _initializeService->onError.add(bound(this, &HostDuzeva::onInitializeServiceError));
    BaseContext::instance()->showProgress();
    _initializeService->initalize();
}

// The first point at which the server's configuration is available. Its values are put in place
// before the login screens load, so that the loaders already use the configured retry delay and
// fallback countdown.
void HostDuzeva::onInitializeService() {
    const auto& configuration = game::ConfigurationService::instance();
    setupIsMobile(configuration.commonData()->mobileDimensionMaxInch);
    const auto content = configuration.contentData();
    core::ResourceLoader::RESOURCE_RETRY_DELAY_SEC = content->resourceLoaderRetryTimeoutSec;
    core::FileResourceLoader::PERMANENTLY_SWITCH_TO_FALLBACK_URL_COUNTDOWN =
        content->permanentlySwitchToFallbackUrlCountdown;
    // Takes down the connection warning that `onInitialMessageResend` may have shown while the
    // service was reconnecting.
    BaseContext::instance()->hideWarning();
    // Made here and not in the constructor, as both addresses come from the server's
    // configuration.
    _coreConfig->setInAppPurchase(
        HostIAPServiceFactory::create(configuration.gatewaysData()->qpyApiUrl, configuration.gatewaysData()->storeUrl));
    loadLoginGui(_initializeService->storage());
}

// Called after the first initialization, and again by a restart that finds the service initialized
// but no login context.
void HostDuzeva::loadLoginGui(core::IStorage* storage) {
    const auto loader = make<game::LoginGuiLoader>(storage);
    loader->onComplete.add(bound(this, &HostDuzeva::onLoginGuiLoaded));
    loader->loadUIPackage();
}

void HostDuzeva::onLoginGuiLoaded(bool success, const Value& error) {
    if (!success) {
        core::Logger::getLogger(getClass())
            ->error("Login GUI loaded error! {0}", {core::AbstractError::message(error)});
        // No callback is given for the button, so the startup stops at this dialog.
        // `_loginContext` stays empty, by which a later restart knows that it has to load the
        // screens again.
        BaseContext::instance()->showError(AlertController::ERROR, "Error", "Login GUI loaded error!", "OK", nullptr);
        return;
    }
    // Kept for the client's whole life: a restart logs in again through this same context, with
    // the two connection handlers below still attached.
    _loginContext = make<game::LoginContext>();
    game::StaticContext::setLoginContext(_loginContext);
    // A login that the server does not answer is sent again and again; the player is told why nothing happens.
    auto& logins = _loginContext->session()->authService()->loginConnection();
    logins.onConnectionResend().add(bound(this, &HostDuzeva::onInitialMessageResend));
    logins.onConnectionResponse().add(bound(this, &HostDuzeva::onLoginAnswered));
    // Only the first login creates the application. The handler is gone after one call, and
    // `loginAfterRestart` adds `startGameApplication` in its place.
    _loginContext->onComplete().addOnce(bound(this, &HostDuzeva::createDuzevaApplication));
    _loginContext->startGameLogin();
}

void HostDuzeva::createDuzevaApplication() {
    // The application is made once and started again for later logins; a second one would replace
    // the first while its handlers still point here.
    if (_application) {
        throw core::ThrownError(core::AbstractError::m("Application already created."));
    }
    _application = make<game::DuzevaApplication>();
    _application->onRestartRequest.add(bound(this, &HostDuzeva::onRestartRequest));
    _application->onInitialized.add(bound(this, &HostDuzeva::startGameApplication));
    _application->init();
}

// Runs for the first game and again after each restart, so all that depends on the player is read
// afresh from the login context. The configuration has to be filled before `startApplication`,
// which receives it.
void HostDuzeva::startGameApplication() {
    const auto login = _loginContext->session()->loginData();
    const auto authConfig = _loginContext->authConfig();
    game::ApplicationRoot::instance()->loadAdditionalBitmapFont(login->player()->languageCode(), nullptr);
    // With a `FAKE_PID` set, the login's configuration is not written, so a borrowed identity does
    // not replace the stored one.
    if (Config::FAKE_PID.empty()) {
        game::AuthConfigManager::writeConfig(*authConfig);
    }
    if (_logstash) {
        // Set only now, as the player's id is not known before the login; entries logged earlier
        // in a first start go out without it.
        _logstash->setPlayerId(login->id());
    }
    // An empty id is skipped, so that it does not overwrite one stored earlier.
    if (!login->deviceId().empty()) {
        game::AuthDeviceId::storeDeviceId(login->deviceId());
    }
    // A login without a provider is passed on as `NONE`.
    const auto userInfo = make<game::UserInfo>(login->id(), login->token(), login->apiURL(), login->rawData(),
                                               authConfig->authProvider.value_or(game::AuthProvider::NONE));
    CoreConfiguration::apply(_coreConfig, login);
    game::StaticContext::coreConfig = _coreConfig;
    // What a game keeps for reuse is made as it starts, and dropped as it ends.
    HostSound::reserveChannels(sound::SoundManager::soundsAtOnce());
    // Enough spares for every sound to have all its fades at the same time: 16 sounds with 2 fades
    // each would need 32.
    sound::Tween::reserveSpares(sound::SoundManager::soundsAtOnce() * sound::SoundManager::FADES_A_SOUND);
    _application->startApplication(userInfo, _coreConfig, login->player(), {&classOf<HostConfig>()});
}

// Serves both the initialize service's reconnects and the login's resends. The warning stays until
// `onInitializeService` or `onLoginAnswered` hides it.
void HostDuzeva::onInitialMessageResend() {
    BaseContext::instance()->showWarning("Please check your connection.");
}

// Called for each answer to a login, whether or not a warning is showing.
void HostDuzeva::onLoginAnswered() {
    BaseContext::instance()->hideWarning();
}

// Tells a connection problem, after which the same service is simply tried again, from all other
// errors, after which the client closes or restarts. An error without an id and with code 403
// shows as "#403" and its message.
void HostDuzeva::onInitializeServiceError(const Value& error) {
    // A refusal by the server has no id, only a code.
    const std::string id = core::AbstractError::id(error).value_or(std::to_string(core::AbstractError::code(error)));
    // The code stands in for a missing id, so an error that has just the code 2032 is treated as a
    // connection problem too.
    if (id == CONNECTION_ERROR_ID) {
        const std::string text =
            "Connection or application version support problem.\n\nDuzeva\n" + Config::CLIENT_VERSION;
        BaseContext::instance()->showError(AlertController::ERROR, "ERROR", text, "OK",
                                           bound(this, &HostDuzeva::reinitAfterError));
    } else {
        const std::string text = "#" + id + " " + core::AbstractError::message(error);
        BaseContext::instance()->showError(AlertController::ERROR, "Error", text, "OK",
                                           bound(this, &HostDuzeva::restartAfterError));
    }
}

void HostDuzeva::reinitAfterError() {
    // The handlers from `initializeService` are still attached, so success goes on to
    // `onInitializeService` and another failure shows the dialog again.
    _initializeService->initalize();
}

void HostDuzeva::onRestartRequest(bool isError) {
    if (isError) {
        restartAfterError();
    } else {
        restartApplication();
    }
}

// Asks the stage to close the application, and restarts it in place only where the stage answers
// that it did not.
void HostDuzeva::restartAfterError() {
    if (!ui::NativeStageWrapper::instance()->closeApplication()) {
        restartApplication();
    }
}

void HostDuzeva::restartApplication() {
    // What the game that ended kept for reuse goes with it.
    HostSound::dropKeptChannels();
    sound::Tween::dropSpares();
    // Waits for the next frame, so that the callback in which the restart was asked for has
    // returned before a new login begins.
    ui::TimeUtils::onNextFrameTimer(bound(this, &HostDuzeva::loginAfterRestart));
}

// Joins the startup at the furthest stage that was reached: with a login context it logs in again,
// with only an initialized service it loads the login screens, and with neither it repeats the
// initialization.
void HostDuzeva::loginAfterRestart() {
    host::setLoading(true);
    if (_application) {
        // The ended game's screens are gone: the loading screen shows while the login waits for the server.
        game::ApplicationRoot::instance()->showProgress(0, 1);
    }
    if (_loginContext) {
        // Added anew for each restart, as a completed login uses the handler up. It has to be
        // there before the login starts, which might complete at once.
        _loginContext->onComplete().addOnce(bound(this, &HostDuzeva::startGameApplication));
        _loginContext->startGameLogin();
    } else if (_initializeService->initialized()) {
        loadLoginGui(_initializeService->storage());
    } else {
        reinitAfterError();
    }
}

// Reports errors from the time before a game runs or after it was disposed of; while an
// application is alive they are left to it. Of equal errors in a row only the first is reported:
// A, A, B, A gives three entries, as only the latest stamp is remembered.
void HostDuzeva::onUncaughtError(const Value& error) {
    const std::string id = core::AbstractError::id(error).value_or("null");
    const std::string message = core::AbstractError::message(error);
    const std::string stamp = core::AbstractError::toString(error) + id + message;
    // The stamp is stored before the check below, so an error that is passed over because an
    // application is alive still counts as the latest one.
    const bool isRepeat = std::exchange(_lastErrorStamp, stamp) == stamp;
    if (isRepeat || (_application && !_application->diposed())) {
        return;
    }
    // An id of "2032" gives 2032, while the "null" of an error without an id gives 0.
    const int code = static_cast<int>(parseLeadingInt(id).value_or(0));
    const std::string entryId = logRemotely(core::LogLevel::FATAL, code, message,
                                            core::AbstractError::getStackTrace(error), "uncaught_from_root");
    // The number that the player sees is the log entry's own id, so a reported number leads to its
    // entry.
    game::ANEStaticContext::alert()->showAlert("Application initialize...", "Error #" + entryId, {}, nullptr, {},
                                               nullptr);
}

// Gives back the entry's random id even where there is no remote target, so the caller has a
// number to show in either case.
std::string HostDuzeva::logRemotely(core::LogLevel level, int code, const std::string& message,
                                    const std::optional<std::string>& stack, const char* logType) const {
    core::LogEntry entry;
    entry.code = code;
    // Needs the time service from `installPlatformServices`, so nothing can be logged this way
    // before that has run.
    entry.timeStamp = ui::TimeUtils::getTime()->getTimestamp();
    entry.logLevel = level;
    entry.message = message;
    entry.stack = stack;
    entry.uuid = core::RandomUtil::generateRandomIntHex();
    entry.logType = logType;
    if (_logstash) {
        _logstash->log(entry);
    }
    return entry.uuid;
}

void HostDuzeva::OnEscapeKeyDown() {
    HostNativeStage::OnEscapeKeyDown();
}

void HostDuzeva::OnApplicationStateChanged(bool paused) {
    // Only a return to the foreground concerns `HostFacebook`, and it hears of it before the stage
    // does; the stage is told of both changes.
    if (!paused) {
        HostFacebook::OnApplicationResume();
    }
    HostNativeStage::OnApplicationPauseChanged(paused);
}

void HostDuzeva::OnUncaughtException(const std::string& message, const std::string& stackTrace) {
    HostNativeStage::OnUncaughtException(message, stackTrace);
}

// This and the callbacks below hand their text on as it came; reading it is left to
// `HostAppsFlyer`. Success and failure arrive through separate functions, so neither text has to
// be searched for the outcome.
void HostDuzeva::OnConversionDataSuccess(const std::string& conversionData) {
    HostAppsFlyer::onConversionDataSuccess(conversionData);
}

void HostDuzeva::OnConversionDataFail(const std::string& error) {
    HostAppsFlyer::onConversionDataFail(error);
}

void HostDuzeva::DidFinishValidateReceipt(const std::string& validateResult) {
    HostAppsFlyer::didFinishValidateReceipt(validateResult);
}

void HostDuzeva::DidFinishValidateReceiptWithError(const std::string& error) {
    HostAppsFlyer::didFinishValidateReceiptWithError(error);
}

void HostDuzeva::OnAppOpenAttribution(const std::string& validateResult) {
    HostAppsFlyer::onAppOpenAttribution(validateResult);
}

void HostDuzeva::OnAppOpenAttributionFailure(const std::string& error) {
    HostAppsFlyer::onAppOpenAttributionFailure(error);
}

void HostDuzeva::OnInviteLinkGenerated(const std::string& link) {
    HostAppsFlyer::onInviteLinkGenerated(link);
}

void HostDuzeva::OnOpenStoreLinkGenerated(const std::string& link) {
    HostAppsFlyer::onOpenStoreLinkGenerated(link);
}

} // namespace duzeva::platform
