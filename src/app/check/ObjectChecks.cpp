/*
 * Checks one loaded object against its own parts and files, reporting each mismatch through
 * Findings at the record that names it. CheckObjectParts runs four independent passes in a fixed
 * order: state names against the sound states, scripts and animations; animation frames against
 * the frame table; frames against their regions and picture; and the object's own sound states
 * against their files. SoundFiles is shared across objects and caches one verdict per sound path,
 * so a file played by many objects is looked up and decoded only once. WhoLacks supplies the
 * common wording for anything an object is missing.
 */
#include "app/check/ObjectChecks.h"

#include "audio/SoundCache.h"
#include "core/Text.h"
#include "image/Bitmap.h"
#include "objects/GameObject.h"
#include "objects/GlobalRegistries.h"
#include "objects/SoundState.h"
#include "platform/Platform.h"
#include "shell/GameFiles.h"

#include <fmt/format.h>

#include <cstdlib>
#include <initializer_list>

namespace tovrik::check {
namespace {

// Corner colours this close to the transparent colour (per channel), but not it, look like a
// cut-out that a paint program's colour conversion spoilt.
constexpr int kNearTransparent = 8;

// Case-insensitive membership test, used to let reserved words such as "nothing" pass without
// being looked up.
bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> words) {
    for (std::string_view word : words) {
        if (EqualsNoCase(name, word)) return true;
    }
    return false;
}

void CheckStates(const GameObject& object, Findings& findings) {
    // Each state's three references are checked separately, so one state can report up to three
    // problems. The reserved words differ per kind: a sound may be "nothing" or "unchanged", a
    // script only "nothing", and an animation also "terminate".
    for (const auto& entry : object.m_colObjStates) {
        const ObjState& state = *entry.value;
        const auto lacks = [&](std::string_view part, const std::string& name) {
            findings.ProblemAt(state.strSourceFile, state.nSourceLine,
                               fmt::format("the state '{}' names the {} '{}', which {}", state.Name,
                                           part, name, WhoLacks(object)));
        };
        if (!IsOneOf(state.SoundState, {"nothing", "unchanged"}) && !object.QuerySoundState(state.SoundState)) {
            lacks("sound state", state.SoundState);
        }
        if (!IsOneOf(state.ScriptState, {"nothing"}) && !object.m_colScriptStates.Contains(state.ScriptState)) {
            lacks("script", state.ScriptState);
        }
        // An object without a picture has no animations to look up, so its animation names are not
        // checked at all.
        if (!object.m_bNoPicture && !IsOneOf(state.AnimationState, {"nothing", "unchanged", "terminate"}) &&
            !object.QueryAnimationState(state.AnimationState)) {
            lacks("animation", state.AnimationState);
        }
    }
}

void CheckAnimations(const GameObject& object, Findings& findings) {
    for (const auto& entry : object.m_colAnimations) {
        const AnimationState& animation = *entry.value;
        std::vector<std::string> frames;
        animation.EnumerateAllFrames(frames);
        // Every frame name the animation enumerates is looked up on its own, and each one the
        // frame table lacks gives its own problem at the animation's record.
        for (const std::string& frame : frames) {
            if (object.QueryFrameState(frame)) continue;
            findings.ProblemAt(animation.strSourceFile, animation.nSourceLine,
                               fmt::format("the animation '{}' shows the frame '{}', which the frames file does not have",
                                           animation.Name, frame));
        }
    }
}

bool IsNearTransparent(image::Rgb colour) {
    const auto near = [](int channel, int wanted) { return std::abs(channel - wanted) <= kNearTransparent; };
    constexpr image::Rgb key = image::kTransparentColour;
    // A colour equal to the key is the real transparent colour and does not count. Otherwise every
    // channel must lie within kNearTransparent of the key's: a red 5 above the key's, with green
    // and blue equal, counts; a red 9 off does not.
    return colour != key && near(colour.nRed, key.nRed) && near(colour.nGreen, key.nGreen) && near(colour.nBlue, key.nBlue);
}

// A frame whose four corners share one colour just beside the transparent one was meant to be cut
// out and will be drawn as a grey box.
void CheckCutOut(const AnimationFrame& frame, const image::Bitmap& picture, const GameObject& object,
                 Findings& findings) {
    // Inclusive corner coordinates: textureX 10 and width 4 give right 13. The caller guarantees
    // width and height above zero and the frame inside the picture.
    const int right = frame.textureX + frame.width - 1;
    const int bottom = frame.textureY + frame.height - 1;
    const std::optional<image::Rgb> corner = picture.PixelAt(frame.textureX, frame.textureY);
    // A missing or ordinary top-left corner ends the check, so only near-transparent colours are
    // compared further.
    if (!corner || !IsNearTransparent(*corner)) return;
    for (const auto& [x, y] : {std::pair{right, frame.textureY}, {frame.textureX, bottom}, {right, bottom}}) {
        // The optionals are compared whole, so a missing pixel also differs and stops the check;
        // the warning needs all four corners alike.
        if (picture.PixelAt(x, y) != corner) return;
    }
    findings.WarningAt(frame.strSourceFile, frame.nSourceLine,
                       fmt::format("the frame '{}' of {} has corners of RGB({}, {}, {}), beside the transparent "
                                   "RGB(200, 200, 200): its background will show",
                                   frame.Name, object.PictureName, corner->nRed, corner->nGreen, corner->nBlue));
}

void CheckRegions(const AnimationFrame& frame, const GameObject& object, Findings& findings) {
    const std::vector<Region>* regions = object.m_colRegions.Find(frame.RegionName);
    if (regions == nullptr) return;
    for (const Region& region : *regions) {
        // A region is reported only when it misses the frame entirely or is inverted. On a 32 x 32
        // frame, (40, 0)-(50, 10) is reported because X1 > 32, while (32, 0)-(50, 10) is not,
        // since a region starting exactly at the width still counts as touching.
        const bool outside = region.X2 < 0 || region.Y2 < 0 || region.X1 > frame.width || region.Y1 > frame.height ||
                             region.X1 > region.X2 || region.Y1 > region.Y2;
        if (!outside) continue;
        findings.ProblemAt(frame.strRegionFile, region.nSourceLine,
                           fmt::format("the region '{}' ({}, {})-({}, {}) lies on no point of the frame '{}' ({} x {})",
                                       region.Name, region.X1, region.Y1, region.X2, region.Y2, frame.Name, frame.width,
                                       frame.height));
    }
}

void CheckFrames(const GameObject& object, Findings& findings) {
    const image::Bitmap* picture = object.m_hPictureBitmap.get();
    for (const auto& entry : object.m_colFrames) {
        const AnimationFrame& frame = *entry.value;
        // Regions are checked for every frame, virtual ones and those of objects with no loaded
        // picture included; only the picture checks below are skipped for them.
        CheckRegions(frame, object, findings);
        if (frame.IsVirt || picture == nullptr) continue;
        // A 64-wide picture holds a frame at x 48 of width 16 (48 + 16 = 64), but not one of width
        // 17.
        const bool inside = frame.textureX >= 0 && frame.textureY >= 0 && frame.width >= 0 && frame.height >= 0 &&
                            frame.textureX + frame.width <= picture->Width() &&
                            frame.textureY + frame.height <= picture->Height();
        if (!inside) {
            findings.ProblemAt(frame.strSourceFile, frame.nSourceLine,
                               fmt::format("the frame '{}' ({}, {}, {} x {}) reaches outside its picture {} ({} x {})",
                                           frame.Name, frame.textureX, frame.textureY, frame.width, frame.height,
                                           object.PictureName, picture->Width(), picture->Height()));
            // A frame outside its picture is not sampled for corners, because its corner pixels
            // may not exist.
            continue;
        }
        // Empty frames have no corners: width - 1 would fall before textureX.
        if (frame.width > 0 && frame.height > 0) CheckCutOut(frame, *picture, object, findings);
    }
}

void CheckSounds(const GameObject& object, SoundFiles& sounds, Findings& findings) {
    for (const auto& entry : object.m_colSoundStates) {
        // Global sound states are checked with their registry.
        if (FindGlobalSoundState(entry.value->Name) == entry.value) continue;
        CheckSoundState(*entry.value, sounds, findings);
    }
}

}  // namespace

