#include "core/GameDirectory.h"

#include "core/Diagnostics.h"
#include "core/Text.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

namespace tovrik {
namespace fs = std::filesystem;
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// base / name as std::filesystem::path would join them: a '/' between, unless base is empty or
// ends in one.
std::string Joined(std::string_view base, std::string_view name) {
    std::string joined;
    joined.reserve(base.size() + 1 + name.size());
    joined += base;
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += name;
    return joined;
}

// The last component of a key ("\Info\screens.txt" gives "screens.txt") or of a native path.
std::string_view LastComponent(std::string_view text, char separator) { return text.substr(text.rfind(separator) + 1); }

// Lets the maps below be searched by a string_view without making a string of it.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

template <typename Value>
using TextMap = std::unordered_map<std::string, Value, TextHash, std::equal_to<>>;

// What a game path, or a leading part of it, names in one directory tree.
struct Node {
    bool bExists = false;
    // As spelled on disk, below the tree's root.
    std::string path;
    // real (with every link on the way resolved: what decides whether the node lies inside the
    // tree) lies inside the tree.
    bool bInside = false;
    // real, kept only when it lies outside: what lies below it may come back in.
    std::string realOutside;
    // A regular file, or a link to one.
    bool bRegularFile = false;
};

}  // namespace

// One directory tree (the game's or the user's) and what its paths resolved to.
struct GameDirectory::Tree {
    Tree(const FileSource& source, const fs::path& rootPath) : root(rootPath.native()) {
        const std::optional<std::string> real = source.RealPath(root);
        fs::path canonical = real ? fs::path(*real) : rootPath.lexically_normal();
        // "dir/" has an empty last component that no path below it shares.
        if (!canonical.has_filename()) canonical = canonical.parent_path();
        canonicalRoot = canonical.native();
    }

    // The node's path, unless a link on the way leads out of the tree (reported).
    std::optional<std::string> InsideOnly(const Node& node, std::string_view gamePath) const {
        if (!node.bInside) {
            diag::Warn("{}: the path leads out of the game directory through a link", gamePath);
            return std::nullopt;
        }
        return node.path;
    }

    // Whether the normal path real starts with every component of the canonical root.
    bool Inside(std::string_view real) const {
        if (real.empty() || !real.starts_with(canonicalRoot)) return false;
        return canonicalRoot.empty() || canonicalRoot.back() == '/' || real.size() == canonicalRoot.size() ||
               real[canonicalRoot.size()] == '/';
    }

    // The entry name in the existing folder parent, taken as no link: below a folder inside the tree
    // it is inside too.
    Node Below(const Node& parent, std::string_view name) const {
        Node child;
        child.bExists = true;
        child.path = Joined(parent.path, name);
        child.bInside = parent.bInside;
        if (!child.bInside) {
            std::string real = Joined(parent.realOutside, name);
            child.bInside = Inside(real);
            if (!child.bInside) child.realOutside = std::move(real);
        }
        return child;
    }

    std::string root;
    std::string canonicalRoot;
    // By key (see GameDirectory::Key), exactly as spelled; "" is the root.
    TextMap<Node> nodes;
};

struct GameDirectory::Memory {
    Memory(std::shared_ptr<FileSource> fileSource, const fs::path& root, const fs::path& userRoot)
        : source(std::move(fileSource)), game(*source, root) {
        if (!userRoot.empty()) user.emplace(*source, userRoot);
    }

    void Clear() {
        game.nodes.clear();
        if (user) user->nodes.clear();
        listings.clear();
        bLinkSeen = false;
    }

