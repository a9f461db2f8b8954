#pragma once

#include "host/Bytes.h"
#include "host/SoundDecoder.h"

#include <memory>

struct OggVorbis_File;

namespace duzeva::host {

/// Decodes an Ogg Vorbis file in memory, a little at a time. Mono is heard on both sides.
class VorbisStream final : public SoundDecoder {
public:
    /// Throws `HostError` when the file is no Ogg Vorbis.
    explicit VorbisStream(std::shared_ptr<const Bytes> file);
    ~VorbisStream() override;

    VorbisStream(const VorbisStream&) = delete;
    VorbisStream& operator=(const VorbisStream&) = delete;

    double lengthSeconds() const;
    int sampleRate() const override;
    void seek(double seconds) override;
    std::optional<StereoFrame> next() override;

private:
    bool decodeBlock();

    static std::size_t readBytes(void* target, std::size_t size, std::size_t count, void* self);
    static int seekBytes(void* self, std::int64_t offset, int origin);
    static long tellBytes(void* self);

    std::shared_ptr<const Bytes> _file;
    std::size_t _filePosition = 0;
    std::unique_ptr<OggVorbis_File> _decoder;
    /// What is left of the last decoded block, inside the decoder's memory.
    std::span<const float> _left;
    std::span<const float> _right;
    bool _ended = false;
};

} // namespace duzeva::host
