// The event log: named event streams, each written to its own text file in the game directory (or,
// when so built, to a debug window's text box), with a severity threshold per stream. An event is
// written when its severity is at most its stream's threshold. Event ids ignore letter case.
#pragma once

#include "core/Diagnostics.h"
#include "core/KeyedCollection.h"
#include "core/TextStream.h"
#include "shell/Debomb_Window.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tovrik {

class TestingObject {
public:
    explicit TestingObject(bool logToFile = true, bool logToWindow = false)
        : m_bLogToFile(logToFile), m_bLogToWindow(logToWindow) {}
    // Closes every registered file, and stops receiving diagnostics.
    ~TestingObject();
    TestingObject(const TestingObject&) = delete;
    TestingObject& operator=(const TestingObject&) = delete;

    // Creates (or empties) game directory & "\" & eventFile and registers the stream, its threshold
    // and, when given, its debug text box under EventID.
    void Initialize(std::string_view EventID, std::string_view eventFile, DebugTextBox* eventWindow,
                    int16_t severityThreshold);
    // The same without a window; the new file starts with the line "Initializing the Event Log".
    void RegisterNewEventFile(std::string_view EventID, std::string_view fileName, int16_t severityThreshold);
    void LogEvent(std::string_view message, int16_t severity, std::string_view EventID);

    // Makes the engine's diagnostics reports events of the stream EventID, at their own severity.
    void ReceiveDiagnostics(std::string_view EventID);

private:
    bool RegisterStream(std::string_view EventID, std::string_view eventFile, int16_t severityThreshold);

    KeyedCollection<std::unique_ptr<TextStream>> m_colEventFiles;
    KeyedCollection<int16_t> m_colThresholds;
    KeyedCollection<DebugTextBox*> m_colEventWindows;
    bool m_bLogToFile;
    bool m_bLogToWindow;
    bool m_bReceivesDiagnostics = false;
};

}  // namespace tovrik
