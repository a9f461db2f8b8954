#pragma once

#include "core/resources/loader/FileLoader.h"

namespace duzeva::core {

class IFile;
class IFileInputStream;

/// Reads a local file, and resolves with its bytes and the file. A file that is empty or fails its check is deleted
/// before the rejection, so that the next attempt downloads it.
class AirFileLoader : public FileLoader {
public:
    /// Throws when the file does not exist.
    AirFileLoader(Ref<IFile> file, std::uint32_t crc32);

    void run() override;
    void destroy() override;

protected:
    /// The file has passed its check.
    virtual void storeCRCValidity() {}
    /// The file is bad, or could not be read.
    virtual void resetFileValidity() {}

private:
    void onReady();
    void onError(const std::string& message);
    void deleteFileAndReject(const Value& error);
    void onDelete();
    void cleanStream();

    Ref<IFile> _file;
    Ref<IFileInputStream> _stream;
    Value _deleteReasonError;
};

} // namespace duzeva::core
