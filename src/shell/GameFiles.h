// Files of the game directory, named by game paths such as "\Info\screens.txt" (see GameDirectory):
// opening text files with the "not found" message, existence, deletion and copies.
#pragma once

#include "core/GameDirectory.h"
#include "core/TextStream.h"
#include "image/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tovrik {

// The game directory in force (Globals().g_strGamePath, with g_strUserPath taking what the game
// writes): on the file system, unless one of those directories over another file source (a tree in
// memory) was put in Globals().g_ptrGameDirectory. It remembers what paths resolved to: the
// functions below tell it when they change files, and read and write through its source.
const GameDirectory& CurrentGameDirectory();

// Where the files the game writes go for this game directory: the user's data directory when the
// game directory holds the installed data; a folder of that game's own below it when this user cannot
// write to the game directory; empty when the game directory takes them itself.
std::filesystem::path UserDirectoryFor(const std::filesystem::path& gameDirectory);

// Opens a game file. Reading needs the file; writing and appending create it when create is true or
// it exists. A missing file that may not be created shows "File " & path & " not found" and gives
// none; other failures are reported through the diagnostics channel and give none.
std::unique_ptr<TextStream> OpenTextFile(std::string_view path, IOMode mode, bool create);

// The folder on the file system that takes the file of this game path when the game writes it (the
// user's directory when there is one), as a parent would look for it.
std::filesystem::path WritingFolderFor(std::string_view path);

bool FileExists(std::string_view path);
// Deletes the file when it exists; anything else is left alone.
void DeleteFileIfExists(std::string_view path);
// Writes a game file so that a failure on the way (a crash, a kill, a full disk) keeps the old file
// whole: the text is gathered, written to a temporary file beside the old one that is always made new
// (a file or link already at that name is never followed), flushed to disk, and renamed over the old
// file. Failures are reported through the diagnostics channel (and so the event log).
class ReplacingTextFile {
public:
    // None when the file's place is outside the game directory or on a missing directory (reported).
    static std::unique_ptr<ReplacingTextFile> Open(std::string_view path);

    TextStream& Stream() { return *m_ptrStream; }
    // Puts the new file in place; false (old file kept, reported) when anything failed.
    bool Commit();

private:
    ReplacingTextFile() = default;

    std::string m_strPath;
    std::filesystem::path m_target;
    std::filesystem::path m_temporary;
    std::unique_ptr<TextStream> m_ptrStream;
};

// Replaces a game file by content (a picture's bytes, say) the same safe way; false, reported, when
// anything failed, and the old file is kept.
bool ReplaceGameFile(std::string_view path, std::string_view content);

// Tests stand a failing disk in: while a hook is set, a replacement of a game file for which it
// answers true fails as a full disk makes it fail. An empty hook removes it.
void SetGameFileWriteFailure(std::function<bool(std::string_view gamePath)> fails);

// Moves a game file that cannot be used out of the way, to a name beside it that is not taken
// ("userdata.txt" to "userdata.txt.unreadable", "userdata.txt.unreadable2", ...), so that it is never
// overwritten unseen. The new game path, or none (reported) when it could not be moved.
std::optional<std::string> KeepFileAside(std::string_view path, std::string_view why);

// Copies a game file over another (created, or replaced whole as by ReplaceGameFile, as a file of
// this user's own whatever the source's permissions); false, with a report, when it failed.
bool CopyGameFile(std::string_view from, std::string_view to);

// The picture in a file that the current game directory found (FindExisting), as the platform's
// picture files load it; none, reported, when it cannot be read or decoded.
std::unique_ptr<image::Bitmap> LoadPictureFile(const std::string& file);

}  // namespace tovrik
