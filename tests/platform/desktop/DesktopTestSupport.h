// Helpers for the desktop service tests: fake programs written as small shell scripts, bounded
// waits for what they leave behind, and a catcher for diagnostic reports.
#pragma once

#include "CapturedReports.h"
#include "core/Diagnostics.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tovrik::testing {

// Writes an executable /bin/sh script.
inline std::filesystem::path WriteScript(const std::filesystem::path& file, std::string_view body) {
    std::ofstream(file, std::ios::binary) << "#!/bin/sh\n" << body;
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    return file;
}

// Polls until the file exists; false after the bound (so a broken test fails instead of hanging).
inline bool WaitForFile(const std::filesystem::path& file,
                        std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!std::filesystem::exists(file)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// The fields of a file written as "field\0field\0...".
inline std::vector<std::string> ReadNulSeparated(const std::filesystem::path& file) {
    std::ifstream input(file, std::ios::binary);
    std::vector<std::string> fields;
    std::string field;
    while (std::getline(input, field, '\0')) {
        fields.push_back(field);
    }
    return fields;
}

}  // namespace tovrik::testing
