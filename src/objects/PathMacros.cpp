/*
 * Expands the directory and name macros of object file paths by string replacement, and cuts paths
 * into their directory and names. ExpandObjectPath runs the directory group first and then the
 * name group on its result. Each group stops at the first of its macros that it finds.
 */
#include "objects/PathMacros.h"

#include "core/StringFunctions.h"
#include "core/Text.h"
#include "scripting/NameRules.h"


namespace tovrik {
namespace {

// The directory less its last folder: everything up to and including its second-last backslash.
std::string PreviousDirectory(std::string_view directory) {
    if (directory.empty()) return "";
    const size_t last = directory.find_last_of('\\', directory.size() - 1);
    // Example: for "\Game\Rooms\" the last backslash is at 11 and the second-last at 5, which
    // gives "\Game\". "\Game\" gives "\". A lone "\" or a path with no backslash gives "".
    if (last == std::string_view::npos || last == 0) return "";
    const size_t secondLast = directory.find_last_of('\\', last - 1);
    return secondLast == std::string_view::npos ? "" : std::string(directory.substr(0, secondLast + 1));
}

std::string ExpandNameMacro(const ObjectNames& names, std::string_view line) {
    // RootObjectName is tested first, so a line holding it keeps any "<ObjectName>" or
    // "<ObjectType>" unexpanded.
    if (ContainsNoCase(line, "<RootObjectName>\\")) {
        return SF_replace(line, "<RootObjectName>\\", GetRootObjectName(names.objectName) + "\\");
    }
    if (ContainsNoCase(line, "<ObjectName>")) return SF_replace(line, "<ObjectName>", names.objectName);
    if (ContainsNoCase(line, "<ObjectType>")) return SF_replace(line, "<ObjectType>", names.objectType);
    return std::string(line);
}

}  // namespace

std::string ExpandDirectoryMacro(std::string_view currentDirectory, std::string_view line) {
    if (ContainsNoCase(line, "<CurrentDirectory>\\")) {
        // currentDirectory ends with a backslash, so dropping the macro's own backslash leaves
        // exactly one: "\Game\Rooms\" and "<CurrentDirectory>\pic.bmp" give "\Game\Rooms\pic.bmp".
        return std::string(currentDirectory) + SF_remove(line, "<CurrentDirectory>\\");
    }
    if (ContainsNoCase(line, "<PreviousDirectory>\\")) {
        return PreviousDirectory(currentDirectory) + SF_remove(line, "<PreviousDirectory>\\");
    }
    if (ContainsNoCase(line, "<GlobalDirectory>\\")) {
        return kGlobalDirectory + SF_remove(line, "<GlobalDirectory>\\");
    }
    return std::string(line);
}

std::string ExpandObjectPath(std::string_view currentDirectory, const ObjectNames& names, std::string_view line) {
    return ExpandNameMacro(names, ExpandDirectoryMacro(currentDirectory, line));
}

std::string DirectoryPart(std::string_view path) {
    const size_t last = path.find_last_of('\\');
    return last == std::string_view::npos ? "" : std::string(path.substr(0, last + 1));
}

std::string GetRootObjectName(std::string_view objectName) { return RootObjectName(objectName); }

std::string GetToolRootName(std::string_view name) { return SF_remove(SF_remove(name, "tool"), "cursor"); }

}  // namespace tovrik
