/*
 * Implements the event log. RegisterStream is the step shared by both registration calls. LogEvent
 * filters each event by its stream's threshold and writes it to the file or the window.
 * ReceiveDiagnostics routes the engine's diagnostics into one stream until the object is
 * destroyed.
 */
#include "shell/TestingObject.h"

#include "shell/GameFiles.h"

#include <fmt/format.h>

namespace tovrik {

TestingObject::~TestingObject() {
    // The sink is cleared only if this object set it.
    if (m_bReceivesDiagnostics) diag::SetSink(nullptr);
    for (auto& entry : m_colEventFiles) {
        if (entry.value) entry.value->Close();
    }
}

bool TestingObject::RegisterStream(std::string_view EventID, std::string_view eventFile,
                                   int16_t severityThreshold) {
    // A repeated id is rejected with a warning. The first registration is left as it was, and no
    // window is added.
    if (m_colThresholds.Contains(EventID)) {
        diag::Warn("event log: the event id '{}' is registered already", EventID);
        return false;
    }
    (void)m_colThresholds.Add(EventID, severityThreshold);
    std::unique_ptr<TextStream> stream =
        OpenTextFile(fmt::format("\\{}", eventFile), IOMode::ForWriting, true);
    if (stream) (void)m_colEventFiles.Add(EventID, std::move(stream));
    return true;
}

void TestingObject::Initialize(std::string_view EventID, std::string_view eventFile,
                               DebugTextBox* eventWindow, int16_t severityThreshold) {
    // The window is only added for an id that has just been registered.
    if (!RegisterStream(EventID, eventFile, severityThreshold)) return;
    if (eventWindow != nullptr) (void)m_colEventWindows.Add(EventID, eventWindow);
}

void TestingObject::RegisterNewEventFile(std::string_view EventID, std::string_view fileName,
                                         int16_t severityThreshold) {
    if (!RegisterStream(EventID, fileName, severityThreshold)) return;
    if (auto* stream = m_colEventFiles.Find(EventID)) {
        (*stream)->WriteLine("Initializing the Event Log");
        (*stream)->Flush();
    }
}

void TestingObject::LogEvent(std::string_view message, int16_t severity, std::string_view EventID) {
    const int16_t* threshold = m_colThresholds.Find(EventID);
    // An unregistered id is dropped. With threshold 2, severities 1 and 2 are written and 3 is
    // not.
    if (threshold == nullptr || severity > *threshold) return;
    // File logging takes precedence: the window gets events only when file logging is off.
    if (m_bLogToFile) {
        if (auto* stream = m_colEventFiles.Find(EventID)) {
            (*stream)->WriteLine(message);
            (*stream)->Flush();
        }
    } else if (m_bLogToWindow) {
        // The newest message goes on top, separated from the older text by CR LF.
        if (DebugTextBox** window = m_colEventWindows.Find(EventID); window != nullptr && *window != nullptr) {
            (*window)->Text = fmt::format("{}\r\n{}", message, (*window)->Text);
        }
    }
}

void TestingObject::ReceiveDiagnostics(std::string_view EventID) {
    m_bReceivesDiagnostics = true;
    // The id is copied into a string because the view need not outlive this call. The sink
    // captures this, which is why the destructor clears it.
    diag::SetSink([this, id = std::string(EventID)](Severity severity, std::string_view message) {
        LogEvent(message, static_cast<int16_t>(severity), id);
    });
}

}  // namespace tovrik
