// The loading window: a bar and a percentage that advance at every progress tick of the start-up,
// following the table "\Info\TimeToLoad.txt" (one percentage a tick, in order; ticks past the end
// keep showing its last line).
//
// A table that is missing, empty or holds a line that is not a whole number from 0 to 100 is
// reported and left aside; the bar then advances evenly, kEvenStepPercent a tick, up to 100.
#pragma once

#include "dialogs/DialogForm.h"
#include "shell/StartupProgress.h"

#include <string>
#include <vector>

namespace tovrik::dialogs {

class frmProgressBar final : public DialogForm, public StartupProgress {
public:
    static constexpr const char* kTableFile = "\\Info\\TimeToLoad.txt";
    static constexpr int kBarLeft = 24;
    static constexpr int kBarTop = 72;
    static constexpr int kBarHeight = 41;
    static constexpr int kFullBarWidth = 500;
    static constexpr int kEvenStepPercent = 4;

    frmProgressBar();

    // The window given its input back when the progress window goes.
    void SetGameWindow(platform::Window* window) { m_ptrGameWindow = window; }

    // StartupProgress: TurnOnProgressBar, RegisterTick, TurnOffProgressBar.
    void Show() override;
    void Tick() override { RegisterTick(); }
    void Hide() override;
    void RegisterTick();
    void UpdateProgressbar(const std::string& percentage);

    int BarWidth() const { return m_nBarWidth; }
    int TickCount() const { return m_nTick; }

private:
    void Load();

    std::vector<std::string> m_colTickTexts;
    int m_nTick = 0;
    int m_nBarWidth = 0;
    bool m_bLoaded = false;
    platform::Window* m_ptrGameWindow = nullptr;
};

}  // namespace tovrik::dialogs
