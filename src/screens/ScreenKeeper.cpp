/*
 * Keeps the game's screens. InitializeScreenKeeper reads a master list of screen files and records
 * each screen's name and path. GetScreen serves a screen from a bounded cache, or builds it from
 * its file. Cache entries age on every call, and when the cache is full the oldest released entry
 * is evicted. Mementos, keyed by object name, carry a screen's state across eviction, reload and
 * saved games. They are applied whenever a screen is handed out or rebuilt, taken whenever one is
 * released, reloaded or saved, and written between "begin" and "end" by SaveGame, which LoadGame
 * reads back.
 */
#include "screens/ScreenKeeper.h"

#include "core/DataError.h"
#include "core/Diagnostics.h"
#include "core/Text.h"
#include "objects/GameObject.h"
#include "objects/GameObjectMemento.h"
#include "objects/ObjectFactory.h"
#include "shell/GameFiles.h"

#include <fmt/format.h>

#include <limits>

namespace tovrik {
namespace {

// Screens that are built anew every time and keep no memento.
bool IsTransient(const GameObject& screen) {
    // Matching is case-insensitive: a screen of type "subgame", or any screen whose name contains
    // "tutorial".
    return EqualsNoCase(screen.ObjectType, "subgame") || ContainsNoCase(screen.ObjectName, "tutorial");
}

// These screens are never evicted and are not listed by EnumerateScreens.
bool IsAlwaysKept(std::string_view name) { return EqualsNoCase(name, "tools") || EqualsNoCase(name, "cursors"); }

// Mementos of these never reach the saved game.
bool IsLeftOutOfSavedGame(std::string_view name) {
    // The words are matched as substrings, ignoring case, so a name such as "bigsquare2" is left
    // out as well.
    for (const char* word : {"shooter", "square", "cursors", "tutorial"}) {
        if (ContainsNoCase(name, word)) return true;
    }
    return false;
}

}  // namespace

void ScreenKeeper::InitializeScreenKeeper(std::string_view screenMasterFileName,
                                          std::weak_ptr<ObjectParent> logicLayer) {
    m_ptrLogicLayer = std::move(logicLayer);
    const std::unique_ptr<TextStream> list = OpenTextFile(screenMasterFileName, IOMode::ForReading, false);
    if (!list) return;
    std::string path;
    while (list->TryReadLine(path)) {
        // Blank lines are skipped. Each other line is the path of a screen file, whose first two
        // lines are its type and its name.
        if (Trim(path).empty()) continue;
        const std::unique_ptr<TextStream> header = OpenTextFile(path, IOMode::ForReading, false);
        std::string type, name;
        if (!header || !header->TryReadLine(type) || !header->TryReadLine(name)) {
            // A file that cannot be opened is skipped without a report; only an opened file that
            // lacks both lines is reported.
            if (header) diag::ReportAt(screenMasterFileName, list->Line(), fmt::format("{} names no screen", path));
            continue;
        }
        if (!m_colScreenInfo.Add(name, ScreenInfoEntry{path, name})) {
            diag::ReportAt(screenMasterFileName, list->Line(),
                           fmt::format("the screen '{}' is listed twice; the first is kept", name));
        }
    }
}

std::shared_ptr<GameObject> ScreenKeeper::GetScreen(std::string_view screenName) {
    std::shared_ptr<GameObject> found;
    for (auto& entry : m_colScreenCache) {
        ScreenCacheEntry& cached = entry.value;
        // Only the first cached screen with that name is taken. Every entry, that one included,
        // ages by one: the found entry goes from 0 to 1, and the age stops at 32767.
        if (!found && cached.m_ptrGameObject && EqualsNoCase(cached.m_ptrGameObject->ObjectName, screenName)) {
            // The stored memento is applied again each time a cached screen is handed out.
            RestoreScreenState(*cached.m_ptrGameObject);
            cached.m_bIsReleased = false;
            cached.m_nTimeStamp = 0;
            found = cached.m_ptrGameObject;
        }
        if (cached.m_nTimeStamp < std::numeric_limits<int16_t>::max()) ++cached.m_nTimeStamp;
    }
    if (found) return found;

    const ScreenInfoEntry* info = m_colScreenInfo.Find(screenName);
    if (info == nullptr) return nullptr;
    std::shared_ptr<GameObject> screen = CreateObjectFromHeader(info->m_strScreenFilePath, m_ptrLogicLayer);
    if (!screen) return nullptr;
    RestoreScreenState(*screen);
    // Transient screens are built fresh each time, so they are returned without being cached.
    if (IsTransient(*screen)) return screen;

    // The cache is full once it holds kCacheSize screens. If no entry is released, nothing is
    // evicted and the cache grows past that size.
    if (m_colScreenCache.Count() > kCacheSize - 1) EvictOne();
    const std::string key = screen->ObjectName;
    // The cache key is the built object's own name. If that name is already cached, the new screen
    // is still returned, but it is not cached.
    if (!m_colScreenCache.Add(key, ScreenCacheEntry{screen, 0, false})) {
        diag::Warn("{}: a screen of that name is cached already", key);
    }
    return screen;
}

void ScreenKeeper::EvictOne() {
    const ScreenCacheEntry* victim = nullptr;
    for (const auto& entry : m_colScreenCache) {
        const ScreenCacheEntry& cached = entry.value;
        if (!cached.m_bIsReleased || !cached.m_ptrGameObject || IsAlwaysKept(cached.m_ptrGameObject->ObjectName)) {
            continue;
        }
        // The released screen with the greatest age, that is the one longest unfetched, is chosen;
        // on a tie the first one found is kept.
        if (victim == nullptr || cached.m_nTimeStamp > victim->m_nTimeStamp) victim = &cached;
    }
    if (victim != nullptr) ReleaseScreen(*victim->m_ptrGameObject);
}

bool ScreenKeeper::DoesScreenExist(std::string_view screenName) const { return m_colScreenInfo.Contains(screenName); }

void ScreenKeeper::StoreMemento(std::shared_ptr<GameObjectMemento> memento) {
    // The key is copied before the memento is moved. Removing first makes Add replace any older
    // memento of that name.
    const std::string key = memento->m_strObjectName;
    m_colMementos.Remove(key);
    (void)m_colMementos.Add(key, std::move(memento));
}

std::shared_ptr<GameObjectMemento> ScreenKeeper::MementoOf(const GameObject& screen) const {
    auto memento = std::make_shared<GameObjectMemento>();
    screen.CreateMemento(*memento);
    return memento;
}

void ScreenKeeper::SaveScreen(const GameObject& screen) {
    // The cached object with that name supplies the memento, not the object passed in.
    const ScreenCacheEntry* cached = m_colScreenCache.Find(screen.ObjectName);
    if (cached == nullptr || !cached->m_ptrGameObject || IsTransient(*cached->m_ptrGameObject)) return;
    StoreMemento(MementoOf(*cached->m_ptrGameObject));
}

void ScreenKeeper::RestoreScreenState(GameObject& screen) {
    if (const std::shared_ptr<GameObjectMemento>* memento = m_colMementos.Find(screen.ObjectName)) {
        screen.LoadMemento(**memento);
    }
}

std::shared_ptr<GameObject> ScreenKeeper::ReloadScreen(GameObject& screen) {
    const ScreenInfoEntry* info = m_colScreenInfo.Find(screen.ObjectName);
    if (info == nullptr) return nullptr;
    const bool transient = IsTransient(screen);
    // The old screen's state is stored before the fresh one is built, so the fresh one starts
    // where the old one left off.
    if (!transient) StoreMemento(MementoOf(screen));
    std::shared_ptr<GameObject> fresh = CreateObjectFromHeader(info->m_strScreenFilePath, m_ptrLogicLayer);
    // When building fails, the memento is already stored and the old screen is neither released
    // nor replaced.
    if (!fresh) return nullptr;
    if (!transient) {
        RestoreScreenState(*fresh);
        // The cache entry keeps its age and released flag, and now points at the fresh screen.
        if (ScreenCacheEntry* cached = m_colScreenCache.Find(screen.ObjectName)) cached->m_ptrGameObject = fresh;
    }
    screen.Release(false);
    return fresh;
}

void ScreenKeeper::FreeToReleaseScreen(const GameObject* screen) {
    if (screen == nullptr) return;
    if (ScreenCacheEntry* cached = m_colScreenCache.Find(screen->ObjectName)) cached->m_bIsReleased = true;
}

void ScreenKeeper::ReleaseScreen(const GameObject& screen) {
    const size_t index = m_colScreenCache.IndexOf(screen.ObjectName);
    // An index of 0 means the screen is not cached, and nothing is done.
    if (index == 0) return;
    const std::shared_ptr<GameObject> object = m_colScreenCache.Item(index)->m_ptrGameObject;
    // Only screens of type "subgame" are released without storing a memento.
    if (object && !EqualsNoCase(object->ObjectType, "subgame")) StoreMemento(MementoOf(*object));
    if (object) object->Release(false);
    m_colScreenCache.RemoveAt(index);
}

void ScreenKeeper::LoadGame(std::string_view fileName) {
    const std::string path = fmt::format("\\{}", fileName);
    // A missing saved game is no fault: nothing is read and nothing is moved aside.
    if (!FileExists(path)) return;
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    const std::optional<std::string> fault = file ? ReadSavedGame(*file) : std::optional<std::string>(path + ": it cannot be opened");
    // Saving at exit would replace it with what could be read: it goes aside, and the player's
    // progress up to the fault, if any, comes back.
    if (fault) KeepFileAside(path, *fault);
}

std::optional<std::string> ScreenKeeper::ReadSavedGame(TextStream& file) {
    std::string line;
    if (!file.TryReadLine(line) || !EqualsNoCase(line, "begin")) {
        return fmt::format("{}:1: it does not start with \"begin\"; this is no saved game", file.SourceName());
    }
    try {
        while (true) {
            if (!file.TryReadLine(line)) {
                // The reported line is the one after the last line read.
                return fmt::format("{}:{}: it ends before its closing \"end\"", file.SourceName(), file.Line() + 1);
            }
            if (EqualsNoCase(line, "end")) break;
            auto memento = std::make_shared<GameObjectMemento>();
            // LoadFromFile may throw a DataError. The records added before it stay in
            // m_colMementos.
            memento->LoadFromFile(file);
            const std::string key = memento->m_strObjectName;
            // A name already known, either from this file or stored before loading, keeps its
            // existing memento.
            if (!m_colMementos.Add(key, memento)) {
                diag::ReportAt(file.SourceName(), file.Line(),
                               fmt::format("a second record of '{}'; the first is kept", key));
            }
        }
    } catch (const DataError& error) {
        return fmt::format("{} (the records before it are read)", error.what());
    }
    // The NUL byte is checked only after every record has been read, so those records stay loaded
    // even though a fault is returned.
    if (file.FirstBinaryLine() != 0) {
        return fmt::format("{}:{}: it holds a NUL byte", file.SourceName(), file.FirstBinaryLine());
    }
    return std::nullopt;
}

bool ScreenKeeper::SaveGame(std::string_view fileName) {
    // Fresh mementos are taken of every cached screen first, so the saved game holds their current
    // state.
    for (const auto& entry : m_colScreenCache) {
        if (entry.value.m_ptrGameObject) StoreMemento(MementoOf(*entry.value.m_ptrGameObject));
    }
    const std::unique_ptr<ReplacingTextFile> file = ReplacingTextFile::Open(fmt::format("\\{}", fileName));
    if (!file) return false;
    TextStream& out = file->Stream();
    bool written = out.WriteLine("begin");
    for (const auto& entry : m_colMementos) {
        if (IsLeftOutOfSavedGame(entry.value->m_strObjectName)) continue;
        // After the first failed write the remaining records are skipped. Commit is reached only
        // if every write succeeded.
        written = written && entry.value->SaveToFile(out);
    }
    written = written && out.WriteLine("end");
    return written && file->Commit();
}

std::vector<std::string> ScreenKeeper::EnumerateScreens() const {
    std::vector<std::string> names;
    for (const auto& entry : m_colScreenInfo) {
        if (!IsAlwaysKept(entry.value.m_strScreenName)) names.push_back(entry.value.m_strScreenName);
    }
    return names;
}

// Every cached screen is released before the collections are cleared.
void ScreenKeeper::Release() {
    for (auto& entry : m_colScreenCache) {
        if (entry.value.m_ptrGameObject) entry.value.m_ptrGameObject->Release(false);
    }
    m_colScreenCache.Clear();
    m_colScreenInfo.Clear();
    m_ptrLogicLayer.reset();
    m_colMementos.Clear();
}

}  // namespace tovrik
