// The files an object is loaded from: its data file and the state, animation, frames, region and
// sound files it names. Bad data throws DataError with the file and line; the factory reports it
// and skips the object. A missing file has shown its "not found" message: the load goes on as if
// the file were empty. Blank lines where a new record may start are skipped, so that an author's
// trailing empty line does not break an object.
#include "objects/GameObject.h"

#include "core/DataError.h"
#include "core/Diagnostics.h"
#include "core/GameEnded.h"
#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "objects/DShowObj.h"
#include "objects/FramePosition.h"
#include "objects/GlobalRegistries.h"
#include "objects/PathMacros.h"
#include "objects/SoundState.h"
#include "platform/Platform.h"
#include "shell/AppInfo.h"
#include "shell/GameFiles.h"

#include <map>

namespace tovrik {
namespace {

bool IsNothing(std::string_view text) { return EqualsNoCase(text, "nothing"); }

// The next line that is not blank, where a record may start; false at the end of the file.
bool NextRecordStart(TextStream& file, std::string& line) {
    while (file.TryReadLine(line)) {
        if (!Trim(line).empty()) return true;
    }
    return false;
}

int16_t ReadInt16(TextStream& file) { return ReadConverted<int16_t>(file, TextToInt16); }

int32_t ReadInt32(TextStream& file) { return ReadConverted<int32_t>(file, TextToInt32); }

template <typename T>
void AddUnique(KeyedCollection<T>& collection, const std::string& key, T value, const TextStream& file,
               std::string_view what) {
    if (!collection.Add(key, std::move(value))) {
        throw DataError(file.SourceName(), file.Line(), fmt::format("the {} '{}' is there twice", what, key));
    }
}

// The regions of a region file. quiet says whether reading it went without a report (the file was
// there, and was text).
std::vector<Region> ReadRegionFile(const std::string& path, bool& quiet) {
    std::vector<Region> regions;
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    quiet = file && file->FirstBinaryLine() == 0;
    if (!file) return regions;
    std::string name;
    if (!NextRecordStart(*file, name) || IsNothing(name)) return regions;
    do {
        Region region;
        region.Name = name;
        region.nSourceLine = file->Line();
        region.X1 = ReadInt16(*file);
        region.Y1 = ReadInt16(*file);
        region.X2 = ReadInt16(*file);
        region.Y2 = ReadInt16(*file);
        regions.push_back(std::move(region));
    } while (NextRecordStart(*file, name));
    return regions;
}

// The region files of one frames file, where many frames name the same one: each is read once. A
// file whose reading reported something (missing, or no text) is read again for every frame that
// names it, so that each of them still reports it.
class RegionFiles {
public:
    std::vector<Region> Regions(const std::string& path) {
        if (const auto found = m_read.find(path); found != m_read.end()) return found->second;
        bool quiet = false;
        std::vector<Region> regions = ReadRegionFile(path, quiet);
        if (quiet) m_read.emplace(path, regions);
        return regions;
    }

private:
    std::map<std::string, std::vector<Region>> m_read;
};

}  // namespace

void GameObject::LoadDataFile(const std::string& path) {
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    if (!file) return;
    std::string lines[4];
    for (std::string& line : lines) line = LoadCurrentDirectory(file->ReadLine());
    file->ReadLine();  // present, and ignored
    if (!IsNothing(lines[0])) LoadStateFile(lines[0]);
    if (!IsNothing(lines[1])) LoadAnimationFile(lines[1]);
    if (!IsNothing(lines[2])) LoadSoundFile(lines[2]);
    if (!IsNothing(lines[3])) LoadScriptFile(lines[3]);
}

void GameObject::LoadStateFile(const std::string& path) {
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    if (!file) return;
    std::string name;
    if (!NextRecordStart(*file, name)) {
        diag::ReportAt(path, 1, "the state file is empty (\"nothing\" says an object has no states)");
        return;
    }
    if (IsNothing(name)) return;
    do {
        if (file->AtEndOfStream()) break;  // a name alone at the end makes no state
        auto state = std::make_shared<ObjState>();
        state->Name = name;
        state->strSourceFile = path;
        state->nSourceLine = file->Line();
        state->SoundState = file->ReadLine();
        state->AnimationState = file->ReadLine();
        state->ScriptState = file->ReadLine();
        file->ReadLine();
        file->ReadLine();
        AddUnique(m_colObjStates, name, std::move(state), *file, "state");
    } while (NextRecordStart(*file, name));
}

void GameObject::LoadAnimationFile(const std::string& path) {
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    if (!file) return;
    const std::string picture =
        SF_replace(LoadCurrentDirectory(file->ReadLine()), "<rootobjectname>", GetRootObjectName(ObjectName));
    if (IsNothing(picture)) {
        PictureName = "nothing";
        m_bNoPicture = true;
        return;
    }
    PictureName = picture;
    m_bNoPicture = false;
    try {
        LoadPicture();
    } catch (const DataError& error) {
        throw error.HasPlace() ? error : error.At(path, 1);
    }
    const std::string frames = LoadCurrentDirectory(file->ReadLine());
    if (!IsNothing(frames)) LoadFramesFile(frames);

    std::string name;
    while (NextRecordStart(*file, name)) {
        auto animation = std::make_shared<AnimationState>();
        animation->Name = name;
        animation->strSourceFile = path;
        animation->nSourceLine = file->Line();
        animation->Interval = ReadInt16(*file);
        animation->SetLoopState(file->ReadLine());
        LoadCurrentDirectory(file->ReadLine());  // the directive line: expanded, then ignored
        for (std::string line = file->ReadLine(); !EqualsNoCase(line, "statedone"); line = file->ReadLine()) {
            animation->AddFrameSet(SplitNonEmpty(line, " "));
        }
        AddUnique(m_colAnimations, name, std::move(animation), *file, "animation state");
    }
}

void GameObject::LoadFramesFile(const std::string& path) {
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    if (!file) return;
    RegionFiles regionFiles;
    std::string nameLine;
    while (NextRecordStart(*file, nameLine)) {
        auto frame = std::make_shared<AnimationFrame>();
        frame->Name = Trim(nameLine);
        frame->strSourceFile = path;
        frame->nSourceLine = file->Line();
        const std::string region = file->ReadLine();
        if (EqualsNoCase(region, "virtual")) {
            frame->RegionName = "nothing";
            frame->IsVirt = true;
        } else if (IsNothing(region)) {
            frame->RegionName = "nothing";
        } else {
            frame->RegionName = frame->Name;
            frame->strRegionFile = LoadCurrentDirectory(region);
            AddUnique(m_colRegions, frame->Name, regionFiles.Regions(frame->strRegionFile), *file,
                      "region list of frame");
        }
        const PositionCode x = ParsePositionCode(file->ReadLine(), file->SourceName(), file->Line() + 1);
        if (x.bStablePlusZero) {
            diag::ReportAt(file->SourceName(), file->Line(), "an X position cannot be 'stable+0'; the game ends here");
            platform::CurrentPlatform().messageBoxes->Show(kAppTitle, "Error: Cannot have the line 'stable+0'",
                                                           platform::MessageBoxButtons::Ok);
            throw GameEnded{1};
        }
        const PositionCode y = ParsePositionCode(file->ReadLine(), file->SourceName(), file->Line() + 1);
        frame->ScreenX = x.nScreen;
        frame->FrameSetWidth = x.nFrameSetSize;
        frame->ScreenY = y.nScreen;
        frame->FrameSetHeight = y.nFrameSetSize;
        frame->textureX = ReadInt32(*file);
        frame->textureY = ReadInt32(*file);
        frame->width = ReadInt32(*file);
        frame->height = ReadInt32(*file);
        file->ReadLine();
        const std::string key = frame->Name;
        AddUnique(m_colFrames, key, std::move(frame), *file, "frame");
    }
}

void GameObject::LoadSoundFile(const std::string& path) {
    m_ptrDShowObj = std::make_shared<DShowObj>();
    const std::unique_ptr<TextStream> file = OpenTextFile(path, IOMode::ForReading, false);
    if (!file) return;
    std::string name;
    while (NextRecordStart(*file, name)) {
        const int recordLine = file->Line();
        const std::string soundFile = file->ReadLine();
        const std::string loopState = file->ReadLine();
        const std::string options = file->ReadLine();
        const bool globalName = ContainsNoCase(name, "globalsound_");
        if (globalName || ContainsNoCase(soundFile, "globalsound_")) {
            const std::string registered = SF_remove(globalName ? name : soundFile, "globalsound_");
            std::shared_ptr<SoundState> global = FindGlobalSoundState(registered);
            if (!global) {
                throw DataError(file->SourceName(), file->Line() - 3,
                                fmt::format("no global sound state '{}'", registered));
            }
            const std::string key = globalName ? global->Name : name;
            AddUnique(m_colSoundStates, key, std::move(global), *file, "sound state");
            continue;
        }
        auto sound = std::make_shared<SoundState>();
        sound->Name = name;
        sound->strSourceFile = path;
        sound->nSourceLine = recordLine;
        sound->SetParent(shared_from_this());
        sound->Initialize(LoadCurrentDirectory(SF_replace(soundFile, "<objectname>", ObjectName)), false);
        sound->SetLoopState(loopState);
        for (const std::string& word : SplitNonEmpty(options, " ")) {
            if (EqualsNoCase(SF_splitLeft(word, "_"), "load")) sound->LoadSound();
        }
        AddUnique(m_colSoundStates, name, std::move(sound), *file, "sound state");
    }
}

}  // namespace tovrik
