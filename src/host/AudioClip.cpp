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
    // The clip is checked, and a decoder opened to learn its length, on the files' thread as it is read, so that a
    // sound's arrival costs the game's thread nothing but the callback.
    auto made = std::make_shared<std::optional<AudioClip>>();
    auto prepare = [made, path](Bytes& file) {
        try {
            made->emplace(std::move(file));
        } catch (const HostError& error) {
            throw HostError("Cannot play \"" + path + "\": " + error.what());
        }
    };
    auto onRead = [made, onLoaded = std::move(onLoaded)](const Bytes&) { onLoaded(std::move(**made)); };
    files().readAsync(path, std::move(onRead), std::move(onError), std::move(prepare));
}

} // namespace duzeva::host
