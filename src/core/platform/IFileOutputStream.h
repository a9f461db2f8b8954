#pragma once

#include "host/Bytes.h"
#include "runtime/Object.h"

namespace duzeva::core {

/// Collects a file's new content in a buffer and writes it whole.
class IFileOutputStream : public virtual Object {
public:
    /// True when the stream is opened.
    virtual bool bigEndian() const = 0;
    virtual void setBigEndian(bool bigEndian) = 0;

    /// Starts an empty buffer.
    virtual void begin() = 0;
    /// Replaces the file's content with the buffer. An asynchronous stream then calls `onFlush` or `onError`.
    virtual void flush() = 0;
    virtual void close() = 0;

    virtual void writeBytes(host::ByteView bytes, std::size_t offset, std::size_t length) = 0;
    virtual void writeUTFBytes(const std::string& text) = 0;
    /// An unsigned 16-bit length, then the text.
    virtual void writeUTF(const std::string& text) = 0;
};

} // namespace duzeva::core
