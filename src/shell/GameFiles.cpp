#include "shell/GameFiles.h"

#include "core/Diagnostics.h"
#include "platform/DataDirectories.h"
#include "platform/FileReplacement.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GlobalVariables.h"

#include <fmt/format.h>

#include <system_error>

namespace tovrik {
namespace fs = std::filesystem;
namespace {

void ShowNotFound(std::string_view path) {
    platform::CurrentPlatform().messageBoxes->Show(kAppTitle, fmt::format("File {} not found", path),
                                                   platform::MessageBoxButtons::Ok);
}

using WriteFailure = std::function<bool(std::string_view)>;

WriteFailure& TheWriteFailure() {
    static WriteFailure fails;
    return fails;
}

constexpr int kMaxAsideNames = 100;

bool IsRegularFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

fs::path TemporaryBeside(const fs::path& target) {
    return target.parent_path() / fmt::format(".{}.new", target.filename().string());
}

bool ReplaceResolvedFile(std::string_view path, const fs::path& target, const fs::path& temporary,
                         std::string_view content) {
    std::string why;
    bool replaced = false;
    if (const WriteFailure& fails = TheWriteFailure(); fails && fails(path)) {
        why = "no space left on device";
    } else {
        replaced = platform::ReplaceFileContent(target, temporary, content, why);
        CurrentGameDirectory().Forget(path);
    }
    if (!replaced) diag::Warn("{}: could not be saved ({}); the previous file is kept", path, why);
    return replaced;
}

}  // namespace

const GameDirectory& CurrentGameDirectory() {
    GlobalVariables& globals = Globals();
    const std::shared_ptr<const GameDirectory>& current = globals.g_ptrGameDirectory;
    if (!current || current->Root().native() != globals.g_strGamePath ||
        current->UserRoot().native() != globals.g_strUserPath) {
        globals.g_ptrGameDirectory = std::make_shared<GameDirectory>(globals.g_strGamePath, globals.g_strUserPath);
    }
    return *globals.g_ptrGameDirectory;
}

fs::path UserDirectoryFor(const fs::path& gameDirectory) {
    std::error_code error;
    const bool installed = fs::equivalent(gameDirectory, platform::InstalledDataDirectory(), error);
    if (!installed && platform::IsWritableDirectory(gameDirectory)) return {};
    return platform::UserDataDirectory();
}

std::unique_ptr<TextStream> OpenTextFile(std::string_view path, IOMode mode, bool create) {
    const GameDirectory& directory = CurrentGameDirectory();
    bool rememberedFile = false;
    const std::optional<std::string> existing = directory.FindExisting(path, rememberedFile);
    // A file the resolver remembers is read at once; only when that fails is the file system asked
    // whether it is a file (it may have changed behind the resolver's back).
    std::unique_ptr<TextStream> stream;
    if (existing && rememberedFile && mode == IOMode::ForReading) {
        stream = TextStream::Open(*existing, mode, std::string(path));
    }
    const bool exists = stream || (existing && IsRegularFile(*existing));
    if (!exists && !create) {
        ShowNotFound(path);
        return nullptr;
    }
    if (!stream) {
        // A file is read where it is found; it is written where the game writes, which over
        // read-only game data is the user's directory.
        const bool readInPlace = exists && mode == IOMode::ForReading;
        const std::optional<std::string> file = readInPlace ? existing : directory.PathForWriting(path);
        if (file && !exists && mode == IOMode::ForReading) {
            // Reading a file that may be created: it is created empty first.
            TextStream::Open(*file, IOMode::ForAppending, std::string(path));
        }
        stream = file ? TextStream::Open(*file, mode, std::string(path)) : nullptr;
        // Where the game writes, the file may be new (also over one that only the game's data has).
        if (file && !readInPlace) directory.Forget(path);
    }
    if (!stream) diag::Warn("{}: cannot be opened", path);
    if (stream && stream->FirstBinaryLine() != 0) {
        diag::ReportAt(path, stream->FirstBinaryLine(), "holds a NUL byte: this is no text file");
    }
    return stream;
}

bool FileExists(std::string_view path) {
    bool rememberedFile = false;
    const std::optional<std::string> file = CurrentGameDirectory().FindExisting(path, rememberedFile);
    // What the resolver remembers as a file is trusted as its existence is; anything else is asked
    // again (a folder may have become a file behind its back).
    return file && (rememberedFile || IsRegularFile(*file));
}

void DeleteFileIfExists(std::string_view path) {
    // Only the game's own writing is deleted: a file of read-only game data below it stays.
    const GameDirectory& directory = CurrentGameDirectory();
    const std::optional<std::string> file = directory.FindWritable(path);
    if (!file || !IsRegularFile(*file)) return;
    std::error_code error;
    if (!fs::remove(*file, error) && error) {
        diag::Warn("{}: cannot be deleted: {}", path, error.message());
    }
    directory.Forget(path);
}

std::unique_ptr<ReplacingTextFile> ReplacingTextFile::Open(std::string_view path) {
    const std::optional<std::string> target = CurrentGameDirectory().PathForWriting(path);
    if (!target) {
        diag::Warn("{}: cannot be written", path);
        return nullptr;
    }
    std::unique_ptr<ReplacingTextFile> file(new ReplacingTextFile());
    file->m_strPath = std::string(path);
    file->m_target = *target;
    file->m_temporary = TemporaryBeside(*target);
    file->m_ptrStream = TextStream::ToText(std::string(path));
    return file;
}

bool ReplacingTextFile::Commit() { return ReplaceResolvedFile(m_strPath, m_target, m_temporary, m_ptrStream->Text()); }

bool ReplaceGameFile(std::string_view path, std::string_view content) {
    const std::optional<std::string> target = CurrentGameDirectory().PathForWriting(path);
    if (!target) {
        diag::Warn("{}: cannot be written", path);
        return false;
    }
    return ReplaceResolvedFile(path, *target, TemporaryBeside(*target), content);
}

void SetGameFileWriteFailure(std::function<bool(std::string_view gamePath)> fails) { TheWriteFailure() = std::move(fails); }

std::optional<std::string> KeepFileAside(std::string_view path, std::string_view why) {
    const std::optional<std::string> file = CurrentGameDirectory().FindExisting(path);
    if (!file) return std::nullopt;
    std::string failure = "no free name";
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string suffix = n == 1 ? ".unreadable" : fmt::format(".unreadable{}", n);
        fs::path aside = *file;
        aside += suffix;
        if (platform::RenameToNewName(*file, aside, failure)) {
            const std::string newPath = std::string(path) + suffix;
            CurrentGameDirectory().Forget(path);
            CurrentGameDirectory().Forget(newPath);
            diag::Warn("{}; {} is kept as {}", why, path, newPath);
            return newPath;
        }
        if (fs::exists(fs::symlink_status(aside))) continue;  // that name is taken: try the next
        break;
    }
    diag::Warn("{}; {} could not be kept aside ({})", why, path, failure);
    return std::nullopt;
}

bool CopyGameFile(std::string_view from, std::string_view to) {
    const GameDirectory& directory = CurrentGameDirectory();
    const std::optional<std::string> source = directory.FindExisting(from);
    const std::optional<std::string> target = directory.PathForWriting(to);
    if (!source || !IsRegularFile(*source) || !target) {
        diag::Warn("{}: cannot be copied to {}", from, to);
        return false;
    }
    std::error_code error;
    fs::copy_file(*source, *target, fs::copy_options::overwrite_existing, error);
    directory.Forget(to);
    if (error) {
        diag::Warn("{}: cannot be copied to {}: {}", from, to, error.message());
        return false;
    }
    return true;
}

}  // namespace tovrik
