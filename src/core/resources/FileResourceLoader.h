#pragma once

#include "core/resources/ResourceLoader.h"

namespace duzeva::core {

class FileLoader;
class IStorage;
class TimeoutWatchdog;

/// Loads one plain file through a storage. Every attempt has a time limit, and the last goes to the fallback server.
class FileResourceLoader : public ResourceLoader {
public:
    /// How many more loads the fallback server has to rescue before every attempt goes to it. At 0 they all do, and
    /// when it is negative they never will. The configuration sets it.
    static inline int PERMANENTLY_SWITCH_TO_FALLBACK_URL_COUNTDOWN = -1;

    FileResourceLoader(std::string resourceType, Ref<IStorage> storage, int retryCount = DEFAULT_RETRY_COUNT);

protected:
    void execute() override;
    void destroy() override;

private:
    void chooseServer();
    void onResolve(const Value& resource, const Value& native);
    void onReject(const Value& error);
    void timeoutLoader();
    void stopWatchdog();

    Ref<IStorage> _storage;
    Ref<TimeoutWatchdog> _timeoutWatchdog;
    Ref<FileLoader> _fileLoader;
    bool _useFallbackUrl = false;
};

} // namespace duzeva::core
