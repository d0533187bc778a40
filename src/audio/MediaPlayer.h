// A media player: plays one sound file at a time through the mixer.
//
// Load decodes a file (through the shared sound cache) and leaves the player stopped at 0 with
// rate 1, full volume and centred balance. Run, Pause and Stop keep the position (rewinding is the
// caller's SetPosition). IsComplete turns true when a running sound reaches its end and stays true
// until the next Run; stopped, paused or empty it is false. On an empty player (nothing loaded, or
// a failed load) every setter does nothing and every getter answers 0.
//
// Engine thread only. Positions follow the sound card, or the clock when there is none.
#pragma once

#include "audio/PlayerState.h"

#include <cstdint>
#include <memory>
#include <string>

namespace tovrik::audio {

class AudioMixer;
class AudioVoice;
class SoundCache;
struct PcmSound;

class MediaPlayer {
public:
    // Made by MediaSystem::CreatePlayer; may outlive the media system (it then stands still).
    MediaPlayer(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<SoundCache> sounds);
    ~MediaPlayer();
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Loads the file at the file-system path (any file the decoder can open). On failure the
    // player is empty, and errorText holds a description to show the player.
    bool Load(const std::string& path, std::string& errorText);
    // Loads a sound made in memory; name stands in for the path.
    void Load(std::shared_ptr<const PcmSound> sound, const std::string& name);
    void Unload();
    bool IsLoaded() const;
    // The path or name of the loaded sound; empty when nothing is loaded.
    const std::string& GetPath() const { return m_strPath; }

    void Run();
    void Pause();
    void Stop();
    PlayerState GetState() const;
    bool IsComplete() const;

    // Seconds. A new position is clamped to 0 .. duration.
    double GetPosition() const;
    void SetPosition(double seconds);
    double GetDuration() const;

    // Speed and pitch together, like a tape; clamped to 0.1 .. 16.
    double GetRate() const;
    void SetRate(double rate);

    // Hundredths of a decibel: 0 full .. -10000 silent, clamped.
    int32_t GetVolume() const;
    void SetVolume(int32_t volume);
    // -10000 (right silent) .. 10000 (left silent), clamped; attenuates the other side in
    // hundredths of a decibel.
    int32_t GetBalance() const;
    void SetBalance(int32_t balance);

private:
    // What the call does to the voice, under the mixer's lock with the mixer caught up to now.
    template <typename Action>
    auto OnVoice(Action action) const;
    // Of a streamed sound, the frames where the player now stands are decoded at once unless held:
    // the card may pull before the next turn of the event loop would decode them.
    void DecodeWhereItStands();

    std::shared_ptr<AudioMixer> m_ptrMixer;
    std::shared_ptr<SoundCache> m_ptrSounds;
    std::shared_ptr<AudioVoice> m_ptrVoice;
    std::string m_strPath;
};

}  // namespace tovrik::audio
