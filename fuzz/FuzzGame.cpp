#include "FuzzGame.h"

#include "core/Diagnostics.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "shell/GlobalVariables.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <vector>

namespace tovrik::fuzz {
namespace fs = std::filesystem;

namespace {

class SilentMessageBoxes final : public platform::MessageBoxes {
public:
    platform::MessageBoxAnswer Show(std::string_view, std::string_view, platform::MessageBoxButtons buttons) override {
        return platform::DefaultAnswer(buttons);
    }
};

constexpr std::string_view kFileMarker = "=== ";

// A directory under /dev/shm when there is one, so that unpacking an input costs no disk writes.
fs::path MakeGameDirectory() {
    const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tovrik-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void RemoveGameDirectory() {
    std::error_code ignored;
    fs::remove_all(FuzzGameDirectory(), ignored);
}

// The path of a bundle entry relative to the game directory, or none when it is empty or leaves it.
std::optional<fs::path> RelativeGamePath(std::string path) {
    for (char& c : path) {
        if (c == '\\') c = '/';
    }
    const fs::path relative = fs::path(path).relative_path().lexically_normal();
    if (relative.empty() || *relative.begin() == ".." || !relative.has_filename()) return std::nullopt;
    return relative;
}

std::string GamePath(const fs::path& relative) {
    std::string path = "\\" + relative.string();
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace

Bundle SplitBundle(std::string_view input) {
    Bundle files;
    size_t at = 0;
    while (at < input.size()) {
        const size_t lineEnd = input.find('\n', at);
        const std::string_view line = input.substr(at, lineEnd == std::string_view::npos ? std::string_view::npos : lineEnd - at);
        const size_t next = lineEnd == std::string_view::npos ? input.size() : lineEnd + 1;
        if (line.starts_with(kFileMarker)) {
            std::string_view path = line.substr(kFileMarker.size());
            if (path.ends_with('\r')) path.remove_suffix(1);
            files.emplace_back(std::string(path), std::string());
        } else if (!files.empty()) {
            files.back().second.append(input.substr(at, next - at));
        }
        at = next;
    }
    return files;
}

const fs::path& FuzzGameDirectory() {
    static const fs::path directory = [] {
        fs::path made = MakeGameDirectory();
        std::atexit(RemoveGameDirectory);
        return made;
    }();
    return directory;
}

void EnsureEngine() {
    static const std::unique_ptr<platform::Platform> engine = [] {
        std::unique_ptr<platform::Platform> made = platform::CreateHeadlessPlatform();
        made->messageBoxes = std::make_unique<SilentMessageBoxes>();
        platform::SetCurrentPlatform(made.get());
        diag::SetEchoToStandardError(false);
        diag::SetSink([](Severity, std::string_view) {});
        return made;
    }();
}

void ResetGameState() {
    GlobalVariables& globals = ResetGlobals();
    globals.g_strGamePath = FuzzGameDirectory().string();
    globals.g_bDirectX = false;
    globals.g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
    globals.g_colGlobalSoundStates = std::make_unique<KeyedCollection<std::shared_ptr<SoundState>>>();
    globals.g_colGlobalScriptStates = std::make_unique<KeyedCollection<std::shared_ptr<ScriptState>>>();
    globals.g_colGlobalPictures = std::make_unique<KeyedCollection<std::shared_ptr<PictureReference>>>();
    globals.g_colAnimatedObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
}

void ClearGameDirectory() {
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(FuzzGameDirectory())) entries.push_back(entry.path());
    std::error_code ignored;
    for (const fs::path& entry : entries) fs::remove_all(entry, ignored);
}

bool WriteGameFile(const fs::path& relative, std::string_view content) {
    const fs::path file = FuzzGameDirectory() / relative;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error || fs::is_directory(file, error)) return false;
    std::ofstream out(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    return static_cast<bool>(out);
}

std::string UnpackBundle(std::string_view input) {
    EnsureEngine();
    ClearGameDirectory();
    std::string first;
    for (const auto& [path, content] : SplitBundle(input)) {
        const std::optional<fs::path> relative = RelativeGamePath(path);
        if (!relative || !WriteGameFile(*relative, content)) continue;
        if (first.empty()) first = GamePath(*relative);
    }
    ResetGameState();
    return first;
}

}  // namespace tovrik::fuzz
