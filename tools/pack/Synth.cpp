/*
 * Turns a sound recipe into samples. `synthesise` finds the voice that the recipe names, and the
 * voice fills a `Track`, which is then scaled to the volume asked for. A voice either lays short
 * sounds at their start times with `addAt` or runs through the track sample by sample with `add`.
 * The voices draw from one `Random` passed by reference, so a draw added, removed or moved changes
 * what follows for the same seed. Filters and running phases carry state from one sample to the
 * next, so they must be called in order of time.
 */
#include "pack/Synth.h"

#include "runtime/Exception.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace duzeva::pack {

namespace {

constexpr double TAU = 2 * std::numbers::pi;
// Held as a double so that `index / RATE` keeps its fraction; with the integer, a whole second of
// samples would get the time 0.
constexpr double RATE = Samples::RATE;
/// How long the end of a loop is laid over its start.
constexpr double LOOP_OVERLAP = 0.05;

/// A small random source whose numbers are the same on every machine.
class Random {
public:
    // A state of 0 would stay 0 through every shift and xor, so seed 0 is replaced by another
    // start.
    explicit Random(std::uint32_t seed) : _state(seed == 0 ? 0x9E3779B9u : seed) {}

    /// From 0 up to 1.
    double unit() {
        _state ^= _state << 13;
        _state ^= _state >> 17;
        _state ^= _state << 5;
        // The state is at most 4294967295, so the quotient stays below 1. `tune` relies on this
        // when it picks an index.
        return _state / 4294967296.0;
    }

    double between(double low, double high) { return low + (high - low) * unit(); }
    double noise() { return between(-1, 1); }

private:
    std::uint32_t _state;
};

/// A first-order low-pass filter; its cut-off may change from sample to sample.
struct LowPass {
    double value = 0;
    double operator()(double input, double cutOffHertz) {
        // The share of the gap to the input that one sample closes: about 0.20 at 800 Hz and 0.33
        // at 1400 Hz. It follows from the cut-off at each call, so the cut-off can glide while
        // `value` runs on.
        const double share = 1 - std::exp(-TAU * cutOffHertz / RATE);
        value += share * (input - value);
        return value;
    }
};

/// Noise that keeps to a band, for hisses, rustles and wind.
struct BandNoise {
    LowPass low;
    LowPass high;
    double operator()(Random& random, double lowHertz, double highHertz) {
        // `low` takes away what lies above the band, and `high` follows what lies below it, which
        // is then subtracted. Each call draws one random number and moves both filters on by one
        // sample.
        const double below = low(random.noise(), highHertz);
        return below - high(below, lowHertz);
    }
};

double number(const Value& recipe, const char* key, double fallback) {
    const Value value = recipe[key];
    // Only a null value takes the fallback; a 0 in the recipe counts as given.
    return value.isNull() ? fallback : value.asDouble();
}

std::vector<double> numbers(const Value& recipe, const char* key) {
    std::vector<double> result;
    const Value list = recipe[key];
    // The null check comes before `size()`, so a recipe without the list gives an empty vector.
    for (std::size_t index = 0; !list.isNull() && index < list.size(); ++index) {
        result.push_back(list.at(index).asDouble());
    }
    return result;
}

double noteHertz(double semitonesFromA4) {
    // Twelve semitones double the pitch: -12 gives 220 Hz, 0 gives 440 Hz and 3 gives about 523
    // Hz.
    return 440 * std::pow(2.0, semitonesFromA4 / 12);
}

/// Rises in `attack` seconds and dies away with the time constant `decay`.
double pluck(double time, double attack, double decay) {
    if (time < 0) {
        return 0;
    }
    // Both times are divisors and must be above 0. The decay runs from the start, so the top stays
    // a little under 1: with 0.001 and 0.01 it is about 0.90.
    return std::min(1.0, time / attack) * std::exp(-time / decay);
}

/// Rises in `fade` seconds, holds, and falls in `fade` seconds before `length`.
double swell(double time, double length, double fade) {
    if (time < 0 || time > length) {
        return 0;
    }
    // No fade means full loudness throughout, and the test also keeps 0 out of the divisions. A
    // sound shorter than two fades never reaches 1: a length of 0.3 with a fade of 0.2 peaks at
    // 0.75.
    return fade <= 0 ? 1 : std::min({1.0, time / fade, (length - time) / fade});
}

class Track {
public:
    // The samples start at 0, so sounds can simply be added over one another.
    explicit Track(double seconds) : _samples(static_cast<std::size_t>(seconds * RATE)) {}

