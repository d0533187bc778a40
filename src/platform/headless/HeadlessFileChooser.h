// The open-file dialog without a desktop: answers with the path a test or the headless driver set
// beforehand (none until then, as if the player cancelled) and remembers what it was asked.
#pragma once

#include "platform/FileChooser.h"

namespace tovrik::platform {

class HeadlessFileChooser final : public FileChooser {
public:
    std::optional<std::string> ChooseFileToOpen(std::string_view title,
                                                const std::vector<FileFilter>& filters) override;

    // The answer of every later call, until set again.
    void SetAnswer(std::optional<std::string> path) { m_strAnswer = std::move(path); }
    // The answer of the next call only; later calls cancel again.
    void AnswerNext(std::optional<std::string> path) {
        m_strAnswer = std::move(path);
        m_bOnce = true;
    }

    int TimesShown() const { return m_nTimesShown; }
    const std::string& LastTitle() const { return m_strLastTitle; }
    const std::vector<FileFilter>& LastFilters() const { return m_vecLastFilters; }

private:
    std::optional<std::string> m_strAnswer;
    bool m_bOnce = false;
    int m_nTimesShown = 0;
    std::string m_strLastTitle;
    std::vector<FileFilter> m_vecLastFilters;
};

}  // namespace tovrik::platform
