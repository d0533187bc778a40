// The desktop's sound card through SDL: a tone written by SDL's "disk" driver has the length, level
// and pitch that were played; with no working driver the game goes on silently and on time.
#include "TempDirectory.h"
#include "audio/MediaSystem.h"
#include "audio/ToneMeasure.h"
#include "audio/support/WmaWriter.h"
#include "core/Diagnostics.h"
#include "platform/SteadyClock.h"
#include "platform/desktop/SdlAudioDevice.h"
#include "platform/shared/FfmpegSoundDecoder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

namespace tovrik::platform {

using audio::MediaSystem;
using audio::PcmSound;

namespace {

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_strName(name) {
        if (const char* old = std::getenv(name)) m_strOld = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_strOld) {
            setenv(m_strName.c_str(), m_strOld->c_str(), 1);
        } else {
            unsetenv(m_strName.c_str());
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string m_strName;
    std::optional<std::string> m_strOld;
};

std::vector<float> ReadFloats(const std::filesystem::path& path) {
    std::ifstream input(path, std::ios::binary);
    std::vector<float> samples;
    float sample = 0.0F;
    while (input.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
    return samples;
}

TEST(SdlAudioTest, DiskDriverReceivesTheToneAtItsLengthLevelAndPitch) {
    testing::TempDirectory dir;
    const auto raw = dir.Path() / "out.raw";
    ScopedEnv driver("SDL_AUDIODRIVER", "disk");
    ScopedEnv file("SDL_DISKAUDIOFILE", raw.string());
    const auto wma = dir.Path() / "tone.wma";
    ASSERT_EQ(testing::WriteToneWma(wma, {.dSeconds = 0.5, .dFrequency = 440.0, .dAmplitude = 0.5}),
              "");
    {
        SteadyClock clock;
        MediaSystem media(clock, std::make_unique<FfmpegSoundDecoder>(),
                          std::make_unique<SdlAudioDevice>());
        ASSERT_TRUE(media.HasOutput()) << media.DescribeOutput();
        EXPECT_NE(media.DescribeOutput().find("disk"), std::string::npos);
        auto player = media.CreatePlayer();
        std::string error;
        ASSERT_TRUE(player->Load(wma.string(), error)) << error;
        player->SetVolume(-600);
        player->SetBalance(600);
        player->Run();
        // The disk driver takes the sound at the pace of a real card.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!player->IsComplete() && std::chrono::steady_clock::now() < deadline) {
            media.Service();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_TRUE(player->IsComplete());
    }
    // Closing the card has flushed the file: 44100 Hz stereo float, as the card was opened.
    const auto samples = ReadFloats(raw);
    const auto left = testing::MeasureTone(samples, 2, 0, PcmSound::kSampleRate);
    const auto right = testing::MeasureTone(samples, 2, 1, PcmSound::kSampleRate);
    EXPECT_NEAR(right.Seconds(PcmSound::kSampleRate), 0.5, 2 * 2048.0 / 44100);
    EXPECT_NEAR(right.dHz, 440.0, 4.0);
    // Volume -6 dB halves the tone; balance 6 dB to the right halves the left once more.
    EXPECT_NEAR(right.dPeak, 0.25, 0.03);
    EXPECT_NEAR(left.dPeak, 0.125, 0.02);
}

TEST(SdlAudioTest, WithoutADriverTheGameGoesOnSilentlyAndOnTime) {
    diag::SetEchoToStandardError(false);
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    VirtualClock clock;
    MediaSystem media(clock, std::make_unique<FfmpegSoundDecoder>(),
                      std::make_unique<SdlAudioDevice>());
    EXPECT_FALSE(media.HasOutput());
    EXPECT_FALSE(media.DescribeOutput().empty());

    testing::TempDirectory dir;
    const auto wma = dir.Path() / "tone.wma";
    ASSERT_EQ(testing::WriteToneWma(wma), "");
    auto player = media.CreatePlayer();
    std::string error;
    ASSERT_TRUE(player->Load(wma.string(), error)) << error;
    player->Run();
    clock.SetNow(std::llround(player->GetDuration() * 1000.0) - 10);
    media.Service();
    EXPECT_FALSE(player->IsComplete());
    clock.SetNow(clock.NowMs() + 20);
    EXPECT_TRUE(player->IsComplete());
    diag::SetEchoToStandardError(true);
}

}  // namespace
}  // namespace tovrik::platform
