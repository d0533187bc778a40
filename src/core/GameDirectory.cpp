#include "core/GameDirectory.h"

#include "core/Diagnostics.h"
#include "core/Text.h"

#include <algorithm>
#include <system_error>

namespace tovrik {
namespace fs = std::filesystem;
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// The entry of dir whose name equals name without regard to case; the exact spelling wins, and
// among several others the first in byte order, so the choice never depends on listing order.
std::optional<fs::path> MatchEntry(const fs::path& dir, const std::string& name) {
    std::error_code error;
    if (fs::exists(dir / name, error)) return dir / name;
    std::optional<std::string> best;
    for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (EqualsNoCase(entry, name) && (!best || entry < *best)) best = entry;
    }
    if (!best) return std::nullopt;
    return dir / *best;
}

}  // namespace

GameDirectory::GameDirectory(fs::path root) : m_root(std::move(root)) {
    std::error_code error;
    m_canonicalRoot = fs::weakly_canonical(m_root, error);
    if (error) m_canonicalRoot = m_root.lexically_normal();
}

std::optional<std::vector<std::string>> GameDirectory::Components(std::string_view gamePath) const {
    const std::string rootText = m_root.string();
    if (!rootText.empty() && gamePath.size() > rootText.size() &&
        gamePath.substr(0, rootText.size()) == rootText && IsSeparator(gamePath[rootText.size()])) {
        gamePath.remove_prefix(rootText.size());
    }
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= gamePath.size()) {
        size_t end = start;
        while (end < gamePath.size() && !IsSeparator(gamePath[end])) ++end;
        const std::string_view part = gamePath.substr(start, end - start);
        if (part == "..") {
            if (components.empty()) return std::nullopt;
            components.pop_back();
        } else if (!part.empty() && part != ".") {
            components.emplace_back(part);
        }
        start = end + 1;
    }
    return components;
}

bool GameDirectory::IsInside(const fs::path& path) const {
    std::error_code error;
    const fs::path real = fs::weakly_canonical(path, error);
    if (error) return false;
    const auto [rootEnd, pathIt] =
        std::mismatch(m_canonicalRoot.begin(), m_canonicalRoot.end(), real.begin(), real.end());
    return rootEnd == m_canonicalRoot.end();
}

std::optional<fs::path> GameDirectory::FindExisting(std::string_view gamePath) const {
    const std::optional<std::vector<std::string>> components = Components(gamePath);
    if (!components) {
        diag::Warn("{}: the path leaves the game directory", gamePath);
        return std::nullopt;
    }
    fs::path path = m_root;
    for (const std::string& component : *components) {
        const std::optional<fs::path> next = MatchEntry(path, component);
        if (!next) return std::nullopt;
        path = *next;
    }
    if (!IsInside(path)) {
        diag::Warn("{}: the path leads out of the game directory through a link", gamePath);
        return std::nullopt;
    }
    return path;
}

std::optional<fs::path> GameDirectory::PathForWriting(std::string_view gamePath) const {
    const std::optional<std::vector<std::string>> components = Components(gamePath);
    if (!components) {
        diag::Warn("{}: the path leaves the game directory", gamePath);
        return std::nullopt;
    }
    if (components->empty()) return std::nullopt;
    fs::path path = m_root;
    for (size_t i = 0; i + 1 < components->size(); ++i) {
        const std::optional<fs::path> next = MatchEntry(path, (*components)[i]);
        if (!next) return std::nullopt;
        path = *next;
    }
    const std::optional<fs::path> existing = MatchEntry(path, components->back());
    path = existing ? *existing : path / components->back();
    if (!IsInside(path)) {
        diag::Warn("{}: the path leads out of the game directory through a link", gamePath);
        return std::nullopt;
    }
    return path;
}

}  // namespace tovrik
