#pragma once

#include "host/Bytes.h"
#include "runtime/Callback.h"

#include <functional>

namespace duzeva::core {

/// Fetches the whole of one file, checks its CRC-32 and calls one of two handlers, once. It never retries.
/// Its creator calls `setHandlers`, `run` and in the end `destroy`.
class FileLoader : public virtual Object {
public:
    /// Receives the resource and a native reference, which may be null.
    using ResolveHandler = Callback<Value, Value>;
    using RejectHandler = Callback<Value>;

    /// The expected CRC-32 that lets any content pass.
    static constexpr std::uint32_t UNCHECKED = 0;
    /// When set, it replaces the built-in CRC-32.
    static inline std::function<std::uint32_t(host::ByteView)> CRC;

    void setHandlers(const ResolveHandler& resolve, const RejectHandler& reject);
    virtual void run();
    /// Stops what is pending. No handler is called afterwards.
    virtual void destroy() { clean(); }
    /// After a failure: whether it came from a server that could not be reached at all, which may be back soon.
    virtual bool failedWithoutAnswer() const { return false; }

protected:
    explicit FileLoader(std::uint32_t fileCrc = UNCHECKED) : _fileCrc(fileCrc) {}

    void resolve(const Value& resource, const Value& native);
    void reject(const Value& error);

    /// Sums the content, unless the check is off.
    void updateCRCFinal(host::ByteView content);
    bool isCrcValid() const { return _currentCrc == _fileCrc; }
    Value crcError(const std::string& where) const;

private:
    void clean();

    ResolveHandler _resolve;
    RejectHandler _reject;
    std::uint32_t _fileCrc;
    std::uint32_t _currentCrc = 0;
};

} // namespace duzeva::core