    // Drops what the trees remember of the entry the key names, in any spelling, and of everything
    // below it, and looks again at that name in its folder's listing. Behind a link the same entry
    // may be remembered by another path: once a link was met, everything goes.
    void ForgetEntry(std::string_view key) {
        if (key.empty() || bLinkSeen) {
            Clear();
            return;
        }
        const size_t nameStart = key.rfind('\\') + 1;
        const std::string_view folder = key.substr(0, nameStart - 1);
        const std::string_view name = key.substr(nameStart);
        std::vector<std::string> folderPaths;
        const auto forget = [&](const auto& remembered) {
            const std::string_view known = remembered.first;
            if (remembered.second.bExists && EqualsNoCase(known, folder)) folderPaths.push_back(remembered.second.path);
            return known.size() >= key.size() && EqualsNoCase(known.substr(0, folder.size()), folder) &&
                   known[folder.size()] == '\\' && EqualsNoCase(known.substr(nameStart, name.size()), name) &&
                   (known.size() == key.size() || known[key.size()] == '\\');
        };
        std::erase_if(game.nodes, forget);
        if (user) std::erase_if(user->nodes, forget);
        for (const std::string& folderPath : folderPaths) {
            const auto listing = listings.find(folderPath);
            if (listing != listings.end() && !LookAgain(listing->second, folderPath, name)) listings.erase(listing);
        }
    }

    // Puts the entries of dir named name in any case, as they are now, in place of what its listing
    // held of them: the spelling given, and those the listing had, are looked at once more. False
    // when the spelling given is not there: another spelling may have come, so the listing is stale.
    bool LookAgain(std::vector<FolderEntry>& entries, const std::string& dir, std::string_view name) const {
        std::vector<std::string> spellings{std::string(name)};
        std::erase_if(entries, [&](FolderEntry& entry) {
            if (!EqualsNoCase(entry.name, name)) return false;
            if (entry.name != name) spellings.push_back(std::move(entry.name));
            return true;
        });
        bool givenFound = false;
        for (std::string& spelling : spellings) {
            const EntryKind kind = source->OwnKind(Joined(dir, spelling));
            if (kind == EntryKind::Missing) continue;
            givenFound = givenFound || spelling == name;
            FolderEntry entry{std::move(spelling), kind};
            entries.insert(std::upper_bound(entries.begin(), entries.end(), entry), std::move(entry));
        }
        return givenFound;
    }

    // The entry of dir whose name equals name without regard to case; the exact spelling wins, and
    // among several others the first in byte order, so the choice never depends on listing order.
    std::optional<FolderEntry> MatchEntry(const std::string& dir, std::string_view name) {
        const EntryKind exact = source->OwnKind(Joined(dir, name));
        if (exact != EntryKind::Missing) return FolderEntry{std::string(name), exact};
        const std::vector<FolderEntry>& entries = Listing(dir);
        const auto match = std::find_if(entries.begin(), entries.end(),
                                        [&](const FolderEntry& entry) { return EqualsNoCase(entry.name, name); });
        if (match == entries.end()) return std::nullopt;
        return *match;
    }

    // The entries of dir, in byte order of their names.
    const std::vector<FolderEntry>& Listing(const std::string& dir) {
        const auto [it, added] = listings.try_emplace(dir);
        if (!added) return it->second;
        it->second = source->List(dir);
        std::sort(it->second.begin(), it->second.end());
        return it->second;
    }

    Node Child(const Tree& tree, const Node& parent, std::string_view name) {
        if (!parent.bExists) return {};
        const std::optional<FolderEntry> entry = MatchEntry(parent.path, name);
        if (!entry) return {};
        Node child = tree.Below(parent, entry->name);
        if (entry->kind == EntryKind::Link) {
            bLinkSeen = true;
            std::string real = source->RealPath(child.path).value_or("");
            child.bInside = tree.Inside(real);
            child.realOutside = child.bInside ? std::string() : std::move(real);
            child.bRegularFile = source->Kind(child.path) == EntryKind::File;
        } else {
            child.bRegularFile = entry->kind == EntryKind::File;
        }
        return child;
    }

