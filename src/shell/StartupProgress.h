// What start-up tells the loading window: shown, a tick per step, hidden. The window registers itself
// as the current one; without it (tests, the headless driver) the ticks go nowhere.
#pragma once

namespace tovrik {

class StartupProgress {
public:
    virtual ~StartupProgress() = default;
    virtual void Show() = 0;
    virtual void Tick() = 0;
    // Hides the window and gives the game window its input.
    virtual void Hide() = 0;
};

// The progress window in force, or none.
StartupProgress* CurrentStartupProgress();
void SetCurrentStartupProgress(StartupProgress* progress);
// A tick to the window in force, if any.
inline void ProgressTick() {
    if (StartupProgress* progress = CurrentStartupProgress()) progress->Tick();
}

}  // namespace tovrik
