/*
 * Decodes clips to stereo float samples and mixes them into the audio device. SoundBank caches
 * decoded clips; sync, called from the game side, matches the voice list to the playing sources
 * and new one-shots, and the device callback mixes that list on SDL's audio thread. voices_ is
 * shared between the two, so sync changes it under the device lock. Voices point into the bank's
 * sample vectors, which must therefore outlive them.
 */
#include "engine/window/sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>

#include <SDL.h>

#include "engine/media/audio.h"
#include "engine/media/audio_source.h"

// The decoder allocates *output with malloc, and the caller frees it. The return value is the
// count of frames per channel, negative on failure.
extern "C" int stb_vorbis_decode_filename(const char* filename, int* channels, int* sample_rate,
                                          short** output);

namespace engine::window {

namespace {

/// Converts samples of any SDL format to stereo floats at kSampleRate.
Result<std::vector<float>> convert(SDL_AudioFormat format, int channels, int rate,
                                   const uint8_t* data, size_t bytes, const std::string& file) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, 2,
                          kSampleRate) < 0)
        return Failure{file + ": unusable sound format (" + SDL_GetError() + ")"};
    // SDL converts in place, so the buffer has room for len_mult times the input, the largest size
    // any stage needs.
    std::vector<uint8_t> buffer(bytes * static_cast<size_t>(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(buffer.data(), data, bytes);
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
        return Failure{file + ": cannot convert the sound (" + SDL_GetError() + ")"};
    // len_cvt is set only by a conversion; otherwise the input length stands. At an unchanged
    // rate, 1000 mono 16-bit frames (2000 bytes) become 8000 bytes, or 2000 floats.
    const size_t out = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    std::vector<float> samples(out / sizeof(float));
    std::memcpy(samples.data(), buffer.data(), samples.size() * sizeof(float));
    return samples;
}

}  // namespace

// Adds each voice to interleaved stereo, so out must hold silence or earlier sound on entry.
// Voices advance as they play, and finished ones are removed at the end.
void mix(std::vector<Voice>& voices, float* out, size_t frames) {
    for (auto& v : voices) {
        // A held voice keeps its frame, so it resumes where it paused.
        if (v.held || !v.samples || v.samples->empty()) continue;
        const size_t length = v.samples->size() / 2;
        for (size_t i = 0; i < frames; ++i) {
            // With 1000 frames and a voice at 900, a block of 512 plays 100 more and stops, or
            // goes on from frame 0 when looping. Testing before the read also covers a start
            // position past the end.
            if (v.frame >= length) {
                if (!v.loop) break;
                v.frame = 0;
            }
            out[2 * i] += (*v.samples)[2 * v.frame] * v.gain;
            out[2 * i + 1] += (*v.samples)[2 * v.frame + 1] * v.gain;
            ++v.frame;
        }
    }
    std::erase_if(voices, [](const Voice& v) {
        return !v.samples || (!v.loop && v.frame >= v.samples->size() / 2);
    });
}

// Picks the decoder by extension, ignoring case; whatever is not .ogg goes to the WAV loader. Both
// paths end in convert, so callers get one format.
Result<std::vector<float>> decodeSound(const std::filesystem::path& file) {
    std::string ext = file.extension().string();
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext == ".ogg") {
        int channels = 0, rate = 0;
        short* data = nullptr;
        const int frames =
            stb_vorbis_decode_filename(file.string().c_str(), &channels, &rate, &data);
        if (frames < 0 || !data) return Failure{file.string() + ": cannot read the sound"};
        auto samples =
            convert(AUDIO_S16SYS, channels, rate, reinterpret_cast<uint8_t*>(data),
                    static_cast<size_t>(frames) * channels * sizeof(short), file.string());
        // convert has made its own copy by now, so the decoder's buffer is released whether or not
        // it succeeded.
        std::free(data);
        return samples;
    }
    SDL_AudioSpec wavFormat;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &wavFormat, &data, &bytes))
        return Failure{file.string() + ": cannot read the sound (" + SDL_GetError() + ")"};
    auto samples =
        convert(wavFormat.format, wavFormat.channels, wavFormat.freq, data, bytes, file.string());
    SDL_FreeWAV(data);
    return samples;
}

// Decodes a clip on first use and returns null for one that is unnamed or unreadable. A failure
// leaves a null entry in the cache, so the file is tried and reported once, not every frame.
const std::vector<float>* SoundBank::samples(const AudioClip& clip) {
    if (clip.file.empty()) return nullptr;
    auto [it, fresh] = loaded_.try_emplace(clip.file);
    if (fresh) {
        auto decoded = decodeSound(content_ / clip.file);
        if (decoded) {
            // Holding the vector by pointer keeps its address fixed as the cache grows; voices and
            // sync compare and keep that address.
            it->second = std::make_unique<std::vector<float>>(std::move(*decoded));
        } else {
            report_(decoded.error() + "; the clip " + clip.name() + " is silent");
        }
    }
    return it->second.get();
}

