/*
 * Plays one state's sound either through its own DShowObj player or through its parent object's
 * player. SetParent makes that choice and must come before Initialize, which branches on it.
 * Player resolves which player is used. m_bValid records that the sound file exists (and, without
 * a parent, that the own player was made), and m_bLoaded records that a player was given the file.
 * Loading waits for LoadSound or PlaySound unless the sound is global.
 */
#include "objects/SoundState.h"

#include "core/StringFunctions.h"
#include "core/Text.h"
#include "objects/DShowObj.h"
#include "objects/GameObject.h"
#include "shell/GameFiles.h"

namespace tovrik {

void SoundState::SetParent(const std::shared_ptr<GameObject>& parent) {
    m_ptrParent = parent;
    // Remembers that a parent was given, so once the parent is gone Player gives none instead of
    // falling back on an own player.
    m_bHasParent = parent != nullptr;
}

std::shared_ptr<DShowObj> SoundState::Player() const {
    if (!m_bHasParent) return m_ptrOwnPlayer;
    const std::shared_ptr<GameObject> parent = m_ptrParent.lock();
    return parent ? parent->GetDShowObj() : nullptr;
}

void SoundState::Initialize(std::string_view soundfile, bool isGlobal) {
    Sound = WavToWma(soundfile);
    const bool exists = FileExists(Sound);
    if (m_bHasParent) {
        m_bValid = exists;
        return;
    }
    if (exists) m_ptrOwnPlayer = std::make_shared<DShowObj>();
    m_bValid = m_ptrOwnPlayer != nullptr;
    if (m_bValid && isGlobal) {
        m_bLoaded = true;
        m_ptrOwnPlayer->Initialize(Sound);
    }
}

bool SoundState::IsPlaying() const {
    const std::shared_ptr<DShowObj> player = Player();
    return m_bValid && player && player->StillPlaying(0);
}

void SoundState::SetPosition(double position) {
    if (!m_bHasParent && m_ptrOwnPlayer) m_ptrOwnPlayer->SetPosition(position);
}

void SoundState::LoadSound() {
    if (m_bHasParent) {
        m_bLoaded = true;
        // With a parent, the parent's player is given the file on every call, whatever m_bLoaded
        // says; an own player is given it only once.
        if (const std::shared_ptr<DShowObj> player = Player()) player->Initialize(Sound);
    } else if (!m_bLoaded && m_bValid) {
        m_bLoaded = true;
        m_ptrOwnPlayer->Initialize(Sound);
    }
}

void SoundState::SetLoopState(std::string_view loopState) { DoWeLoop = EqualsNoCase(loopState, "loop"); }

void SoundState::StopSound() {
    if (!m_bValid) return;
    if (const std::shared_ptr<DShowObj> player = Player()) player->StopSound();
}

void SoundState::SetRate(double rate) {
    if (const std::shared_ptr<DShowObj> player = Player()) player->SetRate(rate);
}

void SoundState::Pause() {
    if (const std::shared_ptr<DShowObj> player = Player()) player->Pause();
}

void SoundState::Resume() {
    if (!m_bValid) return;
    // A sound that was never given to its player is started from the beginning instead.
    if (!m_bLoaded) {
        PlaySound();
        return;
    }
    if (const std::shared_ptr<DShowObj> player = Player()) player->Resume();
}

void SoundState::SetVolume(int32_t volume) {
    if (const std::shared_ptr<DShowObj> player = Player()) player->SetVolume(volume);
}

void SoundState::PlaySound() {
    if (!m_bValid) return;
    const std::shared_ptr<DShowObj> player = Player();
    if (!player) return;
    if (m_bHasParent) {
        m_bLoaded = true;
        player->Initialize(Sound);
    } else if (!m_bLoaded) {
        m_bLoaded = true;
        player->Initialize(Sound);
    }
    player->Play();
}

}  // namespace tovrik