    const Node& Root(Tree& tree) {
        auto it = tree.nodes.find(std::string_view());
        if (it == tree.nodes.end()) {
            Node root;
            root.bExists = source->Kind(tree.root) == EntryKind::Folder;
            root.path = tree.root;
            root.bInside = tree.Inside(tree.canonicalRoot);
            if (!root.bInside) root.realOutside = tree.canonicalRoot;
            it = tree.nodes.emplace("", std::move(root)).first;
        }
        return it->second;
    }

    // What the key names in tree; remembered for every leading part on the way.
    const Node& Resolve(Tree& tree, std::string_view key) {
        if (const auto known = tree.nodes.find(key); known != tree.nodes.end()) return known->second;
        const Node* node = &Root(tree);
        for (size_t end = 0; end < key.size();) {
            const size_t start = end + 1;
            end = std::min(key.find('\\', start), key.size());
            const std::string_view prefix = key.substr(0, end);
            auto found = tree.nodes.find(prefix);
            if (found == tree.nodes.end()) {
                found = tree.nodes.emplace(std::string(prefix), Child(tree, *node, key.substr(start, end - start))).first;
            }
            node = &found->second;
        }
        return *node;
    }

    std::shared_ptr<FileSource> source;
    Tree game;
    std::optional<Tree> user;
    // Directory listings by the directory's path, for names spelled in another case.
    TextMap<std::vector<FolderEntry>> listings;
    // A link was among the entries remembered.
    bool bLinkSeen = false;
};

namespace {

// Makes the user directory, private to its user as user data directories are.
bool CreateUserRoot(FileSource& source, const std::string& userRoot) {
    if (source.Kind(userRoot) == EntryKind::Folder) return true;
    std::string why;
    if (!source.MakePrivateFolders(userRoot, why)) {
        diag::Warn("{}: cannot create the folder for this user's files: {}", userRoot, why);
        return false;
    }
    return true;
}

}  // namespace

GameDirectory::GameDirectory(std::shared_ptr<FileSource> source, fs::path root, fs::path userRoot)
    : m_ptrSource(std::move(source)),
      m_root(std::move(root)),
      m_userRoot(std::move(userRoot)),
      m_ptrMemory(std::make_shared<Memory>(m_ptrSource, m_root, m_userRoot)) {}

void GameDirectory::Forget() const { m_ptrMemory->Clear(); }

void GameDirectory::Forget(std::string_view gamePath) const {
    std::string storage;
    const std::optional<std::string_view> key = Key(gamePath, storage);
    if (key) m_ptrMemory->ForgetEntry(*key);
}

GameDirectory::Tree& GameDirectory::WritableTree() const {
    return m_ptrMemory->user ? *m_ptrMemory->user : m_ptrMemory->game;
}

std::optional<std::string_view> GameDirectory::Key(std::string_view gamePath, std::string& storage) const {
    const std::string& rootText = m_root.native();
    if (!rootText.empty() && gamePath.size() > rootText.size() && gamePath.starts_with(rootText) &&
        IsSeparator(gamePath[rootText.size()])) {
        gamePath.remove_prefix(rootText.size());
    }
    bool isKey = true;
    for (size_t start = 0; isKey && start < gamePath.size();) {
        const size_t end = std::min(gamePath.find_first_of("\\/", start + 1), gamePath.size());
        const std::string_view part = gamePath.substr(start + 1, end - start - 1);
        isKey = gamePath[start] == '\\' && !part.empty() && part != "." && part != "..";
        start = end;
    }
    if (isKey) return gamePath;

    storage.clear();
    size_t start = 0;
    while (start <= gamePath.size()) {
        size_t end = start;
        while (end < gamePath.size() && !IsSeparator(gamePath[end])) ++end;
        const std::string_view part = gamePath.substr(start, end - start);
        if (part == "..") {
            if (storage.empty()) return std::nullopt;
            storage.erase(storage.rfind('\\'));
        } else if (!part.empty() && part != ".") {
            storage += '\\';
            storage += part;
        }
        start = end + 1;
    }
    return storage;
}