    std::size_t size() const { return _samples.size(); }
    double time(std::size_t index) const { return index / RATE; }
    void add(std::size_t index, double value) { _samples.at(index) += static_cast<float>(value); }

    /// Adds `sound(t)` for t from 0 to `seconds` at `start`, wrapping round the end, so that a loop stays seamless.
    void addAt(double start, double seconds, const std::function<double(double)>& sound) {
        // `start` must not be negative, and the track must not be empty, as positions are taken
        // modulo its size. In a track of 4 seconds, a sound of 0.25 seconds at 3.9 puts its last
        // 0.15 seconds over the start.
        const auto first = static_cast<std::size_t>(start * RATE);
        const auto count = static_cast<std::size_t>(seconds * RATE);
        for (std::size_t index = 0; index < count; ++index) {
            // `sound` is called once for each sample with rising t, which callers with filters or
            // a running phase depend on.
            _samples[(first + index) % _samples.size()] += static_cast<float>(sound(index / RATE));
        }
    }

    /// Scales the loudest sample to `peak`.
    Samples normalised(double peak) const {
        float loudest = 0;
        for (const float sample : _samples) {
            loudest = std::max(loudest, std::abs(sample));
        }
        Samples result{_samples};
        // A silent track is left as it is, since there is nothing to divide by.
        if (loudest > 0) {
            for (float& sample : result.values) {
                sample = static_cast<float>(sample * peak / loudest);
            }
        }
        return result;
    }

private:
    std::vector<float> _samples;
};

/// A brass-like tone: a few harmonics, the upper ones dying faster.
double brass(double hertz, double time) {
    double value = 0;
    for (int harmonic = 1; harmonic <= 6; ++harmonic) {
        // Harmonic n starts at 1/n of the strength and dies n times as fast: after one second the
        // first is at 0.45 of its start, the sixth below 0.01.
        value += std::sin(TAU * hertz * harmonic * time) / harmonic * std::exp(-time * harmonic * 0.8);
    }
    return value;
}

void addRailClacks(Track& track, Random& random, double interval, double loudness) {
    // Recipes without clacks pass 0 here, with which the loop below would never advance.
    if (interval <= 0) {
        return;
    }
    // Starting half an interval in keeps the spacing even across the seam of a loop that is a
    // whole number of intervals long: 0.5 to 3.5 in 4 seconds, then 4.5.
    for (double at = interval / 2; at < track.size() / RATE; at += interval) {
        for (const double offset : {0.0, 0.11}) {
            const double ring = random.between(900, 1300);
            track.addAt(at + offset, 0.08, [&, ring](double t) {
                return loudness * (random.noise() * pluck(t, 0.001, 0.01) +
                                   0.5 * std::sin(TAU * ring * t) * pluck(t, 0.001, 0.02));
            });
        }
    }
}

Track click(const Value& recipe, Random& random) {
    Track track(0.06);
    const double pitch = number(recipe, "pitch", 1800);
    track.addAt(0, 0.06, [&](double t) {
        return std::sin(TAU * pitch * t) * pluck(t, 0.0005, 0.006) + 0.4 * random.noise() * pluck(t, 0.0002, 0.002);
    });
    return track;
}

Track paper(const Value& recipe, Random& random) {
    Track track(0.3);
    // Both rustles share this filter, so the second goes on from the state that the first left.
    BandNoise rustle;
    for (const double at : {0.0, 0.09}) {
        track.addAt(at, 0.16, [&](double t) { return rustle(random, 1500, 6000) * pluck(t, 0.01, 0.04); });
    }
    track.addAt(0.2, 0.05, [&](double t) { return 0.5 * std::sin(TAU * 1200 * t) * pluck(t, 0.0005, 0.008); });
    return track;
}

Track melody(const Value& recipe, Random&) {
    const std::vector<double> notes = numbers(recipe, "notes");
    const double step = number(recipe, "step", 0.14);
    const double hold = number(recipe, "hold", 0.7);
    // Room for the last note and its tail, so that nothing wraps: three notes with the default
    // times take 1.32 seconds, and the last one ends at 1.13.
    Track track(step * notes.size() + hold + 0.2);
    for (std::size_t index = 0; index < notes.size(); ++index) {
        const double hertz = noteHertz(notes[index]);
        // A note lasts 1.6 steps and so runs into the next one; only the last is held for `hold`.
        const double length = index + 1 == notes.size() ? hold : step * 1.6;
        track.addAt(step * index, length + 0.15, [=](double t) {
            const double vibrato = 1 + 0.004 * std::sin(TAU * 5.5 * t) * std::min(1.0, t / 0.3);
            return brass(hertz * vibrato, t) * swell(t, length + 0.15, 0.02) * (t < length ? 1 : 0.6);
        });
    }
    return track;
}

Track knocks(const Value& recipe, Random& random) {
    const int count = static_cast<int>(number(recipe, "count", 3));
    const double interval = number(recipe, "interval", 0.3);
    Track track(interval * count + 0.3);
    for (int knock = 0; knock < count; ++knock) {
        const double ring = random.between(2300, 2600);
        track.addAt(knock * interval, 0.3, [&, ring](double t) {
            // The phase is 160t - 300t², so the pitch falls as 160 - 600t: 160 Hz at the start,
            // 130 Hz after 0.05 seconds. It would reach 0 at about 0.27 seconds, when the sound
            // has all but died away.
            const double thud = std::sin(TAU * (160 - 300 * t) * t) * pluck(t, 0.001, 0.05);
            const double ping =
                0.3 * (std::sin(TAU * ring * t) + 0.6 * std::sin(TAU * ring * 1.41 * t)) * pluck(t, 0.001, 0.09);
            return thud + ping + 0.4 * random.noise() * pluck(t, 0.0005, 0.006);
        });
    }
    return track;
}

Track coins(const Value& recipe, Random&) {
    Track track(0.7);
    // The second strike ends at 0.69 seconds, just inside the track, so neither wraps.
    for (const auto& [at, pitch] : {std::pair(0.0, 2637.0), {0.09, 3136.0}}) {
        track.addAt(at, 0.6, [pitch](double t) {
            return (std::sin(TAU * pitch * t) + 0.5 * std::sin(TAU * pitch * 1.5 * t) +
                    0.3 * std::sin(TAU * pitch * 2.02 * t)) *
                   pluck(t, 0.001, 0.12);
        });
    }
    return track;
}

Track spark(const Value& recipe, Random& random) {
    const double seconds = number(recipe, "seconds", 0.5);
    Track track(seconds);
    LowPass body;
    for (std::size_t index = 0; index < track.size(); ++index) {
        const double t = track.time(index);
        // About one sample in fifty crackles, some 440 a second. The second number is drawn only
        // for those.
        const double crackle = random.unit() < 0.02 ? random.noise() : 0;
        const double buzz = 0.3 * std::sin(TAU * 120 * t) * std::sin(TAU * 360 * t);
        // Subtracting the low-passed crackle leaves its sharp upper part.
        track.add(index, (crackle - body(crackle, 800) + buzz * random.unit()) * swell(t, seconds, 0.02));
    }
    return track;
}

/// A two-note horn of sawtooth waves, softened.
Track horn(const Value& recipe, Random&) {
    const double seconds = number(recipe, "seconds", 1.2);
    const double pitch = number(recipe, "pitch", 220);
    // `swell` is 0 after `seconds`, so the last 0.2 seconds are silent.
    Track track(seconds + 0.2);
    LowPass soft;
    for (std::size_t index = 0; index < track.size(); ++index) {
        const double t = track.time(index);
        double value = 0;
        for (const double ratio : {1.0, 1.26, 1.5}) {
            // The phase runs from 0 up to 1 and becomes a ramp from -1 to 1. At a pitch of 220 the
            // three waves lie at 220, 277.2 and 330 Hz.
            const double phase = std::fmod(pitch * ratio * t, 1.0);
            value += 2 * phase - 1;
        }
        track.add(index, soft(value, 1400) * swell(t, seconds, 0.05));
    }
    return track;
}

/// A steam whistle: a breathy, slightly wavering pipe.
Track whistle(const Value& recipe, Random& random) {
    const double seconds = number(recipe, "seconds", 1.2);
    const double pitch = number(recipe, "pitch", 700);
    Track track(seconds + 0.2);
    BandNoise breath;
    double phase = 0;
    for (std::size_t index = 0; index < track.size(); ++index) {
        const double t = track.time(index);
        // The phase is summed sample by sample because the pitch wavers; multiplying the changing
        // pitch by t would make the waver grow with time.
        phase += pitch * (1 + 0.006 * std::sin(TAU * 5 * t)) / RATE;
        const double pipe = std::sin(TAU * phase) + 0.35 * std::sin(TAU * phase * 2) + 0.2 * std::sin(TAU * phase * 3);
        track.add(index, (pipe + 0.5 * breath(random, pitch * 0.8, pitch * 1.3)) * swell(t, seconds, 0.08));
    }
    return track;
}

Track chime(const Value& recipe, Random&) {
    const std::vector<double> notes = numbers(recipe, "notes");
    const double step = number(recipe, "step", 0.25);
    Track track(step * notes.size() + 1.2);
    for (std::size_t index = 0; index < notes.size(); ++index) {
        const double hertz = noteHertz(notes[index]);
        track.addAt(step * index, 1.2, [=](double t) {
            // The overtone is no whole multiple of the note, which sounds like a bell, and it dies
            // away sooner than the note.
            return (std::sin(TAU * hertz * t) + 0.3 * std::sin(TAU * hertz * 2.76 * t) * std::exp(-t * 4)) *
                   pluck(t, 0.003, 0.4);
        });
    }
    return track;
}

/// Steam: puffs that speed up or slow down, with a whistle and a hiss of brakes where asked.
Track chuffs(const Value& recipe, Random& random) {
    const double seconds = number(recipe, "seconds", 4);
    const double from = number(recipe, "from", 3);
    const double to = number(recipe, "to", from);
    Track track(seconds);
    BandNoise steam;
    double at = 0;
    int puff = 0;
    while (at < seconds) {
        const double share = at / seconds;
        const double rate = from + (to - from) * share;
        const double strength = puff % 2 == 0 ? 1 : 0.7;
        track.addAt(at, 0.25, [&, strength](double t) {
            return strength * (steam(random, 300, 2500) * pluck(t, 0.006, 0.07) +
                               0.6 * std::sin(TAU * 70 * t) * pluck(t, 0.003, 0.04));
        });
        // Two puffs to each unit of `rate`: at 3 they come a sixth of a second apart. Both rates
        // must be above 0, or `at` would not move forward by a finite step.
        at += 1 / (rate * 2);
        ++puff;
    }
    addRailClacks(track, random, number(recipe, "clacks", 0), 0.25);
    // A time of 0 is a valid start, so -1 stands for no whistle.
    if (const double whistleAt = number(recipe, "whistle", -1); whistleAt >= 0) {
        const Track pipe = whistle(Value::map({{"seconds", 0.9}, {"pitch", 740}}), random);
        // Scaled on its own first, so that its strength against the puffs does not depend on how
        // loud `whistle` comes out.
        const Samples samples = pipe.normalised(0.5);
        track.addAt(whistleAt, 1.0, [&](double t) {
            return samples.values[std::min(samples.values.size() - 1, static_cast<std::size_t>(t * RATE))];
        });
    }
    if (const double hissAt = number(recipe, "hiss", -1); hissAt >= 0) {
        BandNoise hiss;
        // The hiss lasts to the end of the track, so it must start before `seconds`.
        track.addAt(hissAt, seconds - hissAt,
                    [&](double t) { return 0.5 * hiss(random, 2000, 7000) * swell(t, seconds - hissAt, 0.3); });
    }
    return track;
}

/// A diesel engine, an electric motor or a magnet train: a tone that glides from one pitch to another under a
/// rumble, with a squeal of brakes or a horn where asked.
Track engine(const Value& recipe, Random& random) {
    const double seconds = number(recipe, "seconds", 4);
    const double from = number(recipe, "from", 50);
    const double to = number(recipe, "to", from);
    const double rumble = number(recipe, "rumble", 1);
    const double whine = number(recipe, "whine", 0);
    const double wind = number(recipe, "wind", 0);
    const double fade = number(recipe, "fade", 0.3);
    // Without a fade the sound loops. Its filters start from silence, so it is made a little longer, and what runs
    // on past its end is faded into its start: the end then leads straight into the start.
    const bool loops = fade <= 0;
    Track track(seconds);
    const std::size_t overlap = loops ? static_cast<std::size_t>(LOOP_OVERLAP * RATE) : 0;
    // In a loop of 4 seconds, 1102 samples follow the 88200 of the track.
    std::vector<double> sound(track.size() + overlap);
    LowPass soft;
    BandNoise air;
    double phase = 0;
    for (std::size_t index = 0; index < sound.size(); ++index) {
        const double t = track.time(index);
        const double hertz = from + (to - from) * t / seconds;
        // Summing the phase lets the pitch glide without a jump; the harmonics, the throb and the
        // motor below all follow this one phase.
        phase += hertz / RATE;
        double body = 0;
        for (int harmonic = 1; harmonic <= 5; ++harmonic) {
            // Adding `harmonic` shifts each sine by a different angle, so they don't all start
            // from 0 together.
            body += std::sin(TAU * phase * harmonic + harmonic) / harmonic;
        }
        // The tone throbs by a fifth at a quarter of the pitch, 12.5 times a second at 50 Hz.
        const double engineSound =
            rumble * soft(body + 0.3 * random.noise(), 400) * (1 + 0.2 * std::sin(TAU * phase / 4));
        const double motor = whine * 0.2 * std::sin(TAU * phase * 24);
        const double rush = wind * air(random, 200, 1200 + hertz * 4);
        sound[index] = (engineSound + motor + rush) * (loops ? 1 : swell(t, seconds, fade));
    }
    for (std::size_t index = 0; index < track.size(); ++index) {
        // The first sample is wholly the one that followed the track's last, so the seam is
        // continuous; halfway through the overlap both count half. Without a loop `overlap` is 0,
        // the share is 1 and nothing past the end is read.
        const double share = index < overlap ? static_cast<double>(index) / overlap : 1;
        track.add(index, sound[index] * share + (share < 1 ? sound[track.size() + index] * (1 - share) : 0));
    }
    // Added after the seam is blended, as `addAt` wraps these sounds by itself.
    addRailClacks(track, random, number(recipe, "clacks", 0), 0.3);
    if (const double squealAt = number(recipe, "squeal", -1); squealAt >= 0) {
        track.addAt(squealAt, seconds - squealAt, [&](double t) {
            return 0.08 * std::sin(TAU * (2900 + 40 * std::sin(TAU * 7 * t)) * t) * swell(t, seconds - squealAt, 0.2);
        });
    }
    if (const double hornAt = number(recipe, "horn", -1); hornAt >= 0) {
        // `horn` adds 0.2 seconds of silence, so this track is just the one second that is played
        // below.
        const Samples samples = horn(Value::map({{"seconds", 0.8}, {"pitch", 247}}), random).normalised(0.6);
        track.addAt(hornAt, 1.0, [&](double t) {
            return samples.values[std::min(samples.values.size() - 1, static_cast<std::size_t>(t * RATE))];
        });
    }
    return track;
}

/// A quiet tune for the station: soft chords, a low note to each bar and a few plucked notes over them. A chord is
/// a list of notes, in semitones from the A above middle C.
Track tune(const Value& recipe, Random& random) {
    const Value chords = recipe["chords"];
    const double bar = number(recipe, "bar", 3);
    // A major pentatonic scale from the C above middle C.
    constexpr double SCALE[] = {3, 5, 7, 10, 12, 15, 17, 19};
    Track track(bar * chords.size());
    for (std::size_t index = 0; index < chords.size(); ++index) {
        // `numbers` reads a list by its key, so the bare chord is wrapped in a map.
        const std::vector<double> notes = numbers(Value::map({{"notes", chords.at(index)}}), "notes");
        for (const double note : notes) {
            const double hertz = noteHertz(note - 12);
            // Each chord outlasts its bar by 0.6 seconds and fades under the next; the last one
            // fades under the first.
            track.addAt(bar * index, bar + 0.6, [=](double t) {
                return 0.25 * (std::sin(TAU * hertz * t) + 0.2 * std::sin(TAU * hertz * 2 * t)) *
                       swell(t, bar + 0.6, 0.7);
            });
        }
        // The bass is the chord's first note two octaves down, so a chord must not be empty.
        const double bass = noteHertz(notes.front() - 24);
        track.addAt(bar * index, bar, [=](double t) { return 0.5 * std::sin(TAU * bass * t) * pluck(t, 0.01, 0.9); });
        for (int beat = 0; beat < 4; ++beat) {
            if (random.unit() < 0.3) {
                continue;
            }
            // With eight notes in the scale, a draw of 0.5 picks index 4, which is 12 semitones or
            // 880 Hz.
            const double note = noteHertz(SCALE[static_cast<std::size_t>(random.unit() * std::size(SCALE))]);
            track.addAt(bar * index + beat * bar / 4, 1.5, [=](double t) {
                return 0.3 * (std::sin(TAU * note * t) + 0.25 * std::sin(TAU * note * 3 * t) * std::exp(-t * 6)) *
                       pluck(t, 0.004, 0.35);
            });
        }
    }
    return track;
}

Track birds(const Value& recipe, Random& random) {
    const double seconds = number(recipe, "seconds", 3);
    Track track(seconds);
    // A chirp lasts at most 0.12 seconds, so stopping 0.3 before the end keeps it from wrapping.
    for (double at = 0.1; at < seconds - 0.3; at += random.between(0.15, 0.6)) {
        const double pitch = random.between(3000, 4600);
        const double sweep = random.between(-1500, 1500);
        const double length = random.between(0.05, 0.12);
        double phase = 0;
        // The lambda keeps its own copy of `phase`, and `mutable` lets it add to that from call to
        // call.
        track.addAt(at, length, [=](double t) mutable {
            phase += (pitch + sweep * t / length + 300 * std::sin(TAU * 40 * t)) / RATE;
            return std::sin(TAU * phase) * swell(t, length, 0.01);
        });
    }
    return track;
}

using Voice = Track (*)(const Value&, Random&);

// A new voice needs the signature of `Voice` and an entry here, under the name that recipes use.
const std::map<std::string, Voice> VOICES{
    {"click", click},   {"paper", paper}, {"melody", melody},   {"knocks", knocks}, {"coins", coins},
    {"spark", spark},   {"horn", horn},   {"whistle", whistle}, {"chime", chime},   {"chuffs", chuffs},
    {"engine", engine}, {"tune", tune},   {"birds", birds},
};

} // namespace

Samples synthesise(const Value& recipe, std::uint32_t seed) {
    const std::string name = recipe["voice"].isNull() ? "" : recipe["voice"].asText();
    const auto voice = VOICES.find(name);
    if (voice == VOICES.end()) {
        throw Exception(fmt::format("there is no voice \"{}\"", name));
    }
    // A fresh generator for each call keeps a sound independent of those made before it.
    Random random(seed);
    return voice->second(recipe, random).normalised(number(recipe, "volume", 0.8));
}

} // namespace duzeva::pack
