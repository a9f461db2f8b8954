#include "host/desktop/AudioOutput.h"

#include <SDL.h>
#include <dlfcn.h>

namespace duzeva::host {

namespace {

void fillBuffer(void* mixer, Uint8* buffer, int size) {
    static_cast<Mixer*>(mixer)->mix({reinterpret_cast<float*>(buffer), size / sizeof(float)});
}

void ignoreSoundLibraryError(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card, the Linux sound library that SDL loads writes a screenful of its own complaints to the standard
// error stream; the one reason that the mixer keeps says all that the player needs. The library stays loaded for SDL,
// which opens it again by the same name.
void quietenSoundLibrary() {
    using ErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
    void* const library = dlopen("libasound.so.2", RTLD_LAZY);
    if (!library) {
        return;
    }
    if (void* const setHandler = dlsym(library, "snd_lib_error_set_handler")) {
        reinterpret_cast<int (*)(ErrorHandler)>(setHandler)(ignoreSoundLibraryError);
    }
}

} // namespace

AudioOutput::AudioOutput(Mixer& mixer) : _initialized((quietenSoundLibrary(), SDL_InitSubSystem(SDL_INIT_AUDIO) == 0)) {
    if (_initialized) {
        const SDL_AudioSpec wanted{.freq = Mixer::SAMPLE_RATE,
                                   .format = AUDIO_F32SYS,
                                   .channels = 2,
                                   .samples = 1024,
                                   .callback = fillBuffer,
                                   .userdata = &mixer};
        _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    }
    if (_device != 0) {
        mixer.setSilenceReason("");
        setPaused(false);
        return;
    }
    mixer.setSilenceReason(SDL_GetError());
    // SDL's driver for the Linux sound library keeps a thread that looks for new devices ten times a second, opening
    // each that it knows of, for as long as the audio subsystem runs. Nothing here opens a device later, so without
    // one the subsystem stops at once, and its threads with it.
    if (_initialized) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        _initialized = false;
    }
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
