/*
 * Builds a game object from its header and data files, applies preferences lines, and builds its
 * children from a children file whose lines name either a header path or a registered global
 * object. Loading runs in a fixed order (directory, names and depth, data file, size from the
 * first frame, preferences, children), so paths and sizes exist before they are used. Children are
 * kept by name and added only when that makes no loop. Switching on or off walks the tree through
 * snapshots, and Release empties an object unless it is a registered global and the release is not
 * final.
 */
#include "objects/GameObject.h"

#include "core/DataError.h"
#include "core/Diagnostics.h"
#include "core/GameArea.h"
#include "core/Numbers.h"
#include "core/StringFunctions.h"
#include "core/Text.h"
#include "image/Bitmap.h"
#include "objects/DShowObj.h"
#include "objects/GlobalRegistries.h"
#include "objects/ObjectFactory.h"
#include "objects/PathMacros.h"
#include "objects/SoundState.h"
#include "platform/RenderSurface.h"
#include "shell/GameFiles.h"

#include <algorithm>
#include <unordered_set>

namespace tovrik {

GameObject::GameObject() = default;

// The last reference is gone: what the object holds goes with it. (Release is not called here: the
// registries may be going away at the same moment, and nothing is left to unlink.)
GameObject::~GameObject() = default;

std::string GameObject::CurrentState() const { return m_ptrCurrObjState ? m_ptrCurrObjState->Name : ""; }

void GameObject::AddAnimationState(std::shared_ptr<AnimationState> animation, std::string_view key) {
    // Add refuses a key already taken; the duplicate is reported once per key through ReportOnce.
    if (!m_colAnimations.Add(key, std::move(animation))) {
        ReportOnce(fmt::format("the animation state '{}' is there twice", key));
    }
}

void GameObject::ReportOnce(const std::string& what) {
    // A linear search over every text reported so far; the list only grows while the object lives.
    if (std::find(m_colReported.begin(), m_colReported.end(), what) != m_colReported.end()) return;
    m_colReported.push_back(what);
    diag::Warn("{}: {}", ObjectName, what);
}

std::string GameObject::LoadCurrentDirectory(std::string_view fileName) const {
    return ExpandObjectPath(m_strCurrentDirectory, ObjectNames{ObjectName, ObjectType}, fileName);
}

// ---------------------------------------------------------------------------------------------------
// Loading

void GameObject::LoadObject(ObjectHeader& header, std::weak_ptr<ObjectParent> parent) {
    // Set first: LoadCurrentDirectory, which expands the children file's paths, works against it.
    m_strCurrentDirectory = DirectoryPart(header.strDataFile);
    ObjectType = header.strType;
    ObjectName = header.strName;
    xpos = 0;
    ypos = 0;
    m_nDepth = header.nDepth;
    Parent = std::move(parent);

    // "nothing" means no file wherever a path may stand.
    if (!EqualsNoCase(header.strDataFile, "nothing")) LoadDataFile(header.strDataFile);

    m_strCurrAnimation.clear();
    if (EqualsNoCase(PictureName, "nothing")) PictureHandle.reset();

    // Items are counted from 1: the first frame's size becomes the object's size, and with no
    // frames the object covers the whole game area.
    if (const std::shared_ptr<AnimationFrame>* first = m_colFrames.Item(1)) {
        const image::PixelPoint size = (*first)->ObjectSize();
        this->width = static_cast<int16_t>(size.nX);
        this->height = static_cast<int16_t>(size.nY);
    } else {
        this->width = kGameWidth;
        this->height = kGameHeight;
    }
    header.nWidth = this->width;
    header.nHeight = this->height;
    m_nLoadWidth = this->width;
    m_nLoadHeight = this->height;

    // Preferences come before children, so the object's state is entered first; AddChildObject
    // turns a child on only when this object is on.
    ApplyPreferences(header.strPreferences);
    LoadChildrenObjects(header.strChildrenFile);
}

void GameObject::ApplyPreferences(std::string_view line, GameObject* target) {
    GameObject& object = target != nullptr ? *target : *this;
    std::string state = "default";
    std::optional<std::string> runstate;
    bool visibilitySet = false;
    // Each space-separated word is key_value: 'xpos_10' sets xpos to 10, a third piece as in
    // 'a_b_c' is ignored, and words with unknown keys (such as a child line's header path) change
    // nothing.
    for (const std::string& word : SplitNonEmpty(line, " ")) {
        const std::vector<std::string> pieces = SplitNonEmpty(word, "_");
        const std::string key = pieces.empty() ? "" : pieces[0];
        const std::string value = pieces.size() > 1 ? pieces[1] : "";
        if (EqualsNoCase(key, "visible")) {
            // A visible word counts as set even when its value is neither on nor off, which leaves
            // Visible as it was; with no such word the object ends visible.
            visibilitySet = true;
            if (EqualsNoCase(value, "on")) object.Visible = true;
            if (EqualsNoCase(value, "off")) object.Visible = false;
        } else if (EqualsNoCase(key, "depth")) {
            m_nDepth = TextToInt16(value).value_or(m_nDepth);
        } else if (EqualsNoCase(key, "state")) {
            state = value;
        } else if (EqualsNoCase(key, "runstate")) {
            runstate = value;
        } else if (EqualsNoCase(key, "xpos") || EqualsNoCase(key, "ypos")) {
            std::string why;
            const std::optional<int16_t> number = TextToInt16(value, &why);
            // Unlike depth, a bad position throws, after the earlier words of the line have
            // already taken effect.
            if (!number) throw DataError(fmt::format("preference '{}': {}", word, why));
            (EqualsNoCase(key, "xpos") ? object.xpos : object.ypos) = *number;
        }
    }
    // The inner object's own state change: a kind's additions are not involved.
    object.GameObject::ProcessState(state);
    if (runstate) {
        // runstate goes through the message path with no child, after the state is entered.
        object.HandleMessage("runstate_" + *runstate, nullptr);
    }
    if (!visibilitySet) object.Visible = true;
}

std::shared_ptr<GameObject> GameObject::CreateChildFromHeader(const std::string& headerPath,
                                                              std::string_view childrenFile, int line) {
    if (!MayBuildChild(headerPath, childrenFile, line)) return nullptr;
    // weak_from_this is empty unless this object is owned by a shared_ptr; the child then has no
    // parent link.
    return CreateObjectFromHeader(headerPath, weak_from_this());
}

void GameObject::LoadChildrenObjects(const std::string& fileName) {
    if (EqualsNoCase(fileName, "nothing")) return;
    const std::unique_ptr<TextStream> file = OpenTextFile(fileName, IOMode::ForReading, false);
    if (!file) return;
    std::string line;
    while (file->TryReadLine(line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty()) continue;  // an author's blank line
        const std::string firstWord = SF_splitLeft(trimmed, " ");
        std::shared_ptr<GameObject> child;
        // Any line with 'GlobalObject' anywhere in it, in any case, takes this route;
        // 'GlobalObject_Door' looks up the global named Door.
        if (ContainsNoCase(trimmed, "GlobalObject")) {
            const std::vector<std::string> pieces = SplitNonEmpty(firstWord, "_");
            child = pieces.size() > 1 ? FindGlobalObject(pieces[1]) : nullptr;
            if (!child) {
                diag::ReportAt(fileName, file->Line(), fmt::format("no global object '{}'", firstWord));
            }
        } else {
            child = CreateChildFromHeader(LoadCurrentDirectory(firstWord), fileName, file->Line());
        }
        if (!child) continue;
        try {
            // Preferences reach the child before it is added, a global object too, whose one
            // shared instance then changes in every tree it hangs in; a bad line is reported and
            // the child is left out.
            ApplyPreferences(trimmed, child.get());
        } catch (const DataError& error) {
            diag::ReportAt(fileName, file->Line(), error.What());
            continue;
        }
        AddChildObject(child);
    }
}

// ---------------------------------------------------------------------------------------------------
// Children

std::vector<std::shared_ptr<GameObject>> GameObject::ChildrenSnapshot() const {
    std::vector<std::shared_ptr<GameObject>> children;
    children.reserve(Children.Count());
    // Copies of the shared pointers: a child removed during the walk stays alive, and the walk
    // does not see later changes.
    for (const auto& entry : Children) children.push_back(entry.value);
    return children;
}

bool GameObject::IsInSubtreeOf(const GameObject& candidate) const {
    // Global objects may hang in several places, so an object is visited once; the walk stays off the stack.
    std::vector<const GameObject*> pending{&candidate};
    // The set also ends the walk on a loop already in the tree.
    std::unordered_set<const GameObject*> seen{&candidate};
    while (!pending.empty()) {
        const GameObject* object = pending.back();
        pending.pop_back();
        if (object == this) return true;
        for (const auto& entry : object->Children) {
            if (seen.insert(entry.value.get()).second) pending.push_back(entry.value.get());
        }
    }
    return false;
}

void GameObject::AddChildObject(std::shared_ptr<GameObject> newObject) {
    // A null child or a name already taken is dropped without a report.
    if (!newObject || Children.Contains(newObject->ObjectName)) return;
    if (IsInSubtreeOf(*newObject)) {
        diag::Warn("{}: '{}' cannot be its own descendant; it is not added", ObjectName, newObject->ObjectName);
        return;
    }
    // The reference stays valid once the pointer is moved into the collection, which then owns the
    // child.
    GameObject& child = *newObject;
    (void)Children.Add(child.ObjectName, std::move(newObject));
    if (ObjectOn) child.TurnOn();
}

void GameObject::RemoveChild(std::string_view Name) {
    const size_t index = Children.IndexOf(Name);
    // IndexOf gives 0 when there is no such child; indexes start at 1.
    if (index == 0) return;
    // The local copy keeps the child alive through TurnOff, and the index is looked up again after
    // it.
    const std::shared_ptr<GameObject> child = *Children.Item(index);
    child->TurnOff();
    Children.RemoveAt(Children.IndexOf(Name));
}

// ---------------------------------------------------------------------------------------------------
// On, off, release

void GameObject::TurnOn() {
    ObjectOn = true;
    ProcessState(CurrentState());
    for (const auto& child : ChildrenSnapshot()) {
        // Each child's parent link is set again, since Release breaks it; a global object hanging
        // in several trees ends with whichever parent turned it on last.
        child->Parent = weak_from_this();
        child->TurnOn();
    }
}

void GameObject::TurnOff() {
    ObjectOn = false;
    StopAnimationTimer();
    if (!m_strCurrSoundState.empty()) {
        if (const std::shared_ptr<SoundState> sound = QuerySoundState(m_strCurrSoundState)) sound->StopSound();
    }
    m_strCurrAnimation.clear();
    // A state started by RunState has not ended: its return state is entered before the queue is
    // emptied, so the object is left in that state while off.
    if (!m_colStateQueue.empty()) {
        const std::string queued = m_colStateQueue.front();
        ProcessState(queued);
        m_colStateQueue.clear();
    }
    for (const auto& child : ChildrenSnapshot()) child->TurnOff();
}

void GameObject::Release(bool finalRelease) {
    // A registered global object survives a non-final release, so releasing one tree does not
    // empty it for the others.
    if (!finalRelease && GlobalObjectExists(ObjectName)) return;
    for (auto& entry : Children) {
        // Children are released non-final before the collection is cleared, so global children are
        // left intact.
        if (entry.value) entry.value->Release(false);
    }
    PictureHandle.reset();
    m_hPictureBitmap.reset();
    m_ptrPictureDD.reset();
    Parent.reset();
    m_ptrCurrObjState.reset();
    m_colAnimations.Clear();
    m_colObjStates.Clear();
    m_colSoundStates.Clear();
    m_colScriptStates.Clear();
    m_colFrames.Clear();
    m_colRegions.Clear();
    Children.Clear();
    m_colCurrFrames.clear();
    m_colStateQueue.clear();
    m_ptrDShowObj.reset();
}

}  // namespace tovrik
