#pragma once

#include "host/Bytes.h"
#include "runtime/Object.h"

namespace duzeva::core {

/// Reads a file that is loaded whole. A read past the end throws.
class IFileInputStream : public virtual Object {
public:
    virtual std::size_t bytesAvailable() const = 0;
    /// True when the stream is opened.
    virtual bool bigEndian() const = 0;
    virtual void setBigEndian(bool bigEndian) = 0;

    /// Loads the file: before it returns for a synchronous stream, by the time of `onReady` for an asynchronous one.
    virtual void begin() = 0;
    virtual void close() = 0;

    virtual host::Bytes readBytes(std::size_t length) = 0;
    virtual std::string readUTFBytes(std::size_t length) = 0;
    /// An unsigned 16-bit length, then that many bytes of UTF-8.
    virtual std::string readUTF() = 0;
};

} // namespace duzeva::core
