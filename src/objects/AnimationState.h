// An animation state: frame sets that advance together, one frame of each shown at a time, so that
// a character can be drawn from a body, a head and a mouth cut from one picture. A set that does not
// loop is done once it has wrapped around; the animation stops when every set is done.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tovrik {

class AnimationState {
public:
    std::string Name;
    int16_t Interval = 0;
    // Where the record starts (its name line), for reports about it.
    std::string strSourceFile;
    int nSourceLine = 0;

    // The largest number of frames in any set; 0 without sets.
    int16_t GetNumFrames() const;
    // Appends a set at position 0, not done, looping when the loop state says so now.
    void AddFrameSet(std::vector<std::string> frameset);
    bool GetLoopState() const { return m_bLoop; }
    // "loop" (any case) makes the sets added afterwards loop.
    void SetLoopState(std::string_view loopState);
    bool IsLoopDone() const;
    void Reset();
    void UpdateAnimationPos();
    void EnumerateAllFrames(std::vector<std::string>& frameList) const;
    // For each set in order, the name at its current position ("" for an empty set).
    std::vector<std::string> GetCurrAnimationPos() const;
    int16_t FrameSetCount() const { return static_cast<int16_t>(m_aFrameSets.size()); }

private:
    std::vector<std::vector<std::string>> m_aFrameSets;
    std::vector<size_t> m_aFramePos;
    std::vector<bool> m_aSetLoops;
    std::vector<bool> m_aSetDone;
    bool m_bLoop = false;
};

}  // namespace tovrik
