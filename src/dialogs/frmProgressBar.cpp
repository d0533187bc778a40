#include "dialogs/frmProgressBar.h"

#include "core/Diagnostics.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "platform/Platform.h"
#include "shell/GameFiles.h"

#include <algorithm>
#include <cmath>

namespace tovrik::dialogs {
namespace {

constexpr int kWidth = 563;
constexpr int kHeight = 206;

constexpr FontSpec kBigFont{"Arial", 36};
constexpr Rgb kBarFill{0, 0, 255};

platform::DialogWindowOptions ProgressWindow() {
    platform::DialogWindowOptions options;
    options.strCaption = "Loading Game...";
    options.nWidth = kWidth;
    options.nHeight = kHeight;
    return options;
}

// The table's lines; none, after a report, when it cannot serve.
std::vector<std::string> ReadTickTexts(const std::string& path) {
    if (!FileExists(path)) {
        diag::ReportAt(path, 0, "the progress table is missing; the bar advances evenly");
        return {};
    }
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    std::vector<std::string> lines;
    std::string line;
    while (file && file->TryReadLine(line)) {
        const std::string value = Trim(line);
        const std::optional<int16_t> number = TextToInt16(value);
        if (!number || *number < 0 || *number > 100) {
            diag::ReportAt(path, file->Line(), "not a percentage from 0 to 100; the bar advances evenly");
            return {};
        }
        lines.push_back(value);
    }
    if (lines.empty()) diag::ReportAt(path, 1, "the progress table is empty; the bar advances evenly");
    return lines;
}

}  // namespace

frmProgressBar::frmProgressBar() : DialogForm("frmProgressBar", ProgressWindow()) {
    AddLabel({"Label1", "Loading Game...", PixelRect{kBarLeft, 8, kWidth - 16, 70}, kBigFont});
    AddLabel({"lblPercentLoaded", "0% Loaded", PixelRect{kBarLeft, 122, kWidth - 16, 190}, kBigFont});
    AddBar({"shpProgressBar", PixelRect::FromSize(kBarLeft, kBarTop, 0, kBarHeight), kBarFill, kDialogText});
}

void frmProgressBar::Load() {
    m_bLoaded = true;
    LoadBorders();
    m_colTickTexts = ReadTickTexts(kTableFile);
    m_nTick = 0;
}

void frmProgressBar::Show() {
    if (!m_bLoaded) Load();
    DialogForm::Show();
}

void frmProgressBar::Hide() {
    SetEnabled(false);
    DialogForm::Hide();
    if (m_ptrGameWindow == nullptr) return;
    m_ptrGameWindow->SetInputEnabled(true);
    // Back to the front. The loading window may have taken the keyboard focus, and the desktop need
    // not give it back; the program was the active application all along, so the game hears so
    // (after the desktop's own focus events of the start-up) rather than standing still as if it
    // were in the background.
    m_ptrGameWindow->Show();
    if (platform::HasCurrentPlatform()) {
        platform::CurrentPlatform().windows->Post(*m_ptrGameWindow, platform::WindowEvent::Activate(true));
    }
}

void frmProgressBar::RegisterTick() {
    if (!m_bLoaded) Load();
    // The game window goes full screen during the start-up; the loading window stays in front of it.
    if (IsShown() && Window() != nullptr) Window()->Show();
    ++m_nTick;
    if (m_colTickTexts.empty()) {
        UpdateProgressbar(std::to_string(std::min(100, m_nTick * kEvenStepPercent)));
        return;
    }
    m_nTick = std::min<int>(m_nTick, static_cast<int>(m_colTickTexts.size()));
    UpdateProgressbar(m_colTickTexts[m_nTick - 1]);
}

void frmProgressBar::UpdateProgressbar(const std::string& percentage) {
    const double value = TextToInt16(percentage).value_or(0);
    m_nBarWidth = static_cast<int>(std::lround(kFullBarWidth * value / 100));
    FindBar("shpProgressBar")->rect.nRight = kBarLeft + m_nBarWidth;
    FindLabel("lblPercentLoaded")->strText = percentage + "% loaded";
    if (IsShown()) Redraw();
}

}  // namespace tovrik::dialogs
