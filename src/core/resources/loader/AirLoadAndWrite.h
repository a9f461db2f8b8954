#pragma once

#include "core/resources/loader/FileLoader.h"

namespace duzeva::core {

class AirFileWriter;
class IFile;
class WebFileLoader;

/// Downloads a file, stores it if it passes its check, and then resolves with its bytes.
class AirLoadAndWrite final : public FileLoader {
public:
    AirLoadAndWrite(std::string url, Ref<IFile> file, std::uint32_t crc32);

    void run() override;
    void destroy() override;
    bool failedWithoutAnswer() const override;

private:
    void onResolve(const Value& resource, const Value& native);
    void onReject(const Value& error) { reject(error); }
    void onComplete(const Value& error);

    Ref<IFile> _file;
    Ref<WebFileLoader> _loader;
    Ref<AirFileWriter> _writer;
    Value _resource;
};

} // namespace duzeva::core
