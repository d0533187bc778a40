// Collects the diagnostic reports made while it lives, and keeps them off standard error.
#pragma once

#include "core/Diagnostics.h"

#include <string>
#include <vector>

namespace tovrik::testing {

class CapturedReports {
public:
    CapturedReports() {
        diag::SetEchoToStandardError(false);
        diag::SetSink([this](Severity, std::string_view message) { m_colReports.emplace_back(message); });
    }
    ~CapturedReports() {
        diag::SetSink(nullptr);
        diag::SetEchoToStandardError(true);
    }
    CapturedReports(const CapturedReports&) = delete;
    CapturedReports& operator=(const CapturedReports&) = delete;

    const std::vector<std::string>& Reports() const { return m_colReports; }

private:
    std::vector<std::string> m_colReports;
};

}  // namespace tovrik::testing
