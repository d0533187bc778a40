// The media system and its sound card: the card drives playback while it works, the clock takes
// over when there is none or it goes away, and a card is looked for again, at most every two
// seconds. A scripted card stands in; the test pulls frames through it as the card's thread would.
#include "core/Diagnostics.h"
#include "platform/AudioMixer.h"
#include "platform/MediaSystem.h"
#include "platform/ffmpeg/FfmpegSoundDecoder.h"
#include "platform/media/ToneMeasure.h"

#include <gtest/gtest.h>

namespace tovrik::platform {
namespace {

// The test scripts and inspects this state. The ScriptedCard itself is handed to MediaSystem as a
// unique_ptr and only holds a reference to this struct, so m_card is declared before m_ptrMedia
// and outlives it.
struct CardScript {
    bool bOpenWorks = true;
    bool bLost = false;
    int nOpenCalls = 0;
    // Non-null exactly while the card is open: IsOpen reads it and Pull mixes through it.
    AudioMixer* ptrMixer = nullptr;  // while open
};

class ScriptedCard final : public AudioDevice {
public:
    explicit ScriptedCard(CardScript& script) : m_script(script) {}
    bool Open(AudioMixer& mixer, std::string& errorText) override {
        // Counted before the outcome, so failed attempts show up in the retry schedule the tests
        // check.
        ++m_script.nOpenCalls;
        if (!m_script.bOpenWorks) {
            errorText = "no card";
            return false;
        }
        // A successful open clears the loss flag, so a card reopened after a scripted loss is not
        // seen as lost again at the next Service.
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

// Zero-filled interleaved stereo: seconds times kSampleRate frames, two floats each, which resize
// sets to 0.
std::shared_ptr<const PcmSound> Silence(double seconds) {
    auto sound = std::make_shared<PcmSound>();
    sound->m_colSamples.resize(static_cast<size_t>(seconds * PcmSound::kSampleRate) * 2);
    return sound;
}

class MediaSystemTest : public ::testing::Test {
protected:
    // Stops reports from the failing opens being echoed to standard error, and turns the echo back
    // on for later tests.
    MediaSystemTest() { diag::SetEchoToStandardError(false); }
    ~MediaSystemTest() override { diag::SetEchoToStandardError(true); }

    // Kept out of the constructor so a test can script m_card first. Constructing MediaSystem
    // already tries Open once, as the first test's nOpenCalls of 1 shows.
    void MakeMedia() {
        m_ptrMedia = std::make_unique<MediaSystem>(m_clock, std::make_unique<FfmpegSoundDecoder>(),
                                                   std::make_unique<ScriptedCard>(m_card));
    }
    void AdvanceMs(int64_t ms) { m_clock.SetNow(m_clock.NowMs() + ms); }
    // Plays the card's thread asking the mixer for frames. Only valid while the card is open,
    // since it dereferences ptrMixer.
    std::vector<float> Pull(double seconds) {
        const auto frames = static_cast<int64_t>(seconds * PcmSound::kSampleRate);
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        m_card.ptrMixer->Mix(out.data(), frames);
        return out;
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
    // With no card, Service moves the 0.5 s sound on by the clock, so at 1000 ms it is done.
    AdvanceMs(1000);
    m_ptrMedia->Service();
    EXPECT_TRUE(player->IsComplete()) << "silent, but on time";

    // Tries 2 s after the first, then after waits doubling up to a minute.
    std::vector<int64_t> triesAtMs;
    // Steps of 500 ms divide every expected try time, so each try is seen at its exact moment. The
    // waits run 2000, 4000, 8000, 16000 and 32000, then 60000 where 64000 would come next, which
    // gives the listed times.
    for (int64_t now = 1000; now <= 250000; now += 500) {
        m_clock.SetNow(now);
        const int before = m_card.nOpenCalls;
        m_ptrMedia->Service();
        if (m_card.nOpenCalls != before) triesAtMs.push_back(now);
    }
    EXPECT_EQ(triesAtMs, (std::vector<int64_t>{2000, 6000, 14000, 30000, 62000, 122000, 182000, 242000}));
    EXPECT_EQ(reports.size(), 1u) << "one report, not one per try";

    m_card.bOpenWorks = true;
    // The last try was at 242000, so the next is due at 302000. The clock goes from 250000 to
    // 310000, past it.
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
    // This Service sees the loss, and opened counts whatever it tried. The checks below then
    // measure only the retries after it: one at +2000, then one at +6000 after the wait doubles.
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
    // With an open card only Pull moves the position, so 500 ms of clock count for nothing.
    EXPECT_EQ(player->GetPosition(), 0.0) << "the clock does not drive while the card pulls";
    Pull(0.1);
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.1);

    m_card.bLost = true;
    m_ptrMedia->Service();
    EXPECT_FALSE(m_ptrMedia->HasOutput());
    EXPECT_EQ(m_card.ptrMixer, nullptr) << "the lost card is closed";
    AdvanceMs(300);
    // The card was lost at 500 ms with the player at 0.1 s; the clock then adds 300 ms, giving
    // 0.4.
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.4);

    AdvanceMs(2000);
    // 2300 ms after the loss passes the 2 s retry, and Open succeeds by default. By then the clock
    // has carried the 1 s sound to its end.
    m_ptrMedia->Service();
    ASSERT_TRUE(m_ptrMedia->HasOutput()) << "the card came back";
    EXPECT_TRUE(player->IsComplete()) << "the clock ran the rest before the card took over";
}

TEST_F(MediaSystemTest, BeepIsAShortSoftTone) {
    MakeMedia();
    m_ptrMedia->Beep();
    const auto out = Pull(0.3);
    const auto tone = testing::MeasureTone(out, 2, 0, PcmSound::kSampleRate);
    // A pull of 0.3 s covers the whole 0.15 s tone with room to see it end. The second beep is
    // measured on the other channel.
    EXPECT_LT(tone.nFirstFrame, 0.005 * PcmSound::kSampleRate) << "at once, after a short fade-in";
    EXPECT_NEAR(tone.Seconds(PcmSound::kSampleRate), 0.15, 0.02);
    EXPECT_NEAR(tone.dHz, 880.0, 5.0);
    EXPECT_GT(tone.dPeak, 0.1);
    EXPECT_LT(tone.dPeak, 0.5);

    m_ptrMedia->Beep();
    EXPECT_GT(testing::MeasureTone(Pull(0.1), 2, 1, PcmSound::kSampleRate).dPeak, 0.1)
        << "a beep sounds again";
}

TEST_F(MediaSystemTest, PlayersMayOutliveTheMediaSystem) {
    MakeMedia();
    auto player = m_ptrMedia->CreatePlayer();
    player->Load(Silence(1.0), "silence");
    player->Run();
    Pull(0.2);
    m_ptrMedia.reset();
    // Destroying the media system closes the card. The player then stays at 0.2 s however far the
    // clock runs, and Stop is still called on it.
    EXPECT_EQ(m_card.ptrMixer, nullptr);
    AdvanceMs(5000);
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.2);
    player->Stop();
}

}  // namespace
}  // namespace tovrik::platform
