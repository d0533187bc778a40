// The game logic layer: the one object above every object tree. It owns the screen keeper and the
// three screens alive at every moment (the current screen, the tool bar "tools" and the pointer layer
// "cursors"), is the parent of every screen and global object, and so receives every message that
// leaves an object tree: screen changes, cursor and tool changes, subgames, music, reset and exit.
// It turns mouse input into actions for the screens, keeps the doctor's one-time help flags, plays the
// music and owns the draw timer.
#pragma once

#include "objects/ObjectParent.h"
#include "platform/TimerService.h"
#include "screens/ScreenKeeper.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

namespace image {
class Bitmap;
}

class SoundState;

class GameLogicLayer final : public ObjectParent, public std::enable_shared_from_this<GameLogicLayer> {
public:
    // Music restarts after this many draw ticks.
    static constexpr int16_t kMusicRestartTicks = 3500;
    static constexpr int32_t kDrawIntervalMs = 50;
    // Messages that reach the layer while it handles this many inside one another are a loop.
    static constexpr int kMaxMessageNesting = 64;

    std::string ObjectType = "GameLogic";

    GameLogicLayer();
    ~GameLogicLayer() override;
    GameLogicLayer(const GameLogicLayer&) = delete;
    GameLogicLayer& operator=(const GameLogicLayer&) = delete;

    void Initialize();
    void TurnOn();
    void TurnOff();
    void Release();

    // ObjectParent
    void HandleMessage(std::string_view message, GameObject* child) override;
    bool IsGameLogicLayer() const override { return true; }
    std::string ParentName() const override { return ""; }
    // A message with no sender.
    void HandleMessage(std::string_view message);

    // Mouse input in game pixels.
    void MapMouseClick(int16_t x, int16_t y);
    void MapMouseCoords(int16_t x, int16_t y);

    void PlaySound();
    void PauseSound();
    // Loads the current screen again from its files, keeping its saved state (the author's reload).
    void ReloadCurrentScreen();
    // One tick of the draw timer; all of its work is drawDD's.
    void draw();
    // The frame counter, the music restart, then the frame, on whichever drawing path g_bDirectX picks.
    void drawDD();

    // What tests and the headless driver look at.
    const std::shared_ptr<GameObject>& CurrentScreen() const { return m_ptrCurrentScreen; }
    const std::shared_ptr<GameObject>& PreviousScreen() const { return m_ptrPreviousScreen; }
    const std::shared_ptr<GameObject>& ToolsScreen() const { return m_ptrToolsScreen; }
    const std::shared_ptr<GameObject>& CursorsScreen() const { return m_ptrCursorsScreen; }
    const std::string& CurrentCursor() const { return m_strCurrentCursor; }
    const std::string& ToolsState() const { return m_strToolsState; }
    bool IsExitOnDemand() const { return m_bExitOnDemand; }
    const std::shared_ptr<SoundState>& Music() const { return m_ptrMusic; }
    ScreenKeeper* Keeper() const { return m_ptrScreenKeeper.get(); }
    int16_t FrameCount() const { return m_nFrameCount; }
    platform::TimerId DrawTimerID() const { return m_nDrawTimerID; }

    // The one-time help flags, in the order of HelpSys.txt.
    struct HelpFlags {
        bool bMedicalBook = false, bPatientRoom = false, bToolRoom = false, bElevator = false, bToolItem = false;
    };
    const HelpFlags& Help() const { return m_help; }

private:
    friend struct LogicMessageRows;

    void SendToSelf(const std::string& message) { HandleMessage(message); }
    // Sends a message down to a screen, remembering it while the screen handles it.
    void SendTo(const std::shared_ptr<GameObject>& screen, const std::string& message);
    // A "toobj" message for the current screen, or one coming back from the screen it is being sent to.
    void SendObjectMessageDown(std::string_view message, GameObject* sender);
    bool IsBeingSentTo(const GameObject* screen, std::string_view message) const;
    void ChangeCursor(const std::string& name);
    void ToolProtocol(const std::vector<std::string>& words);
    void SubgameProtocol(const std::string& result);
    void ChangeScreen(const std::string& name);
    void GiveOneTimeHelp(const std::string& name);
    void ToScreen(const std::vector<std::string>& words);
    void ScreenPrevious();
    void SubgameDone();
    void ChooseValueScreen();
    void SaveProgress();
    void LoadHelpFlags();
    void SaveHelpFlags() const;
    void StopMusic();
    void MoveCursors(int16_t x, int16_t y);
    // A pointer action to the screen layers, top first: the cursors screen while the exit dialog is
    // open, the tool bar while it is on, then the current screen, which a click skips when the click
    // changed the cursor.
    void DeliverPointerAction(int16_t x, int16_t y, const std::string& action, bool isClick);
    // Draws the current screen, the tool bar when on and the cursors, and shows the frame.
    void ComposeFrame();

    struct MessageGoingDown {
        const GameObject* ptrScreen;
        std::string strMessage;
    };
    // The messages the layer is sending down right now, innermost last.
    std::vector<MessageGoingDown> m_colMessagesGoingDown;
    int m_nMessageNesting = 0;

    std::unique_ptr<ScreenKeeper> m_ptrScreenKeeper;
    std::shared_ptr<GameObject> m_ptrCurrentScreen;
    std::shared_ptr<GameObject> m_ptrPreviousScreen;
    std::shared_ptr<GameObject> m_ptrToolsScreen;
    std::shared_ptr<GameObject> m_ptrCursorsScreen;
    std::string m_strCurrentCursor;
    std::string m_strPreviousCursor;
    std::shared_ptr<GameObject> m_ptrCursorObject;
    std::shared_ptr<GameObject> m_ptrPersonCursor;
    std::string m_strToolsState = "off";
    bool m_bSkipScreenClick = false;
    bool m_bExitOnDemand = false;
    bool m_bGameReset = false;
    // The last save failed: it is tried again at the next screen change.
    bool m_bSavePending = false;
    HelpFlags m_help;
    bool m_bFloorDonePending = false;
    bool m_bDemoDonePending = false;
    std::shared_ptr<SoundState> m_ptrMusic;
    int16_t m_nFrameCount = 0;
    platform::TimerId m_nDrawTimerID = 0;
    // The bitmap path's back buffer: an 800 x 600 bitmap in memory, made at that path's first frame.
    std::unique_ptr<image::Bitmap> m_hBackDC;
};

}  // namespace tovrik
