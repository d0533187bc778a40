#include "FuzzGame.h"

#include "core/Diagnostics.h"
#include "platform/MessageBoxes.h"
#include "platform/Platform.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// Where the first line after from that starts with the file marker starts, or npos: found by the
// line end before it, so that the lines between are not looked at one by one.
size_t NextMarkerLine(std::string_view input, size_t from) {
    constexpr std::string_view kLineAndMarker = "\n=== ";
    if (from >= input.size()) return std::string_view::npos;
    const void* found = memmem(input.data() + from, input.size() - from, kLineAndMarker.data(), kLineAndMarker.size());
    if (found == nullptr) return std::string_view::npos;
    return static_cast<size_t>(static_cast<const char*>(found) - input.data()) + 1;
}

// Below TOVRIK_FUZZ_DIR when it is set (tools/fuzz gives each target its own folder, which it
// removes afterwards, also after a crash); else under /dev/shm when there is one, so that unpacking
// an input costs no disk writes.
fs::path MakeGameDirectory() {
    const char* given = std::getenv("TOVRIK_FUZZ_DIR");
    const fs::path base = given != nullptr && *given != '\0'  ? fs::path(given)
                          : fs::is_directory("/dev/shm")      ? fs::path("/dev/shm")
                                                              : fs::temp_directory_path();
    std::string pattern = (base / "tovrik-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern;
}

void RemoveGameDirectory() {
    std::error_code ignored;
    fs::remove_all(FuzzGameDirectory(), ignored);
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

std::string_view ParentOf(std::string_view relative) {
    const size_t slash = relative.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : relative.substr(0, slash);
}

// Written in one call: a stream buffer would only copy the content once more.
bool WriteFileContent(const fs::path& file, std::string_view content) {
    std::ofstream out;
    out.rdbuf()->pubsetbuf(nullptr, 0);
    out.open(file, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    return static_cast<bool>(out);
}

// The game directory, open, so that its entries are reached by their relative paths.
int GameDirectoryHandle() {
    static const int handle = open(FuzzGameDirectory().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) std::abort();
    return handle;
}

bool WriteEntry(const std::string& relative, std::string_view content) {
    const int file = openat(GameDirectoryHandle(), relative.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) return false;
    bool written = true;
    while (written && !content.empty()) {
        const ssize_t count = write(file, content.data(), content.size());
        written = count > 0;
        if (written) content.remove_prefix(static_cast<size_t>(count));
    }
    return close(file) == 0 && written;
}

// Removes a file or an empty folder; true when it is gone.
bool RemoveEntry(const std::string& relative, bool folder) {
    if (unlinkat(GameDirectoryHandle(), relative.c_str(), folder ? AT_REMOVEDIR : 0) == 0) return true;
    struct stat status {};
    return fstatat(GameDirectoryHandle(), relative.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

// What changed below the game directory since the unpacker last looked: the entries named, by
// relative path, or everything when that is not known (a watched folder itself went or moved, or
// the queue overflowed).
struct Changes {
    bool bEverything = false;
    std::set<std::string> entries;
};

// Changes below the game directory, as inotify reports them: every folder of the layout is watched
// for entries made, removed or renamed and for files written or changed, so that one read tells
// what changed the directory since the unpacker last looked.
class ChangeWatch {
public:
    ChangeWatch() : m_handle(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (m_handle < 0 || !Watch("")) std::abort();
    }
    ~ChangeWatch() { close(m_handle); }
    ChangeWatch(const ChangeWatch&) = delete;
    ChangeWatch& operator=(const ChangeWatch&) = delete;

    // Watches a folder by its relative path ("" is the game directory); false when it cannot.
    bool Watch(const std::string& relative) {
        const std::string folder = relative.empty() ? FuzzGameDirectory().string()
                                                    : FuzzGameDirectory().string() + '/' + relative;
        const int watch = inotify_add_watch(m_handle, folder.c_str(), kChanges);
        if (watch < 0) return false;
        m_folders.insert_or_assign(watch, relative);
        return true;
    }
    // Takes every change reported so far.
    Changes TakeChanges() {
        Changes changes;
        ForEachEvent([&](const inotify_event& event) { Take(event, changes); });
        return changes;
    }
    // Drops every change reported so far (the unpacker's own).
    void DropChanges() {
        ForEachEvent([&](const inotify_event& event) {
            if ((event.mask & IN_IGNORED) != 0) m_folders.erase(event.wd);
        });
    }

private:
    static constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                         IN_DELETE_SELF | IN_MOVE_SELF | IN_MOVED_FROM | IN_MOVED_TO;

    template <typename Handle>
    void ForEachEvent(Handle handle) {
        alignas(inotify_event) char events[4096];
        ssize_t count = 0;
        while ((count = read(m_handle, events, sizeof events)) > 0) {
            for (size_t at = 0; at < static_cast<size_t>(count);) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + at);
                at += sizeof(inotify_event) + event->len;
                handle(*event);
            }
        }
    }

    void Take(const inotify_event& event, Changes& changes) {
        const auto folder = m_folders.find(event.wd);
        if ((event.mask & IN_IGNORED) != 0) {
            // The folder went (its going was reported before): the watch is gone with it.
            if (folder != m_folders.end()) m_folders.erase(folder);
            return;
        }
        if ((event.mask & (IN_Q_OVERFLOW | IN_DELETE_SELF | IN_MOVE_SELF)) != 0 || folder == m_folders.end() ||
            event.len == 0) {
            changes.bEverything = true;
            return;
        }
        const std::string_view name(event.name, strnlen(event.name, event.len));
        changes.entries.insert(folder->second.empty() ? std::string(name) : folder->second + '/' + std::string(name));
    }

    int m_handle;
    // The relative path of each watched folder, by its watch.
    std::map<int, std::string> m_folders;
};

ChangeWatch& TheChangeWatch() {
    static ChangeWatch watch;
    return watch;
}

// The files (with their contents) and folders below the game directory, by relative path. Parents
// sort before their children.
template <typename Content>
struct Layout {
    std::map<std::string, Content, std::less<>> files;
    std::set<std::string, std::less<>> folders;
};

// What a bundle makes, as writing its files one after the other into an empty directory makes it: a
// later file of the same path replaces the earlier, and a file cannot take the place of a folder or
// lie below a file. Also each file's relative path ("" for none) and the files it holds, in the
// bundle's order. The contents are the bundle's.
struct Plan {
    Layout<std::string_view> layout;
    std::vector<std::string> relatives;
    std::vector<size_t> order;
};

Plan PlanOf(const Bundle& files) {
    Plan plan;
    plan.relatives.reserve(files.size());
    for (const auto& [path, content] : files) {
        std::string& relative = plan.relatives.emplace_back(RelativeGamePath(path).value_or(""));
        if (relative.empty() || plan.layout.folders.contains(relative)) continue;
        bool belowFile = false;
        for (std::string_view folder = ParentOf(relative); !folder.empty(); folder = ParentOf(folder)) {
            belowFile = belowFile || plan.layout.files.contains(folder);
        }
        if (belowFile) continue;
        for (std::string_view folder = ParentOf(relative); !folder.empty(); folder = ParentOf(folder)) {
            if (!plan.layout.folders.contains(folder)) plan.layout.folders.emplace(folder);
        }
        plan.layout.files.insert_or_assign(relative, content);
        plan.order.push_back(plan.relatives.size() - 1);
    }
    return plan;
}

using HeldFile = std::pair<const std::string, std::string>;

// What the last unpack left in the game directory, so that the next one changes only what differs.
struct Unpacked {
    // The directory holds exactly the layout, and every folder of it is watched for changes.
    bool bKnown = false;
    // Since the last unpack's end a file or folder of the bundle came or went.
    bool bNamesChanged = false;
    // Held files whose content others may have changed: written again when wanted.
    std::set<std::string, std::less<>> staleFiles;
    // What the unpacker put back or removed of others' changes, for the resolver to forget.
    std::vector<std::string> putBack;
    Layout<std::string> layout;
    // The paths of the last input's bundle as written, and for each the held file it made (none for
    // a file left out or replaced by a later one of the same path).
    std::vector<std::string> bundlePaths;
    std::vector<HeldFile*> bundleFiles;
    // The game path of the first file held.
    std::string strFirstFile;
    // The resolver the last input's loaders used, with what it found.
    std::shared_ptr<const GameDirectory> ptrResolver;
};

Unpacked& TheUnpacked() {
    static Unpacked unpacked;
    return unpacked;
}

// Turns what the directory holds (the unpacked layout) into what is wanted, touching only what
// differs; stale entries go first, so that a name can change from folder to file and back. A file
// that cannot be written is left out. False when the directory no longer holds the layout exactly.
bool Apply(Unpacked& unpacked, const Layout<std::string_view>& wanted) {
    Layout<std::string>& held = unpacked.layout;
    bool& changed = unpacked.bNamesChanged;
    unpacked.bKnown = false;
    for (auto it = held.files.begin(); it != held.files.end();) {
        if (wanted.files.contains(it->first)) {
            ++it;
        } else if (RemoveEntry(it->first, false)) {
            changed = true;
            it = held.files.erase(it);
        } else {
            return false;
        }
    }
    // Children sort after their parents: the deepest folders go first.
    for (auto it = held.folders.end(); it != held.folders.begin();) {
        --it;
        if (wanted.folders.contains(*it)) continue;
        if (!RemoveEntry(*it, true)) return false;
        changed = true;
        it = held.folders.erase(it);
    }
    bool watched = true;
    for (const std::string& folder : wanted.folders) {
        if (!held.folders.contains(folder) && mkdirat(GameDirectoryHandle(), folder.c_str(), 0755) == 0) {
            changed = true;
            held.folders.insert(folder);
            watched = TheChangeWatch().Watch(folder) && watched;
        }
    }
    for (const auto& [file, content] : wanted.files) {
        const auto heldFile = held.files.find(file);
        const bool stale = unpacked.staleFiles.erase(file) > 0;
        if (heldFile != held.files.end() && heldFile->second == content && !stale) continue;
        changed = changed || heldFile == held.files.end();
        const std::string_view parent = ParentOf(file);
        if ((parent.empty() || held.folders.contains(parent)) && WriteEntry(file, content)) {
            held.files.insert_or_assign(file, std::string(content));
            continue;
        }
        if (!RemoveEntry(file, false)) return false;
        if (heldFile != held.files.end()) held.files.erase(heldFile);
    }
    unpacked.staleFiles.clear();  // each was written again, or removed
    unpacked.bKnown = watched;
    return true;
}

// Remembers which held file each file of the bundle made (the last file of each path makes it), and
// the first of them.
void RecordBundle(Unpacked& unpacked, const Bundle& files, const Plan& plan) {
    unpacked.bundlePaths.clear();
    unpacked.bundleFiles.assign(files.size(), nullptr);
    std::map<std::string_view, size_t> lastOfPath;
    for (size_t i = 0; i < files.size(); ++i) {
        unpacked.bundlePaths.emplace_back(files[i].first);
        if (!plan.relatives[i].empty()) lastOfPath.insert_or_assign(plan.relatives[i], i);
    }
    for (const auto& [relative, index] : lastOfPath) {
        const auto held = unpacked.layout.files.find(relative);
        if (held != unpacked.layout.files.end()) unpacked.bundleFiles[index] = &*held;
    }
    const auto first = std::find_if(plan.order.begin(), plan.order.end(), [&](size_t index) {
        return unpacked.layout.files.contains(plan.relatives[index]);
    });
    unpacked.strFirstFile = first == plan.order.end() ? "" : GamePath(plan.relatives[*first]);
}

// The bundle names the same paths, in the same order, as the last one.
bool SamePaths(const Unpacked& unpacked, const Bundle& files) {
    return std::equal(files.begin(), files.end(), unpacked.bundlePaths.begin(), unpacked.bundlePaths.end(),
                      [](const auto& file, const std::string& path) { return file.first == path; });
}

// Writes the files whose content changed, when the bundle names what the last one did: no name
// comes or goes. False when a file could not be written.
bool RewriteContents(Unpacked& unpacked, const Bundle& files) {
    unpacked.bKnown = false;
    for (size_t i = 0; i < files.size(); ++i) {
        HeldFile* held = unpacked.bundleFiles[i];
        const std::string_view content = files[i].second;
        if (held == nullptr || held->second == content) continue;
        if (!WriteEntry(held->first, content)) return false;
        held->second.assign(content);
    }
    unpacked.bKnown = true;
    return true;
}

// Puts right what others (the code under test) changed, entry by entry as the watch named them: a
// held file is written again when the bundle wants it (and goes as Apply removes it when not), and
// anything else there is removed. False when that cannot be done so.
bool PutRight(Unpacked& unpacked, const Changes& changes) {
    if (changes.bEverything) return false;
    const Layout<std::string>& held = unpacked.layout;
    for (const std::string& entry : changes.entries) {
        if (held.folders.contains(entry)) return false;
        if (held.files.contains(entry)) {
            unpacked.staleFiles.insert(entry);
            unpacked.putBack.push_back(entry);
        } else if (unlinkat(GameDirectoryHandle(), entry.c_str(), 0) == 0 ||
                   unlinkat(GameDirectoryHandle(), entry.c_str(), AT_REMOVEDIR) == 0) {
            unpacked.putBack.push_back(entry);
        } else if (errno != ENOENT) {
            return false;
        }
    }
    return true;
}

// Removes everything in the game directory; the next unpack writes every file.
void ClearGameDirectory() {
    // The one resolver stays and forgets everything.
    std::shared_ptr<const GameDirectory> resolver = std::move(TheUnpacked().ptrResolver);
    TheUnpacked() = {};
    TheUnpacked().ptrResolver = std::move(resolver);
    if (TheUnpacked().ptrResolver) TheUnpacked().ptrResolver->Forget();
    std::vector<fs::path> entries;
    for (const auto& entry : fs::directory_iterator(FuzzGameDirectory())) entries.push_back(entry.path());
    std::error_code ignored;
    for (const fs::path& entry : entries) fs::remove_all(entry, ignored);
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

const fs::path& FuzzGameDirectory() {
    static const fs::path directory = MakeGameDirectory();
    // Registered once the path is made, so that at exit the folder goes before the path does.
    static const bool removedAtExit = std::atexit(RemoveGameDirectory) == 0;
    (void)removedAtExit;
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

bool WriteGameFile(const fs::path& relative, std::string_view content) {
    const fs::path file = FuzzGameDirectory() / relative;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error || fs::is_directory(file, error)) return false;
    return WriteFileContent(file, content);
}

std::string UnpackBundle(std::string_view input) { return UnpackFiles(SplitBundle(input)); }

std::string UnpackFiles(const Bundle& files) {
    EnsureEngine();
    Unpacked& unpacked = TheUnpacked();
    ChangeWatch& watch = TheChangeWatch();
    unpacked.bNamesChanged = false;
    unpacked.putBack.clear();
    // What changed the directory since the last unpack: the code under test, or anyone else.
    const Changes changes = watch.TakeChanges();
    const bool held = unpacked.bKnown && !changes.bEverything;
    // Mostly an input differs from the last in contents only: then the files that changed are all
    // there is to write.
    bool incremental = held && changes.entries.empty() && SamePaths(unpacked, files) && RewriteContents(unpacked, files);
    if (!incremental) {
        const Plan plan = PlanOf(files);
        incremental = held && PutRight(unpacked, changes) && Apply(unpacked, plan.layout);
        if (!incremental) {
            ClearGameDirectory();
            Apply(unpacked, plan.layout);
        }
        RecordBundle(unpacked, files, plan);
    }
    // What the unpacking itself changed is no change behind its back.
    watch.DropChanges();
    ResetGameState();
    // The resolver remembers names, not contents. When the bundle's names change it forgets
    // everything, as a fresh one would know nothing (which also bounds what it remembers); what the
    // code under test wrote it forgot itself, and what was put back of that it forgets name by name.
    GlobalVariables& globals = Globals();
    if (unpacked.ptrResolver) {
        if (unpacked.bNamesChanged) {
            unpacked.ptrResolver->Forget();
        } else {
            for (const std::string& name : unpacked.putBack) unpacked.ptrResolver->Forget(GamePath(name));
        }
    }
    globals.g_ptrGameDirectory = unpacked.ptrResolver;
    CurrentGameDirectory();
    unpacked.ptrResolver = globals.g_ptrGameDirectory;
    return unpacked.strFirstFile;
}

}  // namespace tovrik::fuzz
