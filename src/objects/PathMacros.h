// Path macros of the object files. Paths in an object's files are written relative to the object's
// own directory or the shared folder, and may carry the object's name:
//   "<CurrentDirectory>\"  the directory of the object's data file
//   "<PreviousDirectory>\" that directory less its last folder
//   "<GlobalDirectory>\"   "\Info\GlobalReferences\"
//   "<RootObjectName>\", "<ObjectName>", "<ObjectType>"  the object's names
// At most one directory macro and one name macro are expanded, the first of each group in that order.
#pragma once

#include <string>
#include <string_view>

namespace tovrik {

inline constexpr const char* kGlobalDirectory = "\\Info\\GlobalReferences\\";

// Expands the first directory macro found in line against currentDirectory (a game path that begins
// and ends with a backslash).
std::string ExpandDirectoryMacro(std::string_view currentDirectory, std::string_view line);

// Header file lines 7 and 8: the directory macros against the header's own directory.
inline std::string ExpandHeaderPath(std::string_view headerDirectory, std::string_view line) {
    return ExpandDirectoryMacro(headerDirectory, line);
}

struct ObjectNames {
    std::string_view objectName;
    std::string_view objectType;
};
// Both groups in the context of an object: its directory and names.
std::string ExpandObjectPath(std::string_view currentDirectory, const ObjectNames& names, std::string_view line);

// The directory part of a path: everything up to and including its last backslash ("" when none).
std::string DirectoryPart(std::string_view path);

// The name less its first "tool", "cursor" and "object" (in that order, any case).
std::string GetRootObjectName(std::string_view objectName);
// The name less its first "tool" and first "cursor".
std::string GetToolRootName(std::string_view name);

}  // namespace tovrik
