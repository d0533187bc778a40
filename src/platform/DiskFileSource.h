// The file system as the game directory's file source: the game's files where they are on disk.
#pragma once

#include "core/FileSource.h"

namespace tovrik::platform {

class DiskFileSource final : public FileSource {
public:
    bool OnDisk() const override { return true; }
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
};

// The one disk source, shared by every game directory on the file system.
const std::shared_ptr<FileSource>& DiskFiles();

}  // namespace tovrik::platform
