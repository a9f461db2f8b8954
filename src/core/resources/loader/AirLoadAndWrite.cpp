/*
 * Chains a download and a file write into one load: run() starts the WebFileLoader, onResolve
 * passes its bytes to an AirFileWriter, and onComplete resolves only after the write has
 * succeeded. The content is held in _resource in the meantime.
 */
#include "core/resources/loader/AirLoadAndWrite.h"

#include "core/resources/Resource.h"
#include "core/resources/loader/AirFileWriter.h"
#include "core/resources/loader/WebFileLoader.h"

namespace duzeva::core {

// The checksum goes to the inner loader and not to the base class, so bad content is rejected
// before a writer exists.
AirLoadAndWrite::AirLoadAndWrite(std::string url, Ref<IFile> file, std::uint32_t crc32)
    : _file(std::move(file)), _loader(make<WebFileLoader>(std::move(url), crc32, ResourceDataType::BYTES)) {}

void AirLoadAndWrite::run() {
    _loader->setHandlers(bound(this, &AirLoadAndWrite::onResolve), bound(this, &AirLoadAndWrite::onReject));
    _loader->run();
}

void AirLoadAndWrite::destroy() {
    FileLoader::destroy();
    if (_loader) {
        std::exchange(_loader, nullptr)->destroy();
    }
    if (_writer) {
        std::exchange(_writer, nullptr)->destroy();
    }
    _resource = {};
}

bool AirLoadAndWrite::failedWithoutAnswer() const {
    // The loader stays after a failure so that it can be asked; after destroy() the answer is
    // false.
    return _loader && _loader->failedWithoutAnswer();
}

void AirLoadAndWrite::onResolve(const Value& resource, const Value&) {
    _resource = resource;
    _writer = make<AirFileWriter>(_file, Resource::getAsBytes(resource), bound(this, &AirLoadAndWrite::onComplete));
    _writer->run();
}

void AirLoadAndWrite::onComplete(const Value& error) {
    if (error.isNull()) {
        // A sound is streamed from its file, also on the run that downloads it.
        resolve(std::exchange(_resource, {}), _file);
    } else {
        reject(error);
    }
}

} // namespace duzeva::core
