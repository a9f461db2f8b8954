/*
 * Runs one attempt at a file: picks the server, takes a file loader from the storage or makes a
 * `WebFileLoader`, and turns its outcome into the base class's `resolve` or `reject`. A watchdog
 * made for the attempt rejects it when no answer comes in time. The base class decides on repeats
 * and calls `destroy` before each. The fallback countdown is static, so all loaders share it.
 */
#include "core/resources/FileResourceLoader.h"

#include "core/log/Logger.h"
#include "core/net/AbstractError.h"
#include "core/resources/loader/WebFileLoader.h"
#include "core/resources/storage/IStorage.h"
#include "core/time/TimeoutWatchdog.h"

namespace duzeva::core {
namespace {

// Six minutes, counted afresh for each attempt.
constexpr double ATTEMPT_TIMEOUT_MS = 360000;

} // namespace

FileResourceLoader::FileResourceLoader(std::string resourceType, Ref<IStorage> storage, int retryCount)
    : ResourceLoader(std::move(resourceType), retryCount), _storage(std::move(storage)) {}

void FileResourceLoader::execute() {
    if (!_storage->isValid()) {
        reject(AbstractError::create({}, "Storage is not valid! resourceId:" + _resourceId));
        return;
    }
    _timeoutWatchdog = make<TimeoutWatchdog>(ATTEMPT_TIMEOUT_MS, bound(this, &FileResourceLoader::timeoutLoader));
    chooseServer();
    _fileLoader = _storage->getFile(_resourceId, _resourceType, _useFallbackUrl);
    if (!_fileLoader) {
        _fileLoader = make<WebFileLoader>(_resourceId, FileLoader::UNCHECKED, _resourceType);
    }
    // The handlers go in before `run`, so that a result delivered inside that call is received
    // too.
    _fileLoader->setHandlers(bound(this, &FileResourceLoader::onResolve), bound(this, &FileResourceLoader::onReject));
    _fileLoader->run();
}

void FileResourceLoader::destroy() {
    stopWatchdog();
    if (_fileLoader) {
        std::exchange(_fileLoader, nullptr)->destroy();
    }
    _resource = {};
}

void FileResourceLoader::chooseServer() {
    const bool hasSwitched = PERMANENTLY_SWITCH_TO_FALLBACK_URL_COUNTDOWN == 0;
    // `internalExecute` has already counted this attempt: with three allowed, `_retryCount` reads
    // 2, 1 and 0 here, and the third goes to the fallback server.
    const bool isLastAttempt = _retryCount <= 0;
    _useFallbackUrl = hasSwitched || isLastAttempt;
    if (isLastAttempt && !hasSwitched) {
        Logger::getLogger(classOf<FileResourceLoader>())->warn("CDN failed for resorceId: {0}", {_resourceId});
    }
}

void FileResourceLoader::onResolve(const Value& resource, const Value& native) {
    int& countdown = PERMANENTLY_SWITCH_TO_FALLBACK_URL_COUNTDOWN;
    // Starting from 2, the second load that the fallback server delivers brings the countdown to
    // 0. The `> 0` test keeps it there, as a negative value would mean never to switch.
    if (_useFallbackUrl && countdown > 0 && --countdown == 0) {
        Logger::getLogger(classOf<FileResourceLoader>())
            ->warn("CDN failed too many times. Permanently switched to fallback: {0}", {_useFallbackUrl});
    }
    stopWatchdog();
    resolve(resource, native);
}

void FileResourceLoader::onReject(const Value& error) {
    // A failure that is final leaves the loader as it is until its handle lets it go, which may be long.
    stopWatchdog();
    if (_fileLoader && _fileLoader->failedWithoutAnswer()) {
        rejectUntilLater(error);
    } else {
        reject(error);
    }
}

void FileResourceLoader::timeoutLoader() {
    stopWatchdog();
    // A plain `reject`: if attempts are left, the next is asked for without a pause.
    reject(AbstractError::create({}, "Loading timeout! resourceId: " + _resourceId));
}

void FileResourceLoader::stopWatchdog() {
    if (_timeoutWatchdog) {
        std::exchange(_timeoutWatchdog, nullptr)->destroy();
    }
}

} // namespace duzeva::core
