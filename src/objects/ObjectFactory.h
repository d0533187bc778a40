// The object factory: builds an object of the right kind from its header file.
//
// A header file holds nine lines: type string, object name, depth, an unused number, width and
// height (replaced by the size the frames give), data file path, children file path (or "nothing")
// and a preferences line. Paths may use the directory macros, against the header's own directory.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tovrik {

class GameObject;
class ObjectParent;

using ObjectMaker = std::shared_ptr<GameObject> (*)();

// The maker of a kind: a fresh, unloaded object of it.
template <typename Kind>
std::shared_ptr<GameObject> MakeObject() {
    return std::make_shared<Kind>();
}

// A kind of object as a layer lists its kinds: the type string and the maker.
struct ObjectKind {
    std::string_view typeString;
    ObjectMaker make;
};

// Makes a type string (compared without regard to case) a kind of object: the object layer's own
// kinds are known from the start, a higher layer registers its kinds where they are built. A kind
// registered again takes the new maker. A null maker makes a type string known that builds no object:
// its headers are skipped without a report.
void RegisterObjectKind(std::string_view typeString, ObjectMaker make);
void RegisterObjectKinds(std::span<const ObjectKind> kinds);

// The kind of object a type string makes (ignoring case), as a fresh unloaded object; none for type
// strings that make no object.
std::shared_ptr<GameObject> CreateObjectOfType(std::string_view typeString);

// Objects built inside one another (children files naming children files) nest at most this deep.
inline constexpr size_t kMaxObjectNesting = 32;
// Objects built in one go (one header with everything below it, or one list of headers built in an
// ObjectBatch) are at most this many: children files that name the same headers several times over
// would otherwise multiply at every level.
inline constexpr size_t kMaxObjectsInOneGo = 10000;

// While it lives, the headers built one after another count as one go (a list of global objects).
class ObjectBatch {
public:
    ObjectBatch();
    ~ObjectBatch();
    ObjectBatch(const ObjectBatch&) = delete;
    ObjectBatch& operator=(const ObjectBatch&) = delete;
};

// Whether the header at headerPath may be built as a child now, named on line of childrenFile. Not
// when it is being built already further up (a loop of children files), when the nesting is too deep,
// or when this go has built all the objects it may; each is reported at that line, the last once a go.
bool MayBuildChild(const std::string& headerPath, std::string_view childrenFile, int line);

// Builds and loads the object whose header file is at headerPath (a game path). None when the type
// makes no object or the object's data is bad (reported as "file:line: what").
std::shared_ptr<GameObject> CreateObjectFromHeader(const std::string& headerPath, std::weak_ptr<ObjectParent> parent);

}  // namespace tovrik
