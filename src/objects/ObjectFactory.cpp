#include "objects/ObjectFactory.h"

#include "core/DataError.h"
#include "core/Diagnostics.h"
#include "core/Numbers.h"
#include "core/Text.h"
#include "objects/BodyViewObject.h"
#include "objects/ButtonObject.h"
#include "objects/MenuObject.h"
#include "objects/PathMacros.h"
#include "objects/PatientObject.h"
#include "objects/ScreenObject.h"
#include "objects/SubgameObject.h"
#include "objects/ToolObject.h"
#include "shell/GameFiles.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

namespace tovrik {
namespace {

struct KindEntry {
    std::string type;
    ObjectMaker make;
};

// The object layer's own kinds; higher layers register theirs at start-up.
constexpr ObjectKind kOwnKinds[] = {
    {"hall", MakeObject<ScreenObject>},
    {"overlay", MakeObject<ScreenObject>},
    {"dialog", MakeObject<ButtonObject>},
    {"button", MakeObject<ButtonObject>},
    {"Invention", MakeObject<ButtonObject>},
    {"key", MakeObject<ButtonObject>},
    {"subgame", MakeObject<SubgameObject>},
    {"doctor", MakeObject<PatientObject>},
    {"patient", MakeObject<PatientObject>},
    {"menu", MakeObject<MenuObject>},
    {"tool", MakeObject<ToolObject>},
    {"bodyview", MakeObject<BodyViewObject>},
};

// Every kind known, by type string (compared without regard to case).
std::vector<KindEntry>& Kinds() {
    static std::vector<KindEntry> kinds = [] {
        std::vector<KindEntry> own;
        for (const ObjectKind& kind : kOwnKinds) own.push_back({std::string(kind.typeString), kind.make});
        return own;
    }();
    return kinds;
}

KindEntry* FindKind(std::string_view typeString) {
    for (KindEntry& entry : Kinds()) {
        if (EqualsNoCase(entry.type, typeString)) return &entry;
    }
    return nullptr;
}

int16_t ReadHeaderNumber(TextStream& file) { return ReadConverted<int16_t>(file, HeaderNumber); }

// The objects being built right now, in one go.
struct BuildInProgress {
    // The headers being built, outermost first, each as the file it names (so that two spellings of one
    // path are one header).
    std::vector<std::string> headers;
    // The batches open.
    int batches = 0;
    // Objects begun in this go so far.
    size_t objects = 0;
    // This go's objects ran out and that was reported.
    bool bFullReported = false;

    // A header or a batch begins; when nothing else is open, so does a new go.
    void Begin() {
        if (!headers.empty() || batches > 0) return;
        objects = 0;
        bFullReported = false;
    }
};

BuildInProgress& Building() {
    static BuildInProgress building;
    return building;
}

// Whether lexical normalisation leaves the path as it is: no doubled separator and no "." or ".."
// component. The game directory's paths are so unless the directory itself was named otherwise.
bool IsLexicallyNormal(std::string_view path) {
    if (path.find("//") != std::string_view::npos) return false;
    for (size_t start = 0; start <= path.size();) {
        const size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string HeaderIdentity(const std::string& headerPath) {
    std::optional<std::string> file = CurrentGameDirectory().FindExisting(headerPath);
    if (!file) return ToLower(headerPath);
    return IsLexicallyNormal(*file) ? std::move(*file) : std::filesystem::path(*file).lexically_normal().string();
}

// Marks a header as being built for as long as it lives.
class HeaderInProgress {
public:
    explicit HeaderInProgress(const std::string& headerPath) {
        BuildInProgress& building = Building();
        building.Begin();
        ++building.objects;
        building.headers.push_back(HeaderIdentity(headerPath));
    }
    ~HeaderInProgress() { Building().headers.pop_back(); }
    HeaderInProgress(const HeaderInProgress&) = delete;
    HeaderInProgress& operator=(const HeaderInProgress&) = delete;
};

}  // namespace

ObjectBatch::ObjectBatch() {
    Building().Begin();
    ++Building().batches;
}

ObjectBatch::~ObjectBatch() { --Building().batches; }

bool MayBuildChild(const std::string& headerPath, std::string_view childrenFile, int line) {
    BuildInProgress& building = Building();
    if (building.headers.size() >= kMaxObjectNesting) {
        diag::ReportAt(childrenFile, line,
                       fmt::format("{} would nest objects more than {} deep; it is left out", headerPath, kMaxObjectNesting));
        return false;
    }
    if (building.objects >= kMaxObjectsInOneGo) {
        if (!std::exchange(building.bFullReported, true)) {
            diag::ReportAt(childrenFile, line,
                           fmt::format("{} would make more than {} objects in one go (a header with all below it, "
                                       "or a list of global objects); it and every later child are left out",
                                       headerPath, kMaxObjectsInOneGo));
        }
        return false;
    }
    if (std::find(building.headers.begin(), building.headers.end(), HeaderIdentity(headerPath)) !=
        building.headers.end()) {
        diag::ReportAt(childrenFile, line,
                       fmt::format("{} is already being built above this line (a loop of children files); it is left out",
                                   headerPath));
        return false;
    }
    return true;
}

void RegisterObjectKind(std::string_view typeString, ObjectMaker make) {
    if (KindEntry* kind = FindKind(typeString)) {
        kind->make = make;
    } else {
        Kinds().push_back({std::string(typeString), make});
    }
}

void RegisterObjectKinds(std::span<const ObjectKind> kinds) {
    for (const ObjectKind& kind : kinds) RegisterObjectKind(kind.typeString, kind.make);
}

std::shared_ptr<GameObject> CreateObjectOfType(std::string_view typeString) {
    const KindEntry* kind = FindKind(typeString);
    return kind != nullptr && kind->make != nullptr ? kind->make() : nullptr;
}

std::shared_ptr<GameObject> CreateObjectFromHeader(const std::string& headerPath, std::weak_ptr<ObjectParent> parent) {
    const std::string headerDirectory = DirectoryPart(headerPath);
    const std::unique_ptr<TextStream> file = OpenTextFile(headerPath, IOMode::ForReading, false);
    if (!file) return nullptr;
    const HeaderInProgress building(headerPath);
    try {
        ObjectHeader header;
        header.strType = file->ReadLine();
        header.strName = file->ReadLine();
        header.nDepth = ReadHeaderNumber(*file);
        ReadHeaderNumber(*file);
        header.nWidth = ReadHeaderNumber(*file);
        header.nHeight = ReadHeaderNumber(*file);
        header.strDataFile = ExpandHeaderPath(headerDirectory, file->ReadLine());
        header.strChildrenFile = ExpandHeaderPath(headerDirectory, file->ReadLine());
        header.strPreferences = file->ReadLine();
        const std::string& type = header.strType;

        const KindEntry* kind = FindKind(type);
        if (kind == nullptr) {
            diag::ReportAt(headerPath, 1, fmt::format("'{}' is no type of object", type));
            return nullptr;
        }
        std::shared_ptr<GameObject> object = CreateObjectOfType(type);
        if (!object) return nullptr;
        object->m_strHeaderFile = headerPath;
        try {
            object->LoadObject(header, std::move(parent));
        } catch (const DataError& error) {
            // A problem without a place came from the preferences line.
            throw error.HasPlace() ? error : error.At(headerPath, 9);
        }
        return object;
    } catch (const DataError& error) {
        diag::Report(Severity::Warning, fmt::format("{} (the object of {} is left out)", error.what(), headerPath));
        return nullptr;
    }
}

}  // namespace tovrik
