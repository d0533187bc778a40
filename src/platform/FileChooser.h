// The desktop's open-file dialog: the player picks one existing file.
//
// The call is modal: it returns when the player has chosen or cancelled. Cancel and a desktop
// without any chooser both give no path; the latter is reported through diagnostics.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik::platform {

// One entry of the chooser's type list: a display name and patterns joined by ";" ("*.jpg;*.jpeg").
struct FileFilter {
    std::string m_strName;
    std::string m_strPatterns;
};

class FileChooser {
public:
    virtual ~FileChooser() = default;

    // Shows the chooser with the given title and filters, the first filter preselected, starting in
    // the current directory. Returns the chosen file's path, or none.
    virtual std::optional<std::string> ChooseFileToOpen(std::string_view title,
                                                        const std::vector<FileFilter>& filters) = 0;
    // Whether the last call gave no path because no chooser program could be started, so that the
    // caller can tell the player what is missing.
    virtual bool FoundNoChooser() const { return false; }
};

}  // namespace tovrik::platform
