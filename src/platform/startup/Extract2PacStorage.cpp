/*
 * Fills the content directory from the bundled archive, in two steps. `Extract2PacStorage` decides
 * whether there is anything to unpack, and `ExtractZipFileLogic` loads the archive asynchronously
 * and writes its entries. Both end in a `finish` that reports completion, whether or not files
 * were written.
 */
#include "platform/startup/Extract2PacStorage.h"

#include "core/log/Logger.h"
#include "core/platform/FileSystem.h"
#include "core/resources/storage/FileTools.h"
#include "core/zip/Zip.h"
#include "core/zip/ZipReader.h"

namespace duzeva::platform {

using core::FileSystem;

namespace {

Ref<core::ILogger> logger() {
    return core::Logger::getLogger(classOf<ExtractZipFileLogic>());
}

} // namespace

ExtractZipFileLogic::ExtractZipFileLogic(core::IFile* zipFile, core::IFile* storageDirectory)
    : _zipFile(zipFile), _storageDirectory(storageDirectory) {
    if (!_storageDirectory->exists()) {
        _storageDirectory->createDirectory();
    }
}

void ExtractZipFileLogic::loadZipFile() {
    _source = FileSystem::openFileForReadAsync(_zipFile, bound(this, &ExtractZipFileLogic::onLoad),
                                               bound(this, &ExtractZipFileLogic::onError));
    // `_source` must be set before the stream begins, because `onLoad` reads from it and `finish`
    // closes it.
    _source->begin();
}

void ExtractZipFileLogic::onLoad() {
    // An exception in one entry ends the loop: entries already written stay, and the rest are
    // skipped. `finish` stands outside the block, so completion is still reported.
    try {
        const auto archive = make<core::ByteArray>(_source->readBytes(_source->bytesAvailable()));
        for (const auto& entry : core::ZipReader::readAll(archive)) {
            writeToStorage(entry);
        }
    } catch (const std::exception& error) {
        logger()->warn("Write to storage exception:{0}", {error.what()});
    }
    finish();
}

void ExtractZipFileLogic::onError(const std::string& error) {
    logger()->warn("Load zip file exception:{0}", {error});
    finish();
}

void ExtractZipFileLogic::writeToStorage(const Ref<core::ZipEntry>& entry) {
    // The name comes from the archive, so it is checked before it is resolved against the storage
    // directory. A refused entry doesn't stop the others.
    if (!core::FileTools::isConfinedPath(entry->fileName)) {
        logger()->warn("Skipping {0}, which lies outside the storage", {entry->fileName});
        return;
    }
    const auto target = _storageDirectory->resolvePath(entry->fileName);
    // Directories and entries without data are passed over, so an empty file in the archive leaves
    // no file in the storage.
    if (target->isDirectory() || entry->dataSize == 0) {
        return;
    }
    const auto content = core::Zip::getBytes(entry);
    if (content->bytes.empty()) {
        return;
    }
    const auto output = FileSystem::openFileForWrite(target);
    output->begin();
    output->writeBytes(content->bytes, 0, content->bytes.size());
    output->flush();
    output->close();
}

void ExtractZipFileLogic::finish() {
    if (const auto source = std::exchange(_source, nullptr)) {
        source->close();
    }
    onComplete.dispatch(this);
}

void Extract2PacStorage::applicationToStorageContent(const Callback<Extract2PacStorage*>& callBack) {
    // Must be set first, as `processDirectory` may finish before it returns.
    _callBack = callBack;
    const auto fileSystem = FileSystem::instance();
    processDirectory(fileSystem->applicationDirectory()->resolvePath(BUNDLED_FILE),
                     fileSystem->applicationStorageDirectory()->resolvePath(BUNDLED_DESTINATION));
}

void Extract2PacStorage::processDirectory(core::IFile* contentZip, core::IFile* toDir) {
    // The directory itself marks the work as done. The extractor's constructor creates it before
    // loading, so an unpacking that failed halfway isn't repeated on the next start.
    if (toDir->exists()) {
        finish();
        return;
    }
    // Where packaged files cannot be read in place, the archive exists only after this copy.
    try {
        FileSystem::instance()->prepareApplicationDirectory({BUNDLED_FILE}, false);
    } catch (const std::exception& error) {
        // A failed copy isn't final: the check below decides by whether the archive is there.
        logger()->warn("Load zip file exception:{0}", {error.what()});
    }
    if (!contentZip->exists()) {
        finish();
        return;
    }
    const auto extractor = make<ExtractZipFileLogic>(contentZip, toDir);
    // Connected before loading starts, so that an early completion isn't missed. The local
    // reference ends with this method, but the callbacks bound in `loadZipFile` keep the extractor
    // alive while they are held.
    extractor->onComplete.addOnce(bound(this, &Extract2PacStorage::finish));
    extractor->loadZipFile();
}

void Extract2PacStorage::finish() {
    std::exchange(_callBack, nullptr)(this);
}

} // namespace duzeva::platform
