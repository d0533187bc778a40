#include "core/GameDirectory.h"

#include "core/Diagnostics.h"
#include "core/Text.h"

#include <algorithm>
#include <system_error>
#include <unordered_map>

namespace tovrik {
namespace fs = std::filesystem;
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// What a game path, or a leading part of it, names in one directory tree.
struct Node {
    bool bExists = false;
    // As spelled on disk, below the tree's root.
    fs::path path;
    // With every link on the way resolved: what decides whether the node lies inside the tree.
    fs::path real;
    // real lies inside the tree.
    bool bInside = false;
    // A regular file, or a link to one.
    bool bRegularFile = false;
};

}  // namespace

// One directory tree (the game's or the user's) and what its paths resolved to.
struct GameDirectory::Tree {
    explicit Tree(fs::path rootPath) : root(std::move(rootPath)) {
        std::error_code error;
        canonicalRoot = fs::weakly_canonical(root, error);
        if (error) canonicalRoot = root.lexically_normal();
        // "dir/" has an empty last component that no path below it shares.
        if (!canonicalRoot.has_filename()) canonicalRoot = canonicalRoot.parent_path();
    }

    // The node's path, unless a link on the way leads out of the tree (reported).
    std::optional<fs::path> InsideOnly(const Node& node, std::string_view gamePath) const {
        if (!node.bInside) {
            diag::Warn("{}: the path leads out of the game directory through a link", gamePath);
            return std::nullopt;
        }
        return node.path;
    }

    bool Inside(const fs::path& real) const {
        if (real.empty()) return false;
        const auto [rootEnd, pathIt] =
            std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
        return rootEnd == canonicalRoot.end();
    }

    // The entry name in the existing folder parent, taken as no link: below a folder inside the tree
    // it is inside too.
    Node Below(const Node& parent, const std::string& name) const {
        Node child{true, parent.path / name, parent.real / name};
        child.bInside = parent.bInside || Inside(child.real);
        return child;
    }

    fs::path root;
    fs::path canonicalRoot;
    // By the leading components of a game path joined with '\', exactly as spelled; "" is the root.
    std::unordered_map<std::string, Node> nodes;
};

struct GameDirectory::Memory {
    // A directory entry: its name and its own type (a link is a link).
    struct Entry {
        std::string name;
        fs::file_type type = fs::file_type::none;

        bool operator<(const Entry& other) const { return name < other.name; }
    };

    Memory(const fs::path& root, const fs::path& userRoot) : game(root) {
        if (!userRoot.empty()) user.emplace(userRoot);
    }

    void Clear() {
        game.nodes.clear();
        if (user) user->nodes.clear();
        listings.clear();
    }

    // The entry of dir whose name equals name without regard to case; the exact spelling wins, and
    // among several others the first in byte order, so the choice never depends on listing order.
    std::optional<Entry> MatchEntry(const fs::path& dir, const std::string& name) {
        std::error_code error;
        const fs::file_status exact = fs::symlink_status(dir / name, error);
        if (fs::exists(exact)) return Entry{name, exact.type()};
        const std::vector<Entry>& entries = Listing(dir);
        const auto match = std::find_if(entries.begin(), entries.end(),
                                        [&](const Entry& entry) { return EqualsNoCase(entry.name, name); });
        if (match == entries.end()) return std::nullopt;
        return *match;
    }

    // The entries of dir, in byte order of their names.
    const std::vector<Entry>& Listing(const fs::path& dir) {
        const auto [it, added] = listings.try_emplace(dir.native());
        if (!added) return it->second;
        std::error_code error;
        for (fs::directory_iterator entry(dir, error), end; !error && entry != end; entry.increment(error)) {
            std::error_code typeError;
            it->second.push_back({entry->path().filename().string(), entry->symlink_status(typeError).type()});
        }
        std::sort(it->second.begin(), it->second.end());
        return it->second;
    }

    Node Child(const Tree& tree, const Node& parent, const std::string& name) {
        if (!parent.bExists) return {};
        const std::optional<Entry> entry = MatchEntry(parent.path, name);
        if (!entry) return {};
        Node child = tree.Below(parent, entry->name);
        std::error_code error;
        if (entry->type == fs::file_type::symlink) {
            child.real = fs::weakly_canonical(child.path, error);
            if (error) child.real.clear();
            child.bInside = tree.Inside(child.real);
            child.bRegularFile = fs::is_regular_file(child.path, error);
        } else {
            child.bRegularFile = entry->type == fs::file_type::regular;
        }
        return child;
    }

    // What the first count components name in tree; remembered for every leading part on the way.
    const Node& Resolve(Tree& tree, const std::vector<std::string>& components, size_t count) {
        auto it = tree.nodes.find("");
        if (it == tree.nodes.end()) {
            std::error_code error;
            Node root{fs::is_directory(tree.root, error), tree.root, tree.canonicalRoot};
            root.bInside = tree.Inside(root.real);
            it = tree.nodes.emplace("", std::move(root)).first;
        }
        const Node* node = &it->second;
        std::string key;
        for (size_t i = 0; i < count; ++i) {
            key += '\\';
            key += components[i];
            auto found = tree.nodes.find(key);
            if (found == tree.nodes.end()) found = tree.nodes.emplace(key, Child(tree, *node, components[i])).first;
            node = &found->second;
        }
        return *node;
    }

