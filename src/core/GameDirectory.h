// The game directory and the one mapping of game paths onto the file system.
//
// A game path names a file below the game directory, written as the game's data writes it:
// "\Info\Screens.TXT". Backslashes (and slashes) separate components; each component matches a
// directory entry without regard to letter case; "." and empty components are skipped and ".." steps
// up. A path that would leave the game directory, by ".." or through a link, names no file (and is
// reported). A path that already starts with the game directory itself is taken relative to it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

class GameDirectory {
public:
    explicit GameDirectory(std::filesystem::path root);

    const std::filesystem::path& Root() const { return m_root; }

    // The existing file or directory that the game path names.
    std::optional<std::filesystem::path> FindExisting(std::string_view gamePath) const;
    // Where the file of this game path is, or would be created: existing components are matched
    // without regard to case, a missing last component is kept as written. None when a directory on
    // the way is missing or the path leaves the game directory.
    std::optional<std::filesystem::path> PathForWriting(std::string_view gamePath) const;

private:
    // The components of a game path below the root, with "." and ".." worked out; none when ".."
    // climbs above the root.
    std::optional<std::vector<std::string>> Components(std::string_view gamePath) const;
    bool IsInside(const std::filesystem::path& path) const;

    std::filesystem::path m_root;
    std::filesystem::path m_canonicalRoot;
};

}  // namespace tovrik
