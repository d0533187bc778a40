/*
 * Wraps one mixer voice per player: the voice is added to the mixer on construction and removed on
 * destruction. Each getter and setter goes through OnVoice, which takes the mixer's lock after
 * clock catch-up, so answers reflect the time that has passed. Loading decodes through the sound
 * cache before taking the lock. For streamed sounds, Run and SetPosition then check that the
 * frames about to be read are held, and decode them at once through the cache if they are not.
 */
#include "audio/MediaPlayer.h"

#include "audio/AudioMixer.h"
#include "audio/AudioVoice.h"
#include "audio/SoundCache.h"

#include <algorithm>

namespace tovrik::audio {
namespace {

// Whether the sound holds every frame of span that it has (a span may reach past its end).
bool HoldsAll(const PcmSound& sound, FrameSpan span) {
    // Frames before 0 or past the sound's end are not asked for; each held run that is found lets
    // the walk jump to that run's end.
    const int64_t end = std::min(span.nEnd, sound.LengthFrames());
    for (int64_t frame = std::max<int64_t>(span.nBegin, 0); frame < end;) {
        const PcmSound::HeldFrames held = sound.HeldAt(frame);
        if (held.pSamples == nullptr) return false;
        frame = held.nEnd;
    }
    return true;
}

}  // namespace

template <typename Action>
auto MediaPlayer::OnVoice(Action action) const {
    auto lock = m_ptrMixer->LockAndCatchUp();
    return action(*m_ptrVoice);
}

MediaPlayer::MediaPlayer(std::shared_ptr<AudioMixer> mixer, std::shared_ptr<SoundCache> sounds)
    : m_ptrMixer(std::move(mixer)), m_ptrSounds(std::move(sounds)),
      m_ptrVoice(m_ptrMixer->AddVoice()) {}

// Takes the voice out of the mixer so that it is no longer mixed once the player is gone.
MediaPlayer::~MediaPlayer() { m_ptrMixer->RemoveVoice(m_ptrVoice); }

bool MediaPlayer::Load(const std::string& path, std::string& errorText) {
    // Decoding happens outside the mixer's lock so that the sound card keeps playing meanwhile.
    auto sound = m_ptrSounds->Get(path, errorText);
    auto lock = m_ptrMixer->LockAndCatchUp();
    // A failed load clears the path, and the null sound leaves the voice Empty.
    m_strPath = sound ? path : std::string();
    m_ptrVoice->SetSound(std::move(sound));
    return m_ptrVoice->GetSound() != nullptr;
}

void MediaPlayer::Load(std::shared_ptr<const PcmSound> sound, const std::string& name) {
    auto lock = m_ptrMixer->LockAndCatchUp();
    m_strPath = sound ? name : std::string();
    m_ptrVoice->SetSound(std::move(sound));
}

void MediaPlayer::Unload() {
    auto lock = m_ptrMixer->LockAndCatchUp();
    m_strPath.clear();
    m_ptrVoice->SetSound(nullptr);
}

bool MediaPlayer::IsLoaded() const { return GetState() != PlayerState::Empty; }

void MediaPlayer::Run() {
    OnVoice([](AudioVoice& v) { v.Run(); });
    DecodeWhereItStands();
}

void MediaPlayer::Pause() { OnVoice([](AudioVoice& v) { v.Pause(); }); }

void MediaPlayer::Stop() { OnVoice([](AudioVoice& v) { v.Stop(); }); }

PlayerState MediaPlayer::GetState() const { return OnVoice([](const AudioVoice& v) { return v.GetState(); }); }

bool MediaPlayer::IsComplete() const { return GetState() == PlayerState::Completed; }

double MediaPlayer::GetPosition() const { return OnVoice([](const AudioVoice& v) { return v.GetPositionSeconds(); }); }

void MediaPlayer::SetPosition(double seconds) {
    OnVoice([&](AudioVoice& v) { v.SetPositionSeconds(seconds); });
    DecodeWhereItStands();
}

void MediaPlayer::DecodeWhereItStands() {
    {
        // This takes the lock without catch-up because OnVoice has just caught up. The block
        // releases the lock before DecodeAhead, which takes it again itself through the first
        // callback.
        auto lock = m_ptrMixer->Lock();
        const std::shared_ptr<const PcmSound>& sound = m_ptrVoice->GetSound();
        if (!sound || !sound->m_bStreamed) return;
        // Held already (a voice starting on its head): the event loop's turns decode on from there.
        if (HoldsAll(*sound, m_ptrVoice->FramesReadFor(SoundCache::kBlockFrames))) return;
    }
    // Under that lock, the cache asks the mixer which frames every voice holding a sound will read
    // next.
    m_ptrSounds->DecodeAhead([this] { return m_ptrMixer->Lock(); },
                             [this](const PcmSound& sound, int64_t aheadFrames) {
                                 return m_ptrMixer->ReadersLocked(sound, aheadFrames);
                             });
}

double MediaPlayer::GetDuration() const { return OnVoice([](const AudioVoice& v) { return v.GetDurationSeconds(); }); }

double MediaPlayer::GetRate() const {
    // An empty voice still stores rate 1, so the 0 that an empty player reports is produced here.
    return OnVoice([](const AudioVoice& v) { return v.GetSound() ? v.GetRate() : 0.0; });
}

void MediaPlayer::SetRate(double rate) { OnVoice([&](AudioVoice& v) { v.SetRate(rate); }); }

int32_t MediaPlayer::GetVolume() const { return OnVoice([](const AudioVoice& v) { return v.GetVolume(); }); }

void MediaPlayer::SetVolume(int32_t volume) { OnVoice([&](AudioVoice& v) { v.SetVolume(volume); }); }

int32_t MediaPlayer::GetBalance() const { return OnVoice([](const AudioVoice& v) { return v.GetBalance(); }); }

void MediaPlayer::SetBalance(int32_t balance) { OnVoice([&](AudioVoice& v) { v.SetBalance(balance); }); }

}  // namespace tovrik::audio
