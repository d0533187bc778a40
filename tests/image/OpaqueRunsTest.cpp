// The runs of a row that keyed copies draw, against a pixel-by-pixel reading of the row: every width
// around the blocks the search passes over at once, runs that start and end anywhere in a block,
// and bits outside the colour mask that must not matter.
#include "image/OpaqueRuns.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace tovrik::image {
namespace {

constexpr uint32_t kKey = 0x00C8C8C8;
constexpr uint32_t kMask = 0x00FFFFFF;

// The runs as one reads them pixel by pixel, and whether some pixel carries the key.
template <typename Pixel>
std::pair<std::vector<OpaqueRun>, bool> ReadRuns(const std::vector<Pixel>& row, uint32_t key, uint32_t mask) {
    std::vector<OpaqueRun> runs;
    bool keyed = false;
    for (size_t x = 0; x < row.size(); ++x) {
        const bool opaque = (row[x] & mask) != key;
        keyed = keyed || !opaque;
        if (!opaque) continue;
        if (x > 0 && (row[x - 1] & mask) != key) {
            ++runs.back().nLength;
        } else {
            runs.push_back({static_cast<uint16_t>(x), 1});
        }
    }
    return {runs, keyed};
}

// Rows of each width with key-coloured pixels laid out by pattern(x).
template <typename Pixel, typename Pattern>
void ExpectRunsOfEveryWidth(Pixel key, Pixel other, uint32_t mask, Pattern pattern) {
    for (size_t width = 0; width <= 70; ++width) {
        SCOPED_TRACE(width);
        std::vector<Pixel> row(width);
        for (size_t x = 0; x < width; ++x) row[x] = pattern(x) ? key : other;
        std::vector<OpaqueRun> runs{{7, 7}};  // what the row's runs are appended to stays
        const bool keyed = AppendOpaqueRuns(std::span<const Pixel>(row), key & mask, mask, runs);
        const auto [expected, expectedKeyed] = ReadRuns(row, key & mask, mask);
        ASSERT_EQ(runs.front(), (OpaqueRun{7, 7}));
        EXPECT_EQ(std::vector<OpaqueRun>(runs.begin() + 1, runs.end()), expected);
        EXPECT_EQ(keyed, expectedKeyed);
    }
}

TEST(OpaqueRuns, MatchAPixelByPixelReadingOfEveryRow) {
    std::mt19937 random(7);
    std::vector<bool> noise(71);
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = random() % 3 == 0;
    const std::vector<std::pair<const char*, std::function<bool(size_t)>>> patterns{
        {"no key", [](size_t) { return false; }},
        {"all key", [](size_t) { return true; }},
        {"every other pixel", [](size_t x) { return x % 2 == 0; }},
        {"runs of five", [](size_t x) { return x / 5 % 2 == 1; }},
        {"runs of seventeen", [](size_t x) { return x / 17 % 2 == 0; }},
        {"one key pixel late in a block", [](size_t x) { return x == 31; }},
        {"one opaque pixel past a block", [](size_t x) { return x != 48; }},
        {"noise", [&](size_t x) { return noise[x]; }},
    };
    for (const auto& [name, pattern] : patterns) {
        SCOPED_TRACE(name);
        // 32 bits: a key pixel with its alpha byte set is still the key; an opaque pixel differs
        // from the key in one colour bit only.
        ExpectRunsOfEveryWidth<uint32_t>(0xFF000000 | kKey, kKey ^ 0x00000100, kMask, pattern);
        ExpectRunsOfEveryWidth<uint16_t>(0xCE59, 0xCE58, 0xFFFF, pattern);
    }
}

}  // namespace
}  // namespace tovrik::image