std::string WhoLacks(const GameObject& object) {
    // An empty header file path selects the wording for objects made from one data file, the play
    // area's cells.
    return object.m_strHeaderFile.empty() ? std::string("the cells made from it do not have")
                                          : fmt::format("the object '{}' does not have", object.ObjectName);
}

std::optional<std::string> SoundFiles::WhyUnplayable(const std::string& gamePath) {
    // The cache key is lowercased, so paths that differ only in case share one verdict; Count
    // therefore counts distinct paths regardless of case.
    const std::string key = ToLower(gamePath);
    // Both outcomes are cached: a playable file is stored as none, so it is never looked up or
    // decoded again.
    if (const auto found = m_colResults.find(key); found != m_colResults.end()) return found->second;
    std::optional<std::string> why;
    const std::optional<std::string> file = CurrentGameDirectory().FindExisting(gamePath);
    if (!file) {
        why = fmt::format("the sound file {} does not exist", gamePath);
    } else {
        std::string error;
        // The error text filled in by the media layer's sound cache becomes part of the reason.
        if (!platform::CurrentPlatform().media->Sounds().Get(*file, error)) {
            why = fmt::format("the sound file {} cannot be decoded: {}", gamePath, error);
        }
    }
    m_colResults.emplace(key, why);
    return why;
}

void CheckSoundState(const SoundState& sound, SoundFiles& sounds, Findings& findings) {
    // A state with no sound file plays nothing, so there is nothing to check.
    if (sound.Sound.empty()) return;
    if (const std::optional<std::string> why = sounds.WhyUnplayable(sound.Sound)) {
        findings.ProblemAt(sound.strSourceFile, sound.nSourceLine, fmt::format("sound state '{}': {}", sound.Name, *why));
    }
}

void CheckObjectParts(const GameObject& object, SoundFiles& sounds, Findings& findings) {
    CheckStates(object, findings);
    CheckAnimations(object, findings);
    CheckFrames(object, findings);
    CheckSounds(object, sounds, findings);
}

}  // namespace tovrik::check
