/*
 * Builds, queries and tears down the global registries held in GlobalVariables: objects, sound
 * states, script states, pictures and animated objects, each a case-insensitive keyed collection
 * of shared pointers. The loaders read fixed-length records from files under "\Info\", and each
 * record becomes one entry. A name that is already registered is reported, and the first entry is
 * kept. A missing registry is created on first registration, and lookups in a missing one give
 * null. While ReleaseGlobalRegistries releases the objects it raises g_bReleasingObjects, so
 * GlobalObjectExists answers false; it then drops every registry.
 */
#include "objects/GlobalRegistries.h"

#include "core/Diagnostics.h"
#include "core/Text.h"
#include "objects/GameObject.h"
#include "objects/ObjectFactory.h"
#include "objects/PathMacros.h"
#include "objects/PictureSurfaces.h"
#include "objects/SoundState.h"
#include "platform/Platform.h"
#include "scripting/ScriptFiles.h"
#include "shell/GameFiles.h"
#include "shell/GlobalVariables.h"
#include "shell/StartupProgress.h"

#include <fmt/format.h>

namespace tovrik {
namespace {

template <typename T>
std::shared_ptr<T> FindIn(const Registry<T>& registry, std::string_view name) {
    // A registry that has not been made yet, or has already been reset, gives null rather than
    // being dereferenced.
    if (!registry) return nullptr;
    const std::shared_ptr<T>* found = registry->Find(name);
    return found ? *found : nullptr;
}

template <typename T>
Registry<T> EmptyRegistry() {
    return std::make_unique<KeyedCollection<std::shared_ptr<T>>>();
}

}  // namespace

std::shared_ptr<GameObject> FindGlobalObject(std::string_view name) {
    return FindIn(Globals().g_colGlobalObjects, name);
}

std::shared_ptr<SoundState> FindGlobalSoundState(std::string_view name) {
    return FindIn(Globals().g_colGlobalSoundStates, name);
}

std::shared_ptr<ScriptState> FindGlobalScriptState(std::string_view name) {
    return FindIn(Globals().g_colGlobalScriptStates, name);
}

std::shared_ptr<PictureReference> FindGlobalPicture(std::string_view name) {
    return FindIn(Globals().g_colGlobalPictures, name);
}

bool GlobalObjectExists(std::string_view name) {
    // During release this is false, so objects being torn down do not see each other as present.
    const GlobalVariables& globals = Globals();
    return !globals.g_bReleasingObjects && globals.g_colGlobalObjects &&
           globals.g_colGlobalObjects->Contains(name);
}

// The line's directory part is the base that its directory macros expand against.
std::string ExpandRegistryPath(std::string_view line) { return ExpandDirectoryMacro(DirectoryPart(line), line); }

namespace {

// Reads the records of a registry file, each lines long; read(record) handles one. A record cut
// short ends the file with a report.
void ReadRecords(std::string_view path, size_t lines,
                 const std::function<void(const std::vector<std::string>&, const TextStream&)>& read) {
    // A file that cannot be opened reads nothing, and this function adds no report of its own.
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    if (!file) return;
    std::vector<std::string> record;
    while (file->TryReadRecord(lines, record)) read(record, *file);
    // The report points at the line after the last one read, which is where the missing lines of
    // the record would start.
    if (!record.empty()) diag::ReportAt(path, file->Line() + 1, "the file ends inside a record");
}

template <typename T>
Registry<T>& Ensure(Registry<T>& registry) {
    // Creates the registry on demand, so the loaders also work when EmptyGlobalRegistries has not
    // run.
    if (!registry) registry = std::make_unique<KeyedCollection<std::shared_ptr<T>>>();
    return registry;
}

template <typename T>
void Register(Registry<T>& registry, const std::string& name, std::shared_ptr<T> entry, const TextStream& file) {
    // Add fails on a duplicate name; the earlier entry stays and the report names the current file
    // line.
    if (!Ensure(registry)->Add(name, std::move(entry))) {
        diag::ReportAt(file.SourceName(), file.Line(), fmt::format("'{}' is registered already; the first is kept", name));
    }
}

}  // namespace

void LoadGlobalSoundStates() {
    ReadRecords("\\Info\\globalsoundstates.txt", 4, [](const std::vector<std::string>& record, const TextStream& file) {
        auto sound = std::make_shared<SoundState>();
        sound->Name = record[0];
        sound->strSourceFile = file.SourceName();
        sound->nSourceLine = file.Line() - 3;
        sound->Initialize(ExpandRegistryPath(record[1]), true);
        // The record's third line holds the loop setting.
        sound->SetLoopState(record[2]);
        Register(Globals().g_colGlobalSoundStates, record[0], std::move(sound), file);
        ProgressTick();
    });
}

void LoadGlobalScriptStates() {
    // Script states go through the scripting loader, which fills the registry (created here if
    // needed) directly.
    LoadGlobalScriptStates("\\Info\\globalscriptstates.txt", ExpandRegistryPath, *Ensure(Globals().g_colGlobalScriptStates));
}

void LoadGlobalPictures() {
    ReadRecords("\\Info\\globalpictures.txt", 3, [](const std::vector<std::string>& record, const TextStream& file) {
        auto picture = std::make_shared<PictureReference>();
        picture->m_strName = record[0];
        picture->m_strObjectPicture = ExpandRegistryPath(record[1]);
        // Bitmaps and surfaces are loaded only under DirectX; otherwise only the expanded path is
        // kept.
        if (Globals().g_bDirectX) {
            const std::optional<std::string> path = CurrentGameDirectory().FindExisting(picture->m_strObjectPicture);
            if (path) picture->m_ptrPictureBitmap = LoadPictureFile(*path);
            if (picture->m_ptrPictureBitmap) {
                picture->m_ptrPictureDD = MakePictureSurface(picture->m_ptrPictureBitmap, true);
            } else {
                diag::ReportAt(file.SourceName(), file.Line() - 1,
                               fmt::format("the picture {} cannot be loaded", picture->m_strObjectPicture));
            }
        }
        Register(Globals().g_colGlobalPictures, record[0], std::move(picture), file);
    });
}

void LoadGlobalGameObjects(std::string_view file, std::weak_ptr<ObjectParent> parent) {
    const std::string path = fmt::format("\\Info\\{}", file);
    const ObjectBatch oneGo;
    ReadRecords(path, 1, [&](const std::vector<std::string>& record, const TextStream& stream) {
        // A header that yields no object is skipped without a registry entry, but it still counts
        // a progress tick.
        std::shared_ptr<GameObject> object = CreateObjectFromHeader(Trim(record[0]), parent);
        if (object) {
            // The name is copied out before the pointer is moved into Register.
            const std::string name = object->ObjectName;
            Register(Globals().g_colGlobalObjects, name, std::move(object), stream);
        }
        ProgressTick();
    });
}

void EmptyGlobalRegistries() {
    GlobalVariables& globals = Globals();
    globals.g_colGlobalObjects = EmptyRegistry<GameObject>();
    globals.g_colGlobalSoundStates = EmptyRegistry<SoundState>();
    globals.g_colGlobalScriptStates = EmptyRegistry<ScriptState>();
    globals.g_colGlobalPictures = EmptyRegistry<PictureReference>();
    // The animated-object registry is emptied along with the others, so no stale timer ids remain.
    globals.g_colAnimatedObjects = std::make_unique<AnimatedObjects>();
}

void LoadGlobalRegistries(const std::weak_ptr<ObjectParent>& parent) {
    LoadGlobalSoundStates();
    // One tick between files, in addition to the per-record ticks inside the sound and object
    // loaders.
    ProgressTick();
    LoadGlobalScriptStates();
    ProgressTick();
    LoadGlobalPictures();
    ProgressTick();
    LoadGlobalGameObjects("globalgameobjects.txt", parent);
    ProgressTick();
    LoadGlobalGameObjects("globalHotspotobjects.txt", parent);
}

void ReleaseGlobalRegistries() {
    GlobalVariables& globals = Globals();
    // Set only while each object's Release(true) runs, so lookups made during release find no
    // global object.
    globals.g_bReleasingObjects = true;
    if (globals.g_colGlobalObjects) {
        for (const auto& entry : *globals.g_colGlobalObjects) entry.value->Release(true);
    }
    globals.g_bReleasingObjects = false;
    // Once these are reset, every Find function and GlobalObjectExists gives none until the
    // registries are rebuilt.
    globals.g_colGlobalObjects.reset();
    globals.g_colGlobalSoundStates.reset();
    globals.g_colGlobalScriptStates.reset();
    globals.g_colGlobalPictures.reset();
    globals.g_colAnimatedObjects.reset();
}

}  // namespace tovrik
