#pragma once

#include "core/util/ByteArray.h"
#include "runtime/Callback.h"

namespace duzeva::core {

class IFile;
class IFileOutputStream;

/// Writes bytes as the whole content of a file, in the background.
class AirFileWriter final : public virtual Object {
public:
    /// `onComplete` is called once: with null, or with the error.
    AirFileWriter(Ref<IFile> file, Ref<ByteArray> bytes, const Callback<Value>& onComplete);

    void run();
    /// A write that has begun still ends, but is not reported.
    void destroy();

private:
    void onFlushDone() { finish({}); }
    void onError(const std::string& message);
    void finish(const Value& error);

    Ref<IFile> _file;
    Ref<ByteArray> _bytes;
    Callback<Value> _onComplete;
    Ref<IFileOutputStream> _stream;
};

} // namespace duzeva::core
