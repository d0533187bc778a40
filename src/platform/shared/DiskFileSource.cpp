/*
 * Answers questions about the real disk and makes changes to it, reporting failure as a reason
 * string, an empty or missing result, or the Missing kind rather than by exceptions. Every
 * std::filesystem call takes an error_code overload. Reads, writers, whole-file replacement and
 * no-overwrite renames are handed to the shared file helpers. DiskFiles hands every caller the
 * same instance.
 */
#include "platform/DiskFileSource.h"

#include "core/StreamFiles.h"
#include "platform/FileReplacement.h"

#include <filesystem>
#include <system_error>

namespace tovrik::platform {
namespace fs = std::filesystem;
namespace {

// A failed status query reports none or not_found, so an entry that cannot be examined counts as
// Missing. Block and character devices, fifos, sockets and unknown types all fall to Other.
EntryKind KindOf(fs::file_type type) {
    switch (type) {
        case fs::file_type::regular: return EntryKind::File;
        case fs::file_type::directory: return EntryKind::Folder;
        case fs::file_type::symlink: return EntryKind::Link;
        case fs::file_type::none:
        case fs::file_type::not_found: return EntryKind::Missing;
        default: return EntryKind::Other;
    }
}

// An entry's own kind (a link is a link), as the listing gave it where the file system tells (no
// system call); else, or for the rarer kinds, as the file system says now.
EntryKind OwnKindOf(const fs::directory_entry& entry) {
    std::error_code error;
    // Each test overwrites error, and a failed test answers false and falls through to the next.
    // Only the last line may ask the file system again.
    if (entry.is_symlink(error)) return EntryKind::Link;
    if (entry.is_regular_file(error)) return EntryKind::File;
    if (entry.is_directory(error)) return EntryKind::Folder;
    return KindOf(entry.symlink_status(error).type());
}

}  // namespace

// symlink_status does not follow links, so a link answers Link whatever it points to.
EntryKind DiskFileSource::OwnKind(const std::string& path) const {
    std::error_code error;
    return KindOf(fs::symlink_status(path, error).type());
}

// status follows links: a link to a folder answers Folder, and a dangling link answers Missing.
EntryKind DiskFileSource::Kind(const std::string& path) const {
    std::error_code error;
    return KindOf(fs::status(path, error).type());
}

std::vector<FolderEntry> DiskFileSource::List(const std::string& folder) const {
    std::vector<FolderEntry> entries;
    std::error_code error;
    // A folder that cannot be opened gives an empty list. A failure partway stops the loop and
    // keeps the entries gathered so far. The iterator never yields "." or "..".
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        entries.push_back({entry->path().filename().string(), OwnKindOf(*entry)});
    }
    return entries;
}

std::optional<std::string> DiskFileSource::RealPath(const std::string& path) const {
    std::error_code error;
    // weakly_canonical resolves the part of the path that exists and appends the rest lexically,
    // so a path to a file not yet made still gets an answer.
    fs::path real = fs::weakly_canonical(path, error);
    if (error) return std::nullopt;
    return std::move(real).native();
}

std::optional<std::string> DiskFileSource::Read(const std::string& path) const { return ReadWholeFile(path); }

std::unique_ptr<FileWriter> DiskFileSource::OpenWriter(const std::string& path, bool append) {
    return OpenFileStream(path, append);
}

bool DiskFileSource::Replace(const std::string& target, const std::string& temporary, std::string_view content,
                             std::string& why) {
    return ReplaceFileContent(target, temporary, content, why);
}

bool DiskFileSource::RenameToNewName(const std::string& from, const std::string& to, std::string& why) {
    return platform::RenameToNewName(from, to, why);
}

bool DiskFileSource::Remove(const std::string& path, std::string& why) {
    std::error_code error;
    // fs::remove answers false without an error when nothing has the name, so removing a missing
    // path counts as success. A folder that is not empty fails with a reason.
    if (!fs::remove(path, error) && error) {
        why = error.message();
        return false;
    }
    return true;
}

bool DiskFileSource::MakeFolder(const std::string& path, std::string& why) {
    std::error_code error;
    // An existing folder of that name is no error here, so making it twice succeeds. A file of
    // that name fails.
    fs::create_directory(path, error);
    if (error) why = error.message();
    return !error;
}

bool DiskFileSource::MakePrivateFolders(const std::string& path, std::string& why) {
    std::error_code error;
    fs::create_directories(path, error);
    // Only the last folder is restricted. owner_all replaces its mode, which leaves group and
    // others no access. Parents made on the way keep the default mode.
    if (!error) fs::permissions(path, fs::perms::owner_all, error);
    if (error) why = error.message();
    return !error;
}

const std::shared_ptr<FileSource>& DiskFiles() {
    // A function-local static is built once, and C++ makes that first construction thread-safe.
    // Every caller shares the one instance.
    static const std::shared_ptr<FileSource> disk = std::make_shared<DiskFileSource>();
    return disk;
}

}  // namespace tovrik::platform
