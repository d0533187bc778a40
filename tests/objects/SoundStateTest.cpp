/*
 * Tests SoundState, a named sound that resolves its file and plays it, and DShowObj, the player
 * underneath. Both run against short tone files that the fixture writes into the game directory.
 * Time moves only through Wait, which advances the virtual clock and fires due timers, so the end
 * of a sound is found without real waiting. Sounds of an object share the owner's player, while
 * global sounds own theirs.
 */
#include "audio/support/WmaWriter.h"
#include "objects/DShowObj.h"
#include "objects/SoundState.h"

#include "EngineFixture.h"
#include "ObjectBuilder.h"

namespace tovrik {
namespace {

class SoundStateTest : public testing::EngineFixture {
protected:
    // The fixture writes intro.wma (0.4 s), Sounds/Hello.wma (0.2 s), and a only.wav that has no
    // .wma beside it.
    SoundStateTest() : owner(testing::MakeObject("doctor", "doctor")) {
        owner->m_ptrDShowObj = std::make_shared<DShowObj>();
        testing::WriteToneWma(game.Path() / "intro.wma", {.dSeconds = 0.4});
        std::filesystem::create_directory(game.Path() / "Sounds");
        testing::WriteToneWma(game.Path() / "Sounds/Hello.wma", {.dSeconds = 0.2});
        game.Write("only.wav", "RIFF");
    }
    std::shared_ptr<SoundState> OwnSound(const std::string& name, const std::string& file) {
        auto sound = std::make_shared<SoundState>();
        sound->Name = name;
        sound->SetParent(owner);
        sound->Initialize(file, false);
        return sound;
    }
    void Wait(int ms) { platform::AdvanceVirtualTime(*platform->virtualClock, *platform->timers, ms); }

    std::shared_ptr<GameObject> owner;
};

// A .wav name is swapped for .wma and found in any case. A sound whose .wma is missing is invalid:
// playing it loads nothing into the shared player, plays nothing and shows no message box.
TEST_F(SoundStateTest, WavNamesPlayTheirWmaAndMissingFilesAreSilent) {
    const auto intro = OwnSound("intro", "\\INTRO.wav");
    EXPECT_EQ(intro->Sound, "\\INTRO.wma");
    EXPECT_TRUE(intro->IsValid());
    const auto only = OwnSound("only", "\\only.wav");
    EXPECT_FALSE(only->IsValid()) << "only the .wav exists";
    only->PlaySound();
    EXPECT_FALSE(only->IsPlaying());
    EXPECT_EQ(owner->GetDShowObj()->FileName(), "");
    EXPECT_TRUE(messageBoxes->shown.empty());

    intro->PlaySound();
    EXPECT_TRUE(intro->IsPlaying());
    Wait(450);
    EXPECT_FALSE(intro->IsPlaying()) << "played to its end";
}

// Playing hello replaces intro in the shared player, so intro reports what that player is doing.
// 100 + 250 ms passes hello's end but not intro's. StopSound leaves the sound reported as playing
// until it is played again.
TEST_F(SoundStateTest, AnObjectsSoundsShareOnePlayer) {
    const auto intro = OwnSound("intro", "\\intro.wma");
    const auto hello = OwnSound("hello", "\\sounds\\hello.wma");
    ASSERT_TRUE(hello->IsValid());
    intro->PlaySound();
    Wait(100);
    hello->PlaySound();
    EXPECT_TRUE(intro->IsPlaying()) << "the shared player now plays hello";
    Wait(250);
    EXPECT_FALSE(intro->IsPlaying()) << "hello (0.2 s and a block) has ended; intro would still play";

    hello->PlaySound();
    hello->StopSound();
    Wait(1000);
    EXPECT_TRUE(hello->IsPlaying()) << "a stopped sound never reports its end";
    hello->PlaySound();
    Wait(400);
    EXPECT_FALSE(hello->IsPlaying());
}

// A paused global sound still reports playing. Resuming from 200 ms, a further 450 ms passes the
// 0.4 s end. An invalid global sound accepts volume and rate calls without throwing.
TEST_F(SoundStateTest, GlobalSoundsOwnTheirPlayerAndLoadAtOnce) {
    SoundState music;
    music.Name = "doodle";
    music.Initialize("\\intro.wav", true);
    ASSERT_TRUE(music.IsValid());
    music.PlaySound();
    Wait(200);
    music.Pause();
    Wait(1000);
    EXPECT_TRUE(music.IsPlaying()) << "paused, not ended";
    music.PlaySound();
    Wait(450);
    EXPECT_FALSE(music.IsPlaying());

    SoundState missing;
    missing.Initialize("\\nothere.wav", true);
    EXPECT_FALSE(missing.IsValid());
    missing.SetVolume(-100);
    missing.SetRate(2);
}

// Volume is clamped to -10000..0, balance to at most 10000, rate to at least 0.1, and a seek to
// 0..duration.
TEST_F(SoundStateTest, PlayerClampsAndKeepsTheSameFile) {
    DShowObj player;
    EXPECT_EQ(player.GetDuration(), 0) << "an empty player answers 0";
    player.SetVolume(-500);
    player.Initialize("\\intro.wma");
    EXPECT_NEAR(player.GetDuration(), 0.4, 0.1);
    struct VolumeCase {
        int32_t set, got;
    };
    for (const auto& [set, got] : {VolumeCase{500, 0}, VolumeCase{-20000, -10000}, VolumeCase{-300, -300}}) {
        player.SetVolume(set);
        EXPECT_EQ(player.GetVolume(), got) << set;
    }
    player.SetBalance(20000);
    EXPECT_EQ(player.GetBalance(), 10000);
    player.SetRate(0);
    EXPECT_DOUBLE_EQ(player.GetRate(), 0.1);
    player.SetRate(-2);
    EXPECT_DOUBLE_EQ(player.GetRate(), 0.1);
    player.SeekSound(99);
    EXPECT_DOUBLE_EQ(player.GetPosition(), player.GetDuration());
    player.SeekSound(-99);
    EXPECT_DOUBLE_EQ(player.GetPosition(), 0);

    player.SeekSound(0.1);
    // Loading the same file name in another case keeps the loaded file and its position instead of
    // reloading.
    player.Initialize("\\INTRO.WMA");
    EXPECT_NEAR(player.GetPosition(), 0.1, 1e-6) << "the same file in another case is kept, not reloaded";

    // A missing file shows exactly one message box, and after that the player neither plays nor
    // has a duration.
    player.Initialize("\\missing.wma");
    ASSERT_EQ(messageBoxes->shown.size(), 1u);
    EXPECT_EQ(messageBoxes->shown[0].title, "Tovrik");
    EXPECT_FALSE(player.IsPlaying());
    player.Play();
    EXPECT_EQ(player.GetDuration(), 0);
}

}  // namespace
}  // namespace tovrik
