#pragma once

#include "host/Files.h"
#include "runtime/Callback.h"

#include <string>

namespace duzeva::zentile {

/// One whole-file read, which the host does off the main thread.
class GNativeFileReader final : public virtual Object {
public:
    using Handler = Callback<GNativeFileReader*>;

    /// Throws `host::HostError`.
    static host::Bytes ReadSync(const std::string& path);

    /// One of the handlers, which may be null, is called in a later frame.
    static Ref<GNativeFileReader> ReadAsync(const std::string& path, const Handler& onRead, const Handler& onError);

    /// The file's content, for the handler to take.
    host::Bytes& Result() { return _result; }
    const std::string& Error() const { return _error; }

    /// No handler is called after this.
    void Close();

private:
    void onRead(host::Bytes& content);
    void onError(const std::string& message);

    Handler _onRead;
    Handler _onError;
    host::Bytes _result;
    std::string _error;
};

} // namespace duzeva::zentile
