// Media players on the headless backend: decoding ".wma" files, and playback that keeps time with
// the virtual clock.
#include "TempDirectory.h"
#include "audio/MediaPlayer.h"
#include "audio/SoundCache.h"
#include "audio/ToneMeasure.h"
#include "audio/WholeDecode.h"
#include "audio/support/WmaWriter.h"
#include "core/Diagnostics.h"
#include "platform/Platform.h"
#include "platform/shared/FfmpegSoundDecoder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <limits>

namespace tovrik::audio {
namespace {

using platform::CreateHeadlessPlatform;
using platform::FfmpegSoundDecoder;
using platform::Platform;
using testing::DecodeWhole;
using testing::HoldsAsWhole;
using testing::TempDirectory;
using testing::WmaTone;

// Each test gets a headless platform whose clock is virtual, so playback time moves only when a
// test sets it.
class MediaPlayerTest : public ::testing::Test {
protected:
    // Echo is off during each test so the expected load failures stay off standard error; TearDown
    // turns it back on.
    void SetUp() override { diag::SetEchoToStandardError(false); }
    void TearDown() override { diag::SetEchoToStandardError(true); }

    // An empty error string means the tone was written; on failure the test is marked failed but
    // the path is still returned.
    std::string WriteTone(const std::string& name, const WmaTone& tone = {}) {
        const auto path = m_dir.Path() / name;
        const std::string error = testing::WriteToneWma(path, tone);
        EXPECT_EQ(error, "");
        return path.string();
    }

    std::unique_ptr<MediaPlayer> LoadedPlayer(const std::string& path) {
        auto player = m_ptrPlatform->media->CreatePlayer();
        std::string error;
        // A failed load is recorded as a failure, and the player is returned all the same.
        EXPECT_TRUE(player->Load(path, error)) << error;
        return player;
    }

    // The sound the cache holds for a file that a player loaded.
    std::shared_ptr<const PcmSound> HeldSound(const std::string& path) {
        std::string error;
        return m_ptrPlatform->media->Sounds().Get(path, error);
    }

    void AdvanceMs(int64_t ms) {
        auto& clock = *m_ptrPlatform->virtualClock;
        clock.SetNow(clock.NowMs() + ms);
    }
    // Moves the clock to the moment a playback started at startMs has run for seconds.
    void AdvanceTo(int64_t startMs, double seconds) {
        // Seconds are rounded to the nearest millisecond and counted from startMs, not from the
        // current time. For example, startMs 1000 and 0.4999 s set the clock to 1500.
        m_ptrPlatform->virtualClock->SetNow(startMs + std::llround(seconds * 1000.0));
    }
    int64_t NowMs() const { return m_ptrPlatform->virtualClock->NowMs(); }

