// The game object: everything the player sees is a tree of these, a screen at the root.
//
// An object is loaded from its header file by the factory (ObjectFactory.h), reads its data file
// and the state, animation, frames, region, sound and script files it names, then builds its
// children from its children file. It is a small state machine (ProcessState, RunState), animates
// on its own timer, answers pointer actions through its state's script and talks to other objects
// by messages. Object kinds derive from it and override the few operations they add to.
//
// Ownership: an object owns its children, states, animations, frames, regions, sound states and
// scripts; global objects, sounds and scripts are shared with the registries. The parent link is
// not owning: Release breaks it.
#pragma once

#include "core/KeyedCollection.h"
#include "objects/AnimationFrame.h"
#include "objects/AnimationState.h"
#include "objects/FrameCopy.h"
#include "objects/ObjState.h"
#include "objects/ObjectParent.h"
#include "objects/PictureSurfaces.h"
#include "objects/Region.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

class DShowObj;
class GameObjectMemento;
class ScriptState;
class SoundState;
class TextStream;

// The nine lines of an object's header file as the factory reads them; the line with no use is not
// kept. Paths are expanded against the header's directory.
struct ObjectHeader {
    std::string strType;
    std::string strName;
    int16_t nDepth = 0;
    // The header's size; loading replaces it with the size the frames give.
    int16_t nWidth = 0;
    int16_t nHeight = 0;
    std::string strDataFile;
    std::string strChildrenFile;
    std::string strPreferences;
};

class GameObject : public ObjectParent, public std::enable_shared_from_this<GameObject> {
public:
    GameObject();
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // --- Fields, in the order of the object's record -----------------------------------------
    std::shared_ptr<ObjState> m_ptrCurrObjState;
    // Directory of the data file, a game path beginning and ending with a backslash.
    std::string m_strCurrentDirectory;
    std::string m_strCurrAnimation;
    int32_t CurrentTextureXCoord = -1;
    int32_t CurrentTextureYCoord = 0;
    int32_t TimerID = 0;
    KeyedCollection<std::shared_ptr<AnimationState>> m_colAnimations;
    KeyedCollection<std::shared_ptr<ObjState>> m_colObjStates;
    KeyedCollection<std::shared_ptr<SoundState>> m_colSoundStates;
    KeyedCollection<std::shared_ptr<ScriptState>> m_colScriptStates;
    KeyedCollection<std::shared_ptr<AnimationFrame>> m_colFrames;
    KeyedCollection<std::vector<Region>> m_colRegions;
    int16_t xpos = 0;
    int16_t ypos = 0;
    int16_t height = -1;
    int16_t width = 0;
    std::string ObjectName;
    std::string ObjectType;
    // The picture on the bitmap drawing path; none on the other path or without a picture.
    std::shared_ptr<image::Bitmap> PictureHandle;
    // Game path of the picture, or "nothing".
    std::string PictureName;
    bool m_bNoPicture = false;
    int16_t m_nDepth = 0;
    bool Visible = true;
    std::weak_ptr<ObjectParent> Parent;
    // The picture as a surface of the graphics device (the accelerated drawing path).
    std::shared_ptr<platform::RenderSurface> m_ptrPictureDD;
    std::string m_strPrevSoundState = "nothing";
    std::string m_strCurrSoundState;
    KeyedCollection<std::shared_ptr<GameObject>> Children;
    // A readable copy of the picture on both drawing paths: hit tests read its pixels. Shared by
    // every object that names the same file, so never written.
    std::shared_ptr<image::Bitmap> m_hPictureBitmap;
    int16_t m_nLoadWidth = 0;
    int16_t m_nLoadHeight = 0;
    std::vector<std::shared_ptr<AnimationFrame>> m_colCurrFrames;
    // At most one name: the state to return to when a state started by RunState has ended.
    std::vector<std::string> m_colStateQueue;
    std::string m_strCurrRegion;
    bool ObjectOn = false;
    // The media player that the object's own sound states share.
    std::shared_ptr<DShowObj> m_ptrDShowObj;
    std::string m_strLastAction;
    // The header file the factory built the object from (a game path); empty for objects made in code.
    std::string m_strHeaderFile;

    // --- Identity ---------------------------------------------------------------------------------
    std::string CurrentState() const;
    std::shared_ptr<DShowObj> GetDShowObj() const { return m_ptrDShowObj; }
    std::shared_ptr<ObjectParent> GetParent() const { return Parent.lock(); }
    void SetParent(std::weak_ptr<ObjectParent> parent) { Parent = std::move(parent); }
    void AddAnimationState(std::shared_ptr<AnimationState> animation, std::string_view key);

    // ObjectParent
    bool IsGameLogicLayer() const override { return false; }
    std::string ParentName() const override { return ObjectName; }

    // --- Loading (the object's files) ---------------------------------------------------------------
    // Loads the object from its header's data file (a game path) and builds its children. The
    // header's width and height go back out as the object's size. Bad data throws DataError.
    virtual void LoadObject(ObjectHeader& header, std::weak_ptr<ObjectParent> parent);
    // Applies a preferences line to target (the object itself when none), see the load sequence.
    void ApplyPreferences(std::string_view line, GameObject* target = nullptr);
    void LoadChildrenObjects(const std::string& fileName);
    // The child a children-file line names; none, with a report at that line, when building it would
    // loop or nest too deep.
    std::shared_ptr<GameObject> CreateChildFromHeader(const std::string& headerPath, std::string_view childrenFile,
                                                      int line);
    // Expands the path macros of a line of this object's files.
    std::string LoadCurrentDirectory(std::string_view fileName) const;

