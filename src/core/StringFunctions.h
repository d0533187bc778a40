// The engine's string functions. Script keywords, message words, path macros and state names all go
// through them, and their edge rules are relied on: an empty needle finds nothing, searches ignore
// letter case, and the first occurrence is the one meant (the last one for SF_InstrRev).
// Positions count from 1; 0 means not found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

// Start of the last occurrence of Needle in Haystack (1-based); 0 when Needle is empty or absent.
int32_t SF_InstrRev(std::string_view Haystack, std::string_view Needle);
bool SF_isNothing(std::string_view Haystack);
// Haystack without its first occurrence of Needle.
std::string SF_remove(std::string_view Haystack, std::string_view Needle);
// Haystack with its first occurrence of Needle replaced; unchanged when NewNeedle equals Needle
// ignoring case.
std::string SF_replace(std::string_view Haystack, std::string_view Needle, std::string_view NewNeedle);
// The text before / after the first occurrence of Needle; Haystack itself when Needle is empty or
// absent.
std::string SF_splitLeft(std::string_view Haystack, std::string_view Needle);
std::string SF_splitRight(std::string_view Haystack, std::string_view Needle);

// Splits at every occurrence of delimiter (exact comparison) and drops the empty pieces.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view delimiter);
// The words from the 0-based position first on, joined by separator (the inverse of SplitNonEmpty).
std::string JoinWords(const std::vector<std::string>& words, size_t first, std::string_view separator);
// Sound files are ".wma" even where the data names ".wav": replaces the first ".wav".
std::string WavToWma(std::string_view fileName);

}  // namespace tovrik
