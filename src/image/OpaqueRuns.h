// The runs of a row of pixels that keyed copies draw: the pixels whose colour (under the mask of the
// colour bits) is not the key. A keyed copy then copies each run plainly.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tovrik::image {

// Pixels [nStart, nStart + nLength) of a row that keyed copies draw.
struct OpaqueRun {
    uint16_t nStart = 0;
    uint16_t nLength = 0;

    bool operator==(const OpaqueRun&) const = default;
};

// Appends the runs of row, left to right; true when some pixel carries the key. Rows are at most
// 65535 pixels wide.
bool AppendOpaqueRuns(std::span<const uint32_t> row, uint32_t key, uint32_t mask, std::vector<OpaqueRun>& runs);
bool AppendOpaqueRuns(std::span<const uint16_t> row, uint32_t key, uint32_t mask, std::vector<OpaqueRun>& runs);

}  // namespace tovrik::image
