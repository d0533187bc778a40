// The object as a state machine (entering states, running a state and returning from it) and its
// animation: frame sets stepped on the object's own timer, moving and resizing the object, and
// ending the state when the animation or its sound has played out.
#include "objects/GameObject.h"

#include "core/Text.h"
#include "objects/FramePosition.h"
#include "objects/SoundState.h"
#include "platform/Platform.h"
#include "shell/GlobalVariables.h"

#include <fmt/format.h>

namespace tovrik {
namespace {

// The object named "doctor" (in any case) still switches sound while off and may re-enter its
// current state.
bool IsDoctor(std::string_view name) { return EqualsNoCase(name, "doctor"); }

// Case-insensitive lookup by name; an absent name gives null.
template <typename T>
std::shared_ptr<T> LastNamed(const KeyedCollection<std::shared_ptr<T>>& collection, std::string_view name) {
    // Keys are unique, so the last match is the only one.
    const std::shared_ptr<T>* found = collection.Find(name);
    return found ? *found : nullptr;
}

// Declared early so SetAnimation can hand it to the platform timer service.
void AnimationTimerProc(platform::TimerId id);

}  // namespace

// ---------------------------------------------------------------------------------------------------
// States

std::string GameObject::ProcessState(std::string_view state) {
    // An unknown state leaves everything unchanged and returns the same "nothing" as success.
    const std::shared_ptr<ObjState>* found = m_colObjStates.Find(state);
    if (found == nullptr) return "nothing";
    // The outgoing state's sound is remembered so SwitchSound can stop it.
    if (m_ptrCurrObjState) m_strPrevSoundState = m_ptrCurrObjState->SoundState;
    m_ptrCurrObjState = *found;
    const std::shared_ptr<ObjState> entered = *found;
    // An object that is on switches sound and animation. An object that is off changes state
    // silently, except the doctor, whose sound still switches unless its name contains "subgame".
    if (ObjectOn) {
        SwitchSound(entered->SoundState);
        SetAnimation(entered->AnimationState);
    } else if (IsDoctor(ObjectName) && !ContainsNoCase(entered->SoundState, "subgame")) {
        SwitchSound(entered->SoundState);
    }
    return "nothing";
}

void GameObject::SwitchSound(std::string_view name) {
    if (EqualsNoCase(name, "unchanged")) return;
    // The previous sound is stopped even when the new name is "nothing"; only "unchanged" leaves
    // it playing.
    if (!EqualsNoCase(m_strPrevSoundState, "nothing")) {
        if (const std::shared_ptr<SoundState> previous = QuerySoundState(m_strPrevSoundState)) previous->StopSound();
    }
    if (EqualsNoCase(name, "nothing")) return;
    const std::shared_ptr<SoundState> sound = QuerySoundState(name);
    if (!sound) {
        // If the sound state is missing, nothing plays and m_strCurrSoundState keeps its old name.
        ReportOnce(fmt::format("no sound state '{}'", name));
        return;
    }
    sound->PlaySound();
    m_strCurrSoundState = std::string(name);
}

void GameObject::RunState(std::string_view X) {
    // Re-entering the current state is skipped, except for the doctor.
    if (EqualsNoCase(X, CurrentState()) && !IsDoctor(ObjectName)) return;
    // Only the state in force before a chain of runs is saved. For example, in "idle",
    // RunState("wave") pushes "idle"; a RunState("jump") before wave ends pushes nothing, so the
    // return is still to "idle".
    if (m_colStateQueue.empty()) m_colStateQueue.push_back(CurrentState());
    ProcessState(X);
}

// Called when an animation loop or its sound ends; it pops the saved state and enters it.
void GameObject::ProcessQueuedState() {
    if (m_colStateQueue.empty()) return;
    const std::string returnState = m_colStateQueue.back();
    m_colStateQueue.pop_back();
    // A patient ending an "-owww" state starts over at "default" and tells the doctor and
    // inventions to do the same, except on Easy, where the doctor is told to try again and the
    // saved state returns.
    if (EqualsNoCase(ObjectType, "patient") && ContainsNoCase(CurrentState(), "-owww")) {
        if (Globals().g_nDifficulty != Difficulty::Easy) {
            ProcessState("default");
            NotifyParent("toobj_doctor_runstate_startover");
            NotifyParent("totype_invention_changestate_default");
        } else {
            NotifyParent("toobj_doctor_runstate_tryagain");
            ProcessState(returnState);
        }
        return;
    }
    ProcessState(returnState);
}

std::shared_ptr<ObjState> GameObject::QueryObjState(std::string_view name) const {
    return LastNamed(m_colObjStates, name);
}
std::shared_ptr<SoundState> GameObject::QuerySoundState(std::string_view name) const {
    return LastNamed(m_colSoundStates, name);
}
std::shared_ptr<AnimationState> GameObject::QueryAnimationState(std::string_view name) const {
    return LastNamed(m_colAnimations, name);
}
std::shared_ptr<AnimationFrame> GameObject::QueryFrameState(std::string_view name) const {
    return LastNamed(m_colFrames, name);
}

// ---------------------------------------------------------------------------------------------------
// Animation

void GameObject::SetAnimation(std::string_view name) {
    // "unchanged" keeps the current animation. "nothing" stops the timer but keeps
    // m_strCurrAnimation and the frames shown.
    if (EqualsNoCase(name, "unchanged")) return;
    if (EqualsNoCase(name, "nothing")) {
        StopAnimationTimer();
        return;
    }
    // Asking for the running animation again does not restart it.
    if (EqualsNoCase(name, m_strCurrAnimation)) return;
    StopAnimationTimer();
    // After the timer is stopped, "terminate" and objects without a picture end here;
    // m_strCurrAnimation still names the previous animation.
    if (EqualsNoCase(name, "terminate") || m_bNoPicture) return;

    const std::shared_ptr<AnimationState> animation = QueryAnimationState(name);
    if (!animation) {
        ReportOnce(fmt::format("no animation state '{}'", name));
        return;
    }
    m_strCurrAnimation = std::string(name);
    animation->Reset();
    // Zero or one frame set needs no timer, and TimerID 0 marks that there is none.
    if (animation->GetNumFrames() < 2) {
        TimerID = 0;
        SetCurrentFrames(animation->GetCurrAnimationPos());
    } else {
        // A timer id of 0 means the start failed, so nothing is registered and the animation never
        // ticks. Registration under the id is what lets AnimationTimerProc find this object.
        TimerID = platform::CurrentPlatform().timers->StartTimer(animation->Interval, AnimationTimerProc);
        GlobalVariables& globals = Globals();
        if (TimerID != 0 && globals.g_colAnimatedObjects) {
            (void)globals.g_colAnimatedObjects->Add(TimerID, shared_from_this());
        }
    }
    // Applies the first frame set at once rather than on the first tick. This may also end the
    // state immediately if the loop already reports done.
    UpdateAnimationState();
}

void GameObject::StopAnimationTimer() {
    if (TimerID == 0) return;
    // The platform timer is killed only while a platform exists; the registry entry is always
    // removed.
    if (platform::HasCurrentPlatform()) platform::CurrentPlatform().timers->KillTimer(TimerID);
    if (auto& animated = Globals().g_colAnimatedObjects) animated->Remove(TimerID);
    TimerID = 0;
}

void GameObject::SetCurrentFrames(const std::vector<std::string>& names) {
    m_colCurrFrames.clear();
    for (const std::string& name : names) {
        if (name.empty()) continue;  // an empty frame set
        if (const std::shared_ptr<AnimationFrame>* frame = m_colFrames.Find(name)) {
            m_colCurrFrames.push_back(*frame);
        } else {
            ReportOnce(fmt::format("no frame '{}'", name));
        }
    }
}

void GameObject::UpdateAnimationState() {
    const std::shared_ptr<AnimationState> animation = QueryAnimationState(m_strCurrAnimation);
    if (!animation) return;
    const std::vector<std::string> names = animation->GetCurrAnimationPos();
    SetCurrentFrames(names);
    // noFirstName separates an empty first frame set, reported here, from a named frame that is
    // missing.
    const bool noFirstName = names.empty() || names.front().empty();
    const std::shared_ptr<AnimationFrame> first = noFirstName ? nullptr : QueryFrameState(names.front());
    if (!first) {
        // A named frame that is missing was reported by SetCurrentFrames already.
        if (noFirstName) {
            ReportOnce(fmt::format("the animation state '{}' has an empty first frame set", m_strCurrAnimation));
        }
        StopAnimationTimer();
        return;
    }
    // Only the first frame of the set sets texture coordinates, position and object size; the
    // other frames of the set are just shown and hit-tested.
    CurrentTextureXCoord = first->textureX;
    CurrentTextureYCoord = first->textureY;
    xpos = static_cast<int16_t>(ResolveFramePosition(xpos, first->ScreenX));
    ypos = static_cast<int16_t>(ResolveFramePosition(ypos, first->ScreenY));
    const image::PixelPoint size = first->ObjectSize();
    width = static_cast<int16_t>(size.nX);
    height = static_cast<int16_t>(size.nY);
    // The position advances after it is read, so the next tick shows the next frame set.
    animation->UpdateAnimationPos();

    // With no current sound name, or a sound state that is missing, the sound counts as not ended.
    bool soundEnded = false;
    if (!m_strCurrSoundState.empty()) {
        const std::shared_ptr<SoundState> sound = QuerySoundState(m_strCurrSoundState);
        soundEnded = sound && !sound->IsPlaying();
    }
    // When either the loop or the sound is done, the timer stops and the object returns to its
    // saved state.
    if (animation->IsLoopDone() || soundEnded) {
        StopAnimationTimer();
        ProcessQueuedState();
    }
}

namespace {

// Steps the object whose animation timer fired; a killed timer's id finds no object. An object is
// registered under its running timer's id and leaves as that timer stops, so the one registered
// under id is the one whose TimerID is id.
void AnimationTimerProc(platform::TimerId id) {
    GlobalVariables& globals = Globals();
    // Ticks are dropped while the app is inactive or after the registry is released.
    if (!globals.g_bAppActive || !globals.g_colAnimatedObjects) return;
    const std::shared_ptr<GameObject>* found = globals.g_colAnimatedObjects->Find(id);
    // The TimerID check drops an entry whose object has moved on to a different timer.
    if (found == nullptr || !*found || (*found)->TimerID != id) return;
    const std::shared_ptr<GameObject> object = *found;
    object->UpdateAnimationState();
}

}  // namespace

}  // namespace tovrik
