#include "host/AudioClip.h"

#include "host/Files.h"
#include "host/VorbisStream.h"

#include <numeric>

namespace duzeva::host {

namespace {

/// Whether the Ogg pages are whole and the last one closes the stream. The decoder would just play what there is.
bool isComplete(ByteView file) {
    constexpr std::size_t FLAGS_OFFSET = 5;
    constexpr std::size_t HEADER_SIZE = 27;
    constexpr std::uint8_t LAST_PAGE = 0x04;

    bool closed = false;
    while (file.size() >= HEADER_SIZE && viewAsText(file).starts_with("OggS")) {
        const std::size_t segmentCount = file[HEADER_SIZE - 1];
        const ByteView segmentSizes = file.subspan(HEADER_SIZE, std::min(segmentCount, file.size() - HEADER_SIZE));
        const std::size_t pageSize =
            std::accumulate(segmentSizes.begin(), segmentSizes.end(), HEADER_SIZE + segmentCount);
        if (pageSize > file.size()) {
            return false;
        }
        closed = (file[FLAGS_OFFSET] & LAST_PAGE) != 0;
        file = file.subspan(pageSize);
    }
    return closed;
}

} // namespace

AudioClip::AudioClip(Bytes file)
    : _file(std::make_shared<const Bytes>(std::move(file))), _lengthSeconds(VorbisStream(_file).lengthSeconds()) {
    if (!isComplete(*_file)) {
        throw HostError("The Ogg Vorbis sound is cut short.");
    }
}

void AudioClip::load(const std::string& path, std::function<void(AudioClip)> onLoaded,
                     std::function<void(const std::string&)> onError) {
    auto onRead = [path, onLoaded = std::move(onLoaded), onError](Bytes file) {
        std::optional<AudioClip> clip;
        try {
            clip.emplace(std::move(file));
        } catch (const HostError& error) {
            onError("Cannot play \"" + path + "\": " + error.what());
            return;
        }
        onLoaded(std::move(*clip));
    };
    files().readAsync(path, std::move(onRead), onError);
}

} // namespace duzeva::host
