#include "core/MemoryFileSource.h"

#include <algorithm>

namespace tovrik {
namespace {

// Links followed on one path before it counts as a loop, as on Linux.
constexpr int kMaxLinks = 40;

// The components of a path, "." and empty ones left out.
void PushComponents(std::string_view path, std::deque<std::string>& into, bool atFront) {
    std::vector<std::string> parts;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    if (atFront) {
        into.insert(into.begin(), parts.begin(), parts.end());
    } else {
        into.insert(into.end(), parts.begin(), parts.end());
    }
}

// The absolute path of these components, ".." worked out lexically (above the root is the root).
std::string NormalPath(const std::vector<std::string>& components) {
    std::vector<std::string_view> kept;
    for (const std::string& part : components) {
        if (part != "..") {
            kept.push_back(part);
        } else if (!kept.empty()) {
            kept.pop_back();
        }
    }
    std::string path;
    for (std::string_view part : kept) (path += '/') += part;
    return path.empty() ? "/" : path;
}

// The last component of a path as written: the name of the entry it makes.
std::string_view NameOf(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    return path.substr(path.rfind('/') + 1);
}

std::string_view FolderOf(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

struct MemoryFileSource::Node {
    EntryKind kind = EntryKind::Folder;
    // A file's bytes: shared with the writers that have it open, which keep writing into them when
    // the file is replaced or removed, as an open file on disk does.
    std::shared_ptr<std::string> ptrBytes;
    // A link's target.
    std::string target;
    // A folder's entries.
    std::map<std::string, std::unique_ptr<Node>, std::less<>> entries;
};

struct MemoryFileSource::Walk {
    // The folders from the root to the last entry found (the root's name is empty), and that entry.
    std::vector<std::string> names;
    std::vector<Node*> nodes;
    std::vector<std::string> missing;
    // A loop of links.
    bool bFailed = false;

    Node* Last() const { return nodes.back(); }
};

class MemoryFileSource::Writer final : public FileWriter {
public:
    explicit Writer(std::shared_ptr<std::string> bytes) : m_ptrBytes(std::move(bytes)) {}

    bool Write(std::string_view bytes) override {
        if (!m_ptrBytes) return false;
        m_ptrBytes->append(bytes);
        return true;
    }
    bool Flush() override { return m_ptrBytes != nullptr; }
    bool Close() override {
        const bool open = m_ptrBytes != nullptr;
        m_ptrBytes.reset();
        return open;
    }

private:
    std::shared_ptr<std::string> m_ptrBytes;
};

MemoryFileSource::MemoryFileSource() : m_ptrRoot(std::make_unique<Node>()) {}
MemoryFileSource::~MemoryFileSource() = default;

void MemoryFileSource::Clear() { m_ptrRoot->entries.clear(); }

MemoryFileSource::Walk MemoryFileSource::Follow(std::string_view path, bool followLast) const {
    Walk walk;
    walk.names.emplace_back();
    walk.nodes.push_back(m_ptrRoot.get());
    std::deque<std::string> pending;
    PushComponents(path, pending, false);
    int links = 0;
    while (!pending.empty()) {
        std::string part = std::move(pending.front());
        pending.pop_front();
        Node* const at = walk.Last();
        const auto entry = at->kind == EntryKind::Folder && part != ".." ? at->entries.find(part) : at->entries.end();
        if (part == ".." && at->kind == EntryKind::Folder) {
            if (walk.nodes.size() > 1) {
                walk.nodes.pop_back();
                walk.names.pop_back();
            }
            continue;
        }
        if (entry == at->entries.end()) {
            walk.missing.push_back(std::move(part));
            walk.missing.insert(walk.missing.end(), pending.begin(), pending.end());
            return walk;
        }
        Node* const next = entry->second.get();
        if (next->kind == EntryKind::Link && (followLast || !pending.empty())) {
            if (++links > kMaxLinks) {
                walk.bFailed = true;
                return walk;
            }
            if (next->target.starts_with('/')) {
                walk.names.resize(1);
                walk.nodes.resize(1);
            }
            PushComponents(next->target, pending, true);
            continue;
        }
        walk.names.push_back(std::move(part));
        walk.nodes.push_back(next);
    }
    return walk;
}

MemoryFileSource::Node* MemoryFileSource::Find(std::string_view path, bool followLast) const {
    const Walk walk = Follow(path, followLast);
    return walk.bFailed || !walk.missing.empty() ? nullptr : walk.Last();
}

MemoryFileSource::Node* MemoryFileSource::FolderFor(std::string_view path, std::string& name, std::string& why) const {
    name = NameOf(path);
    if (name.empty() || name == "." || name == "..") {
        why = "no entry name";
        return nullptr;
    }
    Node* folder = Find(FolderOf(path), true);
    if (folder == nullptr || folder->kind != EntryKind::Folder) {
        why = "No such file or directory";
        return nullptr;
    }
    return folder;
}

MemoryFileSource::Node* MemoryFileSource::MakeFolders(const Walk& walk, bool makeLast) {
    if (walk.bFailed) return nullptr;
    Node* at = walk.Last();
    const size_t count = walk.missing.size() - (makeLast || walk.missing.empty() ? 0 : 1);
    for (size_t i = 0; i < count; ++i) {
        if (at->kind != EntryKind::Folder || walk.missing[i] == "..") return nullptr;
        at = at->entries.emplace(walk.missing[i], std::make_unique<Node>()).first->second.get();
    }
    return at->kind == EntryKind::Folder ? at : nullptr;
}

bool MemoryFileSource::AddFile(std::string_view path, std::string_view content) {
    const Walk walk = Follow(path, false);
    if (walk.missing.empty()) {
        if (walk.bFailed || walk.Last()->kind != EntryKind::File) return false;
        walk.Last()->ptrBytes = std::make_shared<std::string>(content);
        return true;
    }
    Node* folder = MakeFolders(walk, false);
    if (folder == nullptr || walk.missing.back() == "..") return false;
    auto file = std::make_unique<Node>();
    file->kind = EntryKind::File;
    file->ptrBytes = std::make_shared<std::string>(content);
    folder->entries.emplace(walk.missing.back(), std::move(file));
    return true;
}

bool MemoryFileSource::AddFolder(std::string_view path) { return MakeFolders(Follow(path, true), true) != nullptr; }

bool MemoryFileSource::AddLink(std::string_view path, std::string_view target) {
    const Walk walk = Follow(path, false);
    if (walk.missing.empty()) return false;
    Node* folder = MakeFolders(walk, false);
    if (folder == nullptr || walk.missing.back() == "..") return false;
    auto link = std::make_unique<Node>();
    link->kind = EntryKind::Link;
    link->target = target;
    folder->entries.emplace(walk.missing.back(), std::move(link));
    return true;
}

EntryKind MemoryFileSource::OwnKind(const std::string& path) const {
    const Node* node = Find(path, false);
    return node == nullptr ? EntryKind::Missing : node->kind;
}

EntryKind MemoryFileSource::Kind(const std::string& path) const {
    const Node* node = Find(path, true);
    return node == nullptr ? EntryKind::Missing : node->kind;
}

std::vector<FolderEntry> MemoryFileSource::List(const std::string& folder) const {
    std::vector<FolderEntry> entries;
    const Node* node = Find(folder, true);
    if (node == nullptr) return entries;
    entries.reserve(node->entries.size());
    for (const auto& [name, entry] : node->entries) entries.push_back({name, entry->kind});
    return entries;
}

std::optional<std::string> MemoryFileSource::RealPath(const std::string& path) const {
    Walk walk = Follow(path, true);
    if (walk.bFailed) return std::nullopt;
    walk.names.insert(walk.names.end(), walk.missing.begin(), walk.missing.end());
    return NormalPath(walk.names);
}

std::optional<std::string> MemoryFileSource::Read(const std::string& path) const {
    const Node* node = Find(path, true);
    if (node == nullptr || node->kind != EntryKind::File) return std::nullopt;
    return *node->ptrBytes;
}

std::unique_ptr<FileWriter> MemoryFileSource::OpenWriter(const std::string& path, bool append) {
    Node* file = Find(path, true);
    if (file == nullptr) {
        std::string name;
        std::string why;
        Node* folder = FolderFor(path, name, why);
        // A link that names nothing is not followed to make its target.
        if (folder == nullptr || folder->entries.contains(name)) return nullptr;
        auto made = std::make_unique<Node>();
        made->kind = EntryKind::File;
        made->ptrBytes = std::make_shared<std::string>();
        file = folder->entries.emplace(name, std::move(made)).first->second.get();
    }
    if (file->kind != EntryKind::File) return nullptr;
    if (!append) file->ptrBytes->clear();
    return std::make_unique<Writer>(file->ptrBytes);
}

bool MemoryFileSource::Replace(const std::string& target, const std::string& temporary, std::string_view content,
                               std::string& why) {
    std::string temporaryName;
    Node* temporaryFolder = FolderFor(temporary, temporaryName, why);
    if (temporaryFolder == nullptr) return false;
    const auto stale = temporaryFolder->entries.find(temporaryName);
    if (stale != temporaryFolder->entries.end()) {
        if (stale->second->kind == EntryKind::Folder) {
            why = "a directory has the temporary file's name";
            return false;
        }
        temporaryFolder->entries.erase(stale);
    }
    std::string name;
    Node* folder = FolderFor(target, name, why);
    if (folder == nullptr) return false;
    std::unique_ptr<Node>& entry = folder->entries[name];
    if (entry && entry->kind == EntryKind::Folder) {
        why = "rename: Is a directory";
        return false;
    }
    entry = std::make_unique<Node>();
    entry->kind = EntryKind::File;
    entry->ptrBytes = std::make_shared<std::string>(content);
    return true;
}

bool MemoryFileSource::RenameToNewName(const std::string& from, const std::string& to, std::string& why) {
    std::string fromName;
    std::string toName;
    Node* fromFolder = FolderFor(from, fromName, why);
    Node* toFolder = fromFolder == nullptr ? nullptr : FolderFor(to, toName, why);
    if (toFolder == nullptr) return false;
    const auto moving = fromFolder->entries.find(fromName);
    if (moving == fromFolder->entries.end()) {
        why = "rename: No such file or directory";
        return false;
    }
    if (toFolder->entries.contains(toName)) {
        why = "rename: File exists";
        return false;
    }
    if (moving->second->kind == EntryKind::Folder) {
        why = "rename: a folder is not moved";
        return false;
    }
    std::unique_ptr<Node> node = std::move(moving->second);
    fromFolder->entries.erase(moving);
    toFolder->entries.emplace(toName, std::move(node));
    return true;
}

bool MemoryFileSource::Copy(const std::string& from, const std::string& to, std::string& why) {
    const std::optional<std::string> content = Read(from);
    if (!content) {
        why = "No such file or directory";
        return false;
    }
    const std::unique_ptr<FileWriter> writer = OpenWriter(to, false);
    if (!writer) {
        why = "cannot be written";
        return false;
    }
    return writer->Write(*content) && writer->Close();
}

bool MemoryFileSource::Remove(const std::string& path, std::string& why) {
    std::string name;
    Node* folder = FolderFor(path, name, why);
    if (folder == nullptr) return true;
    const auto entry = folder->entries.find(name);
    if (entry == folder->entries.end()) return true;
    if (entry->second->kind == EntryKind::Folder && !entry->second->entries.empty()) {
        why = "Directory not empty";
        return false;
    }
    folder->entries.erase(entry);
    return true;
}

bool MemoryFileSource::MakeFolder(const std::string& path, std::string& why) {
    std::string name;
    Node* folder = FolderFor(path, name, why);
    if (folder == nullptr) return false;
    const auto [entry, made] = folder->entries.try_emplace(name);
    if (made) entry->second = std::make_unique<Node>();
    if (entry->second->kind == EntryKind::Folder) return true;
    why = "File exists";
    return false;
}

bool MemoryFileSource::MakePrivateFolders(const std::string& path, std::string& why) {
    if (MakeFolders(Follow(path, true), true) != nullptr) return true;
    why = "Not a directory";
    return false;
}

}  // namespace tovrik
