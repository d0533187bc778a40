#include "shell/GameFiles.h"

#include "core/Diagnostics.h"
#include "core/StringFunctions.h"
#include "platform/DataDirectories.h"
#include "platform/DiskFileSource.h"
#include "platform/PictureFiles.h"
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

bool IsRegularFile(const GameDirectory& directory, const std::string& path) {
    return directory.Source().Kind(path) == EntryKind::File;
}

// A text stream on a file of the directory's source.
std::unique_ptr<TextStream> OpenStream(const GameDirectory& directory, const std::string& file, IOMode mode,
                                       std::string_view path) {
    if (mode == IOMode::ForReading) {
        std::optional<std::string> content = directory.Source().Read(file);
        return content ? TextStream::FromFile(std::move(*content), std::string(path)) : nullptr;
    }
    std::unique_ptr<FileWriter> writer = directory.Source().OpenWriter(file, mode == IOMode::ForAppending);
    return writer ? TextStream::ToFile(std::move(writer), mode, std::string(path)) : nullptr;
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
        replaced = CurrentGameDirectory().Source().Replace(target, temporary, content, why);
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
        globals.g_ptrGameDirectory =
            std::make_shared<GameDirectory>(platform::DiskFiles(), globals.g_strGamePath, globals.g_strUserPath);
    }
    return *globals.g_ptrGameDirectory;
}

fs::path UserDirectoryFor(const fs::path& gameDirectory) {
    std::error_code error;
    const bool installed = fs::equivalent(gameDirectory, platform::InstalledDataDirectory(), error);
    if (installed) return platform::UserDataDirectory();
    return platform::IsWritableDirectory(gameDirectory) ? fs::path() : platform::UserDataDirectoryForGame(gameDirectory);
}

std::unique_ptr<TextStream> OpenTextFile(std::string_view path, IOMode mode, bool create) {
    const GameDirectory& directory = CurrentGameDirectory();
    bool rememberedFile = false;
    const std::optional<std::string> existing = directory.FindExisting(path, rememberedFile);
    // A file the resolver remembers is read at once; only when that fails is the file system asked
    // whether it is a file (it may have changed behind the resolver's back).
    std::unique_ptr<TextStream> stream;
    if (existing && rememberedFile && mode == IOMode::ForReading) {
        stream = OpenStream(directory, *existing, mode, path);
    }
    const bool exists = stream || (existing && IsRegularFile(directory, *existing));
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
            directory.Source().OpenWriter(*file, true);
        }
        stream = file ? OpenStream(directory, *file, mode, path) : nullptr;
        // Where the game writes, the file may be new (also over one that only the game's data has).
        if (file && !readInPlace) directory.Forget(path);
    }
    if (!stream) diag::Warn("{}: cannot be opened", path);
    if (stream && stream->FirstBinaryLine() != 0) {
        diag::ReportAt(path, stream->FirstBinaryLine(), "holds a NUL byte: this is no text file");
    }
    return stream;
}

fs::path WritingFolderFor(std::string_view path) {
    const GameDirectory& directory = CurrentGameDirectory();
    fs::path folder = directory.UserRoot().empty() ? directory.Root() : directory.UserRoot();
    const size_t last = path.find_last_of('\\');
    for (const std::string& name : SplitNonEmpty(path.substr(0, last == std::string_view::npos ? 0 : last), "\\")) {
        folder /= name;
    }
    return folder;
}

bool FileExists(std::string_view path) {
    bool rememberedFile = false;
    const GameDirectory& directory = CurrentGameDirectory();
    const std::optional<std::string> file = directory.FindExisting(path, rememberedFile);
    // What the resolver remembers as a file is trusted as its existence is; anything else is asked
    // again (a folder may have become a file behind its back).
    return file && (rememberedFile || IsRegularFile(directory, *file));
}

void DeleteFileIfExists(std::string_view path) {
    // Only the game's own writing is deleted: a file of read-only game data below it stays.
    const GameDirectory& directory = CurrentGameDirectory();
    const std::optional<std::string> file = directory.FindWritable(path);
    if (!file || !IsRegularFile(directory, *file)) return;
    std::string why;
    if (!directory.Source().Remove(*file, why)) diag::Warn("{}: cannot be deleted: {}", path, why);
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
    const GameDirectory& directory = CurrentGameDirectory();
    const std::optional<std::string> file = directory.FindExisting(path);
    if (!file) return std::nullopt;
    std::string failure = "no free name";
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string suffix = n == 1 ? ".unreadable" : fmt::format(".unreadable{}", n);
        const std::string aside = *file + suffix;
        if (directory.Source().RenameToNewName(*file, aside, failure)) {
            const std::string newPath = std::string(path) + suffix;
            directory.Forget(path);
            directory.Forget(newPath);
            diag::Warn("{}; {} is kept as {}", why, path, newPath);
            return newPath;
        }
        if (directory.Source().OwnKind(aside) != EntryKind::Missing) continue;  // that name is taken: try the next
        break;
    }
    diag::Warn("{}; {} could not be kept aside ({})", why, path, failure);
    return std::nullopt;
}

bool CopyGameFile(std::string_view from, std::string_view to) {
    const GameDirectory& directory = CurrentGameDirectory();
    const std::optional<std::string> source = directory.FindExisting(from);
    const std::optional<std::string> target = directory.PathForWriting(to);
    if (!source || !IsRegularFile(directory, *source) || !target) {
        diag::Warn("{}: cannot be copied to {}", from, to);
        return false;
    }
    // The copy is written as every file the game writes (whole, a new file of this user's), not
    // with the source's permissions: a copy of read-only game data must not be read-only itself,
    // or the next copy over it fails.
    const std::optional<std::string> content = directory.Source().Read(*source);
    if (!content) {
        diag::Warn("{}: cannot be copied to {}: it cannot be read", from, to);
        return false;
    }
    return ReplaceResolvedFile(to, *target, TemporaryBeside(*target), *content);
}

std::unique_ptr<image::Bitmap> LoadPictureFile(const std::string& file) {
    const GameDirectory& directory = CurrentGameDirectory();
    platform::PictureFiles& pictures = *platform::CurrentPlatform().pictures;
    if (directory.Source().OnDisk()) return pictures.Load(file);
    const std::optional<std::string> bytes = directory.Source().Read(file);
    if (!bytes) {
        diag::Warn("{}: the picture cannot be read", file);
        return nullptr;
    }
    return pictures.Decode({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, file);
}

}  // namespace tovrik
