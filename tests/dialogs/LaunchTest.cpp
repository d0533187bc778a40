// The launch windows on the headless platform: the border and the title buttons as drawn, the hover
// rule, each window's button table, the settings written by each way out, and the progress window.
#include "EngineFixture.h"
#include "core/GameEnded.h"
#include "dialogs/DialogPictures.h"
#include "dialogs/Launch.h"
#include "dialogs/RoleModel.h"
#include "dialogs/WemblePrompt.h"
#include "dialogs/frmDifficultyMenu.h"
#include "dialogs/frmDone.h"
#include "dialogs/frmEditDoctorCursor.h"
#include "dialogs/frmOptionsMenu.h"
#include "dialogs/frmPartitionPicture.h"
#include "dialogs/frmProgressBar.h"
#include "dialogs/frmSafeMode.h"
#include "dialogs/frmSelectPicture.h"
#include "platform/headless/HeadlessDesktopShell.h"
#include "platform/headless/HeadlessDialogWindow.h"
#include "platform/headless/HeadlessInstanceLock.h"
#include "shell/GameFiles.h"
#include "shell/AppInfo.h"

#include <functional>
#include <set>

namespace tovrik::testing {
namespace {

using dialogs::DialogForm;
using image::Rgb;

// The Launch is given a callback that counts games started, so tests can check play without
// starting a game.
class LaunchTest : public EngineFixture {
protected:
    LaunchTest() : launch([this] { ++nGamesStarted; }) {}

    // The launch as the desktop program starts it, with the given settings files already there.
    void LoadWith(std::initializer_list<std::pair<const char*, const char*>> files) {
        for (const auto& [name, content] : files) game.Write(name, content);
        launch.Load();
    }
    // Indices of the pictures that are currently visible, so whole hover states can be compared at
    // once.
    std::set<int> VisiblePictures(const DialogForm& form) const {
        std::set<int> visible;
        for (const auto& picture : form.Pictures()) {
            if (picture.bVisible) visible.insert(picture.nIndex);
        }
        return visible;
    }
    bool Exists(const char* name) const { return std::filesystem::exists(game.Path() / name); }
    // Runs an action that may end the program; whether it did.
    bool Ends(const std::function<void()>& action) {
        try {
            action();
        } catch (const GameEnded&) {
            return true;
        }
        return false;
    }

