// Collects the diagnostics reported while it lives, instead of printing them.
#pragma once

#include "core/Diagnostics.h"

#include <string>
#include <vector>

namespace tovrik::testing {

class CapturedReports {
public:
    CapturedReports() {
        diag::SetEchoToStandardError(false);
        diag::SetSink([this](Severity, std::string_view message) { reports.emplace_back(message); });
    }
    ~CapturedReports() {
        diag::SetSink(nullptr);
        diag::SetEchoToStandardError(true);
    }
    CapturedReports(const CapturedReports&) = delete;
    CapturedReports& operator=(const CapturedReports&) = delete;

    std::vector<std::string> reports;
};

}  // namespace tovrik::testing
