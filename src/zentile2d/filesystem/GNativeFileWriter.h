#pragma once

#include "host/Files.h"
#include "runtime/Callback.h"

#include <string>

namespace duzeva::zentile {

/// One whole-file write, which the host does off the main thread.
class GNativeFileWriter final : public virtual Object {
public:
    using Handler = Callback<GNativeFileWriter*>;

    /// Throws `host::HostError`.
    static void WriteSync(const std::string& path, host::ByteView bytes);

    /// One of the handlers, which may be null, is called in a later frame.
    static Ref<GNativeFileWriter> WriteAsync(const std::string& path, host::Bytes bytes, const Handler& onFlush,
                                             const Handler& onError);

    const std::string& Error() const { return _error; }

    /// No handler is called after this, but the file is still written.
    void Close();

private:
    void onFlush();
    void onError(const std::string& message);

    Handler _onFlush;
    Handler _onError;
    std::string _error;
};

} // namespace duzeva::zentile
