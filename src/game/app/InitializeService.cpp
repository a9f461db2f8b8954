/*
 * Prepares the client for the login in a chain of downloads: the init filelist, then the
 * configuration, then the root UI package. Each step starts the next from its completion callback,
 * because the filelist gives the storage the addresses and files that the later loads need. A step
 * that fails raises onError and ends the chain, and calling initalize again runs it from the
 * beginning. onInitComplete is raised only after the last step.
 */
#include "game/app/InitializeService.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/net/DataConnectionConfig.h"
#include "core/net/ErrorMessage.h"
#include "core/net/IResponseMessage.h"
#include "core/net/QuillConnection.h"
#include "core/platform/Capabilities.h"
#include "core/resources/FileResourceManager.h"
#include "core/resources/Resource.h"
#include "core/resources/ResourceHandle.h"
#include "core/resources/storage/FilelistSource.h"
#include "core/resources/storage/IStorage.h"
#include "core/time/TimeUtils.h"
#include "core/util/ReflectUtil.h"
#include "game/core/Config.h"
#include "game/core/configuration/ConfigLoggers.h"
#include "game/core/configuration/ConfigurationService.h"
#include "game/core/connection/ConnectionLogger.h"
#include "game/core/connection/RequestMessages.h"
#include "game/view/root/RootUIResource.h"

namespace duzeva::game {

namespace {

constexpr int IMMEDIATE_RUNS = 2;
constexpr int DELAY_PER_RUN_MS = 500;
constexpr int MAX_DELAY_MS = 5000;

} // namespace

InitializeService::InitializeService(const std::string& apiUrl, core::IStorage* storage)
    : _logger(core::Logger::getLogger("duzeva.initialize.InitializeService")), _storage(storage) {
    const auto connectionLogger = make<ConnectionLogger>("InitializeServiceConnection");
    _connection = make<core::QuillConnection>(make<core::DataConnectionConfig>(apiUrl, connectionLogger));
    _connection->onConnectionResend().add(bound(this, &InitializeService::onConnectionMessageResend));
}

// The first two runs start at once, and later ones wait longer each time: the third 3 * 500 = 1500
// ms, the tenth 5000 ms, which is also the limit for those after it. The count goes up with every
// call, whether or not the run before it succeeded.
void InitializeService::initalize() {
    if (++_initCount <= IMMEDIATE_RUNS) {
        downloadInitFilelist();
        return;
    }
    const int delayMs = std::min(_initCount * DELAY_PER_RUN_MS, MAX_DELAY_MS);
    core::TimeUtils::setTimeout(bound(this, &InitializeService::downloadInitFilelist), delayMs);
}

void InitializeService::downloadInitFilelist() {
    // A new run withdraws the result of an earlier one until its own last step is done.
    _initialized = false;
    const auto message = make<FilelistMessage>("init", core::Capabilities::instance()->serverString(),
                                               Config::CLIENT_VERSION, Config::PLATFORM);
    // Not once only: an unreadable answer is followed by the answer to the request sent again.
    _connection->sendRequestMessage(message)->onResponse().add(bound(this, &InitializeService::onInitFilelistResponse));
}

void InitializeService::onInitFilelistResponse(core::IMessageResponder* responder) {
    if (!responder->success()) {
        // The answer was unreadable, and the connection sends the request again: its answer decides.
        _logger->warn("Responder error {0}", {core::AbstractError::toString(responder->error())});
        return;
    }
    // A readable answer that refuses the request is final for this run, unlike the unreadable one
    // above.
    if (!responder->response()->isOk()) {
        processErrorResponse(responder);
        return;
    }
    // Only a RangeException, as from a bad checksum, becomes an onError here; other exceptions
    // pass through to the caller.
    try {
        if (!processFilelist(responder->response()->data())) {
            onError.dispatch(core::AbstractError::m("Empty initialize filelist!"));
            return;
        }
    } catch (const RangeException& badChecksum) {
        onError.dispatch(core::AbstractError::fromException(badChecksum));
        return;
    }
    load("config", core::ResourceDataType::JSON, bound(this, &InitializeService::onConfigurationFileLoaded));
}

// Prefers the error that the server put in its response and falls back on the responder's own, so
// onError carries the most specific one there is.
void InitializeService::processErrorResponse(const core::IMessageResponder* responder) {
    const auto response = responder->response();
    const Value error = response && response->error() ? Value(response->error()) : responder->error();
    _logger->warn("processError {0}, errorCode: {1}",
                  {core::AbstractError::toString(error), core::AbstractError::code(error)});
    onError.dispatch(error);
}

// Gives false for an empty list before the storage is touched.
bool InitializeService::processFilelist(const Value& data) {
    const Value files = core::ReflectUtil::getArrayField(data, "files");
    if (files.size() == 0) {
        return false;
    }
    // The source is filled before the storage is changed. If addFiles throws, the storage keeps
    // the addresses and the source that it had.
    const auto source = make<core::FilelistSource>();
    source->addFiles(files, _logger);
    _storage->setRemoteUrl(core::ReflectUtil::getStringField(data, "url", false),
                           core::ReflectUtil::getStringField(data, "fallback_url", false));
    _storage->setSource(source);
    return true;
}

// Both names are plain strings, and getResource takes the data type before the resource id, the
// reverse of the order here, so a mix-up would still compile.
void InitializeService::load(const char* resourceId, const char* dataType, const HandleListener& onLoaded) {
    _resourceHandle = make<core::FileResourceManager>(_storage)->getResource({}, dataType, resourceId, {}, false);
    // Detained under this object as owner, and each completion callback must release it with the
    // same owner.
    _resourceHandle->detain(this);
    _resourceHandle->addOnCompletePromise(onLoaded);
}

void InitializeService::onConfigurationFileLoaded(core::ResourceHandle* handle) {
    // Released before the check, so that a failed load does not stay detained.
    handle->release(this);
    if (!handle->isReady()) {
        onError.dispatch(handle->error());
        return;
    }
    // Covers the reading as well as the use of the configuration, so a malformed file ends in
    // onError. The "log" section is optional, and the loggers are left alone without it.
    try {
        const Value configuration = core::Resource::getAsObject(handle->resource());
        ConfigurationService::instance().initialize(configuration);
        if (configuration.has("log")) {
            ConfigLoggers::initialize(configuration["log"]);
        }
    } catch (const std::exception& failure) {
        onError.dispatch(core::AbstractError::fromException(failure));
        return;
    }
    // Outside the try block, so that only failures of the configuration are reported as such.
    load(Config::IS_BROWSER() ? "root-ui-web" : "root-ui", core::ResourceDataType::BYTES,
         bound(this, &InitializeService::onRootUIComplete));
}

void InitializeService::onRootUIComplete(core::ResourceHandle* handle) {
    handle->release(this);
    _resourceHandle = nullptr;
    if (!handle->isReady()) {
        onError.dispatch(handle->error());
        return;
    }
    // The package handle and _initialized are set before the signal, since listeners of
    // onInitComplete may use the root UI at once.
    RootUIResource::setRootUIPackageHandle(handle);
    _initialized = true;
    onInitComplete.dispatch(this);
}

} // namespace duzeva::game
