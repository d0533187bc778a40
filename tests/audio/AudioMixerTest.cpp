// The mixer on its own: gains from volume and balance, tape-like rate, the exact end of a sound,
// and summing voices. The test pulls frames as a sound card would.
#include "audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <vector>

namespace tovrik::audio {
namespace {

// frames frames whose left and right samples are value(i) and -value(i).
template <typename Value>
std::shared_ptr<const PcmSound> MakeSound(int64_t frames, Value value) {
    auto sound = std::make_shared<PcmSound>();
    for (int64_t i = 0; i < frames; ++i) {
        sound->m_colSamples.push_back(static_cast<int16_t>(value(i)));
        sound->m_colSamples.push_back(static_cast<int16_t>(-value(i)));
    }
    return sound;
}

class AudioMixerTest : public ::testing::Test {
protected:
    // The constructor hands the mixer over before any test adds a voice, and every test then
    // drives it only through Mix in Pull.
    AudioMixerTest() { m_mixer.HandOverToDevice(); }

    // The voice is added before the lock is taken. Its sound and Run are set while the lock is
    // held, and the lock is released when the method returns.
    std::shared_ptr<AudioVoice> RunningVoice(std::shared_ptr<const PcmSound> sound) {
        auto voice = m_mixer.AddVoice();
        auto lock = m_mixer.LockAndCatchUp();
        voice->SetSound(std::move(sound));
        voice->Run();
        return voice;
    }

    std::vector<float> Pull(int64_t frames) {
        // The buffer is interleaved stereo, two floats a frame. It is filled with 99 so that any
        // sample Mix leaves unwritten fails the checks instead of passing as silence.
        std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0F);
        m_mixer.Mix(out.data(), frames);
        return out;
    }

    VirtualClock m_clock;
    // m_clock is declared before m_mixer, so the clock exists when the mixer is constructed with a
    // reference to it.
    AudioMixer m_mixer{m_clock};
};

// Volume and balance are in hundredths of a decibel; fLeft and fRight are the expected gain
// factors for each channel.
struct GainCase {
    int32_t nVolume;
    int32_t nBalance;
    float fLeft;
    float fRight;
};

class GainTest : public AudioMixerTest, public ::testing::WithParamInterface<GainCase> {};

// In {-600, 600}, the volume scales both sides by 0.501 and the positive balance cuts the left by
// another 0.501, giving 0.251 left and 0.501 right. A negative balance cuts the right instead.
TEST_P(GainTest, VolumeAndBalanceAttenuateInDecibels) {
    // 16384 is half of full scale (16384 / 32768), hence the 0.5 factor; the right channel holds
    // -16384, hence -0.5.
    auto voice = RunningVoice(MakeSound(10, [](int64_t) { return 16384; }));
    {
        // The braces end the lock before Pull mixes.
        auto lock = m_mixer.LockAndCatchUp();
        voice->SetVolume(GetParam().nVolume);
        voice->SetBalance(GetParam().nBalance);
    }
    const auto out = Pull(4);
    EXPECT_NEAR(out[0], 0.5F * GetParam().fLeft, 1e-4);
    EXPECT_NEAR(out[1], -0.5F * GetParam().fRight, 1e-4);
}

// -600 hundredths of a decibel is half the amplitude (10^(-6/20) = 0.501).
INSTANTIATE_TEST_SUITE_P(Gains, GainTest,
                         ::testing::Values(GainCase{0, 0, 1.0F, 1.0F},
                                           GainCase{-600, 0, 0.501F, 0.501F},
                                           GainCase{-10000, 0, 0.0F, 0.0F},
                                           GainCase{0, 10000, 0.0F, 1.0F},
                                           GainCase{0, -600, 1.0F, 0.501F},
                                           GainCase{-600, 600, 0.251F, 0.501F},
                                           GainCase{-6000, -6000, 0.001F, 0.0F}));

// Output frame 1 is out[2] and frame 2 is out[4]; multiplying by 32768 turns them back into sample
// units. At rate 0.5, frame 1 reads source position 0.5, midway between 0 and 100, giving 50. At
// rate 2, frames 1 and 2 read positions 2 and 4, giving 200 and 400.
TEST_F(AudioMixerTest, RateResamplesLikeATape) {
    auto ramp = MakeSound(100, [](int64_t i) { return 100 * i; });
    auto voice = RunningVoice(ramp);
    {
        auto lock = m_mixer.LockAndCatchUp();
        voice->SetRate(0.5);
    }
    auto out = Pull(3);
    EXPECT_NEAR(out[2] * 32768.0F, 50.0F, 0.01F) << "halfway between frames 0 and 1";
    EXPECT_NEAR(out[4] * 32768.0F, 100.0F, 0.01F);

    {
        auto lock = m_mixer.LockAndCatchUp();
        // The position is rewound first so the second run starts again at frame 0.
        voice->SetPositionSeconds(0.0);
        voice->SetRate(2.0);
    }
    out = Pull(3);
    EXPECT_NEAR(out[2] * 32768.0F, 200.0F, 0.01F) << "every second frame";
    EXPECT_NEAR(out[4] * 32768.0F, 400.0F, 0.01F);
}

TEST_F(AudioMixerTest, CompletesOnTheLastFrameAndIsSilentAfter) {
    auto voice = RunningVoice(MakeSound(100, [](int64_t) { return 1000; }));
    // 99 of the 100 frames are played, so one frame is still due and the voice keeps running.
    Pull(99);
    EXPECT_EQ(voice->GetState(), PlayerState::Running);
    // Of these three frames only the first still comes from the sound; out[2] and out[5] are the
    // frames after it, and they must be written as zero.
    auto out = Pull(3);
    EXPECT_EQ(voice->GetState(), PlayerState::Completed);
    EXPECT_GT(out[0], 0.0F);
    EXPECT_EQ(out[2], 0.0F);
    EXPECT_EQ(out[5], 0.0F);
}

TEST_F(AudioMixerTest, VoicesAddUpAndTheSumIsClipped) {
    // The handle of this first voice is dropped, yet it still adds to the mix, as the 0.5 below
    // shows: 8192 is 0.25 of full scale, twice.
    RunningVoice(MakeSound(10, [](int64_t) { return 8192; }));
    auto second = RunningVoice(MakeSound(10, [](int64_t) { return 8192; }));
    EXPECT_NEAR(Pull(1)[0], 0.5F, 1e-4);
    // 0.25 + 0.25 + about 0.916 passes full scale, so left clips to 1 and right to -1.
    RunningVoice(MakeSound(10, [](int64_t) { return 30000; }));
    const auto out = Pull(1);
    EXPECT_EQ(out[0], 1.0F);
    EXPECT_EQ(out[1], -1.0F);
    {
        auto lock = m_mixer.LockAndCatchUp();
        // Without the second voice the sum is 0.25 + 0.916, still above 1.
        second->Pause();
    }
    EXPECT_EQ(Pull(1)[0], 1.0F) << "a paused voice adds nothing, the rest still clips";
}

}  // namespace
}  // namespace tovrik::audio
