// Reading script files: the lines of one script (with its sub-scripts), the global script registry
// file and an object's own script file.
//
// Both registry formats are three-line records: a name, a path, a line that is ignored. Paths are
// game paths after expansion by the caller's expander (the directory macros belong to the objects
// layer). A missing file shows the "not found" message and reads as empty; a record cut short by the
// end of its file is reported and ends the file (records read before it stay). Reports say
// "file:line: what".
#pragma once

#include "scripting/ScriptObject.h"
#include "scripting/ScriptState.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrik {

// Expands the path macros in one path line and gives the game path it names.
using PathExpander = std::function<std::string(std::string_view line)>;

// The lines of the script file at path. A line containing "subscript" is replaced by all the lines of
// the file its second word names (expanded with expandSubscript); lines of that file are taken as
// they are, "subscript" lines included.
std::vector<std::string> ReadScriptLines(std::string_view path, const PathExpander& expandSubscript);

// Reads the global script registry file at registryPath ("\Info\globalscriptstates.txt"): each record
// names a script and its file, which is read (expand: the registry's path expansion, for record and
// sub-script paths alike), parsed and added to registry. A name already registered keeps its first
// script; the later record is reported and skipped.
void LoadGlobalScriptStates(std::string_view registryPath, const PathExpander& expand,
                            ScriptStateCollection& registry);

// Reads an object's script file at path into scripts. In a record's name, "<objectname>" and
// "<objecttype>" become the object's name and type; a name containing "globalscript_" refers to the
// shared script of globalScripts named by the rest (an unknown one is reported and skipped).
// Otherwise the second line (its "<objectname>" replaced, then expanded with the object's expander)
// names the script's file. A name used twice keeps its first script; the later record is reported.
void LoadObjectScriptFile(std::string_view path, std::string_view objectName, std::string_view objectType,
                          const PathExpander& expand, const ScriptStateCollection& globalScripts,
                          ScriptStateCollection& scripts);

}  // namespace tovrik
