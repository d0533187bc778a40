// The media system and its sound card: the card drives playback while it works, the clock takes
// over when there is none or it goes away, and a card is looked for again, at most every two
// seconds. A scripted card stands in; the test pulls frames through it as the card's thread would.
#include "TempDirectory.h"
#include "audio/AudioMixer.h"
#include "audio/MediaSystem.h"
#include "audio/SoundCache.h"
#include "audio/ToneMeasure.h"
#include "audio/WholeDecode.h"
#include "audio/support/WmaWriter.h"
#include "core/Diagnostics.h"
#include "platform/shared/FfmpegSoundDecoder.h"

#include <gtest/gtest.h>

#include <functional>

namespace tovrik::audio {
namespace {

struct CardScript {
    bool bOpenWorks = true;
    bool bLost = false;
    int nOpenCalls = 0;
    AudioMixer* ptrMixer = nullptr;  // while open
};

class ScriptedCard final : public AudioDevice {
public:
    explicit ScriptedCard(CardScript& script) : m_script(script) {}
    bool Open(AudioMixer& mixer, std::string& errorText) override {
        ++m_script.nOpenCalls;
        if (!m_script.bOpenWorks) {
            errorText = "no card";
            return false;
        }
        m_script.bLost = false;
        m_script.ptrMixer = &mixer;
        return true;
    }
    void Close() override { m_script.ptrMixer = nullptr; }
    bool IsOpen() const override { return m_script.ptrMixer != nullptr; }
    bool IsLost() const override { return m_script.bLost; }
    std::string Describe() const override { return "scripted card"; }

private:
    CardScript& m_script;
};

std::shared_ptr<const PcmSound> Silence(double seconds) {
    auto sound = std::make_shared<PcmSound>();
    sound->m_colSamples.resize(static_cast<size_t>(seconds * PcmSound::kSampleRate) * 2);
    return sound;
}

class MediaSystemTest : public ::testing::Test {
protected:
    MediaSystemTest() { diag::SetEchoToStandardError(false); }
    ~MediaSystemTest() override { diag::SetEchoToStandardError(true); }

    void MakeMedia() {
        m_ptrMedia = std::make_unique<MediaSystem>(m_clock, std::make_unique<platform::FfmpegSoundDecoder>(),
                                                   std::make_unique<ScriptedCard>(m_card));
    }
    void AdvanceMs(int64_t ms) { m_clock.SetNow(m_clock.NowMs() + ms); }
    std::vector<float> Pull(double seconds) {
        const auto frames = static_cast<int64_t>(seconds * PcmSound::kSampleRate);
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        m_card.ptrMixer->Mix(out.data(), frames);
        return out;
    }
    // The card plays on in short pulls, the event loop turning between them, until done says stop;
    // appends what it heard and returns the most bytes the sound cache held meanwhile.
    size_t PlayUntil(const std::function<bool()>& done, std::vector<float>& heard) {
        size_t most = 0;
        for (int pull = 0; pull < 10000 && !done(); ++pull) {
            m_ptrMedia->Service();
            const std::vector<float> out = Pull(0.1);
            heard.insert(heard.end(), out.begin(), out.end());
            most = std::max(most, m_ptrMedia->Sounds().Bytes());
        }
        return most;
    }

