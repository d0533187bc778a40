/*
 * Holds a tree of folder, file and link nodes under a root folder that is its own parent, and
 * answers every FileSource call from it. Each call first resolves its path through Follow, which
 * takes components from a Pending stack, steps to the parent on "..", and pushes each followed
 * link's target onto that stack. Find, FolderFor and MakeMissing then turn the resulting Walk into
 * a node, a containing folder, or newly made folders. A file keeps its bytes in a shared string,
 * so a Writer handed out by OpenWriter keeps appending to it after the node is replaced or erased.
 */
#include "core/MemoryFileSource.h"

#include <algorithm>
#include <array>

namespace tovrik {
namespace {

// Links followed on one path before it counts as a loop, as on Linux.
constexpr size_t kMaxLinks = 40;

// Empty parts from doubled or trailing slashes are skipped, and so are "." parts, so "a//./b/"
// walks as "a" then "b". ".." does count as a component and is left to the walker.
bool IsComponent(std::string_view part) { return !part.empty() && part != "."; }

// The components still to walk on a path: what is left of the path's text and of the targets of the
// links met on it, the innermost last. Nothing is copied: the texts are the path's and the links'.
class Pending {
public:
    // The path is the bottom text and each followed link's target goes above it, so Next always
    // reads from the innermost text first.
    explicit Pending(std::string_view path) { Push(path); }

