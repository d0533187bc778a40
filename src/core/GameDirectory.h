// The game directory and the one mapping of game paths onto the file system.
//
// A game path names a file below the game directory, written as the game's data writes it:
// "\Info\Screens.TXT". Backslashes (and slashes) separate components; each component matches a
// directory entry without regard to letter case (the exact spelling wins); "." and empty components
// are skipped and ".." steps up. A path that would leave its directory, by ".." or through a link,
// names no file (and is reported). A path that already starts with the game directory itself is
// taken relative to it.
//
// Over game data that the player may not change (installed, or read-only) a user directory takes
// every file the game writes: writing resolves below it, creating the folders the game directory
// has, and reading looks there first and then in the game directory. Without one, the game
// directory takes both.
//
// Resolutions are remembered, so each path is looked up on the file system once. Whoever changes the
// file system below either directory calls Forget(path) once it made, replaced, renamed or deleted
// the file of that path (also one found by PathForWriting), or Forget() when what changed is not
// known. Copies of a GameDirectory share what they
// remember. Looking up a remembered path written as above ("\Info\screens.txt") costs no system call
// and no allocation beyond the path it returns.
//
// The directory's entries come from a file source (see FileSource): the file system in the game, a
// tree in memory in fuzz targets and tests. Paths come back as native path text of that source (the
// directory's own spelling followed by '/' and the entries' names), for the source's reads and
// writes (and, on disk, for a library that opens a file itself).
#pragma once

#include "core/FileSource.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tovrik {

class GameDirectory {
public:
    GameDirectory(std::shared_ptr<FileSource> source, std::filesystem::path root,
                  std::filesystem::path userRoot = {});

    // Where the entries come from; the files this directory names are read and written through it.
    FileSource& Source() const { return *m_ptrSource; }
    const std::shared_ptr<FileSource>& SharedSource() const { return m_ptrSource; }

    const std::filesystem::path& Root() const { return m_root; }
    // Empty when the game directory takes the files the game writes.
    const std::filesystem::path& UserRoot() const { return m_userRoot; }

    // The existing file or directory that the game path names: the user's, else the game's.
    std::optional<std::string> FindExisting(std::string_view gamePath) const;
    // The same, saying whether it was a regular file (or a link to one) when it was looked up.
    std::optional<std::string> FindExisting(std::string_view gamePath, bool& bRegularFile) const;
    // The existing file of this game path in the place where the game writes (the user directory
    // when there is one): the one a deletion may remove.
    std::optional<std::string> FindWritable(std::string_view gamePath) const;
    // Where the file of this game path is, or would be created, in the place where the game writes:
    // existing components are matched without regard to case, a missing last component is kept as
    // written. In a user directory the folders on the way that the game directory has are created.
    // None when a folder on the way is missing or the path leaves the directory.
    std::optional<std::string> PathForWriting(std::string_view gamePath) const;

    // Drops every remembered resolution: the file system below the directories changed.
    void Forget() const;
    // Drops what is remembered of the entry this game path names, in any spelling, and of what lies
    // below it: that entry was made, replaced, renamed or deleted.
    void Forget(std::string_view gamePath) const;

private:
    struct Tree;
    struct Memory;

    // The game path below the root as the key of what it names: each component, with "." and ".."
    // worked out, after a backslash ("\Info\screens.txt"; "" is the root). A path already written so
    // is its own key; else the key is built in storage. None when ".." climbs above the root.
    std::optional<std::string_view> Key(std::string_view gamePath, std::string& storage) const;
    // The key of a path handed in to be found or written, or none, reported: the path holds a NUL
    // byte or leaves the directory.
    std::optional<std::string_view> ReportedKey(std::string_view gamePath, std::string& storage) const;
    Tree& WritableTree() const;

    std::shared_ptr<FileSource> m_ptrSource;
    std::filesystem::path m_root;
    std::filesystem::path m_userRoot;
    std::shared_ptr<Memory> m_ptrMemory;
};

}  // namespace tovrik
