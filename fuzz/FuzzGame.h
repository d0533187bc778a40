// The ground every fuzz target stands on: the headless platform with silent message boxes, reports
// swallowed, fresh process-wide state per input, and a small game directory in memory that an input
// is unpacked into.
//
// An input for the file-reading targets is a bundle of files: a line "=== PATH" starts the file PATH
// (relative to the game directory, slashes or backslashes), and every byte up to the next such line
// is its content. Bytes before the first such line are dropped.
#pragma once

#include "core/MemoryFileSource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tovrik::fuzz {

using Bundle = std::vector<std::pair<std::string_view, std::string_view>>;

// The files of a bundle, in order: their paths as written and their contents, both in the input.
Bundle SplitBundle(std::string_view input);

// The game directory every run uses: a folder of FuzzFiles().
inline constexpr std::string_view kFuzzGameDirectory = "/tovrik-fuzz-game";
// The tree in memory that holds the game directory.
MemoryFileSource& FuzzFiles();

// Makes the game directory hold the bundle's files and nothing else, as writing them one after the
// other into an empty directory makes it (a later file of a path replaces the earlier; a file cannot
// take a folder's place or lie below a file; paths that would leave the directory are skipped), with
// fresh globals and a fresh resolver on it. Returns the game path ("\Info\x.txt") of the first file
// of the bundle that the directory holds, or "" when there is none.
std::string UnpackBundle(std::string_view input);
// The same for files given one by one.
std::string UnpackFiles(const Bundle& files);

// Fresh globals for the game directory, with empty global registries and the bitmap drawing path.
void ResetGameState();
// Lets go of what a run made (the files, the resolver, the globals), so that a run ends holding no
// more than it started with.
void EndRun();

// Sets up the headless platform and the report sink once; call at the top of every run.
void EnsureEngine();
// Replaces the headless platform by a fresh one, whose virtual clock stands at 0 with no timer
// running: a run that plays on virtual time then sees the same clock, random numbers and timer ids
// whatever ran before it.
void FreshEngine();

}  // namespace tovrik::fuzz
