// Sound: files decoded to the mix's format, voices mixed, looped, held and ended.
#include <gmock/gmock.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/window/sound.h"
#include "tests/window/scratch_path.h"

namespace {

using engine::window::Voice;

/// A mono 16-bit WAV of `frames` samples of `value` at `rate`.
void writeWav(const std::filesystem::path& file, int rate, int frames, int16_t value) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(frames) * 2;
    out << "RIFF";
    u32(36 + bytes);
    out << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(bytes);
    for (int i = 0; i < frames; ++i)
        u16(static_cast<uint16_t>(value));
}

TEST(Sound, AWavFileBecomesStereoAtTheMixRate) {
    const auto file = firebell_test::scratchPath("bell.wav");
    writeWav(file, 24000, 12000, 16384);  // half a second at half the rate, at half volume
    auto samples = engine::window::decodeSound(file);
    std::filesystem::remove(file);
    ASSERT_TRUE(samples) << samples.error();
    EXPECT_NEAR(static_cast<double>(samples->size()) / 2, engine::window::kSampleRate / 2, 64);
    EXPECT_NEAR((*samples)[samples->size() / 2], 0.5f, 0.01f);
    EXPECT_NEAR((*samples)[samples->size() / 2 + 1], 0.5f, 0.01f);
}

TEST(Sound, AFileThatIsMissingOrNotASoundIsAMessageNamingIt) {
    for (const char* name : {"/nonexistent/siren.wav", "/nonexistent/siren.ogg"}) {
        auto samples = engine::window::decodeSound(name);
        ASSERT_FALSE(samples) << name;
        EXPECT_THAT(samples.error(), ::testing::HasSubstr(name));
    }
}

TEST(Sound, VoicesAddUpLoopHoldAndEnd) {
    const std::vector<float> clip = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f};  // three frames
    std::vector<Voice> voices = {{&clip, 0, 1, false, false, nullptr},
                                 {&clip, 0, 0.5f, true, false, &clip},
                                 {&clip, 0, 1, false, true, nullptr}};
    std::vector<float> out(2 * 4, 0);
    engine::window::mix(voices, out.data(), 4);
    // Frame 3 is past the once-through clip's end; the looping one starts over.
    EXPECT_NEAR(out[0], 0.1f + 0.05f, 1e-6f);
    EXPECT_NEAR(out[4], 0.3f + 0.15f, 1e-6f);
    EXPECT_NEAR(out[6], 0.05f, 1e-6f);
    // The once-through voice has ended; the looping one goes on, the held one waits in place.
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_EQ(voices[1].frame, 0u);
}

}  // namespace
