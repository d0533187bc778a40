// A file source that is a tree of folders, files and links in memory, for fuzz targets and tests: no
// system call, and nothing left behind. It resolves paths as the system does (links followed, at most
// 40 on one path; ".." from the real folder; a file on the way names nothing), and its writes behave
// as the disk's do, except that nothing can fail for want of space.
#pragma once

#include "core/FileSource.h"

#include <map>

namespace tovrik {

class MemoryFileSource final : public FileSource {
public:
    MemoryFileSource();
    ~MemoryFileSource() override;

    // Removes everything but the root folder "/".
    void Clear();
    // Puts a file with content at path, making the folders on the way; false when a file or link is
    // on the way or a folder has the path.
    bool AddFile(std::string_view path, std::string_view content);
    // Makes a folder and those on the way; false when a file or link is on the way.
    bool AddFolder(std::string_view path);
    // Puts a link to target (absolute, or relative to the link's folder) at path, making the folders
    // on the way; false when something is on the way or already has the path.
    bool AddLink(std::string_view path, std::string_view target);

    bool OnDisk() const override { return false; }
    EntryKind OwnKind(const std::string& path) const override;
    EntryKind Kind(const std::string& path) const override;
    std::vector<FolderEntry> List(const std::string& folder) const override;
    std::optional<std::string> RealPath(const std::string& path) const override;
    std::optional<std::string> Read(const std::string& path) const override;
    std::unique_ptr<FileWriter> OpenWriter(const std::string& path, bool append) override;
    bool Replace(const std::string& target, const std::string& temporary, std::string_view content,
                 std::string& why) override;
    bool RenameToNewName(const std::string& from, const std::string& to, std::string& why) override;
    bool Remove(const std::string& path, std::string& why) override;
    bool MakeFolder(const std::string& path, std::string& why) override;
    bool MakePrivateFolders(const std::string& path, std::string& why) override;

private:
    struct Node;
    // Where a path led: the last entry found on it and, when that is not the whole path, the first
    // component not found below it and those after.
    struct Walk;
    class Writer;

    Walk Follow(std::string_view path, bool followLast) const;
    // The node the path names (links on the way followed, the last one as said), or null.
    Node* Find(std::string_view path, bool followLast) const;
    // The folder an entry of this path goes in, and the entry's name; null when the folder is
    // missing.
    Node* FolderFor(std::string_view path, std::string& name, std::string& why) const;
    // Makes folders for the components a walk did not find: all of them when makeLast (returning the
    // last), else all but the last (returning the folder it goes in, its name in last). Null when
    // something that is no folder, or "..", is on the way.
    static Node* MakeMissing(Walk& walk, bool makeLast, std::string_view& last);
    // The absolute path of a node, by its folders' names.
    std::string PathOf(const Node* node) const;

    std::unique_ptr<Node> m_ptrRoot;
};

}  // namespace tovrik
