#pragma once

#include "host/Bytes.h"
#include "runtime/Callback.h"

#include <optional>
#include <string>

namespace duzeva::zentile {

class GNativeFileReader;

/// Loads a whole file and hands out its bytes in order. Reading past the end throws `RangeException`, and reading
/// while nothing is loaded throws `Exception`.
class GFileInput final : public virtual Object {
public:
    GFileInput(std::string path, bool async, const Callback<>& onReady = {}, const Callback<std::string>& onError = {});

    /// Loads the file: at once, throwing `host::HostError`, or in the background, with a callback in a later frame.
    void begin();

    /// Drops the content. A load that is under way no longer reports.
    void close();

    std::uint32_t bytesAvailable() const;

    int readUInt8();
    int readUInt16();

    /// The whole file is handed over without a copy.
    host::Bytes readBytes(std::size_t length);

    std::string readUTFBytes(std::size_t length);

    /// A 16-bit length, and then that many bytes of text.
    std::string readUTF();

    /// The byte order of 16-bit numbers.
    bool bigEndian = true;

private:
    void setContent(host::Bytes content);
    host::ByteView take(std::size_t length);
    void closeLoader();
    void onNativeReady(GNativeFileReader* reader);
    void onNativeError(GNativeFileReader* reader);

    std::string _path;
    bool _async;
    Callback<> _onReady;
    Callback<std::string> _onError;
    Ref<GNativeFileReader> _nativeLoader;
    std::optional<host::Bytes> _bytes;
    std::size_t _position = 0;
};

} // namespace duzeva::zentile
