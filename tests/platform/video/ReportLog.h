// Collects the diagnostic reports made while it lives, and keeps them off standard error.
#pragma once

#include "core/Diagnostics.h"

#include <string>
#include <vector>

namespace tovrik::platform {

class ReportLog {
public:
    ReportLog() {
        diag::SetEchoToStandardError(false);
        diag::SetSink([this](Severity, std::string_view message) { m_reports.emplace_back(message); });
    }
    ~ReportLog() {
        diag::SetSink({});
        diag::SetEchoToStandardError(true);
    }
    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;

    const std::vector<std::string>& Reports() const { return m_reports; }

private:
    std::vector<std::string> m_reports;
};

}  // namespace tovrik::platform
