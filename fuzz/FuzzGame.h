// The ground every fuzz target stands on: the headless platform with silent message boxes, reports
// swallowed, fresh process-wide state per input, and a small game directory on a memory-backed file
// system that an input is unpacked into.
//
// An input for the file-reading targets is a bundle of files: a line "=== PATH" starts the file PATH
// (relative to the game directory, slashes or backslashes), and every byte up to the next such line
// is its content. Bytes before the first such line are dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrik::fuzz {

using Bundle = std::vector<std::pair<std::string_view, std::string_view>>;

// The files of a bundle, in order: their paths as written and their contents, both in the input.
Bundle SplitBundle(std::string_view input);

// The game directory every run uses; made once per process.
const std::filesystem::path& FuzzGameDirectory();

// Makes the game directory hold the bundle's files and nothing else, and makes fresh globals pointing
// at it. Returns the game path ("\Info\x.txt") of the bundle's first file, or "" when it has none.
// Paths that would leave the directory are skipped. Only what differs from the last input, and what
// others changed since (as inotify names it), is written or removed; when that is not known the
// directory is emptied first. One resolver serves every input: it forgets everything when the
// bundle's names change, as a fresh one would know nothing, and else only the names put back.
std::string UnpackBundle(std::string_view input);
// The same for files given one by one.
std::string UnpackFiles(const Bundle& files);

// Writes a file below the game directory, making its folders; false when it cannot be written.
bool WriteGameFile(const std::filesystem::path& relative, std::string_view content);

// Fresh globals for the game directory, with empty global registries and the bitmap drawing path.
void ResetGameState();

// Sets up the headless platform and the report sink once; call at the top of every run.
void EnsureEngine();

}  // namespace tovrik::fuzz
