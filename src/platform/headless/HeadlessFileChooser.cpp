/*
 * Answers the open-file dialog from a preset path and records how often it was asked and with
 * which title and filters.
 */
#include "platform/headless/HeadlessFileChooser.h"

namespace tovrik::platform {

std::optional<std::string> HeadlessFileChooser::ChooseFileToOpen(std::string_view title,
                                                                 const std::vector<FileFilter>& filters) {
    ++m_nTimesShown;
    m_strLastTitle = title;
    m_vecLastFilters = filters;
    // The answer is copied before the reset, so a one-time answer is still returned by the call
    // that uses it up.
    std::optional<std::string> answer = m_strAnswer;
    if (m_bOnce) {
        m_strAnswer.reset();
        m_bOnce = false;
    }
    return answer;
}

}  // namespace tovrik::platform