    VirtualClock m_clock;
    CardScript m_card;
    std::unique_ptr<MediaSystem> m_ptrMedia;
};

TEST_F(MediaSystemTest, WithoutACardTheClockDrivesAndTheCardIsLookedForLessAndLessOften) {
    m_card.bOpenWorks = false;
    std::vector<std::string> reports;
    diag::SetSink([&](Severity, std::string_view message) { reports.emplace_back(message); });
    MakeMedia();
    EXPECT_FALSE(m_ptrMedia->HasOutput());
    EXPECT_EQ(m_card.nOpenCalls, 1);

    auto player = m_ptrMedia->CreatePlayer();
    player->Load(Silence(0.5), "silence");
    player->Run();
    AdvanceMs(1000);
    m_ptrMedia->Service();
    EXPECT_TRUE(player->IsComplete()) << "silent, but on time";

    // Tries 2 s after the first, then after waits doubling up to a minute.
    std::vector<int64_t> triesAtMs;
    for (int64_t now = 1000; now <= 250000; now += 500) {
        m_clock.SetNow(now);
        const int before = m_card.nOpenCalls;
        m_ptrMedia->Service();
        if (m_card.nOpenCalls != before) triesAtMs.push_back(now);
    }
    EXPECT_EQ(triesAtMs, (std::vector<int64_t>{2000, 6000, 14000, 30000, 62000, 122000, 182000, 242000}));
    EXPECT_EQ(reports.size(), 1u) << "one report, not one per try";

    m_card.bOpenWorks = true;
    AdvanceMs(60000);
    m_ptrMedia->Service();
    EXPECT_TRUE(m_ptrMedia->HasOutput());
    EXPECT_EQ(m_ptrMedia->DescribeOutput(), "scripted card");
    const int opened = m_card.nOpenCalls;
    m_ptrMedia->Service();
    EXPECT_EQ(m_card.nOpenCalls, opened) << "an open card is not opened again";
    diag::SetSink({});
}

TEST_F(MediaSystemTest, ALostCardIsReportedOnceAndLookedForFromTwoSecondsOn) {
    MakeMedia();
    ASSERT_TRUE(m_ptrMedia->HasOutput());
    std::vector<std::string> reports;
    diag::SetSink([&](Severity, std::string_view message) { reports.emplace_back(message); });
    m_card.bLost = true;
    m_card.bOpenWorks = false;
    m_ptrMedia->Service();
    const int opened = m_card.nOpenCalls;
    AdvanceMs(1999);
    m_ptrMedia->Service();
    EXPECT_EQ(m_card.nOpenCalls, opened);
    AdvanceMs(1);
    m_ptrMedia->Service();
    EXPECT_EQ(m_card.nOpenCalls, opened + 1);
    AdvanceMs(3999);
    m_ptrMedia->Service();
    EXPECT_EQ(m_card.nOpenCalls, opened + 1);
    AdvanceMs(1);
    m_ptrMedia->Service();
    EXPECT_EQ(m_card.nOpenCalls, opened + 2);
    EXPECT_EQ(reports.size(), 1u);
    diag::SetSink({});
}

TEST_F(MediaSystemTest, TheCardDrivesWhileItWorksAndTheClockWhenItIsLost) {
    MakeMedia();
    ASSERT_TRUE(m_ptrMedia->HasOutput());
    auto player = m_ptrMedia->CreatePlayer();
    player->Load(Silence(1.0), "silence");
    player->Run();
    AdvanceMs(500);
    EXPECT_EQ(player->GetPosition(), 0.0) << "the clock does not drive while the card pulls";
    Pull(0.1);
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.1);

    m_card.bLost = true;
    m_ptrMedia->Service();
    EXPECT_FALSE(m_ptrMedia->HasOutput());
    EXPECT_EQ(m_card.ptrMixer, nullptr) << "the lost card is closed";
    AdvanceMs(300);
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.4);

    AdvanceMs(2000);
    m_ptrMedia->Service();
    ASSERT_TRUE(m_ptrMedia->HasOutput()) << "the card came back";
    EXPECT_TRUE(player->IsComplete()) << "the clock ran the rest before the card took over";
}

TEST_F(MediaSystemTest, BeepIsAShortSoftTone) {
    MakeMedia();
    m_ptrMedia->Beep();
    const auto out = Pull(0.3);
    const auto tone = testing::MeasureTone(out, 2, 0, PcmSound::kSampleRate);
    EXPECT_LT(tone.nFirstFrame, 0.005 * PcmSound::kSampleRate) << "at once, after a short fade-in";
    EXPECT_NEAR(tone.Seconds(PcmSound::kSampleRate), 0.15, 0.02);
    EXPECT_NEAR(tone.dHz, 880.0, 5.0);
    EXPECT_GT(tone.dPeak, 0.1);
    EXPECT_LT(tone.dPeak, 0.5);

    m_ptrMedia->Beep();
    EXPECT_GT(testing::MeasureTone(Pull(0.1), 2, 1, PcmSound::kSampleRate).dPeak, 0.1)
        << "a beep sounds again";
}

// What the mixer makes of a frame of the sound at full volume, on a channel it plays.
float Heard(int16_t sample) { return static_cast<float>(sample) * (1.0F / 32768.0F); }

// Whether channel of heard, from its frame at on, is whole's frames from first on: every one of
// them to the end (then silence) or up to count.
::testing::AssertionResult HeardAsWhole(const std::vector<float>& heard, int64_t at, int channel,
                                        const std::vector<int16_t>& whole, int64_t first, int64_t count = -1) {
    const int64_t wholeFrames = static_cast<int64_t>(whole.size()) / 2;
    const int64_t frames = count < 0 ? wholeFrames - first : count;
    if (static_cast<int64_t>(heard.size()) / 2 < at + frames) return ::testing::AssertionFailure() << "heard too little";
    for (int64_t i = 0; i < frames; ++i) {
        if (heard[2 * (at + i) + channel] != Heard(whole[2 * (first + i) + channel])) {
            return ::testing::AssertionFailure() << "frame " << first + i << " differs";
        }
    }
    for (size_t i = 2 * (at + frames); count < 0 && i < heard.size(); i += 2) {
        if (heard[i + channel] != 0.0F) return ::testing::AssertionFailure() << "sound after the end";
    }
    return ::testing::AssertionSuccess();
}

