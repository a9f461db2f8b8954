#pragma once

#include "host/Bytes.h"

#include <functional>
#include <memory>
#include <string>

namespace duzeva::host {

/// An Ogg Vorbis sound. It stays compressed, and each channel decodes it while it plays. Copies share the data.
class AudioClip {
public:
    /// Throws `HostError` when the file is no Ogg Vorbis or is cut short.
    explicit AudioClip(Bytes file);

    /// Reads any local file through the installed `Files`. One of the callbacks follows in a later frame.
    static void load(const std::string& path, std::function<void(AudioClip)> onLoaded,
                     std::function<void(const std::string& message)> onError);

    double lengthSeconds() const { return _lengthSeconds; }
    const std::shared_ptr<const Bytes>& file() const { return _file; }

private:
    std::shared_ptr<const Bytes> _file;
    double _lengthSeconds = 0;
};

} // namespace duzeva::host
