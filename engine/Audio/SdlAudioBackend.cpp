/*
 * Plays sounds through SDL_mixer, with one mixer channel for each source. CreateAudioBackend opens
 * the device and gives it to the backend, which shares it with the clips and sources it makes, so
 * the device outlives whatever still needs it. Decode turns file bytes into a chunk in the
 * device's format, and a source later starts that chunk on its channel. If opening fails, the
 * silent backend takes over with the same content root.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>

#include "engine/Audio/AudioBackendBase.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Log/Log.h"
#include "engine/Settings/ContentDirectory.h"

namespace Engine::Audio {

namespace {

// The open device; clips and sources hold it so it closes after the last of them.
struct SdlDevice {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Tears down in the reverse order of OpenDevice. Channel -1 means all channels, which are
    // halted before the audio closes.
    ~SdlDevice() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

class SdlClip final : public AudioClip {
public:
    SdlClip(std::string key, double length, Mix_Chunk* chunk, std::shared_ptr<SdlDevice> device)
        : AudioClip(std::move(key), length), _chunk(chunk), _device(std::move(device)) {}
    // The destructor body runs before the members are released, so the chunk is freed while this
    // clip still holds the device open.
    ~SdlClip() override { Mix_FreeChunk(_chunk); }
    Mix_Chunk* Chunk() const { return _chunk; }

private:
    Mix_Chunk* _chunk;
    std::shared_ptr<SdlDevice> _device;
};

// One SDL_mixer channel per source.
class SdlSource final : public AudioSource {
public:
    SdlSource(int id, int channel, std::shared_ptr<SdlDevice> device)
        : AudioSource(id), _channel(channel), _device(std::move(device)) {}
    // Silences the channel while the device is still held, so nothing plays on after its source is
    // gone.
    ~SdlSource() override { Mix_HaltChannel(_channel); }

protected:
    // The number counts extra repeats: -1 repeats without end and 0 plays the clip once.
    void OnPlay(const AudioClip& clip, bool loop) override { Start(clip, loop ? -1 : 0); }
    void OnPlayOneShot(const AudioClip& clip) override { Start(clip, 0); }
    void OnStop() override { Mix_HaltChannel(_channel); }
    void OnGain(float gain) override {
        // Scales the 0..1 gain to SDL_mixer's integer range, where the maximum is 128; a gain of
        // 0.5 becomes 64.
        Mix_Volume(_channel, static_cast<int>(std::lround(gain * MIX_MAX_VOLUME)));
    }
    // SDL_mixer fixes the loops when a chunk starts; the next Play uses the new value.
    void OnLoop(bool) override {}

private:
    void Start(const AudioClip& clip, int loops) {
        const auto* sdl = dynamic_cast<const SdlClip*>(&clip);
        if (sdl == nullptr) return;  // a clip of another backend
        if (Mix_PlayChannel(_channel, sdl->Chunk(), loops) < 0) {
            Log::Error("[Audio] cannot play \"" + clip.Key() + "\": " + Mix_GetError());
        }
    }
    int _channel;
    std::shared_ptr<SdlDevice> _device;
};

class SdlAudioBackend final : public AudioBackendBase {
public:
    SdlAudioBackend(std::filesystem::path contentRoot, std::shared_ptr<SdlDevice> device)
        : AudioBackendBase(std::move(contentRoot)), _device(std::move(device)) {}

    std::string_view Name() const override { return "SDL2_mixer"; }

    std::shared_ptr<AudioSource> CreateSource(const AudioSourceSettings& settings) override {
        const int channel = _nextChannel++;
        // The call takes the total number of channels, not an index. The first source gets channel
        // 0 and id 1, and the total becomes 1.
        Mix_AllocateChannels(_nextChannel);
        auto source = std::make_shared<SdlSource>(channel + 1, channel, _device);
        source->SetLoop(settings.loop);
        // A new source has no output group, so this first volume call sends gain 0 and its channel
        // starts muted until SetOutput supplies a group.
        source->SetVolume(settings.volume);
        return source;
    }

protected:
    std::shared_ptr<AudioClip> Decode(const std::string& key, std::span<const std::byte> bytes,
                                      std::string& error) override {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes SDL_mixer close the stream, also when loading fails. The chunk holds its own
        // converted samples, so the caller's bytes are needed only during this call.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (chunk == nullptr) {
            error = Mix_GetError();
            return nullptr;
        }
        // The chunk is already in the device's format, so the device's figures apply and not the
        // file's. At 44100 Hz, 2 channels and 16 bits this is 176400 bytes per second, and a chunk
        // of 352800 bytes lasts 2 seconds.
        const double bytesPerSecond = static_cast<double>(_device->frequency) * _device->channels *
                                      (SDL_AUDIO_BITSIZE(_device->format) / 8);
        return std::make_shared<SdlClip>(key, chunk->alen / bytesPerSecond, chunk, _device);
    }

private:
    std::shared_ptr<SdlDevice> _device;
    int _nextChannel = 0;
};

std::shared_ptr<SdlDevice> OpenDevice(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // No SdlDevice exists yet, so the earlier steps are undone by hand; once it is made below,
        // its destructor does this.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto device = std::make_shared<SdlDevice>();
    if (Mix_QuerySpec(&device->frequency, &device->format, &device->channels) == 0 || device->frequency <= 0) {
        error = Mix_GetError();
        return nullptr;  // closes the device
    }
    return device;
}

}  // namespace

std::shared_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind, std::filesystem::path contentRoot) {
    if (kind == AudioBackendKind::Silent) return std::make_shared<SilentAudioBackend>(std::move(contentRoot));
    std::string error;
    auto device = OpenDevice(error);
    // The root has not been moved from at this point, so the fallback can still take it.
    if (!device) {
        Log::Error("[Audio] cannot open the sound device (" + error + "); sounds are silent");
        return std::make_shared<SilentAudioBackend>(std::move(contentRoot));
    }
    return std::make_shared<SdlAudioBackend>(std::move(contentRoot), std::move(device));
}

std::shared_ptr<IAudioBackend> CreateAudioBackend(AudioBackendKind kind) {
    return CreateAudioBackend(kind, Settings::ContentDirectory());
}

}  // namespace Engine::Audio