    int nGamesStarted = 0;
    // Built after nGamesStarted, which its callback increments.
    dialogs::Launch launch;
};

// The safe-mode dialog is 452 by 466. Its bevel is light along the top and left edges (columns and
// rows 0 to 2, then a lighter line at 3) and dark along the bottom and right (from w-1 to w-3,
// then a medium line at w-4 and h-4). The background starts at 4 and at w-5.
TEST_F(LaunchTest, TheBevelBorderAndTheTitleButtonsAreWhereTheyAreDrawn) {
    dialogs::frmSafeMode& form = launch.SafeMode();
    form.Show();
    const image::Bitmap& picture = form.Picture();
    const int w = picture.Width(), h = picture.Height();
    ASSERT_EQ(w, 452);
    ASSERT_EQ(h, 466);
    const Rgb light{192, 192, 192}, lightInner{224, 224, 224}, dark{64, 64, 64}, darkInner{128, 128, 128};
    const struct {
        int x, y;
        Rgb colour;
    } cases[] = {
        {0, 0, light},          {w / 2, 0, light},       {0, h / 2, light},      {2, 2, light},
        {3, 3, lightInner},     {w / 2, 3, lightInner},  {3, h / 2, lightInner}, {w - 1, 0, dark},
        {w - 1, h / 2, dark},   {0, h - 1, dark},        {w / 2, h - 1, dark},   {w - 3, h - 3, dark},
        {w - 4, 3, darkInner},  {w - 4, h / 2, darkInner}, {3, h - 4, darkInner}, {w / 2, h - 4, darkInner},
        {4, h / 2, dialogs::kDialogBackground}, {w - 5, h / 2, dialogs::kDialogBackground},
    };
    for (const auto& c : cases) EXPECT_EQ(picture.PixelAt(c.x, c.y), c.colour) << c.x << ", " << c.y;

    // Each title button is a pair of images 32 pixels apart: the normal one at y 9, and its
    // highlight one pixel right and down at y 10.
    const std::pair<int, image::PixelPoint> places[] = {
        {3, {w - 105, 9}}, {4, {w - 104, 10}}, {5, {w - 73, 9}}, {6, {w - 72, 10}}, {7, {w - 41, 9}}, {8, {w - 40, 10}},
    };
    for (const auto& [index, place] : places) EXPECT_EQ(form.FindPicture(index)->place, place) << index;
    // The close button's normal image is drawn there, its highlight is not.
    const image::Bitmap& close = *form.FindPicture(7)->image;
    // A pixel 16 in from the close button's corner matches its normal image.
    EXPECT_EQ(picture.PixelAt(w - 41 + 16, 9 + 16), close.PixelAt(16, 16));
}

// Odd indices are the normal images and each even index is the highlight of the odd one before it.
// Hovering a normal image swaps it for its highlight.
TEST_F(LaunchTest, HoverShowsOneHighlightAndKeepsItOnTheHighlightedImage) {
    LoadWith({{"DialogMode.txt", "On\r\n"}});
    dialogs::WemblePrompt& prompt = launch.Prompt();
    const std::set<int> normal{1, 3, 5, 7, 9, 11, 13};
    EXPECT_EQ(VisiblePictures(prompt), normal);
    const struct {
        std::vector<int> hovers;
        std::set<int> visible;
    } cases[] = {
        {{1}, {2, 3, 5, 7, 9, 11, 13}},
        {{1, 2}, {2, 3, 5, 7, 9, 11, 13}},   // onto the highlight: it stays
        {{1, 2, -1}, normal},                // the background takes it away
        {{1, 13}, {1, 3, 5, 7, 9, 11, 14}},  // one button to another
        {{11, 4}, {1, 3, 5, 7, 9, 12, 13}},  // an even index changes nothing
    };
    for (const auto& c : cases) {
        // Each case starts from the background (-1), which takes any highlight away.
        prompt.ShowHoverImage(-1);
        for (const int p : c.hovers) prompt.ShowHoverImage(p);
        EXPECT_EQ(VisiblePictures(prompt), c.visible) << c.hovers.size() << " hovers ending " << c.hovers.back();
    }
}

// A picture's right edge is exclusive: x = nX + width is already background. Labels keep their own
// hover flag and leave the picture highlight alone; moving over the background clears both.
TEST_F(LaunchTest, PointerMovesOverPicturesLabelsAndTheBackground) {
    LoadWith({{"DialogMode.txt", "On\r\n"}});
    dialogs::WemblePrompt& prompt = launch.Prompt();
    const dialogs::PictureButton& play = *prompt.FindPicture(1);
    // Its last column is on it, the next one (the background) is not.
    const int right = play.place.nX + play.image->Width();
    prompt.OnMouseMove(right, play.place.nY + 50);
    EXPECT_FALSE(prompt.FindPicture(2)->bVisible);
    prompt.OnMouseMove(right - 1, play.place.nY + 50);
    EXPECT_TRUE(prompt.FindPicture(2)->bVisible);
    const dialogs::Label& label3 = *prompt.FindLabel("Label3");
    prompt.OnMouseMove(label3.rect.nLeft + 2, label3.rect.nTop + 2);
    EXPECT_TRUE(prompt.FindLabel("Label3")->bHovered);
    EXPECT_TRUE(prompt.FindPicture(2)->bVisible);  // labels leave the pictures alone
    prompt.OnMouseMove(prompt.Width() - 20, 200);
    EXPECT_FALSE(prompt.FindLabel("Label3")->bHovered);
    EXPECT_FALSE(prompt.FindPicture(2)->bVisible);
}

// Presses go through the prompt's indices. 14 opens the purchase page, 8 minimizes, 9 only beeps,
// 5 opens the options menu in the prompt's place and on top, and 2 starts a game and hides both
// the prompt and the role model.
TEST_F(LaunchTest, ThePromptsButtons) {
    LoadWith({{"DialogMode.txt", "On\r\n"}});
    dialogs::WemblePrompt& prompt = launch.Prompt();
    auto& shell = static_cast<platform::HeadlessDesktopShell&>(*platform->shell);

    prompt.PressButton(14);
    ASSERT_EQ(shell.OpenedAddresses().size(), 1u);
    EXPECT_EQ(shell.OpenedAddresses()[0], kPurchasePage);
    prompt.PressButton(8);
    EXPECT_TRUE(static_cast<platform::HeadlessDialogWindow*>(prompt.Window())->IsMinimized());
    prompt.PressButton(9);  // the beep: nothing else
    EXPECT_TRUE(prompt.IsShown());

    prompt.PressButton(5);
    EXPECT_FALSE(prompt.IsShown());
    EXPECT_TRUE(launch.OptionsMenu().IsShown());
    EXPECT_EQ(launch.OptionsMenu().Position(), prompt.Position());
    EXPECT_EQ(launch.Topmost(), &launch.OptionsMenu());
    launch.OptionsMenu().PressButton(3);  // minimize
    EXPECT_TRUE(launch.OptionsMenu().IsShown());
    // Closing the options menu acts as Ok and shows the prompt again.
    launch.OptionsMenu().PressButton(8);  // close: as Ok
    EXPECT_FALSE(launch.OptionsMenu().IsShown());
    EXPECT_TRUE(prompt.IsShown());

    prompt.PressButton(2);
    EXPECT_EQ(nGamesStarted, 1);
    EXPECT_FALSE(prompt.IsShown());
    EXPECT_FALSE(launch.GetRoleModel().IsShown());
}

// The title buttons of every window, through either image of each pair: minimize, the beep (nothing
// else happens) and close, which does what that window's close does.
TEST_F(LaunchTest, EveryWindowsTitleButtons) {
    LoadWith({{"DialogMode.txt", "On\r\n"}});
    dialogs::WemblePrompt& prompt = launch.Prompt();
    // A closed dialog counts as returned to the prompt when it is hidden and the prompt is shown
    // again.
    const auto backToPrompt = [&](DialogForm& form) { return !form.IsShown() && prompt.IsShown(); };
    // nMinimize is the index of a window's minimize image. +1 is its highlight, +2 and +3 are the
    // beep pair, and +5 is pressed as the close button.
    const struct {
        DialogForm* form;
        int nMinimize;
        std::function<bool(DialogForm&)> closed;
    } cases[] = {
        {&launch.OptionsMenu(), 3, backToPrompt},
        {&launch.SafeMode(), 3, backToPrompt},
        {&launch.SelectPicture(), 7, backToPrompt},
        {&launch.PartitionPicture(), 7, backToPrompt},
        {&launch.EditDoctorCursor(), 7, backToPrompt},
        {&launch.Done(), 3, [&](DialogForm& form) { return backToPrompt(form) && Globals().g_bPersonalize; }},
        {&launch.DifficultyMenu(), 3, [&](DialogForm& form) { return !form.IsShown() && nGamesStarted == 1; }},
        {&prompt, 7, [&](DialogForm&) { return false; }},
    };
    for (const auto& c : cases) {
        DialogForm& form = *c.form;
        SCOPED_TRACE(form.Name());
        const auto* window = static_cast<platform::HeadlessDialogWindow*>(form.Window());
        const auto minimized = [&] { return window->IsMinimized(); };
        // Both images of the minimize pair must minimize.
        for (const int index : {c.nMinimize, c.nMinimize + 1}) {
            form.Show();
            form.PressButton(index);
            EXPECT_TRUE(minimized()) << index;
        }
        // Show brings the window back from minimized; the beep pair must then neither hide nor
        // minimize it.
        form.Show();
        form.PressButton(c.nMinimize + 2);
        form.PressButton(c.nMinimize + 3);
        EXPECT_TRUE(form.IsShown());
        EXPECT_FALSE(minimized());
        // The prompt is hidden first, so backToPrompt can see that closing the dialog shows it
        // again.
        if (&form != &prompt) prompt.Hide();
        // Only the prompt's close ends the program; every other window's close must give its own
        // result in closed.
        const bool ended = Ends([&] { form.PressButton(c.nMinimize + 5); });
        EXPECT_EQ(ended, &form == &prompt);
        if (!ended) {
            EXPECT_TRUE(c.closed(form));
        }
    }
}

// A GameRunning.txt containing lower-case "on" is enough to open the safe-mode dialog instead of
// the prompt.
TEST_F(LaunchTest, TheDialogsOkAndCloseButtonsConfirm) {
    LoadWith({{"GameRunning.txt", "on\r\n"}});
    dialogs::frmSafeMode& safeMode = launch.SafeMode();
    ASSERT_TRUE(safeMode.IsShown());
    EXPECT_FALSE(launch.Prompt().IsShown());
    safeMode.PressButton(5);  // the beep
    EXPECT_TRUE(safeMode.IsShown());
    // Index 7 is safe mode's close, which confirms like Ok and goes on to the prompt.
    safeMode.PressButton(7);
    EXPECT_FALSE(safeMode.IsShown());
    EXPECT_TRUE(launch.Prompt().IsShown());

    // There is no DifficultyLevel.txt, so Play first asks for the age group, with no option
    // chosen, and the close button still starts the game.
    launch.Prompt().PressButton(1);  // the first launch asks for the age group
    dialogs::frmDifficultyMenu& ages = launch.DifficultyMenu();
    EXPECT_TRUE(ages.IsShown());
    EXPECT_FALSE(launch.Prompt().IsShown());
    EXPECT_TRUE(ages.Options().end() == std::ranges::find_if(ages.Options(), [](const auto& o) { return o.bChosen; }));
    ages.PressButton(8);
    EXPECT_EQ(nGamesStarted, 1);
}

TEST_F(LaunchTest, TheRoleModelStandsLeftOfThePromptOrTheSafeModeDialog) {
    // The role model's files are copied into Info before Load, which looks for them.
    std::filesystem::copy(std::filesystem::path(TOVRIK_FIXTURES) / "rolemodel", game.Path() / "Info",
                          std::filesystem::copy_options::recursive);
    LoadWith({{"GameRunning.txt", "On\r\n"}});
    dialogs::RoleModel& roleModel = launch.GetRoleModel();
    // If the character failed to load, the first report is shown to explain why.
    ASSERT_NE(roleModel.Character(), nullptr) << (reports.empty() ? "" : reports[0]);
    EXPECT_EQ(roleModel.Width(), 40);
    EXPECT_EQ(roleModel.Height(), 60);
    EXPECT_TRUE(roleModel.Window()->IsShaped());
    const image::PixelPoint place = roleModel.Position();
    // The role model is 40 pixels wide, and both dialogs stand directly to its right at the same
    // top.
    EXPECT_EQ(launch.SafeMode().Position(), (image::PixelPoint{place.nX + 40, place.nY}));
    EXPECT_EQ(launch.Prompt().Position(), (image::PixelPoint{place.nX + 40, place.nY}));
    // The timer draws the character on the transparent colour: the corner is a hole, the middle is not.
    platform::AdvanceVirtualTime(*platform->virtualClock, *platform->timers, 250);
    EXPECT_EQ(roleModel.Picture().PixelAt(0, 0), dialogs::kTransparentColour);
    EXPECT_EQ(roleModel.Picture().PixelAt(20, 30), (Rgb{255, 0, 0}));
    // Turning it off stops the timer and drops the character.
    roleModel.TurnOff();
    EXPECT_FALSE(roleModel.IsTimerRunning());
    EXPECT_EQ(roleModel.Character(), nullptr);
}

// When another instance holds the lock, Load ends the program after showing that message last.
TEST_F(LaunchTest, AnotherRunningInstanceEndsTheLaunchWithItsMessage) {
    static_cast<platform::HeadlessInstanceLock&>(*platform->instanceLock).SetHeldByAnotherInstance(true);
    EXPECT_TRUE(Ends([&] { launch.Load(); }));
    // (The fixture has no role model, whose missing file has its own message first.)
    ASSERT_FALSE(messageBoxes->shown.empty());
    EXPECT_EQ(messageBoxes->shown.back().text, "Another version of Tovrik is already running");
    EXPECT_EQ(messageBoxes->shown.back().title, "Tovrik");
}

// Each way out of the launch and what it leaves in the settings files.
TEST_F(LaunchTest, TheSettingsWrittenByEachWayOut) {
    // before lists the files written first and after the files expected afterwards; an empty
    // content there means the file must not exist. nDifficulty is the expected g_nDifficulty.
    const struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> before;
        std::function<void(dialogs::Launch&)> act;
        bool bEnds;
        int nGames;
        std::vector<std::pair<const char*, const char*>> after;  // "" for no file
        Difficulty nDifficulty;
    } cases[] = {
        {"prompt close button", {{"DialogMode.txt", "On\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}},
         [](auto& l) { l.Prompt().PressButton(11); }, true, 0,
         {{"Personalize.txt", ""}, {"GraphicsMode.txt", ""}, {"DifficultyLevel.txt", "Hard\r\n"}}, Difficulty::Hard},
        {"system close of the prompt", {{"DialogMode.txt", "On\r\n"}, {"DifficultyLevel.txt", "hard\r\n"}},
         [](auto& l) { l.Prompt().OnClose(); }, true, 0,
         {{"Personalize.txt", "Off\r\n"}, {"GraphicsMode.txt", "32\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}},
         Difficulty::Hard},
        {"first launch, no age chosen", {}, [](auto& l) {
             l.Prompt().PressButton(1);
             l.DifficultyMenu().PressButton(1);
         }, false, 1, {{"DialogMode.txt", "On\r\n"}, {"DifficultyLevel.txt", "Normal\r\n"}, {"GameMode.txt", "Normal\r\n"}},
         Difficulty::Normal},
        {"first launch, 3 - 4 years", {}, [](auto& l) {
             l.Prompt().PressButton(1);
             l.DifficultyMenu().Choose("optEasy");
             l.DifficultyMenu().PressButton(1);
         }, false, 1, {{"DialogMode.txt", "On\r\n"}, {"DifficultyLevel.txt", "Easy\r\n"}}, Difficulty::Easy},
        {"first launch, age dialog closed by the system", {}, [](auto& l) {
             l.Prompt().PressButton(1);
             l.DifficultyMenu().Choose("optHard");
             l.DifficultyMenu().OnClose();
         }, false, 1, {{"DialogMode.txt", "On\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}}, Difficulty::Hard},
        {"safe mode with Safe", {{"DialogMode.txt", "On\r\n"}, {"GameRunning.txt", "On\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}},
         [](auto& l) {
             l.SafeMode().PressButton(1);
             l.Prompt().PressButton(1);
         }, false, 1, {{"GameMode.txt", "Safe\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}}, Difficulty::Easy},
        {"safe mode with Normal", {{"DialogMode.txt", "On\r\n"}, {"GameRunning.txt", "On\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}},
         [](auto& l) {
             l.SafeMode().Choose("optNormal");
             l.SafeMode().PressButton(1);
             l.Prompt().PressButton(1);
         }, false, 1, {{"GameMode.txt", "Normal\r\n"}, {"DifficultyLevel.txt", "Hard\r\n"}}, Difficulty::Hard},
        {"safe game mode kept from before", {{"DialogMode.txt", "On\r\n"}, {"GameMode.txt", "Safe\r\n"}, {"GameRunning.txt", "On\r\n"},
         {"DifficultyLevel.txt", "Hard\r\n"}},
         [](auto& l) { l.Prompt().PressButton(1); }, false, 1, {{"DifficultyLevel.txt", "Hard\r\n"}}, Difficulty::Easy},
        {"options: Hard, photo on, then play", {{"DialogMode.txt", "On\r\n"}}, [](auto& l) {
             l.Prompt().PressButton(5);
             l.OptionsMenu().Choose("optHard");
             l.OptionsMenu().Choose("optOn");
             l.OptionsMenu().PressButton(1);
             l.Prompt().PressButton(1);
         }, false, 1, {{"DifficultyLevel.txt", "Hard\r\n"}, {"Personalize.txt", "On\r\n"}}, Difficulty::Hard},
        {"options shown and confirmed unchanged", {{"DialogMode.txt", "On\r\n"}, {"DifficultyLevel.txt", "easy\r\n"}},
         [](auto& l) {
             l.Prompt().PressButton(5);
             l.OptionsMenu().PressButton(2);
             l.Prompt().PressButton(1);
         }, false, 1, {{"DifficultyLevel.txt", "Easy\r\n"}}, Difficulty::Easy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses its own directory and its own Launch, so no settings file or choice
        // carries over. g_strGamePath in both Globals() and ResetGlobals() points at the
        // directory.
        TempDirectory directory;
        Globals().g_strGamePath = directory.Path().string();
        ResetGlobals().g_strGamePath = directory.Path().string();
        int games = 0;
        // Counts only this Launch's games, not the fixture's.
        dialogs::Launch fresh([&] { ++games; });
        for (const auto& [name, content] : c.before) directory.Write(name, content);
        fresh.Load();
        EXPECT_EQ(Ends([&] { c.act(fresh); }), c.bEnds);
        EXPECT_EQ(games, c.nGames);
        for (const auto& [name, content] : c.after) {
            // An empty expected content means the file must be absent.
            if (*content == '\0') {
                EXPECT_FALSE(std::filesystem::exists(directory.Path() / name)) << name;
            } else {
                EXPECT_EQ(directory.Read(name), content) << name;
            }
        }
        EXPECT_EQ(Globals().g_nDifficulty, c.nDifficulty);
    }
}

// Choosing optYes and Ok removes userdata.txt and GameMode.txt but keeps Personalize.txt. The
// choice stays on optYes the next time the menu opens, so a later Ok resets again.
TEST_F(LaunchTest, TheResetChoiceStaysChosenAndResetsAtEveryOk) {
    LoadWith({{"DialogMode.txt", "On\r\n"}, {"userdata.txt", "saved\r\n"}, {"GameMode.txt", "Safe\r\n"},
              {"Personalize.txt", "On\r\n"}});
    dialogs::frmOptionsMenu& options = launch.OptionsMenu();
    EXPECT_TRUE(options.IsChosen("optNo"));
    launch.Prompt().PressButton(5);
    options.Choose("optYes");
    options.PressButton(1);
    EXPECT_FALSE(Exists("userdata.txt"));
    EXPECT_FALSE(Exists("GameMode.txt"));
    EXPECT_TRUE(Exists("Personalize.txt"));

    game.Write("userdata.txt", "saved again\r\n");
    launch.Prompt().PressButton(5);
    EXPECT_TRUE(options.IsChosen("optYes"));
    // Index 2, the highlight of Ok, confirms as well and deletes the newly written userdata.txt.
    options.PressButton(2);
    EXPECT_FALSE(Exists("userdata.txt"));
}

// A system close throws the unsaved choice away: the menu opens again with optNo.
TEST_F(LaunchTest, AnOptionsDialogClosedByTheSystemStartsAfresh) {
    LoadWith({{"DialogMode.txt", "On\r\n"}});
    launch.Prompt().PressButton(5);
    launch.OptionsMenu().Choose("optYes");
    launch.OptionsMenu().OnClose();
    EXPECT_TRUE(launch.Prompt().IsShown());
    launch.Prompt().PressButton(5);
    EXPECT_TRUE(launch.OptionsMenu().IsChosen("optNo"));
    EXPECT_TRUE(launch.OptionsMenu().IsShown());
}

class ProgressTest : public EngineFixture {
protected:
    dialogs::frmProgressBar progress;
    // Label 1 holds the percentage text.
    std::string Percent() { return progress.Labels()[1].strText; }
};

// Each tick takes the next line of TimeToLoad.txt, and the bar is 5 pixels per percent (10 gives
// 50, 35 gives 175). After the last line the bar stays at 50. Only the starting text is spelled
// "Loaded".
TEST_F(ProgressTest, TicksFollowTheTableAndStayOnItsLastLine) {
    game.Write("Info/TimeToLoad.txt", "10\r\n35\r\n50\r\n");
    progress.Show();
    EXPECT_EQ(Percent(), "0% Loaded");
    EXPECT_EQ(progress.BarWidth(), 0);
    const std::pair<std::string, int> expected[] = {
        {"10% loaded", 50}, {"35% loaded", 175}, {"50% loaded", 250}, {"50% loaded", 250}, {"50% loaded", 250}};
    for (const auto& [text, width] : expected) {
        progress.Tick();
        EXPECT_EQ(Percent(), text);
        EXPECT_EQ(progress.BarWidth(), width);
    }
    // The bar as drawn: blue from its left edge, 175 pixels for 35 %.
    progress.UpdateProgressbar("35");
    const image::Bitmap& picture = progress.Picture();
    EXPECT_EQ(picture.PixelAt(24 + 100, 72 + 20), (Rgb{0, 0, 255}));
    EXPECT_EQ(picture.PixelAt(24 + 175 + 2, 72 + 20), dialogs::kDialogBackground);
    EXPECT_TRUE(reports.empty());
}

// A missing, empty, non-numeric or over-100 table gives exactly one report. The bar then advances
// evenly, reaching 8% after two ticks.
TEST_F(ProgressTest, AnUnusableTableIsReportedAndTheBarAdvancesEvenly) {
    const std::pair<const char*, const char*> tables[] = {
        {nullptr, "missing"}, {"", "empty"}, {"10\r\nten\r\n", ":2: not a percentage"}, {"10\r\n150\r\n", ":2: not a percentage"}};
    for (const auto& [content, report] : tables) {
        SCOPED_TRACE(report);
        reports.clear();
        std::filesystem::remove(game.Path() / "Info/TimeToLoad.txt");
        if (content != nullptr) game.Write("Info/TimeToLoad.txt", content);
        // The table was changed directly on disk, so the resolver must forget its earlier answer.
        CurrentGameDirectory().Forget();  // written behind the game's back
        dialogs::frmProgressBar fresh;
        fresh.Show();
        fresh.Tick();
        fresh.Tick();
        EXPECT_EQ(fresh.Labels()[1].strText, "8% loaded");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find(report), std::string::npos) << reports[0];
    }
}

// Hiding the progress window disables it and enables input on the game window that was handed to
// it.
TEST_F(ProgressTest, HidingHandsTheGameWindowItsInput) {
    std::unique_ptr<platform::GameWindow> window = platform->windows->CreateGameWindow({});
    window->SetInputEnabled(false);
    progress.SetGameWindow(window.get());
    progress.Show();
    progress.Hide();
    EXPECT_FALSE(progress.IsShown());
    EXPECT_FALSE(progress.IsEnabled());
    EXPECT_TRUE(window->IsInputEnabled());
}

}  // namespace
}  // namespace tovrik::testing
