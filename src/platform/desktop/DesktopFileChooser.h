// The open-file dialog through the desktop's own chooser program: zenity, else kdialog.
//
// Each is started without a shell, the title and filters as arguments, and prints the chosen path
// on its standard output; exit status 1 means the player cancelled. A chooser that is not installed
// is skipped; when neither can be started there is no path and a report says so.
#pragma once

#include "platform/FileChooser.h"

#include <chrono>
#include <optional>
#include <string>

namespace tovrik::platform {

class DesktopFileChooser final : public FileChooser {
public:
    // The two programs (looked up on PATH when they hold no "/"), and how long the player may take;
    // none waits as long as it takes, tests give a bound.
    explicit DesktopFileChooser(std::string strZenity = "zenity", std::string strKdialog = "kdialog",
                                std::optional<std::chrono::milliseconds> timeLimit = std::nullopt);

    std::optional<std::string> ChooseFileToOpen(std::string_view title,
                                                const std::vector<FileFilter>& filters) override;

    bool FoundNoChooser() const override { return m_bFoundNoChooser; }

private:
    enum class Outcome { NotStarted, Finished };

    // The argument vectors, program first.
    std::vector<std::string> ZenityArguments(std::string_view title,
                                             const std::vector<FileFilter>& filters) const;
    std::vector<std::string> KdialogArguments(std::string_view title,
                                              const std::vector<FileFilter>& filters) const;
    Outcome RunChooser(const std::vector<std::string>& arguments, std::optional<std::string>& path);

    std::string m_strZenity;
    std::string m_strKdialog;
    std::optional<std::chrono::milliseconds> m_timeLimit;
    bool m_bFoundNoChooser = false;
};

}  // namespace tovrik::platform
