#pragma once
// Sound through SDL2. After each frame the game's audio state (playing sources with their volume
// and loop, one-shots, the global pause and volume) is copied to voices that SDL's audio thread
// mixes; the game itself never waits on it. Clips play their WAV or OGG file under content/; a clip
// without a file is silent, and a file that cannot be read is one log line, then silence.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result.h"
#include "engine/core/runtime.h"
#include "engine/window/report.h"

namespace engine {
class AudioClip;
}

namespace engine::window {

/// The mix's format: interleaved stereo floats at this rate.
inline constexpr int kSampleRate = 48000;

struct Voice {
    /// Stereo frames of the clip; shared with the bank, which outlives the voice.
    const std::vector<float>* samples = nullptr;
    /// The next frame to play.
    size_t frame = 0;
    float gain = 1;
    bool loop = false;
    /// Held in place (the global pause).
    bool held = false;
    /// The source it plays for (a key only, never read); null for a one-shot.
    const void* source = nullptr;
};

/// Adds `frames` stereo frames of the voices into `out` and moves them on; voices that reached
/// their end without looping are removed.
void mix(std::vector<Voice>& voices, float* out, size_t frames);

/// Decoded clips by file.
class SoundBank {
  public:
    SoundBank(std::filesystem::path content, Report report)
        : content_(std::move(content)), report_(std::move(report)) {}
    /// The clip's stereo frames, or null when it has no file or its file is unusable (logged the
    /// first time).
    const std::vector<float>* samples(const AudioClip& clip);

  private:
    std::filesystem::path content_;
    Report report_;
    std::map<std::string, std::unique_ptr<std::vector<float>>> loaded_;  // null: failed
};

/// Decodes a WAV or OGG file into stereo frames at kSampleRate; fails with a message.
Result<std::vector<float>> decodeSound(const std::filesystem::path& file);

class SoundOut {
  public:
    /// Opens the default audio device; null (after one log line) when there is none, and the game
    /// plays on silently.
    static std::unique_ptr<SoundOut> open(const std::filesystem::path& content, Report report);
    ~SoundOut();
    SoundOut(const SoundOut&) = delete;
    SoundOut& operator=(const SoundOut&) = delete;

    /// Brings the voices in line with the game's audio after a frame.
    void sync(Runtime& runtime);

  private:
    SoundOut(const std::filesystem::path& content, Report report)
        : bank_(content, std::move(report)) {}
    static void callback(void* self, uint8_t* stream, int bytes);

    uint32_t device_ = 0;
    SoundBank bank_;
    std::vector<Voice> voices_;  // under the device's lock
    size_t oneShotsSeen_ = 0;
};

}  // namespace engine::window
