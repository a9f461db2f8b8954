/*
 * Reads or writes a file in one go through the platform's streams, each opened, begun and closed
 * within a single call.
 */
#include "game/core/util/WholeFile.h"

#include "core/platform/FileSystem.h"
#include "core/platform/IFileInputStream.h"
#include "core/platform/IFileOutputStream.h"
#include "runtime/Text.h"

namespace duzeva::game::WholeFile {

host::Bytes read(core::IFile* file) {
    const auto stream = core::FileSystem::openFileForRead(file);
    stream->begin();
    // The size is asked for after begin, and that many bytes are read at once.
    host::Bytes bytes = stream->readBytes(stream->bytesAvailable());
    stream->close();
    return bytes;
}

std::string readText(core::IFile* file) {
    // The bytes pass through toValidUtf8, so callers get valid UTF-8 whatever the file holds.
    return text::toValidUtf8(host::viewAsText(read(file)));
}

void writeText(core::IFile* file, const std::string& text) {
    const auto stream = core::FileSystem::openFileForWrite(file);
    stream->begin();
    stream->writeUTFBytes(text);
    stream->flush();
    stream->close();
}

} // namespace duzeva::game::WholeFile