    // False when the texts of one link too many would be pending.
    bool Push(std::string_view text) {
        // There is room for kMaxLinks + 1 texts: the path, plus one for each followed link whose
        // target is still being read.
        if (m_nCount == m_texts.size()) return false;
        m_texts[m_nCount++] = text;
        return true;
    }
    // The next component ("." and empty ones are none); false when none is left.
    bool Next(std::string_view& part) {
        while (m_nCount > 0) {
            std::string_view& text = m_texts[m_nCount - 1];
            // find gives npos when no slash is left, and the min turns that into the size, so the
            // whole rest becomes the component: "a/b" gives "a", then "b".
            const size_t end = std::min(text.find('/'), text.size());
            part = text.substr(0, end);
            // Drops the component and its slash; the min keeps a last component with no slash
            // after it from going past the end.
            text.remove_prefix(std::min(end + 1, text.size()));
            // A used-up text is popped at once, so the count covers only texts that still hold
            // components, and a finished link target frees its slot.
            if (text.empty()) --m_nCount;
            if (IsComponent(part)) return true;
        }
        return false;
    }
    bool HasMore() const {
        // Scans every pending text without taking anything from it, to tell Follow whether the
        // entry just reached is the last on the path. A rest made only of "." and empty parts, as
        // in "link/./", counts as none.
        for (size_t i = m_nCount; i-- > 0;) {
            const std::string_view text = m_texts[i];
            for (size_t start = 0; start < text.size();) {
                const size_t end = std::min(text.find('/', start), text.size());
                if (IsComponent(text.substr(start, end - start))) return true;
                start = end + 1;
            }
        }
        return false;
    }

private:
    std::array<std::string_view, kMaxLinks + 1> m_texts;
    size_t m_nCount = 0;
};

// The last component of a path as written: the name of the entry it makes.
std::string_view NameOf(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    // rfind gives npos when there is no slash, and npos + 1 wraps to 0, so a bare name comes back
    // whole. "a/b/" gives "b", and "/" gives empty text.
    return path.substr(path.rfind('/') + 1);
}

// Gives the text before the last component: "a/b/" gives "a" and "/b" gives "/". A bare "b" gives
// ".", which Follow walks as the root because "." is skipped.
std::string_view FolderOf(std::string_view path) {
    while (path.size() > 1 && path.back() == '/') path.remove_suffix(1);
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

struct MemoryFileSource::Node {
    // A null parent makes the node its own parent, so ".." at the root stays at the root.
    explicit Node(EntryKind entryKind, Node* parent) : kind(entryKind), pParent(parent == nullptr ? this : parent) {}

    EntryKind kind;
    // The folder that holds it; the root is its own.
    Node* pParent;
    // A file's bytes: shared with the writers that have it open, which keep writing into them when
    // the file is replaced or removed, as an open file on disk does.
    std::shared_ptr<std::string> ptrBytes;
    // A link's target.
    std::string target;
    // A folder's entries.
    std::map<std::string, std::unique_ptr<Node>, std::less<>> entries;

    // insert_or_assign replaces any entry that already has the name, destroying its node and
    // everything under it; a new file gets its own empty byte string.
    Node* Add(std::string_view name, EntryKind entryKind) {
        auto node = std::make_unique<Node>(entryKind, this);
        if (entryKind == EntryKind::File) node->ptrBytes = std::make_shared<std::string>();
        return entries.insert_or_assign(std::string(name), std::move(node)).first->second.get();
    }
};

struct MemoryFileSource::Walk {
    // When missing is empty, this is the node the path names; otherwise it is the node under which
    // missing was looked up.
    Node* pNode;
    // Empty when the path was found.
    std::string_view missing;
    // The components after missing, left for MakeMissing and RealPath to consume.
    Pending rest;
    // A loop of links.
    bool bFailed = false;
};

class MemoryFileSource::Writer final : public FileWriter {
public:
    explicit Writer(std::shared_ptr<std::string> bytes) : m_ptrBytes(std::move(bytes)) {}

    bool Write(std::string_view bytes) override {
        // The string is null only after Close, so writes after Close fail.
        if (!m_ptrBytes) return false;
        m_ptrBytes->append(bytes);
        return true;
    }
    // Bytes go straight into the string, so there is nothing to flush; the call only reports
    // whether the writer is open.
    bool Flush() override { return m_ptrBytes != nullptr; }
    // Returns true only the first time; later calls find no string and return false.
    bool Close() override {
        const bool open = m_ptrBytes != nullptr;
        m_ptrBytes.reset();
        return open;
    }

private:
    std::shared_ptr<std::string> m_ptrBytes;
};

MemoryFileSource::MemoryFileSource() : m_ptrRoot(std::make_unique<Node>(EntryKind::Folder, nullptr)) {}
MemoryFileSource::~MemoryFileSource() = default;

// Erasing the root's entries destroys every other node, but byte strings held by open writers
// outlive their nodes.
void MemoryFileSource::Clear() { m_ptrRoot->entries.clear(); }

// Relative paths also start from the root. A followed link's target is pushed without moving the
// current node, so a relative target resolves from the link's folder. With /a/l linking to "../b",
// the walk stays at /a, steps to / on "..", and then finds b.
MemoryFileSource::Walk MemoryFileSource::Follow(std::string_view path, bool followLast) const {
    Walk walk{m_ptrRoot.get(), {}, Pending(path)};
    size_t links = 0;
    std::string_view part;
    while (walk.rest.Next(part)) {
        Node* const at = walk.pNode;
        // Only folders have entries to search. Below a file every part, ".." included, counts as
        // missing, so the walk stops with the file as pNode.
        const auto entry = at->kind == EntryKind::Folder ? at->entries.find(part) : at->entries.end();
        if (at->kind == EntryKind::Folder && part == "..") {
            walk.pNode = at->pParent;
            continue;
        }
        if (entry == at->entries.end()) {
            walk.missing = part;
            return walk;
        }
        Node* const next = entry->second.get();
        // A link in the middle of the path is always followed. The last one is followed only when
        // followLast is set; otherwise the link node itself is the result.
        if (next->kind == EntryKind::Link && (followLast || walk.rest.HasMore())) {
            // More than kMaxLinks links on one path, or a pending stack that is already full,
            // marks the walk failed, and callers treat that as a loop.
            if (++links > kMaxLinks || !walk.rest.Push(next->target)) {
                walk.bFailed = true;
                return walk;
            }
            // An absolute target restarts the walk from the root.
            if (next->target.starts_with('/')) walk.pNode = m_ptrRoot.get();
            continue;
        }
        walk.pNode = next;
    }
    return walk;
}

MemoryFileSource::Node* MemoryFileSource::Find(std::string_view path, bool followLast) const {
    const Walk walk = Follow(path, followLast);
    return walk.bFailed || !walk.missing.empty() ? nullptr : walk.pNode;
}

// The name is taken from the path's text and not resolved, so when it names a link the caller acts
// on the link itself; only the folder part is walked, links included. "/" and paths ending in "."
// or ".." have no usable name.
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

// Takes components from the walk's rest, so it must run on a fresh walk from Follow, and at most
// once on that walk.
MemoryFileSource::Node* MemoryFileSource::MakeMissing(Walk& walk, bool makeLast, std::string_view& last) {
    if (walk.bFailed) return nullptr;
    Node* at = walk.pNode;
    std::string_view part = walk.missing;
    // Nothing is missing, so the path already exists; with makeLast it counts as made only when it
    // is a folder.
    if (part.empty()) return makeLast && at->kind == EntryKind::Folder ? at : nullptr;
    for (;;) {
        // A non-folder can only turn up on the first pass, as a file found on the way. A ".."
        // among the missing parts is refused rather than made.
        if (at->kind != EntryKind::Folder || part == "..") return nullptr;
        std::string_view next;
        const bool more = walk.rest.Next(next);
        // Without makeLast the last missing part is not made: the folder it belongs in is
        // returned, with the part as its name.
        if (!more && !makeLast) {
            last = part;
            return at;
        }
        // Each missing part becomes a new folder, and the walk goes on inside it.
        at = at->Add(part, EntryKind::Folder);
        if (!more) return at;
        part = next;
    }
}

// Nodes do not store their own names, so each name is found by a linear search of the parent's
// entries; every node but the root sits in its parent's map. A node b in folder a under the root
// gives the names b and a, and then "/a/b".
std::string MemoryFileSource::PathOf(const Node* node) const {
    std::vector<std::string_view> names;
    for (; node != m_ptrRoot.get(); node = node->pParent) {
        const auto& siblings = node->pParent->entries;
        const auto self = std::find_if(siblings.begin(), siblings.end(),
                                       [&](const auto& entry) { return entry.second.get() == node; });
        names.push_back(self->first);
    }
    std::string path;
    for (auto name = names.rbegin(); name != names.rend(); ++name) (path += '/') += *name;
    // The root has no names, which gives "/".
    return path.empty() ? "/" : path;
}

bool MemoryFileSource::AddFile(std::string_view path, std::string_view content) {
    // The last component is not followed, so a link at the path is found as a link and refused
    // below rather than written through.
    Walk walk = Follow(path, false);
    if (walk.bFailed) return false;
    Node* file = walk.pNode;
    if (!walk.missing.empty()) {
        std::string_view name;
        Node* folder = MakeMissing(walk, false, name);
        if (folder == nullptr) return false;
        file = folder->Add(name, EntryKind::File);
    }
    // A folder or a link at the path is refused.
    if (file->kind != EntryKind::File) return false;
    // A fresh string is made instead of assigning into the old one, so writers still open on the
    // old file keep their own bytes and never see this content.
    file->ptrBytes = std::make_shared<std::string>(content);
    return true;
}

bool MemoryFileSource::AddFolder(std::string_view path) {
    // Following the last link lets a link to a folder count as that folder. An existing folder
    // succeeds with nothing made, and a link loop fails.
    Walk walk = Follow(path, true);
    std::string_view unused;
    return MakeMissing(walk, true, unused) != nullptr;
}

bool MemoryFileSource::AddLink(std::string_view path, std::string_view target) {
    Walk walk = Follow(path, false);
    std::string_view name;
    // Only a path with something missing goes on. A found entry fails, and so does a loop, which
    // leaves missing empty.
    Node* folder = walk.missing.empty() ? nullptr : MakeMissing(walk, false, name);
    if (folder == nullptr) return false;
    // The target is kept as text and is resolved only when a later walk follows the link.
    folder->Add(name, EntryKind::Link)->target = target;
    return true;
}

EntryKind MemoryFileSource::OwnKind(const std::string& path) const {
    // The last link is not followed, so a link reports Link even when its target is missing.
    const Node* node = Find(path, false);
    return node == nullptr ? EntryKind::Missing : node->kind;
}

EntryKind MemoryFileSource::Kind(const std::string& path) const {
    // A link is reported as its target's kind; a dangling link or a loop gives Missing.
    const Node* node = Find(path, true);
    return node == nullptr ? EntryKind::Missing : node->kind;
}

std::vector<FolderEntry> MemoryFileSource::List(const std::string& folder) const {
    std::vector<FolderEntry> entries;
    // A file found here has no entries, so it lists as empty, just like a missing folder. Names
    // come out in the map's byte order.
    const Node* node = Find(folder, true);
    if (node == nullptr) return entries;
    entries.reserve(node->entries.size());
    for (const auto& [name, entry] : node->entries) entries.push_back({name, entry->kind});
    return entries;
}

std::optional<std::string> MemoryFileSource::RealPath(const std::string& path) const {
    // The part of the path that exists is named by PathOf, with its links resolved; the rest is
    // appended as text.
    Walk walk = Follow(path, true);
    if (walk.bFailed) return std::nullopt;
    std::string real = PathOf(walk.pNode);
    if (walk.missing.empty()) return real;
    // What does not exist is worked out lexically.
    std::string_view part = walk.missing;
    do {
        if (part != "..") {
            // The root already ends in a slash.
            if (real.back() != '/') real += '/';
            real += part;
        } else if (real.size() > 1) {
            // ".." drops the last component but never the leading slash: "/a/b" becomes "/a", and
            // "/a" becomes "/" because rfind gives 0. With /a existing, "/a/x/../y" goes "/a/x",
            // then "/a", then "/a/y".
            real.erase(std::max<size_t>(real.rfind('/'), 1));
        }
    } while (walk.rest.Next(part));
    return real;
}

std::optional<std::string> MemoryFileSource::Read(const std::string& path) const {
    const Node* node = Find(path, true);
    if (node == nullptr || node->kind != EntryKind::File) return std::nullopt;
    // Returns a copy of the bytes, not the shared string.
    return *node->ptrBytes;
}

std::unique_ptr<FileWriter> MemoryFileSource::OpenWriter(const std::string& path, bool append) {
    // Links are followed, so a writer opened on a link writes into its target.
    Node* file = Find(path, true);
    if (file == nullptr) {
        std::string name;
        std::string why;
        // The folder part is resolved apart from the name, because Find does not tell a missing
        // parent from a missing last entry.
        Node* folder = FolderFor(path, name, why);
        // A link that names nothing is not followed to make its target.
        if (folder == nullptr || folder->entries.contains(name)) return nullptr;
        file = folder->Add(name, EntryKind::File);
    }
    // A folder at the path gives no writer.
    if (file->kind != EntryKind::File) return nullptr;
    // The string is cleared in place rather than replaced, so the file is also emptied for writers
    // already open on it.
    if (!append) file->ptrBytes->clear();
    return std::make_unique<Writer>(file->ptrBytes);
}

bool MemoryFileSource::Replace(const std::string& target, const std::string& temporary, std::string_view content,
                               std::string& why) {
    std::string temporaryName;
    // The temporary's name is cleared first: a file or link there is erased, and a folder there
    // stops the call. The content itself never goes through the temporary.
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
    // The target's name is not followed, so a link there is replaced by the file rather than
    // written through.
    Node* folder = FolderFor(target, name, why);
    if (folder == nullptr) return false;
    const auto existing = folder->entries.find(name);
    if (existing != folder->entries.end() && existing->second->kind == EntryKind::Folder) {
        why = "rename: Is a directory";
        return false;
    }
    // Add makes a new node with a new string, so writers open on the old target keep the old
    // bytes.
    folder->Add(name, EntryKind::File)->ptrBytes->assign(content);
    return true;
}

bool MemoryFileSource::RenameToNewName(const std::string& from, const std::string& to, std::string& why) {
    std::string fromName;
    std::string toName;
    Node* fromFolder = FolderFor(from, fromName, why);
    // The second FolderFor runs only when the first one succeeded, so why holds the first failure.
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
    // The node is moved out of the map before its entry is erased, so the node and anything it
    // holds survive the move.
    std::unique_ptr<Node> node = std::move(moving->second);
    fromFolder->entries.erase(moving);
    // Resetting the parent keeps PathOf and ".." correct at the new place, and a moved link's
    // relative target now resolves from its new folder.
    node->pParent = toFolder;
    toFolder->entries.emplace(toName, std::move(node));
    return true;
}

bool MemoryFileSource::Remove(const std::string& path, std::string& why) {
    std::string name;
    Node* folder = FolderFor(path, name, why);
    // A missing folder or entry counts as already removed and returns true, though FolderFor may
    // have set why.
    if (folder == nullptr) return true;
    const auto entry = folder->entries.find(name);
    if (entry == folder->entries.end()) return true;
    // Files, links and empty folders are erased; for a link, the link goes but not its target.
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
    const auto existing = folder->entries.find(name);
    if (existing == folder->entries.end()) {
        folder->Add(name, EntryKind::Folder);
        return true;
    }
    // An existing folder succeeds. Any other entry with that name is refused, a link to a folder
    // included, because its kind is Link.
    if (existing->second->kind == EntryKind::Folder) return true;
    why = "File exists";
    return false;
}

bool MemoryFileSource::MakePrivateFolders(const std::string& path, std::string& why) {
    // Builds the folders the way AddFolder does; every failure, a loop included, is reported as
    // "Not a directory".
    Walk walk = Follow(path, true);
    std::string_view unused;
    if (MakeMissing(walk, true, unused) != nullptr) return true;
    why = "Not a directory";
    return false;
}

}  // namespace tovrik