    // --- Children -------------------------------------------------------------------------------------
    virtual void AddChildObject(std::shared_ptr<GameObject> newObject);
    // The children as they are now: a walk that may change them (a screen change, a removal) walks this.
    std::vector<std::shared_ptr<GameObject>> ChildrenSnapshot() const;
    virtual void RemoveChild(std::string_view Name);
    // Whether this object is candidate or lies in candidate's subtree: adding candidate as a child
    // would then make the tree a loop (an object its own descendant), which switching on never leaves.
    bool IsInSubtreeOf(const GameObject& candidate) const;

    // --- Switching on and off, releasing --------------------------------------------------------
    virtual void TurnOn();
    virtual void TurnOff();
    // Breaks every link and frees the pictures. A registered global object is released only when
    // finalRelease is true (or while the globals are being released at shutdown).
    virtual void Release(bool finalRelease);

    // --- States -----------------------------------------------------------------------------------------
    // Enters a state; always answers "nothing".
    virtual std::string ProcessState(std::string_view state);
    void SwitchSound(std::string_view name);
    void RunState(std::string_view X);
    void ProcessQueuedState();
    std::shared_ptr<ObjState> QueryObjState(std::string_view name) const;
    std::shared_ptr<SoundState> QuerySoundState(std::string_view name) const;
    std::shared_ptr<AnimationState> QueryAnimationState(std::string_view name) const;
    std::shared_ptr<AnimationFrame> QueryFrameState(std::string_view name) const;

    // --- Animation ---------------------------------------------------------------------------------
    void SetAnimation(std::string_view name);
    void StopAnimationTimer();
    void SetCurrentFrames(const std::vector<std::string>& names);
    // One animation step: the next frames, the object's position and size, and the end of the state.
    virtual void UpdateAnimationState();

    // --- Pointer actions ----------------------------------------------------------------------------
    // Whether (x, y) is on one of the current frames, on a pixel that is not transparent. y = -1
    // asks about the horizontal extent only.
    virtual bool AreWeOnTheObject(int16_t x, int16_t y);
    // The region under the point, or ""; also kept in m_strCurrRegion.
    std::string FindAssociatedRegion(int16_t x, int16_t y);
    // Delivers a pointer action to the object and its visible children; (-1, -1) is a broadcast.
    virtual void UpdateGameObject(int16_t x, int16_t y, std::string_view action);
    std::string PeekCurrentState(int16_t x, int16_t y, std::string_view action);

    // --- Messages -----------------------------------------------------------------------------------
    void HandleMessage(std::string_view message, GameObject* child) override;
    void NotifyParent(std::string_view message);
    void NotifyChild(std::string_view message, std::string_view className);

    // --- Scripts ------------------------------------------------------------------------------------
    // Interprets one action line of a script with this object as the object.
    virtual void Interpret(std::string_view statement);
    // Runs the script of the current state with the action; "nothing" runs none.
    void RunStateScript(std::string_view action);
    // Runs the scripts of that name with the action "nothing".
    void RunNamedScript(std::string_view name);

    // A copy of one frame of the picture, or none when there is no such frame or picture.
    std::unique_ptr<image::Bitmap> GetFrameAsObject(std::string_view framename) const;

    // --- Drawing ------------------------------------------------------------------------------------
    // Draws the object and its visible children, children placed by this object's position, on the
    // accelerated path: keyed copies onto a surface of the graphics device, clipped to 800 x 600.
    void RefreshDirectXDD(platform::RenderSurface& target, int16_t offsetX, int16_t offsetY);
    // The copies RefreshDirectXDD makes, in order, appended to copies without making them.
    void CollectFrameCopies(std::vector<FrameCopy>& copies, int16_t offsetX, int16_t offsetY);
    // The same on the bitmap path: opaque copies into a bitmap in memory.
    void Refresh(image::Bitmap& target, int16_t offsetX, int16_t offsetY);

    // --- Mementos -----------------------------------------------------------------------------------
    virtual void CreateMemento(GameObjectMemento& memento) const;
    virtual void LoadMemento(const GameObjectMemento& memento);
    // Reads a memento's "begin" line and gives the object name on the line after it.
    static std::string GetObjHeader(TextStream& savedFile);

    // Whether every state of the object and its children names sound, animation and script states
    // (and frames) that exist. Changes and reports nothing: a check for authors' tools and tests.
    bool Verify() const;

protected:
    // Reports a problem with this object's data once per distinct text ("object: what").
    void ReportOnce(const std::string& what);

private:
    friend struct BaseMessageRows;

    void LoadDataFile(const std::string& path);
    void LoadStateFile(const std::string& path);
    void LoadAnimationFile(const std::string& path);
    void LoadFramesFile(const std::string& path);
    void LoadSoundFile(const std::string& path);
    void LoadScriptFile(const std::string& path);
    void LoadPicture();
    // The picture pixel at (x, y) is the transparent colour; a pixel that cannot be read is not.
    bool IsTransparentAt(int32_t x, int32_t y) const;
    void ForEachChild(std::string_view name, bool byType, const std::function<void(GameObject&)>& action);

    // A memento is being applied to this object (LoadMemento is running on it).
    bool m_bApplyingMemento = false;

    std::vector<std::string> m_colReported;
};

}  // namespace tovrik