    Tree game;
    std::optional<Tree> user;
    // Directory listings by the directory's path, for names spelled in another case.
    std::unordered_map<std::string, std::vector<Entry>> listings;
};

namespace {

void ReportLeaving(std::string_view gamePath) { diag::Warn("{}: the path leaves the game directory", gamePath); }

// Makes the user directory, private to its user as user data directories are.
bool CreateUserRoot(const fs::path& userRoot) {
    std::error_code error;
    if (fs::is_directory(userRoot, error)) return true;
    fs::create_directories(userRoot, error);
    if (!error) fs::permissions(userRoot, fs::perms::owner_all, error);
    if (error) {
        diag::Warn("{}: cannot create the folder for this user's files: {}", userRoot.string(), error.message());
        return false;
    }
    return true;
}

}  // namespace

GameDirectory::GameDirectory(fs::path root, fs::path userRoot)
    : m_root(std::move(root)),
      m_userRoot(std::move(userRoot)),
      m_ptrMemory(std::make_shared<Memory>(m_root, m_userRoot)) {}

void GameDirectory::Forget() const { m_ptrMemory->Clear(); }

GameDirectory::Tree& GameDirectory::WritableTree() const {
    return m_ptrMemory->user ? *m_ptrMemory->user : m_ptrMemory->game;
}

std::optional<std::vector<std::string>> GameDirectory::Components(std::string_view gamePath) const {
    const std::string& rootText = m_root.native();
    if (!rootText.empty() && gamePath.size() > rootText.size() &&
        gamePath.substr(0, rootText.size()) == rootText && IsSeparator(gamePath[rootText.size()])) {
        gamePath.remove_prefix(rootText.size());
    }
    std::vector<std::string> components;
    size_t start = 0;
    while (start <= gamePath.size()) {
        size_t end = start;
        while (end < gamePath.size() && !IsSeparator(gamePath[end])) ++end;
        const std::string_view part = gamePath.substr(start, end - start);
        if (part == "..") {
            if (components.empty()) return std::nullopt;
            components.pop_back();
        } else if (!part.empty() && part != ".") {
            components.emplace_back(part);
        }
        start = end + 1;
    }
    return components;
}

std::optional<fs::path> GameDirectory::FindExisting(std::string_view gamePath) const {
    bool regularFile = false;
    return FindExisting(gamePath, regularFile);
}

std::optional<fs::path> GameDirectory::FindExisting(std::string_view gamePath, bool& bRegularFile) const {
    bRegularFile = false;
    const std::optional<std::vector<std::string>> components = Components(gamePath);
    if (!components) {
        ReportLeaving(gamePath);
        return std::nullopt;
    }
    Memory& memory = *m_ptrMemory;
    const Tree* tree = &memory.game;
    const Node* node = nullptr;
    if (memory.user) {
        const Node& own = memory.Resolve(*memory.user, *components, components->size());
        if (own.bExists) {
            tree = &*memory.user;
            node = &own;
        }
    }
    if (!node) node = &memory.Resolve(memory.game, *components, components->size());
    if (!node->bExists) return std::nullopt;
    bRegularFile = node->bRegularFile;
    return tree->InsideOnly(*node, gamePath);
}

std::optional<fs::path> GameDirectory::FindWritable(std::string_view gamePath) const {
    const std::optional<std::vector<std::string>> components = Components(gamePath);
    if (!components) {
        ReportLeaving(gamePath);
        return std::nullopt;
    }
    Tree& tree = WritableTree();
    const Node& node = m_ptrMemory->Resolve(tree, *components, components->size());
    if (!node.bExists) return std::nullopt;
    return tree.InsideOnly(node, gamePath);
}

std::optional<fs::path> GameDirectory::PathForWriting(std::string_view gamePath) const {
    const std::optional<std::vector<std::string>> components = Components(gamePath);
    if (!components) {
        ReportLeaving(gamePath);
        return std::nullopt;
    }
    if (components->empty()) return std::nullopt;
    Memory& memory = *m_ptrMemory;
    if (memory.user && !CreateUserRoot(memory.user->root)) return std::nullopt;
    // The caller is about to change the file system: nothing found before or now may be kept.
    struct ForgetOnReturn {
        Memory& memory;
        ~ForgetOnReturn() { memory.Clear(); }
    } forget{memory};
    memory.Clear();

    Tree& tree = WritableTree();
    const size_t folders = components->size() - 1;
    for (size_t i = 1; i <= folders; ++i) {
        if (memory.Resolve(tree, *components, i).bExists) continue;
        // A folder the user directory lacks is made with the game directory's spelling.
        const Node& theirs = memory.Resolve(memory.game, *components, i);
        std::error_code error;
        if (&tree == &memory.game || !theirs.bExists || !fs::is_directory(theirs.path, error)) return std::nullopt;
        const Node& parent = memory.Resolve(tree, *components, i - 1);
        const fs::path folder = parent.path / theirs.path.filename();
        fs::create_directory(folder, error);
        if (error) {
            diag::Warn("{}: cannot create the folder {}: {}", gamePath, folder.string(), error.message());
            return std::nullopt;
        }
        memory.Clear();
    }
    const Node& parent = memory.Resolve(tree, *components, folders);
    if (!parent.bExists) return std::nullopt;
    const Node& existing = memory.Resolve(tree, *components, folders + 1);
    const Node target = existing.bExists ? existing : tree.Below(parent, components->back());
    return tree.InsideOnly(target, gamePath);
}

}  // namespace tovrik
