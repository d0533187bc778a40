/*
 * Keeps four vectors in step, one entry per frame set: its names, its position, whether it loops
 * and whether it is done. AddFrameSet is where they all grow together, so one index fits all four.
 * Reset rewinds positions and clears done flags but keeps the sets and their loop flags.
 */
#include "objects/AnimationState.h"

#include "core/Text.h"

#include <algorithm>

namespace tovrik {

int16_t AnimationState::GetNumFrames() const {
    size_t most = 0;
    for (const auto& set : m_aFrameSets) most = std::max(most, set.size());
    // Capped so that a set of more than 32767 frames does not wrap to a negative count.
    return static_cast<int16_t>(std::min<size_t>(most, INT16_MAX));
}

void AnimationState::AddFrameSet(std::vector<std::string> frameset) {
    m_aFrameSets.push_back(std::move(frameset));
    m_aFramePos.push_back(0);
    // The loop flag is taken now, so a later SetLoopState changes only sets added after it.
    m_aSetLoops.push_back(m_bLoop);
    m_aSetDone.push_back(false);
}

void AnimationState::SetLoopState(std::string_view loopState) { m_bLoop = EqualsNoCase(loopState, "loop"); }

bool AnimationState::IsLoopDone() const {
    // With no sets, all_of over an empty range is true, so the animation counts as done and
    // UpdateAnimationPos does nothing.
    return std::all_of(m_aSetDone.begin(), m_aSetDone.end(), [](bool done) { return done; });
}

void AnimationState::Reset() {
    std::fill(m_aFramePos.begin(), m_aFramePos.end(), 0);
    std::fill(m_aSetDone.begin(), m_aSetDone.end(), false);
}

void AnimationState::UpdateAnimationPos() {
    if (IsLoopDone()) return;
    for (size_t i = 0; i < m_aFrameSets.size(); ++i) {
        const size_t frames = m_aFrameSets[i].size();
        if (frames == 0) {
            // An empty set has nothing to play: it counts as played through.
            m_aSetDone[i] = !m_aSetLoops[i];
            continue;
        }
        m_aFramePos[i] = (m_aFramePos[i] + 1) % frames;
        // A set of 3 frames moves 0, 1, 2, 0, and arriving back at 0 marks a non-looping set done.
        if (m_aFramePos[i] == 0 && !m_aSetLoops[i]) m_aSetDone[i] = true;
    }
}

void AnimationState::EnumerateAllFrames(std::vector<std::string>& frameList) const {
    for (const auto& set : m_aFrameSets) frameList.insert(frameList.end(), set.begin(), set.end());
}

std::vector<std::string> AnimationState::GetCurrAnimationPos() const {
    std::vector<std::string> names;
    for (size_t i = 0; i < m_aFrameSets.size(); ++i) {
        names.push_back(m_aFrameSets[i].empty() ? std::string() : m_aFrameSets[i][m_aFramePos[i]]);
    }
    return names;
}

}  // namespace tovrik
