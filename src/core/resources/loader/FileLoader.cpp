/*
 * Holds what file loaders share: the two handlers and the checksum comparison. Subclasses pass
 * content to updateCRCFinal, then ask isCrcValid and end with resolve or reject.
 */
#include "core/resources/loader/FileLoader.h"

#include "core/data/Compression.h"
#include "core/net/AbstractError.h"

#include <fmt/core.h>

namespace duzeva::core {

void FileLoader::setHandlers(const ResolveHandler& resolve, const RejectHandler& reject) {
    _resolve = resolve;
    _reject = reject;
}

void FileLoader::run() {
    throw Exception("FileLoader.run() - You should implement this!");
}

void FileLoader::resolve(const Value& resource, const Value& native) {
    // Copied before clean() empties both members, so a second resolve or reject, even from inside
    // the handler, finds nothing to call.
    const ResolveHandler handler = _resolve;
    clean();
    if (handler) {
        handler(resource, native);
    }
}

void FileLoader::reject(const Value& error) {
    const RejectHandler handler = _reject;
    clean();
    if (handler) {
        handler(error);
    }
}

void FileLoader::updateCRCFinal(host::ByteView content) {
    // Without a check _currentCrc stays 0, which equals UNCHECKED, so isCrcValid holds for any
    // content.
    if (_fileCrc != UNCHECKED) {
        _currentCrc = CRC ? CRC(content) : crc32Of(content);
    }
}

Value FileLoader::crcError(const std::string& where) const {
    return AbstractError::create({},
                                 fmt::format("CRC32 check failed: {}, FILELIST CRC32: 0x{:X}, FILE DATA CRC32: 0x{:X}",
                                             where, _fileCrc, _currentCrc));
}

void FileLoader::clean() {
    _resolve = nullptr;
    _reject = nullptr;
}

} // namespace duzeva::core
