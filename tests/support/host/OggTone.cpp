/*
 * Computes a sine wave and encodes it with libvorbis into an Ogg file held in memory. The three
 * header packets go into the stream first, then all samples are handed over at once and come back
 * block by block as packets. `appendPages` empties the stream into the file after the headers and
 * again after the audio.
 */
#include "support/host/OggTone.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

namespace duzeva::host {

namespace {

void writeSamples(vorbis_dsp_state& encoder, const Tone& tone) {
    // Rounds down to whole samples: 0.5 seconds at 44100 make 22050.
    const int count = static_cast<int>(tone.seconds * tone.sampleRate);
    float* samples = vorbis_analysis_buffer(&encoder, count)[0];
    for (int index = 0; index < count; ++index) {
        const double angle = 2 * std::numbers::pi * tone.hertz * index / tone.sampleRate;
        samples[index] = static_cast<float>(tone.amplitude * std::sin(angle));
    }
    vorbis_analysis_wrote(&encoder, count);
    // A count of 0 tells the encoder that the input has ended, so that it gives out the last
    // blocks.
    vorbis_analysis_wrote(&encoder, 0);
}

void appendPages(ogg_stream_state& stream, Bytes& file) {
    ogg_page page;
    // Flushing also gives out a last page that is not full, so no packet stays behind in the
    // stream.
    while (ogg_stream_flush_fill(&stream, &page, 512) != 0) {
        file.insert(file.end(), page.header, page.header + page.header_len);
        file.insert(file.end(), page.body, page.body + page.body_len);
    }
}

} // namespace

Bytes encodeOggTone(const Tone& tone) {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state encoder;
    vorbis_block block;
    ogg_stream_state stream;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, 1, tone.sampleRate, 0.6f);
    vorbis_comment_init(&comment);
    vorbis_analysis_init(&encoder, &info);
    vorbis_block_init(&encoder, &block);
    ogg_stream_init(&stream, 1);

    Bytes file;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) {
        ogg_stream_packetin(&stream, &header);
    }
    // Vorbis needs its audio to begin on a fresh page, so the headers are flushed before any of it
    // is added.
    appendPages(stream, file);

    writeSamples(encoder, tone);
    while (vorbis_analysis_blockout(&encoder, &block) == 1) {
        ogg_packet packet;
        vorbis_analysis(&block, &packet);
        ogg_stream_packetin(&stream, &packet);
    }
    appendPages(stream, file);

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

} // namespace duzeva::host
