/*
 * Wraps one platform media player, made for each loaded file. Every call checks Loaded first, so
 * without a media service or after a failed load the object answers 0 and ignores commands.
 * Initialize replaces the player only for another file name. Remove stops the player, drops it and
 * forgets the name, and the destructor calls it.
 */
#include "objects/DShowObj.h"

#include "core/Text.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"

#include <fmt/format.h>

#include <algorithm>

namespace tovrik {
namespace {

void ShowError(const std::string& text) {
    platform::CurrentPlatform().messageBoxes->Show(kAppTitle, text, platform::MessageBoxButtons::Ok);
}

}  // namespace

DShowObj::DShowObj() = default;

DShowObj::~DShowObj() { Remove(); }

bool DShowObj::Loaded() const { return m_ptrPlayer && m_ptrPlayer->IsLoaded(); }

void DShowObj::Remove() {
    if (m_ptrPlayer) m_ptrPlayer->Stop();
    m_ptrPlayer.reset();
    m_strFileName.clear();
}

void DShowObj::Initialize(const std::string& fileName) {
    // The comparison ignores case, so asking for "A.WAV" while "a.wav" is loaded changes nothing,
    // not even the position.
    if (!m_strFileName.empty() && EqualsNoCase(fileName, m_strFileName)) return;
    Remove();
    // The name is kept before the media check and the load, so a file that failed stays
    // remembered. Asking for it again returns early, without retrying and without showing the
    // error again.
    m_strFileName = fileName;
    platform::Platform& platform = platform::CurrentPlatform();
    if (!platform.media) return;
    m_ptrPlayer = platform.media->CreatePlayer();
    const std::optional<std::string> file = CurrentGameDirectory().FindExisting(fileName);
    std::string error;
    if (!file) {
        ShowError(fmt::format("Cannot open the sound file {}: it does not exist", fileName));
    } else if (!m_ptrPlayer->Load(*file, error)) {
        ShowError(fmt::format("Cannot play the sound file {}: {}", fileName, error));
    } else {
        m_ptrPlayer->SetRate(1.0);
    }
}

void DShowObj::Play() {
    if (!Loaded()) return;
    m_ptrPlayer->SetPosition(0);
    m_ptrPlayer->Run();
}

void DShowObj::Pause() {
    if (Loaded()) m_ptrPlayer->Pause();
}

void DShowObj::Resume() {
    if (!Loaded()) return;
    // Without this rewind, a sound that had played to its end would run on from its end.
    if (m_ptrPlayer->IsComplete()) m_ptrPlayer->SetPosition(0);
    m_ptrPlayer->Run();
}

void DShowObj::StopSound() {
    if (!Loaded()) return;
    m_ptrPlayer->Stop();
    m_ptrPlayer->SetPosition(0);
}

void DShowObj::SeekSound(double Amount) { SetPosition(GetPosition() + Amount); }

bool DShowObj::StillPlaying(int32_t) const { return Loaded() && !m_ptrPlayer->IsComplete(); }

double DShowObj::GetRate() const { return Loaded() ? m_ptrPlayer->GetRate() : 0; }

void DShowObj::SetRate(double rate) {
    if (Loaded()) m_ptrPlayer->SetRate(rate <= 0 ? 0.1 : rate);
}

double DShowObj::GetDuration() const { return Loaded() ? m_ptrPlayer->GetDuration() : 0; }

double DShowObj::GetPosition() const { return Loaded() ? m_ptrPlayer->GetPosition() : 0; }

void DShowObj::SetPosition(double position) {
    // Clamped to the duration, so seeking +5 from 8 in a 10-second sound lands on 10.
    if (Loaded()) m_ptrPlayer->SetPosition(std::clamp(position, 0.0, GetDuration()));
}

int32_t DShowObj::GetVolume() const { return Loaded() ? m_ptrPlayer->GetVolume() : 0; }

void DShowObj::SetVolume(int32_t volume) {
    if (Loaded()) m_ptrPlayer->SetVolume(std::clamp(volume, -10000, 0));
}

int32_t DShowObj::GetBalance() const { return Loaded() ? m_ptrPlayer->GetBalance() : 0; }

void DShowObj::SetBalance(int32_t balance) {
    if (Loaded()) m_ptrPlayer->SetBalance(std::clamp(balance, -10000, 10000));
}

}  // namespace tovrik
