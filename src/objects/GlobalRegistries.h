// Lookups in the global registries: the objects, sounds, scripts and pictures shared by every screen
// (held in GlobalVariables). Names compare without regard to case; a name that is not registered,
// or a registry that does not exist (before start-up, after shutdown), gives none.
#pragma once

#include "objects/PictureSurfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tovrik {

class GameObject;
class ObjectParent;
class ScriptState;
class SoundState;

std::shared_ptr<GameObject> FindGlobalObject(std::string_view name);
std::shared_ptr<SoundState> FindGlobalSoundState(std::string_view name);
std::shared_ptr<ScriptState> FindGlobalScriptState(std::string_view name);
std::shared_ptr<PictureReference> FindGlobalPicture(std::string_view name);

// Whether a global object of that name is registered; false while the globals are being released.
bool GlobalObjectExists(std::string_view name);

// A path line of a registry file: its directory macros expanded against the line's own directory.
std::string ExpandRegistryPath(std::string_view line);

// The registry files of "\Info\". A record whose name is registered already is reported and the
// first kept; a record cut short by the end of the file is reported and ends the file. One progress
// tick per sound state and per object.
void LoadGlobalSoundStates();
void LoadGlobalScriptStates();
void LoadGlobalPictures();
// Builds the objects whose header paths file lists, with the game logic layer as their parent.
void LoadGlobalGameObjects(std::string_view file, std::weak_ptr<ObjectParent> parent);

// Empty registries of global objects, sound and script states, pictures and animated objects: the
// state before the registry files are read.
void EmptyGlobalRegistries();
// Reads every registry file into the (empty) registries in the game's order: sound states, script
// states, pictures, global objects, hotspot objects; the objects get parent. A progress tick follows
// each of the first four files.
void LoadGlobalRegistries(const std::weak_ptr<ObjectParent>& parent);
// Releases every global object for good and drops the registries (those that exist).
void ReleaseGlobalRegistries();

}  // namespace tovrik
