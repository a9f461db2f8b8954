/*
 * Feeds vorbisfile from bytes in memory through callbacks that share `_filePosition`, and hands
 * out its samples one stereo frame at a time. `next` decodes another block only once the last is
 * used up, and after a failure or the end it gives nothing until a `seek` succeeds.
 */
#include "host/VorbisStream.h"

#include "host/Services.h"

#include <algorithm>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace duzeva::host {

VorbisStream::VorbisStream(std::shared_ptr<const Bytes> file)
    : _file(std::move(file)), _decoder(std::make_unique<OggVorbis_File>()) {
    // There is no close callback, as `_file` owns the bytes.
    if (ov_open_callbacks(this, _decoder.get(), nullptr, 0, {readBytes, seekBytes, nullptr, tellBytes}) != 0) {
        throw HostError("The data is not an Ogg Vorbis sound.");
    }
}

VorbisStream::~VorbisStream() {
    ov_clear(_decoder.get());
}

double VorbisStream::lengthSeconds() const {
    return ov_time_total(_decoder.get(), -1);
}

int VorbisStream::sampleRate() const {
    return static_cast<int>(ov_info(_decoder.get(), 0)->rate);
}

void VorbisStream::seek(double seconds) {
    // Empties the block from before the seek, so that `next` decodes at the new place; `_right` is
    // refilled along with `_left`.
    _left = {};
    _ended = ov_time_seek(_decoder.get(), seconds) != 0;
}

std::optional<StereoFrame> VorbisStream::next() {
    if (_left.empty() && (_ended || !decodeBlock())) {
        _ended = true;
        return std::nullopt;
    }
    const StereoFrame frame{_left.front(), _right.front()};
    _left = _left.subspan(1);
    _right = _right.subspan(1);
    return frame;
}

bool VorbisStream::decodeBlock() {
    constexpr int BLOCK_FRAMES = 1024;
    float** channels = nullptr;
    long frames = OV_HOLE;
    // A hole is a gap in the data, after which decoding can go on; the end (0) and other errors
    // stop it.
    while (frames == OV_HOLE) {
        frames = ov_read_float(_decoder.get(), &channels, BLOCK_FRAMES, nullptr);
    }
    if (frames <= 0) {
        return false;
    }
    // Surround sound has its centre channel between front left and front right.
    const int count = ov_info(_decoder.get(), -1)->channels;
    // Three channels or five give index 2 as the right; four have front left and front right
    // first, so index 1.
    const int rightChannel = count == 1 ? 0 : (count == 2 || count == 4 ? 1 : 2);
    _left = {channels[0], static_cast<std::size_t>(frames)};
    _right = {channels[rightChannel], static_cast<std::size_t>(frames)};
    return true;
}

std::size_t VorbisStream::readBytes(void* target, std::size_t size, std::size_t count, void* self) {
    auto& stream = *static_cast<VorbisStream*>(self);
    // Whole items only: with 10 bytes left and items of 4, at most 2 are read.
    const std::size_t items = std::min(count, (stream._file->size() - stream._filePosition) / size);
    std::copy_n(stream._file->data() + stream._filePosition, items * size, static_cast<std::uint8_t*>(target));
    stream._filePosition += items * size;
    return items;
}

int VorbisStream::seekBytes(void* self, std::int64_t offset, int origin) {
    auto& stream = *static_cast<VorbisStream*>(self);
    if (origin == SEEK_CUR) {
        offset += static_cast<std::int64_t>(stream._filePosition);
    } else if (origin == SEEK_END) {
        offset += std::ssize(*stream._file);
    }
    // The position just past the last byte is allowed, as seeking to the end and asking the
    // position gives the file's length.
    if (offset < 0 || offset > std::ssize(*stream._file)) {
        return -1;
    }
    stream._filePosition = offset;
    return 0;
}

long VorbisStream::tellBytes(void* self) {
    return static_cast<long>(static_cast<VorbisStream*>(self)->_filePosition);
}

} // namespace duzeva::host