std::optional<std::string_view> GameDirectory::ReportedKey(std::string_view gamePath, std::string& storage) const {
    // The system would read the name only up to the NUL: a path past it names the same file under
    // another key.
    if (const size_t nul = gamePath.find('\0'); nul != std::string_view::npos) {
        diag::Warn("{} (cut at a NUL byte): no file name holds a NUL byte", gamePath.substr(0, nul));
        return std::nullopt;
    }
    const std::optional<std::string_view> key = Key(gamePath, storage);
    if (!key) diag::Warn("{}: the path leaves the game directory", gamePath);
    return key;
}

std::optional<std::string> GameDirectory::FindExisting(std::string_view gamePath) const {
    bool regularFile = false;
    return FindExisting(gamePath, regularFile);
}

std::optional<std::string> GameDirectory::FindExisting(std::string_view gamePath, bool& bRegularFile) const {
    bRegularFile = false;
    std::string storage;
    const std::optional<std::string_view> key = ReportedKey(gamePath, storage);
    if (!key) return std::nullopt;
    Memory& memory = *m_ptrMemory;
    const Tree* tree = &memory.game;
    const Node* node = nullptr;
    if (memory.user) {
        const Node& own = memory.Resolve(*memory.user, *key);
        if (own.bExists) {
            tree = &*memory.user;
            node = &own;
        }
    }
    if (!node) node = &memory.Resolve(memory.game, *key);
    if (!node->bExists) return std::nullopt;
    bRegularFile = node->bRegularFile;
    return tree->InsideOnly(*node, gamePath);
}

std::optional<std::string> GameDirectory::FindWritable(std::string_view gamePath) const {
    std::string storage;
    const std::optional<std::string_view> key = ReportedKey(gamePath, storage);
    if (!key) return std::nullopt;
    Tree& tree = WritableTree();
    const Node& node = m_ptrMemory->Resolve(tree, *key);
    if (!node.bExists) return std::nullopt;
    return tree.InsideOnly(node, gamePath);
}

std::optional<std::string> GameDirectory::PathForWriting(std::string_view gamePath) const {
    std::string storage;
    const std::optional<std::string_view> key = ReportedKey(gamePath, storage);
    if (!key) return std::nullopt;
    if (key->empty()) return std::nullopt;
    Memory& memory = *m_ptrMemory;
    if (memory.user) {
        if (!CreateUserRoot(*m_ptrSource, memory.user->root)) return std::nullopt;
        // Made just now: what was found below it before is stale.
        if (!memory.Root(*memory.user).bExists) memory.Clear();
    }

    Tree& tree = WritableTree();
    const std::string_view folders = key->substr(0, key->rfind('\\'));
    for (size_t end = 0; end < folders.size();) {
        const std::string_view above = folders.substr(0, end);
        end = std::min(folders.find('\\', end + 1), folders.size());
        const std::string_view folder = folders.substr(0, end);
        if (memory.Resolve(tree, folder).bExists) continue;
        // A folder the user directory lacks is made with the game directory's spelling.
        const Node& theirs = memory.Resolve(memory.game, folder);
        if (&tree == &memory.game || !theirs.bExists || m_ptrSource->Kind(theirs.path) != EntryKind::Folder) {
            return std::nullopt;
        }
        const Node& parent = memory.Resolve(tree, above);
        const std::string made = Joined(parent.path, LastComponent(theirs.path, '/'));
        std::string why;
        if (!m_ptrSource->MakeFolder(made, why)) {
            diag::Warn("{}: cannot create the folder {}: {}", gamePath, made, why);
            return std::nullopt;
        }
        memory.Clear();
    }
    const Node& parent = memory.Resolve(tree, folders);
    if (!parent.bExists) return std::nullopt;
    const Node& existing = memory.Resolve(tree, *key);
    const Node target = existing.bExists ? existing : tree.Below(parent, LastComponent(*key, '\\'));
    return tree.InsideOnly(target, gamePath);
}

}  // namespace tovrik