    TempDirectory m_dir;
    // Declared after m_dir, the platform is destroyed before the temporary directory.
    std::unique_ptr<Platform> m_ptrPlatform = CreateHeadlessPlatform();
};

struct DecodeCase {
    const char* name;
    WmaTone tone;
};

class DecodeTest : public MediaPlayerTest, public ::testing::WithParamInterface<DecodeCase> {};

// Any rate and channel count comes out as 44100 Hz stereo with the tone's length, level and pitch.
TEST_P(DecodeTest, DecodesToTheTonesLengthLevelAndPitch) {
    const WmaTone& tone = GetParam().tone;
    const std::string path = WriteTone("tone.wma", tone);
    auto player = LoadedPlayer(path);
    // The codec works in blocks of 2048 samples: it pads the last one, and its overlapping
    // blocks shift the tone by up to one.
    const double block = 2048.0 / tone.nSampleRate;
    EXPECT_NEAR(player->GetDuration(), tone.dSeconds, 2 * block);

    std::string error;
    auto sound = m_ptrPlatform->media->Sounds().Get(path, error);
    ASSERT_TRUE(sound);
    // The cached sound is always measured as interleaved stereo at the fixed output rate, so a
    // mono file must come out on both channels. Level may be off by 10 percent and pitch by 1
    // percent.
    const auto samples = testing::ToFloat(*sound);
    for (int channel = 0; channel < 2; ++channel) {
        const auto measure = testing::MeasureTone(samples, 2, channel, PcmSound::kSampleRate);
        EXPECT_NEAR(measure.Seconds(PcmSound::kSampleRate), tone.dSeconds, 2 * block) << channel;
        EXPECT_NEAR(measure.dPeak, tone.dAmplitude, 0.1 * tone.dAmplitude) << channel;
        EXPECT_NEAR(measure.dHz, tone.dFrequency, 0.01 * tone.dFrequency) << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DecodeTest,
    ::testing::Values(DecodeCase{"Stereo44100", {0.5, 440.0, 0.5, 44100, 2}},
                      DecodeCase{"Mono22050", {0.5, 330.0, 0.4, 22050, 1}},
                      DecodeCase{"Stereo48000", {1.0, 1000.0, 0.5, 48000, 2}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaPlayerTest, CompletesWhenTheClockPassesTheEndUntilTheNextRun) {
    auto player = LoadedPlayer(WriteTone("tone.wma"));
    const double duration = player->GetDuration();
    EXPECT_EQ(player->GetState(), PlayerState::Stopped);
    EXPECT_FALSE(player->IsComplete());

    int64_t start = NowMs();
    player->Run();
    // Checking 10 ms on either side of the end pins completion to the duration.
    AdvanceTo(start, duration - 0.01);
    EXPECT_FALSE(player->IsComplete());
    EXPECT_EQ(player->GetState(), PlayerState::Running);
    AdvanceTo(start, duration + 0.01);
    EXPECT_TRUE(player->IsComplete());
    // After the end the position stays at the duration exactly instead of running on with the
    // clock.
    EXPECT_DOUBLE_EQ(player->GetPosition(), duration);
    AdvanceMs(5000);
    EXPECT_TRUE(player->IsComplete()) << "completion lasts until the next run";

    player->Stop();
    EXPECT_FALSE(player->IsComplete()) << "a stopped player cannot report completion";

    // The test rewinds explicitly so the second run is measured from position 0.
    player->SetPosition(0.0);
    start = NowMs();
    player->Run();
    AdvanceTo(start, duration / 2);
    EXPECT_FALSE(player->IsComplete());
    EXPECT_NEAR(player->GetPosition(), duration / 2, 0.001);
    AdvanceTo(start, duration + 0.01);
    EXPECT_TRUE(player->IsComplete()) << "runs again and completes again";
}

TEST_F(MediaPlayerTest, PauseHoldsThePositionAndRunGoesOnFromThere) {
    auto player = LoadedPlayer(WriteTone("tone.wma"));
    const double duration = player->GetDuration();
    player->Run();
    // 100 ms at rate 1 is a position of exactly 0.1 s.
    AdvanceMs(100);
    player->Pause();
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.1);
    AdvanceMs(2000);
    EXPECT_DOUBLE_EQ(player->GetPosition(), 0.1);
    EXPECT_FALSE(player->IsComplete());
    EXPECT_EQ(player->GetState(), PlayerState::Paused);

    const int64_t resumed = NowMs();
    player->Run();
    // After the pause, duration - 0.1 seconds remain, so completion is due that long after the
    // resume.
    AdvanceTo(resumed, duration - 0.1 - 0.01);
    EXPECT_FALSE(player->IsComplete());
    AdvanceTo(resumed, duration - 0.1 + 0.01);
    EXPECT_TRUE(player->IsComplete());
}

struct RateCase {
    double dRequested;
    double dEffective;
};

class RateTest : public MediaPlayerTest, public ::testing::WithParamInterface<RateCase> {};

// Like a tape: the sound takes duration / rate to play; a rate below 0.1 plays at 0.1.
TEST_P(RateTest, CompletesInDurationOverRate) {
    auto player = LoadedPlayer(WriteTone("tone.wma"));
    // The wait is computed from the effective rate, not the requested one. 1000 is held at 16, so
    // the sound ends after a sixteenth of its duration; 0 and -3 are held at 0.1, so it takes ten
    // times as long.
    const double playing = player->GetDuration() / GetParam().dEffective;
    player->SetRate(GetParam().dRequested);
    EXPECT_DOUBLE_EQ(player->GetRate(), GetParam().dEffective);
    const int64_t start = NowMs();
    player->Run();
    AdvanceTo(start, playing - 0.01);
    EXPECT_FALSE(player->IsComplete());
    AdvanceTo(start, playing + 0.01);
    EXPECT_TRUE(player->IsComplete());
}

INSTANTIATE_TEST_SUITE_P(Rates, RateTest,
                         ::testing::Values(RateCase{2.0, 2.0}, RateCase{0.5, 0.5},
                                           RateCase{0.0, 0.1}, RateCase{-3.0, 0.1},
                                           RateCase{1000.0, 16.0}));

TEST_F(MediaPlayerTest, SettersClampToTheirRanges) {
    auto player = LoadedPlayer(WriteTone("tone.wma"));
    struct Case {
        int32_t nRequested;
        int32_t nVolume;
        int32_t nBalance;
    };
    // Volume is held to -10000..0 and balance to -10000..10000, so 500 gives volume 0 and balance
    // 500, and 20000 gives 0 and 10000.
    for (const Case& c : {Case{500, 0, 500}, Case{-400, -400, -400}, Case{-20000, -10000, -10000},
                          Case{20000, 0, 10000}}) {
        player->SetVolume(c.nRequested);
        player->SetBalance(c.nRequested);
        EXPECT_EQ(player->GetVolume(), c.nVolume) << c.nRequested;
        EXPECT_EQ(player->GetBalance(), c.nBalance) << c.nRequested;
    }
    const double duration = player->GetDuration();
    for (const auto& [requested, expected] :
         {std::pair{-1.0, 0.0}, {99.0, duration}, {0.25, 0.25},
          {std::numeric_limits<double>::quiet_NaN(), 0.0}}) {
        player->SetPosition(requested);
        EXPECT_DOUBLE_EQ(player->GetPosition(), expected) << requested;
    }
}

TEST_F(MediaPlayerTest, LoadingAFileStartsAfresh) {
    auto player = LoadedPlayer(WriteTone("a.wma"));
    player->SetRate(2.0);
    player->SetVolume(-400);
    player->SetBalance(300);
    player->Run();
    AdvanceMs(100);
    std::string error;
    // The player is loaded again while running, with changed rate, volume and balance; the
    // duration under 0.4 s shows the 0.3 s file replaced the first.
    ASSERT_TRUE(player->Load(WriteTone("b.wma", {.dSeconds = 0.3}), error));
    EXPECT_EQ(player->GetState(), PlayerState::Stopped);
    EXPECT_EQ(player->GetPosition(), 0.0);
    EXPECT_EQ(player->GetRate(), 1.0);
    EXPECT_EQ(player->GetVolume(), 0);
    EXPECT_EQ(player->GetBalance(), 0);
    EXPECT_LT(player->GetDuration(), 0.4);
}

struct BadFileCase {
    const char* name;
    // Makes the file in dir (or not) and returns its path.
    std::string (*make)(const TempDirectory& dir);
};

class BadFileTest : public MediaPlayerTest, public ::testing::WithParamInterface<BadFileCase> {};

// A file that cannot be played fails with a description naming it; the player stays empty and
// takes every call without effect.
TEST_P(BadFileTest, FailsToLoadWithADescription) {
    // Starting from a loaded player checks that a failed load also drops the previous file, so the
    // path is empty afterwards.
    auto player = LoadedPlayer(WriteTone("good.wma"));
    const std::string path = GetParam().make(m_dir);
    std::string error;
    EXPECT_FALSE(player->Load(path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_FALSE(player->IsLoaded());
    EXPECT_EQ(player->GetPath(), "");

    player->Run();
    player->SetPosition(0.2);
    player->SetRate(2.0);
    player->SetVolume(-300);
    AdvanceMs(1000);
    EXPECT_EQ(player->GetState(), PlayerState::Empty);
    EXPECT_FALSE(player->IsComplete());
    EXPECT_EQ(player->GetPosition(), 0.0);
    EXPECT_EQ(player->GetDuration(), 0.0);
    // An empty player reports rate 0, not the 1 a freshly loaded player has.
    EXPECT_EQ(player->GetRate(), 0.0);
    EXPECT_EQ(player->GetVolume(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadFileTest,
    ::testing::Values(
        BadFileCase{"Missing",
                    [](const TempDirectory& dir) { return (dir.Path() / "none.wma").string(); }},
        BadFileCase{"Garbage",
                    [](const TempDirectory& dir) {
                        std::string bytes;
                        for (int i = 0; i < 20000; ++i) {
                            // 20000 bytes from a fixed formula, the same on every run.
                            bytes.push_back(static_cast<char>(i * 7919 >> 3));
                        }
                        return dir.Write("garbage.wma", bytes).string();
                    }},
        BadFileCase{"Empty",
                    [](const TempDirectory& dir) { return dir.Write("empty.wma", "").string(); }},
        BadFileCase{"Text",
                    [](const TempDirectory& dir) {
                        // A text line in a file with a .wma name, so the name alone cannot make it
                        // load.
                        return dir.Write("text.wma", "intro.wav loop\r\n").string();
                    }},
        BadFileCase{"TruncatedWma",
                    [](const TempDirectory& dir) {
                        const auto path = dir.Path() / "cut.wma";
                        testing::WriteToneWma(path);
                        // A whole tone is written first, then the same file is overwritten with
                        // only its first 300 bytes.
                        return dir.Write("cut.wma", dir.Read("cut.wma").substr(0, 300)).string();
                    }},
        // A streaming playlist naming a file elsewhere must not play that file (nor reach any
        // address). The file is MPEG audio, silent frames, of a kind the playlist accepts.
        BadFileCase{"PlaylistOfAnotherFile",
                    [](const TempDirectory& dir) {
                        std::string silentFrame("\xFF\xFB\x90\x00", 4);
                        silentFrame.resize(417, '\0');
                        std::string frames;
                        // 40 copies of the same frame, written under a subdirectory apart from the
                        // playlist.
                        for (int i = 0; i < 40; ++i) frames += silentFrame;
                        const auto elsewhere = dir.Write("elsewhere/secret.mp3", frames);
                        // The playlist names the exact path Write returned for that file.
                        return dir.Write("playlist.wma", "#EXTM3U\n#EXT-X-TARGETDURATION:10\n#EXTINF:1.0,\n" +
                                                             elsewhere.string() + "\n#EXT-X-ENDLIST\n")
                            .string();
                    }},
        // A named pipe would block the reader for good.
        BadFileCase{"NamedPipe",
                    [](const TempDirectory& dir) {
                        const auto path = dir.Path() / "pipe.wma";
                        ::mkfifo(path.c_str(), 0600);
                        return path.string();
                    }},
        BadFileCase{"Directory",
                    [](const TempDirectory& dir) {
                        // A directory whose name looks like a sound file.
                        std::filesystem::create_directory(dir.Path() / "folder.wma");
                        return (dir.Path() / "folder.wma").string();
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MediaPlayerTest, PlayersAtOnceCompleteEachOnItsOwn) {
    auto shortPlayer = LoadedPlayer(WriteTone("short.wma", {.dSeconds = 0.3}));
    auto longPlayer = LoadedPlayer(WriteTone("long.wma", {.dSeconds = 0.9, .dFrequency = 660.0}));
    const int64_t start = NowMs();
    shortPlayer->Run();
    longPlayer->Run();
    // Both players run against one clock from the same start; the short one completes while the
    // long one is still playing, and stays complete afterwards.
    AdvanceTo(start, shortPlayer->GetDuration() + 0.01);
    EXPECT_TRUE(shortPlayer->IsComplete());
    EXPECT_FALSE(longPlayer->IsComplete());
    AdvanceTo(start, longPlayer->GetDuration() + 0.01);
    EXPECT_TRUE(longPlayer->IsComplete());
    EXPECT_TRUE(shortPlayer->IsComplete());
}

// Counts the decodes that reach FFmpeg.
class CountingDecoder final : public SoundDecoder {
public:
    // Only a reference to the caller's counter is kept, so the counter must outlive the decoder.
    // In the test, decodes is declared before media and so outlives it.
    explicit CountingDecoder(int& count) : m_nCount(count) {}
    std::unique_ptr<SoundStream> Open(const std::string& path, std::string& errorText) override {
        ++m_nCount;
        return m_decoder.Open(path, errorText);
    }

private:
    int& m_nCount;
    FfmpegSoundDecoder m_decoder;
};

TEST_F(MediaPlayerTest, DecodesEachFileOnceUntilItChanges) {
    int decodes = 0;
    VirtualClock clock;
    // This test builds its own media system with its own clock, so only its decodes are counted.
    MediaSystem media(clock, std::make_unique<CountingDecoder>(decodes), nullptr);
    const std::string path = WriteTone("tone.wma");
    auto first = media.CreatePlayer();
    auto second = media.CreatePlayer();
    std::string error;
    ASSERT_TRUE(first->Load(path, error));
    ASSERT_TRUE(second->Load(path, error));
    ASSERT_TRUE(first->Load(path, error));
    // Three loads over two players decode once, so the decoded sound is shared by file rather than
    // kept per player.
    EXPECT_EQ(decodes, 1);

    // The same name with other content: the old PCM must not be played for it.
    WriteTone("tone.wma", {.dSeconds = 1.5});
    // Moving the modification time forward makes it differ from the time seen at the first decode
    // even if the rewrite landed within the same timestamp.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                               std::chrono::seconds(2));
    ASSERT_TRUE(second->Load(path, error));
    EXPECT_EQ(decodes, 2);
    // A duration over 1.4 s shows the new 1.5 s content was decoded.
    EXPECT_GT(second->GetDuration(), 1.4);
}

// A long sound is decoded as it plays: at load only its head, then as far as the clock has
// played it, to the same samples and the same end as a decode of the whole file.
TEST_F(MediaPlayerTest, LongSoundsAreDecodedAsTheyPlayToTheSameSamplesAndEnd) {
    const std::string path = WriteTone("long.wma", {.dSeconds = 12.0});
    const std::vector<int16_t> whole = DecodeWhole(path);
    // Frames are counted as samples divided by the channel count.
    const auto frames = static_cast<int64_t>(whole.size()) / PcmSound::kChannels;
    auto player = LoadedPlayer(path);
    const auto sound = HeldSound(path);
    ASSERT_TRUE(sound && sound->m_bGrowing);
    EXPECT_LT(sound->Frames(), frames / 4) << "only the head is decoded at load";
    EXPECT_NEAR(player->GetDuration(), 12.0, 0.1);

    const int64_t start = NowMs();
    player->Run();
    AdvanceTo(start, 6.0);
    EXPECT_LT(sound->Frames(), frames) << "decoded as far as played, not further";
    // The division truncates; for 529200 frames it gives 12000 ms. Completion is then checked 1 ms
    // on either side.
    const int64_t endMs = frames * 1000 / PcmSound::kSampleRate;
    m_ptrPlatform->virtualClock->SetNow(start + endMs - 1);
    EXPECT_FALSE(player->IsComplete());
    m_ptrPlatform->virtualClock->SetNow(start + endMs + 1);
    EXPECT_TRUE(player->IsComplete());
    EXPECT_FALSE(sound->m_bGrowing);
    EXPECT_EQ(sound->Frames(), frames);
    EXPECT_TRUE(HoldsAsWhole(*sound, whole));
    // Once fully decoded, the duration is exact, frames divided by rate, where at load it was only
    // within 0.1 s.
    EXPECT_DOUBLE_EQ(player->GetDuration(), static_cast<double>(frames) / PcmSound::kSampleRate);
}

// Starting a long sound on its head decodes nothing more at once (a screen that starts a voice is not
// kept waiting for it); starting it where nothing is held decodes there at once.
TEST_F(MediaPlayerTest, StartingALongSoundDecodesAtOnceOnlyWhatItDoesNotHold) {
    const std::string path = WriteTone("long.wma", {.dSeconds = 12.0});
    auto player = LoadedPlayer(path);
    const auto sound = HeldSound(path);
    ASSERT_TRUE(sound && sound->m_bGrowing);
    const int64_t head = sound->Frames();
    player->Run();
    // Starting on the head adds no frames.
    EXPECT_EQ(sound->Frames(), head);

    player->Pause();
    player->SetPosition(8.0);
    const int64_t standing = 8 * PcmSound::kSampleRate;
    // The frame at 8 s (352800 at 44100 Hz) is checked as soon as the position is set, before the
    // run.
    EXPECT_NE(sound->HeldAt(standing).pSamples, nullptr);
    player->Run();
    // After the run, at least half a block past the standing point is held as well.
    EXPECT_NE(sound->HeldAt(standing + SoundCache::kBlockFrames / 2).pSamples, nullptr);
}

// With a sound card, the event loop's turns decode ahead, a block a turn.
TEST_F(MediaPlayerTest, EachServiceTurnDecodesALongSoundFurther) {
    const std::string path = WriteTone("long.wma", {.dSeconds = 12.0});
    const std::vector<int16_t> whole = DecodeWhole(path);
    auto player = LoadedPlayer(path);
    const auto sound = HeldSound(path);
    ASSERT_TRUE(sound && sound->m_bGrowing);
    int turns = 0;
    // Each turn must add frames. The loop ends when the sound stops growing or after 100 turns,
    // and more than 10 turns shows it grows in steps.
    for (int64_t before = sound->Frames(); sound->m_bGrowing && turns < 100; ++turns) {
        m_ptrPlatform->media->Service();
        EXPECT_GT(sound->Frames(), before);
        before = sound->Frames();
    }
    EXPECT_GT(turns, 10);
    EXPECT_EQ(sound->Frames() * PcmSound::kChannels, static_cast<int64_t>(whole.size()));
    EXPECT_TRUE(HoldsAsWhole(*sound, whole));
}

// Ahead of its players, not further: a tune of minutes is not held whole from its first seconds.
TEST_F(MediaPlayerTest, ServiceTurnsDecodeALongSoundOnlySoFarAheadOfItsPlayer) {
    const std::string path = WriteTone("long.wma", {.dSeconds = 30.0});
    auto player = LoadedPlayer(path);
    const auto sound = HeldSound(path);
    ASSERT_TRUE(sound && sound->m_bGrowing);
    // At most the lead ahead, one block and some slack may be held while the player stands at the
    // start.
    const int64_t limit = SoundCache::kAheadFrames + SoundCache::kBlockFrames + SoundCache::kSampleSlack;
    // The player never runs, so these turns may decode only up to the lead from position 0.
    for (int turn = 0; turn < 100; ++turn) m_ptrPlatform->media->Service();
    EXPECT_TRUE(sound->m_bGrowing);
    EXPECT_GE(sound->Frames(), SoundCache::kAheadFrames);
    EXPECT_LE(sound->Frames(), limit);

    // From 20 s the lead reaches the 30 s end, while the frames at 10 s, which the player skipped,
    // are no longer held.
    player->SetPosition(20.0);
    for (int turn = 0; turn < 100; ++turn) m_ptrPlatform->media->Service();
    EXPECT_FALSE(sound->m_bGrowing) << "the player's lead reaches the end";
    EXPECT_TRUE(HoldsAsWhole(*sound, DecodeWhole(path)));
    EXPECT_EQ(sound->HeldAt(10 * PcmSound::kSampleRate).pSamples, nullptr) << "what the player skipped goes";
}

// Played by the clock alone, with no turn of the event loop, a long sound holds its head and what
// its player reads next, not all that it played; played again from the start it is decoded again,
// to the same samples and the same end.
TEST_F(MediaPlayerTest, ALongSoundPlayedByTheClockHoldsLittleAndEndsAlikeEachTime) {
    const std::string path = WriteTone("long.wma", {.dSeconds = 40.0, .dFrequency = 523.0});
    const std::vector<int16_t> whole = DecodeWhole(path);
    const auto frames = static_cast<int64_t>(whole.size()) / PcmSound::kChannels;
    // The bound is in bytes: head, lead, three blocks and slack, in stereo 16-bit samples.
    const size_t bound = static_cast<size_t>(SoundCache::kHeadFrames + SoundCache::kAheadFrames +
                                             3 * SoundCache::kBlockFrames + SoundCache::kSampleSlack) *
                         PcmSound::kChannels * sizeof(int16_t);
    // The bound must be under half the whole decode, or a sound held whole could pass.
    ASSERT_LT(bound, whole.size() * sizeof(int16_t) / 2);
    auto player = LoadedPlayer(path);
    const auto sound = HeldSound(path);
    ASSERT_TRUE(sound && sound->m_bStreamed);
    const int64_t endMs = frames * 1000 / PcmSound::kSampleRate;
    // The second turn replays from 0 after the start has been dropped, so it checks that decoding
    // again gives the same samples and end.
    for (int turn = 0; turn < 2; ++turn) {
        SCOPED_TRACE(turn);
        player->SetPosition(0.0);
        player->Run();
        const int64_t start = NowMs();
        size_t most = 0;
        for (int64_t ms = 250; ms < endMs; ms += 250) {
            AdvanceTo(start, ms / 1000.0);
            EXPECT_FALSE(player->IsComplete());
            // Bytes covers everything the cache holds, and the peak is taken every 250 ms.
            most = std::max(most, m_ptrPlatform->media->Sounds().Bytes());
            // At each step, whatever is held must match the reference decode.
            ASSERT_TRUE(HoldsAsWhole(*sound, whole)) << ms;
        }
        EXPECT_LE(most, bound);
        m_ptrPlatform->virtualClock->SetNow(start + endMs - 1);
        EXPECT_FALSE(player->IsComplete());
        m_ptrPlatform->virtualClock->SetNow(start + endMs + 1);
        EXPECT_TRUE(player->IsComplete());
        EXPECT_EQ(sound->Frames(), frames);
    }
}

// A file that claims thirty seconds and breaks after twenty, as a damaged file does.
class DamagedSoundDecoder final : public SoundDecoder {
public:
    // 20 seconds at 44100 Hz is 882000 frames.
    static constexpr int64_t kGoodFrames = int64_t{20} * PcmSound::kSampleRate;

    // The path and error are ignored, and each Open returns a fresh stream that starts again at
    // frame 0.
    std::unique_ptr<SoundStream> Open(const std::string&, std::string&) override {
        return std::make_unique<Stream>();
    }

private:
    class Stream final : public SoundStream {
    public:
        bool DecodeMore(std::vector<int16_t>& samples, int64_t frames) override {
            // Only as many frames as remain before the break are appended, each sample 1000.
            const int64_t count = std::min(frames, kGoodFrames - m_nDone);
            samples.insert(samples.end(), static_cast<size_t>(count * PcmSound::kChannels), int16_t{1000});
            m_nDone += count;
            // Even the call that delivers the last good frames returns false, with the error set.
            if (m_nDone < kGoodFrames) return true;
            m_strError = "The sound file damaged.wma is damaged.";
            return false;
        }
        // Thirty seconds is claimed, ten more than the stream delivers.
        int64_t ExpectedFrames() const override { return int64_t{30} * PcmSound::kSampleRate; }
        const std::string& Error() const override { return m_strError; }

    private:
        int64_t m_nDone = 0;
        std::string m_strError;
    };
};

// A tune plays round after round; when its file breaks partway, it ends there every round, and the
// fault is reported once, not at every round.
TEST_F(MediaPlayerTest, ALongSoundThatBreaksEndsThereEachRoundAndIsReportedOnce) {
    std::vector<std::string> reports;
    // Every diagnostic goes to reports until the sink is reset below.
    diag::SetSink([&](Severity, std::string_view message) { reports.emplace_back(message); });
    VirtualClock clock;
    MediaSystem media(clock, std::make_unique<DamagedSoundDecoder>(), nullptr);
    const std::string path = WriteTone("damaged.wma");
    auto player = media.CreatePlayer();
    std::string error;
    ASSERT_TRUE(player->Load(path, error)) << error;
    // The end falls after the 20 good seconds, 20000 ms, not after the claimed 30.
    const int64_t endMs = DamagedSoundDecoder::kGoodFrames * 1000 / PcmSound::kSampleRate;
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        player->SetPosition(0.0);
        player->Run();
        const int64_t start = clock.NowMs();
        for (int64_t ms = 250; ms < endMs; ms += 250) {
            clock.SetNow(start + ms);
            ASSERT_FALSE(player->IsComplete()) << ms;
        }
        clock.SetNow(start + endMs + 1);
        EXPECT_TRUE(player->IsComplete());
    }
    // The sink is reset before counting, while reports still exists.
    diag::SetSink({});
    // Any report containing "damaged", which includes any naming the file, counts; over three
    // rounds there must be exactly one.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(),
                            [](const std::string& report) { return report.find("damaged") != std::string::npos; }),
              1);
}

}  // namespace
}  // namespace tovrik::audio
