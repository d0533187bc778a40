// Where the game directory's files come from: the primitive facts the resolver (GameDirectory) asks
// for, and the reads and writes the game makes once a game path is resolved. The game runs on the
// file system (platform::DiskFileSource); fuzz targets and tests may run on a tree in memory
// (MemoryFileSource).
//
// Paths are native path text: '/' separates components, and an absolute path starts with '/'. A
// source follows links as the system does: every link on the way is followed, the last component's
// only where a call says so.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

enum class EntryKind : uint8_t { Missing, File, Folder, Link, Other };

struct FolderEntry {
    std::string name;
    // The entry's own kind: a link is a link.
    EntryKind kind = EntryKind::Missing;

    bool operator<(const FolderEntry& other) const { return name < other.name; }
};

// A file open for writing (truncated or appended to).
class FileWriter {
public:
    virtual ~FileWriter() = default;
    // False when the bytes were lost (disk full, removed medium).
    virtual bool Write(std::string_view bytes) = 0;
    virtual bool Flush() = 0;
    // Flushes and closes; false when anything written was lost.
    virtual bool Close() = 0;
};

class FileSource {
public:
    virtual ~FileSource() = default;

    // Whether the paths of this source are paths of the file system, which a library may open itself.
    virtual bool OnDisk() const = 0;

    // The kind of the entry the path names, the last component not followed (a link is a link).
    virtual EntryKind OwnKind(const std::string& path) const = 0;
    // The kind of what the path names with every link followed: never Link.
    virtual EntryKind Kind(const std::string& path) const = 0;
    // The entries of a folder, in no particular order; none when it is no folder (or cannot be read).
    virtual std::vector<FolderEntry> List(const std::string& folder) const = 0;
    // The path with every link followed and "." and ".." worked out; what does not exist is kept
    // lexically normal after the part that does. None when the links cannot be followed (a loop).
    virtual std::optional<std::string> RealPath(const std::string& path) const = 0;

    // A file's bytes; none when it cannot be read.
    virtual std::optional<std::string> Read(const std::string& path) const = 0;

    // Opens a file for writing, made when missing: emptied first, or written at its end.
    virtual std::unique_ptr<FileWriter> OpenWriter(const std::string& path, bool append) = 0;
    // Puts content at target so that a failure on the way keeps the old file whole: written to the
    // file temporary beside it (always made new, never followed through a link), flushed to disk and
    // renamed over target. On failure target is untouched and why says what failed.
    virtual bool Replace(const std::string& target, const std::string& temporary, std::string_view content,
                         std::string& why) = 0;
    // Renames from to to when nothing is called to yet; false (why set) otherwise, and nothing moved.
    virtual bool RenameToNewName(const std::string& from, const std::string& to, std::string& why) = 0;
    // Removes a file, a link (not what it names) or an empty folder; false (why set) when it failed.
    // An entry that is not there is no failure.
    virtual bool Remove(const std::string& path, std::string& why) = 0;
    // Makes a folder in an existing one; an existing folder is no failure.
    virtual bool MakeFolder(const std::string& path, std::string& why) = 0;
    // Makes a folder and those on the way, the last one private to its user.
    virtual bool MakePrivateFolders(const std::string& path, std::string& why) = 0;
};

}  // namespace tovrik