class StreamedSoundTest : public MediaSystemTest {
protected:
    StreamedSoundTest() {
        EXPECT_EQ(testing::WriteToneWma(m_strPath, {.dSeconds = 40.0, .dFrequency = 441.3}), "");
        m_colWhole = testing::DecodeWhole(m_strPath);
        MakeMedia();
    }
    std::unique_ptr<MediaPlayer> Player() {
        auto player = m_ptrMedia->CreatePlayer();
        std::string error;
        EXPECT_TRUE(player->Load(m_strPath, error)) << error;
        return player;
    }
    int64_t WholeFrames() const { return static_cast<int64_t>(m_colWhole.size()) / 2; }

    // What a sound streamed to one player holds at most: its head and its player's lead.
    static constexpr size_t kHeldBound = static_cast<size_t>(SoundCache::kHeadFrames + SoundCache::kAheadFrames +
                                                             3 * SoundCache::kBlockFrames + SoundCache::kSampleSlack) *
                                         PcmSound::kChannels * sizeof(int16_t);

    testing::TempDirectory m_dir;
    std::string m_strPath = (m_dir.Path() / "tune.wma").string();
    std::vector<int16_t> m_colWhole;
};

TEST_F(StreamedSoundTest, PlayedToItsEndTwiceItSoundsAsTheWholeDecodeAndHoldsLittle) {
    ASSERT_LT(kHeldBound, m_colWhole.size() * sizeof(int16_t) / 2);
    auto player = Player();
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        player->SetPosition(0.0);
        player->Run();
        std::vector<float> heard;
        const size_t most = PlayUntil([&] { return player->IsComplete(); }, heard);
        ASSERT_TRUE(player->IsComplete());
        EXPECT_LT(static_cast<int64_t>(heard.size()) / 2 - WholeFrames(), PcmSound::kSampleRate / 10)
            << "completed in the pull that played its last frame";
        for (int channel = 0; channel < 2; ++channel) EXPECT_TRUE(HeardAsWhole(heard, 0, channel, m_colWhole, 0));
        EXPECT_LE(most, kHeldBound);
        EXPECT_GT(most, static_cast<size_t>(SoundCache::kAheadFrames) * 4) << "decoded ahead of the card";
    }
}

// A player sent back to frames no longer held and another player starting the sound meanwhile:
// each hears the sound as decoded whole, the first on the right, the second on the left.
TEST_F(StreamedSoundTest, APlayerSentBackAndASecondPlayerHearTheWholeDecode) {
    auto first = Player();
    first->SetBalance(AudioVoice::kBalanceLimit);
    first->Run();
    std::vector<float> heard;
    PlayUntil([&] { return first->GetPosition() >= 20.0; }, heard);
    ASSERT_TRUE(HeardAsWhole(heard, 0, 1, m_colWhole, 0, static_cast<int64_t>(heard.size()) / 2));

    const int64_t back = 7 * PcmSound::kSampleRate + PcmSound::kSampleRate / 4;
    first->SetPosition(7.25);
    auto second = Player();
    second->SetBalance(-AudioVoice::kBalanceLimit);
    second->Run();
    // Decoded where the player went at once, before the next turn of the event loop.
    heard = Pull(0.1);
    EXPECT_DOUBLE_EQ(first->GetPosition(), 7.35);
    const size_t most = PlayUntil([&] { return first->IsComplete() && second->IsComplete(); }, heard);
    EXPECT_TRUE(HeardAsWhole(heard, 0, 1, m_colWhole, back));
    EXPECT_TRUE(HeardAsWhole(heard, 0, 0, m_colWhole, 0));
    EXPECT_LE(most, 2 * kHeldBound);
}

// A player that holds the sound but stands still (a cached screen's music) keeps only its own lead,
// not all that another player plays past; run later, it hears the whole decode.
TEST_F(StreamedSoundTest, APlayerStandingStillKeepsOnlyItsOwnLead) {
    ASSERT_LT(2 * kHeldBound, m_colWhole.size() * sizeof(int16_t));
    auto waiting = Player();
    waiting->SetBalance(-AudioVoice::kBalanceLimit);
    auto playing = Player();
    playing->SetBalance(AudioVoice::kBalanceLimit);
    playing->Run();
    std::vector<float> heard;
    const size_t most = PlayUntil([&] { return playing->IsComplete(); }, heard);
    EXPECT_LE(most, 2 * kHeldBound);

    waiting->Run();
    heard.clear();
    PlayUntil([&] { return waiting->IsComplete(); }, heard);
    EXPECT_TRUE(HeardAsWhole(heard, 0, 0, m_colWhole, 0));
}

TEST_F(MediaSystemTest, PlayersMayOutliveTheMediaSystem) {
    MakeMedia();
    auto player = m_ptrMedia->CreatePlayer();
    player->Load(Silence(1.0), "silence");
    player->Run();
    Pull(0.2);
    m_ptrMedia.reset();
    EXPECT_EQ(m_card.ptrMixer, nullptr);
    AdvanceMs(5000);
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.2);
    player->Stop();
}

}  // namespace
}  // namespace tovrik::audio
