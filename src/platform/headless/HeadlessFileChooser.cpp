#include "platform/headless/HeadlessFileChooser.h"

namespace tovrik::platform {

std::optional<std::string> HeadlessFileChooser::ChooseFileToOpen(std::string_view title,
                                                                 const std::vector<FileFilter>& filters) {
    ++m_nTimesShown;
    m_strLastTitle = title;
    m_vecLastFilters = filters;
    return m_strAnswer;
}

}  // namespace tovrik::platform
