#pragma once

#include "core/resources/loader/FileLoader.h"

namespace duzeva::core {

class IHttpRequest;

/// Downloads a file. It resolves with a text for the resource type "text", and with bytes for every other.
class WebFileLoader final : public FileLoader {
public:
    WebFileLoader(std::string url, std::uint32_t crc32, std::string resourceType);

    void run() override;
    void destroy() override;
    /// No status came back: the server was away, or the network.
    bool failedWithoutAnswer() const override { return _failedWithoutAnswer; }

private:
    void onData(Value response);
    void onError(const std::string& message);
    void closeRequest();

    std::string _url;
    std::string _resourceType;
    Ref<IHttpRequest> _httpRequest;
    int _httpStatus = 0;
    bool _failedWithoutAnswer = false;
};

} // namespace duzeva::core
