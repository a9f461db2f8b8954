#include "host/desktop/AudioOutput.h"

#include "host/Console.h"

#include <SDL.h>

namespace duzeva::host {

namespace {

void fillBuffer(void* mixer, Uint8* buffer, int size) {
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(buffer), size / sizeof(float)});
}

} // namespace

AudioOutput::AudioOutput(Mixer& mixer) : _initialized(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
    if (_initialized) {
        const SDL_AudioSpec wanted{.freq = Mixer::SAMPLE_RATE,
                                   .format = AUDIO_F32SYS,
                                   .channels = 2,
                                   .samples = 1024,
                                   .callback = fillBuffer,
                                   .userdata = &mixer};
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (_device == 0) {
        console().write(Severity::Warning, std::string("Playing without sound: ") + SDL_GetError());
    }
    setPaused(false);
}

AudioOutput::~AudioOutput() {
    if (_device != 0) {
        SDL_CloseAudioDevice(_device);
    }
    if (_initialized) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void AudioOutput::setPaused(bool paused) {
    if (_device != 0) {
        SDL_PauseAudioDevice(_device, paused);
    }
}

} // namespace duzeva::host
