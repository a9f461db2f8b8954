/*
 * Makes the game's sounds from text recipes, as mono Ogg Vorbis. Both functions that need the
 * recipes get them through readRecipes, which refuses a malformed or repeated one. packSounds
 * first checks that the names fixed in the client are there, then hands the cache a callback for
 * each recipe that runs synthesise and oggOf. The name alone gives both the seed and the stream's
 * serial number, so renaming a sound changes its seed even when the rest of its recipe stays the
 * same.
 */
#include "pack/Sounds.h"

#include "core/data/Compression.h"
#include "game/model/sound/FxType.h"
#include "pack/Source.h"
#include "pack/Synth.h"

#include <fmt/core.h>
#include <vorbis/vorbisenc.h>

namespace duzeva::pack {

namespace {

using game::FxType;

constexpr const char* RECIPES = "sounds/sounds.jsonl";
constexpr float QUALITY = 0.3F;
constexpr int BLOCK_FRAMES = 4096;

/// The effects that the client plays by names of its own.
constexpr const char* FIXED_EFFECTS[] = {
    FxType::CLICK, FxType::ENVELOPE_CLICK,  FxType::ELECTRIC_SPARK,      FxType::FANFARE2,        FxType::HAMMERING,
    FxType::SELL,  FxType::LOCOMOTIVE_HORN, FxType::S_TRAINRIDE_SUCCESS, FxType::S_TRAINRIDE_FAIL};

// The parsed value goes to synthesise, the raw line goes to the cache beside the sound's id, and
// the offset lets a later fault still point to the right line.
struct Recipe {
    std::string name;
    Value recipe;
    std::string line;
    std::size_t offset;
};

std::vector<Recipe> readRecipes(const Source& source) {
    std::vector<Recipe> recipes;
    for (const auto& [recipe, line, offset] : source.jsonLines()) {
        if (!recipe.isMap() || !recipe["name"].isText()) {
            source.fail("a sound is one JSON object with a \"name\"", offset);
        }
        const std::string name = recipe["name"].asText();
        // The name becomes the id that the file is served under, so two recipes of one name would
        // compete for one id.
        if (std::ranges::any_of(recipes, [&](const Recipe& other) { return other.name == name; })) {
            source.fail(fmt::format("the sound \"{}\" is made twice", name), offset);
        }
        recipes.push_back({name, recipe, line, offset});
    }
    return recipes;
}

// Without `flush` only full pages come out and the rest waits in the stream; with it, a partly
// filled page is forced out too. A page points into the stream's own buffers, so its bytes are
// copied before the next call.
void appendPages(ogg_stream_state& stream, std::string& file, bool flush) {
    ogg_page page;
    while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) != 0) {
        file.append(reinterpret_cast<const char*>(page.header), page.header_len);
        file.append(reinterpret_cast<const char*>(page.body), page.body_len);
    }
}

} // namespace

std::string oggOf(const std::vector<float>& samples, int sampleRate, int serial) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sampleRate, QUALITY) != 0) {
        // These are C structures with no destructor, so what was set up has to be cleared by hand
        // before the exception leaves.
        vorbis_info_clear(&info);
        throw Exception("The sound encoder refuses its settings");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state encoder;
    vorbis_analysis_init(&encoder, &info);
    vorbis_block block;
    vorbis_block_init(&encoder, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string file;
    ogg_packet headers[3];
    vorbis_analysis_headerout(&encoder, &comment, &headers[0], &headers[1], &headers[2]);
    for (ogg_packet& header : headers) {
        ogg_stream_packetin(&stream, &header);
    }
    // Vorbis in Ogg wants the audio to begin on a fresh page, so the headers are flushed before
    // the first sound packet goes in.
    appendPages(stream, file, true);

    std::size_t written = 0;
    bool ended = false;
    while (!ended) {
        const std::size_t count = std::min<std::size_t>(BLOCK_FRAMES, samples.size() - written);
        // Writing zero frames tells the encoder that the sound is over. 10000 samples go in as
        // 4096, 4096 and 1808, and the next round, with nothing left, writes the 0. Without it no
        // packet would carry the end mark that stops the outer loop.
        if (count == 0) {
            vorbis_analysis_wrote(&encoder, 0);
        } else {
            float* target = vorbis_analysis_buffer(&encoder, static_cast<int>(count))[0];
            std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(written), count, target);
            vorbis_analysis_wrote(&encoder, static_cast<int>(count));
            written += count;
        }
        while (vorbis_analysis_blockout(&encoder, &block) == 1) {
            // With no packet given here, the block goes through the bitrate manager, and the
            // finished packets are collected from there.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&encoder, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ended = packet.e_o_s != 0;
                appendPages(stream, file, false);
            }
        }
    }
    appendPages(stream, file, true);

    // The clearing runs in reverse order of the setup: the block and the encoder refer to `info`,
    // so it goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&encoder);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return file;
}

std::set<std::string> soundNames(const std::filesystem::path& content) {
    std::set<std::string> names;
    // A content folder without recipes has no sound names, whereas packSounds fails when the file
    // is missing.
    if (std::filesystem::exists(content / RECIPES)) {
        for (const Recipe& recipe : readRecipes(Source::read(content / RECIPES))) {
            names.insert(recipe.name);
        }
    }
    return names;
}

void packSounds(Job& job) {
    const Source source = Source::read(job.source / RECIPES);
    const std::vector<Recipe> recipes = readRecipes(source);
    for (const char* effect : FIXED_EFFECTS) {
        if (std::ranges::none_of(recipes, [&](const Recipe& recipe) { return recipe.name == effect; })) {
            source.fail(fmt::format("the client plays a sound \"{}\", which is not made here", effect));
        }
    }
    for (const Recipe& recipe : recipes) {
        // The desktop client plays Ogg Vorbis, never MP3.
        const std::string id = "sound/" + recipe.name + ".ogg";
        const std::string bytes = job.cache.get(id, {recipe.line}, [&] {
            // The serial number is the seed without its top bit, which keeps it from being
            // negative as an int: 0x80000005 becomes 5.
            const auto seed = core::crc32Of(host::viewAsBytes(recipe.name));
            Samples samples;
            try {
                samples = synthesise(recipe.recipe, seed);
            } catch (const Exception& error) {
                // synthesise knows nothing of the file, so its message is thrown again with the
                // recipe's line.
                source.fail(error.what(), recipe.offset);
            }
            return oggOf(samples.values, Samples::RATE, static_cast<int>(seed & 0x7FFFFFFF));
        });
        job.output.serve(FileList::Content, id, bytes);
    }
}

} // namespace duzeva::pack