// Returns null when sound cannot start, so the caller has to accept running without it.
std::unique_ptr<SoundOut> SoundOut::open(const std::filesystem::path& content, Report report) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        report(std::string("no audio (") + SDL_GetError() + "); playing silently");
        return nullptr;
    }
    std::unique_ptr<SoundOut> out(new SoundOut(content, report));
    SDL_AudioSpec want{}, have{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundOut::callback;
    // The callback gets the object's heap address, which does not change when the unique_ptr is
    // returned.
    want.userdata = out.get();
    // The final 0 allows no format changes, so SDL converts for the hardware and the callback can
    // count on stereo floats at kSampleRate.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        report(std::string("no audio device (") + SDL_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused; this starts the callbacks.
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SoundOut::~SoundOut() {
    // Closing the device ends the callbacks before voices_ is destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundOut::callback(void* self, uint8_t* stream, int bytes) {
    auto* out = static_cast<SoundOut*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    const size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    // SDL does not promise a silent buffer, and mix only adds.
    std::fill(samples, samples + frames * 2, 0.0f);
    mix(out->voices_, samples, frames);
    // Clamped after summing, as several voices can exceed the range together: 0.8 + 0.8 becomes 1.
    for (size_t i = 0; i < frames * 2; ++i)
        samples[i] = std::clamp(samples[i], -1.0f, 1.0f);
}

// Gathers what should sound, then updates the voices in one short locked section. Continuing
// voices keep their own position, and just the gain, loop and pause state are refreshed.
void SoundOut::sync(Runtime& runtime) {
    const Audio* audio = runtime.service<Audio>();
    if (!audio) return;
    // Decoding happens here, outside the device's lock, so the mix never waits on a file.
    struct Wanted {
        const AudioSource* source;
        const std::vector<float>* samples;
    };
    std::vector<Wanted> playing;
    for (const AudioSource* s : runtime.findObjectsOfType<AudioSource>())
        if (s->isPlaying() && s->clip)
            if (const auto* samples = bank_.samples(*s->clip)) playing.push_back({s, samples});
    std::vector<Voice> shots;
    const auto& journal = audio->oneShots();
    // The smaller of the new entries and those still held. With total 130, 120 seen and 100 held,
    // fresh is 10 and the loop covers 90 to 99; if more arrived than the journal holds, just the
    // held ones play.
    const size_t fresh = std::min(journal.total() - oneShotsSeen_, journal.size());
    for (size_t i = journal.size() - fresh; i < journal.size(); ++i) {
        const OneShot& shot = journal.entries()[i];
        if (!shot.clip) continue;
        if (const auto* samples = bank_.samples(*shot.clip))
            shots.push_back({samples, 0, clamp01(shot.volume) * audio->listenerVolume(), false,
                             false, nullptr});
    }
    oneShotsSeen_ = journal.total();

    // SDL does not run the callback while this lock is held, so voices_ can be changed without a
    // race.
    SDL_LockAudioDevice(device_);
    std::set<const void*> alive;
    for (const Wanted& w : playing) {
        alive.insert(w.source);
        auto it = std::find_if(voices_.begin(), voices_.end(),
                               [&](const Voice& v) { return v.source == w.source; });
        // The game's clock is the truth: a voice is (re)started where the source says it is.
        const auto at = static_cast<size_t>(std::max(0.0, w.source->time()) * kSampleRate);
        // Restarts only when the source has no voice or its clip changed. Seeking on every sync
        // would cause clicks, as game time and device time do not advance in step.
        if (it == voices_.end() || it->samples != w.samples) {
            if (it != voices_.end()) voices_.erase(it);
            voices_.push_back({w.samples, at, 0, false, false, w.source});
            it = voices_.end() - 1;
        }
        it->gain = w.source->audibleVolume();
        it->loop = w.source->loop;
        it->held = audio->pause;
    }
    // Drops voices whose source stopped or no longer exists. The pointer is only compared, never
    // followed, and one-shots stay because their source is null.
    std::erase_if(voices_, [&](const Voice& v) { return v.source && !alive.contains(v.source); });
    for (auto& v : voices_)
        if (!v.source) v.held = audio->pause;
    voices_.insert(voices_.end(), shots.begin(), shots.end());
    SDL_UnlockAudioDevice(device_);
}

}  // namespace engine::window
