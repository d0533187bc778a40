#include "shell/GameFiles.h"

#include "core/Diagnostics.h"
#include "platform/DataDirectories.h"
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

bool IsRegularFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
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
    const std::optional<fs::path> existing = directory.FindExisting(path);
    const bool exists = existing && IsRegularFile(*existing);
    if (!exists && !create) {
        ShowNotFound(path);
        return nullptr;
    }
    // A file is read where it is found; it is written where the game writes, which over read-only
    // game data is the user's directory.
    const std::optional<fs::path> file =
        exists && mode == IOMode::ForReading ? existing : directory.PathForWriting(path);
    if (file && !exists && mode == IOMode::ForReading) {
        // Reading a file that may be created: it is created empty first.
        TextStream::Open(*file, IOMode::ForAppending, std::string(path));
    }
    std::unique_ptr<TextStream> stream =
        file ? TextStream::Open(*file, mode, std::string(path)) : nullptr;
    if (!stream) diag::Warn("{}: cannot be opened", path);
    return stream;
}

bool FileExists(std::string_view path) {
    const std::optional<fs::path> file = CurrentGameDirectory().FindExisting(path);
    return file && IsRegularFile(*file);
}

void DeleteFileIfExists(std::string_view path) {
    // Only the game's own writing is deleted: a file of read-only game data below it stays.
    const GameDirectory& directory = CurrentGameDirectory();
    const std::optional<fs::path> file = directory.FindWritable(path);
    if (!file || !IsRegularFile(*file)) return;
    std::error_code error;
    if (!fs::remove(*file, error) && error) {
        diag::Warn("{}: cannot be deleted: {}", path, error.message());
    }
    directory.Forget();
}

std::unique_ptr<ReplacingTextFile> ReplacingTextFile::Open(std::string_view path) {
    const std::optional<fs::path> target = CurrentGameDirectory().PathForWriting(path);
    if (!target) {
        diag::Warn("{}: cannot be written", path);
        return nullptr;
    }
    std::unique_ptr<ReplacingTextFile> file(new ReplacingTextFile());
    file->m_strPath = std::string(path);
    file->m_target = *target;
    file->m_temporary = target->parent_path() / ("." + target->filename().string() + ".new");
    file->m_ptrStream = TextStream::Open(file->m_temporary, IOMode::ForWriting, std::string(path));
    if (!file->m_ptrStream) {
        diag::Warn("{}: cannot be written", path);
        return nullptr;
    }
    return file;
}

ReplacingTextFile::~ReplacingTextFile() {
    if (m_bCommitted) return;
    m_ptrStream.reset();
    std::error_code ignored;
    fs::remove(m_temporary, ignored);
}

bool ReplacingTextFile::Commit() {
    const bool written = m_ptrStream->Close();
    std::error_code error;
    if (written) fs::rename(m_temporary, m_target, error);
    CurrentGameDirectory().Forget();
    if (!written || error) {
        diag::Warn("{}: could not be saved; the previous file is kept", m_strPath);
        return false;
    }
    m_bCommitted = true;
    return true;
}

bool CopyGameFile(std::string_view from, std::string_view to) {
    const GameDirectory& directory = CurrentGameDirectory();
    const std::optional<fs::path> source = directory.FindExisting(from);
    const std::optional<fs::path> target = directory.PathForWriting(to);
    if (!source || !IsRegularFile(*source) || !target) {
        diag::Warn("{}: cannot be copied to {}", from, to);
        return false;
    }
    std::error_code error;
    fs::copy_file(*source, *target, fs::copy_options::overwrite_existing, error);
    if (error) {
        diag::Warn("{}: cannot be copied to {}: {}", from, to, error.message());
        return false;
    }
    return true;
}

}  // namespace tovrik
