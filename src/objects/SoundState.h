// A named sound of an object, or a global sound shared by every screen. An object's own sound
// states play through the object's one shared player, so an object plays one of its sounds at a
// time; a global sound has a player of its own. A sound whose file does not exist is invalid and
// silent, without a word to the player.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace tovrik {

class DShowObj;
class GameObject;

class SoundState {
public:
    std::string Name;
    // Game path of the sound file, ".wma" even where the data named ".wav".
    std::string Sound;
    // Stored only: a sound never repeats by itself.
    bool DoWeLoop = false;
    // Where the state's record starts in its sound file (or registry), for reports about it.
    std::string strSourceFile;
    int nSourceLine = 0;

    // Plays through the parent's shared player from now on.
    void SetParent(const std::shared_ptr<GameObject>& parent);
    // Takes the sound file (a game path); isGlobal loads a state without parent into its own player
    // at once.
    void Initialize(std::string_view soundfile, bool isGlobal);
    bool IsValid() const { return m_bValid; }

    bool IsPlaying() const;
    void SetPosition(double position);
    void LoadSound();
    void SetLoopState(std::string_view loopState);
    void StopSound();
    void SetRate(double rate);
    void Pause();
    // Plays on from where it was paused (PlaySound starts from the beginning).
    void Resume();
    void SetVolume(int32_t volume);
    void PlaySound();

private:
    // The parent's shared player when a parent is set, else the own player.
    std::shared_ptr<DShowObj> Player() const;

    bool m_bValid = false;
    bool m_bLoaded = false;
    std::shared_ptr<DShowObj> m_ptrOwnPlayer;
    std::weak_ptr<GameObject> m_ptrParent;
    bool m_bHasParent = false;
};

}  // namespace tovrik
