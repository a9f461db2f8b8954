#pragma once

#include "host/Bytes.h"
#include "runtime/Callback.h"

#include <optional>
#include <string>

namespace duzeva::zentile {

class GNativeFileWriter;

/// Collects bytes, and writes them as a file's whole content. Writing before `begin` throws `Exception`.
class GFileOutput final : public virtual Object {
public:
    GFileOutput(std::string path, bool async, const Callback<>& onFlush = {},
                const Callback<std::string>& onError = {});

    /// Starts an empty buffer. It is needed again after each `flush`.
    void begin();

    /// Writes the file: at once, throwing `host::HostError`, or in the background, with a callback in a later frame.
    void flush();

    /// Drops what was not flushed. A write that is under way is finished, but no longer reports.
    void close();

    /// The low 16 bits.
    void writeUInt16(int value);

    /// A range outside the bytes throws `RangeException` and appends nothing.
    void writeBytes(host::ByteView bytes, std::size_t offset, std::size_t length);

    void writeUTFBytes(std::string_view text);

    /// A 16-bit length, and then the text. One of more than 65535 bytes throws `RangeException` and appends nothing.
    void writeUTF(std::string_view text);

    /// The byte order of 16-bit numbers.
    bool bigEndian = true;

private:
    host::Bytes& buffer();
    void append(host::ByteView bytes);
    void onNativeFlush(GNativeFileWriter* writer);
    void onNativeError(GNativeFileWriter* writer);

    std::string _path;
    bool _async;
    Callback<> _onFlush;
    Callback<std::string> _onError;
    std::optional<host::Bytes> _bytesBuffer;
};

} // namespace duzeva::zentile
