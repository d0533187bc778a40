// Checks of one loaded object that need nothing beyond the object and its files: its states against
// the animations, sounds and scripts it has, its animations against its frames, its frames against
// its picture, its regions against their frames, and its sound files.
#pragma once

#include "app/check/Findings.h"

#include <map>
#include <optional>
#include <string>

namespace tovrik {
class GameObject;
class SoundState;
}  // namespace tovrik

namespace tovrik::check {

// Decodes each sound file once, however many objects play it.
class SoundFiles {
public:
    // Why the sound file (a game path) cannot be played, or none when it can.
    std::optional<std::string> WhyUnplayable(const std::string& gamePath);
    int Count() const { return static_cast<int>(m_colResults.size()); }

private:
    std::map<std::string, std::optional<std::string>> m_colResults;
};

// Reports a sound state whose file is missing or does not decode, at its record.
void CheckSoundState(const SoundState& sound, SoundFiles& sounds, Findings& findings);

// How findings say that an object lacks something: "the object 'NAME' does not have", or for objects
// made in code from one data file (a play area's cells), which share their faults, "the cells made
// from it do not have".
std::string WhoLacks(const GameObject& object);

void CheckObjectParts(const GameObject& object, SoundFiles& sounds, Findings& findings);

}  // namespace tovrik::check
