// A media player as the game objects use it: one sound file at a time, played from the start,
// paused, stopped and asked whether it has played to its end. A thin layer over the platform's
// player that adds the game's rules: loading the same file again keeps it, new values are clamped,
// and an empty player answers 0 and ignores what it is told.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace tovrik {

namespace audio {
class MediaPlayer;
}

class DShowObj {
public:
    DShowObj();
    ~DShowObj();
    DShowObj(const DShowObj&) = delete;
    DShowObj& operator=(const DShowObj&) = delete;

    // Stops and drops the loaded file.
    void Remove();
    // Loads a sound file (a game path); the same name in any letter case keeps what is loaded. A
    // file that cannot be played shows its error, and the player stays empty.
    void Initialize(const std::string& fileName);
    // From the start.
    void Play();
    void Pause();
    // Plays on from where it was paused or stopped; from the start when it had played to its end.
    void Resume();
    // Stops and rewinds; a stopped player never reports that it has played to its end.
    void StopSound();
    // Moves the position by Amount seconds, within 0 .. duration.
    void SeekSound(double Amount);
    // False once the sound has played to its end (until it plays again); true while it plays, is
    // paused or was stopped. msTimeout is not waited for: the answer is immediate.
    bool StillPlaying(int32_t msTimeout) const;
    bool IsPlaying() const { return StillPlaying(0); }

    double GetRate() const;
    // 0 or less becomes 0.1.
    void SetRate(double rate);
    double GetDuration() const;
    double GetPosition() const;
    void SetPosition(double position);
    // Hundredths of a decibel, -10000 .. 0.
    int32_t GetVolume() const;
    void SetVolume(int32_t volume);
    // -10000 (left) .. 10000 (right).
    int32_t GetBalance() const;
    void SetBalance(int32_t balance);

    const std::string& FileName() const { return m_strFileName; }

private:
    bool Loaded() const;

    std::string m_strFileName;
    std::unique_ptr<audio::MediaPlayer> m_ptrPlayer;
};

}  // namespace tovrik
