// The screen keeper: the registry of every screen by name (from "\Info\screens.txt"), a small cache
// of built screens, and the memento store that keeps each screen as the player left it, across
// evictions and, through the saved game, across runs.
//
// A screen is built from its header file the first time it is asked for. The cache holds about five
// built screens: when it is full, the oldest screen that is free to release (neither the current nor
// the previous screen, and never "tools" or "cursors") is released after its memento is stored.
// Subgame and tutorial screens are built anew each time and keep no memento.
#pragma once

#include "core/KeyedCollection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

class GameObject;
class GameObjectMemento;
class ObjectParent;
class TextStream;

struct ScreenInfoEntry {
    std::string m_strScreenFilePath;
    std::string m_strScreenName;
};

struct ScreenCacheEntry {
    std::shared_ptr<GameObject> m_ptrGameObject;
    // GetScreen calls since the screen was last asked for; stops at the 16-bit maximum.
    int16_t m_nTimeStamp = 0;
    bool m_bIsReleased = false;
};

class ScreenKeeper {
public:
    static constexpr size_t kCacheSize = 5;

    // Reads the screen list (a game path) and the names of its screens.
    void InitializeScreenKeeper(std::string_view screenMasterFileName, std::weak_ptr<ObjectParent> logicLayer);
    std::shared_ptr<GameObject> GetScreen(std::string_view screenName);
    bool DoesScreenExist(std::string_view screenName) const;
    void SaveScreen(const GameObject& screen);
    void LoadScreen(GameObject& screen) { RestoreScreenState(screen); }
    void RefreshScreen(GameObject& screen) { RestoreScreenState(screen); }
    // Builds the screen anew from its files, with the state it has now where its objects' names
    // still match, in its place in the cache; the old one is released. None, with the old one kept,
    // when it cannot be built.
    std::shared_ptr<GameObject> ReloadScreen(GameObject& screen);
    void FreeToReleaseScreen(const GameObject* screen);
    void ReleaseScreen(const GameObject& screen);
    // The saved game, a file of the game directory: "begin", a memento per screen, "end". A file that
    // is not a whole saved game is reported and kept aside under a new name; its records up to the
    // fault are taken.
    void LoadGame(std::string_view fileName);
    // Reads the records of a saved game from a stream into the memento store; what is wrong with it
    // ("file:line: what"), or none when it is a whole saved game.
    std::optional<std::string> ReadSavedGame(TextStream& file);
    // False, with a report, when the file could not be written; the previous one is then kept.
    bool SaveGame(std::string_view fileName);
    // The registered screens but "cursors" and "tools", in registry order.
    std::vector<std::string> EnumerateScreens() const;
    void Release();

    // For tests and the headless driver's dumps.
    const KeyedCollection<ScreenCacheEntry>& Cache() const { return m_colScreenCache; }
    const KeyedCollection<std::shared_ptr<GameObjectMemento>>& Mementos() const { return m_colMementos; }

private:
    void RestoreScreenState(GameObject& screen);
    void StoreMemento(std::shared_ptr<GameObjectMemento> memento);
    std::shared_ptr<GameObjectMemento> MementoOf(const GameObject& screen) const;
    void EvictOne();

    KeyedCollection<ScreenInfoEntry> m_colScreenInfo;
    KeyedCollection<ScreenCacheEntry> m_colScreenCache;
    KeyedCollection<std::shared_ptr<GameObjectMemento>> m_colMementos;
    std::weak_ptr<ObjectParent> m_ptrLogicLayer;
};

}  // namespace tovrik
