#include "FuzzGame.h"

#include "core/Diagnostics.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace tovrik::fuzz {
namespace {

class SilentMessageBoxes final : public platform::MessageBoxes {
public:
    platform::MessageBoxAnswer Show(std::string_view, std::string_view, platform::MessageBoxButtons buttons) override {
        return platform::DefaultAnswer(buttons);
    }
};

constexpr std::string_view kFileMarker = "=== ";

// Where the first line after from that starts with the file marker starts, or npos: found by the
// line end before it, so that the lines between are not looked at one by one.
size_t NextMarkerLine(std::string_view input, size_t from) {
    constexpr std::string_view kLineAndMarker = "\n=== ";
    if (from >= input.size()) return std::string_view::npos;
    const void* found = memmem(input.data() + from, input.size() - from, kLineAndMarker.data(), kLineAndMarker.size());
    if (found == nullptr) return std::string_view::npos;
    return static_cast<size_t>(static_cast<const char*>(found) - input.data()) + 1;
}

// The path of a bundle entry relative to the game directory with '/' between its parts, as
// lexical normalisation gives it; none when it is empty, leaves the directory, ends in a separator,
// "." or "..", or holds a byte no file name can.
std::optional<std::string> RelativeGamePath(std::string_view path) {
    if (path.find('\0') != std::string_view::npos) return std::nullopt;
    std::string relative;
    std::string_view last;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        last = path.substr(start, end - start);
        if (last == "..") {
            if (relative.empty()) return std::nullopt;
            const size_t slash = relative.rfind('/');
            relative.erase(slash == std::string::npos ? 0 : slash);
        } else if (!last.empty() && last != ".") {
            if (!relative.empty()) relative += '/';
            relative += last;
        }
        start = end + 1;
    }
    if (relative.empty() || last.empty() || last == "." || last == "..") return std::nullopt;
    return relative;
}

std::string GamePath(std::string_view relative) {
    std::string path = "\\" + std::string(relative);
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

const std::shared_ptr<MemoryFileSource>& SharedFuzzFiles() {
    static const std::shared_ptr<MemoryFileSource> files = std::make_shared<MemoryFileSource>();
    return files;
}

std::unique_ptr<platform::Platform>& Engine() {
    static std::unique_ptr<platform::Platform> engine;
    return engine;
}

void MakeEngine() {
    std::unique_ptr<platform::Platform> made = platform::CreateHeadlessPlatform();
    made->messageBoxes = std::make_unique<SilentMessageBoxes>();
    platform::SetCurrentPlatform(made.get());
    // The platform it replaces goes only once the new one is current.
    Engine() = std::move(made);
}

}  // namespace

Bundle SplitBundle(std::string_view input) {
    Bundle files;
    size_t marker = input.starts_with(kFileMarker) ? 0 : NextMarkerLine(input, 0);
    while (marker != std::string_view::npos) {
        const size_t pathStart = marker + kFileMarker.size();
        const size_t lineEnd = std::min(input.find('\n', pathStart), input.size());
        std::string_view path = input.substr(pathStart, lineEnd - pathStart);
        if (path.ends_with('\r')) path.remove_suffix(1);
        // A file's content is every line up to the next marker line, or to the end.
        const size_t contentStart = std::min(lineEnd + 1, input.size());
        const size_t next = NextMarkerLine(input, lineEnd);
        const size_t contentEnd = next == std::string_view::npos ? input.size() : next;
        files.emplace_back(path, input.substr(contentStart, contentEnd - contentStart));
        marker = next;
    }
    return files;
}

MemoryFileSource& FuzzFiles() { return *SharedFuzzFiles(); }

void EnsureEngine() {
    if (Engine()) return;
    MakeEngine();
    diag::SetEchoToStandardError(false);
    diag::SetSink([](Severity, std::string_view) {});
}

void FreshEngine() {
    EnsureEngine();
    MakeEngine();
}

void ResetGameState() {
    GlobalVariables& globals = ResetGlobals();
    globals.g_strGamePath = std::string(kFuzzGameDirectory);
    // A fresh resolver: nothing found for one input is remembered for the next.
    globals.g_ptrGameDirectory = std::make_shared<GameDirectory>(SharedFuzzFiles(), globals.g_strGamePath);
    globals.g_bDirectX = false;
    globals.g_colGlobalObjects = std::make_unique<KeyedCollection<std::shared_ptr<GameObject>>>();
    globals.g_colGlobalSoundStates = std::make_unique<KeyedCollection<std::shared_ptr<SoundState>>>();
    globals.g_colGlobalScriptStates = std::make_unique<KeyedCollection<std::shared_ptr<ScriptState>>>();
    globals.g_colGlobalPictures = std::make_unique<KeyedCollection<std::shared_ptr<PictureReference>>>();
    globals.g_colAnimatedObjects = std::make_unique<AnimatedObjects>();
}

void EndRun() {
    FuzzFiles().Clear();
    ResetGlobals();
}

std::string UnpackBundle(std::string_view input) { return UnpackFiles(SplitBundle(input)); }

std::string UnpackFiles(const Bundle& files) {
    EnsureEngine();
    MemoryFileSource& tree = FuzzFiles();
    tree.Clear();
    tree.AddFolder(kFuzzGameDirectory);
    std::string firstFile;
    for (const auto& [path, content] : files) {
        const std::optional<std::string> relative = RelativeGamePath(path);
        if (!relative || !tree.AddFile(std::string(kFuzzGameDirectory) + '/' + *relative, content)) continue;
        if (firstFile.empty()) firstFile = GamePath(*relative);
    }
    ResetGameState();
    return firstFile;
}

}  // namespace tovrik::fuzz
