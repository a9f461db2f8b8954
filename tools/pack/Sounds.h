#pragma once

#include "pack/Job.h"

#include <set>

namespace duzeva::pack {

/// The names of the sounds that sounds/sounds.jsonl makes.
std::set<std::string> soundNames(const std::filesystem::path& content);

/// Synthesises every sound of sounds/sounds.jsonl as Ogg Vorbis. Each effect that the client plays by a fixed name must
/// be there.
void packSounds(Job& job);

/// Mono samples as an Ogg Vorbis file. The same samples and serial number always give the same bytes.
std::string oggOf(const std::vector<float>& samples, int sampleRate, int serial);

} // namespace duzeva::pack
