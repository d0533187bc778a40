// The object factory: builds an object of the right kind from its header file.
//
// A header file holds nine lines: type string, object name, depth, an unused number, width and
// height (replaced by the size the frames give), data file path, children file path (or "nothing")
// and a preferences line. Paths may use the directory macros, against the header's own directory.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tovrik {

class GameObject;
class ObjectParent;

// The kind of object a type string makes (ignoring case), as a fresh unloaded object; none for type
// strings that make no object.
std::shared_ptr<GameObject> CreateObjectOfType(std::string_view typeString);

// Builds and loads the object whose header file is at headerPath (a game path). None when the type
// makes no object or the object's data is bad (reported as "file:line: what").
std::shared_ptr<GameObject> CreateObjectFromHeader(const std::string& headerPath, std::weak_ptr<ObjectParent> parent);

}  // namespace tovrik
